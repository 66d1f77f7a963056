#!/usr/bin/env bash
# A private single-node Slurm cluster on this machine, for trying job arrays locally and in tests.
#
#   scripts/slurm-local.sh start    start munged, slurmctld and slurmd; wait until the node is idle
#   scripts/slurm-local.sh stop     cancel our jobs, stop the three daemons, keep the logs
#   scripts/slurm-local.sh status   say what runs and show sinfo
#   scripts/slurm-local.sh env      print the export line clients need (eval "$(... env)")
#   scripts/slurm-local.sh check    run a six-task job array and check its outputs
#
# It installs nothing: the Debian packages are listed in scripts/slurm-deps.txt
# (apt-get install --no-install-recommends $(grep -v '^#' scripts/slurm-deps.txt)).
#
# Everything lives in one private folder, $SLURM_LOCAL_DIR (default /tmp/dravina-slurm): the
# configuration, the munge key and socket, the controller state, the slurmd spool, the pid files
# and the logs. Nothing under /etc, /run or /var is touched, and no cgroup, systemd or
# container feature is used (processes are tracked through /proc), so it runs in a sandbox
# without systemd or cgroup delegation. The daemons run as root; start needs root.
#
# Settings (environment): SLURM_LOCAL_DIR; SLURM_LOCAL_CTLD_PORT (6817) and SLURM_LOCAL_SLURMD_PORT
# (6818); SLURM_LOCAL_TIMEOUT, seconds to wait for the node to become idle (60).
#
# start is idempotent: when our cluster already answers with an idle node it does nothing; any
# other leftover of an earlier run (daemons of this folder, stale pid files or socket, old job
# state) is stopped and cleared first. Only processes whose command line names this folder's
# files are ever signalled.
set -euo pipefail

dir=${SLURM_LOCAL_DIR:-/tmp/dravina-slurm}
ctld_port=${SLURM_LOCAL_CTLD_PORT:-6817}
slurmd_port=${SLURM_LOCAL_SLURMD_PORT:-6818}
timeout=${SLURM_LOCAL_TIMEOUT:-60}
node=localnode
partition=local

conf=$dir/etc/slurm.conf
munge_dir=$dir/munge
socket=$dir/run/munge.socket
log_dir=$dir/log
run_dir=$dir/run

export SLURM_CONF=$conf

say() { echo "slurm-local: $*" >&2; }
die() {
  say "$*"
  exit 1
}

need() {
  local missing=() cmd
  for cmd in "$@"; do
    command -v "$cmd" >/dev/null 2>&1 || missing+=("$cmd")
  done
  [ ${#missing[@]} -eq 0 ] ||
    die "not found: ${missing[*]} (install the packages in scripts/slurm-deps.txt)"
}

# The pid in a pid file, if that process is alive and its command line names this folder.
OurPid() {
  local file=$1 pid cmd
  [ -s "$file" ] || return 1
  pid=$(tr -dc '0-9' <"$file")
  [ -n "$pid" ] || return 1
  cmd=$(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline") || return 1
  case $cmd in
    *"$dir/"*) echo "$pid" ;;
    *) return 1 ;;
  esac
}

# Processes started by this script for this folder, found by the private paths on their command
# line (covers daemons whose pid file is gone). Never matches anything else.
OurStrays() {
  local p cmd
  for p in /proc/[0-9]*; do
    cmd=$(tr '\0' ' ' 2>/dev/null <"$p/cmdline") || continue
    case $cmd in
      *munged*"--socket=$socket "* | *slurmctld*"-f $conf "* | *slurmd*"-f $conf "*)
        echo "${p#/proc/}"
        ;;
    esac
  done
}

# True once a process has exited (a zombie not yet reaped by its parent counts as exited).
Gone() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  stat=${stat##*) }
  [ "${stat%% *}" = Z ]
}

# Ends one process: TERM, then KILL after five seconds.
EndPid() {
  local pid=$1 name=$2
  kill -TERM "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    Gone "$pid" && return 0
    sleep 0.1
  done
  say "$name ($pid) ignored TERM; sending KILL"
  kill -KILL "$pid" 2>/dev/null || true
}

MungeWorks() {
  [ -S "$socket" ] && munge -n -S "$socket" 2>/dev/null | unmunge -S "$socket" >/dev/null 2>&1
}

