"""Logo, splash, the top bar and the backgrounds of pages, strips and panels."""

from PIL import Image, ImageChops, ImageDraw

import skin
from skin import Canvas

GALLERY_FILL = (220, 229, 239)
GALLERY_LINE = (166, 184, 206)
CAL_LINE = (158, 177, 200)

CONSOLE_TOP = (86, 114, 148)
CONSOLE_BOTTOM = (46, 68, 96)

# Where the mode buttons sit on the top bar (x from, x to): the active mode is
# marked under its button.
MODE_SPANS = {"LABELS": (10, 157), "EDIT": (179, 295), "PRINT": (327, 465)}


# ---------------------------------------------------------------------------
# Emblem and logo


def emblem(size, scale=skin.SCALE):
    """The product's emblem: a printable disc with an accent label arc."""
    c = Canvas(size, size, scale=scale)
    s = c.s
    r = size / 2.0
    body = c.new_mask()
    ImageDraw.Draw(body).ellipse([0, 0, size * s - 1, size * s - 1], fill=255)
    c.fill_shape(body, skin.vertical_gradient(c.image.size, [(0, (246, 249, 253)), (1, (176, 194, 216))]))
    ring = c.new_mask()
    ImageDraw.Draw(ring).ellipse([0, 0, size * s - 1, size * s - 1], outline=255, width=max(1, int(size * 0.035 * s)))
    c.fill_shape(ring, Image.new("RGBA", c.image.size, skin.rgba(skin.STEEL_DARK)))
    # the printed label: an accent band and a steel band around the centre
    band = c.new_mask()
    d = ImageDraw.Draw(band)
    w = size * 0.16 * s
    d.arc([size * 0.16 * s, size * 0.16 * s, size * 0.84 * s, size * 0.84 * s], 150, 390, fill=255, width=int(w))
    c.fill_shape(band, skin.vertical_gradient(c.image.size, [(0, skin.ACCENT_LIGHT), (1, skin.ACCENT_DARK)]))
    band2 = c.new_mask()
    ImageDraw.Draw(band2).arc([size * 0.16 * s, size * 0.16 * s, size * 0.84 * s, size * 0.84 * s], 35, 145,
                              fill=255, width=int(w))
    c.fill_shape(band2, skin.vertical_gradient(c.image.size, [(0, skin.STEEL), (1, skin.STEEL_DARK)]))
    hole = c.new_mask()
    hr = size * 0.13
    ImageDraw.Draw(hole).ellipse([(r - hr) * s, (r - hr) * s, (r + hr) * s, (r + hr) * s], fill=255)
    c.fill_shape(hole, Image.new("RGBA", c.image.size, skin.rgba(skin.STEEL_DARK)))
    hr2 = size * 0.07
    ImageDraw.Draw(c.image).ellipse([(r - hr2) * s, (r - hr2) * s, (r + hr2) * s, (r + hr2) * s], fill=(0, 0, 0, 0))
    gloss = c.new_mask()
    ImageDraw.Draw(gloss).pieslice([0, 0, size * s - 1, size * s - 1], 200, 250, fill=70)
    gloss = ImageChops.multiply(skin.blur(gloss, size * 0.04 * s), body)
    layer = Image.new("RGBA", c.image.size, (255, 255, 255, 0))
    layer.putalpha(gloss)
    c.image.alpha_composite(layer)
    return c.result()


