#!/usr/bin/env bash
# Runs a command against a throwaway PostgreSQL cluster: made with initdb in a temporary
# folder, started on a free loopback port, stopped and removed at the end, also on failure.
# The command finds the server in ZORVANE_TEST_PG, a board connection string. A command
# that stops the server and starts it again mid-run calls "$ZORVANE_TEST_PG_CTL stop" and
# "… start" (pg_ctl on this cluster, as its owner, on the same port); ZORVANE_TEST_PG_PSQL is
# the cluster's psql.
# Usage: pg-run.sh <postgresql bin folder> command [args…]
set -u
pgbin=$1
shift

# initdb refuses root, so the cluster belongs to the postgres account when we are root. That
# account may not reach the checkout (a clone in /root), so it works from / on a folder in
# the temporary directory.
as_owner() {
    if [ "$(id -u)" = 0 ]; then (cd / && runuser -u postgres -- "$@"); else "$@"; fi
}

cluster=$(mktemp -d "${TMPDIR:-/tmp}/zorvane-pg.XXXXXX") || exit 1
[ "$(id -u)" = 0 ] && chown postgres: "$cluster"
data=$cluster/data
log=$cluster/server.log
started=0
cleanup() {
    if [ "$started" = 1 ]; then
        as_owner "$pgbin/pg_ctl" -D "$data" -m fast -w stop >/dev/null 2>&1 ||
            as_owner "$pgbin/pg_ctl" -D "$data" -m immediate stop >/dev/null 2>&1
    fi
    rm -rf "$cluster"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
printf '%s\n' "$password" >"$cluster/pwfile"
[ "$(id -u)" = 0 ] && chown postgres: "$cluster/pwfile"
if ! as_owner "$pgbin/initdb" -D "$data" -U board --pwfile="$cluster/pwfile" \
        -A scram-sha-256 -E UTF8 --no-locale >"$cluster/initdb.log" 2>&1; then
    cat "$cluster/initdb.log" >&2
    exit 1
fi

port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
for _ in $(seq 20); do
    port=$((20000 + RANDOM % 30000))
    port_free "$port" || continue
    # No Unix socket: the cluster is reached on loopback only, like a central server.
    if as_owner "$pgbin/pg_ctl" -D "$data" -l "$log" -w -t 30 \
            -o "-p $port -c listen_addresses=127.0.0.1 -c unix_socket_directories=''" \
            start >/dev/null 2>&1; then
        started=1
        break
    fi
done
if [ "$started" != 1 ]; then
    echo "pg-run.sh: the PostgreSQL server did not start" >&2
    cat "$log" >&2 2>/dev/null
    exit 1
fi

export PGPASSWORD=$password
if ! "$pgbin/psql" -h 127.0.0.1 -p "$port" -U board -d postgres -q \
        -c "CREATE DATABASE rates" >/dev/null; then
    echo "pg-run.sh: cannot create the test database" >&2
    exit 1
fi
unset PGPASSWORD
{
    echo '#!/usr/bin/env bash'
    echo 'run() { if [ "$(id -u)" = 0 ]; then (cd / && runuser -u postgres -- "$@"); else "$@"; fi; }'
    echo 'case "$1" in'
    printf 'stop) run %q -D %q -m fast -w stop ;;\n' "$pgbin/pg_ctl" "$data"
    printf 'start) run %q -D %q -l %q -w -t 30 -o %q start ;;\n' "$pgbin/pg_ctl" "$data" "$log" \
        "-p $port -c listen_addresses=127.0.0.1 -c unix_socket_directories=''"
    echo '*) echo "usage: $0 stop|start" >&2; exit 2 ;;'
    echo 'esac >/dev/null'
} >"$cluster/ctl.sh"
chmod 755 "$cluster/ctl.sh"
export ZORVANE_TEST_PG_CTL=$cluster/ctl.sh
export ZORVANE_TEST_PG_PSQL=$pgbin/psql
export ZORVANE_TEST_PG="Provider=PostgreSQL;Host=127.0.0.1;Port=$port;Database=rates;User ID=board;Password=$password"
"$@"
