"""Level 10 (diodes): the props and background layers that make the level read as diodes.

Yields (name, Svg, purpose) like every sprite module. The props stand behind the play, so they are
dark bodies with neon edges. The level's accent is cyan; its mood is a deep violet night, with the warm
orange of diode glass so that the props never read as the capacitors' cold blue.
"""

import math
import random

from neon import CYAN, ICE, INK, MAGENTA, ORANGE, STEEL, WHITE, glow, glow_path, halo
from svgkit import Svg

VIOLET = "#8a5cff"
VIOLET_DARK = "#120a2a"
NIGHT = "#07041a"
GLASS = "#ff8a2a"
GLASS_DARK = "#5a2406"
BAND = "#101014"
LEAD = "#7d8b95"
EPOXY = "#16161e"


def _symbol(svg, cx, cy, size, color, width, zener=False, strength=1.0):
    """The schematic diode: a triangle pointing along the forward current into the cathode bar."""
    h = size / 2
    tri = f"M{cx - h} {cy - h}L{cx + h * 0.6} {cy}L{cx - h} {cy + h}Z"
    svg.path(tri, fill=color, fill_opacity=0.18 * strength)
    glow_path(svg, tri, color, width, strength)
    bar_x = cx + h * 0.6
    if zener:
        # The Zener's bar bends back at both ends, the mark of its breakdown voltage.
        bar = f"M{bar_x - h * 0.3} {cy - h - h * 0.2}L{bar_x} {cy - h}L{bar_x} {cy + h}L{bar_x + h * 0.3} {cy + h + h * 0.2}"
    else:
        bar = f"M{bar_x} {cy - h}L{bar_x} {cy + h}"
    glow_path(svg, bar, color, width * 1.2, strength)
    return bar_x


def symbol():
    """A big schematic diode with its leads, the level's emblem standing behind the route."""
    svg = Svg(256, 160)
    cx, cy = 118, 80
    halo(svg, cx, cy, 80, CYAN, 0.25)
    glow(svg, lambda **a: svg.line(10, cy, cx - 52, cy, **a), STEEL, 5, strength=0.6, core=None)
    bar_x = _symbol(svg, cx, cy, 104, CYAN, 5)
    glow(svg, lambda **a: svg.line(bar_x + 4, cy, 246, cy, **a), STEEL, 5, strength=0.6, core=None)
    # The anode's plus and the cathode's K, drawn as strokes.
    glow_path(svg, "M24 40L44 40M34 30L34 50", ORANGE, 3, strength=0.8)
    glow_path(svg, "M214 28L214 52M232 28L216 40L232 52", ORANGE, 3, strength=0.8)
    return svg


def glass():
    """A glass-bodied axial diode: warm glass round the die, the dark cathode band at one end."""
    svg = Svg(256, 96)
    cy, x0, x1, r = 48, 62, 194, 26
    for xa, xb in ((4, x0 + 4), (x1 - 4, 252)):
        svg.line(xa, cy, xb, cy, stroke=LEAD, stroke_width=6, stroke_linecap="round")
        svg.line(xa, cy - 1.5, xb, cy - 1.5, stroke=WHITE, stroke_width=1.2, stroke_opacity=0.3)
    body = svg.linear([(0, "#ffd08a"), (30, GLASS), (70, "#c2500e"), (100, GLASS_DARK)], x2=0, y2=100)
    svg.rect(x0, cy - r, x1 - x0, 2 * r, rx=r, fill=body, fill_opacity=0.92)
    # The die and its wire seen through the glass.
    svg.rect(118, cy - 9, 22, 18, rx=3, fill="#3a1a08", fill_opacity=0.8)
    svg.line(x0 + 10, cy, 118, cy, stroke="#ffe3b0", stroke_width=2, stroke_opacity=0.6)
    svg.line(140, cy, x1 - 40, cy, stroke="#ffe3b0", stroke_width=2, stroke_opacity=0.6)
    # The cathode band, the side the current leaves by.
    svg.rect(x1 - 36, cy - r, 18, 2 * r, fill=BAND, fill_opacity=0.95)
    svg.ellipse(x0 + 44, cy - 14, 40, 5, fill=WHITE, fill_opacity=0.35)
    glow(svg, lambda **a: svg.rect(x0, cy - r, x1 - x0, 2 * r, rx=r, **a), ORANGE, 2, strength=0.6, core=None)
    halo(svg, 129, cy, 40, GLASS, 0.3)
    return svg


