"""Level 9 (vacuum tubes): the tubes on the route that throw electrons, and the big valves behind the play.

Glass envelopes with a silver getter at the top, an orange filament glowing inside the cathode, the
wire grid wound round it and the dark plate outside; a pentode with its top cap; a chassis with its
valves in a row; the sockets the teleport gates stand in. The backdrop pieces are dimmer than the play
so that the hazards and pickups stay the brightest things on the screen; the mood is a magenta dark
lit by the filaments' orange.
Yields (name, Svg, purpose) like every sprite module.
"""

import random

from backgrounds import H as BG_H
from backgrounds import board, lit_traces, near_row, spanning_trace, sparks, traces_with_vias, wrapped
from backgrounds import W as BG_W
from neon import AMBER, INK, MAGENTA, ORANGE, STEEL, WHITE, glow, halo
from svgkit import Svg

GLASS = "#ffd9f4"
PLATE = "#3a3440"
PLATE_LIGHT = "#6a6272"
GETTER = "#c9d0e0"
BAKELITE = "#1c1014"
PIN = "#b8a888"


def _envelope(svg, x, y, w, h, opacity):
    """The glass bulb: straight sides, a dome on top, a faint highlight down one side."""
    r = w / 2
    d = f"M{x} {y + h} L{x} {y + r} A{r} {r} 0 0 1 {x + w} {y + r} L{x + w} {y + h} Z"
    svg.path(d, fill=svg.linear([(0, GLASS, 0.22), (50, GLASS, 0.06), (100, GLASS, 0.2)], x2=100, y2=0),
             stroke=GLASS, stroke_width=2.5, stroke_opacity=0.6 * opacity)
    svg.path(f"M{x + w * 0.16} {y + h * 0.9} L{x + w * 0.16} {y + r * 1.1}", fill="none", stroke=WHITE,
             stroke_width=w * 0.06, stroke_opacity=0.28 * opacity, stroke_linecap="round")
    # The getter's silver mirror inside the dome.
    svg.path(f"M{x + w * 0.2} {y + r * 0.9} A{r * 0.8} {r * 0.8} 0 0 1 {x + w * 0.8} {y + r * 0.9}", fill="none",
             stroke=GETTER, stroke_width=w * 0.08, stroke_opacity=0.45 * opacity)


def _base(svg, x, y, w, h):
    """The bakelite base and the pins under it."""
    svg.rect(x, y, w, h, rx=h * 0.2, fill=svg.linear([(0, "#3a2228"), (100, BAKELITE)]), stroke=MAGENTA,
             stroke_width=1.5, stroke_opacity=0.3)
    n = 5
    for i in range(n):
        px = x + w * (i + 1) / (n + 1)
        svg.rect(px - 2.5, y + h, 5, h * 0.5, rx=1.5, fill=PIN)


def _electrodes(svg, cx, top, bottom, half, heat):
    """Plate, grid and cathode, from the outside in; the filament glows orange at `heat`."""
    svg.rect(cx - half, top, half * 2, bottom - top, rx=3, fill=svg.linear([(0, PLATE), (50, PLATE_LIGHT), (100, PLATE)],
                                                                          x2=100, y2=0), fill_opacity=0.9)
    # The plate is open in front: the grid and the glowing cathode show through the slot.
    slot = half * 0.62
    svg.rect(cx - slot, top + 6, slot * 2, bottom - top - 12, rx=3, fill=INK, fill_opacity=0.85)
    halo(svg, cx, (top + bottom) / 2, (bottom - top) * 0.55, ORANGE, 0.45 * heat)
    glow(svg, lambda **a: svg.line(cx, top + 10, cx, bottom - 10, **a), ORANGE, slot * 0.35, 0.9 * heat, core=AMBER)
    # The grid: a fine helix round the cathode.
    steps = max(4, int((bottom - top) / 9))
    for i in range(steps + 1):
        gy = top + 8 + (bottom - top - 16) * i / steps
        svg.line(cx - slot * 0.8, gy, cx + slot * 0.8, gy + 3, stroke=STEEL, stroke_width=1.3, stroke_opacity=0.75)
    for sx in (cx - slot * 0.8, cx + slot * 0.8):
        svg.line(sx, top + 4, sx, bottom - 4, stroke=STEEL, stroke_width=1.6, stroke_opacity=0.8)
    # Mica spacers at both ends of the electrodes.
    for my in (top - 4, bottom):
        svg.rect(cx - half - 4, my, half * 2 + 8, 4, rx=1, fill="#e8d8c0", fill_opacity=0.5)


def triode():
    svg = Svg(160, 300)
    halo(svg, 80, 150, 110, ORANGE, 0.16)
    _envelope(svg, 20, 10, 120, 240, 1.0)
    _electrodes(svg, 80, 100, 220, 34, 1.0)
    # The stem's lead-out wires down to the base.
    for lx in (54, 80, 106):
        svg.line(lx, 224, lx, 250, stroke=STEEL, stroke_width=2, stroke_opacity=0.7)
    _base(svg, 16, 248, 128, 36)
    return svg


