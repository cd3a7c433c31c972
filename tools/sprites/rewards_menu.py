"""The rewards menu: the bonus button that opens it, the icons of its seven menu buttons and its close mark."""

import math

from neon import AMBER, CYAN, INK, LIME, MAGENTA, WHITE, bolt_points, glow, glow_path, halo, ring_button, star_points
from svgkit import Svg, poly_path

SIZE = 96


def _icon(color, draw_glyph, size=SIZE):
    svg = Svg(size, size)
    c = size / 2
    ring_button(svg, c, c, c * 0.9, color)
    draw_glyph(svg, c, size / 96)
    return svg


def _tube(svg, draw, color, width):
    glow(svg, draw, color, width, strength=0.9)


def _gift(svg, c, k):
    """A gift box tied with a ribbon, a bolt on its lid: the bonuses of the menu."""
    box = poly_path([(c - 24 * k, c - 2 * k), (c + 24 * k, c - 2 * k), (c + 24 * k, c + 26 * k), (c - 24 * k, c + 26 * k)])
    svg.path(box, fill=MAGENTA, fill_opacity=0.22)
    glow_path(svg, box, MAGENTA, 2.6 * k)
    lid = poly_path([(c - 28 * k, c - 14 * k), (c + 28 * k, c - 14 * k), (c + 28 * k, c - 2 * k), (c - 28 * k, c - 2 * k)])
    svg.path(lid, fill=MAGENTA, fill_opacity=0.3)
    glow_path(svg, lid, MAGENTA, 2.6 * k)
    _tube(svg, lambda **a: svg.line(c, c - 14 * k, c, c + 26 * k, **a), AMBER, 2.4 * k)
    for side in (-1, 1):
        loop = f"M{c} {c - 14 * k}C{c + side * 6 * k} {c - 30 * k} {c + side * 20 * k} {c - 28 * k} {c + side * 14 * k} {c - 16 * k}Z"
        glow_path(svg, loop, AMBER, 2.2 * k)
    bolt = poly_path(bolt_points(c, c + 12 * k, 20 * k))
    svg.path(bolt, fill=WHITE)
    glow_path(svg, bolt, AMBER, 1.2 * k, core=None)


def _calendar(svg, c, k):
    frame = poly_path([(c - 24 * k, c - 18 * k), (c + 24 * k, c - 18 * k), (c + 24 * k, c + 24 * k), (c - 24 * k, c + 24 * k)])
    svg.path(frame, fill=CYAN, fill_opacity=0.15)
    glow_path(svg, frame, CYAN, 2.4 * k)
    _tube(svg, lambda **a: svg.line(c - 24 * k, c - 6 * k, c + 24 * k, c - 6 * k, **a), CYAN, 2 * k)
    for dx in (-12, 12):
        _tube(svg, lambda **a: svg.line(c + dx * k, c - 26 * k, c + dx * k, c - 12 * k, **a), WHITE, 2.4 * k)
    for row in range(2):
        for col in range(3):
            x, y = c + (col - 1) * 13 * k, c + (4 + row * 11) * k
            svg.circle(x, y, 3.2 * k, fill=AMBER if (row, col) == (1, 2) else CYAN)


def _pass(svg, c, k):
    """A ticket with a row of marked level cells."""
    ticket = poly_path([(c - 28 * k, c - 16 * k), (c + 28 * k, c - 16 * k), (c + 28 * k, c - 5 * k), (c + 22 * k, c),
                        (c + 28 * k, c + 5 * k), (c + 28 * k, c + 16 * k), (c - 28 * k, c + 16 * k), (c - 28 * k, c + 5 * k),
                        (c - 22 * k, c), (c - 28 * k, c - 5 * k)])
    svg.path(ticket, fill=LIME, fill_opacity=0.15)
    glow_path(svg, ticket, LIME, 2.4 * k)
    for i in range(3):
        x = c + (i - 1) * 12 * k
        color = LIME if i < 2 else WHITE
        svg.rect(x - 4 * k, c - 4 * k, 8 * k, 8 * k, rx=1.5 * k, fill=color, fill_opacity=0.9 if i < 2 else 0.35)


def _exchange(svg, c, k):
    for sign, color in ((-1, AMBER), (1, CYAN)):
        y = c + sign * 9 * k
        x0, x1 = (c - 22 * k, c + 22 * k) if sign < 0 else (c + 22 * k, c - 22 * k)
        _tube(svg, lambda **a: svg.line(x0, y, x1, y, **a), color, 2.6 * k)
        d = 1 if sign < 0 else -1
        head = [(x1 - d * 9 * k, y - 8 * k), (x1, y), (x1 - d * 9 * k, y + 8 * k)]
        _tube(svg, lambda **a: svg.polyline(head, **a), color, 2.6 * k)


def _trips(svg, c, k):
    """A map pin over a dashed route."""
    route = [(c - 26 * k, c + 22 * k), (c - 8 * k, c + 12 * k), (c + 6 * k, c + 22 * k), (c + 26 * k, c + 10 * k)]
    svg.polyline(route, fill="none", stroke=CYAN, stroke_width=2 * k, stroke_dasharray=f"{4 * k} {4 * k}")
    pin = f"M{c} {c + 12 * k}C{c - 6 * k} {c} {c - 16 * k} {c - 6 * k} {c - 16 * k} {c - 14 * k}" \
          f"A{16 * k} {16 * k} 0 0 1 {c + 16 * k} {c - 14 * k}C{c + 16 * k} {c - 6 * k} {c + 6 * k} {c} {c} {c + 12 * k}Z"
    svg.path(pin, fill=MAGENTA, fill_opacity=0.25)
    glow_path(svg, pin, MAGENTA, 2.4 * k)
    svg.circle(c, c - 14 * k, 5 * k, fill=WHITE)


