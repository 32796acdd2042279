"""Small pictograms for buttons. Each draws into the square (x, y, x + n, y + n)
of a Canvas, in final-pixel coordinates, with one colour."""

import math

import skin


def _p(x, y, n, u, v):
    """Point at (u, v) in a unit square mapped onto the glyph box."""
    return (x + u * n, y + v * n)


def arrow_pointer(c, x, y, n, col):
    pts = [(0.22, 0.08), (0.22, 0.86), (0.40, 0.68), (0.53, 0.96), (0.66, 0.90), (0.53, 0.62), (0.78, 0.62)]
    c.polygon([_p(x, y, n, u, v) for u, v in pts], fill=skin.rgba(col))


def cross(c, x, y, n, col, w=0.16):
    c.line([_p(x, y, n, 0.2, 0.2), _p(x, y, n, 0.8, 0.8)], col, width=n * w)
    c.line([_p(x, y, n, 0.8, 0.2), _p(x, y, n, 0.2, 0.8)], col, width=n * w)


def trash(c, x, y, n, col):
    k = skin.rgba(col)
    c.rounded(x + n * 0.24, y + n * 0.30, x + n * 0.76, y + n * 0.94, n * 0.07, fill=k)
    c.rect(x + n * 0.14, y + n * 0.18, x + n * 0.86, y + n * 0.27, fill=k)
    c.rect(x + n * 0.38, y + n * 0.06, x + n * 0.62, y + n * 0.19, fill=k)


def scissors(c, x, y, n, col):
    k = skin.rgba(col)
    w = n * 0.11
    c.line([_p(x, y, n, 0.30, 0.05), _p(x, y, n, 0.62, 0.64)], col, width=w)
    c.line([_p(x, y, n, 0.70, 0.05), _p(x, y, n, 0.38, 0.64)], col, width=w)
    for u in (0.27, 0.73):
        cx, cy = _p(x, y, n, u, 0.77)
        r = n * 0.17
        c.ellipse(cx - r, cy - r, cx + r, cy + r, outline=k, width=n * 0.1)


def sheets(c, x, y, n, col, fill_back=None):
    """Two overlapping sheets (copy)."""
    k = skin.rgba(col)
    c.rounded(x + n * 0.10, y + n * 0.06, x + n * 0.62, y + n * 0.70, n * 0.06, outline=k, width=n * 0.09)
    c.rounded(x + n * 0.36, y + n * 0.30, x + n * 0.90, y + n * 0.96, n * 0.06, fill=k)


def clipboard(c, x, y, n, col, hole):
    k = skin.rgba(col)
    c.rounded(x + n * 0.16, y + n * 0.12, x + n * 0.84, y + n * 0.96, n * 0.08, fill=k)
    c.rounded(x + n * 0.26, y + n * 0.26, x + n * 0.74, y + n * 0.86, n * 0.03, fill=skin.rgba(hole))
    c.rounded(x + n * 0.34, y + n * 0.04, x + n * 0.66, y + n * 0.22, n * 0.05, fill=k)
    for v in (0.44, 0.58, 0.72):
        c.rect(x + n * 0.34, y + n * v, x + n * 0.66, y + n * (v + 0.06), fill=k)


