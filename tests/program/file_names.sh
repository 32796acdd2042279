#!/usr/bin/env bash
# The built program started with a label file whose name is not ASCII, as a
# desktop or a shell passes it: under a UTF-8 locale and with no locale at
# all. The file must open (the window title then carries the label's name).
#   file_names.sh <program> <sample-label writer>
set -euo pipefail
program=$1
writer=$2
work=$(mktemp -d /tmp/calvenor-names-XXXXXX)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
names=(
    "$(printf 'm\xc3\xb6n \xc3\xa9t\xc3\xa9 label.vlb')"
    "$(printf '\xe6\xa0\x87\xe7\xad\xbe \xe3\x83\xa9\xe3\x83\x99\xe3\x83\xab.vlb')"
    "$(printf 'not \xff\xfe utf-8.vlb')"
)
for locale in utf8 none; do
    for name in "${names[@]}"; do
        "$writer" "$work/$name"
        window=
        # A program that could not even reach the display (seen once on a
        # busy machine) says nothing of file names: it is started again.
        for _ in 1 2 3; do
            if [ "$locale" = utf8 ]; then
                env -u LC_ALL -u LC_CTYPE LANG=C.UTF-8 "$program" "$work/$name" \
                    >"$work/out.txt" 2>"$work/err.txt" &
            else
                env -u LANG -u LC_ALL -u LC_CTYPE -u LANGUAGE "$program" "$work/$name" \
                    >"$work/out.txt" 2>"$work/err.txt" &
            fi
            pid=$!
            for _ in $(seq 1 150); do
                # Without --all, xdotool takes a window that matches either
                # condition: any window of the process would do.
                window=$(xdotool search --all --pid "$pid" --name "^Calvenor V2.5 : Caf" 2>/dev/null | head -1 || true)
                [ -n "$window" ] && break
                kill -0 "$pid" 2>/dev/null || break
                sleep 0.1
            done
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
            pid=
            if [ -n "$window" ] || ! grep -q "Unable to initialize GTK" "$work/err.txt"; then
                break
            fi
            sleep 1
        done
        if [ -z "$window" ]; then
            echo "file_names: locale $locale: \"$name\" did not open" >&2
            sed 's/^/  program: /' "$work/err.txt" >&2
            exit 1
        fi
        rm -f "$work/$name"
    done
done
