"""Level 8 (energy sources): the props and background layers that make the level read as energy sources.

Batteries with their + and - terminals and charge cells, a generator hall with its rotor window and
warning stripes, solar panels on their stands, lattice pylons of a power line, the insulated electrode
posts the bolts jump between, and a night sky of pylons with arcs hanging between them. Lime is the
level's accent, amber the battery jackets, violet-blue the night behind.
Yields (name, Svg, purpose) like every sprite module.
"""

import math
import random

from neon import AMBER, ICE, INK, LIME, STEEL, WHITE, bolt_points, glow, halo
from svgkit import Svg, num, poly_path

NIGHT_TOP = "#1a1838"
NIGHT_MID = "#0e0d24"
NIGHT_DARK = "#060512"
JACKET_TOP = "#3a3010"
JACKET_DARK = "#140f04"
BG_W, BG_H = 1024, 512


def _plus(svg, cx, cy, r, color, width=3.0):
    glow(svg, lambda **a: svg.line(cx - r, cy, cx + r, cy, **a), color, width)
    glow(svg, lambda **a: svg.line(cx, cy - r, cx, cy + r, **a), color, width)


def _minus(svg, cx, cy, r, color, width=3.0):
    glow(svg, lambda **a: svg.line(cx - r, cy, cx + r, cy, **a), color, width)


def _zigzag(x0, y0, x1, y1, steps, spread, rng):
    """A jagged arc from one point to another: the drawn stand-in for a spark."""
    pts = [(x0, y0)]
    for k in range(1, steps):
        t = k / steps
        nx, ny = -(y1 - y0), x1 - x0
        n = math.hypot(nx, ny) or 1
        off = rng.uniform(-spread, spread)
        pts.append((x0 + (x1 - x0) * t + nx / n * off, y0 + (y1 - y0) * t + ny / n * off))
    pts.append((x1, y1))
    return pts


def battery():
    """A standing battery cell: amber jacket, the + cap on top, the - base, a column of lit charge cells."""
    svg = Svg(160, 320)
    halo(svg, 80, 170, 150, LIME, 0.1)
    jacket = svg.linear([(0, JACKET_DARK), (30, JACKET_TOP), (55, "#5a4a14"), (100, JACKET_DARK)], x2=100, y2=0)
    svg.rect(24, 40, 112, 262, rx=16, fill=jacket)
    glow(svg, lambda **a: svg.rect(24, 40, 112, 262, rx=16, **a), AMBER, 2.0, strength=0.6, core=None)
    # The + cap and its knob.
    svg.rect(56, 14, 48, 30, rx=6, fill=svg.linear([(0, WHITE), (45, STEEL), (100, "#3d4b50")], x2=100, y2=0))
    halo(svg, 80, 20, 22, LIME, 0.45)
    # Charge cells: five bars, four lit, counted from the bottom up.
    for k in range(5):
        y = 250 - k * 38
        lit = k < 4
        svg.rect(46, y, 68, 28, rx=5, fill=LIME if lit else INK, fill_opacity=0.85 if lit else 0.9)
        if lit:
            svg.rect(50, y + 3, 60, 6, rx=3, fill=WHITE, fill_opacity=0.45)
        else:
            glow(svg, lambda **a: svg.rect(46, y, 68, 28, rx=5, **a), LIME, 1.0, strength=0.4, core=None)
    _plus(svg, 80, 70, 11, LIME)
    svg.rect(32, 300, 96, 12, rx=4, fill="#2a3034")
    _minus(svg, 80, 306, 9, ICE, 2.2)
    return svg


