#!/usr/bin/env bash
# Monitors of different resolutions: the resolution message in the middle of monitor 0,
# and once it is confirmed the program ends with status 0 without ever showing the board.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
install_site
"$site/zorvane" >"$artefacts/e2e-fatal.log" 2>&1 &
board=$!
box=$(wait_window "显示器分辨率...." 30) || fail "no resolution message"
import -window root "$artefacts/e2e-fatal-message.png"
eval "$(xdotool getwindowgeometry --shell "$box")"
[ "$X" -ge 0 ] && [ $((X + WIDTH)) -le 1920 ] || fail "message at x $X, width $WIDTH: not on monitor 0"
[ $(((2 * X + WIDTH) / 2 - 960)) -le 20 ] && [ $((960 - (2 * X + WIDTH) / 2)) -le 20 ] ||
    fail "message not centred on monitor 0 (x $X, width $WIDTH)"
xdotool search --onlyvisible --name "^电子显示牌....\$" >/dev/null && fail "board shown"
xdotool windowfocus --sync "$box" key Return 2>/dev/null || xdotool key Return
ended_with_zero "$board" 3
echo "PASS: resolution message, then exit status 0"
