# Shared steps of the end-to-end scripts; they run on the display that xvfb-run.sh made.
set -u
build=${ZORVANE_BUILD:?}
artefacts=${ZORVANE_ARTEFACTS:?}
mkdir -p "$artefacts"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
site=$(mktemp -d)
stub=""
trap 'kill $stub 2>/dev/null; rm -rf "$site"' EXIT
# Each check has a port of its own (CMake gives it), so that checks may run side by side.
export ZORVANE_WEATHER_PORT=${ZORVANE_WEATHER_PORT:-18088}
stub_log=$artefacts/weather-stub-$ZORVANE_WEATHER_PORT.log

fail() { echo "FAIL: $*"; exit 1; }

# Lays out a demo installation in $site and starts its weather stub; arguments go to the stub.
install_site() {
    bash "$root/tools/demo/install-demo.sh" "$build" "$site" >/dev/null || fail "demo install"
    "$site/weather-stub" --port "$ZORVANE_WEATHER_PORT" "$@" >"$stub_log" 2>&1 &
    stub=$!
}

source "$here/windows.sh"

geometry_of() { xdotool getwindowgeometry --shell "$1" | tr '\n' ' '; }

# The board's tray icon: its window docked inside the tray host's panel.
tray_icon() {
    local panel
    panel=$(xdotool search --class trayer | while read -r w; do
        xwininfo -id "$w" | grep -q 'Map State: IsViewable' && echo "$w"; done | head -n1)
    [ -n "$panel" ] && xwininfo -tree -id "$panel" | awk '/"zorvane"/ {print $1; exit}'
}

# Waits up to $1 seconds until the command after it succeeds; fails when it never does.
wait_until() {
    local deadline=$(($(date +%s%N) + $1 * 1000000000))
    shift
    while [ "$(date +%s%N)" -lt "$deadline" ]; do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

# The open tray menu: a window of the board named only after the program, larger than the
# tray icon (which is named so too); prints its id.
menu_window() {
    xdotool search --onlyvisible --classname zorvane 2>/dev/null | while read -r w; do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = zorvane ] || continue
        eval "$(xdotool getwindowgeometry --shell "$w")"
        [ "$WIDTH" -ge 80 ] && [ "$HEIGHT" -ge 60 ] && [ "$HEIGHT" -lt 400 ] && echo "$w"
    done | head -n1
}
menu_open() { [ -n "$(menu_window)" ]; }

# Opens the tray menu and picks item $1 (1 = first) with the keyboard.
choose() {
    local icon
    icon=$(tray_icon)
    [ -n "$icon" ] || fail "no tray icon"
    eval "$(xdotool getwindowgeometry --shell "$icon")"
    xdotool mousemove $((X + 5)) $((Y + 5)) click 1
    wait_until 5 menu_open || fail "the tray menu did not open"
    for _ in $(seq "$1"); do xdotool key Down; done
    xdotool key Return
    wait_until 5 eval '! menu_open' || fail "the tray menu did not close"
}

# Clicks at (x, y) inside window $1.
click_in() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Window $1 stands at the geometry part $2 ("X=0 Y=0 ", say).
has_geometry() {
    case "$(geometry_of "$1" 2>/dev/null)" in *"$2"*) return 0 ;; esac
    return 1
}

# The part $2 (WxH+X+Y) of window $1 ("root": the screen) is drawn and stays as it is.
settled() {
    local before after
    before=$(import -window "$1" -crop "$2" +repage png:- 2>/dev/null | md5sum) || return 1
    sleep 0.3
    after=$(import -window "$1" -crop "$2" +repage png:- 2>/dev/null | md5sum) || return 1
    [ "$before" = "$after" ]
}

# Window $1 is gone or unmapped.
window_gone() {
    ! xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# Fails unless window $1 (named $2) comes to stand at monitor 0's top-left corner.
at_origin() {
    wait_until 3 has_geometry "$1" "X=0 Y=0 " ||
        fail "$2 not at monitor 0's corner: $(geometry_of "$1")"
}

# Waits up to $1 seconds for the board window to cover monitor 1; prints its id.
wait_on_monitor1() {
    local id
    for _ in $(seq $(($1 * 10))); do
        id=$(xdotool search --onlyvisible --name "^电子显示牌....\$" 2>/dev/null | while read -r w; do
            geometry_of "$w" | grep -q "X=1920 Y=0 WIDTH=1920 HEIGHT=1080" && echo "$w"; done | head -n1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Waits up to $2 seconds for a message box named $1 (a window of that name smaller than a
# monitor, so not the board, whose title may be the same); prints its id.
wait_box() {
    local name=$1 limit=$2 id
    for _ in $(seq $((limit * 10))); do
        id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | while read -r w; do
            eval "$(xdotool getwindowgeometry --shell "$w")"
            [ "$WIDTH" -lt 1000 ] && echo "$w"; done | head -n1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Fails unless window $1 (named $2) lies within monitor 0.
on_monitor0() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    [ "$X" -ge 0 ] && [ $((X + WIDTH)) -le 1920 ] || fail "$2 at x $X, width $WIDTH: not on monitor 0"
}

# Fails unless the board (pid $1) ends within $2 seconds with status 0.
ended_with_zero() {
    local status
    wait_until "$2" eval "! kill -0 $1 2>/dev/null" ||
        { kill "$1"; fail "still running $2 s after it was told to end"; }
    wait "$1"
    status=$?
    [ "$status" -eq 0 ] || fail "exit status $status"
}

# Ends the board (pid $1) through the tray's exit command; fails unless it ends with status 0.
exit_board() {
    choose 5
    ended_with_zero "$1" 3
}
