"""Things the Electron collects or opens: the flash, the heart and the level's chest."""

import math

from neon import (AMBER, BOARD, BOARD_LIT, COPPER, INK, LIME, MAGENTA, RED, WHITE, bolt_points, glow,
                  halo, heart_path, star_points)
from svgkit import Svg, poly_path


def sparkle(svg, x, y, r, color=WHITE):
    svg.polygon(star_points(x, y, r, r * 0.22, 4, rotation=0), fill=color)


def flash(svg, cx, cy, size, shimmer=0.0, with_halo=True):
    """The flash: a glowing lightning spark. `shimmer` in [0, 1) turns its sparkles around."""
    if with_halo:
        halo(svg, cx, cy, size * (0.62 + 0.06 * math.sin(shimmer * 2 * math.pi)), AMBER, 0.5)
    pts = bolt_points(cx, cy, size * 0.82)
    d = poly_path(pts)
    glow(svg, lambda **a: svg.path(d, **a), AMBER, size * 0.05, core=None)
    svg.path(d, fill=svg.linear([(0, WHITE), (45, "#ffe27a"), (100, AMBER)], x1=20, y1=0, x2=80, y2=100))
    inner = bolt_points(cx - size * 0.02, cy - size * 0.03, size * 0.42)
    svg.polygon(inner, fill=WHITE, fill_opacity=0.6)
    for k in range(3):
        a = (shimmer + k / 3) * 2 * math.pi
        r = size * (0.36 + 0.05 * k)
        sparkle(svg, cx + r * math.cos(a), cy + r * math.sin(a) * 0.9, size * (0.1 - 0.02 * k))


def heart(svg, cx, cy, size, with_halo=True):
    if with_halo:
        halo(svg, cx, cy, size * 0.72, RED, 0.45)
    d = heart_path(cx, cy, size)
    glow(svg, lambda **a: svg.path(d, **a), MAGENTA, size * 0.045, core=None)
    svg.path(d, fill=svg.linear([(0, "#ff8fb0"), (45, RED), (100, "#8c0a35")]))
    svg.ellipse(cx - size * 0.22, cy - size * 0.2, size * 0.12, size * 0.07, fill=WHITE, fill_opacity=0.65,
                transform=f"rotate(-35 {cx - size * 0.22} {cy - size * 0.2})")
    # A heartbeat trace across the heart ties it to the electronic world.
    s = size / 2
    beat = [(cx - s * 0.75, cy), (cx - s * 0.3, cy), (cx - s * 0.15, cy - s * 0.35), (cx + s * 0.05, cy + s * 0.35),
            (cx + s * 0.2, cy - s * 0.1), (cx + s * 0.3, cy), (cx + s * 0.75, cy)]
    svg.polyline(beat, fill="none", stroke=WHITE, stroke_width=size * 0.045, stroke_linejoin="round",
                 stroke_linecap="round", stroke_opacity=0.9)


CHEST_W = 96
LID_TOP, SEAM, BOTTOM, LEFT, RIGHT = 36, 58, 92, 10, 86


def _chest_box(svg, opened):
    svg.rect(LEFT, SEAM, RIGHT - LEFT, BOTTOM - SEAM, rx=4, fill=svg.linear([(0, BOARD_LIT), (100, INK)]))
    for x1, y, x2 in ((16, 70, 34), (62, 70, 80), (20, 82, 40), (56, 82, 76)):
        svg.line(x1, y, x2, y, stroke=LIME, stroke_width=1.5, stroke_opacity=0.7)
        svg.circle(x2, y, 2, fill=LIME, fill_opacity=0.85)
    glow(svg, lambda **a: svg.rect(LEFT, SEAM, RIGHT - LEFT, BOTTOM - SEAM, rx=4, **a), AMBER, 2, strength=0.7)
    for x in (24, 72):
        svg.line(x, SEAM + 1, x, BOTTOM - 1, stroke=AMBER, stroke_width=3, stroke_opacity=0.9)
    svg.rect(40, SEAM - 4, 16, 16, rx=3, fill=INK, stroke=AMBER, stroke_width=1.5)
    led = LIME if opened else MAGENTA
    halo(svg, 48, SEAM + 3, 8, led, 0.7)
    svg.circle(48, SEAM + 3, 3, fill=led, stroke=WHITE, stroke_width=0.8)


