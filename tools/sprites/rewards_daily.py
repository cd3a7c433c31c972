"""Daily bonus and exchange panels: day cells, the lock over days still ahead, the reward icons and
the exchange card."""

import math

from neon import AMBER, BOARD_LIT, CYAN, INK, LIME, MAGENTA, WHITE, glow, halo, rounded_panel, star_points
from svgkit import Svg, poly_path


def day_cell():
    svg = Svg(256, 232)
    rounded_panel(svg, 6, 6, 244, 220, 22, CYAN, edge=2.5)
    # A trace along the top, under the day number.
    svg.line(28, 58, 228, 58, stroke=CYAN, stroke_width=2, stroke_opacity=0.35)
    for x in (28, 228):
        svg.circle(x, 58, 4, fill=CYAN, fill_opacity=0.6)
    return svg


def day_lock():
    svg = Svg(256, 232)
    svg.rect(6, 6, 244, 220, rx=22, fill=INK, fill_opacity=0.78)
    cx, cy = 128, 128
    # The shackle, then the body with its keyhole.
    glow(svg, lambda **a: svg.path(f"M{cx - 26} {cy - 8}V{cy - 30}A26 26 0 0 1 {cx + 26} {cy - 30}V{cy - 8}", **a),
         MAGENTA, 5, strength=0.8, core=None)
    svg.rect(cx - 40, cy - 10, 80, 62, rx=10, fill=svg.linear([(0, BOARD_LIT, 1), (100, INK, 1)]))
    glow(svg, lambda **a: svg.rect(cx - 40, cy - 10, 80, 62, rx=10, **a), MAGENTA, 3, strength=0.8)
    svg.circle(cx, cy + 14, 8, fill=MAGENTA)
    svg.rect(cx - 3, cy + 16, 6, 18, rx=2, fill=MAGENTA)
    return svg


def electron_coin():
    """The soft currency: an electron in its orbits."""
    svg = Svg(96, 96)
    c = 48
    halo(svg, c, c, 46, CYAN, 0.45)
    for angle in (0, 60, 120):
        with svg.group(transform=f"rotate({angle} {c} {c})"):
            glow(svg, lambda **a: svg.ellipse(c, c, 38, 13, **a), CYAN, 2.4, strength=0.8, core=None)
    svg.circle(c, c, 13, fill=svg.radial([(0, WHITE, 1), (55, CYAN, 1), (100, "#0a7f8c", 1)]))
    svg.circle(c - 4, c - 4, 4, fill=WHITE, fill_opacity=0.8)
    return svg


def super_charge():
    """A super-weapon charge: a magenta burst around a hot core."""
    svg = Svg(96, 96)
    c = 48
    halo(svg, c, c, 46, MAGENTA, 0.5)
    burst = poly_path(star_points(c, c, 40, 16, 8, rotation=-90))
    glow(svg, lambda **a: svg.path(burst, **a), MAGENTA, 2.5, strength=0.9, core=None)
    svg.path(burst, fill=svg.radial([(0, WHITE, 1), (40, "#ff8fe8", 1), (100, MAGENTA, 1)]))
    for k in range(4):
        a = math.radians(45 + k * 90)
        svg.line(c + 20 * math.cos(a), c + 20 * math.sin(a), c + 30 * math.cos(a), c + 30 * math.sin(a),
                 stroke=WHITE, stroke_width=2.5, stroke_linecap="round", stroke_opacity=0.8)
    svg.circle(c, c, 8, fill=WHITE)
    return svg


def exchange_card():
    svg = Svg(512, 200)
    rounded_panel(svg, 6, 6, 500, 188, 24, LIME, edge=2.5)
    # Solder pads along the bottom edge; nothing round, so the card stretches cleanly.
    for x in (40, 60, 80):
        svg.rect(x, 170, 12, 8, rx=2, fill=AMBER, fill_opacity=0.55)
    return svg


def sprites():
    yield "bonus_day_cell", day_cell(), "daily bonus: one day's cell"
    yield "bonus_day_lock", day_lock(), "daily bonus: the lock over a day still ahead in the cycle"
    yield "bonus_electron", electron_coin(), "reward icon: Electrons, the soft currency"
    yield "bonus_super_charge", super_charge(), "reward icon: one super-weapon charge"
    yield "exchange_card", exchange_card(), "exchange panel: one offer's card (stretch horizontally)"
