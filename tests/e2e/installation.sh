#!/usr/bin/env bash
# The shipped board as an installation meets it: a region code typed with a blank behind it,
# the request's headers on the wire, a read-only Params.ini that still names its weather
# service, a GBK tip that is valid UTF-8 as well, markup in the service's answer, a folder
# named Database.accdb, and a board without a weather service.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
install_site --log-headers
port=$ZORVANE_WEATHER_PORT
extra=""
trap 'kill $stub $extra 2>/dev/null; rm -rf "$site"' EXIT

start_board() {
    "$site/zorvane" >>"$artefacts/e2e-installation.log" 2>&1 &
    board=$!
}

# Writes Params.ini in UTF-8 with the weather host $1 and the tip $2.
write_params() {
    printf '[City]\nCode=101270101\n[connection]\nconstr=Provider=SQLite;Data Source=\nbasename=%s\nbasepath=/Database.accdb\n[PicAlong]\nAlong=0\n[MoveShow]\nMsg=%s\n[Weather]\nHost=%s\n' \
        "$site" "$2" "$1" >"$site/Params.ini"
}

# A region code typed with a blank behind it is saved as typed and read without the blank:
# the next start asks for that city and the board goes to the television.
start_board
wait_on_monitor1 30 >/dev/null || fail "the board never reached monitor 1"
choose 3
params=$(wait_window "系统参数设置" 10) || fail "the parameters dialog did not open"
at_origin "$params" "the parameters dialog"
click_in "$params" 150 36
xdotool key ctrl+a
xdotool type --delay 20 "101010100 "
click_in "$params" 275 189
wait_until 5 window_gone "$params" || fail "the parameters dialog did not close"
grep -qx "Code=101010100 " "$site/Params.ini" || fail "the region code was not saved as typed: $(grep Code= "$site/Params.ini")"
exit_board "$board"
: >"$stub_log.before"
cp "$stub_log" "$stub_log.before"
start_board
wait_on_monitor1 30 >/dev/null || fail "with the typed region code the board never reached monitor 1"
request=$(diff "$stub_log.before" "$stub_log" | grep -m1 'GET /weatherinfo' || true)
case "$request" in
    *"cityCode=101010100&weatherType=0 HTTP/1.1"*) ;;
    *) fail "no request for the typed region code: $request" ;;
esac
import -window root "$artefacts/e2e-installation-region-code.png"
echo "region code: $request"

