"""Pictures of label shapes: label-type buttons, template previews and the page
pictures of every page layout."""

from PIL import Image, ImageDraw

import shapes
import skin
from skin import Canvas

# Page layouts per template, in tenths of a millimetre: page size, label size and
# the label positions (top-left corners) in label order.
LETTER = (2159, 2794)
A4 = (2100, 2970)
PAGE_LAYOUTS = {
    ("CD", 1): [(LETTER, (1210, 1210), [(100, 147), (855, 1447)])],
    ("CD", 2): [(LETTER, (1210, 1210), [(100, 147), (855, 1447)]),
                (LETTER, (1210, 1210), [(475, 160), (475, 1445)]),
                (A4, (1210, 1210), [(112, 137), (781, 1614)])],
    ("MINICD", 1): [(LETTER, (810, 810), [(230, 100), (1135, 100), (230, 990), (1135, 990), (230, 1875),
                                          (1135, 1875)])],
    ("MINICD", 2): [(LETTER, (810, 810), [(145, 140), (1206, 140), (676, 985), (145, 1833), (1206, 1833)])],
    ("BCCD", 1): [((2794, 2159), (810, 640), [(150, 98), (150, 764), (150, 1428), (995, 98), (995, 764),
                                              (995, 1428), (1845, 98), (1845, 764), (1845, 1428)])],
    ("BCCD", 2): [(LETTER, (870, 620), [(208, 134), (1101, 134), (208, 783), (1101, 783), (208, 1423),
                                        (1101, 1423), (208, 2064), (1101, 2064)])],
    ("CDCASE", 1): [(LETTER, (1240, 1230), [(458, 141)]), (A4, (1240, 1230), [(435, 230)])],
    ("CDCASE", 2): [(LETTER, (1530, 1210), [(318, 1465)]), (A4, (1530, 1210), [(285, 1530)])],
    ("DVDCASE", 1): [((2970, 2100), (2780, 1830), [(35, 120)])],
    ("CDSIDE", 1): [(LETTER, (330, 1200), [(1395, 135), (1725, 135), (110, 1440), (443, 1440)]),
                    (LETTER, (330, 1200), [(1395, 135), (1725, 135), (110, 1440), (443, 1440)])],
    ("CDSIDE", 2): [(A4, (630, 1030), [(1362, 225), (116, 1713)])],
    ("CDSIDE", 3): [(LETTER, (525, 720), [(113, 1033), (1528, 1033)])],
    ("CDSIDE", 4): [(LETTER, (70, 1220), [(177, 795), (245, 795), (1850, 795), (1915, 795)])],
}

LABEL_FILL = (205, 221, 240)
LABEL_EDGE = (74, 104, 140)
SHEET_EDGE = (112, 128, 150)


def page_picture(kind, n, layout):
    """The sheet in its proportions, centred in 150x150, with the label positions on it."""
    (pw, ph), (lw, lh), positions = layout
    size = 150
    if ph >= pw:
        sh = size
        sw = int(round(size * pw / ph))
    else:
        sw = size
        sh = int(round(size * ph / pw))
    x0 = (size - sw) // 2
    y0 = (size - sh) // 2
    c = Canvas(size, size)
    c.rect(x0, y0, x0 + sw, y0 + sh, fill=SHEET_EDGE)
    sheet = skin.vertical_gradient((sw * c.s, (sh - 2) * c.s), [(0, (255, 255, 255)), (1, (243, 246, 250))])
    c.image.paste(sheet, ((x0 + 1) * c.s, (y0 + 1) * c.s), None)
    c.rect(x0 + sw - 1, y0, x0 + sw, y0 + sh, fill=SHEET_EDGE)
    scale = sw / pw
    template = shapes.TEMPLATES[(kind, n)]
    for (lx, ly) in positions:
        box = (x0 + lx * scale, y0 + ly * scale, x0 + (lx + lw) * scale, y0 + (ly + lh) * scale)
        shapes.draw_shape(c, template, box, LABEL_FILL, outline=LABEL_EDGE, outline_width=0.7)
    img = c.result()
    # the sheet is opaque edge to edge; soft edges at its border would leak into the ground
    alpha = Image.new("L", (size, size), 0)
    ImageDraw.Draw(alpha).rectangle([x0, y0, x0 + sw - 1, y0 + sh - 1], fill=255)
    img.putalpha(alpha)
    return img


# ---------------------------------------------------------------------------
# Template previews