def stack(c, x, y, n, col, hole, front_on_top, arrow):
    """Two stacked squares with an arrow: z-order moves.
    arrow: 'up' (forward), 'down' (backward), 'top', 'bottom'."""
    k = skin.rgba(col)
    back = (x + n * 0.08, y + n * 0.08, x + n * 0.56, y + n * 0.56)
    front = (x + n * 0.30, y + n * 0.30, x + n * 0.78, y + n * 0.78)
    first, second = (back, front) if front_on_top else (front, back)
    c.rounded(*first, n * 0.05, fill=skin.rgba(hole), outline=k, width=n * 0.08)
    c.rounded(*second, n * 0.05, fill=k)
    ax = x + n * 0.84
    if arrow in ("up", "top"):
        tip, tail = y + n * 0.02, y + n * 0.50
    else:
        tip, tail = y + n * 0.98, y + n * 0.50
    c.line([(ax, tail), (ax, tip + (n * 0.15 if tip < tail else -n * 0.15))], col, width=n * 0.09)
    hw = n * 0.14
    d = n * 0.22 if tip < tail else -n * 0.22
    c.polygon([(ax, tip), (ax - hw, tip + d), (ax + hw, tip + d)], fill=k)
    if arrow in ("top", "bottom"):
        bar = tip - n * 0.02 if tip < tail else tip - n * 0.06
        c.rect(ax - hw - n * 0.02, bar, ax + hw + n * 0.02, bar + n * 0.08, fill=k)


def flip(c, x, y, n, col, hole, vertical):
    """Mirror pair: a solid and an outlined triangle either side of a dashed axis."""
    k = skin.rgba(col)
    if vertical:  # top-bottom mirror about a horizontal axis
        solid = [(0.2, 0.42), (0.8, 0.42), (0.5, 0.08)]
        open_ = [(0.2, 0.58), (0.8, 0.58), (0.5, 0.92)]
        axis = [((0.02 + i * 0.26), 0.5) for i in range(4)]
        for u, v in axis:
            c.line([_p(x, y, n, u, v), _p(x, y, n, u + 0.14, v)], col, width=n * 0.07)
    else:
        solid = [(0.42, 0.2), (0.42, 0.8), (0.08, 0.5)]
        open_ = [(0.58, 0.2), (0.58, 0.8), (0.92, 0.5)]
        for i in range(4):
            v = 0.02 + i * 0.26
            c.line([_p(x, y, n, 0.5, v), _p(x, y, n, 0.5, v + 0.14)], col, width=n * 0.07)
    c.polygon([_p(x, y, n, u, v) for u, v in solid], fill=k)
    c.polygon([_p(x, y, n, u, v) for u, v in open_], fill=k)
    inner = _shrink(open_, 0.3)
    c.polygon([_p(x, y, n, u, v) for u, v in inner], fill=skin.rgba(hole))


def _shrink(tri, t):
    cx = sum(p[0] for p in tri) / 3
    cy = sum(p[1] for p in tri) / 3
    return [(cx + (u - cx) * (1 - t) * 1.0, cy + (v - cy) * (1 - t)) for u, v in tri]


def turn(c, x, y, n, col, clockwise):
    """Circular arrow, three quarters of a turn."""
    cx, cy = x + n * 0.5, y + n * 0.54
    r = n * 0.32
    if clockwise:
        a0, a1 = 200, 470
    else:
        a0, a1 = -20, -290
    pts = skin.arc_points(cx, cy, r, a0, a1, 40)
    c.line(pts, col, width=n * 0.12)
    end = math.radians(a1)
    ex, ey = cx + r * math.cos(end), cy + r * math.sin(end)
    # tangent direction of travel at the end
    sign = 1 if clockwise else -1
    tx, ty = -math.sin(end) * sign, math.cos(end) * sign
    nx, ny = -ty, tx
    L, W = n * 0.26, n * 0.18
    c.polygon([(ex + tx * L * 0.9, ey + ty * L * 0.9), (ex + nx * W, ey + ny * W), (ex - nx * W, ey - ny * W)],
              fill=skin.rgba(col))


def align(c, x, y, n, col, how):
    k = skin.rgba(col)
    lengths = [0.84, 0.56, 0.84, 0.56, 0.84]
    for i, length in enumerate(lengths):
        v = 0.12 + i * 0.18
        if how == "left":
            u0 = 0.08
        elif how == "right":
            u0 = 0.92 - length
        else:
            u0 = 0.5 - length / 2
        c.rect(x + n * u0, y + n * v, x + n * (u0 + length), y + n * (v + 0.09), fill=k)


