#!/usr/bin/env bash
# Starts or stops the Xvfb servers a ctest run's tests share, one per core:
# each test that needs a display takes a free one for itself (tests/run-test.sh.in
# locks it), so simulated pointer and key events of tests running side by side
# never reach each other's windows, and no test pays for a server of its own.
#   xvfb-server.sh start [--window-manager] <state file> <Xvfb arguments...>
#   xvfb-server.sh stop <state file>
#   xvfb-server.sh managed <program> [arguments...]
# With --window-manager every server of the pool runs openbox too, so the
# tests taking a display from it meet their windows as a desktop shows them
# (framed, placed and focused by a manager); the pools live apart, each with
# its own state file, and stopping a pool stops its managers. The state file
# holds one "<display number> <Xvfb pid> [<openbox pid>]" line per server.
# "managed" runs one program on $DISPLAY under an openbox of its own that
# ends with it.
set -euo pipefail

# Starts openbox on display $1 and prints its pid. Its settings are the
# system's defaults whatever the user's own are, and whatever it writes stays
# in folder $2.
start_manager() {
    local number=$1 home=$2
    mkdir -p "$home/config" "$home/cache" "$home/data"
    DISPLAY=":$number" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
        XDG_DATA_HOME="$home/data" setsid openbox --sm-disable </dev/null >/dev/null 2>&1 &
    echo $!
}

# Waits until manager $2 manages display $1 (a manager names itself on the
# root window once it does); stops it and fails when it does not within 10 s.
await_manager() {
    local number=$1 manager=$2
    for ((tries = 0; tries < 100; tries++)); do
        if DISPLAY=":$number" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null |
            grep -q "window id"; then
            return 0
        fi
        kill -0 "$manager" 2>/dev/null || break
        sleep 0.1
    done
    kill "$manager" 2>/dev/null || true
    return 1
}

stop_servers() {
    local state=$1
    if [ -r "$state" ]; then
        while read -r number pid manager; do
            if [ -n "$manager" ]; then
                kill "$manager" 2>/dev/null || true
            fi
            kill "$pid" 2>/dev/null || true
            rm -f "$state.$number.lock"
        done <"$state"
        rm -f "$state"
    fi
    rm -rf "$state.openbox"
}

start_servers() {
    local window_manager=
    if [ "$1" = "--window-manager" ]; then
        window_manager=1
        shift
    fi
    local state=$1
    shift
    stop_servers "$state"
    local count pids=()
    count=$(nproc)
    for ((i = 0; i < count; i++)); do
        rm -f "$state.new$i"
        # Its own session and no inherited output, so ctest neither waits for
        # it nor stops it with this step.
        setsid Xvfb -displayfd 3 -nolisten tcp "$@" 3>"$state.new$i" </dev/null >/dev/null 2>&1 &
        pids+=($!)
    done
    local numbers=() managers=()
    for ((i = 0; i < count; i++)); do
        for ((tries = 0; tries < 100; tries++)); do
            if [ -s "$state.new$i" ] || ! kill -0 "${pids[i]}" 2>/dev/null; then
                break
            fi
            sleep 0.1
        done
        if [ -s "$state.new$i" ]; then
            numbers+=("$(cat "$state.new$i")")
        else
            kill "${pids[i]}" 2>/dev/null || true
            numbers+=("")
        fi
        rm -f "$state.new$i"
        managers+=("")
        if [ -n "$window_manager" ] && [ -n "${numbers[i]}" ]; then
            managers[i]=$(start_manager "${numbers[i]}" "$state.openbox/${numbers[i]}")
        fi
    done
    : >"$state.tmp"
    for ((i = 0; i < count; i++)); do
        if [ -z "${numbers[i]}" ]; then
            continue
        elif [ -z "$window_manager" ]; then
            echo "${numbers[i]} ${pids[i]}" >>"$state.tmp"
        elif await_manager "${numbers[i]}" "${managers[i]}"; then
            echo "${numbers[i]} ${pids[i]} ${managers[i]}" >>"$state.tmp"
        else
            # A display without its manager would pass for one with it.
            kill "${pids[i]}" 2>/dev/null || true
        fi
    done
    mv "$state.tmp" "$state"
    if [ ! -s "$state" ]; then
        echo "xvfb-server: no Xvfb${window_manager:+ with openbox} started" >&2
        exit 1
    fi
}

# Global, not local: the trap reads them after the function has returned.
managed_home=
managed_manager=
run_managed() {
    local number
    managed_home=$(mktemp -d /tmp/calvenor-openbox-XXXXXX)
    number=${DISPLAY#*:}
    number=${number%%.*}
    managed_manager=$(start_manager "$number" "$managed_home")
    trap 'kill "$managed_manager" 2>/dev/null || true; rm -rf "$managed_home"' EXIT
    if ! await_manager "$number" "$managed_manager"; then
        echo "xvfb-server: openbox did not start on $DISPLAY" >&2
        exit 1
    fi
    "$@"
}

case "${1:-}" in
start)
    shift
    start_servers "$@"
    ;;
stop)
    stop_servers "$2"
    ;;
managed)
    shift
    run_managed "$@"
    ;;
*)
    echo "usage: xvfb-server.sh start [--window-manager] <state file> [Xvfb arguments...]" >&2
    echo "       xvfb-server.sh stop <state file>" >&2
    echo "       xvfb-server.sh managed <program> [arguments...]" >&2
    exit 2
    ;;
esac
