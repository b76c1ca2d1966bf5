#!/usr/bin/env bash
# A board that stops working is ended and back on monitor 1 by itself, under the launcher
# without a systemd user manager. Prints how long each recovery took.
#   recovery.sh sigstop   the board from zorvane-session, stopped with SIGSTOP (the unit's
#                         figures: 30 s of silence)
#   recovery.sh hang      the soak run with its main thread blocked while another thread
#                         works on (a 10 s watchdog, to keep the suite short)
#   recovery.sh leak      the soak run leaking 200 MB a second, past the unit's ceiling
#   recovery.sh box       no recovery: a board that waits for staff at a start-up message
#                         (no pictures) long past the start timeout is not ended, since its
#                         clock ticks under the message
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
variant=${1:?sigstop, hang, leak or box}
install_site
cp "$build/packaging/supervisor/zorvane-supervise" "$root/packaging/zorvane-session" \
    "$build/bench/soak/zorvane-soak" "$site/"
log=$artefacts/recovery-$variant.log
: >"$log"
runtime=$(mktemp -d)
# No user manager: the launcher keeps the board itself, as on a desktop without systemd.
mkdir "$runtime/bin"
printf '#!/bin/sh\nexit 1\n' >"$runtime/bin/systemctl"
chmod +x "$runtime/bin/systemctl"
launcher=""
trap 'kill $stub 2>/dev/null; [ -n "$launcher" ] && kill "$launcher" 2>/dev/null;
      wait 2>/dev/null; rm -rf "$site" "$runtime"' EXIT

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }
# The pid of the board the launcher started last.
board_pid() { sed -n 's/.*started the board (pid \([0-9]*\)).*/\1/p' "$log" | tail -n1; }
# Waits up to $2 seconds for a board other than $1 with its window covering monitor 1;
# prints its pid.
wait_new_board() {
    local old=$1 limit=$2 pid id
    for _ in $(seq $((limit * 10))); do
        pid=$(board_pid)
        if [ -n "$pid" ] && [ "$pid" != "$old" ]; then
            for id in $(xdotool search --all --onlyvisible --pid "$pid" --name '^电子显示牌....$' \
                2>/dev/null); do
                eval "$(xdotool getwindowgeometry --shell "$id")"
                [ "$X" -eq 1920 ] && [ "$WIDTH" -eq 1920 ] && { echo "$pid"; return 0; }
            done
        fi
        sleep 0.1
    done
    return 1
}
# Waits up to $2 seconds for a line of the log that holds $1; prints the time it was seen.
wait_line() {
    for _ in $(seq $(($2 * 10))); do
        grep -qF -- "$1" "$log" && { now; return 0; }
        sleep 0.1
    done
    return 1
}

case "$variant" in
    sigstop)
        PATH=$runtime/bin:$PATH XDG_RUNTIME_DIR=$runtime "$site/zorvane-session" >>"$log" 2>&1 &
        ;;
    hang)
        XDG_RUNTIME_DIR=$runtime "$site/zorvane-supervise" run --watchdog-sec 10 -- \
            "$site/zorvane-soak" --hang-after 12 600 >>"$log" 2>&1 &
        ;;
    leak)
        XDG_RUNTIME_DIR=$runtime "$site/zorvane-supervise" run -- \
            "$site/zorvane-soak" --leak-after 12 200 600 >>"$log" 2>&1 &
        ;;
    box)
        rm -f "$site"/images/*
        XDG_RUNTIME_DIR=$runtime "$site/zorvane-supervise" run --start-timeout-sec 15 -- \
            "$site/zorvane" >>"$log" 2>&1 &
        ;;
    *) fail "unknown variant $variant" ;;
esac
launcher=$!

if [ "$variant" = box ]; then
    warning=$(wait_window "Warning" 40) || fail "no warning about the empty images/"
    first=$(board_pid)
    echo "board $first waits for staff at the warning; start timeout 15 s"
    sleep 25
    [ "$(board_pid)" = "$first" ] && kill -0 "$first" || fail "the waiting board was ended: $(cat "$log")"
    xdotool windowfocus --sync "$warning" key Return 2>/dev/null || xdotool key Return
    [ "$(wait_new_board "" 40)" = "$first" ] || fail "the board did not come on screen: $(cat "$log")"
    import -window root "$artefacts/recovery-box.png"
    echo "board $first on monitor 1 after 25 s at the warning, never ended"
    kill "$launcher"
    wait "$launcher"
    launcher=""
    grep -F "zorvane-supervise:" "$log"
    echo "PASS: a board waiting at a start-up message is kept"
    exit 0
fi

first=$(wait_new_board "" 40) || fail "no board on monitor 1: $(cat "$log")"
echo "board $first on monitor 1"
case "$variant" in
    sigstop)
        sleep 2
        kill -STOP "$first"
        stopped=$(now)
        echo "board $first stopped (SIGSTOP)"
        ended=$(wait_line "hang: the board gave no sign of life" 90) || fail "no hang seen: $(cat "$log")"
        ;;
    hang)
        stopped=$(wait_line "soak fault: main thread blocked" 30) || fail "the fault did not start"
        threads=$(awk '/^Threads:/ {print $2}' "/proc/$first/status")
        echo "board $first: main thread blocked, $threads threads in the process"
        ended=$(wait_line "hang: the board gave no sign of life" 60) || fail "no hang seen: $(cat "$log")"
        ;;
    leak)
        stopped=$(wait_line "soak fault: leaking" 30) || fail "the fault did not start"
        echo "board $first leaking 200 MB/s"
        ended=$(wait_line "past its ceiling" 60) || fail "no memory kill: $(cat "$log")"
        ;;
esac
second=$(wait_new_board "$first" 90) || fail "no new board on monitor 1: $(cat "$log")"
back=$(now)
kill -0 "$first" 2>/dev/null && fail "board $first still runs"
import -window root "$artefacts/recovery-$variant.png"
grep -F "zorvane-supervise:" "$log"
echo "recovery ($variant): fault at 0 s, board ended after $(seconds "$stopped" "$ended") s," \
    "board $second back on monitor 1 after $(seconds "$stopped" "$back") s"
kill "$launcher"
wait "$launcher"
launcher=""
kill -0 "$second" 2>/dev/null && fail "ending the launcher left board $second running"
echo "PASS: $variant recovered"
