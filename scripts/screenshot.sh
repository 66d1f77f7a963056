#!/usr/bin/env bash
# Shows the desktop window on a virtual X server and saves a picture of it.
#
#   scripts/screenshot.sh OUT.png [PROGRAM [ARGS...]]
#   scripts/screenshot.sh --pages DIR [BUILD]
#
# PROGRAM (default build/src/dravina) must open the main window. The picture
# is taken of the whole virtual screen (import -window root) and cut to the
# main window when xwininfo (x11-utils) is there to find it.
#
# --pages runs the X server test of the main window (BUILD, default build)
# and keeps its pictures in DIR: the About, Edit, Util, Est, Form and Grow
# pages, the Form page just after Read Data and ready to run, during a run of
# the gorilla skulls, the histogram and interval pages of that run, and the
# interval page of a growth run of the mice.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--pages" ]; then
  [ $# -ge 2 ] || { echo "usage: scripts/screenshot.sh --pages DIR [BUILD]" >&2; exit 2; }
  dir=$(realpath -m "$2")
  test_program=${3:-build}/tests/dravina_gui_main_window_x11_test
  if [ ! -x "$test_program" ]; then
    echo "screenshot: $test_program is not built" >&2
    exit 1
  fi
  mkdir -p "$dir"
  runtime=$(mktemp -d)
  trap 'rm -rf "$runtime"' EXIT
  chmod 700 "$runtime"
  DRAVINA_SCREENSHOT_DIR=$dir XDG_RUNTIME_DIR=$runtime \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$test_program"
  ls "$dir"/*.png
  exit 0
fi

if [ $# -lt 1 ]; then
  echo "usage: scripts/screenshot.sh OUT.png [PROGRAM [ARGS...]]" >&2
  exit 2
fi
out=$(realpath -m "$1")
shift
[ $# -gt 0 ] || set -- build/src/dravina
if [ ! -x "$1" ]; then
  echo "screenshot: $1 is not built (bash scripts/build.sh build)" >&2
  exit 1
fi
mkdir -p "$(dirname "$out")"

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"

SHOT_OUT=$out XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=xcb \
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -euo pipefail
  title="Dravina version 1.0.1 beta (2/1/2002)"
  "$@" &
  pid=$!
  trap "kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true" EXIT
  have_xwininfo=no
  command -v xwininfo >/dev/null && have_xwininfo=yes
  for _ in $(seq 1 100); do
    kill -0 $pid 2>/dev/null || { echo "screenshot: the program ended before showing its window" >&2; exit 1; }
    if [ $have_xwininfo = yes ] && xwininfo -name "$title" >/dev/null 2>&1; then break; fi
    sleep 0.2
  done
  sleep 1  # let the window paint
  import -window root "$SHOT_OUT"
  if [ $have_xwininfo = yes ] && info=$(xwininfo -name "$title" 2>/dev/null); then
    x=$(awk "/Absolute upper-left X/ {print \$4}" <<<"$info")
    y=$(awk "/Absolute upper-left Y/ {print \$4}" <<<"$info")
    w=$(awk "/Width:/ {print \$2}" <<<"$info")
    h=$(awk "/Height:/ {print \$2}" <<<"$info")
    convert "$SHOT_OUT" -crop "${w}x${h}+${x}+${y}" +repage "$SHOT_OUT"
  fi
' screenshot "$@"

echo "screenshot: $out"
