"""Trips and levels pass panels: trip cards with their flag and tick, the checkpoint beacon placed in a
level, and the levels pass cells with their lock."""

from neon import AMBER, BOARD_LIT, CYAN, INK, LIME, MAGENTA, STEEL, WHITE, glow, glow_path, halo, rounded_panel
from svgkit import Svg, poly_path


def trip_cell():
    svg = Svg(320, 120)
    rounded_panel(svg, 6, 6, 308, 108, 20, CYAN)
    return svg


def trip_flag():
    """A pennant on a mast: the trip is part of the plan."""
    svg = Svg(64, 64)
    halo(svg, 34, 24, 28, AMBER, 0.3)
    glow(svg, lambda **a: svg.line(16, 8, 16, 58, **a), STEEL, 3, core=None)
    cloth = poly_path([(18, 9), (56, 20), (18, 33)])
    svg.path(cloth, fill=svg.linear([(0, "#ffd36a"), (100, "#a35a00")]))
    glow_path(svg, cloth, AMBER, 1.6)
    return svg


def trip_tick():
    """A tick in a ring: the trip is complete."""
    svg = Svg(64, 64)
    halo(svg, 32, 32, 32, LIME, 0.35)
    svg.circle(32, 32, 24, fill=INK, fill_opacity=0.85)
    glow(svg, lambda **a: svg.circle(32, 32, 24, **a), LIME, 2.5, core=None)
    glow(svg, lambda **a: svg.polyline([(20, 33), (29, 42), (45, 23)], **a), LIME, 4.5)
    return svg


def trip_checkpoint():
    """The beacon in a level: a glowing ring on a post that the Electron runs through."""
    svg = Svg(96, 160)
    halo(svg, 48, 56, 48, AMBER, 0.4)
    glow(svg, lambda **a: svg.line(48, 100, 48, 152, **a), STEEL, 4, core=None)
    svg.rect(30, 148, 36, 8, rx=3, fill=BOARD_LIT, stroke=AMBER, stroke_width=1.5)
    glow(svg, lambda **a: svg.circle(48, 56, 36, **a), AMBER, 5)
    glow(svg, lambda **a: svg.circle(48, 56, 22, **a), MAGENTA, 2.5, strength=0.7, core=None)
    return svg


def level_cell():
    svg = Svg(200, 200)
    rounded_panel(svg, 6, 6, 188, 188, 26, MAGENTA)
    return svg


def level_lock():
    """A padlock over a level that is still ahead, on dark glass that dims the level's symbol."""
    svg = Svg(128, 128)
    svg.rect(4, 4, 120, 120, rx=18, fill=INK, fill_opacity=0.78)
    halo(svg, 64, 68, 52, CYAN, 0.25)
    glow(svg, lambda **a: svg.path("M46 62L46 48C46 28 82 28 82 48L82 62", **a), STEEL, 5, core=None)
    body = "M36 60L92 60Q96 60 96 64L96 98Q96 102 92 102L36 102Q32 102 32 98L32 64Q32 60 36 60Z"
    svg.path(body, fill=svg.linear([(0, BOARD_LIT), (100, INK)]))
    glow_path(svg, body, CYAN, 2.5)
    svg.circle(64, 76, 6, fill=CYAN)
    svg.rect(61, 78, 6, 14, rx=2, fill=CYAN)
    svg.circle(64, 76, 2.5, fill=WHITE)
    return svg


def sprites():
    yield "trip_cell", trip_cell(), "a trip's card in the trips panel (stretch horizontally)"
    yield "trip_flag", trip_flag(), "flag on a trip's card while the trip is chosen"
    yield "trip_tick", trip_tick(), "tick on a trip's card once the trip is complete"
    yield "trip_checkpoint", trip_checkpoint(), "a trip's checkpoint beacon in a level"
    yield "level_cell", level_cell(), "a level's cell in the levels pass"
    yield "level_lock", level_lock(), "lock over a level not passed yet"
