#!/usr/bin/env python3
"""Whether a screenshot shows the label's background inside a window.

label_on_screen.py <screenshot.png> <colours.txt> <x> <y> <width> <height>

The background picture of the sample label is 16 x 12 pixels of distinct
colours; cover-scaled onto the canvas each shows as a block. The window's
pixels are sampled on a grid (through ImageMagick's text output) and the
test passes when enough of the background's colours are seen.
"""
import subprocess
import sys


def main():
    shot, colours_file, x, y, w, h = sys.argv[1:7]
    wanted = set()
    with open(colours_file) as f:
        for line in f:
            r, g, b = (int(v) for v in line.split())
            wanted.add((r, g, b))
            wanted.add((b, g, r))
    crop = f"{w}x{h}+{x}+{y}"
    out = subprocess.run(
        ["convert", shot, "-crop", crop, "+repage", "-sample", "25%", "txt:-"],
        check=True, capture_output=True, text=True).stdout
    # Each distinct colour of the window once: a screenshot holds far fewer
    # colours than pixels, and comparing every pixel took many seconds.
    pixels = set()
    for line in out.splitlines()[1:]:
        rgb = line.split("(", 1)[1].split(")", 1)[0].split(",")[:3]
        pixels.add(tuple(int(float(v)) for v in rgb))
    # Every colour within 3 of a wanted one, each channel, looked up at once.
    near = {}
    steps = range(-3, 4)
    for c in wanted:
        for dr in steps:
            for dg in steps:
                for db in steps:
                    near.setdefault((c[0] + dr, c[1] + dg, c[2] + db), c)
    seen = {near[p] for p in pixels if p in near}
    print(f"label_on_screen: {len(seen)} of the background's colours seen")
    return 0 if len(seen) >= 20 else 1


if __name__ == "__main__":
    sys.exit(main())
