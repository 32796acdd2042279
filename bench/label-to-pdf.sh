#!/usr/bin/env bash
# From the label file to the finished A4 PDF of two CD labels at 600 dpi,
# measured in one process of the program by bench/LabelFileToPdfBench (time
# and peak resident memory, each run a fresh process that only opens and
# prints), interleaved run by run with gLabels' glabels-3-batch on the
# comparable page (Avery L6043: two CD labels on A4, the same 3000 x 2000
# picture and 10 texts), whose whole process is timed with /usr/bin/time.
# Our times are the benchmark's, from the file to the PDF without the
# program's start-up (its CPU time is the main thread's), and the wall time of
# the whole process beside them; gLabels' are its whole process's (CPU: user
# and system time).
# gLabels is not needed by the program; without it only ours is measured.
# Prints every run with the load average and the medians.
#   bench/label-to-pdf.sh <build dir> [runs] [gLabels document]
# Without a gLabels document one is written beside the picture.
set -euo pipefail
build=$(realpath "$1")
runs=${2:-7}
document=${3:+$(realpath "$3")}
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$0" "$@"
fi
work=$(mktemp -d /tmp/calvenor-pdf-XXXXXX)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
bench=$build/bench/LabelFileToPdfBench
label=$work/photo.vlb
CALVENOR_BENCH_LABEL=$label CALVENOR_BENCH_ONCE=1 "$bench" \
    --benchmark_filter=BM_OpenLabelToCanvasPainted >/dev/null

peer=
if command -v glabels-3-batch >/dev/null; then
    peer=glabels-3-batch
    if [ -z "$document" ]; then
        document=$work/photo.glabels
        python3 - "$work" <<'PY'
import struct, sys, zlib
work = sys.argv[1]
w, h = 3000, 2000
# Red across, green down, blue along the diagonals, set a channel at a time.
reds = bytes(x * 255 // w for x in range(w))
blues = bytes(k & 0xff for k in range(w + h))
raw = bytearray()
for y in range(h):
    row = bytearray(w * 3)
    row[0::3] = reds
    row[1::3] = bytes((y * 255 // h,)) * w
    row[2::3] = blues[y:y + w]
    raw += b'\0' + row
def chunk(kind, data):
    return (struct.pack('>I', len(data)) + kind + data +
            struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))
with open(f'{work}/photo.png', 'wb') as f:
    f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 6)) + chunk(b'IEND', b''))
# Every object needs its affine matrix: gLabels reads a missing one as all
# zeros and draws the object at no size, so the page would print empty.
identity = 'a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"'
texts = ''.join(
    f'    <Object-text x="20mm" y="{15 + i * 8}mm" w="80mm" h="7mm" justify="Left" '
    f'valign="Top" auto_shrink="False" {identity}>\n'
    f'      <Span color="0x000000ff" font_family="Sans" font_size="14" font_weight="Regular" '
    f'font_italic="False" line_spacing="1">Track {i + 1}</Span>\n    </Object-text>\n'
    for i in range(10))
with open(f'{work}/photo.glabels', 'w') as f:
    f.write(f'''<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Avery" part="L6043" size="A4" description="CD/DVD labels">
    <Meta category="label"/>
    <Label-cd id="0" radius="58.7mm" hole="20.6mm" waste="3.175mm">
      <Markup-margin size="3.2mm"/>
      <Layout nx="1" ny="2" x0="46mm" y0="21.8mm" dx="123.75mm" dy="137mm"/>
    </Label-cd>
  </Template>
  <Objects id="0" rotate="False">
    <Object-image x="-29.35mm" y="0mm" w="176.1mm" h="117.4mm" src="photo.png" {identity}/>
{texts}  </Objects>
  <Merge type="None" src=""/>
  <Data/>
</Glabels-document>
''')
PY
    fi
else
    echo "gLabels is not installed (Debian package glabels): measuring this program only"
fi

median() {
    sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'
}
# The named columns of the benchmark's CSV row, whole numbers, in that order.
columns() {
    awk -F, -v want="$*" '
        /^name,/ { for (i = 1; i <= NF; ++i) { name = $i; gsub(/"/, "", name); at[name] = i } }
        /^"BM_LabelFileToA4Pdf/ {
            n = split(want, names, " ")
            for (k = 1; k <= n; ++k) printf "%d%s", $(at[names[k]]), (k < n ? " " : "\n")
        }'
}
ours_ms=() ours_whole=() ours_cpu=() ours_mb=() ours_printing_mb=() peer_ms=() peer_cpu=() peer_mb=()
for run in $(seq 1 "$runs"); do
    start=$(date +%s%N)
    read -r ms cpu startup printing < <(CALVENOR_BENCH_LABEL=$label CALVENOR_BENCH_ONCE=1 "$bench" \
        --benchmark_filter=BM_LabelFileToA4Pdf --benchmark_format=csv 2>/dev/null |
        columns real_time cpu_time startup_peak_MB peak_MB) ||
        { echo "run $run: the benchmark gave no result" >&2; exit 1; }
    whole=$((($(date +%s%N) - start) / 1000000))
    # The process's peak is the start-up's or the open and print's, whichever
    # is higher; the benchmark reports them apart.
    mb=$((startup > printing ? startup : printing))
    ours_ms+=("$ms")
    ours_whole+=("$whole")
    ours_cpu+=("$cpu")
    ours_mb+=("$mb")
    ours_printing_mb+=("$printing")
    line="run $run: ours ${ms} ms (cpu ${cpu} ms, whole process ${whole} ms), peak ${mb} MB (start-up ${startup}, open and print ${printing})"
    if [ -n "$peer" ]; then
        start=$(date +%s%N)
        (cd "$(dirname "$document")" &&
            /usr/bin/time -f "%M %U %S" -o "$work/peer-time" \
                glabels-3-batch -c 2 -o "$work/peer.pdf" "$document" >/dev/null 2>&1)
        ms=$((($(date +%s%N) - start) / 1000000))
        read -r kib user sys <"$work/peer-time"
        mb=$((kib / 1024))
        cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%d", (u + s) * 1000 }')
        peer_ms+=("$ms")
        peer_cpu+=("$cpu")
        peer_mb+=("$mb")
        line="$line; gLabels ${ms} ms (cpu ${cpu} ms), peak ${mb} MB"
    fi
    echo "$line (load $(cut -d' ' -f1 /proc/loadavg))"
done
echo "median over $runs runs: ours $(printf '%s\n' "${ours_ms[@]}" | median) ms" \
    "(cpu $(printf '%s\n' "${ours_cpu[@]}" | median) ms," \
    "whole process $(printf '%s\n' "${ours_whole[@]}" | median) ms)," \
    "peak $(printf '%s\n' "${ours_mb[@]}" | median) MB" \
    "(open and print $(printf '%s\n' "${ours_printing_mb[@]}" | median) MB)"
if [ -n "$peer" ]; then
    echo "median over $runs runs: gLabels $(printf '%s\n' "${peer_ms[@]}" | median) ms" \
        "(cpu $(printf '%s\n' "${peer_cpu[@]}" | median) ms)," \
        "peak $(printf '%s\n' "${peer_mb[@]}" | median) MB"
    if ! pdfimages -list "$work/peer.pdf" 2>/dev/null | grep -q image; then
        echo "note: gLabels' page holds no picture, so the comparison is not valid;" \
            "give it a document made in gLabels (third argument)"
    fi
fi