def battery_bank():
    """A lying bank of three cells wired in series: + to - links between them and fat leads out."""
    svg = Svg(384, 192)
    halo(svg, 192, 100, 180, AMBER, 0.08)
    for k in range(3):
        x = 20 + k * 122
        jacket = svg.linear([(0, "#5a4a14"), (40, JACKET_TOP), (100, JACKET_DARK)])
        svg.rect(x, 56, 104, 116, rx=12, fill=jacket)
        glow(svg, lambda **a: svg.rect(x, 56, 104, 116, rx=12, **a), AMBER, 1.6, strength=0.5, core=None)
        # Terminals: + on the left post, - on the right.
        svg.rect(x + 14, 38, 22, 20, rx=4, fill=STEEL)
        svg.rect(x + 68, 38, 22, 20, rx=4, fill="#4a585e")
        _plus(svg, x + 25, 90, 9, LIME, 2.6)
        _minus(svg, x + 79, 90, 9, ICE, 2.6)
        for b in range(3):
            svg.rect(x + 16 + b * 26, 126, 20, 30, rx=3, fill=LIME, fill_opacity=0.75 - b * 0.15)
    # The links: each cell's - post to the next one's +.
    for k in range(2):
        x0, x1 = 20 + k * 122 + 79, 20 + (k + 1) * 122 + 25
        d = f"M{x0} 40 C{x0 + 10} 14 {x1 - 10} 14 {x1} 40"
        glow(svg, lambda **a: svg.path(d, **a), LIME, 3.0, strength=0.7)
    for x, color in ((45, LIME), (345, ICE)):
        svg.path(f"M{x} 40 L{x} 12 L{x + (-40 if x < 100 else 38)} 4", fill="none", stroke=color,
                 stroke_width=4, stroke_opacity=0.75, stroke_linecap="round")
    return svg


def generator():
    """A generator hall seen from the side: a riveted housing, the rotor window, exciter coil, stripes."""
    svg = Svg(384, 288)
    halo(svg, 192, 150, 190, LIME, 0.1)
    body = svg.linear([(0, NIGHT_TOP), (40, "#242150"), (100, NIGHT_DARK)])
    svg.rect(24, 50, 336, 206, rx=20, fill=body)
    glow(svg, lambda **a: svg.rect(24, 50, 336, 206, rx=20, **a), LIME, 2.0, strength=0.55, core=None)
    for x in range(40, 350, 32):
        svg.circle(x, 62, 3, fill=STEEL, fill_opacity=0.7)
        svg.circle(x, 244, 3, fill=STEEL, fill_opacity=0.7)
    # The rotor window: copper windings round a bright core.
    svg.circle(130, 152, 74, fill=INK)
    glow(svg, lambda **a: svg.circle(130, 152, 74, **a), LIME, 2.6)
    for k in range(12):
        a = math.radians(k * 30)
        svg.line(130 + 26 * math.cos(a), 152 + 26 * math.sin(a), 130 + 66 * math.cos(a), 152 + 66 * math.sin(a),
                 stroke=AMBER, stroke_width=9, stroke_opacity=0.55, stroke_linecap="round")
    svg.circle(130, 152, 24, fill=svg.radial([(0, WHITE), (40, LIME), (100, "#1d3a08")]))
    halo(svg, 130, 152, 60, LIME, 0.35)
    # Exciter coil and the output busbars on the right.
    for k in range(7):
        svg.ellipse(262, 96 + k * 16, 46, 8, fill="none", stroke=AMBER, stroke_width=4, stroke_opacity=0.7)
    for k, color in enumerate((LIME, AMBER, ICE)):
        y = 222 - k * 0
        svg.rect(222 + k * 34, 196, 22, 46, rx=4, fill="#2b3036")
        halo(svg, 233 + k * 34, 196, 14, color, 0.6)
    # Warning stripes along the base, and the bolt of the high-voltage sign.
    for k in range(14):
        x = 28 + k * 24
        svg.path(poly_path([(x, 256), (x + 12, 256), (x + 24, 276), (x + 12, 276)]), fill=AMBER, fill_opacity=0.8)
    svg.rect(24, 256, 336, 20, fill="none", stroke=INK, stroke_width=2)
    svg.polygon(bolt_points(326, 96, 56), fill=LIME)
    glow(svg, lambda **a: svg.polygon(bolt_points(326, 96, 56), **a), LIME, 1.5, strength=0.8, core=None)
    # Exhaust stacks on the roof.
    for x in (70, 300):
        svg.rect(x - 12, 16, 24, 36, rx=4, fill="#1b1a3c")
        halo(svg, x, 16, 16, ICE, 0.35)
    return svg