def _friends(svg, c, k):
    for dx, color in ((-11, CYAN), (11, LIME)):
        x = c + dx * k
        _tube(svg, lambda **a: svg.circle(x, c - 10 * k, 8 * k, **a), color, 2.2 * k)
        body = f"M{x - 14 * k} {c + 22 * k}C{x - 14 * k} {c + 4 * k} {x + 14 * k} {c + 4 * k} {x + 14 * k} {c + 22 * k}"
        _tube(svg, lambda **a: svg.path(body, **a), color, 2.2 * k)


def _subscribe(svg, c, k):
    """A bell."""
    bell = f"M{c - 20 * k} {c + 14 * k}C{c - 14 * k} {c + 6 * k} {c - 16 * k} {c - 20 * k} {c} {c - 20 * k}" \
           f"C{c + 16 * k} {c - 20 * k} {c + 14 * k} {c + 6 * k} {c + 20 * k} {c + 14 * k}Z"
    svg.path(bell, fill=AMBER, fill_opacity=0.22)
    glow_path(svg, bell, AMBER, 2.4 * k)
    svg.circle(c, c + 20 * k, 4.5 * k, fill=WHITE, stroke=AMBER, stroke_width=1.5 * k)
    _tube(svg, lambda **a: svg.line(c, c - 26 * k, c, c - 20 * k, **a), AMBER, 2.4 * k)


def _leaders(svg, c, k):
    """A cup with a star."""
    cup = f"M{c - 18 * k} {c - 20 * k}L{c + 18 * k} {c - 20 * k}C{c + 18 * k} {c} {c + 10 * k} {c + 8 * k} {c} {c + 8 * k}" \
          f"C{c - 10 * k} {c + 8 * k} {c - 18 * k} {c} {c - 18 * k} {c - 20 * k}Z"
    svg.path(cup, fill=AMBER, fill_opacity=0.25)
    glow_path(svg, cup, AMBER, 2.4 * k)
    for side in (-1, 1):
        handle = f"M{c + side * 18 * k} {c - 16 * k}C{c + side * 30 * k} {c - 16 * k} {c + side * 28 * k} {c - 2 * k} {c + side * 12 * k} {c + 2 * k}"
        _tube(svg, lambda **a: svg.path(handle, **a), AMBER, 2 * k)
    _tube(svg, lambda **a: svg.line(c, c + 8 * k, c, c + 18 * k, **a), AMBER, 2.4 * k)
    _tube(svg, lambda **a: svg.line(c - 12 * k, c + 20 * k, c + 12 * k, c + 20 * k, **a), AMBER, 2.6 * k)
    svg.polygon(star_points(c, c - 8 * k, 8 * k, 3.4 * k, 5), fill=WHITE)


def _close(svg, c, k):
    for a in (45, -45):
        r = math.radians(a)
        dx, dy = 16 * k * math.cos(r), 16 * k * math.sin(r)
        _tube(svg, lambda **a_: svg.line(c - dx, c - dy, c + dx, c + dy, **a_), MAGENTA, 3 * k)


def bonus_button():
    """The round button of the HUD that opens the rewards menu: a glowing gift."""
    svg = Svg(128, 128)
    halo(svg, 64, 64, 64, MAGENTA, 0.35)
    ring_button(svg, 64, 64, 56, MAGENTA)
    with svg.group(transform="translate(16 18)"):
        _gift(svg, 48, 1.0)
    return svg


def menu_column():
    """The column behind the menu buttons: a tall dark strip with a neon edge and pads down its spine."""
    svg = Svg(128, 512)
    fill = svg.linear([(0, "#0b1f24", 0.92), (100, INK, 0.92)])
    svg.rect(6, 6, 116, 500, rx=22, fill=fill)
    glow(svg, lambda **a: svg.rect(6, 6, 116, 500, rx=22, **a), CYAN, 2.4, strength=0.7)
    for y in range(40, 500, 60):
        svg.circle(64, y, 3, fill=CYAN, fill_opacity=0.45)
    return svg


def sprites():
    yield "bonus_button", bonus_button(), "HUD button that opens the rewards menu (a gift with a bolt)"
    yield "rewards_menu_column", menu_column(), "background of the rewards menu's column of buttons (stretch)"
    yield "icon_menu_daily", _icon(CYAN, _calendar), "rewards menu: daily bonus"
    yield "icon_menu_levels_pass", _icon(LIME, _pass), "rewards menu: levels pass"
    yield "icon_menu_exchange", _icon(AMBER, _exchange), "rewards menu: currency exchange"
    yield "icon_menu_trips", _icon(MAGENTA, _trips), "rewards menu: trips"
    yield "icon_menu_friends", _icon(LIME, _friends), "rewards menu: friends bonus"
    yield "icon_menu_subscribe", _icon(AMBER, _subscribe), "rewards menu: subscription bonus"
    yield "icon_menu_leaders", _icon(AMBER, _leaders), "rewards menu: leaderboard"
    yield "icon_menu_close", _icon(MAGENTA, _close), "rewards menu: close the menu"
