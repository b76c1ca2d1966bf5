#!/usr/bin/env bash
# The package's unit under a systemd user manager of the test's own: started through
# zorvane-session as a desktop log-in would, the soak run (the board with a test fault) hangs
# its main thread, and the unit's own watchdog ends it and starts it again on monitor 1; then
# the real board ends with status 0 at its missing-database message before it was ever on
# screen, and stays down. Prints how long the recovery took.
#   tests/xvfb-run.sh bash unit-watchdog.sh <build folder>
#
# A user manager needs a cgroup it may write, which systemd's user@.service would delegate to
# it. On a machine not booted with systemd (a container, this test machine) the check makes
# one beside its own, for the unprivileged account nobody, runs the manager there in private
# mount and process namespaces (a private /run/systemd/system; everything it starts dies with
# the check) and removes the cgroup again. It needs root for that and skips otherwise; it
# also skips on a machine booted with systemd, whose cgroup tree belongs to systemd.
set -u
build=$(cd "${1:?build folder}" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
account=nobody
port=18388
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

[ "$(id -u)" -eq 0 ] || skip "needs root to delegate a cgroup to a user manager of its own"
[ -d /run/systemd ] || skip "no /run/systemd to mount over"
[ -d /run/systemd/system ] && skip "booted with systemd: its cgroup tree is not the check's to change"
for tool in unshare setpriv xdotool systemctl /usr/lib/systemd/systemd; do
    command -v "$tool" >/dev/null || skip "$tool missing"
done
[ -n "${DISPLAY:-}" ] || fail "run under tests/xvfb-run.sh"
id "$account" >/dev/null 2>&1 || skip "no account $account"

# The cgroup hierarchies that track processes: cgroup2 (alone, or "unified" beside v1) and
# v1's name=systemd where it is mounted.
hierarchies=()
if [ -e /sys/fs/cgroup/cgroup.controllers ]; then
    hierarchies+=("/sys/fs/cgroup$(sed -n 's/^0:://p' /proc/self/cgroup)")
else
    [ -d /sys/fs/cgroup/unified ] &&
        hierarchies+=("/sys/fs/cgroup/unified$(sed -n 's/^0:://p' /proc/self/cgroup)")
    [ -d /sys/fs/cgroup/systemd ] &&
        hierarchies+=("/sys/fs/cgroup/systemd$(sed -n 's/^[0-9]*:name=systemd://p' /proc/self/cgroup)")
fi
[ ${#hierarchies[@]} -gt 0 ] || skip "no cgroup2 hierarchy"

# Removes a cgroup made by this check, its children first, once no process is left in it.
remove_cgroup() {
    local dir
    find "$1" -depth -type d 2>/dev/null | while read -r dir; do rmdir "$dir" 2>/dev/null; done
}
# Leftovers of a check that was killed: empty cgroups of the same name.
for base in "${hierarchies[@]}"; do
    for old in "${base%/}"/zorvane-usermgr-*; do
        [ -d "$old" ] && remove_cgroup "$old"
    done
done

work=$(mktemp -d)
chmod 755 "$work"
name=zorvane-usermgr-$$
stub=""
cleanup() {
    [ -n "$stub" ] && kill "$stub" 2>/dev/null
    for base in "${hierarchies[@]}"; do remove_cgroup "${base%/}/$name"; done
    rm -rf "$work"
}
trap cleanup EXIT

for base in "${hierarchies[@]}"; do
    mkdir "${base%/}/$name" || fail "cannot make a cgroup in $base"
    for file in "" cgroup.procs cgroup.threads cgroup.subtree_control tasks; do
        [ -e "${base%/}/$name/$file" ] && chown "$account" "${base%/}/$name/$file"
    done
done

# The installation: the demo site with the package's programs and its unit, pointed there.
site=$work/site
bash "$root/tools/demo/install-demo.sh" "$build" "$site" >/dev/null || fail "demo install"
stage=$work/stage
DESTDIR=$stage cmake --install "$build" >/dev/null || fail "cmake --install"
cp "$stage/opt/zorvane/zorvane-supervise" "$stage/opt/zorvane/zorvane-session" \
    "$build/bench/soak/zorvane-soak" "$site/"
sed -i "s/^Host=.*/Host=127.0.0.1:$port/" "$site/Params.ini"
units=$work/home/.config/systemd/user
mkdir -p "$units/zorvane.service.d" "$work/run"
sed "s|/opt/zorvane/|$site/|g" "$stage/usr/lib/systemd/user/zorvane.service" >"$units/zorvane.service"
chown -R "$account" "$work/home" "$work/run" "$site"
chown "$account" "$work"
chmod 700 "$work/run"
"$site/weather-stub" --port "$port" >"$work/weather-stub.log" 2>&1 &
stub=$!

# What runs as the account, inside the namespaces: the manager, then the two checks.
cat >"$work/inside.sh" <<'INSIDE'
set -u
work=$1 site=$2
fail() { echo "FAIL: $*"; exit 1; }
now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }
main_pid() { systemctl --user show -p MainPID --value zorvane.service; }
property() { systemctl --user show -p "$1" --value zorvane.service; }
log=$work/unit.log
: >"$log"
# Waits up to $2 seconds for a board other than $1, the unit's main process, on monitor 1.
wait_board() {
    local old=$1 pid id
    for _ in $(seq $(($2 * 10))); do
        pid=$(main_pid)
        if [ "${pid:-0}" -ne 0 ] && [ "$pid" != "$old" ]; then
            for id in $(xdotool search --all --onlyvisible --pid "$pid" --name '^电子显示牌....$' \
                2>/dev/null); do
                eval "$(xdotool getwindowgeometry --shell "$id")"
                [ "$X" -eq 1920 ] && { echo "$pid"; return 0; }
            done
        fi
        sleep 0.1
    done
    return 1
}
use_program() {
    printf '[Service]\nExecStart=\nExecStart=%s\nStandardOutput=append:%s\nStandardError=append:%s\n' \
        "$1" "$log" "$log" >"$HOME/.config/systemd/user/zorvane.service.d/check.conf"
}

use_program "$site/zorvane-soak --hang-after 8 600"
/usr/lib/systemd/systemd --user >"$work/manager.log" 2>&1 &
for _ in $(seq 100); do
    state=$(systemctl --user is-system-running 2>/dev/null)
    [ "$state" = running ] || [ "$state" = degraded ] && break
    sleep 0.1
done
systemctl --user is-system-running >/dev/null 2>&1 || [ "$state" = degraded ] ||
    fail "no user manager: $(cat "$work/manager.log")"
echo "user manager $(systemctl --user --version | head -n1) runs"

echo "-- the unit's watchdog: the main thread hangs, the unit starts the board again"
"$site/zorvane-session" 2>>"$log" || fail "zorvane-session: $(cat "$log")"
first=$(wait_board 0 40) || fail "no board on monitor 1: $(cat "$log")"
echo "board $first on monitor 1 ($(property Type), watchdog $(property WatchdogUSec))"
for _ in $(seq 300); do grep -q "main thread blocked" "$log" && break; sleep 0.1; done
hung=$(now)
grep -q "main thread blocked" "$log" || fail "the fault did not start"
second=$(wait_board "$first" 90) || fail "no new board: $(cat "$log")"
back=$(now)
grep -F "hang: the board gave no sign of life for 30 s" "$log" || fail "no reason in the log"
echo "restarts: $(property NRestarts)"
echo "recovery (unit watchdog): main thread blocked at 0 s, board $second back on monitor 1" \
    "after $(seconds "$hung" "$back") s"

echo "-- status 0 before the board is on screen: it stays down"
systemctl --user stop zorvane.service
restarts=$(property NRestarts)
use_program "$site/zorvane"
mv "$site/Database.accdb" "$site/Database.accdb.away"
systemctl --user daemon-reload
systemctl --user start --no-block zorvane.service
for _ in $(seq 300); do
    box=$(xdotool search --onlyvisible --name '^数据文件缺失....$' 2>/dev/null | head -n1)
    [ -n "$box" ] && break
    sleep 0.1
done
[ -n "$box" ] || fail "no missing-database message: $(cat "$log")"
sleep 1
xdotool windowfocus --sync "$box" key Return 2>/dev/null || xdotool key Return
sleep 8
state="$(property ActiveState)/$(property SubState)/$(property Result)"
echo "after the message: $state, restarts $(property NRestarts)"
case "$state" in active/* | activating/*) fail "the unit restarted the board: $state" ;; esac
[ "$(property NRestarts)" = "$restarts" ] || fail "restarted after status 0"
grep -F "it stays down" "$log" || fail "no reason in the log"
systemctl --user exit 2>/dev/null
echo "PASS: the unit's watchdog restarted a hung board; status 0 stayed down"
INSIDE

# Into the cgroup, then a private /run/systemd/system (the manager refuses to run without it)
# and a process namespace whose end takes every process of the check with it.
(
    for base in "${hierarchies[@]}"; do echo "$BASHPID" >"${base%/}/$name/cgroup.procs"; done
    exec unshare --mount --propagation private --pid --fork --kill-child --mount-proc bash -c '
        mount -t tmpfs tmpfs /run/systemd && mkdir /run/systemd/system || exit 1
        exec setpriv --reuid='"$account"' --regid="$(id -g '"$account"')" --clear-groups \
            env -i PATH=/usr/bin:/bin HOME='"$work"'/home XDG_RUNTIME_DIR='"$work"'/run \
            DISPLAY="$DISPLAY" LC_ALL=C.UTF-8 bash '"$work"'/inside.sh '"$work"' '"$site"
)
status=$?
echo "unit log:"
sed 's/^/  /' "$work/unit.log" | grep -v "^  soak t=" | tail -n 20
exit $status
