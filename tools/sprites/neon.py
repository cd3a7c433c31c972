"""The neon look shared by every sprite: the palette, fake glows and the few recurring shapes."""

import math

from svgkit import num

INK = "#05080d"        # near-black board
BOARD = "#0b1f24"      # dark teal solder mask
BOARD_LIT = "#12343a"
COPPER = "#1d5a55"     # dim traces on the mask
CYAN = "#19f0ff"
MAGENTA = "#ff2bd6"
LIME = "#9dff3a"
AMBER = "#ffb21f"
RED = "#ff3350"
ORANGE = "#ff6a1a"
ICE = "#aeeaff"
WHITE = "#f2ffff"
STEEL = "#8fa6ad"

NEONS = [CYAN, MAGENTA, LIME, AMBER]


def halo(svg, cx, cy, r, color, strength=0.55):
    """Soft light around a point, the stand-in for a blur filter."""
    fill = svg.radial([(0, color, strength), (35, color, strength * 0.45), (100, color, 0)])
    svg.circle(cx, cy, r, fill=fill)


def glow(svg, draw, color, width, strength=1.0, core=WHITE):
    """Draws a stroked shape as a neon tube: wide faint layers under a bright line and a hot core.

    `draw(**attrs)` must draw the shape with the given stroke attributes.
    """
    common = dict(fill="none", stroke_linecap="round", stroke_linejoin="round")
    for scale, opacity in ((4.2, 0.07), (2.8, 0.13), (1.8, 0.28)):
        draw(stroke=color, stroke_width=width * scale, stroke_opacity=opacity * strength, **common)
    draw(stroke=color, stroke_width=width, **common)
    if core:
        draw(stroke=core, stroke_width=max(width * 0.35, 0.6), stroke_opacity=0.75, **common)


def glow_path(svg, d, color, width, strength=1.0, core=WHITE):
    glow(svg, lambda **a: svg.path(d, **a), color, width, strength, core)


def star_points(cx, cy, r_out, r_in, n, rotation=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rotation + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def bolt_points(cx, cy, size):
    """A lightning bolt in a size x size box centred on (cx, cy), leaning right."""
    unit = [(0.18, -0.5), (-0.28, 0.06), (-0.02, 0.06), (-0.2, 0.5), (0.3, -0.1), (0.04, -0.1), (0.22, -0.5)]
    return [(cx + x * size, cy + y * size) for x, y in unit]


def heart_path(cx, cy, size):
    """A heart of width `size` centred on (cx, cy)."""
    s = size / 2
    return (
        f"M{num(cx)} {num(cy + s * 0.85)}"
        f"C{num(cx - s * 0.35)} {num(cy + s * 0.55)} {num(cx - s)} {num(cy + s * 0.1)} {num(cx - s)} {num(cy - s * 0.3)}"
        f"C{num(cx - s)} {num(cy - s * 0.8)} {num(cx - s * 0.45)} {num(cy - s * 0.95)} {num(cx)} {num(cy - s * 0.5)}"
        f"C{num(cx + s * 0.45)} {num(cy - s * 0.95)} {num(cx + s)} {num(cy - s * 0.8)} {num(cx + s)} {num(cy - s * 0.3)}"
        f"C{num(cx + s)} {num(cy + s * 0.1)} {num(cx + s * 0.35)} {num(cy + s * 0.55)} {num(cx)} {num(cy + s * 0.85)}Z"
    )


def rounded_panel(svg, x, y, w, h, radius, color, fill_top=BOARD_LIT, fill_bottom=INK, edge=2.5):
    """A dark rounded panel with a neon rim: the base of buttons, panels and touch controls."""
    fill = svg.linear([(0, fill_top, 0.96), (100, fill_bottom, 0.96)])
    svg.rect(x, y, w, h, rx=radius, fill=fill)
    glow(svg, lambda **a: svg.rect(x, y, w, h, rx=radius, **a), color, edge, strength=0.8)
    svg.rect(x + edge * 2, y + edge * 2, w - edge * 4, h * 0.35, rx=max(radius - edge * 2, 1), fill=WHITE, fill_opacity=0.05)


def ring_button(svg, cx, cy, r, color):
    """A round touch control: dark glass disc with a neon rim."""
    halo(svg, cx, cy, r * 1.15, color, 0.25)
    svg.circle(cx, cy, r * 0.92, fill=svg.radial([(0, BOARD_LIT, 0.9), (100, INK, 0.92)], cy=35))
    glow(svg, lambda **a: svg.circle(cx, cy, r * 0.92, **a), color, r * 0.05)