def bridge():
    """A bridge rectifier: a dark square block on four legs, its four diodes glowing in a diamond."""
    svg = Svg(192, 224)
    x0, y0, s = 20, 12, 152
    for lx in (44, 76, 116, 148):
        svg.line(lx, y0 + s - 4, lx, 222, stroke=LEAD, stroke_width=6, stroke_linecap="round")
    svg.rect(x0, y0, s, s, rx=10, fill=svg.linear([(0, "#24243a"), (100, EPOXY)], x2=0, y2=100))
    glow(svg, lambda **a: svg.rect(x0, y0, s, s, rx=10, **a), VIOLET, 2, strength=0.6, core=None)
    cx, cy, r = x0 + s / 2, y0 + s / 2, 52
    top, right, bottom, left = (cx, cy - r), (cx + r, cy), (cx, cy + r), (cx - r, cy)
    svg.polygon([top, right, bottom, left], fill="none", stroke=CYAN, stroke_width=1.5, stroke_opacity=0.4)
    # Each edge of the diamond carries a diode pointing from the bottom corner to the top one.
    for (ax, ay), (bx, by) in ((left, top), (bottom, left), (right, top), (bottom, right)):
        mx, my = (ax + bx) / 2, (ay + by) / 2
        ang = math.degrees(math.atan2(by - ay, bx - ax))
        with svg.group(transform=f"rotate({ang:.1f} {mx:.1f} {my:.1f})"):
            _symbol(svg, mx, my, 22, CYAN, 2.2)
    # The marks on the case: two tildes for the alternating side, plus and minus for the steady one.
    glow_path(svg, f"M{cx - 8} {y0 + 16}q4 -6 8 0t8 0", ICE, 2, strength=0.7)
    glow_path(svg, f"M{cx - 8} {y0 + s - 16}q4 -6 8 0t8 0", ICE, 2, strength=0.7)
    glow_path(svg, f"M{x0 + 12} {cy}L{x0 + 26} {cy}M{x0 + 19} {cy - 7}L{x0 + 19} {cy + 7}", ORANGE, 2.4)
    glow_path(svg, f"M{x0 + s - 26} {cy}L{x0 + s - 12} {cy}", ORANGE, 2.4)
    return svg


def zener():
    """A Zener diode's symbol on a small glass body, its bent bar the sign it lets current back."""
    svg = Svg(192, 192)
    cx, cy = 90, 78
    halo(svg, cx, cy, 70, MAGENTA, 0.22)
    glow(svg, lambda **a: svg.line(8, cy, cx - 40, cy, **a), STEEL, 4, strength=0.6, core=None)
    bar_x = _symbol(svg, cx, cy, 80, MAGENTA, 4, zener=True)
    glow(svg, lambda **a: svg.line(bar_x + 4, cy, 184, cy, **a), STEEL, 4, strength=0.6, core=None)
    # The part itself beneath its symbol.
    cy2, r = 160, 14
    svg.line(30, cy2, 162, cy2, stroke=LEAD, stroke_width=4, stroke_linecap="round")
    svg.rect(58, cy2 - r, 76, 2 * r, rx=r, fill=svg.linear([(0, "#ffb0e8"), (50, "#c2288e"), (100, "#4a0636")],
                                                            x2=0, y2=100), fill_opacity=0.9)
    svg.rect(112, cy2 - r, 10, 2 * r, fill=BAND)
    return svg


def gate():
    """The diode gate: a ring round a diode symbol, which throws the rings of holes (and of electrons)."""
    svg = Svg(64, 64)
    c = 32
    halo(svg, c, c, 32, CYAN, 0.55)
    svg.circle(c, c, 18, fill=svg.radial([(0, "#2a1a5a"), (70, VIOLET_DARK), (100, NIGHT)]))
    glow(svg, lambda **a: svg.circle(c, c, 18, **a), CYAN, 2)
    _symbol(svg, c - 2, c, 18, WHITE, 1.6, strength=0.9)
    for k in range(4):
        a = math.radians(k * 90 + 45)
        x0, y0 = c + 21 * math.cos(a), c + 21 * math.sin(a)
        x1, y1 = c + 29 * math.cos(a), c + 29 * math.sin(a)
        glow(svg, lambda **a_: svg.line(x0, y0, x1, y1, **a_), ICE, 1.1, strength=0.7)
    return svg


def hole():
    """A hole (tag Enemy, it hurts): a hollow orange ring with a plus inside, the missing electron."""
    svg = Svg(32, 32)
    c = 16
    halo(svg, c, c, 16, ORANGE, 0.7)
    glow(svg, lambda **a: svg.circle(c, c, 9, **a), ORANGE, 2.2)
    glow_path(svg, f"M{c - 4.5} {c}L{c + 4.5} {c}M{c} {c - 4.5}L{c} {c + 4.5}", WHITE, 1.6, strength=0.8, core=None)
    return svg


