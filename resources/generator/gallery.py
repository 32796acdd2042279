"""Gallery pictures, all procedural: a coffered dome seen from below (round CD
background), a city skyline at dusk over a river (DVD-case background) and an
anniversary clip-art on white."""

import functools
import math
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import skin


# ---------------------------------------------------------------------------
# Shared helpers


def _value_noise(size, cell, seed):
    """Smooth random field (L image) of `size`, features about `cell` pixels wide."""
    rnd = random.Random(seed)
    gw, gh = size[0] // cell + 2, size[1] // cell + 2
    small = Image.frombytes("L", (gw, gh), bytes(rnd.randrange(256) for _ in range(gw * gh)))
    return small.resize((gw * cell, gh * cell), Image.BICUBIC).crop((0, 0) + tuple(size))


def _smooth(e0, e1, x):
    if e0 == e1:
        return 1.0 if x >= e1 else 0.0
    t = min(1.0, max(0.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


# ---------------------------------------------------------------------------
# The dome


RINGS = [22.0, 30.5, 39.5, 49.0, 59.0, 70.0]  # coffer ring boundaries, degrees from the zenith
COFFERS = 28


@functools.lru_cache(maxsize=None)
def dome():
    size = 709
    ss = 2
    n = size * ss
    half = n / 2.0
    stone_noise = _value_noise((n, n), 6 * ss, 2102).load()
    grain = _value_noise((n, n), 2 * ss, 2103).load()
    cloud = _value_noise((n, n), 40 * ss, 2104).load()
    out = bytearray(n * n * 3)
    cell = 2 * math.pi / COFFERS
    light = (-0.62, -0.78)  # light falls from the upper left (image plane)
    sun_theta, sun_phi = math.radians(212), 46.0
    sun_x = math.cos(sun_theta) * sun_phi / 80.0 * half
    sun_y = math.sin(sun_theta) * sun_phi / 80.0 * half
    idx = 0
    for y in range(n):
        dy = y + 0.5 - half
        for x in range(n):
            dx = x + 0.5 - half
            r = math.hypot(dx, dy)
            phi = r / half * 80.0  # equidistant fisheye: degrees from the zenith
            theta = math.atan2(dy, dx)
            rx, ry = (dx / r, dy / r) if r > 0 else (1.0, 0.0)
            tx, ty = -ry, rx
            sn = stone_noise[x, y] / 255.0 - 0.5
            gr = grain[x, y] / 255.0 - 0.5
            if phi < 14.0:
                # the oculus: open sky with a drifting cloud
                t = phi / 14.0
                cl = max(0.0, cloud[x, y] / 255.0 - 0.45) * 1.6
                R = 96 + 60 * t + 140 * cl
                G = 146 + 50 * t + 96 * cl
                B = 214 + 24 * t + 30 * cl
                edge = _smooth(13.2, 14.0, phi)
                rim = (150, 120, 72)
                R, G, B = R + (rim[0] - R) * edge, G + (rim[1] - G) * edge, B + (rim[2] - B) * edge
            elif phi < 16.5:
                # bronze rim of the oculus, lit on its far side
                facing = -(rx * light[0] + ry * light[1])
                k = 0.75 + 0.45 * facing
                R, G, B = 168 * k, 132 * k, 78 * k
            else:
                base = 1.0
                shade = 1.0
                if phi < RINGS[0]:
                    shade = 1.0 + 0.03 * sn
                elif phi < RINGS[-1]:
                    ring = 0
                    while phi >= RINGS[ring + 1]:
                        ring += 1
                    v = (phi - RINGS[ring]) / (RINGS[ring + 1] - RINGS[ring])
                    u = (theta % cell) / cell
                    shade = _coffer(u, v, rx, ry, tx, ty, light)
                elif phi < 76.0:
                    # cornice: a bright moulding with a row of dentils
                    band = (phi - 70.0) / 6.0
                    shade = 1.08 - 0.25 * abs(band - 0.35)
                    if 0.55 < band < 0.8:
                        u = (theta % (cell / 4)) / (cell / 4)
                        shade *= 0.72 if u < 0.45 else 1.0
                    if band > 0.92:
                        shade *= 0.6
                else:
                    # the attic wall with pilasters and blind windows
                    bay = 2 * math.pi / 16
                    u = ((theta + bay / 2) % bay) / bay
                    w = (phi - 76.0)
                    shade = 0.86 - 0.004 * w
                    if u < 0.12 or u > 0.88:
                        shade *= 1.08  # pilaster
                        if u < 0.03 or u > 0.97:
                            shade *= 0.8
                    elif 0.3 < u < 0.7 and 5 < w < 26:
                        shade *= 0.42 if 0.34 < u < 0.66 and 7 < w < 24 else 0.7
                    if 28 < w < 31:
                        shade *= 0.7
                # the light falls from the oculus: the dome darkens towards its foot
                base = 1.05 - 0.0062 * max(0.0, phi - 16.0)
                # the sun's disc on the coffers
                sd = math.hypot(dx - sun_x, (dy - sun_y) * 1.35) / half
                sun = 0.55 * (1.0 - _smooth(0.10, 0.16, sd))
                k = max(0.05, shade * base * (1.0 + 0.06 * sn + 0.03 * gr) + sun * shade)
                R, G, B = 206 * k, 196 * k, 178 * k
            o = idx * 3
            out[o] = max(0, min(255, int(R)))
            out[o + 1] = max(0, min(255, int(G)))
            out[o + 2] = max(0, min(255, int(B)))
            idx += 1
    img = Image.frombytes("RGB", (n, n), bytes(out)).resize((size, size), Image.LANCZOS)
    img = img.convert("RGBA")
    # a faint beam from the oculus towards the sun patch, and a warm grade
    beam = Image.new("L", (size, size), 0)
    c = size / 2
    sx, sy = c + sun_x / ss, c + sun_y / ss
    ImageDraw.Draw(beam).polygon([(c - 40, c - 20), (c + 30, c + 40), (sx + 60, sy + 30), (sx - 40, sy - 50)],
                                 fill=34)
    beam = beam.filter(ImageFilter.GaussianBlur(26))
    layer = Image.new("RGBA", (size, size), (255, 236, 200, 0))
    layer.putalpha(beam)
    img.alpha_composite(layer)
    vignette = skin.radial_glow((size, size), (c, c), size * 0.75, (0, 0, 0), 1.0).getchannel("A")
    dark = Image.new("RGBA", (size, size), (20, 16, 10, 0))
    dark.putalpha(vignette.point(lambda v: int((255 - v) * 0.45)))
    img.alpha_composite(dark)
    return img.convert("RGB")


def _coffer(u, v, rx, ry, tx, ty, light):
    """Brightness of a point of one coffer cell: a rib frame and three stepped recesses.
    (u across the cell, v down the dome; both 0..1.)"""
    e = min(u, 1 - u, v * 1.15, (1 - v) * 0.9)
    steps = (0.10, 0.19, 0.27, 0.34)
    if e < steps[0]:
        return 1.06  # the rib
    # which face is nearest: its normal in the image plane decides its light
    if min(u, 1 - u) < min(v * 1.15, (1 - v) * 0.9):
        nx, ny = (tx, ty) if u < 0.5 else (-tx, -ty)
    else:
        nx, ny = (rx, ry) if v < 0.5 else (-rx, -ry)
    facing = -(nx * light[0] + ny * light[1])
    for i in range(1, len(steps)):
        if e < steps[i]:
            riser = (e - steps[i - 1]) / (steps[i] - steps[i - 1])
            if riser < 0.55:
                return (0.86 - 0.1 * i) * (1.0 + 0.32 * facing)
            return 0.98 - 0.1 * i
    return 0.66 + 0.05 * math.sin(u * math.pi)


# ---------------------------------------------------------------------------
# The skyline


@functools.lru_cache(maxsize=None)
def skyline():
    w, h = 1594, 1063
    ss = 2
    W, H = w * ss, h * ss
    horizon = int(H * 0.64)
    rnd = random.Random(3105)
    sky = skin.vertical_gradient((W, horizon), [(0, (22, 34, 74)), (0.35, (58, 62, 118)), (0.62, (148, 96, 138)),
                                                (0.85, (236, 140, 110)), (1, (252, 196, 122))])
    sky.alpha_composite(skin.radial_glow((W, horizon), (W * 0.7, horizon), W * 0.34, (255, 214, 150), 0.9))
    # long evening clouds, lit from below
    clouds = _value_noise((W // 4, horizon // 4), 30, 3106).resize((W, horizon), Image.BICUBIC)
    stretch = clouds.resize((W // 6, horizon), Image.BICUBIC).resize((W, horizon), Image.BICUBIC)
    band = skin.vertical_gradient((1, horizon), [(0, (0, 0, 0)), (0.25, (255, 255, 255)), (0.55, (160, 160, 160)),
                                                 (0.8, (0, 0, 0)), (1, (0, 0, 0))]).convert("L").resize((W, horizon))
    cl = ImageChops.multiply(stretch.point(lambda v: max(0, v - 120) * 2), band)
    cloud_layer = Image.new("RGBA", (W, horizon), (250, 170, 160, 0))
    cloud_layer.putalpha(cl.point(lambda v: v * 150 // 255))
    sky.alpha_composite(cloud_layer)
    scene = Image.new("RGBA", (W, H), (0, 0, 0, 255))
    scene.paste(sky, (0, 0))

    far = Image.new("RGBA", (W, horizon), (0, 0, 0, 0))
    fd = ImageDraw.Draw(far)
    x = 0
    while x < W:
        bw = rnd.randint(40, 140)
        bh = rnd.randint(60, 260)
        fd.rectangle([x, horizon - bh, x + bw, horizon], fill=(118, 92, 132, 255))
        x += bw + rnd.randint(-10, 20)
    scene.alpha_composite(far.filter(ImageFilter.GaussianBlur(1.5)))

    city = Image.new("RGBA", (W, horizon), (0, 0, 0, 0))
    cd = ImageDraw.Draw(city)
    lights = Image.new("RGBA", (W, horizon), (0, 0, 0, 0))
    ld = ImageDraw.Draw(lights)
    x = 40
    while x < W - 40:
        bw = rnd.randint(70, 230)
        tall = rnd.random()
        bh = int(180 + 620 * tall ** 1.6)
        if 0.56 * W < x < 0.62 * W:
            bh = 1050  # the landmark tower
            bw = 150
        _building(city, cd, ld, rnd, x, horizon, bw, bh)
        x += bw + rnd.randint(6, 40)
    # a cable-stayed bridge crossing the river on the left
    deck = horizon - 70
    bridge_col = (28, 32, 56, 255)
    cd.rectangle([0, deck, int(W * 0.36), deck + 14], fill=bridge_col)
    for px in (int(W * 0.08), int(W * 0.26)):
        cd.polygon([(px - 14, horizon), (px - 4, deck - 420), (px + 4, deck - 420), (px + 14, horizon)],
                   fill=bridge_col)
        for k in range(1, 10):
            cd.line([(px, deck - 400 + k * 12), (px - k * 44, deck)], fill=(40, 44, 70, 255), width=3)
            cd.line([(px, deck - 400 + k * 12), (px + k * 44, deck)], fill=(40, 44, 70, 255), width=3)
        ld.ellipse([px - 6, deck - 436, px + 6, deck - 424], fill=(255, 80, 60, 255))
    for k in range(0, int(W * 0.36), 36):
        ld.ellipse([k - 3, deck - 6, k + 3, deck], fill=(255, 220, 150, 255))
    glow = lights.filter(ImageFilter.GaussianBlur(6))
    scene.alpha_composite(city, (0, 0))
    scene.alpha_composite(glow, (0, 0))
    scene.alpha_composite(lights, (0, 0))
    # the river: the scene mirrored, rippled and darkened
    above = scene.crop((0, horizon - (H - horizon), W, horizon)).transpose(Image.FLIP_TOP_BOTTOM)
    above = above.resize((W, H - horizon))
    rippled = Image.new("RGBA", above.size)
    for y in range(above.height):
        shift = int(6 * math.sin(y * 0.21) + 4 * math.sin(y * 0.057 + 1.3))
        rippled.paste(above.crop((0, y, W, y + 1)), (shift, y))
    rippled = rippled.filter(ImageFilter.BoxBlur(2)).resize((W // 3, above.height), Image.BILINEAR)
    rippled = rippled.resize((W, above.height), Image.BILINEAR)
    water = Image.new("RGBA", rippled.size, (14, 22, 48, 255))
    water = Image.blend(water, rippled, 0.62)
    water.alpha_composite(skin.vertical_gradient(water.size, [(0, (20, 30, 60, 0)), (1, (8, 12, 28, 200))]))
    streaks = Image.new("L", water.size, 0)
    sd = ImageDraw.Draw(streaks)
    for _ in range(420):
        sx = rnd.randrange(W)
        sy = rnd.randrange(water.height)
        sd.line([(sx, sy), (sx + rnd.randint(20, 90), sy)], fill=rnd.randint(40, 120), width=2)
    highlight = Image.new("RGBA", water.size, (255, 200, 140, 0))
    highlight.putalpha(ImageChops.multiply(streaks, _band_mask(water.size, int(W * 0.7), 500)))
    water.alpha_composite(highlight)
    scene.paste(water, (0, horizon))
    ImageDraw.Draw(scene).line([(0, horizon), (W, horizon)], fill=(40, 36, 60, 255), width=3)
    img = scene.resize((w, h), Image.LANCZOS)
    return img.convert("RGB")


def _band_mask(size, centre_x, half_width):
    row = Image.new("L", (size[0], 1), 0)
    px = row.load()
    for x in range(size[0]):
        px[x, 0] = int(255 * max(0.0, 1 - abs(x - centre_x) / half_width) ** 1.5)
    return row.resize(size)


def _building(city, cd, ld, rnd, x, base, bw, bh):
    top = base - bh
    tone = rnd.randint(0, 18)
    body = (30 + tone, 36 + tone, 62 + tone, 255)
    face = skin.vertical_gradient((bw, bh), [(0, (54 + tone, 60 + tone, 96 + tone)), (1, body[:3])])
    city.paste(face, (x, top))
    style = rnd.random()
    # setbacks and crowns
    if style < 0.35 and bh > 400:
        sw = int(bw * 0.6)
        sx = x + (bw - sw) // 2
        cd.rectangle([sx, top - 90, sx + sw, top], fill=body)
        cd.polygon([(sx + sw // 2 - 4, top - 260), (sx + sw // 2 + 4, top - 260), (sx + sw // 2 + 10, top - 90),
                    (sx + sw // 2 - 10, top - 90)], fill=body)
        ld.ellipse([sx + sw // 2 - 5, top - 270, sx + sw // 2 + 5, top - 260], fill=(255, 70, 60, 255))
    elif style < 0.55:
        cd.polygon([(x, top), (x + bw, top), (x + bw // 2, top - bw // 2)], fill=body)
    # windows: a grid, some lit
    glass = style > 0.8
    cols = max(2, bw // 22)
    rows = bh // 26
    for i in range(cols):
        for j in range(1, rows):
            wx = x + 8 + i * ((bw - 16) // cols)
            wy = top + 14 + j * 26
            if wy > base - 20:
                continue
            if glass:
                if rnd.random() < 0.18:
                    ld.rectangle([wx, wy, wx + (bw - 16) // cols - 4, wy + 14], fill=(255, 226, 170, 170))
                continue
            if rnd.random() < 0.36:
                warm = rnd.randint(0, 40)
                ld.rectangle([wx, wy, wx + 8, wy + 12], fill=(255, 214 + warm // 3, 140 + warm, 255))
    if glass:
        sheen = skin.vertical_gradient((bw // 3, bh), [(0, (200, 150, 170, 70)), (1, (250, 180, 120, 20))])
        city.alpha_composite(sheen, (x + bw // 2, top))


# ---------------------------------------------------------------------------
# Anniversary clip-art


@functools.lru_cache(maxsize=None)
def anniversary():
    size = 450
    s = 4
    n = size * s
    img = Image.new("RGBA", (n, n), (255, 255, 255, 255))
    rnd = random.Random(4107)
    d = ImageDraw.Draw(img)
    # confetti
    colours = [(236, 128, 32), (88, 116, 150), (220, 60, 90), (250, 196, 60), (120, 180, 220)]
    for _ in range(70):
        cx, cy = rnd.randrange(n), rnd.randrange(int(n * 0.62))
        if math.hypot(cx - n / 2, cy - n * 0.42) < n * 0.3:
            continue
        a = rnd.random() * math.pi
        L, W = rnd.randint(14, 30) * s / 2, rnd.randint(5, 9) * s / 2
        col = rnd.choice(colours)
        pts = [(cx + math.cos(a) * L - math.sin(a) * W, cy + math.sin(a) * L + math.cos(a) * W),
               (cx - math.cos(a) * L - math.sin(a) * W, cy - math.sin(a) * L + math.cos(a) * W),
               (cx - math.cos(a) * L + math.sin(a) * W, cy - math.sin(a) * L - math.cos(a) * W),
               (cx + math.cos(a) * L + math.sin(a) * W, cy + math.sin(a) * L - math.cos(a) * W)]
        d.polygon(pts, fill=col + (255,))
    # soft shadow under the rings
    shadow = Image.new("L", (n, n), 0)
    ImageDraw.Draw(shadow).ellipse([n * 0.22, n * 0.66, n * 0.78, n * 0.74], fill=110)
    sh = Image.new("RGBA", (n, n), (60, 50, 40, 0))
    sh.putalpha(shadow.filter(ImageFilter.GaussianBlur(14 * s)))
    img.alpha_composite(sh)
    # two interlocked rings
    r_out, r_in = 0.2 * n, 0.155 * n
    left, right = (n * 0.39, n * 0.43), (n * 0.61, n * 0.45)
    gold = [(0, (255, 236, 160)), (0.35, (236, 190, 80)), (0.7, (196, 140, 40)), (1, (250, 214, 120))]
    silver = [(0, (252, 252, 255)), (0.4, (200, 208, 220)), (0.75, (150, 160, 178)), (1, (226, 232, 240))]
    ring_a = _ring(n, left, r_out, r_in, gold, tilt=-0.25)
    ring_b = _ring(n, right, r_out, r_in, silver, tilt=0.25)
    img.alpha_composite(ring_a)
    img.alpha_composite(ring_b)
    # ring A passes in front of ring B at its upper crossing
    front = Image.new("L", (n, n), 0)
    ImageDraw.Draw(front).rectangle([n * 0.42, 0, n * 0.62, n * 0.36], fill=255)
    piece = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    piece.paste(ring_a, (0, 0), ImageChops.multiply(front, ring_a.getchannel("A")))
    img.alpha_composite(piece)
    # hearts
    for (hx, hy, hs, col) in ((0.5, 0.17, 0.075, (222, 48, 78)), (0.27, 0.16, 0.045, (240, 96, 120)),
                              (0.74, 0.19, 0.05, (236, 128, 32))):
        _heart(img, hx * n, hy * n, hs * n, col)
    # sparkles on the metal
    for (sx, sy, ss) in ((0.30, 0.30, 0.035), (0.70, 0.36, 0.03), (0.47, 0.60, 0.022)):
        _sparkle(img, sx * n, sy * n, ss * n)
    # the ribbon banner
    _banner(img, n)
    out = img.resize((size, size), Image.LANCZOS).convert("RGB")
    text = skin.text_layer((size, size), (size / 2, size * 0.835), "Happy Anniversary",
                           skin.font(30, bold=True, serif=True), (255, 255, 255, 255), anchor="mm",
                           shadow=((90, 20, 30, 160), 0, 2))
    out = out.convert("RGBA")
    out.alpha_composite(text)
    return out.convert("RGB")


def _ring(n, centre, r_out, r_in, stops, tilt):
    """A ring seen slightly from above: an elliptical band with a metallic gradient."""
    cx, cy = centre
    band = Image.new("L", (n, n), 0)
    d = ImageDraw.Draw(band)
    squash = 0.78
    d.ellipse([cx - r_out, cy - r_out * squash, cx + r_out, cy + r_out * squash], fill=255)
    d.ellipse([cx - r_in, cy - r_in * squash + r_out * 0.06, cx + r_in, cy + r_in * squash + r_out * 0.06], fill=0)
    band = band.rotate(math.degrees(tilt), center=centre, resample=Image.BICUBIC)
    paint = skin.vertical_gradient((n, n), stops)
    diag = skin.horizontal_gradient((n, n), [(0, (255, 255, 255, 70)), (0.5, (255, 255, 255, 0)),
                                             (1, (0, 0, 0, 50))])
    paint.alpha_composite(diag)
    ring = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    ring.paste(paint, (0, 0), band)
    edge = band.filter(ImageFilter.FIND_EDGES).filter(ImageFilter.MaxFilter(5))
    dark = Image.new("RGBA", (n, n), (120, 90, 30, 0) if stops[1][1][0] > 230 else (90, 100, 120, 0))
    dark.putalpha(ImageChops.multiply(edge, band).point(lambda v: v * 120 // 255))
    ring.alpha_composite(dark)
    return ring


def _heart(img, cx, cy, size, colour):
    m = Image.new("L", img.size, 0)
    d = ImageDraw.Draw(m)
    r = size * 0.55
    d.ellipse([cx - size, cy - r, cx - size + 2 * r, cy + r], fill=255)
    d.ellipse([cx + size - 2 * r, cy - r, cx + size, cy + r], fill=255)
    d.polygon([(cx - size + 0.04 * size, cy + 0.2 * size), (cx + size - 0.04 * size, cy + 0.2 * size),
               (cx, cy + size * 1.35)], fill=255)
    paint = skin.vertical_gradient(img.size, [(0, skin.mix(colour, (255, 255, 255), 0.3)), (1, colour)])
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    layer.paste(paint, (0, 0), m)
    img.alpha_composite(layer)
    gl = Image.new("L", img.size, 0)
    ImageDraw.Draw(gl).ellipse([cx - size * 0.75, cy - r * 0.6, cx - size * 0.35, cy - r * 0.1], fill=150)
    g = Image.new("RGBA", img.size, (255, 255, 255, 0))
    g.putalpha(gl.filter(ImageFilter.GaussianBlur(size * 0.06)))
    img.alpha_composite(g)


def _sparkle(img, cx, cy, r):
    d = ImageDraw.Draw(img)
    w = r * 0.18
    d.polygon([(cx, cy - r), (cx + w, cy - w), (cx + r, cy), (cx + w, cy + w), (cx, cy + r), (cx - w, cy + w),
               (cx - r, cy), (cx - w, cy - w)], fill=(255, 255, 250, 255))


def _banner(img, n):
    d = ImageDraw.Draw(img)
    y0, y1 = n * 0.78, n * 0.89
    red = (196, 36, 60, 255)
    dark = (140, 20, 40, 255)
    d.polygon([(n * 0.04, y0 + n * 0.03), (n * 0.16, y0 + n * 0.03), (n * 0.16, y1 + n * 0.03),
               (n * 0.04, y1 + n * 0.03), (n * 0.08, (y0 + y1) / 2 + n * 0.03)], fill=dark)
    d.polygon([(n * 0.96, y0 + n * 0.03), (n * 0.84, y0 + n * 0.03), (n * 0.84, y1 + n * 0.03),
               (n * 0.96, y1 + n * 0.03), (n * 0.92, (y0 + y1) / 2 + n * 0.03)], fill=dark)
    d.polygon([(n * 0.12, y0), (n * 0.16, y0 + n * 0.03), (n * 0.16, y1 + n * 0.03), (n * 0.12, y1)], fill=(100, 12, 28, 255))
    d.polygon([(n * 0.88, y0), (n * 0.84, y0 + n * 0.03), (n * 0.84, y1 + n * 0.03), (n * 0.88, y1)], fill=(100, 12, 28, 255))
    paint = skin.vertical_gradient((int(n * 0.76), int(y1 - y0)), [(0, (226, 64, 86)), (1, red[:3])])
    img.alpha_composite(paint, (int(n * 0.12), int(y0)))


# ---------------------------------------------------------------------------
# Thumbnails


def thumbnail(which, size):
    source = {"anniversary": anniversary, "dome": dome, "skyline": skyline}[which]()
    w, h = size
    sw, sh = source.size
    if sw / sh > w / h:
        cw = int(round(sh * w / h))
        box = ((sw - cw) // 2, 0, (sw - cw) // 2 + cw, sh)
    else:
        ch = int(round(sw * h / w))
        box = (0, (sh - ch) // 2, sw, (sh - ch) // 2 + ch)
    return source.crop(box).resize(size, Image.LANCZOS)
