"""The thirteen boss torsos, one per level's component, each drawn in a 256 x 256 frame.

Each returns where the face goes: (x, y, scale, with_mouth).
"""

import math

from neon import AMBER, BOARD, CYAN, INK, LIME, MAGENTA, ORANGE, RED, STEEL, WHITE, glow, halo
from svgkit import num, poly_path

METAL = [(0, "#c9d6da"), (45, STEEL), (100, "#33403f")]
DARK = [(0, "#2c3a40"), (100, "#0a0f12")]


def _shell(svg, d, stops, accent, width=2.5):
    svg.path(d, fill=svg.linear(stops, x1=0, y1=0, x2=100, y2=100))
    glow(svg, lambda **a: svg.path(d, **a), accent, width, strength=0.8, core=None)


def _rect_d(x, y, w, h, r):
    return (f"M{x + r} {y}L{x + w - r} {y}Q{x + w} {y} {x + w} {y + r}L{x + w} {y + h - r}Q{x + w} {y + h} {x + w - r} {y + h}"
            f"L{x + r} {y + h}Q{x} {y + h} {x} {y + h - r}L{x} {y + r}Q{x} {y} {x + r} {y}Z")


def connector(svg, accent):
    svg.path("M128 52C128 20 170 30 176 4", fill="none", stroke="#1b2429", stroke_width=16, stroke_linecap="round")
    glow(svg, lambda **a: svg.path("M128 52C128 20 170 30 176 4", **a), accent, 1.5, core=None)
    _shell(svg, poly_path([(52, 52), (204, 52), (188, 192), (68, 192)]), METAL, accent)
    svg.path(poly_path([(70, 132), (186, 132), (178, 180), (78, 180)]), fill=INK)
    for row, (y, n, x0) in enumerate(((146, 7, 86), (166, 6, 94))):
        for i in range(n):
            svg.circle(x0 + i * 14, y, 4, fill=AMBER, stroke=WHITE, stroke_width=0.8)
    for x in (40, 216):
        svg.circle(x, 80, 11, fill=svg.radial(METAL), stroke=accent, stroke_width=2)
        svg.line(x - 6, 80, x + 6, 80, stroke=INK, stroke_width=3)
    return 128, 96, 1.0, False


def fuse(svg, accent):
    svg.rect(82, 40, 92, 150, rx=40, fill=CYAN, fill_opacity=0.12, stroke=WHITE, stroke_width=2, stroke_opacity=0.6)
    zig = [(128, 56), (112, 76), (144, 96), (116, 112)]
    glow(svg, lambda **a: svg.polyline(zig, **a), ORANGE, 2.5)
    zig2 = [(138, 134), (112, 150), (140, 166), (128, 180)]
    glow(svg, lambda **a: svg.polyline(zig2, **a), ORANGE, 2.5)
    halo(svg, 122, 120, 22, AMBER, 0.8)
    for y in (26, 178):
        _shell(svg, _rect_d(74, y, 108, 30, 6), METAL, accent)
        svg.line(80, y + 10, 176, y + 10, stroke=WHITE, stroke_width=1.5, stroke_opacity=0.5)
    svg.rect(92, 48, 10, 120, rx=5, fill=WHITE, fill_opacity=0.18)
    return 128, 96, 0.85, True


def antenna(svg, accent):
    for k in (1, 2, 3):
        for side in (-1, 1):
            r = 14 * k
            d = f"M{num(128 + side * r * 0.7)} {num(30 - r * 0.7)}A{r} {r} 0 0 {1 if side > 0 else 0} {num(128 + side * r * 0.7)} {num(30 + r * 0.7)}"
            svg.path(d, fill="none", stroke=accent, stroke_width=3, stroke_opacity=1 - k * 0.25, stroke_linecap="round")
    svg.line(128, 30, 128, 96, stroke=STEEL, stroke_width=6)
    for y, w in ((50, 26), (68, 36), (86, 46)):
        svg.line(128 - w / 2, y, 128 + w / 2, y, stroke=STEEL, stroke_width=4, stroke_linecap="round")
    halo(svg, 128, 30, 16, accent, 0.9)
    svg.circle(128, 30, 6, fill=WHITE)
    _shell(svg, _rect_d(60, 92, 136, 104, 18), DARK, accent)
    for y in (176, 184):
        svg.line(80, y, 176, y, stroke=accent, stroke_width=2, stroke_opacity=0.5)
    return 128, 126, 1.0, True


