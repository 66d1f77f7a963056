#!/usr/bin/env bash
# Scale series of whole `dravina form` runs: the form difference with the
# bootstrap test and confidence intervals, B = M = 1000, on generated data,
# at K = 10, 30, 100, 300 landmarks (N = 50 per sample) and at N = 50, 500,
# 5000 (K = 30), all in 3 dimensions, on 1 and 2 threads.
#
# Usage: [SCALE_CELLS="K N;K N"] bench/scale_series.sh DRAVINA_BINARY [REPEATS] [OUTDIR]
#   SCALE_CELLS  the (K, N) cells to run, separated by ";" (default: all six).
#   REPEATS  runs per cell, the best (smallest) wall time is printed (default 3);
#            cells whose first run takes longer than 60 s are not repeated.
#   OUTDIR   where the data and reports go (default a fresh temporary folder).
# Prints a table of wall-clock seconds and the CPU seconds (user + system) of
# the best run. The machine may be shared: read the figures as best-of-N.
set -euo pipefail

dravina=$(readlink -f "$1")
repeats=${2:-3}
out=${3:-$(mktemp -d)}
mkdir -p "$out"

# generate FILE K N SEED SCALE: a 3-D XYZ sample of N observations, one fixed
# form (the same for every seed) times SCALE, plus Gaussian perturbations of
# standard deviation 1 per coordinate. The form's landmarks sit on a jittered
# grid with spacings 30, 20 and 12 along the axes, so that no two come close
# (the moment estimator needs distances well above the perturbations) and its
# principal axes differ in spread.
generate() {
  awk -v K="$2" -v N="$3" -v seed="$4" -v scale="$5" 'BEGIN {
    srand(12345);
    side = 1; while (side * side * side < K) ++side;
    spacing[1] = 30; spacing[2] = 20; spacing[3] = 12;
    for (i = 1; i <= K; ++i) {
      cell[1] = (i - 1) % side; cell[2] = int((i - 1) / side) % side; cell[3] = int((i - 1) / (side * side));
      for (c = 1; c <= 3; ++c) form[i, c] = (cell[c] + 0.3 * (rand() - 0.5)) * spacing[c];
    }
    srand(seed);
    print "Generated sample, " K " landmarks"; print "XYZ"; print K " 3 " N;
    for (n = 1; n <= N; ++n)
      for (i = 1; i <= K; ++i) {
        line = "";
        for (c = 1; c <= 3; ++c) {
          do { u = 2 * rand() - 1; v = 2 * rand() - 1; r = u * u + v * v } while (r >= 1 || r == 0);
          z = u * sqrt(-2 * log(r) / r);
          line = line sprintf(" %.6f", form[i, c] * scale + z);
        }
        print substr(line, 2);
      }
  }' > "$1"
}

# run K N THREADS: prints "wall cpu" of the best of $repeats runs.
run() {
  local K=$1 N=$2 threads=$3 best_wall="" best_cpu="" wall cpu
  local num="$out/num_K${K}_N${N}.xyz" den="$out/den_K${K}_N${N}.xyz"
  [[ -f $num ]] || generate "$num" "$K" "$N" 1 1.02
  [[ -f $den ]] || generate "$den" "$K" "$N" 2 1.00
  for ((r = 1; r <= repeats; ++r)); do
    local times
    if ! times=$( { TIMEFORMAT='%R %U %S'; time "$dravina" form --numerator "$num" --denominator "$den" \
      --output "$out/form_K${K}_N${N}_t${threads}.txt" --bootstrap 1000 --ci 1000 --seed 1 \
      --force --quiet --threads "$threads" >/dev/null 2>"$out/stderr.txt"; } 2>&1 ); then
      echo "failed failed"
      return
    fi
    read -r wall user sys <<<"$times"
    cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')
    if [[ -z $best_wall ]] || awk -v a="$wall" -v b="$best_wall" 'BEGIN { exit !(a < b) }'; then
      best_wall=$wall
      best_cpu=$cpu
    fi
    awk -v a="$wall" 'BEGIN { exit !(a > 60) }' && break
  done
  echo "$best_wall $best_cpu"
}

printf '%-6s %-6s %-10s %-10s %-10s %-10s %s\n' K N "1 thread" "(cpu)" "2 threads" "(cpu)" "speed-up"
IFS=';' read -r -a cells <<<"${SCALE_CELLS:-10 50;30 50;100 50;300 50;30 500;30 5000}"
for cell in "${cells[@]}"; do
  read -r K N <<<"$cell"
  read -r w1 c1 <<<"$(run "$K" "$N" 1)"
  read -r w2 c2 <<<"$(run "$K" "$N" 2)"
  speedup=$(awk -v a="$w1" -v b="$w2" 'BEGIN { if (a + 0 > 0 && b + 0 > 0) printf "%.2f", a / b; else print "-" }')
  printf '%-6s %-6s %-10s %-10s %-10s %-10s %s\n' "$K" "$N" "$w1" "$c1" "$w2" "$c2" "$speedup"
done
