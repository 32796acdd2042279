"""Label shapes: masks, guide-line regions, template previews and page pictures.

Masks and regions are computed pixel by pixel (a pixel belongs to a shape when
its centre does), so their geometry is exact and independent of any drawing
library's rasteriser.
"""

import math

from PIL import Image, ImageDraw

import skin
from skin import Canvas

GUIDE = (128, 128, 128)  # darkens the label where the overlay is ANDed onto it
DASH, GAP = 10, 6

# Label shapes in pixels: the picture size, the shape of the white label area and
# the guide lines of the region picture.
TEMPLATES = {
    ("CD", 1): dict(size=(710, 710), area=("disc", 710, 90), guides=[("circle", 698, 2), ("circle", 130, 2)]),
    ("CD", 2): dict(size=(710, 710), area=("disc", 710, 158), guides=[("circle", 697, 2), ("circle", 240, 2)]),
    ("MINICD", 1): dict(size=(465, 465), area=("disc", 465, 59), guides=[("circle", 457, 2), ("circle", 99, 2)]),
    ("MINICD", 2): dict(size=(474, 474), area=("disc", 474, 184), guides=[("circle", 462, 2), ("circle", 239, 2)]),
    ("BCCD", 1): dict(size=(463, 364), area=("cutdisc", 462, 51), guides=[("cutdisc", 5, 2), ("circle", 113, 2)]),
    ("BCCD", 2): dict(size=(506, 356), area=("card", 6, 106), guides=[("rect", 3, 2), ("circle", 130, 2)]),
    ("CDCASE", 1): dict(size=(727, 723), area=("rect",), guides=[("rect", 6, 2)]),
    ("CDCASE", 2): dict(size=(899, 710), area=("rect",),
                        guides=[("rect", 5, 2), ("vline", 41, 3), ("vline", 855, 3)]),
    ("DVDCASE", 1): dict(size=(756, 500), area=("rect",),
                         guides=[("rect", 3, 2), ("vline", 358, 2), ("vline", 397, 2)]),
    ("CDSIDE", 1): dict(size=(112, 400), area=("rect",), guides=[("rect", 1, 2)]),
    ("CDSIDE", 2): dict(size=(368, 604), area=("rect",), guides=[("rect", 5, 2)]),
    ("CDSIDE", 3): dict(size=(307, 425), area=("rect",), guides=[("rect", 5, 2)]),
    ("CDSIDE", 4): dict(size=(49, 717), area=("rect",), guides=[("rect", 5, 2)]),
}

KINDS = ["CD", "MINICD", "BCCD", "CDCASE", "DVDCASE", "CDSIDE"]
KIND_FOLDERS = {"CD": "CDDVD", "MINICD": "MiniCD", "BCCD": "BCCD", "CDCASE": "CDCase",
                "DVDCASE": "DVDCase", "CDSIDE": "CDSide"}


def templates_of(kind):
    return sorted(n for k, n in TEMPLATES if k == kind)


# ---------------------------------------------------------------------------
# Exact geometry


def _inside_disc(px, py, cx, cy, radius):
    dx, dy = px - cx, py - cy
    return dx * dx + dy * dy <= radius * radius


def disc_centre(template):
    """Centre of the disc or hole of a template, in pixel-edge coordinates."""
    w, h = template["size"]
    area = template["area"]
    if area[0] == "cutdisc":
        return area[1] / 2.0, h / 2.0  # the last column stays outside the disc
    return w / 2.0, h / 2.0


def label_area(template):
    """Function (x, y) -> True where pixel (x, y) is label area (white in the mask)."""
    w, h = template["size"]
    area = template["area"]
    cx, cy = disc_centre(template)
    kind = area[0]
    if kind == "disc" or kind == "cutdisc":
        outer, hole = area[1] / 2.0, area[2] / 2.0

        def test(x, y):
            px, py = x + 0.5, y + 0.5
            return _inside_disc(px, py, cx, cy, outer) and not _inside_disc(px, py, cx, cy, hole - 1e-9)
        return test
    if kind == "card":
        radius, hole = area[1], area[2] / 2.0

        def test(x, y):
            px, py = x + 0.5, y + 0.5
            ccx = min(max(px, radius), w - radius)
            ccy = min(max(py, radius), h - radius)
            if not _inside_disc(px, py, ccx, ccy, radius):
                return False
            return not _inside_disc(px, py, cx, cy, hole - 1e-9)
        return test
    return lambda x, y: True


def mask_image(template):
    w, h = template["size"]
    test = label_area(template)
    img = Image.new("1", (w, h), 0)
    px = img.load()
    for y in range(h):
        for x in range(w):
            if test(x, y):
                px[x, y] = 1
    return img


def _dash_on(position, period_length=None):
    period = DASH + GAP
    if period_length:
        count = max(1, round(period_length / period))
        period = period_length / count
        return (position % period) < period * DASH / (DASH + GAP)
    return (position % period) < DASH


