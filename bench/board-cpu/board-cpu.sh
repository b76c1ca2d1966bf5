#!/usr/bin/env bash
# Runs the board of a demo installation for a while and prints the CPU seconds it used, read
# from /proc. Run on a display made by tests/xvfb-run.sh:
#   board-cpu.sh <build folder> [seconds, default 60] [live]
# With "live" the board runs with [Board] Live=1 (following its database, Params.ini and
# images/).
# The installation has no slideshow pictures, so what is measured is the tiles, the clock and
# the tip line. It prints figures and never fails.
set -u
build=$1
seconds=${2:-60}
live=${3:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
site=$(mktemp -d)
stub=""
trap 'kill $stub 2>/dev/null; rm -rf "$site"' EXIT
# A port of its own, so that other boards on this machine keep theirs.
export ZORVANE_WEATHER_PORT=${ZORVANE_WEATHER_PORT:-$((20000 + RANDOM % 20000))}
bash "$root/tools/demo/install-demo.sh" "$build" "$site" >/dev/null || {
    echo "board-cpu: the demo installation could not be laid out"; exit 0; }
rm -rf "$site/images" && mkdir "$site/images"
[ "$live" = live ] && printf '[Board]\nLive=1\n' >>"$site/Params.ini"

# utime + stime of a process, in clock ticks (fields 14 and 15 of /proc/<pid>/stat; the
# command name in field 2 may hold spaces, so count from the closing parenthesis).
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

"$site/weather-stub" --port "$ZORVANE_WEATHER_PORT" >/dev/null 2>&1 &
stub=$!
"$site/zorvane" >"$site/board.log" 2>&1 &
board=$!
shown=""
for _ in $(seq 300); do
    shown=$(xdotool search --onlyvisible --name '^电子显示牌....$' 2>/dev/null | head -n1)
    [ -n "$shown" ] && break
    # The slideshow reports its empty picture folder once; confirm it, as staff would.
    warning=$(xdotool search --onlyvisible --name '^Warning$' 2>/dev/null | head -n1)
    [ -n "$warning" ] && xdotool windowfocus --sync "$warning" key Return 2>/dev/null
    kill -0 "$board" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$shown" ]; then
    echo "board-cpu: the board window never appeared"; cat "$site/board.log"
    kill "$board" 2>/dev/null; wait "$board" 2>/dev/null; exit 0
fi
sleep 3 # past the first show and layout
geometry=$(xdotool getwindowgeometry "$shown" | sed -n 's/ *Geometry: //p')
hz=$(getconf CLK_TCK)
start_ticks=$(cpu_ticks "$board")
start_time=$(date +%s.%N)
sleep "$seconds"
end_ticks=$(cpu_ticks "$board")
end_time=$(date +%s.%N)
import -window root "$site/desktop.png" 2>/dev/null
kill "$board" 2>/dev/null
wait "$board" 2>/dev/null
awk -v t0="$start_ticks" -v t1="$end_ticks" -v hz="$hz" -v s0="$start_time" -v s1="$end_time" \
    -v geometry="$geometry" -v live="$([ "$live" = live ] && echo ", Live=1" || echo ", Live=0")" 'BEGIN {
        cpu = (t1 - t0) / hz; wall = s1 - s0;
        printf "board window: %s%s\n", geometry, live;
        printf "wall time: %.1f s\n", wall;
        printf "CPU time of zorvane: %.2f s (%.1f %% of one core; aim: at most 3 s, 5 %%)\n",
               cpu, 100 * cpu / wall;
    }'
if [ -n "${ZORVANE_ARTEFACTS:-}" ]; then
    mkdir -p "$ZORVANE_ARTEFACTS" && cp "$site/desktop.png" "$ZORVANE_ARTEFACTS/bench-board-cpu.png"
fi
exit 0
