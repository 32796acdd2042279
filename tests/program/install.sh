#!/usr/bin/env bash
# Installs the build into a temporary prefix under DESTDIR, as a package
# build does, checks that the program, its help, the icons and the desktop
# entry land where a desktop finds them and that the entry is valid, then
# starts the installed program (tests/program/smoke.sh): it must show the
# label from its resources and open its own Help.htm on F1.
#   install.sh <build folder> <sample-label writer>
set -euo pipefail
build=$1
writer=$2
here=$(cd "$(dirname "$0")" && pwd)
stage=$(mktemp -d /tmp/calvenor-install-XXXXXX)
trap 'rm -rf "$stage"' EXIT
prefix=/opt/calvenor-test
fail() {
    echo "install: $*" >&2
    exit 1
}

DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >"$stage/install.log" ||
    { cat "$stage/install.log" >&2; fail "cmake --install failed"; }
root=$stage$prefix
[ -x "$root/bin/calvenor" ] || fail "no bin/calvenor"
program=$(realpath "$root/bin/calvenor")
[ -f "$(dirname "$program")/Help.htm" ] || fail "no Help.htm beside the program"
for size in 16 32 48; do
    icon=$root/share/icons/hicolor/${size}x${size}/apps/calvenor.png
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "$icon is not ${size}x${size}"
done
entry=$root/share/applications/calvenor.desktop
[ -f "$entry" ] || fail "no desktop entry"
desktop-file-validate "$entry" || fail "desktop-file-validate refuses $entry"
grep -q '^Icon=calvenor$' "$entry" || fail "the entry names another icon"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ "${exec_line%% *}" = calvenor ] || fail "the entry runs \"$exec_line\""
[ -f "$root/share/mime/packages/calvenor.xml" ] || fail "no MIME package"

# The installed program, started through the command a desktop runs.
CALVENOR_SMOKE_HELP="$(dirname "$program")/Help.htm" "$here/smoke.sh" "$root/bin/calvenor" "$writer"
echo "install: installed under $prefix and started from there"