def pentode():
    """A taller valve: three grids, a wide plate, and the top cap with its lead."""
    svg = Svg(160, 340)
    halo(svg, 80, 170, 120, ORANGE, 0.14)
    _envelope(svg, 24, 36, 112, 254, 1.0)
    _electrodes(svg, 80, 116, 250, 38, 0.85)
    # Screen and suppressor grids: two more sets of side rods outside the first.
    for off in (30, 34):
        for sx in (80 - off, 80 + off):
            svg.line(sx, 116, sx, 250, stroke=GETTER, stroke_width=1, stroke_opacity=0.45)
    svg.rect(64, 14, 32, 26, rx=6, fill=svg.linear([(0, GETTER), (100, PLATE)]))
    svg.path("M80 14 Q80 0 100 2", fill="none", stroke=STEEL, stroke_width=3, stroke_opacity=0.8)
    for lx in (58, 80, 102):
        svg.line(lx, 254, lx, 290, stroke=STEEL, stroke_width=2, stroke_opacity=0.7)
    _base(svg, 20, 288, 120, 34)
    return svg


def chassis():
    """A steel chassis with four small valves in their sockets and a transformer can at the end."""
    svg = Svg(480, 220)
    svg.rect(6, 150, 468, 62, rx=6, fill=svg.linear([(0, "#4a4452"), (40, "#2a2430"), (100, "#140e16")]),
             stroke=MAGENTA, stroke_width=2, stroke_opacity=0.35)
    for vx in range(18, 468, 40):
        svg.circle(vx, 196, 3, fill=STEEL, fill_opacity=0.5)
    for k in range(4):
        cx = 60 + k * 92
        svg.ellipse(cx, 152, 34, 8, fill=BAKELITE, stroke=PIN, stroke_width=1.5, stroke_opacity=0.6)
        _envelope(svg, cx - 26, 42 + (k % 2) * 14, 52, 108 - (k % 2) * 14, 0.9)
        _electrodes(svg, cx, 84 + (k % 2) * 10, 136, 15, 1.0 - 0.15 * (k % 2))
    # The output transformer's can.
    svg.rect(404, 64, 60, 88, rx=6, fill=svg.linear([(0, "#3a3440"), (100, "#1a1420")], x2=100, y2=0),
             stroke=STEEL, stroke_width=1.5, stroke_opacity=0.5)
    for ly in (80, 96, 112):
        svg.line(412, ly, 456, ly, stroke=STEEL, stroke_width=1, stroke_opacity=0.35)
    return svg


def socket():
    """A valve socket seen from the front: a round bakelite body, the pin holes, two mounting ears."""
    svg = Svg(160, 64)
    svg.rect(4, 30, 152, 12, rx=4, fill="#2a2430", stroke=STEEL, stroke_width=1.2, stroke_opacity=0.5)
    for ex in (14, 146):
        svg.circle(ex, 36, 4, fill=INK, stroke=STEEL, stroke_width=1)
    svg.ellipse(80, 30, 56, 22, fill=svg.linear([(0, "#3a2228"), (100, BAKELITE)]), stroke=MAGENTA, stroke_width=2,
                stroke_opacity=0.45)
    for i in range(7):
        px = 44 + i * 12
        svg.circle(px, 26 + abs(i - 3) * 2, 3, fill=INK, stroke=PIN, stroke_width=1.2)
    halo(svg, 80, 22, 40, MAGENTA, 0.2)
    return svg


def cathode_tube():
    """The hazard on the route: a small valve whose cathode is white-hot, electrons boiling off it."""
    svg = Svg(72, 120)
    halo(svg, 36, 54, 36, ORANGE, 0.6)
    _envelope(svg, 12, 6, 48, 88, 1.0)
    svg.rect(20, 36, 32, 50, rx=3, fill=PLATE, fill_opacity=0.85)
    svg.rect(27, 40, 18, 42, rx=3, fill=INK, fill_opacity=0.8)
    glow(svg, lambda **a: svg.line(36, 42, 36, 80, **a), ORANGE, 4.5, 1.0, core=WHITE)
    halo(svg, 36, 60, 14, WHITE, 0.55)
    for i in range(6):
        gy = 42 + i * 7.5
        svg.line(28, gy, 44, gy + 2, stroke=STEEL, stroke_width=1, stroke_opacity=0.8)
    # Electrons leaving the glass at the top.
    for x, y in ((24, 10), (50, 14), (36, 2)):
        halo(svg, x, y, 6, MAGENTA, 0.8)
        svg.circle(x, y, 1.8, fill=WHITE)
    _base(svg, 10, 92, 52, 16)
    return svg