def electron():
    """An electron thrown by a gate (tag Electron, it freezes): a solid cyan spark with a minus."""
    svg = Svg(32, 32)
    c = 16
    halo(svg, c, c, 16, CYAN, 0.7)
    rng = random.Random(10)
    for k in range(6):
        a = math.radians(k * 60 + rng.randrange(-10, 10))
        glow(svg, lambda **a_: svg.line(c + 6 * math.cos(a), c + 6 * math.sin(a), c + 13 * math.cos(a),
                                        c + 13 * math.sin(a), **a_), ICE, 1.0, strength=0.7)
    svg.circle(c, c, 6.5, fill=svg.radial([(0, WHITE), (55, ICE), (100, CYAN)]))
    svg.line(c - 3.5, c, c + 3.5, c, stroke=INK, stroke_width=1.8, stroke_linecap="round")
    return svg


def forward():
    """The forward-bias pad: a diode symbol lying flat with chevrons, where the current pushes one way."""
    svg = Svg(128, 64)
    svg.rect(4, 40, 120, 20, rx=6, fill=VIOLET_DARK, stroke=VIOLET, stroke_width=1.5, stroke_opacity=0.6)
    for k, x in enumerate((20, 46, 72)):
        glow_path(svg, f"M{x} 12L{x + 16} 26L{x} 40", CYAN, 3, strength=0.5 + 0.2 * k)
    _symbol(svg, 104, 26, 22, ORANGE, 2.4)
    return svg


def near():
    """The near background layer: schematic diodes, rectifier bridges and glass diodes on a violet board,
    joined by traces, repeating sideways."""
    W, H = 1024, 512
    rng = random.Random(1010)
    svg = Svg(W, H)
    svg.rect(0, H - 18, W, 18, fill=VIOLET_DARK, fill_opacity=0.8)
    # Traces along the board, so that the parts read as one circuit.
    for y in (H - 60, H - 140):
        svg.line(0, y, W, y, stroke=VIOLET, stroke_width=3, stroke_opacity=0.22)

    def symbol_shape(x, h):
        y = H - h
        svg.line(x + 24, y + 24, x + 24, H - 60, stroke=VIOLET, stroke_width=3, stroke_opacity=0.3)
        svg.path(f"M{x} {y}L{x + 40} {y + 24}L{x} {y + 48}Z", fill=NIGHT, stroke=CYAN, stroke_width=2.5,
                 stroke_opacity=0.45)
        svg.line(x + 42, y - 2, x + 42, y + 50, stroke=CYAN, stroke_width=4, stroke_opacity=0.5)

    def glass_shape(x, h):
        y = H - h
        svg.line(x + 16, y + 40, x + 16, H - 60, stroke=LEAD, stroke_width=3, stroke_opacity=0.4)
        svg.rect(x, y - 40, 32, 80, rx=16, fill="#2a1206", stroke=GLASS, stroke_width=2, stroke_opacity=0.45)
        svg.rect(x, y + 18, 32, 10, fill=BAND, fill_opacity=0.9)

    def bridge_shape(x, h):
        y = H - h
        svg.rect(x, y, 60, 60, rx=6, fill="#0c0a1c", stroke=VIOLET, stroke_width=2, stroke_opacity=0.5)
        svg.polygon([(x + 30, y + 10), (x + 50, y + 30), (x + 30, y + 50), (x + 10, y + 30)], fill="none",
                    stroke=CYAN, stroke_width=1.5, stroke_opacity=0.4)
        for lx in (x + 12, x + 24, x + 36, x + 48):
            svg.line(lx, y + 60, lx, H - 60, stroke=LEAD, stroke_width=2.5, stroke_opacity=0.35)

    parts = [(symbol_shape, 48, (150, 300)), (glass_shape, 32, (140, 260)), (bridge_shape, 60, (120, 220))]
    x = 18
    while x < W - 70:
        draw, width, (lo, hi) = rng.choice(parts)
        draw(x, rng.randrange(lo, hi))
        x += width + rng.randrange(40, 110)
    return svg


def sprites():
    yield "diode_symbol", symbol(), "level 10 prop: the schematic diode, triangle and cathode bar, with its leads"
    yield "diode_glass", glass(), "level 10 prop: glass-bodied axial diode with its cathode band"
    yield "diode_bridge", bridge(), "level 10 prop: bridge rectifier, four diodes in a diamond on a block"
    yield "diode_zener", zener(), "level 10 prop: Zener diode symbol with its bent bar, over its part"
    yield "diode_gate", gate(), "level 10 gate: the diode ring that throws rings of holes and electrons"
    yield "diode_hole", hole(), "level 10 hole thrown by a gate (tag Enemy, hurts)"
    yield "diode_electron", electron(), "level 10 electron thrown by a gate (tag Electron, freezes)"
    yield "diode_forward", forward(), "level 10 forward-bias pad: the push that goes one way only"
    yield "diode_bg_near", near(), "level 10 near parallax layer: diodes and bridges on a violet board, repeating"
