#!/usr/bin/env bash
# Every tray command as staff use it: the room-rate editor adds a rate to the database, the
# parameters dialog saves a tip text to Params.ini, the about box opens, and the exit
# command ends the board. Each dialog must open at monitor 0's top-left.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
install_site
"$site/zorvane" >"$artefacts/e2e-commands.log" 2>&1 &
board=$!
wait_on_monitor1 30 >/dev/null || fail "the board never reached monitor 1"

# 房价设置: confirm the fresh entry page, which adds 商务标间/SW.
choose 2
editor=$(wait_window "房价设置" 10) || fail "the room-rate editor did not open"
at_origin "$editor" "room-rate editor"
import -window root "$artefacts/e2e-editor.png"
click_in "$editor" 290 355
box=$(wait_box "数据校验...." 5) || fail "no confirmation after the add"
on_monitor0 "$box" "the confirmation"
import -window root "$artefacts/e2e-editor-confirmed.png"
xdotool windowfocus --sync "$box" key Return 2>/dev/null || xdotool key Return
wait_until 5 window_gone "$box" || fail "the confirmation did not close"
click_in "$editor" 486 355
wait_until 5 window_gone "$editor" || fail "the room-rate editor did not close"
rows=$(sqlite3 "$site/Database.accdb" "select count(*) from Room where Code='SW' and Roomname='商务标间'")
[ "$rows" = 1 ] || fail "the added rate is not in the database (rows: $rows)"

# 参数设置: a new tip text, saved.
choose 3
params=$(wait_window "系统参数设置" 10) || fail "the parameters dialog did not open"
at_origin "$params" "parameters dialog"
click_in "$params" 200 142
xdotool key ctrl+a
xdotool type --delay 20 "Breakfast 6:30-10:00"
import -window root "$artefacts/e2e-params.png"
click_in "$params" 275 189
wait_until 5 window_gone "$params" || fail "the parameters dialog did not close"
grep -q "^Msg=Breakfast 6:30-10:00" "$site/Params.ini" || fail "the tip text was not saved"

# 关于与技术帮助
choose 4
about=$(wait_window "关于产公司和技术帮助" 10) || fail "the about box did not open"
at_origin "$about" "about box"
import -window root "$artefacts/e2e-about.png"
click_in "$about" 600 200
xdotool key Escape
wait_until 5 window_gone "$about" || fail "the about box did not close"

# 退出展示系统
exit_board "$board"
echo "PASS: editor, parameters, about box and exit through the tray"
