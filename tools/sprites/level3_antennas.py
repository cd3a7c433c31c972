"""Level 3 (antennas): the props and background layers that make the level read as antennas.

Lattice masts, dish antennas and whip antennas stand behind the play at 32 px per world unit times
two, so they stay crisp when the camera shows 12 units. The ground wave is the one hazard drawn here:
a wavefront that runs along the ground from a mast's foot. Yields (name, Svg, purpose) like every
sprite module.
"""

import math
import random

from neon import CYAN, INK, MAGENTA, RED, STEEL, WHITE, glow, glow_path, halo
from svgkit import Svg, num, poly_path

PX = 64  # sprite pixels per world unit
MAST_STEEL = "#3d5a63"
MAST_DARK = "#142a31"


def lattice_mast():
    """A tapering lattice tower, 3 x 9 units, with cross bracing, guy rings and a lit tip."""
    w, h = 3 * PX, 9 * PX
    svg = Svg(w, h)
    cx, top, bottom = w / 2, 40, h - 4
    half_bottom, half_top = 74, 10

    def half_at(y):
        return half_top + (half_bottom - half_top) * (y - top) / (bottom - top)

    # Faint light behind the tower so it separates from the dark background.
    svg.rect(cx - half_bottom, top, 2 * half_bottom, bottom - top, fill=svg.linear(
        [(0, CYAN, 0), (70, CYAN, 0.05), (100, CYAN, 0.1)]))
    legs = [(cx - half_top, top), (cx - half_bottom, bottom)], [(cx + half_top, top), (cx + half_bottom, bottom)]
    for (x0, y0), (x1, y1) in legs:
        svg.line(x0, y0, x1, y1, stroke=MAST_DARK, stroke_width=11, stroke_linecap="round")
        svg.line(x0, y0, x1, y1, stroke=MAST_STEEL, stroke_width=6, stroke_linecap="round")
    # Cross bracing: an X in every bay, bays shrinking towards the top.
    ys, y = [], bottom
    while y > top + 20:
        ys.append(y)
        y -= 22 + 48 * (y - top) / (bottom - top)
    ys.append(top + 8)
    for y0, y1 in zip(ys, ys[1:]):
        a, b = half_at(y0), half_at(y1)
        svg.line(cx - a, y0, cx + b, y1, stroke=MAST_STEEL, stroke_width=2.5, stroke_opacity=0.9)
        svg.line(cx + a, y0, cx - b, y1, stroke=MAST_STEEL, stroke_width=2.5, stroke_opacity=0.9)
        svg.line(cx - b, y1, cx + b, y1, stroke=MAST_STEEL, stroke_width=3)
    # Two panel antennas near the top and a warning light at the tip.
    for side in (-1, 1):
        x = cx + side * (half_at(top + 90) + 6)
        svg.rect(x - 6, top + 70, 12, 46, rx=3, fill=INK, stroke=CYAN, stroke_width=2, stroke_opacity=0.7)
    svg.line(cx, top, cx, 6, stroke=STEEL, stroke_width=4, stroke_linecap="round")
    halo(svg, cx, 10, 28, RED, 0.7)
    svg.circle(cx, 10, 6, fill=RED)
    svg.circle(cx - 1.5, 8.5, 2.2, fill=WHITE, fill_opacity=0.8)
    # A concrete foot.
    svg.rect(cx - half_bottom - 8, bottom - 10, 2 * half_bottom + 16, 12, rx=3, fill="#1c2b30")
    return svg


def dish():
    """A dish antenna on a short pylon, 4 x 4 units, looking up and to the left."""
    w = h = 4 * PX
    svg = Svg(w, h)
    cx = w / 2
    # Pylon and yoke.
    svg.polygon([(cx - 18, h - 4), (cx + 18, h - 4), (cx + 8, 150), (cx - 8, 150)], fill=MAST_DARK,
                stroke=MAST_STEEL, stroke_width=3)
    svg.rect(cx - 34, h - 12, 68, 10, rx=3, fill="#1c2b30")
    with svg.group(transform=f"rotate(-28 {num(cx)} 130)"):
        # The bowl: a half ellipse, lit rim, and the feed horn on its struts.
        bowl = f"M{num(cx - 100)} 120 A100 44 0 0 0 {num(cx + 100)} 120 Z"
        svg.path(bowl, fill=svg.linear([(0, "#1f3d45"), (100, "#0a161a")]), stroke=MAST_STEEL, stroke_width=4)
        glow(svg, lambda **a: svg.line(cx - 100, 120, cx + 100, 120, **a), CYAN, 3, 0.8)
        svg.line(cx - 70, 125, cx, 40, stroke=STEEL, stroke_width=3)
        svg.line(cx + 70, 125, cx, 40, stroke=STEEL, stroke_width=3)
        svg.rect(cx - 8, 28, 16, 16, rx=3, fill=INK, stroke=CYAN, stroke_width=2)
        halo(svg, cx, 36, 22, CYAN, 0.6)
        # Arcs of the beam leaving the feed.
        for r, o in ((26, 0.7), (42, 0.45), (58, 0.25)):
            svg.path(f"M{num(cx - r * 0.7)} {num(36 - r * 0.7)} A{r} {r} 0 0 1 {num(cx + r * 0.7)} {num(36 - r * 0.7)}",
                     fill="none", stroke=CYAN, stroke_width=3, stroke_opacity=o, stroke_linecap="round")
    return svg


