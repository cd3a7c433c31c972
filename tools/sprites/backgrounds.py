"""Three parallax layers of the circuit-board world, 1024 x 512 each, repeating horizontally.

Anything that crosses the right edge is drawn again shifted by one width, and traces that span the
layer leave both edges at the same height, so the left and right edges always match. The far and
middle layers repeat vertically as well (the camera can climb and fall far beyond one layer's
height): their fill is even from top to bottom and nothing crosses their top or bottom edge.
"""

import random

from neon import AMBER, BOARD, CYAN, INK, LIME, MAGENTA, halo
from svgkit import Svg

W, H = 1024, 512


def wrapped(draw, x, width):
    """Draws `draw(x)` and its copy on the other side when the element crosses an edge."""
    draw(x)
    if x + width > W:
        draw(x - W)
    if x < 0:
        draw(x + W)


def spanning_trace(svg, rng, y, color, width, opacity):
    """A trace across the whole layer that detours up or down a few times, back at `y` at both edges."""
    pts, x = [(0, y)], 0
    while True:
        x += rng.randrange(60, 200)
        if x + 120 > W:
            break
        rise = rng.choice((-1, 1)) * rng.randrange(16, 48)
        run = rng.randrange(40, 140)
        pts += [(x, y), (x + abs(rise), y + rise), (x + abs(rise) + run, y + rise), (x + 2 * abs(rise) + run, y)]
        x += 2 * abs(rise) + run
    pts.append((W, y))
    svg.polyline(pts, fill="none", stroke=color, stroke_width=width, stroke_opacity=opacity, stroke_linejoin="round")
    return pts


def board(fill, grid, faint, strong):
    """An opaque board layer with a 32-pixel grid, every fourth line stronger; it tiles both ways."""
    svg = Svg(W, H)
    svg.rect(0, 0, W, H, fill=fill)
    for x in range(0, W, 32):
        svg.line(x, 0, x, H, stroke=grid, stroke_width=1, stroke_opacity=faint if x % 128 else strong)
    for y in range(0, H, 32):
        svg.line(0, y, W, y, stroke=grid, stroke_width=1, stroke_opacity=faint if y % 128 else strong)
    return svg


def traces_with_vias(svg, rng, rows, color, via=None, width=3, opacity=0.7):
    """A spanning trace at each of the rows' heights, with a via on every fourth bend."""
    for y in rows:
        pts = spanning_trace(svg, rng, y, color, width, opacity)
        for px, py in pts[2:-1:4]:
            svg.circle(px, py, 4, fill=via or color)


def sparks(svg, rng, count, radius, colors, glow_opacity, dot, dot_opacity):
    """Glints scattered over the layer: a halo of one of the colours round a small dot."""
    for _ in range(count):
        x, y = rng.randrange(16, W - 16), rng.randrange(16, H - 16)
        halo(svg, x, y, radius, rng.choice(colors), glow_opacity)
        svg.circle(x, y, 1.5, fill=dot, fill_opacity=dot_opacity)


def near_row(seed, floor, parts):
    """A near layer: a dim floor band and a row of the level's parts, each (draw, width, (lowest,
    highest)), picked at random and wrapped round the layer's edges so that it tiles."""
    rng = random.Random(seed)
    svg = Svg(W, H)
    svg.rect(0, H - 18, W, 18, fill=floor, fill_opacity=0.6)
    x = 10
    while x < W - 20:
        draw, width, (lo, hi) = rng.choice(parts)
        h = rng.randrange(lo, hi)
        wrapped(lambda px: draw(svg, px, h), x, width)
        x += width + rng.randrange(40, 130)
    return svg


def far():
    rng = random.Random(11)
    svg = board("#061317", CYAN, 0.09, 0.16)
    traces_with_vias(svg, rng, (70, 180, 300, 420), "#1b4a4e")
    sparks(svg, rng, 28, 10, (CYAN, MAGENTA), 0.25, CYAN, 0.5)
    return svg


def _chip(svg, x, y, w, h, accent):
    for px in range(x + 10, x + w - 4, 14):
        svg.rect(px, y - 8, 5, 8, fill="#2a3a40")
        svg.rect(px, y + h, 5, 8, fill="#2a3a40")
    svg.rect(x, y, w, h, rx=4, fill="#0a1216", stroke=accent, stroke_width=1.5, stroke_opacity=0.45)
    svg.circle(x + 10, y + 10, 3, fill=accent, fill_opacity=0.4)


