#!/usr/bin/env bash
# Runs one row of a run table: as one task of a Slurm job array, or given the row number.
#
#   sbatch --array=1-$(wc -l <table.tsv) --output=logs/%A_%a.log \
#     scripts/slurm-table-row.sh table.tsv
#   parallel scripts/slurm-table-row.sh table.tsv {} ::: $(seq "$(wc -l <table.tsv)")
#
# Row N of the table (every line counts, no header) is the argument list of one dravina command,
# fields separated by tabs, for example
#   form<TAB>--numerator<TAB>examples/gorm.xyz<TAB>--denominator<TAB>examples/gorf.xyz<TAB>...
# Task N runs row N. Relative paths are taken from the folder sbatch was called in (sbatch
# starts the task there). The program is $DRAVINA (default: dravina on the PATH); sbatch passes
# the caller's environment on, so `DRAVINA=build/src/dravina sbatch ...` works. The task's exit
# status is the program's, so `sbatch --wait` fails when any row failed.
#
# The fields are passed to the program as they stand: no shell evaluates them.
set -euo pipefail

table=${1:?usage: slurm-table-row.sh TABLE [ROW]}
task=${2:-${SLURM_ARRAY_TASK_ID:-}}
if ! [[ $task =~ ^[1-9][0-9]*$ ]]; then
  echo "slurm-table-row: no row number (give ROW, or run as a job array task)" >&2
  exit 2
fi
program=${DRAVINA:-dravina}

row=$(sed -n "${task}p" "$table")
if [ -z "$row" ]; then
  echo "slurm-table-row: $table has no row $task (or it is empty)" >&2
  exit 2
fi
IFS=$'\t' read -r -a args <<<"$row"

echo "row $task: $program ${args[*]}" >&2
exec "$program" "${args[@]}"