def region_image(template):
    """White picture with the dashed guide lines of the template."""
    w, h = template["size"]
    img = Image.new("RGB", (w, h), skin.WHITE)
    px = img.load()
    cx, cy = disc_centre(template)
    for guide in template["guides"]:
        kind = guide[0]
        if kind == "circle":
            diameter, width = guide[1], guide[2]
            outer = diameter / 2.0
            inner = outer - width
            circumference = 2 * math.pi * (outer - width / 2.0)
            for y in range(h):
                for x in range(w):
                    dx, dy = x + 0.5 - cx, y + 0.5 - cy
                    d2 = dx * dx + dy * dy
                    if inner * inner < d2 <= outer * outer:
                        angle = math.atan2(dy, dx) % (2 * math.pi)
                        if _dash_on(angle * circumference / (2 * math.pi), circumference):
                            px[x, y] = GUIDE
        elif kind == "rect":
            inset, width = guide[1], guide[2]
            _dashed_rect(px, inset, inset, w - 1 - inset, h - 1 - inset, width)
        elif kind == "vline":
            x0, width = guide[1], guide[2]
            for y in range(h):
                if _dash_on(y):
                    for x in range(x0, x0 + width):
                        px[x, y] = GUIDE
        elif kind == "cutdisc":
            inset, width = guide[1], guide[2]
            outer = template["area"][1] / 2.0 - inset
            inner = outer - width
            top, bottom = inset, h - 1 - inset
            for y in range(h):
                for x in range(w):
                    dx, dy = x + 0.5 - cx, y + 0.5 - cy
                    d2 = dx * dx + dy * dy
                    on_edge = top <= y <= bottom and (
                        (inner * inner < d2 <= outer * outer)
                        or ((y < top + width or y > bottom - width) and d2 <= outer * outer))
                    if not on_edge:
                        continue
                    if y < top + width or y > bottom - width:
                        position = x
                    else:
                        position = outer * (math.atan2(dy, dx) % (2 * math.pi))
                    if _dash_on(position):
                        px[x, y] = GUIDE
    return img


def _dashed_rect(px, x0, y0, x1, y1, width):
    for x in range(x0, x1 + 1):
        if _dash_on(x - x0):
            for k in range(width):
                px[x, y0 + k] = GUIDE
                px[x, y1 - k] = GUIDE
    for y in range(y0, y1 + 1):
        if _dash_on(y - y0):
            for k in range(width):
                px[x0 + k, y] = GUIDE
                px[x1 - k, y] = GUIDE


# ---------------------------------------------------------------------------
# Drawn shapes (previews, page pictures, label-type buttons)


def outline_polygon(template, box):
    """The template's outline, as a list of polygons (outer first, then holes),
    fitted into box = (x0, y0, x1, y1) keeping proportions. Returns (polys, scale, origin)."""
    w, h = template["size"]
    x0, y0, x1, y1 = box
    scale = min((x1 - x0) / w, (y1 - y0) / h)
    ox = x0 + ((x1 - x0) - w * scale) / 2
    oy = y0 + ((y1 - y0) - h * scale) / 2
    return scale, (ox, oy)


