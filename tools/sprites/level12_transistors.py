"""Level 12 (transistors): the props and background layers that make the level read as transistors.

Small black TO-92 bodies and tabbed TO-220 bodies on their three legs marked B, C and E, the NPN
symbol with its emitter arrow, a TO-220 bolted to a finned heat sink, a transistor soldered on a
board, the collector and emitter pads a switched current runs between, and a dim amber board behind
the play. Letters are strokes: the renderer draws no text.

Yields (name, Svg, purpose) like every sprite module.
"""

import math
import random

from backgrounds import H as BG_H
from backgrounds import board, spanning_trace, sparks, traces_with_vias, wrapped
from backgrounds import W as BG_W
from neon import AMBER, CYAN, INK, ORANGE, STEEL, WHITE, glow, halo
from svgkit import Svg, num

EPOXY_LIT = "#3a3d44"
EPOXY = "#1b1d22"
EPOXY_DARK = "#0a0b0e"
TIN = "#c9d3d8"
TIN_DARK = "#5e6a70"
ALU_LIT = "#d5dde2"
ALU = "#8c989f"
ALU_DARK = "#3d464c"
SOLDER_MASK = "#10260f"

# Stroke letters as polylines in a 1 x 1.4 box, top left at the origin.
def _arc(cx, cy, r, a0, a1, n=8):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


LETTERS = {
    "B": [[(0, 0), (0, 1.4)],
          [(0, 0), (0.55, 0)] + _arc(0.6, 0.35, 0.35, -90, 90) + [(0, 0.7)],
          [(0.55, 0.7)] + _arc(0.6, 1.05, 0.35, -90, 90) + [(0, 1.4)]],
    "C": [_arc(0.6, 0.7, 0.62, -50, -310, 12)],
    "E": [[(1, 0), (0, 0), (0, 1.4), (1, 1.4)], [(0, 0.7), (0.75, 0.7)]],
}


def _letter(svg, ch, x, y, size, color, width):
    """One of B, C, E as glowing strokes, `size` units high, its top left at (x, y)."""
    k = size / 1.4
    for stroke in LETTERS[ch]:
        pts = [(x + px * k, y + py * k) for px, py in stroke]
        glow(svg, lambda pts=pts, **a: svg.polyline(pts, **a), color, width, 0.7)


def _legs(svg, xs, top, bottom, width, bend=0):
    """Three tinned legs; the outer ones may bend out at the bottom as on a board."""
    for i, x in enumerate(xs):
        dx = (i - 1) * bend
        d = f"M{num(x)} {num(top)}L{num(x)} {num(bottom - 30)}L{num(x + dx)} {num(bottom)}"
        svg.path(d, fill="none", stroke=TIN_DARK, stroke_width=width + 4, stroke_linecap="round")
        svg.path(d, fill="none", stroke=TIN, stroke_width=width, stroke_linecap="round")


def _bce(svg, xs, y, size, color):
    for ch, x in zip("BCE", xs):
        _letter(svg, ch, x - size * 0.36, y, size, color, 3)


def to92(color=AMBER):
    """The small plastic body: a flat face, a round back, three legs in a row, marked B C E."""
    svg = Svg(256, 384)
    halo(svg, 128, 120, 124, color, 0.3)
    xs = (78, 128, 178)
    _legs(svg, xs, 170, 330, 9)
    d = "M40 176L40 86Q40 26 128 26Q216 26 216 86L216 176Z"
    svg.path(d, fill=svg.linear([(0, EPOXY_LIT), (35, EPOXY), (100, EPOXY_DARK)], x1=0, y1=0, x2=100, y2=0),
             stroke="#55606a", stroke_width=3)
    # The flat face catches the light; a marking stripe and the part number's dots.
    svg.rect(52, 92, 152, 8, rx=3, fill=color, fill_opacity=0.55)
    for i in range(5):
        svg.rect(64 + i * 26, 118, 18, 6, rx=2, fill=STEEL, fill_opacity=0.5)
    glow(svg, lambda **a: svg.path(d, **a), color, 2.2, 0.6, core=None)
    _bce(svg, xs, 336, 40, color)
    return svg