# The request's header lines, in their order.
headers=$(awk '/GET \/weatherinfo/ {n = 0; got = ""; next}
    /^[0-9:]+ +    / {sub(/^[0-9:]+ +    /, ""); split($0, h, ":"); got = got h[1] " "}
    END {print got}' "$stub_log")
[ "$headers" = "Content-Type Host Accept User-Agent " ] || fail "headers in the order: $headers"
grep -q "    Host: 127.0.0.1:$port\$" "$stub_log" || fail "no Host line naming the service"
echo "headers: $headers"
exit_board "$board"

# Params.ini read-only: the write-back of basename fails with its message, yet the weather
# request goes to the service the file names and the board reaches monitor 1.
other=$((port + 1))
"$site/weather-stub" --port "$other" >"$artefacts/weather-stub-other.log" 2>&1 &
extra=$!
write_params "127.0.0.1:$other" "只读的参数文件"
chmod 444 "$site/Params.ini"
start_board
box=$(wait_box "电子显示牌...." 30) || fail "no message for the read-only Params.ini"
on_monitor0 "$box" "the write failure's message"
import -window root "$artefacts/e2e-installation-read-only.png"
xdotool windowfocus --sync "$box" key Return 2>/dev/null || xdotool key Return
wait_on_monitor1 30 >/dev/null || fail "with a read-only Params.ini the board never reached monitor 1"
grep -q "GET /weatherinfo" "$artefacts/weather-stub-other.log" ||
    fail "the weather request did not go to the host Params.ini names"
chmod 644 "$site/Params.ini"
exit_board "$board"
echo "read-only Params.ini: request to 127.0.0.1:$other"

# A tip that an old board wrote in GBK, whose bytes are valid UTF-8 too, reads as it was
# written: the parameters dialog shows the same text as for the tip saved in UTF-8.
tip_crop() {
    start_board
    wait_on_monitor1 30 >/dev/null || fail "the board never reached monitor 1 ($1)"
    choose 3
    params=$(wait_window "系统参数设置" 10) || fail "the parameters dialog did not open ($1)"
    at_origin "$params" "the parameters dialog"
    wait_until 5 settled "$params" 417x21+100+132 || fail "the tip field never settled ($1)"
    import -window "$params" -crop 417x21+100+132 +repage "$artefacts/e2e-installation-tip-$1.png"
    import -window root "$artefacts/e2e-installation-params-$1.png"
    click_in "$params" 375 189
    wait_until 5 window_gone "$params" || fail "the parameters dialog did not close ($1)"
    exit_board "$board"
}
write_params "127.0.0.1:$port" "前台谢谢"
iconv -f UTF-8 -t GBK "$site/Params.ini" >"$site/Params.gbk" && mv "$site/Params.gbk" "$site/Params.ini"
iconv -f UTF-8 -t UTF-8 "$site/Params.ini" >/dev/null 2>&1 || fail "the GBK file is not valid UTF-8"
tip_crop gbk
grep -q "$(printf 'Msg=\xc7\xb0\xcc\xa8\xd0\xbb\xd0\xbb')" "$site/Params.ini" || fail "the GBK tip changed on disk"
write_params "127.0.0.1:$port" "前台谢谢"
tip_crop utf8
write_params "127.0.0.1:$port" ""
tip_crop empty
same=$(compare -metric AE "$artefacts/e2e-installation-tip-gbk.png" "$artefacts/e2e-installation-tip-utf8.png" null: 2>&1)
[ "$same" = 0 ] || fail "the GBK tip does not read as the UTF-8 one ($same pixels differ)"
differ=$(compare -metric AE "$artefacts/e2e-installation-tip-gbk.png" "$artefacts/e2e-installation-tip-empty.png" null: 2>&1)
[ "$differ" -gt 50 ] || fail "no tip text in the dialog's field"
echo "GBK tip: reads as the UTF-8 one"

# Markup in the service's answer is shown as text: "<u></u>" as tomorrow's temperatures is
# drawn (the label stands at 1920 - 20 x 7 on monitor 1), not swallowed.
temps_crop() {
    kill "$stub" 2>/dev/null
    wait "$stub" 2>/dev/null
    printf '{"weatherinfo":{"city":"成都","temp1":"4~13℃","weather1":"晴","temp2":"%s","weather2":"阴"}}' \
        "$2" >"$site/answer.json"
    "$site/weather-stub" --port "$port" --document "$site/answer.json" >>"$stub_log" 2>&1 &
    stub=$!
    wait_until 5 eval "grep -q 'weather stub on' '$stub_log'" || fail "the stub did not start"
    : >"$stub_log"
    start_board
    wait_on_monitor1 30 >/dev/null || fail "the board never reached monitor 1 ($1)"
    wait_until 5 eval "grep -q 'GET /weatherinfo' '$stub_log'" || fail "no request ($1)"
    wait_until 5 settled root 140x24+3700+78 || fail "the header never settled ($1)"
    import -window root -crop 140x24+3700+78 +repage "$artefacts/e2e-installation-temps-$1.png"
    import -window root "$artefacts/e2e-installation-board-$1.png"
    exit_board "$board"
}
write_params "127.0.0.1:$port" "欢迎光临"
temps_crop markup "<u></u>"
temps_crop empty ""
differ=$(compare -metric AE "$artefacts/e2e-installation-temps-markup.png" "$artefacts/e2e-installation-temps-empty.png" null: 2>&1)
[ "$differ" -gt 30 ] || fail "\"<u></u>\" was not drawn as text ($differ pixels differ)"
echo "markup in the answer: drawn as text"

# A folder named Database.accdb is no database file.
mv "$site/Database.accdb" "$site/Database.file"
mkdir "$site/Database.accdb"
start_board
box=$(wait_box "数据文件缺失...." 30) || fail "no missing-database message for a folder"
on_monitor0 "$box" "the missing-database message"
import -window root "$artefacts/e2e-installation-database-folder.png"
xdotool windowfocus --sync "$box" key Return 2>/dev/null || xdotool key Return
ended_with_zero "$board" 3
rmdir "$site/Database.accdb"
mv "$site/Database.file" "$site/Database.accdb"
echo "a folder named Database.accdb: the missing-database message"

# Without a weather service (the package's template) the board asks nothing, shows no box,
# and goes to the television with an empty weather corner.
: >"$stub_log"
write_params "" "欢迎光临"
start_board
wait_on_monitor1 30 >/dev/null || fail "without a weather service the board never reached monitor 1"
wait_box "连接网络失败...." 1 >/dev/null && fail "a box without a weather service"
wait_box "电子显示牌...." 1 >/dev/null && fail "a box without a weather service"
grep -q "GET /weatherinfo" "$stub_log" && fail "a request without a weather service"
import -window root "$artefacts/e2e-installation-no-service.png"
exit_board "$board"
echo "PASS: region code as typed, header order, read-only Params.ini, GBK tip, markup as text, database folder, no weather service"
