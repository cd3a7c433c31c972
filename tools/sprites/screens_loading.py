"""The loading screen's title card: the ZORVANTIS word mark, the spinning circuit emblem and the backdrop."""

import math
import random

from neon import AMBER, BOARD, COPPER, CYAN, INK, MAGENTA, WHITE, glow, glow_path, halo
from svgkit import Svg, num, poly_path

# The word mark's letters as strokes in a 60 x 100 cell, y down: chamfered corners, like traces on a board.
LETTERS = {
    "Z": [[(0, 0), (60, 0), (0, 100), (60, 100)]],
    "O": [[(14, 0), (46, 0), (60, 14), (60, 86), (46, 100), (14, 100), (0, 86), (0, 14), (14, 0)]],
    "R": [[(0, 100), (0, 0), (46, 0), (60, 14), (60, 38), (46, 52), (0, 52)], [(30, 52), (60, 100)]],
    "V": [[(0, 0), (30, 100), (60, 0)]],
    "A": [[(0, 100), (30, 0), (60, 100)], [(12, 64), (48, 64)]],
    "N": [[(0, 100), (0, 0), (60, 100), (60, 0)]],
    "T": [[(0, 0), (60, 0)], [(30, 0), (30, 100)]],
    "I": [[(30, 0), (30, 100)], [(16, 0), (44, 0)], [(16, 100), (44, 100)]],
    "S": [[(60, 14), (46, 0), (14, 0), (0, 14), (0, 36), (14, 50), (46, 50), (60, 64), (60, 86), (46, 100), (14, 100),
           (0, 86)]],
}


def _polyline_path(pts):
    return "M" + "L".join(f"{num(x)} {num(y)}" for x, y in pts)


def logo(word="ZORVANTIS"):
    """The game's name in cyan neon tubes over a magenta trace with solder pads at both ends."""
    k = 1.45  # cell scale
    cell, gap = 60 * k, 26 * k
    width = len(word) * cell + (len(word) - 1) * gap
    svg = Svg(1200, 260)
    x0, y0 = (svg.width - width) / 2, 36
    # A soft light behind the letters that fades out inside the sprite's own edges.
    fill = svg.radial([(0, CYAN, 0.16), (45, CYAN, 0.07), (100, CYAN, 0)])
    svg.ellipse(svg.width / 2, svg.height / 2, svg.width / 2, svg.height / 2, fill=fill)
    for i, letter in enumerate(word):
        left = x0 + i * (cell + gap)
        for stroke in LETTERS[letter]:
            d = _polyline_path([(left + x * k, y0 + y * k) for x, y in stroke])
            glow_path(svg, d, CYAN, 7.5)
    # The trace under the name: a bus line that bends down to a pad at each end.
    base = y0 + 100 * k + 26
    left, right = x0 - 20, x0 + width + 20
    trace = _polyline_path([(left - 30, base + 18), (left, base), (right, base), (right + 30, base + 18)])
    glow_path(svg, trace, MAGENTA, 3.2, strength=0.8)
    for x, y in ((left - 30, base + 18), (right + 30, base + 18)):
        svg.circle(x, y, 7, fill=INK)
        glow(svg, lambda **a: svg.circle(x, y, 7, **a), MAGENTA, 2.6)
    for i in range(1, 8):
        x = left + (right - left) * i / 8
        svg.circle(x, base, 3.2, fill=AMBER if i == 4 else MAGENTA)
    return svg


