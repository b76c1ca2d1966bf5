#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour checks on) into
# build-fuzz/build and runs each for a bounded time from its seed corpus in corpus/<target>/.
# A crash, a sanitizer report, a broken invariant, a leak or a hang fails the run; the input
# that caused it is left in build-fuzz/findings/.
# Usage: run.sh [seconds per target, default 20]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
here=$root/tests/fuzz
out=$root/build-fuzz
seconds=${1:-${ZORVANE_FUZZ_SECONDS:-20}}
cxx=${ZORVANE_FUZZ_CXX:-clang++}
mkdir -p "$out/findings"

targets=(ini weather markup picture)
build=$out/build

# The libraries are built as the board has them, with the fuzzer's coverage and the
# sanitizers; the targets are those of tests/fuzz/CMakeLists.txt.
start=$SECONDS
checks="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DCMAKE_CXX_FLAGS="$checks -fsanitize=fuzzer-no-link" \
    -DCMAKE_EXE_LINKER_FLAGS="$checks" -DZORVANE_BUILD_TESTS=OFF -DZORVANE_FUZZ=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}" >"$out/build.log" 2>&1 ||
    { tail -n 40 "$out/build.log"; exit 1; }
echo "fuzz: built ${#targets[@]} targets in $((SECONDS - start)) s"

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
failed=0
summary=()
for target in "${targets[@]}"; do
    work=$out/corpus/$target
    mkdir -p "$work"
    dict=()
    [ -f "$here/$target.dict" ] && dict=(-dict="$here/$target.dict")
    log=$out/fuzz_$target.log
    status=0
    # New inputs go to the work folder; the committed seeds stay as they are.
    "$build/tests/fuzz/fuzz_$target" "$work" "$here/corpus/$target" "${dict[@]}" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$out/findings/$target-" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 runs in \2 s/p' "$log")
    if [ $status -eq 0 ] && [ -n "$runs" ]; then
        line="fuzz $target: $runs, $(find "$work" -type f | wc -l) inputs found beyond the seeds, no finding"
    else
        failed=1
        line="fuzz $target: FINDING (status $status), see $log and $out/findings/"
        tail -n 40 "$log"
    fi
    echo "$line"
    summary+=("$line")
done
printf '%s\n' "${summary[@]}" >"$out/summary.txt"
exit $failed