def to220(color=AMBER):
    """The power body: the metal tab with its hole above the black block, three stout legs."""
    svg = Svg(256, 448)
    halo(svg, 128, 170, 128, color, 0.28)
    svg.rect(36, 20, 184, 150, rx=10, fill=svg.linear([(0, ALU_LIT), (50, ALU), (100, ALU_DARK)], x1=0, x2=100, y2=0),
             stroke="#e8f0f4", stroke_width=2)
    svg.circle(128, 82, 26, fill=INK, stroke=ALU_DARK, stroke_width=6)
    svg.rect(40, 150, 176, 140, rx=6, fill=svg.linear([(0, EPOXY_LIT), (40, EPOXY), (100, EPOXY_DARK)]),
             stroke="#55606a", stroke_width=3)
    svg.rect(58, 190, 140, 8, rx=3, fill=color, fill_opacity=0.6)
    for i in range(4):
        svg.rect(66 + i * 34, 214, 24, 7, rx=2, fill=STEEL, fill_opacity=0.45)
    xs = (78, 128, 178)
    for x in xs:
        svg.rect(x - 10, 290, 20, 14, fill=TIN_DARK)
    _legs(svg, xs, 300, 390, 11)
    _bce(svg, xs, 396, 40, color)
    return svg


def _arrow_head(svg, x0, y0, x1, y1, size, color):
    ang = math.atan2(y1 - y0, x1 - x0)
    tip = (x1, y1)
    left = (x1 - size * math.cos(ang - 0.45), y1 - size * math.sin(ang - 0.45))
    right = (x1 - size * math.cos(ang + 0.45), y1 - size * math.sin(ang + 0.45))
    svg.polygon([tip, left, right], fill=color, stroke=WHITE, stroke_width=1.5, stroke_linejoin="round")


def npn_symbol(color=AMBER):
    """The schematic NPN: base bar, collector up, emitter down with its arrow pointing out, in a ring."""
    svg = Svg(320, 320)
    halo(svg, 160, 160, 158, color, 0.35)
    glow(svg, lambda **a: svg.circle(160, 160, 104, **a), color, 5, 0.8)
    glow(svg, lambda **a: svg.line(20, 160, 128, 160, **a), color, 6)
    glow(svg, lambda **a: svg.line(128, 100, 128, 220, **a), color, 10)
    glow(svg, lambda **a: svg.polyline([(128, 132), (200, 84), (200, 14)], **a), color, 6)
    glow(svg, lambda **a: svg.polyline([(128, 188), (200, 236), (200, 306)], **a), color, 6)
    _arrow_head(svg, 128, 188, 192, 231, 30, color)
    _letter(svg, "B", 30, 110, 34, color, 3)
    _letter(svg, "C", 224, 30, 34, color, 3)
    _letter(svg, "E", 224, 256, 34, color, 3)
    return svg


def heat_sink(color=AMBER):
    """A TO-220 bolted to a black-anodised finned sink; the fins glow warm at their tips."""
    svg = Svg(384, 384)
    halo(svg, 192, 200, 190, ORANGE, 0.22)
    fins = 9
    for i in range(fins):
        x = 30 + i * 38
        svg.rect(x, 40, 18, 250, rx=4, fill=svg.linear([(0, "#2c3238"), (100, "#121518")], x2=100, y2=0),
                 stroke="#4a545c", stroke_width=1.5)
        glow(svg, lambda x=x, **a: svg.line(x + 9, 44, x + 9, 70, **a), ORANGE, 3, 0.6, core=None)
    svg.rect(22, 270, 340, 40, rx=6, fill="#1a1e22", stroke="#4a545c", stroke_width=2)
    # The transistor in front, its tab screwed to the sink.
    svg.rect(132, 120, 120, 80, rx=6, fill=svg.linear([(0, ALU_LIT), (100, ALU_DARK)], x2=100, y2=0))
    svg.circle(192, 158, 16, fill=STEEL, stroke=INK, stroke_width=4)
    svg.line(182, 158, 202, 158, stroke=INK, stroke_width=4)
    svg.rect(134, 190, 116, 92, rx=5, fill=svg.linear([(0, EPOXY_LIT), (100, EPOXY_DARK)]), stroke="#55606a",
             stroke_width=2)
    svg.rect(148, 216, 88, 6, rx=2, fill=color, fill_opacity=0.6)
    _legs(svg, (160, 192, 224), 282, 376, 8)
    return svg