def letters(c, x, y, text, size, col, bold=True):
    """Text at final scale into the canvas's high-resolution image."""
    from PIL import ImageDraw
    fnt = skin.font(int(size * c.s), bold=bold)
    ImageDraw.Draw(c.image).text((x * c.s, y * c.s), text, font=fnt, fill=skin.rgba(col), anchor="mm")


def horizontal_text(c, x, y, n, col):
    letters(c, x + n * 0.5, y + n * 0.36, "ab", n * 0.5, col)
    c.line([_p(x, y, n, 0.1, 0.8), _p(x, y, n, 0.8, 0.8)], col, width=n * 0.08)
    c.polygon([_p(x, y, n, 0.94, 0.8), _p(x, y, n, 0.74, 0.68), _p(x, y, n, 0.74, 0.92)], fill=skin.rgba(col))


def vertical_text(c, x, y, n, col):
    letters(c, x + n * 0.34, y + n * 0.26, "a", n * 0.42, col)
    letters(c, x + n * 0.34, y + n * 0.66, "b", n * 0.42, col)
    c.line([_p(x, y, n, 0.8, 0.08), _p(x, y, n, 0.8, 0.78)], col, width=n * 0.08)
    c.polygon([_p(x, y, n, 0.8, 0.96), _p(x, y, n, 0.68, 0.74), _p(x, y, n, 0.92, 0.74)], fill=skin.rgba(col))


def arc_text(c, x, y, n, col, convex):
    """Letters set on an arc: convex bulges up, concave sags down."""
    cx = x + n * 0.5
    r = n * 0.62
    if convex:
        cy = y + n * 0.98
        angles = [-130, -110, -90, -70, -50]
    else:
        cy = y + n * 0.02
        angles = [130, 110, 90, 70, 50]
    c.line(skin.arc_points(cx, cy, r + n * 0.0, angles[0] - 8, angles[-1] + 8, 30), col, width=n * 0.07)
    for a in angles:
        t = math.radians(a)
        # small letter-like bars standing on the arc
        inner = r - n * 0.04 if convex else r + n * 0.04
        outer = r - n * 0.30 if convex else r + n * 0.30
        if not convex:
            inner, outer = r - n * 0.04, r - n * 0.30
        p0 = (cx + inner * math.cos(t), cy + inner * math.sin(t))
        p1 = (cx + outer * math.cos(t), cy + outer * math.sin(t))
        c.line([p0, p1], col, width=n * 0.1)


def circular_turn(c, x, y, n, col, clockwise):
    letters(c, x + n * 0.5, y + n * 0.54, "A", n * 0.42, col)
    cx, cy, r = x + n * 0.5, y + n * 0.5, n * 0.42
    a0, a1 = (-150, 60) if clockwise else (-30, -240)
    c.line(skin.arc_points(cx, cy, r, a0, a1, 36), col, width=n * 0.08)
    end = math.radians(a1)
    ex, ey = cx + r * math.cos(end), cy + r * math.sin(end)
    sign = 1 if clockwise else -1
    tx, ty = -math.sin(end) * sign, math.cos(end) * sign
    nx, ny = -ty, tx
    L, W = n * 0.22, n * 0.15
    c.polygon([(ex + tx * L, ey + ty * L), (ex + nx * W, ey + ny * W), (ex - nx * W, ey - ny * W)],
              fill=skin.rgba(col))


def transparency(c, x, y, n, col, hole):
    """Checkerboard under a half-covering square: see-through."""
    k = skin.rgba(col)
    cells = 4
    step = n * 0.8 / cells
    for i in range(cells):
        for j in range(cells):
            if (i + j) % 2 == 0:
                c.rect(x + n * 0.1 + i * step, y + n * 0.1 + j * step,
                       x + n * 0.1 + (i + 1) * step, y + n * 0.1 + (j + 1) * step, fill=k)
    c.rounded(x + n * 0.1, y + n * 0.1, x + n * 0.9, y + n * 0.9, n * 0.06, outline=k, width=n * 0.07)
    c.polygon([_p(x, y, n, 0.9, 0.1), _p(x, y, n, 0.9, 0.9), _p(x, y, n, 0.1, 0.9)],
              fill=skin.rgba(col, 150))


