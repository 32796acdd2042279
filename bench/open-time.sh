#!/usr/bin/env bash
# Start-up with a label on the command line, measured from outside: from exec
# to the frame's title naming the opened label (xdotool), which the program
# sets once the label is read and its canvas set up; the label is then painted
# in the same turn of the event loop, which a screenshot after each run
# confirms. The label is the benchmark's CD label (3000 x 2000 background and
# 10 texts), written by bench/LabelFileToPdfBench. Prints every run, the load
# average beside it and the median in milliseconds.
#   bench/open-time.sh <build dir> [runs]
set -euo pipefail
build=$(realpath "$1")
runs=${2:-7}
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$0" "$@"
fi
work=$(mktemp -d /tmp/calvenor-open-XXXXXX)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
label=$work/photo.vlb
CALVENOR_BENCH_LABEL=$label CALVENOR_BENCH_ONCE=1 "$build/bench/LabelFileToPdfBench" \
    --benchmark_filter=BM_OpenLabelToCanvasPainted >/dev/null
times=()
for run in $(seq 1 "$runs"); do
    start=$(date +%s%N)
    "$build/app/calvenor" "$label" >/dev/null 2>&1 &
    pid=$!
    window=
    while [ -z "$window" ]; do
        window=$(xdotool search --onlyvisible --name "photo" 2>/dev/null | head -1 || true)
        kill -0 "$pid" 2>/dev/null || { echo "run $run: the program ended" >&2; exit 1; }
    done
    end=$(date +%s%N)
    ms=$(((end - start) / 1000000))
    times+=("$ms")
    echo "run $run: ${ms} ms (load $(cut -d' ' -f1 /proc/loadavg))"
    if [ "$run" = 1 ]; then
        sleep 0.5
        import -window root "$work/shot.png" && cp "$work/shot.png" /tmp/calvenor-open-time.png
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}')
echo "median over $runs runs: ${median} ms (screenshot of run 1: /tmp/calvenor-open-time.png)"