def draw_shape(canvas, template, box, fill, outline=None, outline_width=1.0, hole_fill=(0, 0, 0, 0),
               guides=None, guide_width=0.8, shadow=None):
    """Draws the label shape of a template into canvas (final-pixel coordinates)."""
    w, h = template["size"]
    scale, (ox, oy) = outline_polygon(template, box)
    area = template["area"]
    s = canvas.s
    mask = canvas.new_mask()
    d = ImageDraw.Draw(mask)
    cx, cy = disc_centre(template)

    def to_canvas(x, y):
        return ((ox + x * scale) * s, (oy + y * scale) * s)

    kind = area[0]
    if kind in ("disc", "cutdisc"):
        r = area[1] / 2.0
        a = to_canvas(cx - r, cy - r)
        b = to_canvas(cx + r, cy + r)
        d.ellipse([a, b], fill=255)
        if kind == "cutdisc":
            top = to_canvas(0, 0)[1]
            bottom = to_canvas(0, h)[1]
            d.rectangle([0, 0, mask.width, top], fill=0)
            d.rectangle([0, bottom, mask.width, mask.height], fill=0)
    elif kind == "card":
        a, b = to_canvas(0, 0), to_canvas(w, h)
        d.rounded_rectangle([a, b], radius=max(1, area[1] * scale * s * 1.6), fill=255)
    else:
        a, b = to_canvas(0, 0), to_canvas(w, h)
        d.rectangle([a, b], fill=255)
    hole_mask = None
    if kind in ("disc", "cutdisc", "card"):
        hr = area[2] / 2.0
        hole_mask = Image.new("L", mask.size, 0)
        ImageDraw.Draw(hole_mask).ellipse([to_canvas(cx - hr, cy - hr), to_canvas(cx + hr, cy + hr)], fill=255)
        mask.paste(0, (0, 0), hole_mask)

    if shadow:
        colour, offset, radius = shadow
        sm = skin.blur(mask, radius * s)
        layer = Image.new("RGBA", mask.size, skin.rgba(colour, 0))
        layer.putalpha(sm.point(lambda v: v * colour[3] // 255 if len(colour) > 3 else v))
        canvas.image.alpha_composite(layer, (int(offset[0] * s), int(offset[1] * s)))

    if outline:
        grown = mask.filter(_max_filter(outline_width * s))
        if hole_mask is not None:
            # the hole's rim is drawn too: grow the hole's complement
            pass
        canvas.fill_shape(grown, Image.new("RGBA", mask.size, skin.rgba(outline)))
    if isinstance(fill, Image.Image):
        canvas.fill_shape(mask, fill)
    else:
        canvas.fill_shape(mask, Image.new("RGBA", mask.size, skin.rgba(fill) if len(fill) == 3 else fill))
    if outline and hole_mask is not None:
        hr = area[2] / 2.0
        a, b = to_canvas(cx - hr, cy - hr), to_canvas(cx + hr, cy + hr)
        ImageDraw.Draw(canvas.image).ellipse([a, b], outline=skin.rgba(outline),
                                             width=max(1, int(outline_width * s)))

    if guides:
        _draw_guides(canvas, template, scale, (ox, oy), guides, guide_width)
    return scale, (ox, oy)


def _max_filter(pixels):
    from PIL import ImageFilter
    size = int(pixels) * 2 + 1
    return ImageFilter.MaxFilter(size if size % 2 else size + 1)


def _draw_guides(canvas, template, scale, origin, colour, width):
    """Dashed guide lines at preview scale."""
    s = canvas.s
    ox, oy = origin
    w, h = template["size"]
    d = canvas.draw
    cx, cy = disc_centre(template)
    dash_px = 5.0  # final pixels
    for guide in template["guides"]:
        kind = guide[0]
        if kind == "circle":
            r = (guide[1] / 2.0 - 1) * scale
            n = max(8, int(2 * math.pi * r / (dash_px * 1.6)))
            for i in range(n):
                a0 = 360.0 * i / n
                a1 = a0 + 360.0 / n * 0.6
                pts = skin.arc_points((ox + cx * scale) * s, (oy + cy * scale) * s, r * s, a0, a1, 6)
                d.line(pts, fill=skin.rgba(colour), width=max(1, int(width * s)))
        elif kind in ("rect", "vline", "cutdisc"):
            segments = []
            if kind == "rect":
                inset = (guide[1] + 1) * scale
                x0, y0 = ox + inset, oy + inset
                x1, y1 = ox + w * scale - inset, oy + h * scale - inset
                segments = [((x0, y0), (x1, y0)), ((x1, y0), (x1, y1)), ((x1, y1), (x0, y1)), ((x0, y1), (x0, y0))]
            elif kind == "vline":
                x = ox + (guide[1] + guide[2] / 2.0) * scale
                segments = [((x, oy), (x, oy + h * scale))]
            else:
                r = (template["area"][1] / 2.0 - guide[1] - 1) * scale
                top = oy + (guide[1] + 1) * scale
                bottom = oy + (h - guide[1] - 1) * scale
                ccx, ccy = ox + cx * scale, oy + cy * scale
                half = math.sqrt(max(0.0, r * r - (ccy - top) ** 2))
                segments = [((ccx - half, top), (ccx + half, top)), ((ccx - half, bottom), (ccx + half, bottom))]
                a = math.degrees(math.asin(min(1.0, (ccy - top) / r)))
                for a0, a1 in ((-a, a), (180 - a, 180 + a)):
                    n = max(2, int(r * math.radians(a1 - a0) / (dash_px * 1.6)))
                    for i in range(n):
                        b0 = a0 + (a1 - a0) * i / n
                        b1 = b0 + (a1 - a0) / n * 0.6
                        d.line(skin.arc_points(ccx * s, ccy * s, r * s, b0, b1, 6), fill=skin.rgba(colour),
                               width=max(1, int(width * s)))
            for (ax, ay), (bx, by) in segments:
                length = math.hypot(bx - ax, by - ay)
                n = max(1, int(length / (dash_px * 1.6)))
                for i in range(n):
                    t0 = i / n
                    t1 = t0 + 0.6 / n
                    d.line([((ax + (bx - ax) * t0) * s, (ay + (by - ay) * t0) * s),
                            ((ax + (bx - ax) * t1) * s, (ay + (by - ay) * t1) * s)],
                           fill=skin.rgba(colour), width=max(1, int(width * s)))