def electron():
    """One thrown electron: a hot magenta spark with a white core, bright enough to read in the air."""
    svg = Svg(32, 32)
    halo(svg, 16, 16, 16, MAGENTA, 0.9)
    svg.circle(16, 16, 6.5, fill=MAGENTA)
    svg.circle(16, 16, 3.2, fill=WHITE)
    # A minus sign: this is a charge, not a piece of glass.
    svg.line(12.5, 16, 19.5, 16, stroke=INK, stroke_width=1.4, stroke_opacity=0.7)
    return svg


# The level's own parallax layers, the same size and tiling rules as the shared ones: a plum-dark
# chassis in place of the teal board, faint valves in rows, filaments glowing orange.
BG_FILL = "#12061a"
BG_TRACE = "#4a1a52"


def bg_far():
    rng = random.Random(911)
    svg = board(BG_FILL, MAGENTA, 0.06, 0.13)
    traces_with_vias(svg, rng, (70, 180, 300, 420), BG_TRACE)
    sparks(svg, rng, 26, 11, (MAGENTA, ORANGE), 0.2, AMBER, 0.45)
    return svg


def _valve_outline(svg, x, y, w, h, opacity):
    """A valve drawn as a dim outline: the bulb, the plate, and its filament's faint glow."""
    r = w / 2
    svg.path(f"M{x} {y + h} L{x} {y + r} A{r} {r} 0 0 1 {x + w} {y + r} L{x + w} {y + h} Z", fill=MAGENTA,
             fill_opacity=0.04 * opacity, stroke=GLASS, stroke_width=1.5, stroke_opacity=0.3 * opacity)
    svg.rect(x + w * 0.25, y + h * 0.4, w * 0.5, h * 0.45, rx=2, fill="none", stroke=STEEL, stroke_width=1.2,
             stroke_opacity=0.35 * opacity)
    halo(svg, x + r, y + h * 0.62, w * 0.45, ORANGE, 0.3 * opacity)
    svg.line(x + r, y + h * 0.45, x + r, y + h * 0.8, stroke=ORANGE, stroke_width=1.5, stroke_opacity=0.55 * opacity)


def bg_mid():
    rng = random.Random(923)
    svg = Svg(BG_W, BG_H)
    lit_traces(svg, rng, ((130, MAGENTA), (250, ORANGE), (360, MAGENTA)), "#361540", 0.4)
    x = 40
    while x < BG_W - 120:
        w = rng.randrange(40, 70)
        h = rng.randrange(90, 150)
        y = rng.randrange(70, BG_H - h - 70)
        _valve_outline(svg, x, y, w, h, 1.0)
        x += w + rng.randrange(60, 150)
    return svg


def _row(svg, x, h):
    """A chassis rail with three valves standing on it."""
    top = BG_H - h
    svg.rect(x, BG_H - 26, 170, 26, rx=4, fill="#0e0610", stroke=MAGENTA, stroke_width=1.5, stroke_opacity=0.3)
    for k in range(3):
        vx = x + 14 + k * 54
        vh = h - 26 - (k % 2) * 18
        _valve_outline(svg, vx, BG_H - 26 - vh, 36, vh, 1.2)
    return top


def _big_valve(svg, x, h):
    _valve_outline(svg, x, BG_H - h, 64, h - 14, 1.3)
    svg.rect(x - 4, BG_H - 16, 72, 16, rx=3, fill="#0e0610", stroke=MAGENTA, stroke_width=1.2, stroke_opacity=0.3)


def _can(svg, x, h):
    """A transformer can beside the valves."""
    svg.rect(x, BG_H - h, 48, h, rx=5, fill="#180c1c", stroke=STEEL, stroke_width=1.2, stroke_opacity=0.3)
    for k in range(3):
        ly = BG_H - h + 12 + k * 10
        svg.line(x + 6, ly, x + 42, ly, stroke=STEEL, stroke_width=1, stroke_opacity=0.25)


NEAR_PARTS = [(_row, 170, (110, 160)), (_big_valve, 72, (150, 220)), (_can, 48, (60, 90))]


def bg_near():
    return near_row(939, "#1a0a1c", NEAR_PARTS)


def sprites():
    yield "tube_cathode", cathode_tube(), "the valve on the route whose white-hot cathode throws fans of electrons"
    yield "tube_electron", electron(), "one electron thrown by a valve: a magenta spark with a white core"
    yield "tube_triode", triode(), "backdrop: a big triode, glass bulb, getter, plate, grid, orange filament"
    yield "tube_pentode", pentode(), "backdrop: a tall pentode with three grids and its top cap"
    yield "tube_chassis", chassis(), "backdrop: a steel chassis with four valves in a row and a transformer can"
    yield "tube_socket", socket(), "a valve socket with its pin holes, under the teleport gates"
    yield "bg_tubes_far", bg_far(), "level 9's farthest parallax layer, opaque: a plum dark, magenta grid and traces"
    yield "bg_tubes_mid", bg_mid(), "level 9's middle parallax layer, transparent: valve outlines with faint filaments"
    yield "bg_tubes_near", bg_near(), "level 9's nearest parallax layer, transparent: chassis rails, big valves, cans"
