"""Level 6 (inductors): the props and background layers that make the level read as inductors.

Copper wound on ferrite: solenoids whose field pulls (orange) or pushes (ice blue), toroid cores the
orbiting plugs circle, a big E-core choke, and dim backdrop coils, toroids and field-line loops.

Yields (name, Svg, purpose) like every sprite module.
"""

import math
import random

from backgrounds import H as BG_H
from backgrounds import board, lit_traces, spanning_trace, sparks, traces_with_vias, wrapped
from backgrounds import W as BG_W
from neon import AMBER, ICE, INK, ORANGE, WHITE, glow, halo
from svgkit import Svg, num

COPPER_LIT = "#ffb070"
COPPER_MID = "#d9732e"
COPPER_DARK = "#6b2a0c"
FERRITE = "#23272b"
FERRITE_LIT = "#4a5258"


def _ferrite_bar(svg, x, y, w, h):
    svg.rect(x, y, w, h, rx=min(w, h) * 0.18,
             fill=svg.linear([(0, FERRITE_LIT), (45, FERRITE), (100, "#0d0f11")]), stroke="#5d666c", stroke_width=1.5)


def _windings(svg, x0, x1, cy, half, turns, width):
    """Copper turns across a horizontal core: each one a lit front arc over a dark back stroke."""
    step = (x1 - x0) / turns
    for i in range(turns):
        x = x0 + step * (i + 0.5)
        svg.line(x + step * 0.25, cy - half, x - step * 0.25, cy + half, stroke=COPPER_DARK, stroke_width=width * 1.2,
                 stroke_linecap="round")
    for i in range(turns):
        x = x0 + step * (i + 0.5)
        d = f"M{num(x - step * 0.25)} {num(cy - half)}Q{num(x + step * 0.45)} {num(cy)} {num(x + step * 0.25)} {num(cy + half)}"
        svg.path(d, fill="none", stroke=COPPER_MID, stroke_width=width, stroke_linecap="round")
        svg.path(d, fill="none", stroke=COPPER_LIT, stroke_width=width * 0.35, stroke_opacity=0.9, stroke_linecap="round")


def _vertical_windings(svg, cx, y0, y1, half, turns, width):
    step = (y1 - y0) / turns
    for i in range(turns):
        y = y0 + step * (i + 0.5)
        svg.line(cx - half, y + step * 0.25, cx + half, y - step * 0.25, stroke=COPPER_DARK, stroke_width=width * 1.2,
                 stroke_linecap="round")
    for i in range(turns):
        y = y0 + step * (i + 0.5)
        d = f"M{num(cx - half)} {num(y - step * 0.25)}Q{num(cx)} {num(y + step * 0.45)} {num(cx + half)} {num(y + step * 0.25)}"
        svg.path(d, fill="none", stroke=COPPER_MID, stroke_width=width, stroke_linecap="round")
        svg.path(d, fill="none", stroke=COPPER_LIT, stroke_width=width * 0.35, stroke_opacity=0.9, stroke_linecap="round")


def _chevron(svg, cx, cy, angle, size, color, inward):
    """A small arrow head on a spoke, pointing at the centre (pull) or away from it (push)."""
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    px, py = -uy, ux
    tip = -1 if inward else 1
    head = (cx + ux * size * tip, cy + uy * size * tip)
    wings = [(cx - ux * size * tip + px * size, cy - uy * size * tip + py * size),
             (cx - ux * size * tip - px * size, cy - uy * size * tip - py * size)]
    pts = [wings[0], head, wings[1]]
    glow(svg, lambda **k: svg.polyline(pts, **k), color, 3.2, 0.8)


def field_coil(color, inward):
    """The coil whose field acts on the Electron: a wound solenoid on a ferrite rod inside its glowing ring
    of arrows, pointing in for a pull, out for a push."""
    svg = Svg(256, 256)
    halo(svg, 128, 128, 126, color, 0.42)
    svg.circle(128, 128, 104, fill="none", stroke=color, stroke_width=2, stroke_opacity=0.5, stroke_dasharray="10 8")
    for k in range(8):
        ang = k * 45 + 22.5
        r = 92
        _chevron(svg, 128 + math.cos(math.radians(ang)) * r, 128 + math.sin(math.radians(ang)) * r, ang, 9, color, inward)
    _ferrite_bar(svg, 38, 108, 180, 40)
    _windings(svg, 62, 194, 128, 34, 9, 9)
    # Lead wires out of both ends, bent down like a part's legs.
    for x in (56, 200):
        glow(svg, lambda x=x, **k: svg.path(f"M{x} 128L{x} 186", **k), color, 3.2, 0.6)
    halo(svg, 128, 128, 30, WHITE, 0.25)
    return svg


