"""The results screens: one icon per progress row, the win and lose badges and the row plate."""

import math

from neon import (AMBER, BOARD, CYAN, ICE, INK, LIME, MAGENTA, RED, WHITE, bolt_points, glow, glow_path, halo,
                  heart_path, rounded_panel, star_points)
from svgkit import Svg, num, poly_path


def _icon(draw, color):
    """A 72 px icon on a faint halo, as the rewards menu's icons sit."""
    svg = Svg(72, 72)
    halo(svg, 36, 36, 34, color, 0.28)
    draw(svg, color)
    return svg


def _level(svg, color):
    # Three rising steps, the player's way up through the levels.
    steps = poly_path([(12, 58), (12, 46), (28, 46), (28, 32), (44, 32), (44, 18), (60, 18), (60, 58)])
    svg.path(steps, fill=color, fill_opacity=0.22)
    glow_path(svg, steps, color, 3)


def _score(svg, color):
    star = poly_path(star_points(36, 37, 26, 11, 5))
    svg.path(star, fill=color, fill_opacity=0.3)
    glow_path(svg, star, color, 3)


def _electron(svg, color):
    for angle in (0, 60, 120):
        with svg.group(transform=f"rotate({angle} 36 36)"):
            glow(svg, lambda **a: svg.ellipse(36, 36, 28, 10, **a), color, 2, strength=0.8)
    svg.circle(36, 36, 7, fill=WHITE)
    svg.circle(36, 36, 10, fill=color, fill_opacity=0.5)


def _crystal(svg, color):
    gem = poly_path([(36, 8), (60, 28), (36, 64), (12, 28)])
    svg.path(gem, fill=color, fill_opacity=0.25)
    glow_path(svg, gem, color, 3)
    glow(svg, lambda **a: svg.polyline([(12, 28), (60, 28)], **a), color, 1.6, core=None)
    glow(svg, lambda **a: svg.polyline([(28, 28), (36, 64), (44, 28)], **a), color, 1.4, core=None)


def _health(svg, color):
    heart = heart_path(36, 38, 50)
    svg.path(heart, fill=color, fill_opacity=0.35)
    glow_path(svg, heart, color, 3)


def _super(svg, color):
    # The super weapon's charge: a bolt inside a ring.
    glow(svg, lambda **a: svg.circle(36, 36, 26, **a), color, 2.4)
    bolt = poly_path(bolt_points(36, 36, 34))
    svg.path(bolt, fill=WHITE, fill_opacity=0.9)
    glow_path(svg, bolt, color, 1.6, core=None)


def _checkpoint(svg, color):
    glow(svg, lambda **a: svg.line(22, 64, 22, 10, **a), color, 3)
    flag = poly_path([(22, 12), (56, 20), (22, 32)])
    svg.path(flag, fill=color, fill_opacity=0.4)
    glow_path(svg, flag, color, 2.2)


def _time(svg, color):
    glow(svg, lambda **a: svg.circle(36, 37, 26, **a), color, 3)
    for k in range(12):
        a = math.radians(k * 30)
        svg.circle(36 + 20 * math.cos(a), 37 + 20 * math.sin(a), 1.6, fill=color)
    glow(svg, lambda **a: svg.polyline([(36, 22), (36, 37), (47, 44)], **a), WHITE, 2.4, core=None)


def _energy(svg, color):
    # A battery with a charge bolt.
    body = "M14 24L54 24L54 50L14 50Z"
    svg.path(body, fill=color, fill_opacity=0.18)
    glow_path(svg, body, color, 3)
    svg.rect(55, 31, 6, 12, rx=2, fill=color)
    bolt = poly_path(bolt_points(34, 37, 24))
    svg.path(bolt, fill=WHITE, fill_opacity=0.9)


def _no_ads(svg, color):
    glow(svg, lambda **a: svg.rect(12, 18, 48, 36, rx=6, **a), color, 2.4)
    glow(svg, lambda **a: svg.line(14, 60, 58, 12, **a), RED, 3)


def _badge(color, draw):
    """The big emblem above the win or lose title."""
    svg = Svg(200, 200)
    halo(svg, 100, 100, 96, color, 0.35)
    hexagon = poly_path([(100 + 78 * math.cos(math.radians(60 * k - 90)),
                          100 + 78 * math.sin(math.radians(60 * k - 90))) for k in range(6)])
    svg.path(hexagon, fill=svg.linear([(0, BOARD, 0.95), (100, INK, 0.95)]))
    glow_path(svg, hexagon, color, 4)
    draw(svg)
    return svg


def _cup(svg):
    cup = "M64 56L136 56L136 76C136 106 120 122 100 124C80 122 64 106 64 76Z"
    svg.path(cup, fill=AMBER, fill_opacity=0.3)
    glow_path(svg, cup, AMBER, 4)
    for side in (-1, 1):
        handle = (f"M{num(100 + side * 36)} 64C{num(100 + side * 56)} 64 {num(100 + side * 56)} 94 "
                  f"{num(100 + side * 32)} 100")
        glow_path(svg, handle, AMBER, 3)
    glow(svg, lambda **a: svg.line(100, 124, 100, 138, **a), AMBER, 4)
    base = poly_path([(74, 152), (126, 152), (120, 138), (80, 138)])
    svg.path(base, fill=AMBER, fill_opacity=0.35)
    glow_path(svg, base, AMBER, 3)
    svg.path(poly_path(star_points(100, 84, 16, 7, 5)), fill=WHITE, fill_opacity=0.95)


def _broken_bolt(svg):
    # The Electron's bolt split in two: the run was cut short, not over.
    bolt = bolt_points(100, 102, 112)
    upper = poly_path(bolt[:2] + [(92, 100), (118, 92)] + bolt[5:])
    lower = poly_path([(82, 112), (108, 104)] + bolt[3:5])
    for part, (dx, dy) in ((upper, (-5, -4)), (lower, (5, 4))):
        with svg.group(transform=f"translate({dx} {dy})"):
            svg.path(part, fill=MAGENTA, fill_opacity=0.45)
            glow_path(svg, part, MAGENTA, 3.5)
    for x, y in ((98, 104), (86, 98), (112, 108)):
        svg.circle(x, y, 3.2, fill=ICE)


def row_plate():
    """The dark strip behind one result row (stretches)."""
    svg = Svg(560, 96)
    rounded_panel(svg, 4, 4, 552, 88, 18, CYAN, fill_top=BOARD, fill_bottom=INK, edge=1.6)
    return svg


ICONS = [
    ("level", _level, CYAN, "the level"),
    ("score", _score, AMBER, "the score"),
    ("electrons", _electron, CYAN, "the Electrons (soft currency)"),
    ("crystals", _crystal, MAGENTA, "the Crystals (hard currency)"),
    ("health", _health, RED, "the lives"),
    ("super_weapon", _super, LIME, "the super weapon's charges"),
    ("checkpoint", _checkpoint, LIME, "the checkpoint"),
    ("time", _time, ICE, "the play time"),
    ("energy", _energy, AMBER, "the energy"),
    ("no_ads", _no_ads, CYAN, "the no-ads mark"),
]


def sprites():
    for key, draw, color, what in ICONS:
        yield f"results_icon_{key}", _icon(draw, color), f"results screens: the icon of {what}'s row"
    yield "results_badge_win", _badge(AMBER, _cup), "results screens: the cup above the win title"
    yield "results_badge_lose", _badge(MAGENTA, _broken_bolt), "results screens: the split bolt above the lose title"
    yield "results_row_plate", row_plate(), "results screens: the strip behind one result row (stretches)"
