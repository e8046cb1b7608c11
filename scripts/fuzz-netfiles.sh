#!/bin/sh
# The long run of the damaged-network-file test: ten thousand damaged copies
# (or the first argument) opened through the loading sequence, with their
# count, the seed and the time taken. Run by hand after a build:
#   scripts/fuzz-netfiles.sh [cases] [seed] [build folder]
set -eu
cases=${1:-10000}
seed=${2:-20261217}
build=${3:-build}
test_program="$build/tests/test_velk_win_NetFileMutation"
if [ ! -x "$test_program" ]; then
    echo "build the test first: cmake --build $build --target test_velk_win_NetFileMutation" >&2
    exit 2
fi
start=$(date +%s)
QT_QPA_PLATFORM=offscreen QUOREL_FUZZ_CASES=$cases QUOREL_FUZZ_SEED=$seed \
QTEST_FUNCTION_TIMEOUT=86400000 \
    "$test_program" damagedCopiesEndWithAnAnswer -maxwarnings 0 2>&1 \
    | grep -E "damaged copies|^FAIL|^PASS|hangs|Loc:|ERROR|Sanitizer" || true
end=$(date +%s)
echo "wall time: $((end - start)) s"
