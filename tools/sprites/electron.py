"""The Electron, the player character: a glowing charged orb with an orbit ring and little feet.

Every pose faces right; the game mirrors the sprite to face left.
"""

import math

from neon import AMBER, CYAN, ICE, INK, MAGENTA, ORANGE, RED, WHITE, glow, halo, star_points
from svgkit import Svg, num

SIZE = 64
CX, CY, R = 32, 30, 15

LOOKS = {
    "normal": dict(glow=CYAN, mid="#39c6ff", edge="#0a3f8f", ring=MAGENTA, foot="#0a2b55"),
    "frozen": dict(glow=ICE, mid="#dff7ff", edge="#4f8fc4", ring=WHITE, foot="#3a6f9a"),
    "burn": dict(glow=ORANGE, mid=AMBER, edge="#9a1d08", ring=RED, foot="#5a1206"),
}


def _feet(svg, look, cy, feet):
    for dx, dy in feet:
        x, y = CX + dx, cy + R + 3 + dy
        svg.ellipse(x, y, 5, 3.4, fill=look["foot"], stroke=look["glow"], stroke_width=1.4)


def _orbit(svg, look, cy, phase, front):
    rx, ry = R * 1.55, R * 0.42
    # The ring circles the waist, below the face, so it never hides the eyes or the mouth.
    cy += 6
    with svg.group(transform=f"rotate(-18 {CX} {num(cy)})"):
        sweep = 0 if front else 1
        d = f"M{num(CX - rx)} {num(cy)}A{num(rx)} {num(ry)} 0 0 {sweep} {num(CX + rx)} {num(cy)}"
        glow(svg, lambda **a: svg.path(d, **a), look["ring"], 1.3, strength=0.8)
        a = phase * 2 * math.pi
        sx, sy = CX + rx * math.cos(a), cy + ry * math.sin(a)
        if (math.sin(a) > 0) == front:
            halo(svg, sx, sy, 5, look["ring"], 0.8)
            svg.circle(sx, sy, 1.8, fill=WHITE)


def _face(svg, cy, mood):
    eye_h = {"calm": 3.6, "wide": 4.4, "squint": 1.6}[mood]
    for ex in (CX + 3.5, CX + 10):
        svg.ellipse(ex, cy - 5, 2.5, eye_h, fill=INK)
        if mood != "squint":
            svg.circle(ex + 0.9, cy - 6.2, 0.9, fill=WHITE)
    # The mouth is a minus sign: the Electron wears its negative charge on its face.
    svg.line(CX + 3.5, cy + 2.5, CX + 10, cy + 2.5, stroke=INK, stroke_width=2, stroke_linecap="round")


def _body(svg, look, cy):
    fill = svg.radial([(0, WHITE), (28, look["mid"]), (100, look["edge"])], fx=35, fy=30)
    svg.circle(CX, cy, R, fill=fill, stroke=look["glow"], stroke_width=1.6)
    svg.ellipse(CX - 6, cy - 8, 4.5, 2.6, fill=WHITE, fill_opacity=0.55, transform=f"rotate(-30 {CX - 6} {num(cy - 8)})")


def _speed_lines(svg, color, direction):
    if direction == "back":
        for i, y in enumerate((CY - 6, CY + 1, CY + 8)):
            svg.line(CX - R - 3 - i, y, CX - R - 13 + i * 2, y, stroke=color, stroke_width=1.6, stroke_opacity=0.55, stroke_linecap="round")
    elif direction in ("down", "up"):
        y0, y1 = (CY + R + 6, SIZE - 2) if direction == "down" else (CY - R - 3, 3)
        for x in (CX - 7, CX, CX + 7):
            svg.line(x, y0, x, y1, stroke=color, stroke_width=1.6, stroke_opacity=0.5, stroke_linecap="round")


def _ice(svg):
    hexagon = [(CX + 22 * math.cos(math.radians(a)), CY + 2 + 22 * math.sin(math.radians(a))) for a in range(-90, 270, 60)]
    svg.polygon(hexagon, fill=ICE, fill_opacity=0.28, stroke=WHITE, stroke_width=1.6, stroke_opacity=0.85, stroke_linejoin="round")
    svg.polyline([hexagon[0], (CX + 4, CY - 2), hexagon[2]], fill="none", stroke=WHITE, stroke_width=0.9, stroke_opacity=0.6)
    svg.polyline([hexagon[4], (CX - 6, CY + 6), hexagon[3]], fill="none", stroke=WHITE, stroke_width=0.9, stroke_opacity=0.45)
    for sx, sy, r in ((CX + 20, CY - 16, 4.5), (CX - 21, CY - 10, 3.5), (CX + 16, CY + 20, 3)):
        svg.polygon(star_points(sx, sy, r, r * 0.3, 6), fill=WHITE, fill_opacity=0.9)


