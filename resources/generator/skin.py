"""The program's look: colours, fonts and the drawing helpers every picture uses.

Everything is drawn with Pillow. Shapes are drawn at SCALE times the final
size and reduced with a box filter, which gives clean anti-aliased edges; text
is drawn at the final size so FreeType's hinting keeps small captions crisp.
"""

import math
import random

from PIL import Image, ImageDraw, ImageFilter, ImageFont

SCALE = 4

# The skin. The frame and panel colours are the ones the program reads from its
# string table; the rest are chosen to sit with them.
FRAME = (208, 218, 228)
PANEL = (206, 217, 228)
LIGHT = (240, 246, 253)
LIGHTER = (248, 252, 255)
INK = (34, 49, 71)  # captions and glyphs on light ground
STEEL_DARK = (58, 82, 112)
STEEL = (88, 116, 150)
STEEL_LIGHT = (150, 172, 198)
EDGE = (122, 143, 168)  # hairline borders of light controls
ACCENT = (236, 128, 32)  # the one accent: hover, active state, highlights
ACCENT_LIGHT = (252, 184, 104)
ACCENT_DARK = (190, 92, 12)
WHITE = (255, 255, 255)

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
_fonts = {}


def font(size, bold=True, serif=False):
    name = ("DejaVuSerif" if serif else "DejaVuSans") + ("-Bold" if bold else "") + ".ttf"
    key = (name, size)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(FONT_DIR + name, size)
    return _fonts[key]