def font_glyph(c, x, y, n, col):
    letters(c, x + n * 0.40, y + n * 0.52, "A", n * 0.86, col, bold=True)
    letters(c, x + n * 0.84, y + n * 0.66, "a", n * 0.5, col, bold=False)


def arrow(c, x, y, n, col, direction):
    """Bold arrow pointing up, down, left or right."""
    shape = [(0.5, 0.1), (0.9, 0.52), (0.64, 0.52), (0.64, 0.9), (0.36, 0.9), (0.36, 0.52), (0.1, 0.52)]
    rot = {"up": lambda u, v: (u, v), "down": lambda u, v: (u, 1 - v),
           "left": lambda u, v: (v, u), "right": lambda u, v: (1 - v, u)}[direction]
    c.polygon([_p(x, y, n, *rot(u, v)) for u, v in shape], fill=skin.rgba(col))


def target(c, x, y, n, col):
    k = skin.rgba(col)
    cx, cy = x + n / 2, y + n / 2
    r = n * 0.3
    c.ellipse(cx - r, cy - r, cx + r, cy + r, outline=k, width=n * 0.1)
    r2 = n * 0.1
    c.ellipse(cx - r2, cy - r2, cx + r2, cy + r2, fill=k)
    for (u0, v0, u1, v1) in ((0.5, 0.02, 0.5, 0.2), (0.5, 0.8, 0.5, 0.98), (0.02, 0.5, 0.2, 0.5), (0.8, 0.5, 0.98, 0.5)):
        c.line([_p(x, y, n, u0, v0), _p(x, y, n, u1, v1)], col, width=n * 0.09)


def eye_closed(c, x, y, n, col):
    k = skin.rgba(col)
    pts = skin.arc_points(x + n * 0.5, y + n * 0.05, n * 0.5, 35, 145, 20)
    c.line(pts, col, width=n * 0.1)
    for u in (0.24, 0.5, 0.76):
        c.line([_p(x, y, n, u, 0.5), _p(x, y, n, u + (u - 0.5) * 0.3, 0.72)], col, width=n * 0.09)
    del k


def padlock(c, x, y, n, col, hole, locked):
    k = skin.rgba(col)
    body = (x + n * 0.18, y + n * 0.46, x + n * 0.82, y + n * 0.94)
    shackle_x = (0.30, 0.70) if locked else (0.30, 0.70)
    lift = 0.0 if locked else -0.12
    cx = x + n * (shackle_x[0] + shackle_x[1]) / 2
    r = n * (shackle_x[1] - shackle_x[0]) / 2
    top = y + n * (0.32 + lift)
    c.line(skin.arc_points(cx, top, r, 180, 360, 20), col, width=n * 0.12)
    c.line([(cx - r, top), (cx - r, y + n * 0.5)] if locked else [(cx - r, top), (cx - r, top + n * 0.06)],
           col, width=n * 0.12)
    c.line([(cx + r, top), (cx + r, y + n * 0.5)], col, width=n * 0.12)
    c.rounded(*body, n * 0.08, fill=k)
    c.ellipse(x + n * 0.44, y + n * 0.60, x + n * 0.56, y + n * 0.72, fill=skin.rgba(hole))


