#!/usr/bin/env bash
# Sets up, builds and runs every test of the board, then the unit tests again under the
# address and undefined-behaviour sanitizers, then each fuzzer for a bounded time. Any
# failure, sanitizer report or fuzzer finding fails the command.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/setup.sh"
cd "$root/build"
ctest --output-on-failure -j"$(nproc)" --timeout 600
# The short soak's figures: memory over the run and the tip line's longest stall.
cat artefacts/soak-summary.txt 2>/dev/null || true
started=$SECONDS
bash "$root/tools/sanitize.sh"
echo "sanitize: $((SECONDS - started)) s"
started=$SECONDS
bash "$root/tests/fuzz/run.sh"
echo "fuzz: $((SECONDS - started)) s"
