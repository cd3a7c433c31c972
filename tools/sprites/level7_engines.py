"""Level 7 (engines): the props and background layers that make the level read as engines.

Electric motors with the M of their schematic symbol, turning rotors, turbine housings, cooling fins,
the floor vents the updrafts rise from and the rails the live cables ride on; lime is the level's accent.
Yields (name, Svg, purpose) like every sprite module.
"""

import math
import random

from neon import AMBER, BOARD, BOARD_LIT, ICE, INK, LIME, STEEL, WHITE, glow, halo
from svgkit import Svg, num, poly_path

HOUSING_TOP = "#2c4a3a"
HOUSING_MID = "#16281f"
HOUSING_DARK = "#08120d"
BG_W, BG_H = 1024, 512


def _m_symbol(svg, cx, cy, r, width=3.0):
    """The motor's schematic symbol: a circle with an M drawn in strokes."""
    svg.circle(cx, cy, r, fill=INK)
    glow(svg, lambda **a: svg.circle(cx, cy, r, **a), LIME, width)
    m = [(cx - r * 0.48, cy + r * 0.45), (cx - r * 0.48, cy - r * 0.45), (cx, cy + r * 0.15),
         (cx + r * 0.48, cy - r * 0.45), (cx + r * 0.48, cy + r * 0.45)]
    glow(svg, lambda **a: svg.polyline(m, **a), LIME, width)


def _ribs(svg, x0, x1, top, bottom, step, color=HOUSING_TOP):
    """Cooling ribs along a housing: raised bars with a lit edge."""
    x = x0
    while x <= x1:
        svg.rect(x, top, step * 0.45, bottom - top, rx=2, fill=color)
        svg.line(x + 1, top + 2, x + 1, bottom - 2, stroke=WHITE, stroke_width=0.8, stroke_opacity=0.25)
        x += step


def motor():
    """A side view of an electric motor: finned body, end bell and shaft, terminal box with the M."""
    svg = Svg(320, 240)
    halo(svg, 160, 140, 150, LIME, 0.12)
    body = svg.linear([(0, HOUSING_TOP), (45, HOUSING_MID), (100, HOUSING_DARK)])
    svg.rect(70, 80, 200, 120, rx=18, fill=body)
    _ribs(svg, 84, 250, 86, 194, 14)
    glow(svg, lambda **a: svg.rect(70, 80, 200, 120, rx=18, **a), LIME, 2.0, strength=0.6, core=None)
    # End bell and shaft on the left, where the rotor is mounted.
    svg.path("M70 92 L40 104 L40 176 L70 188 Z", fill=svg.linear([(0, STEEL), (100, "#2e3b3f")], x2=100, y2=0))
    svg.rect(6, 132, 36, 16, rx=4, fill=svg.linear([(0, WHITE), (50, STEEL), (100, "#3d4b50")]))
    halo(svg, 12, 140, 14, LIME, 0.5)
    # Terminal box on top with the symbol.
    svg.rect(130, 22, 84, 62, rx=8, fill=svg.linear([(0, BOARD_LIT), (100, BOARD)]))
    glow(svg, lambda **a: svg.rect(130, 22, 84, 62, rx=8, **a), LIME, 1.4, strength=0.5, core=None)
    _m_symbol(svg, 172, 53, 22)
    # Feet bolted to the board.
    for fx in (92, 226):
        svg.path(poly_path([(fx - 14, 200), (fx + 14, 200), (fx + 24, 226), (fx - 24, 226)]), fill=HOUSING_MID)
        svg.circle(fx, 216, 3.5, fill=STEEL)
    svg.rect(50, 226, 220, 6, rx=3, fill=HOUSING_DARK)
    # Power leads into the terminal box.
    for i, color in enumerate((AMBER, LIME)):
        d = f"M{214 + i * 8} {40 + i * 14} C{260 + i * 6} {30 + i * 10} {300} {60 + i * 20} {318} {96 + i * 12}"
        svg.path(d, fill="none", stroke=color, stroke_width=3, stroke_opacity=0.7, stroke_linecap="round")
    return svg


