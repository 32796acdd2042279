#!/usr/bin/env bash
# Peak memory of journey 1 (make, decorate, undo, redo, save, open again)
# with a 3000 x 2000 background and five 2000 x 1500 pictures from files:
# the maximum resident set size of the journey program, from /usr/bin/time.
#   bench/journey-memory.sh <calvenor_journey_tests>
set -euo pipefail
tests=$(realpath "$1")
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$0" "$@"
fi
log=$(mktemp /tmp/calvenor-memory-XXXXXX)
trap 'rm -f "$log"' EXIT
CALVENOR_JOURNEY_BIG=1 /usr/bin/time -v -o "$log" "$tests" --gtest_filter='*OneMake*' || true
kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$log")
echo "peak resident memory of journey 1: $((kb / 1024)) MB"
