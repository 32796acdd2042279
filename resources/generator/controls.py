"""Buttons, tools and captions: one family of shapes in three states.

up       the button at rest: a light face, dark glyph
down     under the pointer or pressed: the accent face, white glyph
latched  the active tool: a dark steel face, white glyph
"""

from PIL import Image

import glyphs
import skin
from skin import Canvas

STATES = {
    "up": dict(face=[(0, (254, 255, 255)), (0.55, (234, 240, 247)), (1, (210, 222, 236))],
               border=skin.EDGE, ink=skin.INK, gloss=70),
    "down": dict(face=[(0, skin.ACCENT_LIGHT), (0.5, (246, 152, 64)), (1, skin.ACCENT)],
                 border=skin.ACCENT_DARK, ink=skin.WHITE, gloss=80),
    "latched": dict(face=[(0, (112, 140, 176)), (0.5, (80, 108, 142)), (1, (58, 82, 112))],
                    border=(38, 56, 80), ink=skin.WHITE, gloss=40),
}

# The grounds the pictures are shown on; soft edges are blended onto them.
STRIP_GROUND = (222, 231, 241)  # the top bar's tool band
BOTTOM_GROUND = (214, 224, 235)  # the strip under the label canvas
GALLERY_GROUND = (220, 229, 239)  # the gallery tool bar
CONSOLE_GROUND = (58, 80, 108)  # the dark console behind the mode buttons
PAGE_GROUND = (236, 242, 249)  # the Labels page
DIALOG_GROUND = (232, 239, 247)  # the template dialog
PRINTVIEW_GROUND = (226, 232, 240)


def _face(c, x0, y0, x1, y1, radius, state, ellipse=False):
    st = STATES[state]
    s = c.s
    outer = c.new_mask()
    inner = c.new_mask()
    from PIL import ImageDraw
    do, di = ImageDraw.Draw(outer), ImageDraw.Draw(inner)
    box = [x0 * s, y0 * s, x1 * s - 1, y1 * s - 1]
    ibox = [(x0 + 1) * s, (y0 + 1) * s, (x1 - 1) * s - 1, (y1 - 1) * s - 1]
    if ellipse:
        do.ellipse(box, fill=255)
        di.ellipse(ibox, fill=255)
    else:
        do.rounded_rectangle(box, radius=radius * s, fill=255)
        di.rounded_rectangle(ibox, radius=max(0, radius - 1) * s, fill=255)
    c.fill_shape(outer, Image.new("RGBA", c.image.size, skin.rgba(st["border"])))
    grad = Image.new("RGBA", c.image.size, (0, 0, 0, 0))
    g = skin.vertical_gradient((c.image.width, (y1 - y0 - 2) * s), st["face"])
    grad.paste(g, (0, (y0 + 1) * s))
    c.fill_shape(inner, grad)
    # a soft gloss on the upper half
    gloss = Image.new("L", c.image.size, 0)
    gh = (y1 - y0 - 2) * s // 2
    ramp = skin.vertical_gradient((c.image.width, gh), [(0, (255, 255, 255, st["gloss"])), (1, (255, 255, 255, 0))])
    gloss.paste(ramp.getchannel("A"), (0, (y0 + 1) * s))
    from PIL import ImageChops
    gloss = ImageChops.multiply(gloss, inner)
    layer = Image.new("RGBA", c.image.size, (255, 255, 255, 0))
    layer.putalpha(gloss)
    c.image.alpha_composite(layer)


