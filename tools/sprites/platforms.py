"""Solid ground, walls, platforms and the teleport gate, all drawn as printed circuit board.

Tiles keep every trace that reaches an edge at the same height (or column) on the opposite
edge, so they repeat without seams.
"""

import math

from neon import (AMBER, BOARD, BOARD_LIT, COPPER, CYAN, INK, LIME, MAGENTA, WHITE, glow, halo)
from svgkit import Svg, num

TILE = 128


def _via(svg, x, y, r=3.2, color=COPPER):
    svg.circle(x, y, r, fill=color)
    svg.circle(x, y, r * 0.45, fill=INK)


def _jog_trace(svg, y, x0, rise, color=COPPER, width=2.2):
    """A trace across the whole tile that steps aside between x0 and x0 + 48, back at its own height."""
    pts = [(0, y), (x0, y), (x0 + 12, y + rise), (x0 + 36, y + rise), (x0 + 48, y), (TILE, y)]
    svg.polyline(pts, fill="none", stroke=color, stroke_width=width, stroke_linejoin="round")


def _smd(svg, x, y, w, h, body="#27343a"):
    svg.rect(x - 2, y, 3, h, fill=STEEL_PAD)
    svg.rect(x + w - 1, y, 3, h, fill=STEEL_PAD)
    svg.rect(x, y, w, h, rx=1, fill=body)


STEEL_PAD = "#6d8287"


def board(svg, top, seed_shift=0, accent=LIME):
    """Solder mask with traces, vias and small parts filling the tile from `top` down."""
    svg.rect(0, top, TILE, TILE - top, fill=svg.linear([(0, BOARD_LIT), (100, BOARD)]))
    for x in (18, 104):
        svg.line(x, top, x, TILE, stroke=COPPER, stroke_width=2.2)
    _jog_trace(svg, top + 22, 30 + seed_shift, 12)
    _jog_trace(svg, top + 62, 58 - seed_shift, -14)
    _jog_trace(svg, top + 88 if top + 88 < TILE - 6 else TILE - 10, 10 + seed_shift, -10, width=1.6)
    for x, y in ((30 + seed_shift, top + 22), (106 - seed_shift, top + 48), (18, top + 62), (104, top + 22), (62, top + 40)):
        _via(svg, x, y)
    _smd(svg, 44 - seed_shift, top + 44, 12, 6)
    _smd(svg, 76 + seed_shift, top + 74 if top + 80 < TILE else TILE - 14, 10, 5, body="#3a2a14")
    svg.circle(62, top + 40, 1.4, fill=accent, fill_opacity=0.9)
    halo(svg, 62, top + 40, 6, accent, 0.5)


def ground():
    svg = Svg(TILE, TILE)
    board(svg, 10)
    svg.rect(0, 0, TILE, 12, fill=svg.linear([(0, "#1f6b6b"), (100, BOARD_LIT)]))
    svg.rect(0, 10, TILE, 3, fill=INK, fill_opacity=0.6)
    svg.rect(0, 0, TILE, 8, fill=CYAN, fill_opacity=0.08)
    svg.line(0, 1.5, TILE, 1.5, stroke=CYAN, stroke_width=3)
    svg.line(0, 1.5, TILE, 1.5, stroke=WHITE, stroke_width=1, stroke_opacity=0.7)
    for x in range(8, TILE, 16):
        svg.rect(x, 5, 8, 3, rx=1, fill=AMBER, fill_opacity=0.55)
    return svg


def wall(accent=LIME, secret=False):
    svg = Svg(TILE, TILE)
    board(svg, 0, seed_shift=8, accent=accent)
    if secret:
        # The only tell of a secret wall: a faint glitch seam and a few displaced rows.
        svg.polyline([(70, 0), (62, 30), (74, 58), (60, 90), (68, TILE)], fill="none", stroke=MAGENTA,
                     stroke_width=1.2, stroke_opacity=0.45)
        for y, w in ((36, 40), (80, 26)):
            svg.rect(54, y, w, 3, fill=MAGENTA, fill_opacity=0.18)
    return svg