def solar_panel():
    """A solar panel tilted on its stand: a grid of cells with a lit edge and a leg down to the ground."""
    svg = Svg(256, 224)
    halo(svg, 128, 80, 130, ICE, 0.1)
    frame = [(18, 110), (196, 20), (240, 70), (62, 160)]
    svg.path(poly_path(frame), fill="#0b1740")
    glow(svg, lambda **a: svg.path(poly_path(frame), **a), LIME, 1.8, strength=0.6, core=None)

    def lerp(p, q, t):
        return (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)

    # Grid lines between the near and far edges: 6 cells along, 3 across.
    for k in range(1, 6):
        t = k / 6
        a, b = lerp(frame[0], frame[1], t), lerp(frame[3], frame[2], t)
        svg.line(a[0], a[1], b[0], b[1], stroke=ICE, stroke_width=1.4, stroke_opacity=0.5)
    for k in range(1, 3):
        t = k / 3
        a, b = lerp(frame[0], frame[3], t), lerp(frame[1], frame[2], t)
        svg.line(a[0], a[1], b[0], b[1], stroke=ICE, stroke_width=1.4, stroke_opacity=0.5)
    # A glint of sun across the cells.
    svg.path(poly_path([lerp(frame[0], frame[1], 0.55), lerp(frame[0], frame[1], 0.7),
                        lerp(frame[3], frame[2], 0.45), lerp(frame[3], frame[2], 0.3)]),
             fill=WHITE, fill_opacity=0.16)
    svg.rect(120, 110, 16, 100, rx=4, fill="#2b3036")
    svg.path(poly_path([(90, 212), (166, 212), (150, 200), (106, 200)]), fill="#3d4b50")
    halo(svg, 128, 120, 10, LIME, 0.6)
    return svg


def pylon():
    """A lattice pylon of a power line: a tapering tower with two cross arms and hanging insulators."""
    svg = Svg(192, 448)
    halo(svg, 96, 90, 100, LIME, 0.12)
    steel = dict(stroke="#7d8fa8", stroke_width=4, stroke_linecap="round", fill="none")
    legs = [(60, 440), (96, 40), (132, 440)]
    svg.polyline(legs, **steel)
    # Cross bracing down the tower: Xs between the legs, narrowing to the top.
    for k in range(7):
        y0, y1 = 440 - k * 56, 440 - (k + 1) * 56
        w0, w1 = 36 * (y0 - 40) / 400, 36 * (y1 - 40) / 400
        svg.line(96 - w0, y0, 96 + w1, y1, stroke="#5c6b80", stroke_width=2.4)
        svg.line(96 + w0, y0, 96 - w1, y1, stroke="#5c6b80", stroke_width=2.4)
    for y, half in ((96, 84), (160, 64)):
        svg.line(96 - half, y, 96 + half, y, **steel)
        for x in (96 - half + 6, 96 + half - 6):
            for b in range(4):
                svg.ellipse(x, y + 8 + b * 7, 6, 3, fill=ICE, fill_opacity=0.75)
            halo(svg, x, y + 40, 12, LIME, 0.7)
            svg.circle(x, y + 40, 3, fill=WHITE)
    svg.polygon(bolt_points(96, 260, 34), fill=AMBER, fill_opacity=0.85)
    return svg


def electrode():
    """The post a bolt jumps from: a ribbed insulator stack on a base, its rail of travel, a ball on top."""
    svg = Svg(48, 320)
    svg.rect(20, 30, 8, 260, rx=3, fill="#262347")
    for y in range(44, 290, 20):
        svg.ellipse(24, y, 17, 6, fill=svg.linear([(0, WHITE), (40, ICE), (100, "#3d5566")], x2=100, y2=0),
                    fill_opacity=0.85)
    svg.rect(4, 292, 40, 24, rx=4, fill="#3d4b50")
    for x in (10, 38):
        svg.circle(x, 304, 3, fill=AMBER)
    svg.circle(24, 18, 15, fill=svg.radial([(0, WHITE), (45, LIME), (100, "#284d10")]))
    halo(svg, 24, 18, 24, LIME, 0.7)
    return svg