def _flames(svg):
    for dx, h, w, color, opacity in ((-9, 18, 7, RED, 0.85), (8, 20, 7, RED, 0.85), (0, 27, 9, ORANGE, 0.9), (-4, 17, 5, AMBER, 0.95), (5, 15, 4.5, AMBER, 0.95)):
        base = CY - R + 8
        x = CX + dx
        d = (f"M{num(x - w)} {num(base)}C{num(x - w)} {num(base - h * 0.5)} {num(x - w * 0.2)} {num(base - h * 0.6)} {num(x + w * 0.3)} {num(base - h)}"
             f"C{num(x + w * 0.2)} {num(base - h * 0.55)} {num(x + w)} {num(base - h * 0.45)} {num(x + w)} {num(base)}Z")
        svg.path(d, fill=color, fill_opacity=opacity)


def _embers(svg):
    for x, y, r in ((CX - 20, CY - 14, 1.6), (CX + 19, CY - 20, 1.3), (CX + 22, CY + 2, 1.1), (CX - 17, CY + 12, 1.2)):
        svg.circle(x, y, r * 2.2, fill=AMBER, fill_opacity=0.3)
        svg.circle(x, y, r, fill=WHITE)


def electron(look_name="normal", bob=0.0, squash=(1.0, 1.0), lean=0.0, feet=((-5, 0), (5, 0)), pulse=0.0,
             phase=0.15, lines=None, mood="calm"):
    look = LOOKS[look_name]
    svg = Svg(SIZE, SIZE)
    cy = CY + bob
    halo(svg, CX, cy, R * (1.85 + 0.18 * pulse), look["glow"], 0.45 + 0.15 * pulse)
    if look_name == "burn":
        _flames(svg)
    _speed_lines(svg, look["glow"], lines)
    sx, sy = squash
    transform = f"rotate({num(lean)} {CX} {num(cy + R)}) translate({CX} {num(cy)}) scale({num(sx)} {num(sy)}) translate({-CX} {num(-cy)})"
    with svg.group(transform=transform):
        _feet(svg, look, cy, feet)
        _orbit(svg, look, cy, phase, front=False)
        _body(svg, look, cy)
        _face(svg, cy, mood)
        _orbit(svg, look, cy, phase, front=True)
    if look_name == "frozen":
        _ice(svg)
    if look_name == "burn":
        _embers(svg)
    return svg


RUN_FEET = [((9, -1), (-8, -3)), ((3, -4), (-2, 0)), ((-8, -3), (9, -1)), ((-2, 0), (3, -4))]


def sprites():
    for i in range(4):
        pulse = (1 - math.cos(i * math.pi / 2)) / 2
        yield (f"player_idle_{i}", electron(pulse=pulse, bob=-pulse, phase=0.15 + i * 0.25),
               "player idle loop, a gentle pulse of the glow and a spark circling the orbit ring")
    for i, feet in enumerate(RUN_FEET):
        yield (f"player_run_{i}", electron(feet=feet, bob=-2 if i % 2 else 0, lean=9, lines="back", phase=0.1 + i * 0.25),
               "player run cycle, four frames")
    yield ("player_jump", electron(squash=(0.9, 1.12), feet=((-3, -4), (3, -4)), lines="down", mood="wide", phase=0.6),
           "player rising in a jump (trigger ToUp)")
    yield ("player_fall", electron(squash=(1.1, 0.92), feet=((-7, 2), (7, 2)), lines="up", mood="wide", phase=0.35),
           "player falling (trigger ToDown)")
    yield ("player_frozen", electron("frozen", mood="squint", feet=((-4, 0), (4, 0))),
           "player frozen in ice for three seconds in the last level (trigger ToFrozen)")
    yield ("player_burn", electron("burn", mood="squint", bob=-1, feet=((-6, -1), (6, 0))),
           "player burning for three seconds after touching an electron (trigger ToBurn)")
