#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test:
#   1. the release build and its tests (unit, command line, GUI on the offscreen platform);
#   2. the tests once more under AddressSanitizer + UndefinedBehaviorSanitizer;
#   3. the fuzz targets (clang, libFuzzer) replaying their seed corpora.
# `scripts/test.sh --quick` runs step 1 only.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh

export QT_QPA_PLATFORM=offscreen

echo "== build and test =="
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRAVINA_BENCH=ON -DDRAVINA_WERROR=ON
ctest --test-dir build --output-on-failure -j "$(nproc)"

[ "${1:-}" = "--quick" ] && exit 0

echo "== tests under AddressSanitizer + UndefinedBehaviorSanitizer =="
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DDRAVINA_SANITIZE=ON -DDRAVINA_GUI=OFF \
  -DDRAVINA_WERROR=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)"

echo "== fuzz corpus replay =="
bash scripts/build.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRAVINA_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++-14 -DDRAVINA_WERROR=ON
status=0
for target in build-fuzz/fuzz/*_fuzz; do
  name=$(basename "$target" _fuzz)
  corpus=fuzz/corpus/$name
  [ -d "$corpus" ] || { echo "missing corpus $corpus"; status=1; continue; }
  if ! "$target" -runs=0 "$corpus" >"build-fuzz/$name.log" 2>&1; then
    cat "build-fuzz/$name.log"; status=1
  else
    echo "$name: corpus of $(ls "$corpus" | wc -l) inputs replayed cleanly"
  fi
done
exit $status
