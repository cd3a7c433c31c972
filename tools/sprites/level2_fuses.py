"""Level 2 (fuses): the live fuse on the route and the big fuses that stand behind the play.

Glass cartridge fuses with metal end caps and a glowing filament, a fuse in its spring clips, a
blown one with a snapped, sooty filament, and a blade fuse. The backdrop pieces are drawn dimmer
than the play so that the hazards and pickups stay the brightest things on the screen.
Yields (name, Svg, purpose) like every sprite module.
"""

import random

from backgrounds import H as BG_H
from backgrounds import board, lit_traces, near_row, spanning_trace, sparks, traces_with_vias, wrapped
from backgrounds import W as BG_W
from neon import AMBER, INK, ORANGE, STEEL, WHITE, glow, halo
from svgkit import Svg

CAP_DARK = "#3a4a50"
CAP_LIGHT = "#c9d6da"
SOOT = "#1a120c"


def _cap(svg, x, y, w, h, opacity=1.0):
    """A metal end cap: a brushed cylinder with a rim at each end."""
    svg.rect(x, y, w, h, rx=h * 0.12, fill=svg.linear([(0, CAP_LIGHT), (45, STEEL), (100, CAP_DARK)]),
             fill_opacity=opacity)
    for rx in (x + w * 0.12, x + w * 0.88):
        svg.line(rx, y + 2, rx, y + h - 2, stroke=CAP_DARK, stroke_width=max(w * 0.06, 1.5), stroke_opacity=0.8 * opacity)
    svg.rect(x + 2, y + h * 0.14, w - 4, h * 0.12, rx=2, fill=WHITE, fill_opacity=0.35 * opacity)


def _tube(svg, x, y, w, h, tint, opacity):
    """The glass body between the caps: see-through, a highlight along the top."""
    svg.rect(x, y, w, h, rx=h * 0.2, fill=svg.linear([(0, tint, 0.35), (50, tint, 0.12), (100, tint, 0.3)]),
             stroke=tint, stroke_width=2, stroke_opacity=0.55 * opacity)
    svg.rect(x + h * 0.2, y + h * 0.16, w - h * 0.4, h * 0.1, rx=h * 0.05, fill=WHITE, fill_opacity=0.3 * opacity)


def _filament(svg, x0, x1, y, amplitude, color, width, strength):
    """A zig-zag wire across the tube, lit as a neon tube."""
    steps = 10
    pts = [(x0 + (x1 - x0) * i / steps, y + (amplitude if i % 2 else -amplitude) * (0 < i < steps)) for i in range(steps + 1)]
    glow(svg, lambda **a: svg.polyline(pts, **a), color, width, strength)


def glass_fuse():
    svg = Svg(320, 116)
    cap_w, top, h = 58, 18, 80
    halo(svg, 160, 58, 110, AMBER, 0.18)
    _tube(svg, cap_w - 6, top + 8, 320 - 2 * cap_w + 12, h - 16, "#ffd38a", 0.8)
    _filament(svg, cap_w, 320 - cap_w, 58, 9, AMBER, 3.2, 0.8)
    halo(svg, 160, 58, 26, AMBER, 0.35)
    _cap(svg, 4, top, cap_w, h, 0.9)
    _cap(svg, 320 - cap_w - 4, top, cap_w, h, 0.9)
    return svg


def blown_fuse():
    svg = Svg(320, 116)
    cap_w, top, h = 58, 18, 80
    _tube(svg, cap_w - 6, top + 8, 320 - 2 * cap_w + 12, h - 16, "#a08a70", 0.7)
    # Soot clouds on the inside of the glass where the wire burnt through.
    for cx, cy, r in ((150, 60, 34), (178, 54, 26), (128, 66, 20)):
        svg.ellipse(cx, cy, r, r * 0.7, fill=SOOT, fill_opacity=0.55)
    # The two stubs of the filament, the ends still faintly red.
    glow(svg, lambda **a: svg.polyline([(cap_w, 58), (80, 49), (100, 67), (122, 52)], **a), ORANGE, 2.6, 0.45, core=None)
    glow(svg, lambda **a: svg.polyline([(320 - cap_w, 58), (240, 67), (220, 49), (196, 63)], **a), ORANGE, 2.6, 0.45, core=None)
    for x, y in ((122, 52), (196, 63)):
        halo(svg, x, y, 10, ORANGE, 0.5)
    # A crack across the glass.
    svg.polyline([(170, 26), (162, 42), (174, 50), (166, 70), (176, 90)], fill="none", stroke=WHITE, stroke_width=1.6,
                 stroke_opacity=0.45)
    _cap(svg, 4, top, cap_w, h, 0.75)
    _cap(svg, 320 - cap_w - 4, top, cap_w, h, 0.75)
    return svg