def toroid(size=256, strength=1.0, turns=22):
    """A ferrite ring wound all round with copper: the core the orbiting plugs circle."""
    svg = Svg(size, size)
    c = size / 2
    s = size / 256
    halo(svg, c, c, 124 * s, ORANGE, 0.32 * strength)
    svg.circle(c, c, 82 * s, fill="none", stroke=FERRITE, stroke_width=54 * s)
    svg.circle(c, c, 82 * s, fill="none", stroke=FERRITE_LIT, stroke_width=3 * s, stroke_opacity=0.6)
    for i in range(turns):
        a = 2 * math.pi * i / turns
        ca, sa = math.cos(a), math.sin(a)
        inner, outer = 50 * s, 114 * s
        x0, y0 = c + ca * inner, c + sa * inner
        x1, y1 = c + ca * outer, c + sa * outer
        svg.line(x0, y0, x1, y1, stroke=COPPER_DARK, stroke_width=11 * s, stroke_linecap="round")
        svg.line(x0, y0, x1, y1, stroke=COPPER_MID, stroke_width=7 * s, stroke_linecap="round")
        svg.line(x0 + 2 * s, y0, x1 + 2 * s, y1, stroke=COPPER_LIT, stroke_width=2.4 * s, stroke_opacity=0.85,
                 stroke_linecap="round")
    svg.circle(c, c, 40 * s, fill=INK, stroke=ORANGE, stroke_width=2.5 * s, stroke_opacity=0.7)
    halo(svg, c, c, 36 * s, ORANGE, 0.35 * strength)
    return svg


def choke():
    """The big power choke: two thick windings on an E-shaped ferrite core, humming orange."""
    svg = Svg(512, 512)
    halo(svg, 256, 256, 250, ORANGE, 0.3)
    # The E-core: top and bottom yokes, three legs.
    _ferrite_bar(svg, 70, 90, 372, 60)
    _ferrite_bar(svg, 70, 362, 372, 60)
    for x in (70, 226, 382):
        _ferrite_bar(svg, x, 130, 60, 252)
    for cx in (148, 364):
        svg.rect(cx - 62, 150, 124, 212, rx=20, fill=COPPER_DARK, stroke=COPPER_MID, stroke_width=3)
        _vertical_windings(svg, cx, 156, 356, 60, 14, 10)
    for y in (60, 452):
        glow(svg, lambda y=y, **k: svg.path(f"M40 {y}Q256 {y + (30 if y < 256 else -30)} 472 {y}", **k), ORANGE, 3, 0.6)
    return svg


def backdrop_coil():
    """A tall coil standing on its leads in the dark behind the play."""
    svg = Svg(256, 358)
    halo(svg, 128, 170, 128, ORANGE, 0.16)
    svg.rect(98, 20, 60, 300, rx=12, fill=svg.linear([(0, FERRITE_LIT), (50, FERRITE), (100, "#0d0f11")], 0, 0, 100, 0))
    _vertical_windings(svg, 128, 50, 290, 62, 16, 9)
    for x in (108, 148):
        svg.path(f"M{x} 300L{x} 352", stroke=COPPER_MID, stroke_width=6, stroke_linecap="round", fill="none")
    svg.rect(60, 340, 136, 14, rx=4, fill="#14332f", stroke="#1d5a55", stroke_width=2)
    return svg


def fieldlines():
    """Field lines of a bar coil: nested loops leaving one end and closing round into the other."""
    svg = Svg(512, 256)
    halo(svg, 256, 128, 180, ORANGE, 0.1)
    for i, (ry, op) in enumerate(((30, 0.55), (54, 0.45), (80, 0.35), (108, 0.28), (124, 0.2))):
        rx = 110 + i * 28
        d = f"M{256 - rx} 128A{rx} {ry} 0 0 1 {256 + rx} 128A{rx} {ry} 0 0 1 {256 - rx} 128Z"
        svg.path(d, fill="none", stroke=ORANGE, stroke_width=2.4, stroke_opacity=op, stroke_dasharray="14 10")
        for side in (-1, 1):
            # A small arrow on each loop's top and bottom shows the field's way round.
            x, y = 256, 128 + side * ry
            pts = [(x - 7 * side, y - 6), (x + 7 * side, y), (x - 7 * side, y + 6)]
            svg.polyline(pts, fill="none", stroke=ORANGE, stroke_width=2.4, stroke_opacity=op + 0.2, stroke_linecap="round")
    _ferrite_bar(svg, 176, 112, 160, 32)
    _windings(svg, 190, 322, 128, 24, 8, 6)
    return svg


