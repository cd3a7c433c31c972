"""Level 13 (chips): the props, hazards and background layer that make the level read as chips.

Integrated circuits in DIP and QFP packages with their pins and the notch, a processor die with its
grid of cores, a memory module, circuit board traces with vias, and the 0 and 1 bits that freeze the
Electron; lime is the level's accent. Digits are strokes, never text.
Yields (name, Svg, purpose) like every sprite module.
"""

import random

from neon import BOARD, BOARD_LIT, COPPER, INK, LIME, STEEL, WHITE, glow, halo
from svgkit import Svg, num

PACKAGE_TOP = "#2a3330"
PACKAGE_MID = "#161d1b"
PACKAGE_DARK = "#0a0f0e"
PIN = "#c9d6cf"
BG_W, BG_H = 1024, 512


def _zero(svg, cx, cy, h, color, width, strength=1.0):
    """The digit 0 as a stroked oval, h tall."""
    glow(svg, lambda **a: svg.ellipse(cx, cy, h * 0.3, h * 0.5, **a), color, width, strength)


def _one(svg, cx, cy, h, color, width, strength=1.0):
    """The digit 1 as strokes: the flag and the stem, with a foot."""
    pts = [(cx - h * 0.22, cy - h * 0.3), (cx + h * 0.05, cy - h * 0.5), (cx + h * 0.05, cy + h * 0.5)]
    glow(svg, lambda **a: svg.polyline(pts, **a), color, width, strength)
    glow(svg, lambda **a: svg.line(cx - h * 0.2, cy + h * 0.5, cx + h * 0.3, cy + h * 0.5, **a), color, width,
         strength)


def _digit(svg, bit, cx, cy, h, color, width, strength=1.0):
    (_one if bit else _zero)(svg, cx, cy, h, color, width, strength)


def _package(svg, x, y, w, h, rx=6):
    """A moulded black package body with a lit top edge."""
    svg.rect(x, y, w, h, rx=rx, fill=svg.linear([(0, PACKAGE_TOP), (40, PACKAGE_MID), (100, PACKAGE_DARK)]))
    svg.line(x + rx, y + 2, x + w - rx, y + 2, stroke=WHITE, stroke_width=1.2, stroke_opacity=0.25)
    glow(svg, lambda **a: svg.rect(x, y, w, h, rx=rx, **a), LIME, 1.4, strength=0.5, core=None)


def dip():
    """A dual in-line package seen from above: two rows of legs, the notch and pin-1 dot, a 1 on the lid."""
    svg = Svg(320, 160)
    halo(svg, 160, 80, 150, LIME, 0.1)
    for k in range(8):
        x = 42 + k * 32
        for y0, y1 in ((8, 30), (130, 152)):
            svg.rect(x, y0, 12, y1 - y0, rx=2, fill=svg.linear([(0, WHITE), (50, PIN), (100, STEEL)]))
    _package(svg, 24, 28, 272, 104, rx=8)
    # The notch at the pin-1 end and the dot beside it.
    svg.path("M24 62 A18 18 0 0 1 24 98 Z", fill=INK)
    svg.circle(50, 110, 6, fill=INK, stroke=LIME, stroke_width=1, stroke_opacity=0.5)
    _digit(svg, 1, 150, 80, 48, LIME, 3.0, 0.8)
    _digit(svg, 0, 196, 80, 48, LIME, 3.0, 0.8)
    return svg


def qfp():
    """A quad flat package: legs on all four sides, the corner notch and a bright die window."""
    svg = Svg(256, 256)
    halo(svg, 128, 128, 126, LIME, 0.14)
    leg = svg.linear([(0, WHITE), (50, PIN), (100, STEEL)])
    for k in range(10):
        o = 52 + k * 16
        svg.rect(o, 10, 7, 34, rx=1.5, fill=leg)
        svg.rect(o, 212, 7, 34, rx=1.5, fill=leg)
        svg.rect(10, o, 34, 7, rx=1.5, fill=leg)
        svg.rect(212, o, 34, 7, rx=1.5, fill=leg)
    _package(svg, 40, 40, 176, 176, rx=6)
    svg.path("M40 40 L72 40 L40 72 Z", fill=INK)
    svg.circle(70, 186, 6, fill=INK, stroke=LIME, stroke_width=1, stroke_opacity=0.5)
    svg.rect(88, 88, 80, 80, rx=4, fill=svg.radial([(0, "#d8ffb0"), (45, LIME), (100, "#1c3a0a")]))
    for k in range(1, 4):
        svg.line(88 + k * 20, 90, 88 + k * 20, 166, stroke=INK, stroke_width=1.2, stroke_opacity=0.5)
        svg.line(90, 88 + k * 20, 166, 88 + k * 20, stroke=INK, stroke_width=1.2, stroke_opacity=0.5)
    halo(svg, 128, 128, 50, LIME, 0.35)
    return svg