def fuse_holder():
    """A fuse in a holder: a board base with two spring clips gripping the caps."""
    svg = Svg(192, 160)
    svg.rect(8, 120, 176, 32, rx=6, fill=svg.linear([(0, "#3a2a14"), (100, INK)]), stroke=AMBER, stroke_width=2,
             stroke_opacity=0.35)
    for sx in (30, 132):
        svg.rect(sx + 6, 108, 18, 14, fill=CAP_DARK)
        svg.circle(sx + 15, 136, 5, fill=STEEL, fill_opacity=0.7)
    halo(svg, 96, 70, 80, AMBER, 0.16)
    _tube(svg, 44, 50, 104, 40, "#ffd38a", 0.8)
    _filament(svg, 50, 142, 70, 6, AMBER, 2.6, 0.8)
    _cap(svg, 14, 44, 36, 52, 0.9)
    _cap(svg, 142, 44, 36, 52, 0.9)
    # The spring clips: two bent tongues on each side, over the caps.
    for sx in (22, 150):
        for side in (0, 1):
            y = 44 if side == 0 else 96
            bend = -10 if side == 0 else 10
            svg.path(f"M{sx} 112 L{sx} {y + bend} Q{sx + 10} {y - bend * 0.6} {sx + 20} {y + bend} L{sx + 20} 112",
                     fill="none", stroke=CAP_LIGHT, stroke_width=4, stroke_opacity=0.75, stroke_linejoin="round")
    return svg


def blade_fuse():
    """A blade fuse standing up: a coloured see-through body with its wire and two legs."""
    svg = Svg(128, 160)
    halo(svg, 64, 56, 62, AMBER, 0.1)
    for lx in (30, 78):
        svg.rect(lx, 96, 20, 58, rx=3, fill=svg.linear([(0, CAP_LIGHT), (100, CAP_DARK)], x2=100, y2=0),
                 fill_opacity=0.85)
    svg.rect(16, 12, 96, 92, rx=14, fill=svg.linear([(0, AMBER, 0.3), (100, ORANGE, 0.18)]), stroke=AMBER,
             stroke_width=3, stroke_opacity=0.5)
    svg.rect(26, 20, 76, 10, rx=5, fill=WHITE, fill_opacity=0.3)
    glow(svg, lambda **a: svg.path("M40 98 L40 66 Q40 52 52 52 L76 52 Q88 52 88 66 L88 98", **a), AMBER, 3.0, 0.6)
    # The rating embossed on the top as two bars, since the renderer draws no text.
    for bx in (46, 70):
        svg.rect(bx, 34, 12, 6, rx=2, fill=INK, fill_opacity=0.55)
    return svg


def live_fuse():
    """The hazard: a small fuse upright in its clips, filament white-hot, sparks at the cap."""
    svg = Svg(64, 96)
    halo(svg, 32, 44, 32, ORANGE, 0.55)
    svg.rect(6, 84, 52, 10, rx=3, fill="#2a1c0c", stroke=AMBER, stroke_width=1.5, stroke_opacity=0.6)
    for cx in (14, 50):
        svg.rect(cx - 3, 72, 6, 13, fill=CAP_DARK)
    svg.rect(18, 22, 28, 52, rx=6, fill=svg.linear([(0, "#ffe2a8", 0.4), (100, "#ff9a3a", 0.3)], x2=100, y2=0),
             stroke="#ffd38a", stroke_width=1.8, stroke_opacity=0.8)
    pts = [(32, 22), (26, 30), (38, 38), (26, 46), (38, 54), (26, 62), (32, 74)]
    glow(svg, lambda **a: svg.polyline(pts, **a), AMBER, 2.2)
    halo(svg, 32, 48, 14, WHITE, 0.5)
    _cap(svg, 16, 8, 32, 16)
    _cap(svg, 16, 72, 32, 14)
    for x, y in ((10, 6), (54, 10), (6, 18)):
        glow(svg, lambda **a: svg.line(32, 10, x, y, **a), ORANGE, 1.0, 0.8)
    return svg


# The level's own parallax layers, the same size and tiling rules as the shared ones: a warm board
# in place of the teal one, so that the fuses level reads amber from the first screen.
BG_FILL = "#120b05"
BG_TRACE = "#5c3e16"


def bg_far():
    rng = random.Random(211)
    svg = board(BG_FILL, AMBER, 0.08, 0.15)
    traces_with_vias(svg, rng, (70, 180, 300, 420), BG_TRACE)
    sparks(svg, rng, 28, 10, (AMBER, ORANGE), 0.22, AMBER, 0.5)
    return svg


