#!/usr/bin/env bash
# The built program as a user starts it: with a label file on the command
# line, on the display the test runner gives. Waits for the main window by
# its title, looks at the label on the screen, closes the program with
# File > Exit answered Yes by keys, and expects exit status 0 and no
# sanitizer report.
#   smoke.sh <program> <sample-label writer>
# With CALVENOR_SMOKE_HELP naming a Help.htm, F1 must also open that file
# (through a stand-in for the desktop's opener that records what it got).
set -euo pipefail
program=$1
writer=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/calvenor-smoke-XXXXXX)
trap 'rm -rf "$work"' EXIT
# The program's desktop data (file-type registration) stays in the folder.
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
"$writer" "$work/smoke.vlb"
"$writer" --colours >"$work/colours.txt"

if [ -n "${CALVENOR_SMOKE_HELP:-}" ]; then
    mkdir -p "$work/bin"
    cat >"$work/bin/xdg-open" <<OPENER
#!/bin/sh
printf '%s\n' "\$@" >"$work/opened.tmp" && mv "$work/opened.tmp" "$work/opened"
OPENER
    chmod +x "$work/bin/xdg-open"
    export PATH=$work/bin:$PATH
fi
"$program" "$work/smoke.vlb" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
fail() {
    echo "smoke: $*" >&2
    sed 's/^/  program: /' "$work/err.txt" >&2 || true
    kill "$pid" 2>/dev/null || true
    exit 1
}

window=
for _ in $(seq 1 150); do
    window=$(xdotool search --name "^Calvenor V2.5 : Caf" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window showed"
    sleep 0.1
done
[ -n "$window" ] || fail "no window titled \"Calvenor V2.5 : Café label\" (the label's name) within 15 s"
# The label is opened once the frame has its final size and then drawn: look
# until it shows, for up to 30 s (a sanitizer build on a busy machine is slow).
shot=${CALVENOR_SCREENSHOT_DIR:-$work}/smoke.png
shown=
deadline=$((SECONDS + 30))
while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$pid" 2>/dev/null || fail "the program ended before the label showed"
    import -window root "$shot"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    if python3 "$here/label_on_screen.py" "$shot" "$work/colours.txt" "$X" "$Y" "$WIDTH" "$HEIGHT" \
        >"$work/seen.txt"; then
        shown=yes
        break
    fi
    sleep 0.5
done
cat "$work/seen.txt"
[ -n "$shown" ] || fail "the label's background is not on the screen ($shot)"

if [ -n "${CALVENOR_SMOKE_HELP:-}" ]; then
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    sleep 0.3
    xdotool key --clearmodifiers F1
    for _ in $(seq 1 50); do
        [ -f "$work/opened" ] && break
        sleep 0.1
    done
    [ -f "$work/opened" ] || fail "F1 opened nothing"
    opened=$(head -1 "$work/opened")
    [ "$(realpath -m "${opened#file://}")" = "$(realpath "$CALVENOR_SMOKE_HELP")" ] ||
        fail "F1 opened \"$opened\", not $CALVENOR_SMOKE_HELP"
fi

# File > Exit, answered Yes.
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 0.3
xdotool key --clearmodifiers alt+f
sleep 0.5
xdotool key --clearmodifiers x
question=
for _ in $(seq 1 50); do
    question=$(xdotool search --name "^Exit confirmation$" 2>/dev/null | head -1 || true)
    [ -n "$question" ] && break
    sleep 0.1
done
[ -n "$question" ] || fail "File > Exit asked no exit question"
xdotool windowactivate --sync "$question" 2>/dev/null || true
sleep 0.3
xdotool key --clearmodifiers alt+y
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    fail "the program is still running 10 s after Yes"
fi
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
if grep -q "Sanitizer" "$work/err.txt"; then
    fail "a sanitizer report"
fi
echo "smoke: started, showed the label, ended with status 0"
