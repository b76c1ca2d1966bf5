#!/usr/bin/env bash
# Soak run of the real board over 30 pictures of mixed sizes and formats, with the weather
# service failing in turn (refused, hanging, redirect, 500, garbage, bad UTF-8, a 10 MiB
# body, a slow drip) and answering well in between. Prints the resident memory over time
# and the longest stall of the tip line; it never fails on the figures themselves.
#   soak.sh <seconds>     pictures every 1.5 s, weather every 3 s (100 s in the test command)
#   soak.sh long          the work of 72 hours of the board in about 85 minutes: it ends once
#                         28,800 pictures (one every 160 ms), 864 weather refreshes (every
#                         5.5 s) and 259,200 clock ticks (every 15 ms) are done, after 7200 s
#                         at most; the tip line at its own pace.
#                         At that pace a large picture's decode outlasts the 160 ms and the
#                         tick waits for it, so its tip-line figure shows an overload; the
#                         board's own stalls are those of the 1.5 s run.
# Runs on the current display; use tests/xvfb-run.sh bash bench/soak/soak.sh N without one.
set -u
seconds=${1:-100}
pace=(10)
if [ "$seconds" = long ]; then
    seconds=7200
    pace=(60 160 5500 15 28800 864 259200)
fi
build=${ZORVANE_BUILD:-$(cd "$(dirname "$0")/../.." && pwd)/build}
artefacts=${ZORVANE_ARTEFACTS:-$build/artefacts}
mkdir -p "$artefacts"
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
site=$(mktemp -d)
port=${ZORVANE_WEATHER_PORT:-18188}
export ZORVANE_WEATHER_PORT=$port
stub=""
cleanup() { [ -n "$stub" ] && kill "$stub" 2>/dev/null; kill "${board:-}" 2>/dev/null; rm -rf "$site"; }
trap cleanup EXIT

bash "$root/tools/demo/install-demo.sh" "$build" "$site" >/dev/null || { echo "FAIL: install"; exit 1; }
cp "$build/bench/soak/zorvane-soak" "$site/"
# 30 pictures: three formats, sizes from small to larger than the screen.
i=0
for size in 320x240 800x600 1024x768 1280x720 1920x1080 2560x1440 3000x2000 640x960 1600x400 1000x1000; do
    for ext in jpg png bmp; do
        i=$((i + 1))
        convert -size "$size" "gradient:#$(printf '%02x' $((i * 8)))3060-#f0$(printf '%02x' $((255 - i * 7)))40" \
            -fill white -pointsize 48 -gravity center -annotate 0 "soak $i" "$site/images/soak$i.$ext"
    done
done

modes=(ok refused hang redirect ok 500 garbage ok not-utf8 big ok slow)
start_stub() {
    if [ -n "$stub" ]; then
        kill "$stub" 2>/dev/null
        wait "$stub" 2>/dev/null
    fi
    stub=""
    case "$1" in
        refused) return ;;
        slow) "$site/weather-stub" --port "$port" --mode ok --delay 4000 >/dev/null 2>&1 & ;;
        *) "$site/weather-stub" --port "$port" --mode "$1" >/dev/null 2>&1 & ;;
    esac
    stub=$!
}

start_stub ok
"$site/zorvane-soak" "$seconds" "${pace[@]}" >"$artefacts/soak.log" 2>"$artefacts/soak.err" &
board=$!
phase=0
elapsed=0
while kill -0 "$board" 2>/dev/null; do
    sleep 2
    elapsed=$((elapsed + 2))
    # Failures are reported in a box; staff would confirm it, so the soak does too.
    for w in $(xdotool search --onlyvisible --name '^电子显示牌....$' 2>/dev/null); do
        width=$(xdotool getwindowgeometry --shell "$w" | sed -n 's/^WIDTH=//p')
        [ "${width:-0}" -lt 1900 ] && xdotool windowfocus "$w" 2>/dev/null && xdotool key Return
    done
    if [ $((elapsed % 8)) -eq 0 ]; then
        phase=$(((phase + 1) % ${#modes[@]}))
        start_stub "${modes[$phase]}"
    fi
done
wait "$board"
status=$?
cat "$artefacts/soak.log"
# The first two reports are the warm-up. Pictures of different sizes come and go, so the
# resident size is compared as the mean of the first and the last third of the rest.
awk '/^soak t=/ {
        n++
        for (i = 2; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
        if (n <= 2) { if (v["tip_gap_ms"] > startgap) startgap = v["tip_gap_ms"]; next }
        m++; rss[m] = v["rss_kb"]; heap[m] = v["heap_used_kb"]; rest[m] = v["rss_kb"] - v["mapped_kb"]
        if (m == 1 || v["rss_kb"] < lo) lo = v["rss_kb"]
        if (v["rss_kb"] > hi) hi = v["rss_kb"]
        if (v["tip_gap_ms"] > gap) gap = v["tip_gap_ms"]
        if (v["box_tip_gap_ms"] > boxgap) boxgap = v["box_tip_gap_ms"]
        last = $0
    }
    # The middle value of a[from..to]; a report taken while a picture is decoded is an outlier.
    function median(a, from, to,    n, i, j, t, s) {
        n = 0
        for (i = from; i <= to; i++) s[++n] = a[i]
        for (i = 2; i <= n; i++)
            for (j = i; j > 1 && s[j - 1] > s[j]; j--) { t = s[j]; s[j] = s[j - 1]; s[j - 1] = t }
        return s[int((n + 1) / 2)]
    }
    END {
        if (m < 3) { print "soak: too few reports"; exit }
        third = int(m / 3)
        for (i = 1; i <= third; i++) { a += rss[i]; b += rss[m - third + i] }
        split(last, f, " ")
        for (i in f) { split(f[i], kv, "="); e[kv[1]] = kv[2] }
        printf "soak summary: reports=%d pictures=%d refreshes=%d clock_ticks=%d\n", n,
            e["transitions"], e["refreshes"], e["clock_ticks"]
        printf "soak summary: rss_kb after warm-up min=%d max=%d, mean of first third=%d, of last third=%d, growth_kb=%d\n",
            lo, hi, a / third, b / third, b / third - a / third
        early = median(rest, 1, third); late = median(rest, m - third + 1, m)
        printf "soak summary: resident outside the large blocks (pictures, frames), median of first third=%d, of last third=%d, growth_kb=%d\n",
            early, late, late - early
        printf "soak summary: heap in use after warm-up %d kB, at the end %d kB\n", heap[1], heap[m]
        printf "soak summary: longest tip-line gap %d ms (%d ms while a message box opened; %d ms during start-up)\n",
            gap, boxgap, startgap
    }' "$artefacts/soak.log" | tee "$artefacts/soak-summary.txt"
if [ "$status" -ne 0 ]; then
    echo "FAIL: the board ended with status $status"
    exit 1
fi
echo "soak: no crash"
