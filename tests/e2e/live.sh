#!/usr/bin/env bash
# A live board ([Board] Live=1) on monitor 1: a rate changed with the database's own command
# line tool (sqlite3 on the board's file, or psql on a PostgreSQL server) shows on its tile.
# Prints the time from the committed change to the tile drawn anew on the screen, and keeps
# screenshots from before and after.
#   live.sh sqlite
#   live.sh postgresql <postgresql bin folder>   (runs itself again under pg-run.sh)
engine=${1:-sqlite}
if [ "$engine" = postgresql ] && [ -z "${ZORVANE_TEST_PG:-}" ]; then
    exec "$(dirname "${BASH_SOURCE[0]}")/../rates/pg-run.sh" "$2" bash "${BASH_SOURCE[0]}" postgresql
fi
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
install_site
# "2": the tiles always show, so only the change can alter them.
sed -i 's/^Along=0/Along=2/' "$site/Params.ini"
printf '[Board]\nLive=1\n' >>"$site/Params.ini"
if [ "$engine" = postgresql ]; then
    "$build/tools/roomdb/roomdb" --connection "$ZORVANE_TEST_PG" --samples >/dev/null ||
        fail "roomdb on the server"
    sed -i "s|^constr=.*|constr=$ZORVANE_TEST_PG;Workstation ID=|; s|^basepath=.*|basepath=|" \
        "$site/Params.ini"
    port=$(sed 's/.*Port=\([0-9]*\).*/\1/' <<<"$ZORVANE_TEST_PG")
    export PGPASSWORD=${ZORVANE_TEST_PG##*Password=}
    sql() { "$ZORVANE_TEST_PG_PSQL" -q -h 127.0.0.1 -p "$port" -U board -d rates -c "$1"; }
else
    sql() { sqlite3 "$site/Database.accdb" "$1"; }
fi
# Four rooms fill the 2 × 2 grid: none lies on a second page, where a tile is not seen (and
# PostgreSQL returns a changed row last).
sql "DELETE FROM Room WHERE Code = 'QZ'" || fail "the fifth demo room could not be removed"
change_rate() { sql "UPDATE Room SET Saleprice = $1 WHERE Code = 'BJ'"; }
"$site/zorvane" >"$artefacts/e2e-live-$engine.log" 2>&1 &
board=$!
wait_on_monitor1 60 >/dev/null || fail "the board did not come to monitor 1"

# The tile list on monitor 1: left of the slideshow, between header and footer.
tiles=851x923+1920+103
tiles_now() { import -window root -crop "$tiles" +repage png:- 2>/dev/null | md5sum; }
wait_until 10 settled root "$tiles" || fail "the tiles never stood still"
import -window root "$artefacts/e2e-live-$engine-before.png"
look_started=$(date +%s%N)
tiles_now >/dev/null
look_ms=$((($(date +%s%N) - look_started) / 1000000))

for price in 1234 987; do
    before=$(tiles_now)
    change_rate "$price" || fail "the change did not go through"
    committed=$(date +%s%N)
    wait_until 10 eval '[ "$(tiles_now)" != "$before" ]' ||
        fail "a rate changed to $price did not show within 10 s"
    shown=$(date +%s%N)
    echo "rate $price on monitor 1 $(((shown - committed) / 1000000)) ms after the commit" \
        "($engine; one look at the screen takes $look_ms ms of that)"
done
wait_until 5 settled root "$tiles"
import -window root "$artefacts/e2e-live-$engine-after.png"
grep -q "live updates: on" "$artefacts/e2e-live-$engine.log" || fail "the journal does not say live updates are on"
exit_board "$board"
echo "PASS: rates changed with the $engine tool showed on monitor 1"
