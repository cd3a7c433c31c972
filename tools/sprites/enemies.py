"""Enemies and hazards: the walking connector plug and the spinning blade."""

import math

from neon import AMBER, INK, MAGENTA, RED, STEEL, WHITE, glow, halo, star_points
from svgkit import Svg, num, poly_path


def _cable(svg, wiggle):
    d = f"M16 36C4 {num(36 + wiggle)} 10 {num(54 - wiggle)} 0 {num(58 + wiggle * 0.3)}"
    svg.path(d, fill="none", stroke=MAGENTA, stroke_width=9, stroke_opacity=0.18, stroke_linecap="round")
    svg.path(d, fill="none", stroke="#2a0a2a", stroke_width=6, stroke_linecap="round")
    svg.path(d, fill="none", stroke=MAGENTA, stroke_width=1.2, stroke_opacity=0.8, stroke_linecap="round")


def _prongs(svg, bob, sparking):
    for y in (26 + bob, 40 + bob):
        svg.rect(60, y - 2.5, 15, 5, rx=1.5, fill=svg.linear([(0, WHITE), (60, STEEL), (100, "#4c5c62")]))
        halo(svg, 75, y, 5, AMBER, 0.7)
    if sparking:
        zig = [(75, 26 + bob), (71, 30 + bob), (77, 33 + bob), (72, 36 + bob), (75, 40 + bob)]
        glow(svg, lambda **a: svg.polyline(zig, **a), AMBER, 1.1)


def _face(svg, bob):
    for ex in (38, 49):
        y = 28 + bob
        eye = [(ex - 4, y - 2 + (ex - 38) * 0.1), (ex + 4, y + 1), (ex + 3, y + 4), (ex - 3, y + 4)]
        halo(svg, ex, y + 1.5, 6, RED, 0.6)
        svg.polygon(eye, fill=RED, stroke=WHITE, stroke_width=0.6)
    svg.line(33, 22 + bob, 54, 27 + bob, stroke=INK, stroke_width=2.6, stroke_linecap="round")
    teeth = [(34 + i * 2.5, 42 + bob + (2 if i % 2 else 0)) for i in range(8)]
    svg.polyline(teeth, fill="none", stroke=WHITE, stroke_width=1.4, stroke_linejoin="round")


def plug(frame):
    svg = Svg(80, 64)
    bob = -2 if frame else 0
    halo(svg, 38, 34, 36, MAGENTA, 0.2)
    _cable(svg, 5 if frame else -4)
    for fx in ((22, 46) if frame else (27, 42)):
        svg.ellipse(fx, 55, 6, 3.5, fill="#2a0a2a", stroke=MAGENTA, stroke_width=1.4)
    body = poly_path([(14, 22 + bob), (54, 18 + bob), (60, 22 + bob), (60, 46 + bob), (54, 50 + bob), (14, 50 + bob)])
    svg.path(body, fill=svg.linear([(0, "#7a1a6e"), (55, "#3c0b38"), (100, "#1a0418")]))
    glow(svg, lambda **a: svg.path(body, **a), MAGENTA, 1.8, strength=0.9)
    for x in (20, 25):
        svg.line(x, 26 + bob, x, 46 + bob, stroke=WHITE, stroke_width=1, stroke_opacity=0.25)
    _face(svg, bob)
    _prongs(svg, bob, sparking=frame == 1)
    return svg


def spinner():
    svg = Svg(64, 64)
    c = 32
    halo(svg, c, c, 32, RED, 0.35)
    teeth = star_points(c, c, 29, 23, 12, rotation=-90)
    # Hooked teeth: every outer point is pulled ahead along the spin so the blade reads as turning.
    hooked = [(x + (y - c) * 0.18, y - (x - c) * 0.18) if i % 2 == 0 else (x, y) for i, (x, y) in enumerate(teeth)]
    d = poly_path(hooked)
    svg.path(d, fill=svg.radial([(0, "#d8e4e8"), (60, STEEL), (100, "#3a474c")]))
    glow(svg, lambda **a: svg.path(d, **a), RED, 1.4, strength=0.9)
    svg.circle(c, c, 16, fill=INK, fill_opacity=0.55, stroke=AMBER, stroke_width=1.5)
    for k in range(3):
        a0 = math.radians(k * 120)
        a1 = a0 + math.radians(70)
        x0, y0 = c + 11 * math.cos(a0), c + 11 * math.sin(a0)
        x1, y1 = c + 11 * math.cos(a1), c + 11 * math.sin(a1)
        svg.path(f"M{num(x0)} {num(y0)}A11 11 0 0 1 {num(x1)} {num(y1)}", fill="none", stroke=AMBER,
                 stroke_width=3, stroke_linecap="round", stroke_opacity=0.9)
    svg.circle(c, c, 6, fill=svg.radial([(0, WHITE), (50, AMBER), (100, RED)]))
    svg.circle(c, c, 2, fill=INK)
    return svg


def sprites():
    for frame in (0, 1):
        yield f"enemy_plug_{frame}", plug(frame), "enemy connector plug (tag Enemy), two-frame walk; frame 1 sparks"
    yield "spinner", spinner(), "spinning blade hazard; the game rotates it"