def _glyph_layer(c, draw_glyph, state, shadow=True):
    """Draws a glyph on its own layer (so its holes show the face) and composites it."""
    st = STATES[state]
    layer = Canvas(c.width, c.height, scale=c.s)
    draw_glyph(layer, st["ink"])
    if shadow and state != "up":
        alpha = layer.image.getchannel("A")
        sh = Image.new("RGBA", layer.image.size, (0, 0, 0, 0))
        dark = Image.new("RGBA", layer.image.size, (40, 30, 20, 255) if state == "down" else (10, 20, 40, 255))
        sh.paste(dark, (0, 0), alpha.point(lambda v: v * 70 // 255))
        c.image.alpha_composite(sh, (0, c.s // 2))
    c.image.alpha_composite(layer.image)


def _finish(c, texts=()):
    img = c.result()
    for layer in texts:
        img.alpha_composite(layer)
    return img


def round_tool(size, glyph, state, glyph_size=None):
    """Round tool button (object tools, calibration arrows)."""
    c = Canvas(size, size)
    _face(c, 0, 0, size, size, size / 2, state, ellipse=True)
    n = glyph_size or size * 0.62
    o = (size - n) / 2
    _glyph_layer(c, lambda g, ink: glyph(g, o, o, n, ink), state)
    return _finish(c)


def square_tool(w, h, glyph, state, glyph_size=None, radius=5):
    c = Canvas(w, h)
    _face(c, 0, 0, w, h, radius, state)
    n = glyph_size or min(w, h) * 0.62
    _glyph_layer(c, lambda g, ink: glyph(g, (w - n) / 2, (h - n) / 2, n, ink), state)
    return _finish(c)


def pill(w, h, caption, glyph, state, radius=6, font_size=11, glyph_size=13):
    """Rounded tool button with an optional glyph and a caption."""
    c = Canvas(w, h)
    _face(c, 0, 0, w, h, radius, state)
    st = STATES[state]
    fnt = skin.font(font_size, bold=True)
    tw = skin.text_width(caption, fnt)
    gap = 5 if glyph else 0
    gw = glyph_size if glyph else 0
    total = gw + gap + tw
    x = (w - total) / 2
    if glyph:
        gy = (h - glyph_size) / 2
        _glyph_layer(c, lambda g, ink: glyph(g, x, gy, glyph_size, ink), state)
    shadow = ((0, 0, 0, 60), 0, 1) if state != "up" else ((255, 255, 255, 150), 0, 1)
    text = skin.text_layer((w, h), (x + gw + gap, h / 2 + 0.5), caption, fnt, skin.rgba(st["ink"]),
                           anchor="lm", shadow=shadow)
    return _finish(c, [text])


def tall_button(w, h, caption, glyph, state, glyph_size=15):
    """Button with the glyph above a small caption (from-file button)."""
    c = Canvas(w, h)
    _face(c, 0, 0, w, h, 6, state)
    st = STATES[state]
    _glyph_layer(c, lambda g, ink: glyph(g, (w - glyph_size) / 2, 3, glyph_size, ink), state)
    fnt = skin.font(10, bold=True)
    shadow = ((0, 0, 0, 60), 0, 1) if state != "up" else ((255, 255, 255, 150), 0, 1)
    text = skin.text_layer((w, h), (w / 2, h - 9), caption, fnt, skin.rgba(st["ink"]), anchor="mm", shadow=shadow)
    return _finish(c, [text])


def view_button(glyph, state, tab=False):
    """Gallery view buttons: 25x25, or the 25x36 tab that joins the list below."""
    w, h = 25, (36 if tab else 25)
    c = Canvas(w, h)
    if tab:
        st = STATES[state]
        from PIL import ImageDraw
        s = c.s
        outer = c.new_mask()
        ImageDraw.Draw(outer).rounded_rectangle([0, 0, w * s - 1, (h + 8) * s], radius=6 * s, fill=255)
        c.fill_shape(outer, Image.new("RGBA", c.image.size, skin.rgba(st["border"])))
        inner = c.new_mask()
        ImageDraw.Draw(inner).rounded_rectangle([s, s, (w - 1) * s - 1, (h + 8) * s], radius=5 * s, fill=255)
        grad = skin.vertical_gradient(c.image.size, [(0, st["face"][0][1]), (0.7, st["face"][-1][1]),
                                                      (1, st["face"][-1][1])])
        c.fill_shape(inner, grad)
    else:
        _face(c, 0, 0, w, h, 5, state)
    n = 15
    _glyph_layer(c, lambda g, ink: glyph(g, (w - n) / 2, 5, n, ink), state)
    return _finish(c)


def caption_picture(w, h, caption, glyph, ink=skin.INK, font_size=12, glyph_size=16, sub=None):
    """A caption on a transparent ground, with a glyph in the accent colour."""
    c = Canvas(w, h)
    layers = []
    fnt = skin.font(font_size, bold=True)
    x = 2
    if glyph:
        gy = (h - glyph_size) / 2 if not sub else 3
        _plain_glyph(c, glyph, x, gy, glyph_size, skin.ACCENT)
        x += glyph_size + 5
    if sub:
        layers.append(skin.text_layer((w, h), (x, 4), caption, fnt, skin.rgba(ink), anchor="la"))
        sub_font = skin.font(font_size - 2, bold=False)
        # A second line too long to show whole beside the glyph runs under it.
        sub_x = x if x + skin.text_width(sub, sub_font) <= w - 1 else 2
        layers.append(skin.text_layer((w, h), (sub_x, 4 + font_size + 3), sub, sub_font,
                                      skin.rgba(skin.STEEL), anchor="la"))
    else:
        layers.append(skin.text_layer((w, h), (x, h / 2 + 0.5), caption, fnt, skin.rgba(ink), anchor="lm"))
    return _finish(c, layers)


def _plain_glyph(c, glyph, x, y, n, colour):
    layer = Canvas(c.width, c.height, scale=c.s)
    glyph(layer, x, y, n, colour)
    c.image.alpha_composite(layer.image)


def state_icon(kind):
    """Label state marks of the print view: hidden, unlocked, locked (20x20, round)."""
    size = 20
    c = Canvas(size, size)
    face = {"hidden": [(0, (250, 251, 253)), (1, (200, 208, 218))],
            "unlocked": [(0, (120, 150, 186)), (1, (62, 88, 120))],
            "locked": [(0, skin.ACCENT_LIGHT), (1, skin.ACCENT_DARK)]}[kind]
    border = {"hidden": (120, 130, 145), "unlocked": (40, 58, 82), "locked": (150, 70, 8)}[kind]
    ink = {"hidden": (90, 100, 116), "unlocked": skin.WHITE, "locked": skin.WHITE}[kind]
    from PIL import ImageDraw
    s = c.s
    outer, inner = c.new_mask(), c.new_mask()
    ImageDraw.Draw(outer).ellipse([0, 0, size * s - 1, size * s - 1], fill=255)
    ImageDraw.Draw(inner).ellipse([s, s, (size - 1) * s - 1, (size - 1) * s - 1], fill=255)
    c.fill_shape(outer, Image.new("RGBA", c.image.size, skin.rgba(border)))
    c.fill_shape(inner, skin.vertical_gradient(c.image.size, face))
    layer = Canvas(size, size, scale=s)
    if kind == "hidden":
        glyphs.eye_closed(layer, 4, 4, 12, ink)
    else:
        glyphs.padlock(layer, 4.5, 3.5, 11, ink, skin.CLEAR, locked=(kind == "locked"))
    c.image.alpha_composite(layer.image)
    return _finish(c)


def mode_button(caption, glyph, state, width):
    """Mode button of the top bar: a round knob on the left and the caption, 46 high."""
    h = 46
    c = Canvas(width, h)
    from PIL import ImageDraw
    s = c.s
    knob = 42
    kx, ky = 2, 2
    # knob: ring, face and glyph
    outer, inner = c.new_mask(), c.new_mask()
    ImageDraw.Draw(outer).ellipse([kx * s, ky * s, (kx + knob) * s - 1, (ky + knob) * s - 1], fill=255)
    ImageDraw.Draw(inner).ellipse([(kx + 3) * s, (ky + 3) * s, (kx + knob - 3) * s - 1, (ky + knob - 3) * s - 1],
                                  fill=255)
    shadow = skin.blur(outer, 2 * s)
    sh = Image.new("RGBA", c.image.size, (10, 20, 35, 0))
    sh.putalpha(shadow.point(lambda v: v * 120 // 255))
    c.image.alpha_composite(sh, (0, s))
    ring = [(0, (214, 224, 236)), (1, (120, 142, 170))]
    c.fill_shape(outer, skin.vertical_gradient(c.image.size, ring))
    if state == "up":
        face = [(0, (250, 252, 255)), (0.5, (222, 231, 242)), (1, (178, 196, 218))]
        ink = skin.STEEL_DARK
        text_col = (236, 242, 250)
    else:
        face = [(0, skin.ACCENT_LIGHT), (0.5, (246, 150, 60)), (1, skin.ACCENT_DARK)]
        ink = skin.WHITE
        text_col = skin.ACCENT_LIGHT
    c.fill_shape(inner, skin.vertical_gradient(c.image.size, face))
    gloss = Image.new("RGBA", c.image.size, (255, 255, 255, 0))
    gm = c.new_mask()
    ImageDraw.Draw(gm).ellipse([(kx + 7) * s, (ky + 5) * s, (kx + knob - 7) * s, (ky + knob * 0.55) * s], fill=90)
    gloss.putalpha(skin.blur(gm, s))
    c.image.alpha_composite(gloss)
    g = 22
    layer = Canvas(width, h, scale=s)
    glyph(layer, kx + (knob - g) / 2, ky + (knob - g) / 2, g, ink)
    c.image.alpha_composite(layer.image)
    fnt = skin.font(19, bold=True)
    text = skin.text_layer((width, h), (kx + knob + 9, h / 2 + 1), caption, fnt, skin.rgba(text_col),
                           anchor="lm", shadow=((10, 20, 35, 160), 0, 2))
    return _finish(c, [text])
