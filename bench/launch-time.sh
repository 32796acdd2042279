#!/usr/bin/env bash
# Start-up time of the built program measured from outside: from exec to its
# main window mapped and visible with its title (xdotool), over 10 runs; prints
# every run and the median in milliseconds. Uses $DISPLAY, or a private Xvfb.
# A first start, reported on its own and not counted, registers the file type
# in the runs' data folder (a user's first start does that once): the counted
# runs are the steady start every later one is.
#   bench/launch-time.sh <program> [runs]
set -euo pipefail
program=$(realpath "$1")
runs=${2:-10}
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$0" "$@"
fi
work=$(mktemp -d /tmp/calvenor-launch-XXXXXX)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
# One start; prints its milliseconds from exec to the window shown.
start_once() {
    local start pid window
    start=$(date +%s%N)
    "$program" >/dev/null 2>&1 &
    pid=$!
    window=
    while [ -z "$window" ]; do
        window=$(xdotool search --onlyvisible --name "^Calvenor V2.5" 2>/dev/null | head -1 || true)
        kill -0 "$pid" 2>/dev/null || { echo "the program ended before its window showed" >&2; return 1; }
    done
    echo $((($(date +%s%N) - start) / 1000000))
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}
first=$(start_once)
echo "first start (registers the file type, not counted): ${first} ms"
times=()
for run in $(seq 1 "$runs"); do
    ms=$(start_once)
    times+=("$ms")
    echo "run $run: ${ms} ms (load $(cut -d' ' -f1 /proc/loadavg))"
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}')
echo "median over $runs runs: ${median} ms"