def die():
    """A processor die: the gold seal ring, a grid of cores, cache stripes and the bond pads."""
    svg = Svg(256, 256)
    halo(svg, 128, 128, 128, LIME, 0.16)
    svg.rect(8, 8, 240, 240, rx=4, fill=PACKAGE_DARK)
    glow(svg, lambda **a: svg.rect(8, 8, 240, 240, rx=4, **a), LIME, 1.6, strength=0.6, core=None)
    for k in range(14):
        o = 24 + k * 15.5
        for x, y in ((o, 14), (o, 236), (14, o), (236, o)):
            svg.rect(x, y, 6, 6, fill=PIN, fill_opacity=0.8)
    rng = random.Random(13)
    for row in range(4):
        for col in range(4):
            x, y = 34 + col * 48, 34 + row * 48
            lit = rng.random() < 0.4
            svg.rect(x, y, 42, 42, rx=2, fill=BOARD_LIT if lit else BOARD,
                     stroke=LIME, stroke_width=1.2, stroke_opacity=0.7 if lit else 0.35)
            for s in range(3):
                svg.line(x + 6, y + 10 + s * 11, x + 36, y + 10 + s * 11, stroke=LIME, stroke_width=2,
                         stroke_opacity=0.5 if lit else 0.2)
            if lit:
                halo(svg, x + 21, y + 21, 22, LIME, 0.3)
    return svg


def memory():
    """A memory module: a green board with a row of chips, the gold edge fingers and the key notch."""
    svg = Svg(384, 128)
    svg.rect(6, 10, 372, 96, rx=6, fill=svg.linear([(0, "#1d4a2a"), (100, "#0c2414")]))
    glow(svg, lambda **a: svg.rect(6, 10, 372, 96, rx=6, **a), LIME, 1.3, strength=0.5, core=None)
    for k in range(6):
        x = 20 + k * 60
        _package(svg, x, 22, 48, 54, rx=3)
        svg.circle(x + 8, 30, 2.5, fill=INK)
        _digit(svg, k % 2, x + 24, 50, 22, LIME, 1.6, 0.6)
    for k in range(40):
        x = 14 + k * 9.0
        if 180 <= x <= 196:
            continue  # the key notch
        svg.rect(x, 88, 6, 18, fill="#e8c35a", fill_opacity=0.9)
    svg.rect(180, 96, 16, 12, fill=INK)
    return svg


def board():
    """A patch of circuit board: traces bent at 45 degrees between vias, a few pads glowing."""
    svg = Svg(384, 192)
    svg.rect(0, 0, 384, 192, rx=10, fill=BOARD, fill_opacity=0.9)
    rng = random.Random(31)
    for k in range(9):
        y = 16 + k * 20
        x0 = rng.randrange(8, 60)
        x1 = x0 + rng.randrange(80, 160)
        dy = rng.choice((-20, 20))
        pts = [(x0, y), (x1, y), (x1 + 20, y + dy), (min(x1 + 200, 372), y + dy)]
        svg.polyline(pts, fill="none", stroke=COPPER, stroke_width=5, stroke_linejoin="round")
        svg.polyline(pts, fill="none", stroke=LIME, stroke_width=1.4, stroke_opacity=0.55)
        for x, yy in (pts[0], pts[-1]):
            svg.circle(x, yy, 5, fill=INK, stroke=LIME, stroke_width=1.6, stroke_opacity=0.8)
    for x, y in ((120, 40), (260, 120), (330, 60)):
        halo(svg, x, y, 16, LIME, 0.5)
    return svg


def bit(value):
    """A flying bit: a bright digit in a small dark badge, the thing that freezes the Electron."""
    svg = Svg(96, 96)
    halo(svg, 48, 48, 48, LIME, 0.5)
    svg.circle(48, 48, 30, fill=INK, fill_opacity=0.85)
    glow(svg, lambda **a: svg.circle(48, 48, 30, **a), LIME, 2.0, strength=0.6, core=None)
    _digit(svg, value, 48, 48, 36, LIME, 5.0)
    return svg


def emitter():
    """The chip that throws the bit streams: a small QFP whose die window pulses with data."""
    svg = Svg(128, 128)
    halo(svg, 64, 64, 64, LIME, 0.35)
    for k in range(5):
        o = 30 + k * 16
        for x, y, w, h in ((o, 6, 6, 20), (o, 102, 6, 20), (6, o, 20, 6), (102, o, 20, 6)):
            svg.rect(x, y, w, h, rx=1, fill=PIN)
    _package(svg, 22, 22, 84, 84, rx=5)
    svg.path("M22 22 L38 22 L22 38 Z", fill=INK)
    svg.rect(44, 44, 40, 40, rx=3, fill=svg.radial([(0, WHITE), (40, LIME), (100, "#1c3a0a")]))
    return svg