def on_board(color=AMBER):
    """A small board with a TO-92 soldered on, its legs on pads, traces running off to the edges."""
    svg = Svg(448, 288)
    svg.rect(8, 120, 432, 150, rx=12, fill=SOLDER_MASK, stroke="#2f6a2a", stroke_width=3)
    for i, (y, x1) in enumerate(((170, 8), (200, 440), (236, 8))):
        x0 = (176, 224, 272)[i]
        pts = [(x0, 250), (x0, y), (x1, y)] if i != 1 else [(x0, 250), (x0, y + 30), (x1, y + 30)]
        glow(svg, lambda pts=pts, **a: svg.polyline(pts, **a), color, 5, 0.5, core=None)
    for x in (176, 224, 272):
        svg.circle(x, 250, 12, fill=TIN, stroke=TIN_DARK, stroke_width=3)
    _legs(svg, (176, 224, 272), 120, 250, 7, bend=22)
    d = "M148 126L148 70Q148 20 224 20Q300 20 300 70L300 126Z"
    svg.path(d, fill=svg.linear([(0, EPOXY_LIT), (40, EPOXY), (100, EPOXY_DARK)], x2=100, y2=0),
             stroke="#55606a", stroke_width=3)
    svg.rect(162, 70, 124, 7, rx=3, fill=color, fill_opacity=0.55)
    # Two resistors and a capacitor nearby make it a circuit, not a lone part.
    for x in (50, 350):
        svg.rect(x, 150, 50, 18, rx=8, fill="#c8a46a", stroke="#6d5530", stroke_width=2)
        for k, c in enumerate(("#8a3a1a", "#1a1a1a", ORANGE)):
            svg.rect(x + 12 + k * 10, 150, 5, 18, fill=c)
    svg.circle(80, 222, 18, fill="#16365a", stroke=CYAN, stroke_width=2, stroke_opacity=0.6)
    return svg


def pad(color=AMBER, letter="C"):
    """A collector or emitter pad the switched current runs between: a tinned ring with its letter."""
    svg = Svg(128, 128)
    halo(svg, 64, 64, 62, color, 0.45)
    svg.circle(64, 64, 40, fill=EPOXY, stroke=TIN, stroke_width=10)
    svg.circle(64, 64, 40, fill="none", stroke=color, stroke_width=2.5, stroke_opacity=0.9)
    _letter(svg, letter, 48, 42, 44, color, 3.2)
    return svg


def _bg_to92(svg, x, y, s, opacity):
    svg.path(f"M{num(x)} {num(y)}L{num(x)} {num(y - s * 0.9)}Q{num(x)} {num(y - s * 1.3)} {num(x + s * 0.5)} "
             f"{num(y - s * 1.3)}Q{num(x + s)} {num(y - s * 1.3)} {num(x + s)} {num(y - s * 0.9)}L{num(x + s)} {num(y)}Z",
             fill="#1a1206", fill_opacity=opacity)
    for k in range(3):
        lx = x + s * (0.2 + 0.3 * k)
        svg.line(lx, y, lx, y + s * 0.9, stroke="#5a4318", stroke_width=s * 0.07, stroke_opacity=opacity)


def bg_mid():
    """The middle layer, transparent: amber traces on a dim board and transistor silhouettes."""
    rng = random.Random(121)
    svg = Svg(BG_W, BG_H)
    for y in (110, 250, 400):
        pts = spanning_trace(svg, rng, y, "#5a3c0c", 4, 0.8)
        for px, py in pts[1:-1:3]:
            halo(svg, px, py, 12, AMBER, 0.35)
            svg.circle(px, py, 3, fill=AMBER, fill_opacity=0.7)
    x = 40
    while x < BG_W - 100:
        s = rng.randrange(50, 90)
        wrapped(lambda px, s=s, y=rng.randrange(200, BG_H - 100): _bg_to92(svg, px, y, s, 0.8), x, s)
        x += s + rng.randrange(120, 220)
    return svg


def bg_far():
    """The farthest layer, opaque: a dark amber board with its grid, faint NPN symbols and glints.
    Nothing crosses the top or bottom edge, so it tiles both ways like the shared layers."""
    rng = random.Random(113)
    svg = board("#140c02", AMBER, 0.07, 0.14)
    for cx, cy in ((200, 170), (560, 350), (860, 140)):
        # A faint schematic NPN: base bar, collector and emitter legs, the emitter's arrow.
        op = 0.16
        svg.circle(cx, cy, 56, fill="none", stroke=AMBER, stroke_width=3, stroke_opacity=op)
        svg.line(cx - 80, cy, cx - 16, cy, stroke=AMBER, stroke_width=3, stroke_opacity=op)
        svg.line(cx - 16, cy - 34, cx - 16, cy + 34, stroke=AMBER, stroke_width=6, stroke_opacity=op)
        svg.polyline([(cx - 16, cy - 14), (cx + 24, cy - 40), (cx + 24, cy - 80)], fill="none", stroke=AMBER,
                     stroke_width=3, stroke_opacity=op)
        svg.polyline([(cx - 16, cy + 14), (cx + 24, cy + 40), (cx + 24, cy + 80)], fill="none", stroke=AMBER,
                     stroke_width=3, stroke_opacity=op)
        svg.polygon([(cx + 22, cy + 39), (cx + 4, cy + 38), (cx + 13, cy + 24)], fill=AMBER, fill_opacity=op)
    traces_with_vias(svg, rng, (60, 300, 460), "#4a3008")
    sparks(svg, rng, 24, 10, (ORANGE, AMBER), 0.22, AMBER, 0.5)
    return svg


