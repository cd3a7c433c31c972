"""Interface art: panels, buttons, touch controls, HUD and toast icons and the game's logo mark."""

import math

from neon import (AMBER, BOARD, CYAN, INK, LIME, MAGENTA, RED, WHITE, glow, glow_path, halo, ring_button,
                  rounded_panel, star_points)
from pickups import flash, heart
from svgkit import Svg, num, poly_path


def button_bg():
    svg = Svg(256, 80)
    rounded_panel(svg, 6, 6, 244, 68, 18, CYAN)
    return svg


def panel_bg():
    svg = Svg(512, 384)
    rounded_panel(svg, 8, 8, 496, 368, 28, MAGENTA, edge=3)
    # Circuit corners: short traces ending in pads, mirrored into each corner.
    for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        ox, oy = (256 - sx * 222), (192 - sy * 158)
        trace = [(ox, oy + sy * 40), (ox, oy + sy * 12), (ox + sx * 12, oy), (ox + sx * 60, oy)]
        svg.polyline(trace, fill="none", stroke=CYAN, stroke_width=2, stroke_opacity=0.55, stroke_linejoin="round")
        for px, py in (trace[0], trace[-1]):
            svg.circle(px, py, 4, fill=CYAN, fill_opacity=0.7)
    return svg


def _round_icon(size, color, draw_glyph):
    svg = Svg(size, size)
    c = size / 2
    ring_button(svg, c, c, c * 0.9, color)
    draw_glyph(svg, c, size)
    return svg


def _pause(svg, c, size):
    for dx in (-0.12, 0.12):
        x = c + dx * size
        glow(svg, lambda **a: svg.line(x, c - size * 0.17, x, c + size * 0.17, **a), CYAN, size * 0.07)


def _play(svg, c, size):
    s = size * 0.2
    d = poly_path([(c - s * 0.7, c - s), (c + s, c), (c - s * 0.7, c + s)])
    svg.path(d, fill=CYAN, fill_opacity=0.35)
    glow_path(svg, d, CYAN, size * 0.05)


def _jump(svg, c, size):
    for dy in (-0.1, 0.08):
        y = c + dy * size
        glow(svg, lambda **a: svg.polyline([(c - size * 0.17, y + size * 0.09), (c, y - size * 0.08), (c + size * 0.17, y + size * 0.09)], **a),
             LIME, size * 0.05)


def _shoot(svg, c, size):
    glow(svg, lambda **a: svg.circle(c, c, size * 0.2, **a), MAGENTA, size * 0.035)
    for k in range(4):
        a = math.radians(k * 90)
        glow(svg, lambda **a_: svg.line(c + size * 0.12 * math.cos(a), c + size * 0.12 * math.sin(a),
                                        c + size * 0.3 * math.cos(a), c + size * 0.3 * math.sin(a), **a_),
             MAGENTA, size * 0.035)
    svg.circle(c, c, size * 0.045, fill=WHITE)


def _info(svg, c, size):
    glow(svg, lambda **a: svg.line(c, c - size * 0.04, c, c + size * 0.2, **a), CYAN, size * 0.08)
    svg.circle(c, c - size * 0.19, size * 0.055, fill=WHITE, stroke=CYAN, stroke_width=size * 0.02)


def joystick_base():
    svg = Svg(192, 192)
    ring_button(svg, 96, 96, 88, CYAN)
    glow(svg, lambda **a: svg.circle(96, 96, 48, **a), CYAN, 1.2, strength=0.5, core=None)
    for k in range(4):
        a = k * 90
        chevron = [(96 - 10, 26), (96, 16), (96 + 10, 26)]
        with svg.group(transform=f"rotate({a} 96 96)"):
            glow(svg, lambda **a_: svg.polyline(chevron, **a_), CYAN, 2.5, strength=0.7)
    return svg


def joystick_knob():
    svg = Svg(96, 96)
    halo(svg, 48, 48, 48, CYAN, 0.45)
    svg.circle(48, 48, 34, fill=svg.radial([(0, WHITE), (30, "#5fd8ff"), (100, "#0a3f8f")], fx=35, fy=30),
               stroke=CYAN, stroke_width=2.5)
    glow(svg, lambda **a: svg.circle(48, 48, 20, **a), WHITE, 1, strength=0.5, core=None)
    return svg


def icon_error():
    svg = Svg(64, 64)
    halo(svg, 32, 36, 32, RED, 0.35)
    tri = poly_path([(32, 6), (60, 56), (4, 56)])
    svg.path(tri, fill=svg.linear([(0, "#5a0a18"), (100, INK)]))
    glow_path(svg, tri, RED, 2.5)
    glow(svg, lambda **a: svg.line(32, 22, 32, 38, **a), AMBER, 4)
    svg.circle(32, 47, 3.2, fill=WHITE, stroke=AMBER, stroke_width=1.2)
    return svg


