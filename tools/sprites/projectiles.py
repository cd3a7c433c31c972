"""Shots and their impact: the player's bolt, the super weapon's orb, the boss's fan bullet, the hit spark."""

import math

from neon import AMBER, CYAN, INK, LIME, MAGENTA, ORANGE, RED, WHITE, glow, glow_path, halo, star_points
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


def fuse_piece():
    """A shard of a blown fuse: a scorched glass splinter with a glowing filament end."""
    svg = Svg(32, 32)
    c = 16
    halo(svg, c, c, 16, ORANGE, 0.6)
    svg.polygon([(6, 20), (14, 5), (27, 11), (22, 26), (10, 27)], fill=svg.linear([(0, "#ffd9a0"), (100, ORANGE)]),
                fill_opacity=0.85)
    glow(svg, lambda **a_: svg.polyline([(9, 22), (14, 14), (18, 18), (24, 10)], **a_), AMBER, 1.6)
    svg.circle(24, 10, 2.6, fill=WHITE)
    return svg


def spiral_charge():
    """A charge thrown out by the spiral spawner: a magenta ring with a hot core, spokes to show its spin."""
    svg = Svg(32, 32)
    c = 16
    halo(svg, c, c, 16, MAGENTA, 0.65)
    glow(svg, lambda **a_: svg.circle(c, c, 9, **a_), MAGENTA, 1.8)
    for k in range(3):
        a = math.radians(k * 120)
        glow(svg, lambda **a_: svg.line(c, c, c + 9 * math.cos(a), c + 9 * math.sin(a), **a_), CYAN, 1.2, strength=0.8)
    svg.circle(c, c, 4.5, fill=svg.radial([(0, WHITE), (60, "#ff9bf0"), (100, MAGENTA)]))
    return svg


def corkscrew_shot():
    """A corkscrew shot: a lime bolt with a twisted tail, pointing right along its flight."""
    svg = Svg(32, 20)
    halo(svg, 22, 10, 10, LIME, 0.6)
    glow_path(svg, "M2 10C5 4 8 4 10 10S15 16 18 10", LIME, 1.6, strength=0.8)
    svg.ellipse(23, 10, 7, 5, fill=svg.radial([(0, WHITE), (55, LIME), (100, "#3f8f12")]))
    return svg


def sprites():
    yield "bullet_player", player_bullet(), "the Electron's shot, flying right (mirrored for left)"
    yield "bullet_super", super_bullet(), "super-weapon orb"
    yield "bullet_boss_fan", boss_bullet(), "the boss's fan bullet, round so it reads in any direction"
    yield "hit_spark", hit_spark(), "flash shown where a bullet hits"
    yield "fuse_piece", fuse_piece(), "a shard thrown by a bursting fuse (tag Enemy)"
    yield "spiral_charge", spiral_charge(), "a charge of the spiral spawner's rings (tag Enemy)"
    yield "corkscrew_shot", corkscrew_shot(), "a shot that flies in a corkscrew, pointing right (tag Enemy)"