def _tube_outline(svg, x, y, w, h, opacity):
    """A cartridge fuse drawn as a dim outline: the glass, its two caps and a faint filament."""
    cap = h * 0.9
    svg.rect(x + cap * 0.8, y, w - cap * 1.6, h, rx=h * 0.25, fill=AMBER, fill_opacity=0.05 * opacity,
             stroke=AMBER, stroke_width=1.5, stroke_opacity=0.35 * opacity)
    for cx in (x, x + w - cap):
        svg.rect(cx, y - h * 0.1, cap, h * 1.2, rx=3, fill="#2a2620", stroke=STEEL, stroke_width=1.2,
                 stroke_opacity=0.4 * opacity)
    steps = 8
    pts = [(x + cap + (w - 2 * cap) * i / steps, y + h / 2 + (h * 0.25 if i % 2 else -h * 0.25) * (0 < i < steps))
           for i in range(steps + 1)]
    svg.polyline(pts, fill="none", stroke=AMBER, stroke_width=1.5, stroke_opacity=0.45 * opacity)


def bg_mid():
    rng = random.Random(223)
    svg = Svg(BG_W, BG_H)
    lit_traces(svg, rng, ((130, AMBER), (250, ORANGE), (360, AMBER)), "#3d2a12", 0.45)
    x = 40
    while x < BG_W - 220:
        w = rng.randrange(130, 200)
        h = rng.randrange(26, 40)
        y = rng.randrange(90, BG_H - h - 90)
        _tube_outline(svg, x, y, w, h, 1.0)
        x += w + rng.randrange(70, 170)
    return svg


def _block(svg, x, h):
    """A fuse block: a row of holders on a base, each with a cartridge in its clips."""
    top = BG_H - h
    svg.rect(x, top + h * 0.55, 150, h * 0.45, rx=5, fill="#0d0805", stroke=AMBER, stroke_width=1.5,
             stroke_opacity=0.3)
    for k in range(3):
        cx = x + 12 + k * 46
        svg.rect(cx, top + 8, 34, h * 0.5, rx=8, fill="#1a120a", stroke=AMBER, stroke_width=1.5,
                 stroke_opacity=0.3)
        svg.line(cx + 17, top + 14, cx + 17, top + h * 0.5, stroke=AMBER, stroke_width=1.5, stroke_opacity=0.35)


def _blade(svg, x, h):
    top = BG_H - h
    for lx in (x + 6, x + 26):
        svg.rect(lx, top + h * 0.6, 8, h * 0.4, fill="#2a2620")
    svg.rect(x, top, 40, h * 0.62, rx=7, fill=ORANGE, fill_opacity=0.18, stroke=ORANGE, stroke_width=1.5,
             stroke_opacity=0.4)
    svg.path(f"M{x + 10} {top + h * 0.6}L{x + 10} {top + 14}L{x + 30} {top + 14}L{x + 30} {top + h * 0.6}",
             fill="none", stroke=AMBER, stroke_width=1.5, stroke_opacity=0.45)


def _standing(svg, x, h):
    """A cartridge fuse upright in a post holder, its filament lit."""
    top = BG_H - h
    svg.rect(x + 6, top + h - 16, 36, 16, fill="#0d0805")
    svg.rect(x + 10, top + 18, 28, h - 50, rx=6, fill=AMBER, fill_opacity=0.08, stroke=AMBER, stroke_width=1.5,
             stroke_opacity=0.35)
    for cy in (top + 6, top + h - 36):
        svg.rect(x + 8, cy, 32, 16, rx=3, fill="#2a2620", stroke=STEEL, stroke_width=1, stroke_opacity=0.4)
    halo(svg, x + 24, top + h * 0.45, 34, AMBER, 0.3)
    svg.line(x + 24, top + 22, x + 24, top + h - 36, stroke=AMBER, stroke_width=2, stroke_opacity=0.6)


NEAR_PARTS = [(_block, 150, (70, 110)), (_blade, 40, (60, 100)), (_standing, 48, (110, 190))]


def bg_near():
    return near_row(239, "#1a1208", NEAR_PARTS)


def sprites():
    yield "fuse_live", live_fuse(), "the live fuse on the route that bursts into pieces when the Electron is near"
    yield "fuse_glass", glass_fuse(), "backdrop: a big glass cartridge fuse, caps and a glowing filament"
    yield "fuse_blown", blown_fuse(), "backdrop: a blown glass fuse, sooty, its filament snapped"
    yield "fuse_holder", fuse_holder(), "backdrop: a fuse gripped by the spring clips of its holder"
    yield "fuse_blade", blade_fuse(), "backdrop: a blade fuse standing on its two legs"
    yield "bg_fuses_far", bg_far(), "level 2's farthest parallax layer, opaque: a warm board, amber grid and traces"
    yield "bg_fuses_mid", bg_mid(), "level 2's middle parallax layer, transparent: cartridge fuse outlines and traces"
    yield "bg_fuses_near", bg_near(), "level 2's nearest parallax layer, transparent: fuse blocks, blade fuses, posts"