def _bg_pylon(svg, x, base, h, opacity):
    top = base - h
    c = dict(stroke="#2e2c62", stroke_width=3, stroke_opacity=opacity, fill="none")
    svg.polyline([(x - h * 0.12, base), (x, top), (x + h * 0.12, base)], **c)
    svg.line(x - h * 0.22, top + h * 0.16, x + h * 0.22, top + h * 0.16, **c)
    svg.line(x - h * 0.15, top + h * 0.3, x + h * 0.15, top + h * 0.3, **c)
    for k in range(5):
        y0, y1 = base - k * h / 5, base - (k + 1) * h / 5
        w0, w1 = h * 0.12 * (y0 - top) / h, h * 0.12 * (y1 - top) / h
        svg.line(x - w0, y0, x + w1, y1, stroke="#262454", stroke_width=1.5, stroke_opacity=opacity)
    return [(x - h * 0.22, top + h * 0.16), (x + h * 0.22, top + h * 0.16)]


def background():
    """The middle layer: a line of pylons across the night with cables sagging between them and a few
    arcs jumping across; the pylons stand at the same places on both edges, so it tiles."""
    svg = Svg(BG_W, BG_H)
    svg.rect(0, 0, BG_W, BG_H, fill=NIGHT_DARK, fill_opacity=0.35)
    rng = random.Random(8)
    for row, (base, h, opacity) in enumerate(((300, 230, 0.85), (500, 170, 0.6))):
        xs = [k * 256 + 128 * row for k in range(5)]
        arms = [_bg_pylon(svg, x, base, h, opacity) for x in xs]
        # Cables sag from each arm to the next tower's, and from the last one off the edge to the first
        # tower of the next tile.
        for k in range(len(xs) - 1):
            for side in (0, 1):
                (x0, y0), (x1, y1) = arms[k][side], arms[k + 1][side]
                mid = (x0 + x1) / 2
                svg.path(f"M{num(x0)} {num(y0)} Q{num(mid)} {num(y0 + 40)} {num(x1)} {num(y1)}", fill="none",
                         stroke=LIME, stroke_width=1.3, stroke_opacity=0.25 * opacity)
        # One arc per row between two towers: a spark where a cable hangs low.
        k = rng.randrange(0, len(xs) - 1)
        (x0, y0), (x1, y1) = arms[k][1], arms[k + 1][0]
        pts = _zigzag(x0, y0 + 18, x1, y1 + 18, 9, 10, rng)
        glow(svg, lambda **a: svg.polyline(pts, **a), LIME, 1.6, strength=0.45 * opacity, core=None)
    # Battery banks and a solar field along the foot of the far row.
    for k in range(6):
        x = 60 + k * 170 + rng.randrange(0, 30)
        svg.rect(x, 440, 60, 40, rx=6, fill="#1d1a08", fill_opacity=0.8)
        svg.rect(x + 10, 432, 10, 8, fill="#2a2a2a")
        svg.rect(x + 40, 432, 10, 8, fill="#2a2a2a")
        svg.rect(x + 8, 452, 44 * rng.choice((0.5, 0.75, 1.0)), 12, rx=3, fill=LIME, fill_opacity=0.3)
    for k in range(30):
        x, y = rng.randrange(10, BG_W - 10), rng.randrange(10, 200)
        svg.circle(x, y, rng.choice((1.0, 1.4, 1.8)), fill=WHITE, fill_opacity=0.35)
    return svg


def sprites():
    yield "energy_battery", battery(), "level 8 prop: standing battery cell with + and - terminals and charge cells"
    yield "energy_battery_bank", battery_bank(), "level 8 prop: three cells wired in series"
    yield "energy_generator", generator(), "level 8 prop: generator hall with rotor window and warning stripes"
    yield "energy_solar_panel", solar_panel(), "level 8 prop: solar panel on its stand"
    yield "energy_pylon", pylon(), "level 8 prop: lattice pylon of a power line"
    yield "energy_electrode", electrode(), "level 8 bolt: insulated post a bolt jumps from, its travel along it"
    yield "energy_bg_mid", background(), "level 8 middle parallax layer: pylons, power lines and arcs at night"
