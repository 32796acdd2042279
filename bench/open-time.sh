#!/usr/bin/env bash
# Start-up with a label on the command line, measured from outside: from exec
# to the label painted on the canvas. The label is the benchmark's CD label
# (3000 x 2000 background and 10 texts), written by bench/LabelFileToPdfBench.
#
# A first start, not counted, is left to settle and read as the reference:
# its points in strong colours, on a grid, are where the label shows (the
# skin is greyish; the few other coloured spots of the window are too small
# to count). Each counted run then reads that part of the screen (X GetImage)
# every few milliseconds until nearly all those points show the reference's
# colours. The title is no signal: it names the label before it is read.
# Prints every run with the load average beside it and the median in
# milliseconds.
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

python3 - "$build/app/calvenor" "$label" "$runs" "$work/shot.png" <<'PY'
import ctypes, os, signal, statistics, subprocess, sys, time

program, label, runs, shot = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
root = x11.XDefaultRootWindow(display)
screen = (x11.XDisplayWidth(display, 0), x11.XDisplayHeight(display, 0))
ZPIXMAP, ALL_PLANES = 2, (1 << 64) - 1


def grab(x, y, w, h):
    """The screen's pixels in the rectangle: bytes, row stride, bytes per pixel."""
    image = x11.XGetImage(display, root, x, y, w, h, ALL_PLANES, ZPIXMAP)
    if not image:
        sys.exit("cannot read the screen")
    i = image.contents
    if i.bits_per_pixel != 32:
        sys.exit("the screen needs 32 bits a pixel, not %d" % i.bits_per_pixel)
    data = ctypes.string_at(i.data, i.bytes_per_line * h)
    stride = i.bytes_per_line
    x11.XDestroyImage(image)
    return data, stride


def start():
    return subprocess.Popen([program, label], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def stop(process):
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def colour(data, stride, x, y):
    p = y * stride + x * 4
    return data[p + 2], data[p + 1], data[p]  # stored as blue, green, red, unused


def coloured_points():
    full, stride = grab(0, 0, screen[0], screen[1])
    points = []
    for y in range(0, screen[1], 6):
        for x in range(0, screen[0], 6):
            r, g, b = colour(full, stride, x, y)
            if max(r, g, b) - min(r, g, b) >= 96:
                points.append((x, y, (r, g, b)))
    return points


# The reference: the strong colours on a 6-pixel grid, once the label shows
# (a thousand such points; the splash has far fewer) and the screen has held
# still for half a second (the thumbnails load later, in places too small
# to matter).
process = start()
probes, previous = [], None
deadline = time.monotonic() + 60
while time.monotonic() < deadline:
    time.sleep(0.5)
    if process.poll() is not None:
        sys.exit("the program ended")
    points = coloured_points()
    if len(points) >= 1000 and points == previous:
        probes = points
        break
    previous = points
stop(process)
if not probes:
    sys.exit("the reference shows no label after 60 s")
left = min(p[0] for p in probes)
top = min(p[1] for p in probes)
width = max(p[0] for p in probes) - left + 1
height = max(p[1] for p in probes) - top + 1


def painted():
    data, rowStride = grab(left, top, width, height)
    same = 0
    for x, y, want in probes:
        got = colour(data, rowStride, x - left, y - top)
        if all(abs(a - b) <= 2 for a, b in zip(got, want)):
            same += 1
    return same >= 0.9 * len(probes)


times = []
for run in range(1, runs + 1):
    began = time.monotonic()
    process = start()
    while not painted():
        if process.poll() is not None:
            sys.exit("run %d: the program ended" % run)
        if time.monotonic() - began > 60:
            stop(process)
            sys.exit("run %d: no label after 60 s" % run)
        time.sleep(0.005)
    ms = round((time.monotonic() - began) * 1000)
    times.append(ms)
    with open("/proc/loadavg") as load:
        print("run %d: %d ms (load %s)" % (run, ms, load.read().split()[0]), flush=True)
    if run == 1:
        subprocess.run(["import", "-window", "root", shot], check=False)
        subprocess.run(["cp", shot, "/tmp/calvenor-open-time.png"], check=False)
    stop(process)
median = statistics.median(times)
print("median over %d runs: %s ms (screenshot of run 1: /tmp/calvenor-open-time.png)"
      % (runs, ("%d" % median) if median == int(median) else median))
PY
