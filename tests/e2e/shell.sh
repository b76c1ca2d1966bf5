#!/usr/bin/env bash
# Starts the board of a demo installation, checks where it stands and that it stays out of
# the taskbar, then ends it through its tray icon and menu.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
variant=${1:-two}
install_site
"$site/zorvane" >"$artefacts/e2e-$variant.log" 2>&1 &
board=$!

# The splash: on screen at once, out of the taskbar from its third stage (after 1 s) on.
splash_window() {
    xdotool search --onlyvisible --classname zorvane 2>/dev/null | while read -r w; do
        xdotool getwindowgeometry "$w" | grep -q "Geometry: 752x365" && echo "$w"; done | head -n1
}
wait_until 3 eval '[ -n "$(splash_window)" ]' || fail "no splash window"
splash=$(splash_window)
off_taskbar() { xprop -id "$splash" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_SKIP_TASKBAR; }
wait_until 3 off_taskbar || fail "splash in the taskbar"
import -window root "$artefacts/e2e-$variant-splash.png"

# With one monitor the board stays on it; with two or more it goes to monitor 1.
expected="X=1920 Y=0 WIDTH=1920 HEIGHT=1080"
[ "$variant" = one ] && expected="X=0 Y=0 WIDTH=1920 HEIGHT=1080"
id=$(wait_window "电子显示牌...." 30) || fail "board window never appeared"
wait_until 10 has_geometry "$id" "$expected" ||
    fail "board does not cover its monitor: $(geometry_of "$id")"
echo "board: $(geometry_of "$id")"
xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "board is in the taskbar"
left=1920
[ "$variant" = one ] && left=0
wait_until 5 settled root "300x100+$((left + 100))+0" # the logo, once drawn
import -window root "$artefacts/e2e-$variant-desktop.png"

# The tray icon is the board's window docked inside the tray host's panel.
[ -n "$(tray_icon)" ] || fail "no tray icon in the tray"
# With one monitor the full-screen board lies over the tray host; a desktop keeps its
# panel on top, here there is no window manager to do it.
xdotool windowraise "$(xdotool search --class trayer | while read -r w; do
    xwininfo -id "$w" | grep -q 'Map State: IsViewable' && echo "$w"; done | head -n1)"
icon=$(tray_icon)
eval "$(xdotool getwindowgeometry --shell "$icon")"
xdotool mousemove $((X + 5)) $((Y + 5)) click 1
wait_until 5 menu_open || fail "the tray menu did not open"
menu=$(menu_window)
eval "$(xdotool getwindowgeometry --shell "$menu")"
wait_until 3 settled "$menu" "${WIDTH}x${HEIGHT}+0+0"
import -window root "$artefacts/e2e-$variant-menu.png"
# The menu opened on the press: the last item is "退出展示系统".
xdotool key Up
xdotool key Return
ended_with_zero "$board" 3
echo "PASS: board on its monitor, tray exit with status 0"