def _corner_radius(target=912, square=33):
    """Radius whose four rounded corners leave `target` pixels transparent."""
    best = None
    for step in range(0, 201):
        r = 32.0 + step * 0.01
        count = 0
        for y in range(square):
            for x in range(square):
                dx, dy = square - (x + 0.5), square - (y + 0.5)
                if dx * dx + dy * dy > r * r:
                    count += 1
        diff = abs(4 * count - target)
        if best is None or diff < best[0]:
            best = (diff, r)
    return best[1]


_CORNER = None


def _tile_alpha(size, square=33):
    global _CORNER
    if _CORNER is None:
        _CORNER = _corner_radius(square=square)
    alpha = Image.new("L", (size, size), 255)
    px = alpha.load()
    for y in range(square):
        for x in range(square):
            dx, dy = square - (x + 0.5), square - (y + 0.5)
            if dx * dx + dy * dy > _CORNER * _CORNER:
                for X, Y in ((x, y), (size - 1 - x, y), (x, size - 1 - y), (size - 1 - x, size - 1 - y)):
                    px[X, Y] = 0
    return alpha


def _tile(c, size):
    ground = skin.vertical_gradient(c.image.size, [(0, (250, 252, 255)), (1, (222, 231, 242))])
    c.image.alpha_composite(ground)
    # a faint millimetre grid: the label on a cutting mat
    step = 15
    grid = Image.new("RGBA", c.image.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(grid)
    for i in range(0, size + 1, step):
        a = 26 if i % (step * 4) == 0 else 12
        d.line([(i * c.s, 0), (i * c.s, size * c.s)], fill=(70, 100, 140, a), width=c.s // 2)
        d.line([(0, i * c.s), (size * c.s, i * c.s)], fill=(70, 100, 140, a), width=c.s // 2)
    c.image.alpha_composite(grid)


def _surface(c, template, box):
    """A white label with soft sheen, as printed stock looks."""
    return skin.vertical_gradient(c.image.size, [(0, (255, 255, 255)), (1, (238, 243, 249))])


def template_preview(kind, n):
    size = 300
    c = Canvas(size, size)
    _tile(c, size)
    template = shapes.TEMPLATES[(kind, n)]
    w, h = template["size"]
    margin = 34
    box = (margin, margin, size - margin, size - margin)
    if kind == "CDSIDE":
        box = (margin, 22, size - margin, size - 22)
    if kind == "MINICD":
        # drawn to the same scale as a full disc, so the size difference shows
        pad = margin + (size - 2 * margin) * (1 - w / 710.0) / 2
        box = (pad, pad, size - pad, size - pad)
    shapes.draw_shape(c, template, box, _surface(c, template, box), outline=skin.STEEL, outline_width=1.4,
                      guides=(150, 170, 196), guide_width=1.1, shadow=((20, 40, 70, 90), (2, 4), 5))
    if template["area"][0] in ("disc", "cutdisc"):
        _disc_sheen(c, template, box)
    img = c.result()
    alpha = _tile_alpha(size)
    img.putalpha(alpha)
    return img


def _disc_sheen(c, template, box):
    """A faint diagonal sheen across a disc, as on printable disc stock."""
    scale, (ox, oy) = shapes.outline_polygon(template, box)
    cx, cy = shapes.disc_centre(template)
    r = template["area"][1] / 2.0 * scale
    s = c.s
    mask = c.new_mask()
    ImageDraw.Draw(mask).pieslice([(ox + cx * scale - r) * s, (oy + cy * scale - r) * s,
                                   (ox + cx * scale + r) * s, (oy + cy * scale + r) * s], 200, 250, fill=40)
    ImageDraw.Draw(mask).pieslice([(ox + cx * scale - r) * s, (oy + cy * scale - r) * s,
                                   (ox + cx * scale + r) * s, (oy + cy * scale + r) * s], 20, 70, fill=28)
    hr = template["area"][2] / 2.0 * scale * 1.3
    ImageDraw.Draw(mask).ellipse([(ox + cx * scale - hr) * s, (oy + cy * scale - hr) * s,
                                  (ox + cx * scale + hr) * s, (oy + cy * scale + hr) * s], fill=0)
    mask = skin.blur(mask, 6 * s)
    if template["area"][0] == "cutdisc":
        top = (oy) * s
        bottom = (oy + template["size"][1] * scale) * s
        ImageDraw.Draw(mask).rectangle([0, 0, mask.width, top], fill=0)
        ImageDraw.Draw(mask).rectangle([0, bottom, mask.width, mask.height], fill=0)
    layer = Image.new("RGBA", c.image.size, (120, 150, 190, 0))
    layer.putalpha(mask)
    c.image.alpha_composite(layer)


# ---------------------------------------------------------------------------
# Label-type buttons

TYPE_CAPTIONS = {"CD": "CD / DVD", "MINICD": "Mini CD", "BCCD": "Business Card", "CDCASE": "CD Case",
                 "DVDCASE": "DVD Case", "CDSIDE": "Spine Strips"}


def label_type_button(kind, state):
    w, h = 116, 114
    c = Canvas(w, h)
    down = state == "down"
    edge = skin.ACCENT if down else skin.STEEL
    fill = skin.vertical_gradient(c.image.size, [(0, (255, 255, 255)),
                                                 (1, (255, 238, 218) if down else (226, 235, 246))])
    shadow = ((20, 40, 70, 110 if down else 80), (1, 3 if down else 2), 3.5 if down else 2.5)
    area = (14, 6, 102, 84)
    if kind == "MINICD":
        area = (26, 14, 90, 78)
    if kind == "CDSIDE":
        for t, box in ((shapes.TEMPLATES[("CDSIDE", 1)], (22, 6, 50, 84)),
                       (shapes.TEMPLATES[("CDSIDE", 2)], (54, 18, 100, 84))):
            shapes.draw_shape(c, t, box, fill, outline=edge, outline_width=1.6 if down else 1.2, shadow=shadow)
            _label_artwork(c, t, box, down)
    else:
        template = shapes.TEMPLATES[(kind, 1)]
        shapes.draw_shape(c, template, area, fill, outline=edge, outline_width=1.6 if down else 1.2, shadow=shadow)
        _label_artwork(c, template, area, down)
        if kind == "CDCASE":
            scale, (ox, oy) = shapes.outline_polygon(template, area)
            hinge = ox + 9
            c.rect(ox + 2, oy + 1.5, hinge, oy + template["size"][1] * scale - 1.5,
                   fill=skin.rgba(skin.ACCENT_LIGHT if down else skin.STEEL_LIGHT, 200))
    fnt = skin.font(12, bold=True)
    colour = skin.ACCENT_DARK if down else skin.INK
    text = skin.text_layer((w, h), (w / 2, 100), TYPE_CAPTIONS[kind], fnt, skin.rgba(colour), anchor="mm",
                           shadow=((255, 255, 255, 170), 0, 1))
    img = c.result()
    img.alpha_composite(text)
    return img


def _label_artwork(c, template, box, down):
    """A hint of a printed design: a title bar and two lines of text."""
    scale, (ox, oy) = shapes.outline_polygon(template, box)
    w, h = template["size"]
    ink = skin.ACCENT if down else skin.STEEL_LIGHT
    area = template["area"][0]
    if area in ("disc", "cutdisc"):
        cx, cy = shapes.disc_centre(template)
        r = template["area"][1] / 2.0 * scale
        X, Y = ox + cx * scale, oy + cy * scale
        c.line(skin.arc_points(X, Y, r * 0.74, 205, 335, 30), ink, width=max(2.0, r * 0.12))
        c.rounded(X - r * 0.42, Y + r * 0.42, X + r * 0.42, Y + r * 0.50, 1, fill=skin.rgba(ink, 200))
        c.rounded(X - r * 0.28, Y + r * 0.58, X + r * 0.28, Y + r * 0.64, 1, fill=skin.rgba(ink, 150))
    else:
        bw, bh = w * scale, h * scale
        if bw > 24:
            c.rounded(ox + bw * 0.18, oy + bh * 0.22, ox + bw * 0.82, oy + bh * 0.34, 1.5, fill=skin.rgba(ink))
            c.rounded(ox + bw * 0.18, oy + bh * 0.44, ox + bw * 0.70, oy + bh * 0.50, 1, fill=skin.rgba(ink, 190))
            c.rounded(ox + bw * 0.18, oy + bh * 0.56, ox + bw * 0.62, oy + bh * 0.62, 1, fill=skin.rgba(ink, 150))
        else:
            c.rounded(ox + bw * 0.3, oy + bh * 0.1, ox + bw * 0.7, oy + bh * 0.62, 1.5, fill=skin.rgba(ink, 210))