def moving_platform():
    svg = Svg(128, 32)
    svg.rect(2, 4, 124, 24, rx=6, fill=svg.linear([(0, "#1c5b4f"), (100, "#08201c")]))
    svg.line(14, 16, 114, 16, stroke=AMBER, stroke_width=3, stroke_opacity=0.85)
    for x in (14, 46, 82, 114):
        svg.circle(x, 16, 5, fill=AMBER)
        svg.circle(x, 16, 2, fill=INK)
    glow(svg, lambda **a: svg.rect(2, 4, 124, 24, rx=6, **a), LIME, 1.6, strength=0.8)
    svg.line(8, 6, 120, 6, stroke=WHITE, stroke_width=1.2, stroke_opacity=0.4, stroke_linecap="round")
    for x, sign in ((30, -1), (98, 1)):
        chevron = [(x - 3 * sign, 11), (x + 3 * sign, 16), (x - 3 * sign, 21)]
        svg.polyline(chevron, fill="none", stroke=LIME, stroke_width=2, stroke_linecap="round", stroke_linejoin="round")
    return svg


def invisible_platform():
    svg = Svg(128, 32)
    svg.rect(3, 5, 122, 22, rx=6, fill=CYAN, fill_opacity=0.1)
    svg.rect(3, 5, 122, 22, rx=6, fill="none", stroke=CYAN, stroke_width=2, stroke_dasharray="8 6", stroke_opacity=0.8)
    for x in range(16, 120, 16):
        svg.circle(x, 16, 1.5, fill=CYAN, fill_opacity=0.6)
    return svg


def _swirl(svg, cx, cy, turn, colors):
    for k, color in enumerate(colors):
        a0 = turn + k * 2 * math.pi / len(colors)
        pts = []
        for i in range(15):
            a = a0 + i * 0.28
            r = 4 + i * 2.3
            pts.append((cx + r * math.cos(a) * 0.72, cy + r * math.sin(a)))
        glow(svg, lambda **a: svg.polyline(pts, **a), color, 1.6, strength=0.7)


def teleport_gate(frame):
    svg = Svg(96, 128)
    cx, cy = 48, 58
    halo(svg, cx, cy, 50, MAGENTA if frame else CYAN, 0.3)
    svg.ellipse(cx, cy, 30, 44, fill=svg.radial([(0, WHITE, 0.9), (25, CYAN, 0.6), (70, MAGENTA, 0.35), (100, INK, 0.8)]))
    _swirl(svg, cx, cy, frame * math.pi / 3, (CYAN, MAGENTA, WHITE) if frame == 0 else (MAGENTA, CYAN, WHITE))
    glow(svg, lambda **a: svg.ellipse(cx, cy, 34, 48, **a), MAGENTA, 4)
    glow(svg, lambda **a: svg.ellipse(cx, cy, 27, 41, **a), CYAN, 1.6, strength=0.8)
    for k in range(8):
        a = math.radians(k * 45 + frame * 22.5)
        x, y = cx + 34 * math.cos(a), cy + 48 * math.sin(a)
        svg.circle(x, y, 2.5, fill=AMBER if k % 2 else WHITE)
    svg.path(f"M14 128L22 106L74 106L82 128Z", fill=svg.linear([(0, BOARD_LIT), (100, INK)]), stroke=CYAN, stroke_width=1.5)
    for x in (32, 48, 64):
        svg.circle(x, 117, 2.6, fill=LIME if (x // 16 + frame) % 2 else AMBER)
    return svg


def sprites():
    yield "ground_tile", ground(), "ground slab, glowing top edge; tiles or stretches horizontally"
    yield "wall_tile", wall(), "wall and ground fill; tiles in both directions"
    yield "secret_wall", wall(secret=True), "secret wall (tag SecretWall): a wall tile with a faint glitch seam"
    yield "platform_moving", moving_platform(), "moving platform, a copper trace on a board strip"
    yield "invisible_platform", invisible_platform(), "hidden platform (tag InvisiblePlatform), a faint dashed outline"
    for frame in (0, 1):
        yield f"teleport_gate_{frame}", teleport_gate(frame), "teleport gate (tag Teleport), two-frame swirl"
