# Window steps shared by the end-to-end scripts and the installed-package check.

# Waits up to $2 seconds for a mapped window whose name is $1; prints its id.
wait_window() {
    local name=$1 limit=$2 id
    for _ in $(seq $((limit * 10))); do
        id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