def emblem():
    """A chip at the heart of three electron orbits, ringed by pins: it turns while the game loads."""
    size = 512
    svg = Svg(size, size)
    c = size / 2
    halo(svg, c, c, c * 0.98, CYAN, 0.22)
    # The pin ring: short radial strokes, every fourth one longer so the turn can be seen.
    for i in range(48):
        a = math.radians(i * 7.5)
        r1, r2 = c * (0.84 if i % 4 else 0.80), c * 0.93
        color = AMBER if i % 12 == 0 else CYAN
        glow(svg, lambda **at: svg.line(c + r1 * math.cos(a), c + r1 * math.sin(a), c + r2 * math.cos(a),
                                        c + r2 * math.sin(a), **at), color, 3.2, strength=0.7, core=None)
    glow(svg, lambda **a: svg.circle(c, c, c * 0.77, **a), CYAN, 3.0, strength=0.8)
    # Three orbits at 60 degrees to one another, each with its electron.
    for i, color in enumerate((MAGENTA, CYAN, MAGENTA)):
        angle = i * 60
        with svg.group(transform=f"rotate({angle} {num(c)} {num(c)})"):
            glow(svg, lambda **a: svg.ellipse(c, c, c * 0.66, c * 0.24, **a), color, 3.4, strength=0.75)
        t = math.radians(angle)
        ex, ey = c + c * 0.66 * math.cos(t), c + c * 0.66 * math.sin(t)
        halo(svg, ex, ey, 26, WHITE, 0.5)
        svg.circle(ex, ey, 9, fill=WHITE)
    # The chip: a dark square with legs on every side and a bolt of light inside.
    half = c * 0.23
    for side in range(4):
        for j in range(-2, 3):
            along = j * half * 0.36
            pts = {0: (c + along, c - half, c + along, c - half - 16), 1: (c + half, c + along, c + half + 16, c + along),
                   2: (c + along, c + half, c + along, c + half + 16), 3: (c - half, c + along, c - half - 16, c + along)}[side]
            svg.line(*pts, stroke=AMBER, stroke_width=5, stroke_linecap="round")
    body = poly_path([(c - half, c - half), (c + half, c - half), (c + half, c + half), (c - half, c + half)])
    svg.path(body, fill=svg.linear([(0, BOARD, 1), (100, INK, 1)]))
    glow_path(svg, body, AMBER, 3.6)
    core = poly_path([(c + 8, c - 34), (c - 16, c + 4), (c - 2, c + 4), (c - 10, c + 34), (c + 16, c - 6), (c + 2, c - 6)])
    svg.path(core, fill=WHITE)
    glow_path(svg, core, CYAN, 2.0, core=None)
    svg.circle(c - half + 12, c - half + 12, 4, fill=CYAN)  # the pin-one mark
    return svg


def backdrop():
    """A dark board with faint copper traces and vias, lit from the centre and darker at the edges."""
    w, h = 1920, 1080
    # Rasterised at the frame's own 1280x720: a quarter of the pixels to make before the first frame.
    svg = Svg(w, h, raster=(1280, 720))
    svg.rect(0, 0, w, h, fill=svg.linear([(0, "#071820", 1), (100, INK, 1)]))
    rng = random.Random(15)
    for _ in range(46):
        x, y = rng.randrange(0, w, 40), rng.randrange(0, h, 40)
        pts = [(x, y)]
        for _ in range(rng.randint(2, 4)):
            dx, dy = rng.choice([(1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (1, -1)])
            step = rng.randrange(80, 320, 40)
            x, y = x + dx * step, y + dy * step
            pts.append((x, y))
        svg.path(_polyline_path(pts), fill="none", stroke=COPPER, stroke_width=4, stroke_opacity=0.3,
                 stroke_linejoin="round")
        for px, py in (pts[0], pts[-1]):
            svg.circle(px, py, 7, fill=INK, stroke=COPPER, stroke_width=3, stroke_opacity=0.4)
    halo(svg, w / 2, h * 0.42, h * 0.62, CYAN, 0.10)
    svg.rect(0, 0, w, h, fill=svg.radial([(55, INK, 0), (100, INK, 0.85)], r=72))
    return svg


def sprites():
    yield "loading_logo", logo(), "the ZORVANTIS word mark of the loading screen"
    yield "loading_emblem", emblem(), "the circuit emblem that spins on the loading screen"
    yield "loading_backdrop", backdrop(), "the loading screen's board backdrop"
