"""The super boss: the level's component grown into a walking, scowling machine."""

from boss_bodies import BODIES
from boss_parts import arms, face, legs
from neon import halo
from svgkit import Svg

SIZE = 256
FACE_SCALE = 1.2  # a big scowl keeps the boss readable when the screen is busy


def boss(body, accent):
    svg = Svg(SIZE, SIZE)
    halo(svg, 128, 120, 128, accent, 0.25)
    svg.ellipse(128, 250, 80, 5, fill="#000000", fill_opacity=0.5)
    if body.__name__ != "chip":  # the chip walks on its own pins
        legs(svg, accent)
    arms(svg, accent)
    fx, fy, scale, mouth = body(svg, accent)
    face(svg, fx, fy, scale * FACE_SCALE, mouth=mouth)
    return svg


def sprites():
    for n, (component, body, accent) in enumerate(BODIES):
        yield f"boss_{n}", boss(body, accent), f"super boss of level {n + 1}: a giant {component}"