def printer(c, x, y, n, col, hole):
    k = skin.rgba(col)
    c.rect(x + n * 0.26, y + n * 0.06, x + n * 0.74, y + n * 0.36, fill=k)
    c.rect(x + n * 0.31, y + n * 0.11, x + n * 0.69, y + n * 0.36, fill=skin.rgba(hole))
    c.rounded(x + n * 0.06, y + n * 0.32, x + n * 0.94, y + n * 0.74, n * 0.08, fill=k)
    c.rect(x + n * 0.24, y + n * 0.58, x + n * 0.76, y + n * 0.96, fill=k)
    c.rect(x + n * 0.30, y + n * 0.62, x + n * 0.70, y + n * 0.90, fill=skin.rgba(hole))
    c.ellipse(x + n * 0.76, y + n * 0.40, x + n * 0.86, y + n * 0.50, fill=skin.rgba(hole))


def test_page(c, x, y, n, col, hole):
    k = skin.rgba(col)
    c.polygon([_p(x, y, n, 0.18, 0.04), _p(x, y, n, 0.62, 0.04), _p(x, y, n, 0.84, 0.26),
               _p(x, y, n, 0.84, 0.96), _p(x, y, n, 0.18, 0.96)], fill=k)
    c.polygon([_p(x, y, n, 0.26, 0.12), _p(x, y, n, 0.58, 0.12), _p(x, y, n, 0.76, 0.30),
               _p(x, y, n, 0.76, 0.88), _p(x, y, n, 0.26, 0.88)], fill=skin.rgba(hole))
    cx, cy, r = x + n * 0.51, y + n * 0.56, n * 0.19
    c.ellipse(cx - r, cy - r, cx + r, cy + r, outline=k, width=n * 0.08)
    c.line([(cx, cy - r - n * 0.08), (cx, cy + r + n * 0.08)], col, width=n * 0.06)
    c.line([(cx - r - n * 0.08, cy), (cx + r + n * 0.08, cy)], col, width=n * 0.06)


def magnifier(c, x, y, n, col):
    k = skin.rgba(col)
    cx, cy, r = x + n * 0.42, y + n * 0.42, n * 0.28
    c.ellipse(cx - r, cy - r, cx + r, cy + r, outline=k, width=n * 0.12)
    c.line([_p(x, y, n, 0.62, 0.62), _p(x, y, n, 0.92, 0.92)], col, width=n * 0.17)


def disc(c, x, y, n, col, hole, ring=None):
    k = skin.rgba(col)
    c.ellipse(x + n * 0.04, y + n * 0.04, x + n * 0.96, y + n * 0.96, fill=k)
    if ring:
        c.ellipse(x + n * 0.2, y + n * 0.2, x + n * 0.8, y + n * 0.8, outline=skin.rgba(ring), width=n * 0.06)
    c.ellipse(x + n * 0.38, y + n * 0.38, x + n * 0.62, y + n * 0.62, fill=skin.rgba(hole))
    c.ellipse(x + n * 0.44, y + n * 0.44, x + n * 0.56, y + n * 0.56, fill=(0, 0, 0, 0))


def pencil(c, x, y, n, col):
    k = skin.rgba(col)
    # a pencil lying from bottom-left to top-right
    pts = [(0.70, 0.08), (0.92, 0.30), (0.36, 0.86), (0.14, 0.64)]
    c.polygon([_p(x, y, n, u, v) for u, v in pts], fill=k)
    tip = [(0.14, 0.64), (0.36, 0.86), (0.06, 0.94)]
    c.polygon([_p(x, y, n, u, v) for u, v in tip], fill=k)


def picture(c, x, y, n, col, hole):
    """A framed landscape: picture objects."""
    k = skin.rgba(col)
    c.rounded(x + n * 0.04, y + n * 0.14, x + n * 0.96, y + n * 0.86, n * 0.08, fill=k)
    c.rect(x + n * 0.13, y + n * 0.24, x + n * 0.87, y + n * 0.76, fill=skin.rgba(hole))
    c.polygon([_p(x, y, n, 0.13, 0.76), _p(x, y, n, 0.40, 0.42), _p(x, y, n, 0.60, 0.66),
               _p(x, y, n, 0.70, 0.54), _p(x, y, n, 0.87, 0.76)], fill=k)
    c.ellipse(x + n * 0.62, y + n * 0.28, x + n * 0.76, y + n * 0.42, fill=k)