def resistor(svg, accent):
    d = ("M96 40C60 40 56 70 72 90C80 100 80 130 72 140C56 160 60 196 96 196L160 196C196 196 200 160 184 140"
         "C176 130 176 100 184 90C200 70 196 40 160 40Z")
    _shell(svg, d, [(0, "#6a5238"), (50, "#3b2a1a"), (100, "#1a120a")], accent)
    for y, color in ((62, AMBER), (80, MAGENTA), (160, LIME), (178, "#ffd84a")):
        svg.rect(70, y - 5, 116, 10, fill=color, fill_opacity=0.9)
    return 128, 114, 0.9, True


def capacitor(svg, accent):
    _shell(svg, _rect_d(70, 40, 116, 156, 16), [(0, "#2a4c8a"), (60, "#142a55"), (100, "#0a1428")], accent)
    svg.rect(162, 44, 18, 148, fill=WHITE, fill_opacity=0.2)
    for y in range(60, 190, 26):
        svg.line(166, y, 176, y, stroke=WHITE, stroke_width=3)
    svg.ellipse(128, 46, 54, 10, fill=svg.linear(METAL), stroke=accent, stroke_width=1.5)
    svg.path("M110 46L146 46M128 38L128 54", stroke=INK, stroke_width=3)
    return 116, 110, 0.9, True


def inductor(svg, accent):
    svg.circle(128, 116, 72, fill="none", stroke="#2a1d12", stroke_width=40)
    for k in range(28):
        a = math.radians(k * 360 / 28)
        x0, y0 = 128 + 50 * math.cos(a), 116 + 50 * math.sin(a)
        x1, y1 = 128 + 94 * math.cos(a + 0.08), 116 + 94 * math.sin(a + 0.08)
        svg.line(x0, y0, x1, y1, stroke=ORANGE if k % 2 else AMBER, stroke_width=5, stroke_linecap="round")
    glow(svg, lambda **a: svg.circle(128, 116, 94, **a), accent, 2, strength=0.7, core=None)
    glow(svg, lambda **a: svg.circle(128, 116, 50, **a), accent, 2, strength=0.7, core=None)
    svg.circle(128, 116, 48, fill=INK, fill_opacity=0.85)
    return 128, 110, 0.78, True


def motor(svg, accent):
    for k in range(16):
        a = math.radians(k * 22.5)
        svg.line(128 + 60 * math.cos(a), 116 + 60 * math.sin(a), 128 + 84 * math.cos(a), 116 + 84 * math.sin(a),
                 stroke="#3a474c", stroke_width=10, stroke_linecap="round")
    svg.circle(128, 116, 66, fill=svg.radial(METAL, fx=35, fy=30))
    glow(svg, lambda **a: svg.circle(128, 116, 66, **a), accent, 2.5, strength=0.8, core=None)
    svg.circle(128, 116, 50, fill=svg.radial(DARK))
    for k in range(3):
        a = math.radians(-90 + k * 120)
        x, y = 128 + 40 * math.cos(a), 116 + 40 * math.sin(a)
        svg.circle(x, y, 4, fill=accent)
    return 128, 110, 0.8, True


def battery(svg, accent):
    svg.rect(106, 26, 44, 18, rx=4, fill=svg.linear(METAL), stroke=accent, stroke_width=1.5)
    _shell(svg, _rect_d(68, 40, 120, 158, 18), [(0, "#1f3a1c"), (60, "#0f2410"), (100, "#050d05")], accent)
    svg.rect(68, 150, 120, 48, rx=0, fill=svg.linear(METAL), fill_opacity=0.85)
    for i in range(3):
        svg.rect(84 + i * 30, 160, 24, 28, rx=3, fill=LIME, fill_opacity=0.9 - i * 0.25)
    svg.path("M84 60L100 60M92 52L92 68", stroke=WHITE, stroke_width=4, stroke_linecap="round")
    return 128, 100, 0.9, True