# The node's state as sinfo abbreviates it (idle, mix, alloc, down*, drain, ...); empty while the
# controller does not answer.
NodeState() { { sinfo -h -n "$node" -o %t 2>/dev/null || true; } | head -n1; }

Stop() {
  local pid name
  # Jobs first: with process tracking through /proc, a job step outlives its slurmd.
  if [ -f "$conf" ] && OurPid "$run_dir/slurmctld.pid" >/dev/null && MungeWorks; then
    local jobs
    jobs=$(timeout 5 squeue -h -o %A 2>/dev/null || true)
    if [ -n "$jobs" ]; then
      # shellcheck disable=SC2086
      timeout 5 scancel $jobs 2>/dev/null || true
      for _ in $(seq 50); do
        [ -z "$(timeout 5 squeue -h -o %A 2>/dev/null)" ] && break
        sleep 0.1
      done
    fi
  fi
  for name in slurmd slurmctld munged; do
    if pid=$(OurPid "$run_dir/$name.pid"); then EndPid "$pid" "$name"; fi
    rm -f "$run_dir/$name.pid"
  done
  for pid in $(OurStrays); do EndPid "$pid" "stray daemon"; done
  rm -f "$socket" "$socket.lock"
}

# The configuration for this machine, on stdout.
Config() {
  local host cpus mem spec
  host=$(hostname -s)
  # The node's own view of itself, so the configured size never exceeds what slurmd registers.
  spec=$(slurmd -C | head -n1)
  cpus=$(sed -n 's/.* CPUs=\([0-9]*\).*/\1/p' <<<"$spec")
  mem=$(sed -n 's/.* RealMemory=\([0-9]*\).*/\1/p' <<<"$spec")
  if [ -z "$cpus" ] || [ -z "$mem" ]; then
    die "cannot read this node's size from 'slurmd -C': $spec"
  fi
  cat <<EOF
# Single-node cluster written by scripts/slurm-local.sh at start.
ClusterName=dravina-local
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$socket
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$run_dir/slurmctld.pid
SlurmdPidFile=$run_dir/slurmd.pid
SlurmctldLogFile=$log_dir/slurmctld.log
SlurmdLogFile=$log_dir/slurmd.log
SlurmctldDebug=info
SlurmdDebug=info
# No cgroups: track job processes through /proc, bind no tasks.
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
MpiDefault=none
SchedulerType=sched/backfill
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
ReturnToService=2
MailProg=/bin/true
SchedulerParameters=batch_sched_delay=0
# Short intervals: a test waits on these.
SlurmctldTimeout=30
SlurmdTimeout=30
InactiveLimit=0
# Finished jobs are forgotten after 4 s; sbatch --wait then polls every 2 s instead of 8.
MinJobAge=4
KillWait=5
NodeName=$node NodeAddr=127.0.0.1 NodeHostname=$host CPUs=$cpus RealMemory=$mem State=UNKNOWN
PartitionName=$partition Nodes=$node Default=YES MaxTime=INFINITE State=UP
EOF
}

# True when daemon $1 has exited, $2 tenths of a second after it was started: its pid file names
# a process that is gone, or it has written no pid file within five seconds.
Died() {
  local file=$run_dir/$1.pid
  if [ -s "$file" ]; then
    if OurPid "$file" >/dev/null; then return 1; fi
    return 0
  else
    [ "$2" -gt 50 ]
  fi
}