def bg_far():
    """The farthest layer, opaque: a warm dark board with a copper grid and faint field-line loops.
    Nothing crosses the top or bottom edge, so it tiles both ways like the shared layers."""
    rng = random.Random(61)
    svg = board("#180c07", ORANGE, 0.08, 0.16)
    for cx, cy in ((256, 150), (770, 360)):
        for i in range(4):
            rx, ry = 90 + i * 40, 26 + i * 22
            wrapped(lambda px, rx=rx, ry=ry, cy=cy: svg.ellipse(px, cy, rx, ry, fill="none", stroke=ORANGE,
                                                                 stroke_width=2, stroke_opacity=0.12 - i * 0.02,
                                                                 stroke_dasharray="12 10"), cx - rx, 2 * rx)
    traces_with_vias(svg, rng, (60, 250, 450), "#4a2412")
    sparks(svg, rng, 24, 10, (ORANGE, AMBER), 0.22, AMBER, 0.5)
    return svg


def _bg_toroid(svg, cx, cy, r, opacity):
    svg.circle(cx, cy, r, fill="none", stroke="#1c1512", stroke_width=r * 0.55)
    for i in range(18):
        a = 2 * math.pi * i / 18
        ca, sa = math.cos(a), math.sin(a)
        svg.line(cx + ca * r * 0.62, cy + sa * r * 0.62, cx + ca * r * 1.38, cy + sa * r * 1.38, stroke=COPPER_MID,
                 stroke_width=r * 0.1, stroke_opacity=opacity, stroke_linecap="round")


def bg_mid():
    """The middle layer, transparent: copper traces and dim toroids hung on the board."""
    rng = random.Random(67)
    svg = Svg(BG_W, BG_H)
    lit_traces(svg, rng, ((120, ORANGE), (260, ORANGE), (380, ORANGE)), "#5a2a12", 0.45, 0.85)
    x = 70
    while x < BG_W - 120:
        r = rng.randrange(30, 52)
        _bg_toroid(svg, x, rng.randrange(110, BG_H - 110), r, 0.35)
        x += 2 * r + rng.randrange(120, 230)
    return svg


def _bg_coil(svg, x, h, accent):
    svg.rect(x + 24, BG_H - h - 10, 22, h + 10, rx=4, fill="#14100e")
    svg.rect(x, BG_H - h, 70, h, rx=8, fill="#160b06")
    for y in range(BG_H - h + 8, BG_H - 4, 9):
        svg.ellipse(x + 35, y, 33, 4, fill="none", stroke=accent, stroke_width=2.4, stroke_opacity=0.38)


def _bg_standing_toroid(svg, x, h, accent):
    r = h / 2
    _bg_toroid(svg, x + r, BG_H - r - 4, r * 0.6, 0.4)
    halo(svg, x + r, BG_H - r - 4, r * 0.5, accent, 0.25)


def bg_near():
    """The nearest layer, transparent: wound coils and standing toroids along the bottom."""
    rng = random.Random(71)
    svg = Svg(BG_W, BG_H)
    svg.rect(0, BG_H - 18, BG_W, 18, fill="#1a0c06", fill_opacity=0.6)
    x = 10
    while x < BG_W - 20:
        if rng.random() < 0.6:
            h, width = rng.randrange(90, 180), 70
            wrapped(lambda px, h=h: _bg_coil(svg, px, h, rng.choice((ORANGE, AMBER))), x, width)
        else:
            h = rng.randrange(90, 140)
            width = h
            wrapped(lambda px, h=h: _bg_standing_toroid(svg, px, h, ORANGE), x, width)
        x += width + rng.randrange(40, 120)
    return svg


def sprites():
    return [
        ("inductor_coil_pull", field_coil(ORANGE, True), "coil whose field pulls the Electron in (arrows point inwards)"),
        ("inductor_coil_push", field_coil(ICE, False), "coil whose field pushes the Electron away (arrows point out)"),
        ("inductor_toroid", toroid(), "toroid core that an orbiting plug circles"),
        ("inductor_choke", choke(), "big E-core power choke that shakes the screen"),
        ("inductor_backdrop_coil", backdrop_coil(), "tall coil behind the play"),
        ("inductor_backdrop_toroid", toroid(256, 0.45, 28), "large dim toroid behind the play"),
        ("inductor_backdrop_fieldlines", fieldlines(), "field-line loops around a bar coil, behind the play"),
        ("inductor_bg_far", bg_far(), "farthest parallax layer of level 6, opaque: copper grid and field loops"),
        ("inductor_bg_mid", bg_mid(), "middle parallax layer of level 6, transparent: traces and toroids"),
        ("inductor_bg_near", bg_near(), "nearest parallax layer of level 6, transparent: coils along the bottom"),
    ]