def rotor():
    """A fan rotor seen face on: five swept blades round a hub, inside a ring; it is turned in game."""
    svg = Svg(192, 192)
    c = 96
    halo(svg, c, c, 96, LIME, 0.22)
    svg.circle(c, c, 88, fill=HOUSING_DARK, fill_opacity=0.85)
    glow(svg, lambda **a: svg.circle(c, c, 86, **a), LIME, 2.4, strength=0.8)
    blade_fill = svg.linear([(0, "#d6ffb0"), (40, LIME), (100, "#2f5a12")])
    for k in range(5):
        a = math.radians(k * 72)
        # A blade sweeps back from the hub to the rim: two arcs between root and tip.
        root = [(c + 18 * math.cos(a + s), c + 18 * math.sin(a + s)) for s in (-0.45, 0.45)]
        tip_a = a + 0.75
        tip = [(c + 80 * math.cos(tip_a + s), c + 80 * math.sin(tip_a + s)) for s in (-0.22, 0.22)]
        ctrl = (c + 62 * math.cos(a + 0.2), c + 62 * math.sin(a + 0.2))
        d = (f"M{num(root[0][0])} {num(root[0][1])} Q{num(ctrl[0])} {num(ctrl[1])} {num(tip[0][0])} {num(tip[0][1])} "
             f"L{num(tip[1][0])} {num(tip[1][1])} Q{num(ctrl[0] + 8)} {num(ctrl[1] + 8)} {num(root[1][0])} {num(root[1][1])} Z")
        svg.path(d, fill=blade_fill, fill_opacity=0.9, stroke=WHITE, stroke_width=1, stroke_opacity=0.5)
    svg.circle(c, c, 22, fill=svg.radial([(0, WHITE), (40, STEEL), (100, "#24302f")]))
    svg.circle(c, c, 7, fill=INK)
    halo(svg, c, c, 14, LIME, 0.6)
    return svg


def turbine():
    """A turbine housing: a banded nacelle with a wide intake on the left and a hot exhaust on the right."""
    svg = Svg(384, 192)
    halo(svg, 190, 96, 180, LIME, 0.1)
    shell = svg.linear([(0, HOUSING_TOP), (50, HOUSING_MID), (100, HOUSING_DARK)])
    svg.path("M50 18 C150 6 260 26 330 54 L330 138 C260 166 150 186 50 174 Z", fill=shell)
    glow(svg, lambda **a: svg.path("M50 18 C150 6 260 26 330 54 L330 138 C260 166 150 186 50 174 Z", **a),
         LIME, 1.8, strength=0.55, core=None)
    for x, inset in ((110, 8), (170, 12), (230, 20), (290, 30)):
        svg.line(x, 14 + inset, x, 178 - inset, stroke=LIME, stroke_width=2.2, stroke_opacity=0.45)
        svg.line(x + 4, 14 + inset, x + 4, 178 - inset, stroke=INK, stroke_width=2, stroke_opacity=0.6)
    # The intake: a deep ring with stator vanes.
    svg.ellipse(52, 96, 30, 80, fill=INK)
    glow(svg, lambda **a: svg.ellipse(52, 96, 30, 80, **a), LIME, 2.6)
    for k in range(9):
        y = 30 + k * 16.5
        svg.line(40, y, 64, y + 6, stroke=STEEL, stroke_width=2.2, stroke_opacity=0.8)
    svg.ellipse(52, 96, 9, 22, fill=svg.radial([(0, WHITE), (60, STEEL), (100, "#2a3434")]))
    # The exhaust glows hot.
    svg.ellipse(330, 96, 14, 42, fill=svg.radial([(0, WHITE), (30, AMBER), (100, "#3a1a05")]))
    halo(svg, 340, 96, 44, AMBER, 0.45)
    _m_symbol(svg, 200, 96, 20, width=2.2)
    return svg


def fins():
    """A block of cooling fins, the heat sink on an engine's flank."""
    svg = Svg(256, 128)
    svg.rect(8, 96, 240, 26, rx=4, fill=HOUSING_MID)
    glow(svg, lambda **a: svg.rect(8, 96, 240, 26, rx=4, **a), LIME, 1.2, strength=0.5, core=None)
    for k in range(12):
        x = 16 + k * 19.5
        h = 78 - (k % 2) * 10
        svg.rect(x, 96 - h, 10, h, rx=2, fill=svg.linear([(0, "#4f6a58"), (100, HOUSING_DARK)]))
        svg.line(x + 1.5, 98 - h, x + 1.5, 94, stroke=WHITE, stroke_width=0.9, stroke_opacity=0.3)
    for x in (40, 128, 216):
        halo(svg, x, 110, 8, LIME, 0.5)
        svg.circle(x, 110, 2.2, fill=LIME)
    return svg


def vent():
    """The floor vent an updraft rises from: a ducted fan outlet with a grille and chevrons pointing up."""
    svg = Svg(256, 96)
    halo(svg, 128, 30, 120, ICE, 0.25)
    svg.path("M10 94 L30 30 L226 30 L246 94 Z", fill=svg.linear([(0, HOUSING_TOP), (100, HOUSING_DARK)]))
    svg.rect(22, 20, 212, 16, rx=6, fill=INK)
    glow(svg, lambda **a: svg.rect(22, 20, 212, 16, rx=6, **a), LIME, 2.2)
    for k in range(11):
        x = 34 + k * 19
        svg.line(x, 22, x, 34, stroke=STEEL, stroke_width=2.4)
    for k, y in enumerate((58, 76)):
        pts = [(98, y + 8), (128, y - 6), (158, y + 8)]
        glow(svg, lambda **a: svg.polyline(pts, **a), ICE, 2.4, strength=0.9 - k * 0.3)
    return svg