Start() {
  need munged munge unmunge slurmctld slurmd sinfo squeue scancel
  [ "$(id -u)" -eq 0 ] || die "start needs root (slurmd runs job steps as the submitting user)"

  local wanted
  wanted=$(Config)
  if [ -f "$conf" ] && [ "$(cat "$conf")" = "$wanted" ] &&
    OurPid "$run_dir/slurmctld.pid" >/dev/null && OurPid "$run_dir/slurmd.pid" >/dev/null &&
    MungeWorks && [ "$(NodeState)" = idle ]; then
    say "already running; node $node is idle"
    return 0
  fi

  Stop
  rm -rf "$dir/state" "$dir/spool"
  # Readable by all (clients of other users need the configuration and the munge socket); only
  # the key is private. munged refuses sockets and logs in folders others may write to.
  mkdir -p "$dir" "$dir/etc" "$munge_dir" "$log_dir" "$run_dir" "$dir/state" "$dir/spool"
  chmod 755 "$dir" "$dir/etc" "$log_dir" "$run_dir"
  chmod 700 "$munge_dir"
  if [ ! -s "$munge_dir/munge.key" ]; then
    if command -v mungekey >/dev/null; then
      mungekey --create --keyfile="$munge_dir/munge.key"
    else
      dd if=/dev/urandom of="$munge_dir/munge.key" bs=1024 count=1 status=none
    fi
  fi
  chmod 600 "$munge_dir/munge.key"
  local log
  for log in "$log_dir"/*.log; do
    if [ -f "$log" ]; then mv -f "$log" "$log.prev"; fi
  done
  printf '%s\n' "$wanted" >"$conf"

  munged --force --socket="$socket" --key-file="$munge_dir/munge.key" \
    --pid-file="$run_dir/munged.pid" --log-file="$log_dir/munged.log" \
    --seed-file="$munge_dir/munged.seed" ||
    die "munged did not start; see $log_dir/munged.log"
  for _ in $(seq 50); do
    MungeWorks && break
    sleep 0.1
  done
  MungeWorks || die "munge does not answer on $socket; see $log_dir/munged.log"

  # -c: start from empty job state, whatever an earlier run left.
  # Errors before a daemon opens its log (a port in use, say) go to the .err files.
  slurmctld -c -f "$conf" 2>"$log_dir/slurmctld.err" ||
    die "slurmctld did not start; see $log_dir/slurmctld.err and .log"
  slurmd -f "$conf" -N "$node" 2>"$log_dir/slurmd.err" ||
    die "slurmd did not start; see $log_dir/slurmd.err and .log"

  local state="" waited=0
  while [ "$waited" -lt $((timeout * 10)) ]; do
    if Died slurmctld $waited || Died slurmd $waited; then
      state="gone: a daemon exited"
      break
    fi
    state=$(NodeState)
    case $state in
      idle) break ;;
      drain* | inval*)
        # A node refused at registration (a size mismatch, say) stays so; say why at once.
        sinfo -R >&2 || true
        break
        ;;
    esac
    sleep 0.1
    waited=$((waited + 1))
  done
  if [ "$state" != idle ]; then
    say "node $node is '${state:-not known to the controller}', not idle," \
      "after $((waited / 10))s; last log lines:"
    for log in "$log_dir"/slurmctld.{err,log} "$log_dir"/slurmd.{err,log}; do
      # Without the PMIx library (not needed here) every start logs these lines; leave them out.
      grep -v -e 'pmix' -e 'MPI: Cannot create context' "$log" 2>/dev/null |
        tail -n 8 | sed "s|^|${log##*/}: |" >&2 || true
    done
    exit 1
  fi
  say "node $node is idle (partition $partition); clients need: export SLURM_CONF=$conf"
}

Status() {
  local name pid ok=0
  for name in munged slurmctld slurmd; do
    if pid=$(OurPid "$run_dir/$name.pid"); then
      echo "$name: running ($pid)"
    else
      echo "$name: not running"
      ok=1
    fi
  done
  if [ "$ok" -eq 0 ]; then
    sinfo
  fi
  return $ok
}

# A six-task array whose tasks each write a file named by their task id; all six are checked.
Check() {
  local out
  out=$(mktemp -d "${TMPDIR:-/tmp}/slurm-local-check.XXXXXX")
  chmod 755 "$out"
  # shellcheck disable=SC2016 # expanded by the job's shell
  sbatch --quiet --wait --array=1-6 --job-name=local-check --time=5 \
    --output="$out/%A_%a.log" --chdir="$out" \
    --wrap='echo "task $SLURM_ARRAY_TASK_ID of job $SLURM_ARRAY_JOB_ID on $(hostname)" \
      >"task-$SLURM_ARRAY_TASK_ID.txt"' ||
    die "the job array failed; outputs in $out"
  local i bad=0
  for i in 1 2 3 4 5 6; do
    if ! grep -q "^task $i of job " "$out/task-$i.txt" 2>/dev/null; then
      say "missing or wrong: $out/task-$i.txt"
      bad=1
    fi
  done
  [ "$bad" -eq 0 ] || die "job array check failed; outputs in $out"
  rm -rf "$out"
  say "job array of 6 tasks: all outputs present"
}

case ${1:-} in
  start) Start ;;
  stop)
    Stop
    say "stopped (logs kept in $log_dir)"
    ;;
  status) Status ;;
  env) echo "export SLURM_CONF=$conf" ;;
  check) Check ;;
  *)
    echo "usage: $0 start|stop|status|env|check" >&2
    exit 2
    ;;
esac