def icon_slowly():
    """A snail whose shell is a resistor: the sign that the Electron has been slowed down."""
    svg = Svg(64, 64)
    body = "M6 52C6 44 14 42 22 42L50 42C56 42 58 36 58 30L62 30C62 40 60 52 50 54L10 54C7 54 6 53 6 52Z"
    svg.path(body, fill=svg.linear([(0, "#b6ff7a"), (100, "#3b7a14")]))
    glow_path(svg, body, LIME, 1.2, core=None)
    for x0, y0, x1, y1 in ((56, 31, 52, 16), (60, 31, 62, 17)):
        svg.line(x0, y0, x1, y1, stroke=LIME, stroke_width=2, stroke_linecap="round")
        svg.circle(x1, y1, 2.5, fill=WHITE, stroke=LIME, stroke_width=1)
    svg.circle(30, 30, 17, fill=svg.radial([(0, "#5a3a12"), (100, "#1a0f05")]), stroke=AMBER, stroke_width=2)
    zig = [(15, 30), (19, 30), (21.5, 23), (25.5, 37), (29.5, 23), (33.5, 37), (37.5, 23), (40.5, 30), (45, 30)]
    glow(svg, lambda **a: svg.polyline(zig, **a), AMBER, 1.8)
    return svg


def logo_mark():
    svg = Svg(256, 256)
    halo(svg, 128, 128, 128, CYAN, 0.4)
    hexagon = [(128 + 108 * math.cos(math.radians(a)), 128 + 108 * math.sin(math.radians(a))) for a in range(-90, 270, 60)]
    hexd = poly_path(hexagon)
    svg.path(hexd, fill=svg.radial([(0, "#12343a"), (100, INK)]))
    glow_path(svg, hexd, CYAN, 3.5)
    zed = [(74, 78), (182, 78), (74, 178), (182, 178)]
    svg.polyline(zed, fill="none", stroke=INK, stroke_width=26, stroke_linejoin="round", stroke_linecap="round")
    glow(svg, lambda **a: svg.polyline(zed, **a), AMBER, 9)
    for x, y in (zed[0], zed[-1]):
        svg.circle(x, y, 12, fill=AMBER, stroke=WHITE, stroke_width=2)
        svg.circle(x, y, 4.5, fill=INK)
    with svg.group(transform="rotate(-24 128 128)"):
        glow(svg, lambda **a: svg.ellipse(128, 128, 118, 34, **a), MAGENTA, 3, strength=0.9)
    t, tilt = math.radians(-60), math.radians(-24)
    dx, dy = 118 * math.cos(t), 34 * math.sin(t)
    sx, sy = 128 + dx * math.cos(tilt) - dy * math.sin(tilt), 128 + dx * math.sin(tilt) + dy * math.cos(tilt)
    halo(svg, sx, sy, 18, MAGENTA, 0.9)
    svg.circle(sx, sy, 6, fill=WHITE)
    svg.polygon(star_points(128, 128, 16, 4, 4), fill=WHITE, fill_opacity=0.9)
    return svg


def sprites():
    yield "button_bg", button_bg(), "menu button background, a rounded neon panel (stretch horizontally)"
    yield "panel_bg", panel_bg(), "dialog and menu panel background"
    yield "icon_pause", _round_icon(64, CYAN, _pause), "pause button"
    yield "icon_play", _round_icon(64, CYAN, _play), "play / resume button"
    yield "joystick_base", joystick_base(), "on-screen joystick base"
    yield "joystick_knob", joystick_knob(), "on-screen joystick knob"
    yield "button_jump", _round_icon(128, LIME, _jump), "touch jump button"
    yield "button_shoot", _round_icon(128, MAGENTA, _shoot), "touch fire button"
    icon = Svg(48, 48)
    flash(icon, 24, 24, 40, shimmer=0.1)
    yield "icon_flash", icon, "HUD flash counter icon"
    icon = Svg(48, 48)
    heart(icon, 24, 25, 40, with_halo=False)
    yield "icon_heart", icon, "HUD health icon"
    yield "icon_slowly", icon_slowly(), "slowed-down indicator: a snail with a resistor shell"
    yield "icon_info", _round_icon(64, CYAN, _info), "toast icon for information"
    yield "icon_error", icon_error(), "toast icon for errors"
    yield "logo_mark", logo_mark(), "the game's logo mark: a circuit-trace Z in an electron orbit"