def _chest_lid(svg, t):
    bottom = SEAM - 2 - 20 * t
    height = (SEAM - LID_TOP) * (1 - 0.55 * t)
    top = bottom - height
    radius = min(8, height / 2)
    d = (f"M{LEFT} {bottom}L{LEFT} {top + radius}Q{LEFT} {top} {LEFT + radius} {top}"
         f"L{RIGHT - radius} {top}Q{RIGHT} {top} {RIGHT} {top + radius}L{RIGHT} {bottom}Z")
    svg.path(d, fill=svg.linear([(0, "#1a4a50"), (100, BOARD)]))
    glow(svg, lambda **a: svg.path(d, **a), AMBER, 2, strength=0.7)
    for x in (24, 72):
        svg.line(x, top + 1.5, x, bottom - 1, stroke=AMBER, stroke_width=3, stroke_opacity=0.9)
    svg.line(30, (top + bottom) / 2, 66, (top + bottom) / 2, stroke=COPPER, stroke_width=2)
    return bottom


def _chest_inside(svg, lid_bottom, t):
    """The open mouth of the chest and the light of the flashes inside it."""
    svg.rect(LEFT + 2, lid_bottom, RIGHT - LEFT - 4, SEAM - lid_bottom + 2,
             fill=svg.linear([(0, "#3a0f3a"), (60, AMBER), (100, WHITE)]))
    rays = [(-30, 7), (-12, 5), (6, 6), (24, 5), (40, 7)]
    for i, (dx, w) in enumerate(rays):
        base = 48 + dx * 0.6
        beam = svg.linear([(0, AMBER if i % 2 else WHITE, 0), (100, AMBER if i % 2 else WHITE, 0.5 * t)])
        svg.polygon([(base - w / 3, SEAM), (base + w / 3, SEAM), (base + dx * 0.9 + w, 0), (base + dx * 0.9 - w, 0)],
                    fill=beam)
    halo(svg, 48, SEAM, 40 * t, AMBER, 0.55 * t)


def chest(t):
    svg = Svg(CHEST_W, 96)
    halo(svg, 48, 70, 46, AMBER, 0.18)
    if t > 0:
        lid_bottom = SEAM - 2 - 20 * t
        _chest_inside(svg, lid_bottom, t)
    _chest_lid(svg, t)
    _chest_box(svg, opened=t >= 1)
    if t >= 1:
        for x, y, s in ((30, 22, 14), (62, 14, 16), (47, 4, 10)):
            flash(svg, x, y, s, shimmer=x / 100, with_halo=False)
        for x, y, r in ((16, 30, 3), (82, 26, 3.5), (74, 44, 2.5)):
            sparkle(svg, x, y, r)
    return svg


def sprites():
    for i in range(4):
        svg = Svg(48, 48)
        flash(svg, 24, 24, 40, shimmer=i / 4)
        yield f"flash_{i}", svg, "flash pickup (tag Coin), four frames of shimmer"
    svg = Svg(48, 48)
    heart(svg, 24, 25, 38)
    yield "heart", svg, "heart pickup (tag Health)"
    yield "chest_closed", chest(0), "the level's chest, closed; the lock LED is magenta"
    for i, t in enumerate((0.3, 0.6, 0.85)):
        yield f"chest_opening_{i}", chest(t), "chest opening animation, lid rising and light spilling out"
    yield "chest_open", chest(1), "chest fully open, flashes bursting out, the lock LED turned lime"
