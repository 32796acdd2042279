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
    sun_theta, sun_phi = math.radians(214), 44.0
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
                sd = math.hypot(dx - sun_x, (dy - sun_y) * 1.3) / half
                sun = 0.8 * (1.0 - _smooth(0.15, 0.21, sd))
                # the light from the oculus reaches the far side of the dome best
                across = (dx * light[0] + dy * light[1]) / half
                k = max(0.05, shade * base * (1.0 + 0.06 * sn + 0.03 * gr + 0.1 * across))
                lit = sun * shade
                R, G, B = 212 * k + 150 * lit, 198 * k + 126 * lit, 172 * k + 84 * lit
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
    horizon = int(H * 0.66)
    rnd = random.Random(3105)
    haze = (236, 150, 120)  # the air near the horizon, lit by the sun
    sky = skin.vertical_gradient((W, horizon), [(0, (18, 28, 64)), (0.3, (46, 54, 108)), (0.58, (128, 88, 136)),
                                                (0.82, (226, 132, 112)), (1, (250, 188, 120))])
    sun_x = W * 0.66
    sky.alpha_composite(skin.radial_glow((W, horizon), (sun_x, horizon), W * 0.42, (255, 206, 140), 0.75))
    sky.alpha_composite(skin.radial_glow((W, horizon), (sun_x, horizon), W * 0.08, (255, 236, 190), 0.9))
    # long thin evening clouds, bright underneath
    for seed, y0, y1, colour, strength in ((3106, 0.05, 0.45, (170, 120, 160), 120),
                                           (3107, 0.35, 0.8, (250, 160, 130), 150)):
        field = _value_noise((W // 24, horizon // 3), 6, seed).resize((W, horizon), Image.BICUBIC)
        field = field.filter(ImageFilter.GaussianBlur(3))
        band = skin.vertical_gradient((1, horizon), [(0, (0, 0, 0)), (y0, (0, 0, 0)), ((y0 + y1) / 2, (255, 255, 255)),
                                                     (y1, (0, 0, 0)), (1, (0, 0, 0))]).convert("L").resize((W, horizon))
        cl = ImageChops.multiply(field.point(lambda v: max(0, v - 132) * 3), band)
        layer = Image.new("RGBA", (W, horizon), colour + (0,))
        layer.putalpha(cl.point(lambda v: v * strength // 255))
        sky.alpha_composite(layer)
    scene = Image.new("RGBA", (W, H), (0, 0, 0, 255))
    scene.paste(sky, (0, 0))

    # three rows of buildings, the farther ones paler in the evening haze
    rows = [(0.55, (84, 70, 112), 80, 300, 0.04, 60, 160),
            (0.30, (46, 44, 78), 160, 560, 0.13, 90, 200),
            (0.0, (24, 26, 46), 220, 900, 0.2, 110, 250)]
    lights_all = Image.new("RGBA", (W, horizon), (0, 0, 0, 0))
    for depth, colour, low, high, lit, min_w, max_w in rows:
        layer = Image.new("RGBA", (W, horizon), (0, 0, 0, 0))
        lights = Image.new("RGBA", (W, horizon), (0, 0, 0, 0))
        d, ld = ImageDraw.Draw(layer), ImageDraw.Draw(lights)
        # the nearest row leaves the left bank open for the bridge
        x = int(W * 0.31) if depth == 0.0 else -rnd.randint(0, 60)
        while x < W:
            bw = rnd.randint(min_w, max_w)
            bh = int(low + (high - low) * rnd.random() ** 1.8)
            if depth == 0.0 and abs(x + bw / 2 - W * 0.46) < 90:
                bw, bh = 170, 1180  # the landmark tower
                _tower(layer, d, ld, x, horizon, bw, bh, colour)
            else:
                _building(layer, d, ld, rnd, x, horizon, bw, bh, colour, lit, depth)
            x += bw + rnd.randint(-20 if depth > 0 else 4, 30)
        if depth > 0:
            tint = Image.new("RGBA", layer.size, haze + (0,))
            tint.putalpha(layer.getchannel("A").point(lambda v: int(v * depth * 0.9)))
            layer.alpha_composite(tint)
            lights = Image.blend(Image.new("RGBA", lights.size, (0, 0, 0, 0)), lights, 0.6 + 0.4 * (1 - depth))
        scene.alpha_composite(layer)
        lights_all.alpha_composite(lights)
    _bridge(scene, lights_all, W, horizon)
    scene.alpha_composite(lights_all.filter(ImageFilter.GaussianBlur(5)), (0, 0))
    scene.alpha_composite(lights_all, (0, 0))
    # the embankment with its street lights
    ed = ImageDraw.Draw(scene)
    ed.rectangle([0, horizon - 10, W, horizon], fill=(16, 16, 30, 255))
    glow = Image.new("RGBA", (W, 40), (0, 0, 0, 0))
    gd = ImageDraw.Draw(glow)
    for k in range(0, W, 44):
        gd.ellipse([k - 3, 24, k + 3, 30], fill=(255, 214, 150, 255))
    scene.alpha_composite(glow.filter(ImageFilter.GaussianBlur(4)), (0, horizon - 40))
    scene.alpha_composite(glow, (0, horizon - 40))
    # the river mirrors the city, smeared by the current and broken by ripples
    depth_px = H - horizon
    mirror = scene.crop((0, horizon - depth_px, W, horizon)).transpose(Image.FLIP_TOP_BOTTOM)
    mirror = mirror.resize((W // 2, depth_px // 8), Image.BOX).resize((W, depth_px), Image.BICUBIC)
    sharp = scene.crop((0, horizon - depth_px, W, horizon)).transpose(Image.FLIP_TOP_BOTTOM)
    sharp = sharp.filter(ImageFilter.BoxBlur(3))
    ripples = _value_noise((W // 40, depth_px // 3), 2, 3108).resize((W, depth_px), Image.BICUBIC)
    ripples = ripples.point(lambda v: 255 if v > 170 else int(v * 0.35))
    water = Image.composite(sharp, mirror, ripples)
    water = Image.blend(Image.new("RGBA", water.size, (10, 16, 36, 255)), water, 0.72)
    water.alpha_composite(skin.vertical_gradient(water.size, [(0, (16, 20, 44, 0)), (1, (6, 10, 24, 210))]))
    sparkle = _value_noise((W // 30, depth_px // 2), 2, 3109).resize((W, depth_px), Image.BICUBIC)
    sparkle = ImageChops.multiply(sparkle.point(lambda v: max(0, v - 175) * 5), _band_mask((W, depth_px), int(sun_x), 520))
    highlight = Image.new("RGBA", water.size, (255, 200, 140, 0))
    highlight.putalpha(sparkle)
    water.alpha_composite(highlight)
    scene.paste(water, (0, horizon))
    img = scene.resize((w, h), Image.LANCZOS)
    # a fine grain, as a photograph has
    grain = skin.noise((w, h), 6, seed=3110)
    img = Image.composite(img, Image.new("RGBA", (w, h), (255, 255, 255, 255)), grain.point(lambda v: 255 - max(0, v - 128) // 3))
    img = Image.composite(img, Image.new("RGBA", (w, h), (0, 0, 0, 255)), grain.point(lambda v: 255 - max(0, 128 - v) // 3))
    return img.convert("RGB")


def _band_mask(size, centre_x, half_width):
    row = Image.new("L", (size[0], 1), 0)
    px = row.load()
    for x in range(size[0]):
        px[x, 0] = int(255 * max(0.0, 1 - abs(x - centre_x) / half_width) ** 1.5)
    return row.resize(size)


def _facade(bw, bh, colour, sunlit):
    """A building face: darker at its foot, its sun-facing edge catching the light."""
    top = skin.mix(colour, (120, 110, 150), 0.35)
    face = skin.vertical_gradient((bw, bh), [(0, top), (1, colour)])
    edge = skin.horizontal_gradient((bw, bh), [(0, (0, 0, 0, 0)), (0.8, (0, 0, 0, 0)),
                                               (1, (240, 150, 110, int(90 * sunlit)))])
    face.alpha_composite(edge)
    return face


def _windows(ld, rnd, x0, y0, x1, y1, lit, glass=False):
    pitch_x, pitch_y = 12, 18
    floors_lit = {f for f in range((y1 - y0) // pitch_y) if rnd.random() < 0.07}
    for j, wy in enumerate(range(y0 + 10, y1 - 14, pitch_y)):
        whole_floor = j in floors_lit
        for wx in range(x0 + 8, x1 - 10, pitch_x):
            if whole_floor or rnd.random() < lit:
                warm = rnd.randint(0, 50)
                colour = (255, 206 + warm // 2, 130 + warm, 255) if rnd.random() > 0.15 else (200, 230, 255, 255)
                if glass:
                    ld.rectangle([wx - 2, wy, wx + 9, wy + 10], fill=colour[:3] + (150,))
                else:
                    ld.rectangle([wx, wy, wx + 6, wy + 10], fill=colour)


def _paste(layer, piece, x, y):
    """alpha_composite that accepts a piece reaching past the left edge."""
    if x < 0:
        piece = piece.crop((-x, 0, piece.width, piece.height))
        x = 0
    if piece.width > 0:
        layer.alpha_composite(piece, (x, y))


def _building(layer, d, ld, rnd, x, base, bw, bh, colour, lit, depth):
    top = base - bh
    sunlit = 1.0 - depth
    _paste(layer, _facade(bw, bh, colour, sunlit), x, top)
    style = rnd.random()
    body = colour + (255,)
    if style < 0.3 and bh > 300:
        # a setback tier and an antenna
        sw = int(bw * rnd.uniform(0.45, 0.7))
        sx = x + (bw - sw) // 2
        th = rnd.randint(60, 140)
        _paste(layer, _facade(sw, th, colour, sunlit), sx, top - th)
        mast = rnd.randint(80, 200)
        d.rectangle([sx + sw // 2 - 2, top - th - mast, sx + sw // 2 + 2, top - th], fill=body)
        if depth == 0.0:
            ld.ellipse([sx + sw // 2 - 5, top - th - mast - 10, sx + sw // 2 + 5, top - th - mast],
                       fill=(255, 60, 50, 255))
        _windows(ld, rnd, sx, top - th, sx + sw, top, lit)
    elif style < 0.45:
        # rooftop plant
        d.rectangle([x + bw // 5, top - 24, x + bw // 2, top], fill=body)
    glass = style > 0.82 and depth < 0.5
    if glass:
        mull = Image.new("RGBA", (bw, bh), (0, 0, 0, 0))
        md = ImageDraw.Draw(mull)
        for k in range(0, bw, 10):
            md.line([(k, 0), (k, bh)], fill=(10, 12, 24, 90), width=2)
        sheen = skin.vertical_gradient((bw, bh), [(0, (110, 90, 150, 120)), (0.6, (200, 130, 130, 90)),
                                                  (1, (240, 160, 120, 60))])
        sheen.alpha_composite(mull)
        _paste(layer, sheen, x, top)
    _windows(ld, rnd, x, top, x + bw, base, lit, glass)


def _tower(layer, d, ld, x, base, bw, bh, colour):
    """The landmark: a tall tower narrowing in three steps to a lit spire."""
    rnd = random.Random(3111)
    tiers = [(bw, int(bh * 0.55)), (int(bw * 0.78), int(bh * 0.25)), (int(bw * 0.56), int(bh * 0.12))]
    y = base
    for tw, th in tiers:
        tx = x + (bw - tw) // 2
        layer.alpha_composite(_facade(tw, th, colour, 1.0), (tx, y - th))
        _windows(ld, rnd, tx, y - th, tx + tw, y, 0.42)
        d.rectangle([tx - 4, y - th, tx + tw + 4, y - th + 8], fill=colour + (255,))
        y -= th
    cx = x + bw // 2
    d.polygon([(cx - 14, y), (cx + 14, y), (cx + 3, y - 160), (cx - 3, y - 160)], fill=colour + (255,))
    d.line([(cx, y - 160), (cx, y - 260)], fill=colour + (255,), width=5)
    ld.ellipse([cx - 7, y - 272, cx + 7, y - 258], fill=(255, 60, 50, 255))
    for k in range(3):
        ld.rectangle([x + 10, base - bh * (0.18 + k * 0.18), x + bw - 10, base - bh * (0.18 + k * 0.18) + 6],
                     fill=(255, 230, 190, 200))


def _bridge(scene, lights, W, horizon):
    """A cable-stayed bridge crossing the river on the left."""
    d = ImageDraw.Draw(scene)
    ld = ImageDraw.Draw(lights)
    deck = horizon - 60
    colour = (22, 24, 44, 255)
    d.rectangle([0, deck, int(W * 0.34), deck + 16], fill=colour)
    for px in (int(W * 0.07), int(W * 0.25)):
        d.polygon([(px - 16, horizon), (px - 5, deck - 440), (px + 5, deck - 440), (px + 16, horizon)], fill=colour)
        for k in range(1, 11):
            d.line([(px, deck - 420 + k * 14), (px - k * 40, deck)], fill=(44, 46, 72, 255), width=3)
            d.line([(px, deck - 420 + k * 14), (px + k * 40, deck)], fill=(44, 46, 72, 255), width=3)
        ld.ellipse([px - 7, deck - 458, px + 7, deck - 444], fill=(255, 60, 50, 255))
    for k in range(10, int(W * 0.34), 40):
        ld.ellipse([k - 4, deck - 8, k + 4, deck], fill=(255, 222, 160, 255))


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
    ImageDraw.Draw(shadow).ellipse([n * 0.2, n * 0.6, n * 0.8, n * 0.67], fill=120)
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
    ImageDraw.Draw(front).rectangle([n * 0.3, 0, n * 0.7, n * 0.44], fill=255)
    piece = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    piece.paste(ring_a, (0, 0), ImageChops.multiply(front, ring_a.getchannel("A")))
    img.alpha_composite(piece)
    # hearts
    for (hx, hy, hs, col) in ((0.5, 0.17, 0.075, (222, 48, 78)), (0.27, 0.16, 0.045, (240, 96, 120)),
                              (0.74, 0.19, 0.05, (236, 128, 32))):
        _heart(img, hx * n, hy * n, hs * n, col)
    # sparkles on the metal
    for (sx, sy, ss) in ((0.30, 0.30, 0.035), (0.70, 0.36, 0.03), (0.27, 0.52, 0.022)):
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