def background():
    """The chips' middle layer: a dim board of traces, chip outlines and stray bits; it tiles both ways."""
    svg = Svg(BG_W, BG_H)
    svg.rect(0, 0, BG_W, BG_H, fill="#050f06", fill_opacity=0.55)
    rng = random.Random(1013)
    # Bus lines run right across the tile, so they join the next tile at the same height.
    for y in (64, 192, 320, 448):
        svg.line(0, y, BG_W, y, stroke=LIME, stroke_width=2, stroke_opacity=0.16)
        svg.line(0, y + 8, BG_W, y + 8, stroke=LIME, stroke_width=1, stroke_opacity=0.1)
    for k in range(10):
        x = 60 + k * 96 + rng.randrange(-10, 10)
        y = rng.choice((64, 192, 320))
        w, h = rng.choice(((70, 40), (54, 54), (90, 34)))
        top = y + 20
        svg.rect(x, top, w, h, rx=3, fill="#0a1d0d", stroke=LIME, stroke_width=1.2, stroke_opacity=0.3)
        for p in range(int(w // 12)):
            px = x + 6 + p * 12
            svg.line(px, top, px, top - 10, stroke=LIME, stroke_width=2, stroke_opacity=0.22)
            svg.line(px, top + h, px, top + h + 10, stroke=LIME, stroke_width=2, stroke_opacity=0.22)
        # A trace from the chip up to its bus.
        svg.line(x + w / 2, top - 10, x + w / 2, y, stroke=LIME, stroke_width=1.4, stroke_opacity=0.2)
    for k in range(22):
        x, y = rng.randrange(30, BG_W - 30), rng.randrange(30, BG_H - 30)
        value = rng.randrange(2)
        h = rng.choice((14, 18, 24))
        if value:
            pts = [(x - h * 0.2, y - h * 0.3), (x, y - h * 0.5), (x, y + h * 0.5)]
            svg.polyline(pts, fill="none", stroke=LIME, stroke_width=1.8, stroke_opacity=0.28)
        else:
            svg.ellipse(x, y, h * 0.3, h * 0.5, fill="none", stroke=LIME, stroke_width=1.8, stroke_opacity=0.28)
    for k in range(30):
        svg.circle(rng.randrange(10, BG_W - 10), rng.randrange(10, BG_H - 10), 2.2, fill=LIME,
                   fill_opacity=0.3)
    return svg


def _near_chip(svg, x, h, w, bit):
    """A package seen edge on along the bottom of the near layer: the body on its legs, a digit lit."""
    top = BG_H - h
    for k in range(int(w // 16)):
        px = x + 8 + k * 16
        svg.rect(px, BG_H - 26, 6, 26, fill="#1a2a1e")
    svg.rect(x, top, w, h - 24, rx=5, fill="#040a05", stroke=LIME, stroke_width=2, stroke_opacity=0.35)
    svg.circle(x + 12, top + 12, 4, fill="none", stroke=LIME, stroke_width=1.4, stroke_opacity=0.35)
    cx, cy, dh = x + w / 2, top + (h - 24) / 2, min(40, (h - 24) * 0.5)
    if bit:
        pts = [(cx - dh * 0.22, cy - dh * 0.3), (cx + dh * 0.05, cy - dh * 0.5), (cx + dh * 0.05, cy + dh * 0.5)]
        svg.polyline(pts, fill="none", stroke=LIME, stroke_width=3, stroke_opacity=0.3, stroke_linecap="round")
    else:
        svg.ellipse(cx, cy, dh * 0.3, dh * 0.5, fill="none", stroke=LIME, stroke_width=3, stroke_opacity=0.3)


def near():
    """The chips' near layer: packages on their legs along a board edge; none crosses the tile's sides."""
    svg = Svg(BG_W, BG_H)
    svg.rect(0, BG_H - 18, BG_W, 18, fill=BOARD, fill_opacity=0.6)
    rng = random.Random(2013)
    x = 24
    while x < BG_W - 120:
        w = rng.choice((80, 112, 144))
        _near_chip(svg, x, rng.randrange(90, 200), w, rng.randrange(2))
        x += w + rng.randrange(50, 120)
    return svg


def sprites():
    yield "chip_dip", dip(), "level 13 prop: DIP chip with legs, notch and pin-1 dot (behind the play)"
    yield "chip_qfp", qfp(), "level 13 prop: QFP chip with legs on four sides and a die window"
    yield "chip_die", die(), "level 13 prop: processor die with its grid of cores and bond pads"
    yield "chip_memory", memory(), "level 13 prop: memory module with chips and edge fingers"
    yield "chip_board", board(), "level 13 prop: circuit board patch with traces and vias"
    yield "chip_bit_0", bit(0), "level 13 hazard: the flying 0 bit that freezes the Electron"
    yield "chip_bit_1", bit(1), "level 13 hazard: the flying 1 bit that freezes the Electron"
    yield "chip_emitter", emitter(), "level 13 hazard: the chip that throws the bit streams"
    yield "chip_bg_near", near(), "level 13 near parallax layer: chip packages along the bottom"
    yield "chip_bg_mid", background(), "level 13 middle parallax layer: board, buses, chips and bits"
