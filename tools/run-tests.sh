#!/usr/bin/env bash
# Sets up, builds and runs every test of the board, then the unit tests again under the
# address and undefined-behaviour sanitizers, then each fuzzer for a bounded time. Any
# failure, sanitizer report or fuzzer finding fails the command.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/setup.sh"
cd "$root/build"
mkdir -p artefacts
# The slow tests mostly wait for the board's own five-minute refresh: they run beside the rest.
ctest -L slow --output-on-failure --timeout 600 >artefacts/slow-tests.log 2>&1 &
slow=$!
status=0
ctest -LE slow --output-on-failure -j"$(nproc)" --timeout 600 || status=$?
# The short soak's figures: memory over the run and the tip line's longest stall.
cat artefacts/soak-summary.txt 2>/dev/null || true
if [ "$status" -eq 0 ]; then
    started=$SECONDS
    bash "$root/tools/sanitize.sh" || status=$?
    echo "sanitize: $((SECONDS - started)) s"
fi
if [ "$status" -eq 0 ]; then
    started=$SECONDS
    bash "$root/tests/fuzz/run.sh" || status=$?
    echo "fuzz: $((SECONDS - started)) s"
fi
wait "$slow" || status=$?
cat artefacts/slow-tests.log
exit "$status"
