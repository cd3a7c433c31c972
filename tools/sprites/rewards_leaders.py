"""The leaderboard panel: the board's frame, the trophy beside the title and the round close button."""

import math

from neon import AMBER, BOARD, CYAN, INK, LIME, MAGENTA, WHITE, glow, glow_path, halo, ring_button, rounded_panel
from svgkit import Svg, num, poly_path


def board_frame():
    """A dark screen with a cyan rim and faint row lines, stretched behind the board's text."""
    svg = Svg(512, 320)
    rounded_panel(svg, 6, 6, 500, 308, 16, CYAN, fill_top=BOARD, fill_bottom=INK, edge=2)
    for k in range(1, 10):
        y = 6 + k * 308 / 10
        svg.line(22, y, 490, y, stroke=CYAN, stroke_width=1, stroke_opacity=0.08)
    # Solder pads on the left edge, one per row, as on a chip's pin row.
    for k in range(10):
        y = 6 + (k + 0.5) * 308 / 10
        svg.rect(10, y - 3, 6, 6, rx=1, fill=CYAN, fill_opacity=0.35)
    return svg


def trophy():
    """A neon cup on a stepped base, a small flash on its face."""
    svg = Svg(96, 96)
    halo(svg, 48, 44, 44, AMBER, 0.3)
    cup = "M26 18L70 18L70 30C70 48 60 58 48 60C36 58 26 48 26 30Z"
    svg.path(cup, fill=AMBER, fill_opacity=0.25)
    glow_path(svg, cup, AMBER, 3)
    for side in (-1, 1):
        handle = f"M{num(48 + side * 22)} 24C{num(48 + side * 34)} 24 {num(48 + side * 34)} 42 {num(48 + side * 19)} 46"
        glow_path(svg, handle, AMBER, 2.4)
    glow(svg, lambda **a: svg.line(48, 60, 48, 70, **a), AMBER, 3)
    base = poly_path([(32, 82), (64, 82), (60, 72), (36, 72)])
    svg.path(base, fill=AMBER, fill_opacity=0.3)
    glow_path(svg, base, AMBER, 2.4)
    bolt = poly_path([(50, 24), (42, 38), (48, 38), (45, 50), (55, 34), (49, 34), (53, 24)])
    svg.path(bolt, fill=WHITE, fill_opacity=0.9)
    return svg


def close_button():
    svg = Svg(80, 80)
    ring_button(svg, 40, 40, 36, MAGENTA)
    for a, b in (((28, 28), (52, 52)), ((52, 28), (28, 52))):
        glow(svg, lambda **k: svg.line(a[0], a[1], b[0], b[1], **k), MAGENTA, 4)
    return svg


def _arrow_ring(svg, c, r, color):
    """A refresh arrow: three quarters of a ring with a head at its end."""
    start, end = math.radians(-60), math.radians(220)
    x0, y0 = c + r * math.cos(start), c + r * math.sin(start)
    x1, y1 = c + r * math.cos(end), c + r * math.sin(end)
    arc = f"M{num(x0)} {num(y0)}A{num(r)} {num(r)} 0 1 1 {num(x1)} {num(y1)}"
    glow_path(svg, arc, color, 3)
    tip = [(x0 + 9, y0 - 2), (x0 - 2, y0 - 9), (x0 - 1, y0 + 5)]
    svg.path(poly_path(tip), fill=color)


def small_icon(draw, color):
    svg = Svg(56, 56)
    halo(svg, 28, 28, 26, color, 0.2)
    draw(svg, 28, color)
    return svg


def _refresh(svg, c, color):
    _arrow_ring(svg, c, 15, color)


def _share(svg, c, color):
    nodes = [(c - 13, c), (c + 12, c - 12), (c + 12, c + 12)]
    for a in nodes[1:]:
        glow(svg, lambda **k: svg.line(nodes[0][0], nodes[0][1], a[0], a[1], **k), color, 2.4)
    for x, y in nodes:
        svg.circle(x, y, 5.5, fill=color)
        svg.circle(x, y, 2.4, fill=WHITE)


def _rules(svg, c, color):
    page = poly_path([(c - 12, c - 17), (c + 6, c - 17), (c + 12, c - 11), (c + 12, c + 17), (c - 12, c + 17)])
    svg.path(page, fill=color, fill_opacity=0.15)
    glow_path(svg, page, color, 2.2)
    for k in range(3):
        y = c - 6 + k * 8
        svg.line(c - 7, y, c + 7, y, stroke=WHITE, stroke_width=2, stroke_opacity=0.85, stroke_linecap="round")


def _again(svg, c, color):
    d = poly_path([(c - 8, c - 13), (c + 13, c), (c - 8, c + 13)])
    svg.path(d, fill=color, fill_opacity=0.35)
    glow_path(svg, d, color, 2.6)


def sprites():
    yield "leaders_board_frame", board_frame(), "leaderboard: the frame behind the board's rows (stretches)"
    yield "leaders_trophy", trophy(), "leaderboard: the trophy beside the panel's title"
    yield "leaders_close", close_button(), "leaderboard: the round close button"
    yield "leaders_icon_refresh", small_icon(_refresh, CYAN), "leaderboard: refresh button icon"
    yield "leaders_icon_rules", small_icon(_rules, CYAN), "leaderboard: rules button icon"
    yield "leaders_icon_share", small_icon(_share, MAGENTA), "leaderboard: share button icon"
    yield "leaders_icon_again", small_icon(_again, LIME), "leaderboard: play-again button icon"