def text_t(c, x, y, n, col):
    letters(c, x + n * 0.5, y + n * 0.52, "T", n * 1.0, col, bold=True)


def background(c, x, y, n, col, hole):
    """A disc label half filled: the label background."""
    k = skin.rgba(col)
    c.ellipse(x + n * 0.04, y + n * 0.04, x + n * 0.96, y + n * 0.96, outline=k, width=n * 0.1)
    c.polygon(skin.arc_points(x + n * 0.5, y + n * 0.5, n * 0.46, 150, 390, 30), fill=k)
    c.ellipse(x + n * 0.36, y + n * 0.36, x + n * 0.64, y + n * 0.64, fill=skin.rgba(hole))


def folder(c, x, y, n, col, hole):
    k = skin.rgba(col)
    c.rounded(x + n * 0.04, y + n * 0.14, x + n * 0.46, y + n * 0.34, n * 0.06, fill=k)
    c.rounded(x + n * 0.04, y + n * 0.24, x + n * 0.96, y + n * 0.88, n * 0.08, fill=k)
    c.line([_p(x, y, n, 0.04, 0.42), _p(x, y, n, 0.96, 0.42)], hole, width=n * 0.08)


def gallery(c, x, y, n, col, hole):
    k = skin.rgba(col)
    for i, (u, v) in enumerate(((0.04, 0.04), (0.54, 0.04), (0.04, 0.54), (0.54, 0.54))):
        c.rounded(x + n * u, y + n * v, x + n * (u + 0.42), y + n * (v + 0.42), n * 0.06, fill=k)
    del hole


def list_view(c, x, y, n, col):
    k = skin.rgba(col)
    for i in range(3):
        v = 0.12 + i * 0.3
        c.rect(x + n * 0.06, y + n * v, x + n * 0.26, y + n * (v + 0.18), fill=k)
        c.rect(x + n * 0.36, y + n * (v + 0.04), x + n * 0.94, y + n * (v + 0.14), fill=k)


def mosaic_view(c, x, y, n, col):
    k = skin.rgba(col)
    for u in (0.06, 0.54):
        for v in (0.06, 0.54):
            c.rounded(x + n * u, y + n * v, x + n * (u + 0.40), y + n * (v + 0.40), n * 0.05, fill=k)


def check(c, x, y, n, col):
    c.line([_p(x, y, n, 0.12, 0.52), _p(x, y, n, 0.40, 0.80), _p(x, y, n, 0.90, 0.20)], col,
           width=n * 0.18, joint="curve")


def radius(c, x, y, n, col):
    k = skin.rgba(col)
    cx, cy, r = x + n * 0.5, y + n * 0.5, n * 0.42
    c.ellipse(cx - r, cy - r, cx + r, cy + r, outline=k, width=n * 0.09)
    c.line([(cx, cy), (cx + r * 0.72, cy - r * 0.72)], col, width=n * 0.09)
    c.ellipse(cx - n * 0.08, cy - n * 0.08, cx + n * 0.08, cy + n * 0.08, fill=k)


def crosshair(c, x, y, n, col):
    k = skin.rgba(col)
    cx, cy = x + n / 2, y + n / 2
    r = n * 0.34
    c.ellipse(cx - r, cy - r, cx + r, cy + r, outline=k, width=n * 0.08)
    c.line([(cx, y), (cx, y + n * 0.38)], col, width=n * 0.07)
    c.line([(cx, y + n * 0.62), (cx, y + n)], col, width=n * 0.07)
    c.line([(x, cy), (x + n * 0.38, cy)], col, width=n * 0.07)
    c.line([(x + n * 0.62, cy), (x + n, cy)], col, width=n * 0.07)
