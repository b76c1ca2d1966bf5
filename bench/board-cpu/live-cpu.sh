#!/usr/bin/env bash
# A board's CPU time with [Board] Live=1 against Live=0: board-cpu.sh in turns, off and on,
# `rounds` times each (default 2), so that other work on the machine falls on both alike.
# Run on a display made by tests/xvfb-run.sh:
#   live-cpu.sh <build folder> [seconds, default 60] [rounds, default 2]
# It prints figures and never fails.
set -u
build=$1
seconds=${2:-60}
rounds=${3:-2}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
off=0
on=0
for round in $(seq "$rounds"); do
    for mode in off live; do
        line=$(bash "$here/board-cpu.sh" "$build" "$seconds" "$mode" | grep "CPU time of zorvane")
        echo "round $round, $mode: $line"
        cpu=$(sed 's/.*zorvane: \([0-9.]*\) s.*/\1/' <<<"$line")
        if [ "$mode" = live ]; then on=$(awk -v a="$on" -v b="$cpu" 'BEGIN{print a+b}')
        else off=$(awk -v a="$off" -v b="$cpu" 'BEGIN{print a+b}'); fi
    done
done
awk -v off="$off" -v on="$on" -v n="$rounds" -v s="$seconds" 'BEGIN {
    change = off > 0 ? 100 * (on - off) / off : 0
    printf "mean CPU over %d s: Live=0 %.2f s, Live=1 %.2f s (%+.1f %%)\n", s, off / n, on / n, change
}'
exit 0