def vacuum_tube(svg, accent):
    glass = "M80 180L80 80C80 20 176 20 176 80L176 180Z"
    svg.path(glass, fill=svg.linear([(0, CYAN, 0.18), (100, MAGENTA, 0.12)]))
    svg.rect(100, 70, 56, 84, rx=4, fill="#39464c", stroke=STEEL, stroke_width=2)
    for y in range(76, 152, 10):
        svg.line(96, y, 160, y, stroke=STEEL, stroke_width=1.2, stroke_dasharray="4 3")
    glow(svg, lambda **a: svg.polyline([(118, 160), (122, 124), (128, 164), (134, 124), (138, 160)], **a), ORANGE, 2)
    halo(svg, 128, 150, 40, ORANGE, 0.5)
    glow(svg, lambda **a: svg.path(glass, **a), accent, 2, strength=0.8)
    svg.path("M92 60C96 40 110 34 120 32", fill="none", stroke=WHITE, stroke_width=4, stroke_opacity=0.5, stroke_linecap="round")
    _shell(svg, _rect_d(70, 176, 116, 26, 6), DARK, accent)
    return 128, 108, 0.85, True


def diode(svg, accent):
    svg.line(128, 6, 128, 44, stroke=STEEL, stroke_width=6)
    _shell(svg, _rect_d(76, 40, 104, 156, 30), DARK, accent)
    svg.rect(76, 164, 104, 16, fill="#d8e2e6")
    svg.path(poly_path([(104, 64), (152, 64), (128, 88)]), fill=accent, fill_opacity=0.85)
    svg.line(104, 90, 152, 90, stroke=accent, stroke_width=4)
    return 128, 124, 0.85, True


def led(svg, accent):
    for k in range(9):
        a = math.radians(-170 + k * 20)
        svg.line(128 + 84 * math.cos(a), 100 + 84 * math.sin(a), 128 + 112 * math.cos(a), 100 + 112 * math.sin(a),
                 stroke=accent, stroke_width=4, stroke_opacity=0.6, stroke_linecap="round")
    halo(svg, 128, 100, 100, accent, 0.45)
    dome = "M76 184L76 100C76 30 180 30 180 100L180 184Z"
    svg.path(dome, fill=svg.radial([(0, WHITE, 0.95), (40, accent, 0.75), (100, accent, 0.35)], cy=40))
    glow(svg, lambda **a: svg.path(dome, **a), accent, 2.5)
    svg.rect(68, 178, 120, 18, rx=4, fill=svg.linear([(0, accent), (100, INK)]), stroke=WHITE, stroke_width=1.2)
    return 128, 112, 0.9, True


def transistor(svg, accent):
    _shell(svg, _rect_d(76, 22, 104, 84, 6), METAL, accent)
    svg.circle(128, 50, 14, fill=INK, stroke=WHITE, stroke_width=1.5)
    _shell(svg, _rect_d(68, 96, 120, 100, 8), DARK, accent)
    svg.circle(84, 112, 3, fill=accent)
    return 128, 136, 0.9, True


def chip(svg, accent):
    for i in range(6):
        x = 64 + i * 26
        svg.polyline([(x, 120), (x - 8 + (i % 3) * 2, 168), (x - 12, 246)], fill="none", stroke=STEEL, stroke_width=7,
                     stroke_linecap="round", stroke_linejoin="round")
    _shell(svg, _rect_d(44, 56, 168, 110, 8), [(0, "#2b2f33"), (100, "#08090b")], accent)
    svg.path("M116 56A12 12 0 0 0 140 56Z", fill=INK, stroke=accent, stroke_width=1.5)
    svg.circle(62, 74, 5, fill=WHITE, fill_opacity=0.6)
    for x0, bits in ((56, (1, 0, 1, 1)), (170, (0, 1, 0, 0))):
        for j, bit in enumerate(bits):
            x = x0 + j * 8
            if bit:
                svg.line(x, 130, x, 142, stroke=LIME, stroke_width=2.5)
            else:
                svg.ellipse(x, 136, 3, 6, fill="none", stroke=LIME, stroke_width=2)
    return 128, 104, 0.95, True


# Level order: entry n-1 is the boss of level n.
BODIES = [
    ("connector", connector, MAGENTA),
    ("fuse", fuse, AMBER),
    ("antenna", antenna, CYAN),
    ("resistor", resistor, AMBER),
    ("capacitor", capacitor, CYAN),
    ("inductor", inductor, ORANGE),
    ("motor", motor, LIME),
    ("battery", battery, LIME),
    ("vacuum tube", vacuum_tube, MAGENTA),
    ("diode", diode, CYAN),
    ("LED", led, RED),
    ("transistor", transistor, AMBER),
    ("chip", chip, LIME),
]
