"""Level 11 (LEDs): the props and background layers that make the level read as LEDs.

Big through-hole LEDs in red, green, blue and white (the dome, the flange, the two legs, the longer
one the anode, and the two arrows of emitted light), an 8x8 LED matrix, a two-digit seven-segment
display, a light strip of surface LEDs casting light down, the strobes' screen flash, and a dark red
board behind with lit dots and dim domes (the middle layer is the shared one, tinted red in the
level's scene).

Yields (name, Svg, purpose) like every sprite module.
"""

import math
import random

from backgrounds import H as BG_H
from backgrounds import board, traces_with_vias, wrapped
from backgrounds import W as BG_W
from neon import INK, RED, WHITE, glow, halo
from svgkit import Svg

GREEN = "#3dff7a"
BLUE = "#3d7bff"
STEEL_LEG = "#b9c4c8"
STEEL_DARK = "#59666b"

# Where the dome's centre sits in the LED sprite (256 x 384): the map puts the spokes there.
LED_W, LED_H = 256, 384
DOME_CX, DOME_CY, DOME_R = 128, 118, 64


def _arrow(svg, x0, y0, angle, length, color):
    """An arrow of emitted light: a short zigzag shaft leaving the dome, with an open head."""
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    px, py = -uy, ux
    pts = [(x0, y0)]
    for k in range(1, 4):
        side = 5 if k % 2 else -5
        t = length * k / 4
        pts.append((x0 + ux * t + px * side, y0 + uy * t + py * side))
    tip = (x0 + ux * length, y0 + uy * length)
    pts.append(tip)
    glow(svg, lambda **k: svg.polyline(pts, **k), color, 3.2, 0.9)
    head = [(tip[0] - ux * 14 + px * 9, tip[1] - uy * 14 + py * 9), tip,
            (tip[0] - ux * 14 - px * 9, tip[1] - uy * 14 - py * 9)]
    glow(svg, lambda **k: svg.polyline(head, **k), color, 3.2, 0.9)


def led(color, lit=1.0):
    """A through-hole LED standing on its legs: a glowing epoxy dome over its flange, the anode leg
    longer than the cathode's bent one, and two arrows of light leaving the dome."""
    svg = Svg(LED_W, LED_H)
    halo(svg, DOME_CX, DOME_CY, 124, color, 0.5 * lit)
    # Legs first, so the flange covers their tops.
    svg.path("M104 230L104 380", stroke=STEEL_LEG, stroke_width=7, stroke_linecap="round", fill="none")
    svg.path("M152 230L152 300L166 318L166 352", stroke=STEEL_LEG, stroke_width=7, stroke_linecap="round",
             stroke_linejoin="round", fill="none")
    svg.path("M106 232L106 376", stroke=STEEL_DARK, stroke_width=2, fill="none")
    # The epoxy body: a cylinder with a round top, lit from inside.
    body = svg.linear([(0, color, 0.55), (40, WHITE, 0.55), (60, color, 0.75), (100, color, 0.45)], 0, 0, 100, 0)
    d = (f"M{DOME_CX - DOME_R} 222L{DOME_CX - DOME_R} {DOME_CY}"
         f"A{DOME_R} {DOME_R} 0 0 1 {DOME_CX + DOME_R} {DOME_CY}L{DOME_CX + DOME_R} 222Z")
    svg.path(d, fill=body, stroke=color, stroke_width=3)
    # The flange at the foot of the dome, flat on the cathode side.
    svg.path("M52 214L196 214L196 236L60 236Q52 236 52 228Z", fill=color, fill_opacity=0.8, stroke=WHITE,
             stroke_width=1.5, stroke_opacity=0.5)
    # The die on its post and the anvil, seen through the epoxy.
    svg.path("M112 206L112 170L100 160L100 150L124 150L124 206", fill=INK, fill_opacity=0.55)
    svg.path("M144 206L144 166L152 160", stroke=INK, stroke_opacity=0.55, stroke_width=5, fill="none")
    halo(svg, DOME_CX - 2, 150, 40, WHITE, 0.7 * lit)
    svg.circle(DOME_CX - 2, 150, 6, fill=WHITE, fill_opacity=0.9 * lit)
    # A highlight along the dome's left shoulder.
    svg.path(f"M{DOME_CX - 44} 200L{DOME_CX - 44} {DOME_CY}A44 44 0 0 1 {DOME_CX - 10} {DOME_CY - 42}",
             stroke=WHITE, stroke_opacity=0.45, stroke_width=6, fill="none", stroke_linecap="round")
    _arrow(svg, 184, 90, -50, 58, color)
    _arrow(svg, 196, 124, -30, 48, color)
    return svg