def whip(lit):
    """A whip antenna on a base coil, 1 x 5 units; `lit` chooses the frame of the blinking tip."""
    w, h = 1 * PX, 5 * PX
    svg = Svg(w, h)
    cx = w / 2
    svg.rect(cx - 16, h - 14, 32, 12, rx=3, fill="#1c2b30")
    for i in range(5):
        y = h - 20 - i * 7
        svg.ellipse(cx, y, 11, 3.5, fill="none", stroke=MAGENTA, stroke_width=2.5, stroke_opacity=0.8)
    svg.path(f"M{num(cx)} {h - 50} Q{num(cx + 4)} 120 {num(cx)} 18", fill="none", stroke=STEEL, stroke_width=3,
             stroke_linecap="round")
    if lit:
        halo(svg, cx, 14, 30, MAGENTA, 0.9)
        svg.circle(cx, 14, 7, fill=MAGENTA)
        svg.circle(cx, 14, 3, fill=WHITE)
    else:
        svg.circle(cx, 14, 6, fill="#4a1a44", stroke=MAGENTA, stroke_width=1.5, stroke_opacity=0.5)
    return svg


def ground_wave():
    """The wave that runs along the ground, 1 x 1.5 units: a bright crest between nested arcs on both
    sides, the same either way it runs."""
    w, h = 1 * PX, int(1.5 * PX)
    svg = Svg(w, h)
    cx, cy = w / 2, h * 0.6
    halo(svg, cx, cy, 36, CYAN, 0.55)
    for r, width, strength in ((26, 4, 1.0), (16, 3, 0.7)):
        dy = r * math.sin(math.radians(55))
        dx = r * math.cos(math.radians(55))
        for side in (-1, 1):
            x0 = cx + side * (6 + r * 0.5 - (r - dx))
            d = f"M{num(x0)} {num(cy - dy)} A{r} {r} 0 0 {0 if side < 0 else 1} {num(x0)} {num(cy + dy)}"
            glow_path(svg, d, CYAN, width, strength)
    glow(svg, lambda **a: svg.line(cx, cy - 38, cx, cy + 34, **a), CYAN, 4)
    return svg


def _mast_silhouette(svg, x, base, height, color, opacity):
    half = height * 0.09
    pts = [(x - half, base), (x - 2, base - height), (x + 2, base - height), (x + half, base)]
    svg.polygon(pts, fill="none", stroke=color, stroke_width=2, stroke_opacity=opacity)
    for k in range(1, 7):
        y = base - height * k / 7
        a = half * (1 - k / 7) + 2
        svg.line(x - a, y, x + a, y, stroke=color, stroke_width=1.5, stroke_opacity=opacity)
    svg.circle(x, base - height - 5, 3, fill=RED, fill_opacity=min(1, opacity * 2))


def skyline():
    """A far layer of mast silhouettes and rings of signal over a dark teal sky, 1024 x 512, repeating
    side by side; it is the middle row of the far layer, so only its sides have to meet."""
    W, H = 1024, 512
    rng = random.Random(303)
    svg = Svg(W, H)
    svg.rect(0, 0, W, H, fill="#04131a")
    for y in range(0, H, 32):
        svg.line(0, y, W, y, stroke=CYAN, stroke_width=1, stroke_opacity=0.05)
    for x in range(0, W, 32):
        svg.line(x, 0, x, H, stroke=CYAN, stroke_width=1, stroke_opacity=0.05)
    for x, height in ((90, 260), (310, 200), (540, 300), (760, 230), (930, 180)):
        for r in (60, 110, 160):
            cy = H - 40 - height - 5
            # A ring that leaves one side comes back on the other, so the tiles meet without a seam.
            for shift in (-W, 0, W):
                if x + shift + r > 0 and x + shift - r < W:
                    svg.circle(x + shift, cy, r, fill="none", stroke=CYAN, stroke_width=1.5, stroke_opacity=0.08)
        _mast_silhouette(svg, x, H - 40, height, "#2b6f7a", 0.6)
    for _ in range(40):
        x, y = rng.randrange(8, W - 8), rng.randrange(8, H - 200)
        svg.circle(x, y, 1.2, fill=CYAN, fill_opacity=0.4)
    return svg


def sprites():
    yield "antenna_mast", lattice_mast(), "level 3 prop: lattice mast behind the play, red tip light"
    yield "antenna_dish", dish(), "level 3 prop: dish antenna on a pylon, beam arcs from the feed"
    yield "antenna_whip_0", whip(False), "level 3 prop: whip antenna, tip dark"
    yield "antenna_whip_1", whip(True), "level 3 prop: whip antenna, tip lit"
    yield "antenna_ground_wave", ground_wave(), "level 3 hazard: wavefront running along the ground"
    yield "antenna_skyline", skyline(), "level 3 far background: masts and signal rings (tiles)"
