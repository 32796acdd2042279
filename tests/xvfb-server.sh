#!/usr/bin/env bash
# Starts or stops the Xvfb servers a ctest run's tests share, one per core:
# each test that needs a display takes a free one for itself (tests/run-test.sh.in
# locks it), so simulated pointer and key events of tests running side by side
# never reach each other's windows, and no test pays for a server of its own.
#   xvfb-server.sh start <state file> <Xvfb arguments...>
#   xvfb-server.sh stop <state file>
# The state file holds one "<display number> <pid>" line per server.
set -euo pipefail

action=$1
state=$2
shift 2

stop_servers() {
    if [ -r "$state" ]; then
        while read -r number pid; do
            kill "$pid" 2>/dev/null || true
            rm -f "$state.$number.lock"
        done <"$state"
        rm -f "$state"
    fi
}

case "$action" in
start)
    stop_servers
    count=$(nproc)
    pids=()
    for ((i = 0; i < count; i++)); do
        rm -f "$state.new$i"
        # Its own session and no inherited output, so ctest neither waits for
        # it nor stops it with this step.
        setsid Xvfb -displayfd 3 -nolisten tcp "$@" 3>"$state.new$i" </dev/null >/dev/null 2>&1 &
        pids+=($!)
    done
    : >"$state.tmp"
    for ((i = 0; i < count; i++)); do
        for ((tries = 0; tries < 100; tries++)); do
            if [ -s "$state.new$i" ] || ! kill -0 "${pids[i]}" 2>/dev/null; then
                break
            fi
            sleep 0.1
        done
        if [ -s "$state.new$i" ]; then
            echo "$(cat "$state.new$i") ${pids[i]}" >>"$state.tmp"
        else
            kill "${pids[i]}" 2>/dev/null || true
        fi
        rm -f "$state.new$i"
    done
    mv "$state.tmp" "$state"
    if [ ! -s "$state" ]; then
        echo "xvfb-server: no Xvfb started" >&2
        exit 1
    fi
    ;;
stop)
    stop_servers
    ;;
*)
    echo "usage: xvfb-server.sh start|stop <state file> [Xvfb arguments...]" >&2
    exit 2
    ;;
esac
