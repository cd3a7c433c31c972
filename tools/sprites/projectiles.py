"""Shots and their impact: the player's bolt, the super weapon's orb, the boss's fan bullet, the hit spark."""

import math

from neon import AMBER, CYAN, INK, LIME, MAGENTA, RED, WHITE, glow, halo, star_points
from svgkit import Svg, num


def player_bullet():
    svg = Svg(32, 16)
    svg.path("M2 8L18 3.5L18 12.5Z", fill=svg.linear([(0, CYAN, 0), (100, CYAN, 0.7)], x1=0, y1=0, x2=100, y2=0))
    halo(svg, 22, 8, 9, CYAN, 0.7)
    svg.ellipse(22, 8, 7.5, 4, fill=svg.radial([(0, WHITE), (60, CYAN), (100, "#0a6f9a")]))
    return svg


def super_bullet():
    svg = Svg(48, 48)
    c = 24
    halo(svg, c, c, 24, MAGENTA, 0.6)
    for k in range(3):
        a = k * 60
        glow(svg, lambda **a_: svg.ellipse(c, c, 17, 6, transform=f"rotate({a} {c} {c})", **a_), CYAN if k % 2 else LIME, 1, strength=0.7)
    svg.circle(c, c, 9, fill=svg.radial([(0, WHITE), (45, "#ff9bf0"), (100, MAGENTA)]))
    svg.polygon(star_points(c, c, 14, 3, 4, rotation=45), fill=WHITE, fill_opacity=0.8)
    return svg


def boss_bullet():
    svg = Svg(24, 24)
    c = 12
    halo(svg, c, c, 12, RED, 0.7)
    svg.polygon(star_points(c, c, 10.5, 6, 8), fill=AMBER, fill_opacity=0.9)
    svg.circle(c, c, 6, fill=svg.radial([(0, WHITE), (50, AMBER), (100, RED)]))
    svg.circle(c, c, 2.2, fill=INK, fill_opacity=0.8)
    return svg


def hit_spark():
    svg = Svg(48, 48)
    c = 24
    halo(svg, c, c, 24, WHITE, 0.5)
    for k in range(8):
        a = math.radians(k * 45 + 10)
        length = 21 if k % 2 == 0 else 13
        x, y = c + length * math.cos(a), c + length * math.sin(a)
        glow(svg, lambda **a_: svg.line(c + 5 * math.cos(a), c + 5 * math.sin(a), x, y, **a_), AMBER if k % 2 else CYAN, 1.6)
    svg.polygon(star_points(c, c, 10, 3.5, 4), fill=WHITE)
    svg.circle(c, c, 4, fill=WHITE)
    return svg


def sprites():
    yield "bullet_player", player_bullet(), "the Electron's shot, flying right (mirrored for left)"
    yield "bullet_super", super_bullet(), "super-weapon orb"
    yield "bullet_boss_fan", boss_bullet(), "the boss's fan bullet, round so it reads in any direction"
    yield "hit_spark", hit_spark(), "flash shown where a bullet hits"