def mix(a, b, t):
    """Colour a blended towards b by t (0 gives a, 1 gives b)."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def rgba(colour, alpha=255):
    """RGBA from an RGB colour; a colour that already has alpha is kept as it is."""
    if len(colour) == 4:
        return tuple(colour)
    return tuple(colour[:3]) + (alpha,)


CLEAR = (0, 0, 0, 0)


# ---------------------------------------------------------------------------
# Canvases


class Canvas:
    """An RGBA picture drawn at SCALE times its final size."""

    def __init__(self, width, height, fill=(0, 0, 0, 0), scale=SCALE):
        self.width, self.height, self.s = width, height, scale
        self.image = Image.new("RGBA", (width * scale, height * scale), fill)
        self.draw = ImageDraw.Draw(self.image)

    def box(self, x0, y0, x1, y1):
        s = self.s
        return [x0 * s, y0 * s, x1 * s - 1, y1 * s - 1]

    def rounded(self, x0, y0, x1, y1, radius, fill=None, outline=None, width=1):
        s = self.s
        self.draw.rounded_rectangle(self.box(x0, y0, x1, y1), radius=radius * s, fill=fill,
                                    outline=outline, width=int(round(width * s)))

    def ellipse(self, x0, y0, x1, y1, fill=None, outline=None, width=1):
        s = self.s
        self.draw.ellipse(self.box(x0, y0, x1, y1), fill=fill, outline=outline,
                          width=int(round(width * s)))

    def polygon(self, points, fill=None, outline=None):
        s = self.s
        self.draw.polygon([(x * s, y * s) for x, y in points], fill=fill, outline=outline)

    def line(self, points, fill, width=1, joint="curve"):
        s = self.s
        self.draw.line([(x * s, y * s) for x, y in points], fill=rgba(fill), width=int(round(width * s)),
                       joint=joint)

    def rect(self, x0, y0, x1, y1, fill):
        self.draw.rectangle(self.box(x0, y0, x1, y1), fill=rgba(fill))

    def paste_layer(self, layer, x=0, y=0):
        """Composites a full-resolution RGBA layer (same scale) at (x, y) final pixels."""
        self.image.alpha_composite(layer, (x * self.s, y * self.s))

    def fill_shape(self, shape_mask, paint):
        """Paints `paint` (RGBA image of canvas size) through the L mask `shape_mask`."""
        layer = Image.new("RGBA", self.image.size, (0, 0, 0, 0))
        layer.paste(paint, (0, 0), shape_mask)
        self.image.alpha_composite(layer)

    def new_mask(self):
        return Image.new("L", self.image.size, 0)

    def result(self):
        return reduce(self.image, (self.width, self.height))


def reduce(image, size):
    """Box-filter reduction with premultiplied alpha, so edges keep their colour."""
    if image.size == tuple(size):
        return image.copy()
    return image.convert("RGBa").resize(size, Image.BOX).convert("RGBA")


def vertical_gradient(size, stops):
    """RGBA image filled with a top-to-bottom gradient through (position, colour) stops."""
    w, h = size
    column = Image.new("RGBA", (1, h))
    px = column.load()
    for y in range(h):
        t = y / max(1, h - 1)
        px[0, y] = rgba(_sample(stops, t), _sample_alpha(stops, t))
    return column.resize((w, h), Image.NEAREST)


def horizontal_gradient(size, stops):
    w, h = size
    row = Image.new("RGBA", (w, 1))
    px = row.load()
    for x in range(w):
        t = x / max(1, w - 1)
        px[x, 0] = rgba(_sample(stops, t), _sample_alpha(stops, t))
    return row.resize((w, h), Image.NEAREST)


def _sample(stops, t):
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            u = 0 if t1 == t0 else (t - t0) / (t1 - t0)
            u = u * u * (3 - 2 * u)  # smooth steps between stops avoid visible seams
            return mix(c0, c1, u)
    return stops[-1][1][:3]


def _sample_alpha(stops, t):
    def alpha(c):
        return c[3] if len(c) > 3 else 255
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            u = 0 if t1 == t0 else (t - t0) / (t1 - t0)
            return int(round(alpha(c0) + (alpha(c1) - alpha(c0)) * u))
    return alpha(stops[-1][1])


def radial_glow(size, centre, radius, colour, strength=1.0):
    """RGBA layer: colour fading out from centre over radius."""
    w, h = size
    mask = Image.radial_gradient("L")  # 256x256, 0 in the middle, 255 at radius 128
    mask = mask.point(lambda v: int(max(0, 255 - v * 2) * strength))
    d = int(radius * 2)
    mask = mask.resize((d, d), Image.BILINEAR)
    full = Image.new("L", (w, h), 0)
    full.paste(mask, (int(centre[0] - radius), int(centre[1] - radius)))
    layer = Image.new("RGBA", (w, h), rgba(colour, 0))
    layer.putalpha(full)
    return layer


def noise(size, amount, seed):
    """Grey noise layer (L) around 128 for texture; deterministic for a seed."""
    rnd = random.Random(seed)
    w, h = size
    data = bytes(max(0, min(255, int(128 + rnd.gauss(0, amount)))) for _ in range(w * h))
    return Image.frombytes("L", (w, h), data)


def text_layer(size, xy, text, fnt, fill, anchor="la", shadow=None, stroke=0, stroke_fill=None):
    """A final-size RGBA layer with one line of text, which must show whole."""
    layer = Image.new("RGBA", size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    l, t, r, b = d.textbbox(xy, text, font=fnt, anchor=anchor, stroke_width=stroke)
    if l < 0 or t < 0 or r > size[0] or b > size[1]:
        raise ValueError("%r would be cut off: it spans %s in a %s picture" % (text, (l, t, r, b), size))
    if shadow:
        colour, dx, dy = shadow
        d.text((xy[0] + dx, xy[1] + dy), text, font=fnt, fill=colour, anchor=anchor)
    d.text(xy, text, font=fnt, fill=fill, anchor=anchor, stroke_width=stroke,
           stroke_fill=stroke_fill)
    return layer


def text_width(text, fnt):
    return fnt.getlength(text)


def blur(image, radius):
    return image.filter(ImageFilter.GaussianBlur(radius))


def arc_points(cx, cy, r, a0, a1, steps=48):
    """Points on a circle from angle a0 to a1 (degrees, clockwise on screen from 3 o'clock)."""
    pts = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts
