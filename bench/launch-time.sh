#!/usr/bin/env bash
# Start-up time of the built program measured from outside: from exec to its
# main window mapped and visible with its title (xdotool), over 10 runs; prints
# every run and the median in milliseconds. Uses $DISPLAY, or a private Xvfb.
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
times=()
for run in $(seq 1 "$runs"); do
    start=$(date +%s%N)
    "$program" >/dev/null 2>&1 &
    pid=$!
    window=
    while [ -z "$window" ]; do
        window=$(xdotool search --onlyvisible --name "^Calvenor V2.5" 2>/dev/null | head -1 || true)
        kill -0 "$pid" 2>/dev/null || { echo "run $run: the program ended" >&2; exit 1; }
    done
    end=$(date +%s%N)
    ms=$(((end - start) / 1000000))
    times+=("$ms")
    echo "run $run: ${ms} ms"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}')
echo "median over $runs runs: ${median} ms"