def lit_traces(svg, rng, rows, trace, glow_opacity, opacity=0.9):
    """A wide trace at each (height, colour) row, lit at its middle bend in the row's colour."""
    for y, color in rows:
        pts = spanning_trace(svg, rng, y, trace, 4, opacity)
        px, py = pts[len(pts) // 2]
        halo(svg, px, py, 16, color, glow_opacity)
        svg.circle(px, py, 3, fill=color)


def mid():
    rng = random.Random(23)
    svg = Svg(W, H)
    lit_traces(svg, rng, ((130, CYAN), (250, MAGENTA), (360, LIME)), "#14444a", 0.5)
    x = 40
    while x < W - 180:
        w, h = rng.randrange(90, 170), rng.randrange(60, 110)
        y = rng.randrange(90, H - h - 60)
        _chip(svg, x, y, w, h, rng.choice((CYAN, MAGENTA, LIME, AMBER)))
        x += w + rng.randrange(80, 200)
    return svg


def _capacitor(svg, x, h, accent):
    svg.rect(x, H - h, 44, h, rx=8, fill="#04090b", stroke=accent, stroke_width=2, stroke_opacity=0.35)
    svg.rect(x + 30, H - h + 6, 6, h - 12, fill=accent, fill_opacity=0.12)
    svg.ellipse(x + 22, H - h + 4, 18, 4, fill="none", stroke=accent, stroke_width=1.5, stroke_opacity=0.35)


def _resistor(svg, x, h, accent):
    svg.line(x, H - h + 15, x + 120, H - h + 15, stroke="#17262b", stroke_width=4)
    svg.line(x + 6, H - h + 15, x + 6, H, stroke="#17262b", stroke_width=4)
    svg.line(x + 114, H - h + 15, x + 114, H, stroke="#17262b", stroke_width=4)
    svg.rect(x + 24, H - h, 72, 30, rx=14, fill="#04090b", stroke=accent, stroke_width=2, stroke_opacity=0.35)
    for bx in (40, 54, 68):
        svg.rect(x + bx, H - h + 2, 6, 26, fill=accent, fill_opacity=0.2)


def _coil(svg, x, h, accent):
    svg.rect(x, H - h, 70, h, rx=6, fill="#04090b")
    for y in range(H - h + 8, H - 4, 10):
        svg.ellipse(x + 35, y, 33, 4, fill="none", stroke=accent, stroke_width=2, stroke_opacity=0.3)


def _led(svg, x, h, accent):
    svg.line(x + 10, H - h + 20, x + 10, H, stroke="#17262b", stroke_width=3)
    svg.line(x + 24, H - h + 20, x + 24, H, stroke="#17262b", stroke_width=3)
    svg.path(f"M{x} {H - h + 24}L{x} {H - h + 10}A17 17 0 0 1 {x + 34} {H - h + 10}L{x + 34} {H - h + 24}Z",
             fill=accent, fill_opacity=0.35)
    halo(svg, x + 17, H - h + 8, 40, accent, 0.35)


PARTS = [(_capacitor, 44, (120, 220)), (_resistor, 120, (60, 110)), (_coil, 70, (90, 170)), (_led, 34, (70, 130))]


def near():
    rng = random.Random(37)
    svg = Svg(W, H)
    svg.rect(0, H - 18, W, 18, fill=BOARD, fill_opacity=0.6)
    x = 10
    while x < W - 20:
        draw, width, (lo, hi) = rng.choice(PARTS)
        h, accent = rng.randrange(lo, hi), rng.choice((CYAN, MAGENTA, LIME, AMBER))
        wrapped(lambda px: draw(svg, px, h, accent), x, width)
        x += width + rng.randrange(40, 130)
    return svg


def sprites():
    yield "bg_far", far(), "farthest parallax layer, opaque: dim grid and traces"
    yield "bg_mid", mid(), "middle parallax layer, transparent: chips and traces"
    yield "bg_near", near(), "nearest parallax layer, transparent: component silhouettes along the bottom"
