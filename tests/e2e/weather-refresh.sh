#!/usr/bin/env bash
# A weather failure box that nobody answers holds up nothing: the shipped board's next
# refresh, five minutes on, still asks the service, and its success brings the board to the
# television even while the older box is open. The box opens on monitor 0. Takes 5½ minutes.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
install_site --mode close
started=$SECONDS
"$site/zorvane" >"$artefacts/e2e-weather-refresh.log" 2>&1 &
board=$!

box=$(wait_box "电子显示牌...." 30) || fail "no failure box at the first update"
on_monitor0 "$box" "the weather failure box"
import -window root "$artefacts/e2e-weather-refresh-box.png"
first=$(grep -c "GET /weatherinfo" "$stub_log")

# The service comes back while the box stays open.
kill "$stub" 2>/dev/null
wait "$stub" 2>/dev/null
"$site/weather-stub" --port "$ZORVANE_WEATHER_PORT" >>"$stub_log" 2>&1 &
stub=$!
for _ in $(seq 360); do
    [ "$(grep -c "GET /weatherinfo" "$stub_log")" -gt "$first" ] && break
    sleep 1
done
[ "$(grep -c "GET /weatherinfo" "$stub_log")" -gt "$first" ] ||
    fail "no refresh while the failure box was open ($((SECONDS - started)) s)"
echo "refresh under the open box after $((SECONDS - started)) s"
wait_until 5 settled root 1920x1026+0+0
boxes=$(xdotool search --onlyvisible --name "^电子显示牌....\$" 2>/dev/null | while read -r w; do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH" -lt 1000 ] && echo "$w"; done | wc -l)
[ "$boxes" -eq 1 ] || fail "$boxes boxes open after the refresh"
import -window root "$artefacts/e2e-weather-refresh-under-box.png"

# Staff answer the box at last: the board is already on its way to the television.
xdotool windowfocus --sync "$box" key Return 2>/dev/null || xdotool key Return
wait_on_monitor1 10 >/dev/null || fail "the board did not go to monitor 1 after the refresh"
wait_until 5 settled root 1920x103+1920+0
import -window root "$artefacts/e2e-weather-refresh-board.png"
exit_board "$board"
echo "PASS: refresh under an open failure box, board on monitor 1, one box on monitor 0"