def _bg_standing_to220(svg, x, h, accent):
    """A power transistor standing on its legs at the layer's bottom, its tab bolted to a finned sink."""
    w = h * 0.5
    legs = h * 0.28
    body_top = BG_H - legs - h * 0.45
    for k in range(4):
        svg.rect(x - w * 0.35 + k * w * 0.5, body_top - h * 0.55, w * 0.2, h * 0.6, rx=3, fill="#17130d")
    svg.rect(x - w * 0.4, body_top - h * 0.06, w * 1.8, h * 0.08, rx=3, fill="#17130d")
    svg.rect(x, body_top - h * 0.3, w, h * 0.34, rx=4, fill="#2a2824")
    svg.circle(x + w / 2, body_top - h * 0.15, w * 0.12, fill=INK)
    svg.rect(x, body_top, w, h * 0.45, rx=4, fill="#120f0a")
    svg.rect(x + w * 0.12, body_top + h * 0.1, w * 0.76, 4, fill=accent, fill_opacity=0.45)
    for k in range(3):
        lx = x + w * (0.2 + 0.3 * k)
        svg.line(lx, body_top + h * 0.45, lx, BG_H, stroke="#4d4436", stroke_width=w * 0.08)


def _bg_standing_to92(svg, x, h, accent):
    w = h * 0.55
    top = BG_H - h
    svg.path(f"M{num(x)} {num(top + h * 0.55)}L{num(x)} {num(top + w * 0.5)}Q{num(x)} {num(top)} {num(x + w / 2)} "
             f"{num(top)}Q{num(x + w)} {num(top)} {num(x + w)} {num(top + w * 0.5)}L{num(x + w)} {num(top + h * 0.55)}Z",
             fill="#120f0a")
    svg.rect(x + w * 0.12, top + h * 0.3, w * 0.76, 3, fill=accent, fill_opacity=0.45)
    for k in range(3):
        lx = x + w * (0.2 + 0.3 * k)
        svg.line(lx, top + h * 0.55, lx, BG_H, stroke="#4d4436", stroke_width=w * 0.07)


def bg_near():
    """The nearest layer, transparent: power transistors on their sinks and small bodies on their legs
    along the bottom."""
    rng = random.Random(127)
    svg = Svg(BG_W, BG_H)
    svg.rect(0, BG_H - 14, BG_W, 14, fill="#1a1205", fill_opacity=0.6)
    x = 20
    while x < BG_W - 40:
        if rng.random() < 0.5:
            h = rng.randrange(130, 200)
            width = h * 0.85
            wrapped(lambda px, h=h: _bg_standing_to220(svg, px + h * 0.2, h, AMBER), x, width)
        else:
            h = rng.randrange(90, 140)
            width = h * 0.55
            wrapped(lambda px, h=h: _bg_standing_to92(svg, px, h, ORANGE), x, width)
        x += width + rng.randrange(60, 150)
    return svg


def sprites():
    return [
        ("transistor_to92", to92(), "small TO-92 transistor body on its three legs marked B, C, E"),
        ("transistor_to220", to220(), "TO-220 power transistor with its metal tab, legs marked B, C, E"),
        ("transistor_npn", npn_symbol(), "NPN schematic symbol in its ring, emitter arrow pointing out"),
        ("transistor_heat_sink", heat_sink(), "TO-220 bolted to a finned heat sink"),
        ("transistor_on_board", on_board(), "a transistor soldered on a small board among its parts"),
        ("transistor_pad_collector", pad(AMBER, "C"), "collector pad where a switched current starts"),
        ("transistor_pad_emitter", pad(AMBER, "E"), "emitter pad where a switched current ends"),
        ("transistor_bg_far", bg_far(), "farthest parallax layer of level 12, opaque: amber board and NPN symbols"),
        ("transistor_bg_near", bg_near(), "nearest parallax layer of level 12, transparent: transistors along the bottom"),
        ("transistor_bg_mid", bg_mid(), "middle parallax layer of level 12, transparent: traces and transistors"),
    ]
