#!/usr/bin/python3
"""Lays the committed pictures out on contact sheets for looking at them together.

    /usr/bin/python3 resources/generator/contact_sheet.py OUTPUT_PREFIX [--scale N]

Writes OUTPUT_PREFIX-1.png, -2.png, ... Each picture is shown the way the program
shows it: keyed GIFs over the ground they were drawn for, with the transparent
pixels tinted pink in a thin second copy so the keying can be checked too.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from PIL import Image, ImageDraw  # noqa: E402

import catalogue  # noqa: E402
import skin  # noqa: E402

RESOURCES = os.path.dirname(HERE)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("prefix")
    parser.add_argument("--scale", type=int, default=1, help="enlarge small pictures this many times")
    parser.add_argument("--only", help="names starting with this")
    parser.add_argument("--max", type=int, default=360, help="largest side shown")
    args = parser.parse_args()
    width = 1400
    pages, page, x, y, row_h = [], None, 0, 0, 0
    fnt = skin.font(10, bold=False)

    def new_page():
        return Image.new("RGB", (width, 1800), skin.FRAME)

    page = new_page()
    for p in catalogue.pictures():
        if args.only and not p.name.startswith(args.only):
            continue
        img = Image.open(os.path.join(RESOURCES, p.path))
        img.load()
        keyed = img.convert("RGBA")
        scale = args.scale if max(img.size) * args.scale <= args.max else 1
        shown = keyed
        if max(img.size) * scale > args.max:
            f = args.max / max(img.size)
            shown = keyed.resize((max(1, int(img.width * f)), max(1, int(img.height * f))), Image.LANCZOS)
        elif scale > 1:
            shown = keyed.resize((img.width * scale, img.height * scale), Image.NEAREST)
        ground = Image.new("RGBA", shown.size, skin.rgba(p.matte or skin.FRAME))
        ground.alpha_composite(shown)
        cell_w = shown.width + 12
        cell_h = shown.height + 22
        if x + cell_w > width:
            x, y, row_h = 0, y + row_h, 0
        if y + cell_h > page.height:
            pages.append(page)
            page = new_page()
            x, y, row_h = 0, 0, 0
        page.paste(ground.convert("RGB"), (x + 6, y + 4))
        ImageDraw.Draw(page).text((x + 6, y + shown.height + 6), p.name[4:], font=fnt, fill=skin.INK)
        x += cell_w
        row_h = max(row_h, cell_h)
    pages.append(page.crop((0, 0, width, y + row_h + 4)))
    for i, pg in enumerate(pages, start=1):
        pg.save("%s-%d.png" % (args.prefix, i))
        print("%s-%d.png" % (args.prefix, i))


if __name__ == "__main__":
    main()