def matrix(rng_seed=5, color=RED):
    """An 8x8 LED matrix on its black frame: lit dots draw an arrow, the rest glow faintly."""
    rng = random.Random(rng_seed)
    svg = Svg(320, 320)
    halo(svg, 160, 160, 160, color, 0.3)
    svg.rect(16, 16, 288, 288, rx=14, fill="#0b0406", stroke=color, stroke_width=3, stroke_opacity=0.6)
    arrow = {(3, 0), (4, 0), (2, 1), (3, 1), (4, 1), (5, 1), (1, 2), (3, 2), (4, 2), (6, 2),
             (3, 3), (4, 3), (3, 4), (4, 4), (3, 5), (4, 5), (3, 6), (4, 6)}
    for r in range(8):
        for c in range(8):
            x, y = 48 + c * 32, 48 + r * 32
            if (c, r) in arrow:
                halo(svg, x, y, 20, color, 0.6)
                svg.circle(x, y, 11, fill=color)
                svg.circle(x - 3, y - 3, 4, fill=WHITE, fill_opacity=0.8)
            else:
                svg.circle(x, y, 11, fill=color, fill_opacity=0.1 + 0.08 * rng.random())
    return svg


# Which of the segments a..g each digit lights.
SEGMENTS = {"0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg", "5": "acdfg", "6": "acdefg",
            "7": "abc", "8": "abcdefg", "9": "abcdfg"}


def _digit(svg, x, y, w, h, digit, color):
    half = h / 2
    bars = {"a": ((x, y), (x + w, y)), "b": ((x + w, y), (x + w, y + half)),
            "c": ((x + w, y + half), (x + w, y + h)), "d": ((x, y + h), (x + w, y + h)),
            "e": ((x, y + half), (x, y + h)), "f": ((x, y), (x, y + half)), "g": ((x, y + half), (x + w, y + half))}
    for key, (a, b) in bars.items():
        # Each segment is shortened at its ends, so the unlit gaps between them show.
        ax, ay = a[0] + (b[0] - a[0]) * 0.1, a[1] + (b[1] - a[1]) * 0.1
        bx, by = a[0] + (b[0] - a[0]) * 0.9, a[1] + (b[1] - a[1]) * 0.9
        if key in SEGMENTS[digit]:
            glow(svg, lambda ax=ax, ay=ay, bx=bx, by=by, **k: svg.line(ax, ay, bx, by, **k), color, 14, 0.9)
        else:
            svg.line(ax, ay, bx, by, stroke=color, stroke_opacity=0.12, stroke_width=14, stroke_linecap="round")


def seven_segment(text="11", color=RED):
    """A seven-segment display in its dark case showing `text`, with the decimal points."""
    svg = Svg(384, 256)
    halo(svg, 192, 128, 190, color, 0.22)
    svg.rect(12, 20, 360, 216, rx=12, fill="#0b0406", stroke="#3a1016", stroke_width=4)
    for i, ch in enumerate(text):
        x = 70 + i * 150
        _digit(svg, x, 56, 80, 140, ch, color)
        halo(svg, x + 110, 200, 12, color, 0.7)
        svg.circle(x + 110, 200, 7, fill=color)
    for x in range(40, 360, 36):
        svg.rect(x, 236, 8, 16, fill=STEEL_DARK)
    return svg


def strip():
    """A light strip: a band of surface LEDs in red, green and blue, each casting a long cone of light
    straight down, so what stands in it (the hidden platform) shows."""
    svg = Svg(512, 384)
    colors = [RED, GREEN, BLUE]
    for i in range(8):
        x = 36 + i * 63
        c = colors[i % 3]
        svg.path(f"M{x - 10} 56L{x - 40} 384L{x + 40} 384L{x + 10} 56Z",
                 fill=svg.linear([(0, c, 0.5), (60, c, 0.16), (100, c, 0)]))
    svg.rect(4, 26, 504, 36, rx=8, fill="#1a0a0d", stroke="#4a1a22", stroke_width=2)
    for i in range(8):
        x = 36 + i * 63
        c = colors[i % 3]
        halo(svg, x, 44, 22, c, 0.7)
        svg.rect(x - 11, 33, 22, 22, rx=3, fill="#f4f0ea")
        svg.circle(x, 44, 7, fill=c)
        svg.line(x + 30, 30, x + 30, 58, stroke="#c89a40", stroke_width=2, stroke_opacity=0.6)
    return svg