def logo():
    w, h = 207, 58
    img = Image.new("RGBA", (w, h), skin.rgba(skin.FRAME))
    em = emblem(46)
    shadow = Image.new("RGBA", (w, h), (20, 40, 70, 0))
    sm = Image.new("L", (w, h), 0)
    sm.paste(em.getchannel("A"), (7, 8))
    shadow.putalpha(skin.blur(sm, 2).point(lambda v: v * 90 // 255))
    img.alpha_composite(shadow)
    img.alpha_composite(em, (6, 6))
    img.alpha_composite(skin.text_layer((w, h), (60, 31), "Calvenor", skin.font(27), skin.rgba(skin.INK),
                                        anchor="ls", shadow=((255, 255, 255, 160), 0, 1)))
    _spaced_text(img, (62, 45), "DISC LABEL DESIGNER", skin.font(8), skin.rgba(skin.STEEL), 1.2)
    ImageDraw.Draw(img).line([(61, 36), (196, 36)], fill=skin.rgba(skin.ACCENT), width=2)
    return img


def _spaced_text(img, xy, text, fnt, fill, spacing):
    d = ImageDraw.Draw(img)
    x, y = xy
    for ch in text:
        d.text((x, y), ch, font=fnt, fill=fill, anchor="ls")
        x += fnt.getlength(ch) + spacing


# ---------------------------------------------------------------------------
# Splash


def splash():
    w, h = 350, 250
    c = Canvas(w, h)
    s = c.s
    ground = skin.vertical_gradient(c.image.size, [(0, (92, 122, 158)), (0.55, (58, 82, 114)), (1, (38, 56, 82))])
    c.image.alpha_composite(ground)
    c.image.alpha_composite(skin.radial_glow(c.image.size, (90 * s, 40 * s), 220 * s, (150, 180, 214), 0.55))
    # a large disc rising from the lower right
    disc = emblem(300, scale=2)
    disc = disc.resize((300 * s, 300 * s), Image.BICUBIC)
    shadow = Image.new("L", c.image.size, 0)
    shadow.paste(disc.getchannel("A"), (196 * s, 96 * s))
    layer = Image.new("RGBA", c.image.size, (8, 16, 30, 0))
    layer.putalpha(skin.blur(shadow, 8 * s).point(lambda v: v * 120 // 255))
    c.image.alpha_composite(layer)
    c.image.alpha_composite(disc, (188 * s, 84 * s))
    # the accent line under the name
    c.rounded(28, 108, 148, 111, 1.5, fill=skin.rgba(skin.ACCENT))
    img = c.result()
    img.alpha_composite(skin.text_layer((w, h), (26, 96), "Calvenor", skin.font(40), (255, 255, 255, 255),
                                        anchor="ls", shadow=((10, 20, 40, 150), 0, 2)))
    img.alpha_composite(skin.text_layer((w, h), (28, 132), "Disc and case labels,", skin.font(13, bold=False),
                                        (222, 232, 244, 255), anchor="ls"))
    img.alpha_composite(skin.text_layer((w, h), (28, 150), "designed and printed.", skin.font(13, bold=False),
                                        (222, 232, 244, 255), anchor="ls"))
    img.alpha_composite(skin.text_layer((w, h), (28, 226), "Version 2.5", skin.font(10), (188, 204, 224, 255),
                                        anchor="ls"))
    img.alpha_composite(skin.text_layer((w, h), (28, 206), "Starting\u2026", skin.font(10, bold=False),
                                        (188, 204, 224, 255), anchor="ls"))
    # opaque but for the rounded corners: the splash window takes its shape from them
    alpha = Image.new("L", (w, h), 0)
    radius = 6
    px = alpha.load()
    for y in range(h):
        for x in range(w):
            cx = min(max(x + 0.5, radius), w - radius)
            cy = min(max(y + 0.5, radius), h - radius)
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius:
                px[x, y] = 255
    img.putalpha(alpha)
    ImageDraw.Draw(img).rounded_rectangle([0, 0, w - 1, h - 1], radius=radius, outline=(30, 44, 66, 255))
    img.putalpha(alpha)
    return img


# ---------------------------------------------------------------------------
# Top bar


def top_bar(mode):
    w, h = 800, 120
    c = Canvas(w, h)
    s = c.s
    band_top, band_bottom = 64, 118
    console_end = 492
    # the tool band: light, fading into the frame colour on the right
    band = skin.vertical_gradient((w * s, (band_bottom - band_top) * s),
                                  [(0, (240, 245, 251)), (0.6, (226, 234, 243)), (1, (214, 224, 236))])
    fade = skin.horizontal_gradient((w * s, 1), [(0, (255, 255, 255, 255)), (0.52, (255, 255, 255, 255)),
                                                 (0.70, (255, 255, 255, 0)), (1, (255, 255, 255, 0))])
    fade = fade.getchannel("A").resize(band.size)
    frame = Image.new("RGBA", band.size, skin.rgba(skin.FRAME))
    band = Image.composite(band, frame, fade)
    c.image.paste(band, (0, band_top * s))
    d = ImageDraw.Draw(c.image)
    d.rectangle([0, band_top * s, 560 * s, band_top * s + s - 1], fill=(255, 255, 255, 255))
    line = skin.horizontal_gradient((w * s, s), [(0, (176, 192, 212)), (0.52, (176, 192, 212)),
                                                 (0.70, skin.FRAME), (1, skin.FRAME)])
    c.image.paste(line, (0, (band_bottom - 1) * s))
    # the console behind the mode buttons
    console = c.new_mask()
    cd = ImageDraw.Draw(console)
    cd.rounded_rectangle([-40 * s, 0, console_end * s, band_top * s], radius=26 * s, fill=255)
    cd.rectangle([-40 * s, 0, 100 * s, band_top * s], fill=255)
    cd.rectangle([0, 30 * s, console_end * s, band_top * s], fill=255)
    # soft fillet into the band on the right
    fillet = 14
    cd.rectangle([console_end * s, (band_top - fillet) * s, (console_end + fillet) * s, band_top * s], fill=255)
    cd.ellipse([console_end * s, (band_top - 2 * fillet) * s, (console_end + 2 * fillet) * s, band_top * s], fill=0)
    cd.rectangle([console_end * s, 0, (console_end + 2 * fillet) * s, (band_top - fillet) * s], fill=0)
    shadow = Image.new("RGBA", c.image.size, (10, 20, 40, 0))
    shadow.putalpha(skin.blur(console, 3 * s).point(lambda v: v * 70 // 255))
    c.image.alpha_composite(shadow, (0, 2 * s))
    paint = skin.vertical_gradient(c.image.size, [(0, CONSOLE_TOP), (band_top / h, CONSOLE_BOTTOM),
                                                  (1, CONSOLE_BOTTOM)])
    sheen = skin.radial_glow(c.image.size, (150 * s, -30 * s), 320 * s, (170, 196, 226), 0.45)
    paint.alpha_composite(sheen)
    c.fill_shape(console, paint)
    # hairlines: a light edge at the top, a dark one where the console meets the band
    top_edge = ImageChops.subtract(console, console.transform(console.size, Image.AFFINE, (1, 0, 0, 0, 1, s)))
    hl = Image.new("RGBA", c.image.size, (150, 178, 210, 0))
    hl.putalpha(top_edge.point(lambda v: v * 200 // 255))
    c.image.alpha_composite(hl)
    # the active mode: an accent bar with a glow under its button
    x0, x1 = MODE_SPANS[mode]
    glow = skin.radial_glow(c.image.size, ((x0 + x1) / 2 * s, band_top * s), (x1 - x0) * 0.6 * s,
                            skin.ACCENT_LIGHT, 0.55)
    gm = Image.new("L", c.image.size, 0)
    gm.paste(console, (0, 0))
    glow.putalpha(ImageChops.multiply(glow.getchannel("A"), gm))
    c.image.alpha_composite(glow)
    c.rounded(x0 + 14, band_top - 4, x1 - 14, band_top + 1, 2.5, fill=skin.rgba(skin.ACCENT))
    c.polygon([((x0 + x1) / 2 - 7, band_top), ((x0 + x1) / 2 + 7, band_top), ((x0 + x1) / 2, band_top + 6)],
              fill=skin.rgba(skin.ACCENT))
    img = c.result()
    # pixels equal to the frame colour are left to the frame: the band fades into it
    alpha = img.getchannel("A")
    rgb = img.convert("RGB")
    diff = ImageChops.difference(rgb, Image.new("RGB", img.size, skin.FRAME)).convert("L")
    keep = diff.point(lambda v: 255 if v > 2 else 0)
    alpha = ImageChops.multiply(alpha, ImageChops.lighter(keep, _console_box(w, h, console_end, band_top)))
    img.putalpha(alpha)
    return img


def _console_box(w, h, console_end, band_top):
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).rectangle([0, 0, console_end, h], fill=255)
    return m


# ---------------------------------------------------------------------------
# Page backgrounds


def page_background(mode):
    w, h = 800, 435
    img = skin.vertical_gradient((w, h), [(0, (244, 248, 252)), (0.5, (232, 239, 247)), (1, (212, 223, 235))])
    img.alpha_composite(skin.radial_glow((w, h), (260, 40), 520, (255, 255, 255), 0.6))
    mark = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(mark)
    if mode == "LABELS":
        cx, cy = 690, 400
        for r, a in ((330, 26), (300, 14), (250, 20), (170, 14), (60, 26)):
            d.ellipse([cx - r, cy - r, cx + r, cy + r], outline=a, width=3)
    elif mode == "EDIT":
        for i in range(7):
            x = 520 + i * 46
            d.line([(x, h), (x + 300, h - 300)], fill=14 + (i % 2) * 8, width=2)
        d.ellipse([560, 250, 880, 570], outline=22, width=3)
    else:
        for i, (x, y) in enumerate(((560, 170), (600, 200), (640, 230))):
            d.rounded_rectangle([x, y, x + 220, y + 290], radius=6, outline=18 + i * 6, width=3)
    mark = skin.blur(mark, 1.2)
    light = Image.new("RGBA", (w, h), (255, 255, 255, 0))
    light.putalpha(mark.point(lambda v: min(255, v * 5)))
    shade = Image.new("RGBA", (w, h), (90, 116, 150, 0))
    shade.putalpha(mark.point(lambda v: min(255, v * 2)))
    img.alpha_composite(shade, (0, 2))
    img.alpha_composite(light)
    # the top bar casts a soft shadow onto the page
    img.alpha_composite(skin.vertical_gradient((w, 14), [(0, (40, 60, 90, 46)), (1, (40, 60, 90, 0))]))
    return img


def template_dialog():
    w, h = 644, 535
    img = skin.vertical_gradient((w, h), [(0, (246, 249, 253)), (0.6, (232, 239, 247)), (1, (214, 224, 236))])
    img.alpha_composite(skin.radial_glow((w, h), (160, 60), 420, (255, 255, 255), 0.7))
    mark = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(mark)
    cx, cy = 610, 520
    for r, a in ((240, 24), (200, 12), (120, 18), (44, 24)):
        d.ellipse([cx - r, cy - r, cx + r, cy + r], outline=a, width=3)
    light = Image.new("RGBA", (w, h), (255, 255, 255, 0))
    light.putalpha(skin.blur(mark, 1).point(lambda v: min(255, v * 5)))
    shade = Image.new("RGBA", (w, h), (90, 116, 150, 0))
    shade.putalpha(skin.blur(mark, 1).point(lambda v: min(255, v * 2)))
    img.alpha_composite(shade, (0, 2))
    img.alpha_composite(light)
    return img


# ---------------------------------------------------------------------------
# Strips, panels and windows


def gallery_bar():
    w, h = 281, 48
    img = Image.new("RGB", (w, h), GALLERY_FILL)
    d = ImageDraw.Draw(img)
    d.rectangle([0, h - 2, w, h], fill=GALLERY_LINE)
    d.rectangle([0, 0, w, 0], fill=GALLERY_LINE)
    return img


def status_bar():
    w, h = 250, 100
    img = skin.vertical_gradient((w, h), [(0, (246, 249, 252)), (0.5, (228, 235, 243)), (1, (204, 215, 228))])
    ImageDraw.Draw(img).rectangle([0, 0, w, 5], fill=(176, 192, 211, 255))
    return img


def bottom_strip():
    w, h = 510, 35
    img = skin.vertical_gradient((w, h), [(0, (240, 245, 250)), (0.5, (226, 234, 243)), (1, (206, 217, 229))])
    d = ImageDraw.Draw(img)
    d.line([(0, 0), (w, 0)], fill=(170, 187, 208, 255))
    d.line([(0, 1), (w, 1)], fill=(255, 255, 255, 255))
    d.line([(0, h - 1), (w, h - 1)], fill=(180, 195, 214, 255))
    return img


def canvas_background():
    """The desk around the label on the edit page: a quiet vignette with a fine grid."""
    w, h = 510, 372
    img = Image.new("RGBA", (w, h), (206, 217, 229, 255))
    img.alpha_composite(skin.radial_glow((w, h), (w / 2, h / 2), 360, (246, 249, 253), 1.0))
    grid = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(grid)
    for x in range(0, w, 17):
        d.line([(x, 0), (x, h)], fill=(80, 110, 150, 16 if x % 85 else 28))
    for y in range(0, h, 17):
        d.line([(0, y), (w, y)], fill=(80, 110, 150, 16 if y % 85 else 28))
    img.alpha_composite(grid)
    return img


def print_view_background():
    """The desk under the printed page preview: darker, so the white sheet stands out."""
    w, h = 574, 406
    img = Image.new("RGBA", (w, h), (150, 166, 188, 255))
    img.alpha_composite(skin.radial_glow((w, h), (w / 2, h * 0.45), 420, (196, 208, 223), 1.0))
    tex = skin.noise((w, h), 5, seed=1102)
    layer = Image.new("RGBA", (w, h), (255, 255, 255, 0))
    layer.putalpha(tex.point(lambda v: max(0, v - 128) * 3))
    img.alpha_composite(layer)
    layer = Image.new("RGBA", (w, h), (20, 30, 50, 0))
    layer.putalpha(tex.point(lambda v: max(0, 128 - v) * 3))
    img.alpha_composite(layer)
    return img


def calibration_panel():
    w, h = 217, 108
    img = Image.new("RGB", (w, h), skin.PANEL)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([1, 1, w - 2, h - 2], radius=7, outline=CAL_LINE, width=1)
    d.line([(10, 46), (100, 46)], fill=CAL_LINE)
    return img


def page_panel():
    w, h = 250, 100
    img = skin.vertical_gradient((w, h), [(0, (214, 224, 235)), (0.5, (206, 217, 228)), (1, (196, 208, 222))])
    return img
