"""Writes pictures in the exact formats the program relies on.

GIF with a transparent colour: palette entry 255 is the transparent one and is
used by every pixel whose alpha is below one half; the rest is quantised to at
most 255 colours after blending its soft edges onto the ground the picture will
be shown on (GIF has no partial transparency).
"""

import os

from PIL import Image


def _ensure_dir(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)


def _quantise(rgb, colours, dither):
    palette_image = rgb.quantize(colors=colours, method=Image.Quantize.MEDIANCUT,
                                 dither=Image.Dither.NONE)
    if not dither:
        return palette_image
    return rgb.quantize(palette=palette_image, dither=Image.Dither.FLOYDSTEINBERG)


def save_gif_keyed(image, path, matte, dither=False):
    """GIF whose fully or mostly transparent pixels use the transparent palette entry."""
    image = image.convert("RGBA")
    alpha = image.getchannel("A")
    ground = Image.new("RGBA", image.size, tuple(matte[:3]) + (255,))
    rgb = Image.alpha_composite(ground, image).convert("RGB")
    indexed = _quantise(rgb, 255, dither)
    hole = alpha.point(lambda a: 255 if a < 128 else 0)
    if hole.getbbox() is None:
        raise ValueError(path + ": a keyed GIF needs transparent pixels")
    indexed.paste(255, (0, 0), hole)
    palette = indexed.getpalette()[: 255 * 3]
    palette += [0, 0, 0] * (255 - len(palette) // 3)
    palette += list(matte[:3])
    indexed.putpalette(palette)
    _ensure_dir(path)
    indexed.save(path, format="GIF", transparency=255, optimize=False)


def save_gif_opaque(image, path, colours=256, dither=False):
    rgb = image.convert("RGB")
    indexed = _quantise(rgb, colours, dither)
    indexed.info.pop("transparency", None)
    _ensure_dir(path)
    indexed.save(path, format="GIF", optimize=False)


def save_gif_two_colour(image, path, dark, light):
    """Two-colour GIF: every pixel becomes the nearer of the two colours."""
    grey = image.convert("L")
    lum_dark = sum(dark) / 3
    lum_light = sum(light) / 3
    threshold = (lum_dark + lum_light) / 2
    bits = grey.point(lambda v: 1 if v >= threshold else 0).convert("P")
    bits.putpalette(list(dark) + list(light))
    _ensure_dir(path)
    bits.save(path, format="GIF", optimize=False)


def save_mask(bits, path):
    """A label mask: mode '1' image, white (label) and black only."""
    indexed = bits.convert("L").point(lambda v: 1 if v else 0).convert("P")
    indexed.putpalette([0, 0, 0, 255, 255, 255])
    _ensure_dir(path)
    indexed.save(path, format="GIF", optimize=False)


def save_jpeg(image, path, quality):
    _ensure_dir(path)
    image.convert("RGB").save(path, format="JPEG", quality=quality, optimize=True,
                              subsampling="4:2:0")


def save_png(image, path):
    _ensure_dir(path)
    image.save(path, format="PNG", optimize=True)


def write_text(path, text):
    _ensure_dir(path)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