def flash():
    """The strobe's blinding flash over the whole screen: a white core and beams of red, green and blue."""
    svg = Svg(512, 512)
    colors = [RED, GREEN, BLUE]
    for i in range(18):
        a = math.radians(i * 20)
        spread = math.radians(5)
        tip = [(256 + math.cos(a + d) * 360, 256 + math.sin(a + d) * 360) for d in (-spread, spread)]
        svg.polygon([(256, 256), *tip], fill=colors[i % 3], fill_opacity=0.35)
    halo(svg, 256, 256, 256, WHITE, 0.9)
    halo(svg, 256, 256, 150, WHITE, 1.0)
    return svg


def bg_far():
    """The farthest layer, opaque: a deep red board with a dim grid and scattered lit dots.
    Nothing crosses its top or bottom edge, so it tiles both ways like the shared layers."""
    rng = random.Random(111)
    svg = board("#12050a", RED, 0.07, 0.14)
    traces_with_vias(svg, rng, (80, 260, 430), "#3a1018")
    for _ in range(40):
        x, y = rng.randrange(16, BG_W - 16), rng.randrange(16, BG_H - 16)
        c = rng.choice((RED, RED, GREEN, BLUE))
        halo(svg, x, y, 11, c, 0.3)
        svg.circle(x, y, 1.8, fill=c, fill_opacity=0.7)
    return svg


def _bg_dome(svg, x, y, r, color, opacity):
    svg.path(f"M{x - r} {y + r}L{x - r} {y}A{r} {r} 0 0 1 {x + r} {y}L{x + r} {y + r}Z", fill=color,
             fill_opacity=opacity)
    halo(svg, x, y, r * 2.2, color, opacity * 0.9)


def bg_near():
    """The nearest layer, transparent: silhouettes of LEDs on their legs along the bottom, domes aglow."""
    rng = random.Random(117)
    svg = Svg(BG_W, BG_H)
    svg.rect(0, BG_H - 18, BG_W, 18, fill="#1a060b", fill_opacity=0.6)
    x = 16
    while x < BG_W - 30:
        h = rng.randrange(80, 160)
        r = rng.randrange(14, 24)
        c = rng.choice((RED, RED, GREEN, BLUE))
        width = 2 * r + 8

        def draw(px, h=h, r=r, c=c):
            top = BG_H - h
            svg.line(px + r * 0.6, top + r, px + r * 0.6, BG_H, stroke="#2a1418", stroke_width=3)
            svg.line(px + r * 1.4, top + r, px + r * 1.4, BG_H - 12, stroke="#2a1418", stroke_width=3)
            _bg_dome(svg, px + r, top, r, c, 0.3)

        wrapped(draw, x, width)
        x += width + rng.randrange(50, 140)
    return svg


def sprites():
    return [
        ("led_red", led(RED), "big red LED: dome, flange, two legs, arrows of emitted light"),
        ("led_green", led(GREEN), "big green LED, the core plugs circle"),
        ("led_blue", led(BLUE), "big blue LED that fires a beam or rings of light"),
        ("led_white", led(WHITE, 1.2), "white strobe LED by a pit or a platform: it blinds the screen"),
        ("led_matrix", matrix(), "8x8 red LED matrix showing an arrow"),
        ("led_seven_segment", seven_segment("11"), "seven-segment display showing the level's number"),
        ("led_strip", strip(), "light strip of red, green and blue LEDs casting cones of light down"),
        ("led_flash", flash(), "the strobes' blinding screen flash: white core, red, green and blue beams"),
        ("led_bg_far", bg_far(), "farthest parallax layer of level 11, opaque: red board, grid and lit dots"),
        ("led_bg_near", bg_near(), "nearest parallax layer of level 11, transparent: LEDs along the bottom"),
    ]