def cable_rail():
    """The guide rail a live cable sweeps up and down on: its travel stays readable while it is away."""
    svg = Svg(32, 256)
    svg.rect(11, 6, 10, 244, rx=4, fill=HOUSING_DARK)
    svg.rect(13, 8, 6, 240, rx=3, fill=svg.linear([(0, "#3b4d44"), (100, "#18231d")], x2=100, y2=0))
    for y in range(20, 250, 24):
        svg.line(9, y, 23, y, stroke=AMBER, stroke_width=1.6, stroke_opacity=0.55)
    for y in (6, 250):
        svg.circle(16, y, 6, fill=STEEL)
        halo(svg, 16, y, 10, AMBER, 0.5)
    return svg


def _bg_motor(svg, x, base, scale, rng):
    w, h = 150 * scale, 80 * scale
    top = base - h
    svg.rect(x, top, w, h, rx=12 * scale, fill="#0d2417")
    for k in range(int(w // (14 * scale))):
        svg.rect(x + 8 * scale + k * 14 * scale, top + 6 * scale, 5 * scale, h - 12 * scale, fill="#123320")
    svg.rect(x + w * 0.35, top - 26 * scale, w * 0.3, 26 * scale, rx=4, fill="#0f2a1b")
    cx, cy, r = x + w * 0.5, top - 13 * scale, 9 * scale
    svg.circle(cx, cy, r, fill="none", stroke=LIME, stroke_width=1.6, stroke_opacity=0.45)
    m = [(cx - r * 0.5, cy + r * 0.45), (cx - r * 0.5, cy - r * 0.45), (cx, cy + r * 0.1),
         (cx + r * 0.5, cy - r * 0.45), (cx + r * 0.5, cy + r * 0.45)]
    svg.polyline(m, fill="none", stroke=LIME, stroke_width=1.6, stroke_opacity=0.45)
    # A rotor disc on the end bell.
    fx, fy = x - 6 * scale, top + h * 0.5
    svg.circle(fx, fy, 30 * scale, fill="#0a1c12", stroke=LIME, stroke_width=1.4, stroke_opacity=0.35)
    for k in range(4):
        a = math.radians(k * 90 + rng.randrange(0, 90))
        svg.line(fx, fy, fx + 26 * scale * math.cos(a), fy + 26 * scale * math.sin(a),
                 stroke=LIME, stroke_width=4 * scale, stroke_opacity=0.25, stroke_linecap="round")


def background():
    """The engines' middle layer: rows of motors and belts in dim green, tiling side by side and up and down."""
    svg = Svg(BG_W, BG_H)
    svg.rect(0, 0, BG_W, BG_H, fill="#061109", fill_opacity=0.55)
    rng = random.Random(7)
    for row, base in enumerate((200, 440)):
        x = 40 + row * 110
        while x + 190 < BG_W:
            scale = rng.choice((0.8, 1.0, 1.2))
            _bg_motor(svg, x, base, scale, rng)
            x += 260 + rng.randrange(0, 60)
        # A drive belt along the row's feet: leaves both edges at the same height, so it tiles.
        svg.line(0, base + 8, BG_W, base + 8, stroke=LIME, stroke_width=2, stroke_opacity=0.22)
        svg.line(0, base + 14, BG_W, base + 14, stroke=LIME, stroke_width=1, stroke_opacity=0.15)
    for k in range(26):
        x, y = rng.randrange(20, BG_W - 20), rng.randrange(20, BG_H - 20)
        svg.circle(x, y, 1.6, fill=LIME, fill_opacity=0.35)
    return svg


def sprites():
    yield "engine_motor", motor(), "level 7 prop: electric motor with the M symbol (behind the play)"
    yield "engine_rotor", rotor(), "level 7 prop: fan rotor, turned by the scene"
    yield "engine_turbine", turbine(), "level 7 prop: turbine housing with intake and exhaust"
    yield "engine_fins", fins(), "level 7 prop: cooling fins"
    yield "engine_vent", vent(), "level 7 updraft: floor vent the air current rises from"
    yield "engine_cable_rail", cable_rail(), "level 7 live cable: the rail it sweeps along"
    yield "engine_bg_mid", background(), "level 7 middle parallax layer: motors and belts"
