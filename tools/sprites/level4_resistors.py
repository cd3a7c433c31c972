"""Level 4 (resistors): the props and background layers that make the level read as resistors.

Big axial resistors with their colour bands and bent leads stand behind the play, resistor arrays
line the walls, and the heat they give off is a glow on the ground that shows how far a closing
wave reaches. Yields (name, Svg, purpose) like every sprite module.
"""

import random

from backgrounds import H as BG_H
from backgrounds import board, spanning_trace, wrapped
from backgrounds import W as BG_W
from neon import AMBER, INK, ORANGE, RED, WHITE, glow, glow_path, halo
from svgkit import Svg

# The body's beige under the warm light of the level, darker where it turns away.
BODY_LIGHT = "#e8c48a"
BODY = "#c79a5c"
BODY_DARK = "#6e4a24"
LEAD = "#b9c4c8"
LEAD_DARK = "#55605f"
# Colour bands: value bands, multiplier, tolerance (gold), as on a real four-band resistor.
BANDS = [
    ("brown", "#7a3d12"),
    ("black", "#1a1410"),
    ("red", "#d8262e"),
    ("orange", "#ff7a1a"),
    ("yellow", "#ffd21f"),
    ("violet", "#9a46ff"),
    ("gold", "#e6b84a"),
]
BAND = dict(BANDS)


def _lead(svg, pts, width):
    """A tinned copper lead: a dark edge under a bright wire, with round bends."""
    common = dict(fill="none", stroke_linecap="round", stroke_linejoin="round")
    svg.polyline(pts, stroke=LEAD_DARK, stroke_width=width * 1.5, **common)
    svg.polyline(pts, stroke=LEAD, stroke_width=width, **common)
    svg.polyline(pts, stroke=WHITE, stroke_width=width * 0.3, stroke_opacity=0.6, **common)


def _body(svg, x, y, w, h, bands, heat=0.0):
    """An axial resistor's dog-bone body lying from x to x + w, with its bands painted on."""
    end = h * 0.5
    shade = svg.linear([(0, BODY_LIGHT), (45, BODY), (100, BODY_DARK)])
    # The two swollen end caps and the slimmer waist between them.
    svg.rect(x, y, end * 1.6, h, rx=end * 0.8, fill=shade)
    svg.rect(x + w - end * 1.6, y, end * 1.6, h, rx=end * 0.8, fill=shade)
    svg.rect(x + end * 1.2, y + h * 0.09, w - end * 2.4, h * 0.82, rx=h * 0.2, fill=shade)
    if heat > 0:
        svg.rect(x + end * 1.2, y + h * 0.09, w - end * 2.4, h * 0.82, rx=h * 0.2,
                 fill=svg.linear([(0, ORANGE, 0), (60, ORANGE, heat * 0.35), (100, RED, heat * 0.6)]))
    # Bands: three close together near one end, the tolerance band apart near the other.
    band_w = w * 0.055
    starts = [x + w * 0.2, x + w * 0.31, x + w * 0.42, x + w * 0.72]
    for bx, name in zip(starts, bands):
        top = y if bx < x + end * 1.4 or bx > x + w - end * 1.9 else y + h * 0.09
        svg.rect(bx, top, band_w, h - 2 * (top - y), fill=BAND[name])
        svg.rect(bx, top, band_w * 0.35, h - 2 * (top - y), fill=WHITE, fill_opacity=0.12)
    # A highlight along the top, so the body reads as round.
    svg.rect(x + end * 0.6, y + h * 0.16, w - end * 1.2, h * 0.1, rx=h * 0.05, fill=WHITE, fill_opacity=0.22)


def big_resistor(bands, heat, name):
    """A resistor the size of a house, lying behind the play with its leads bent down into the board."""
    W, H = 640, 256
    svg = Svg(W, H)
    halo(svg, W / 2, 110, 260, ORANGE, 0.18 + heat * 0.2)
    # Leads: out of the caps, bent down at right angles, into solder pads at the bottom.
    _lead(svg, [(96, 110), (40, 110), (28, 122), (28, 238)], 14)
    _lead(svg, [(W - 96, 110), (W - 40, 110), (W - 28, 122), (W - 28, 238)], 14)
    for px in (28, W - 28):
        svg.ellipse(px, 242, 30, 10, fill="#8a7a5a")
        svg.ellipse(px, 240, 22, 6, fill=LEAD, fill_opacity=0.8)
    _body(svg, 80, 48, W - 160, 124, bands, heat)
    return name, svg, f"level 4 prop: a giant resistor ({'-'.join(bands)}) with bent leads, behind the play"


def upright_resistor():
    """A resistor standing on one end, its top lead looping over and down: seen on crowded boards."""
    W, H = 192, 448
    svg = Svg(W, H)
    halo(svg, 96, 200, 150, AMBER, 0.16)
    _lead(svg, [(96, 64), (96, 24), (150, 24), (166, 40), (166, 430)], 10)
    _lead(svg, [(96, 330), (96, 430)], 10)
    with svg.group(transform="rotate(90 96 197)"):
        _body(svg, -37, 149, 266, 96, ["yellow", "violet", "red", "gold"], heat=0.3)
    return "resistor_upright", svg, "level 4 prop: an upright resistor with its top lead bent over and down"


def resistor_array():
    """A single-in-line resistor network: a black strip of eight resistors over a comb of pins."""
    W, H = 512, 192
    svg = Svg(W, H)
    halo(svg, W / 2, 80, 240, AMBER, 0.12)
    for i in range(9):
        px = 40 + i * 54
        _lead(svg, [(px, 120), (px, 182)], 7)
    svg.rect(16, 28, W - 32, 100, rx=14, fill=svg.linear([(0, "#2a2420"), (100, INK)]))
    glow(svg, lambda **a: svg.rect(16, 28, W - 32, 100, rx=14, **a), AMBER, 2.2, strength=0.55, core=None)
    # The zigzag of each element printed on the strip, lit from inside.
    for i in range(8):
        x0 = 52 + i * 54
        zig = f"M{x0} 92" + "".join(f"L{x0 + 4 + k * 5} {78 if k % 2 == 0 else 106}" for k in range(6)) + f"L{x0 + 36} 92"
        glow_path(svg, zig, AMBER, 2.4, strength=0.7)
    svg.circle(34, 48, 6, fill=WHITE, fill_opacity=0.5)
    return "resistor_array", svg, "level 4 prop: a resistor array (eight resistors on one strip of pins)"


def heat_zone():
    """The warmth a hot resistor spreads on the ground: a closing wave's reach, seen before it acts."""
    S = 256
    svg = Svg(S, S)
    svg.circle(S / 2, S / 2, S / 2 - 2, fill=svg.radial([(0, RED, 0.28), (55, ORANGE, 0.16), (92, AMBER, 0.1), (100, AMBER, 0)]))
    svg.circle(S / 2, S / 2, S / 2 - 6, fill="none", stroke=AMBER, stroke_width=2.5, stroke_opacity=0.45,
               stroke_dasharray="10 8")
    svg.circle(S / 2, S / 2, 18, fill=svg.radial([(0, WHITE, 0.7), (40, AMBER, 0.5), (100, ORANGE, 0)]))
    return "resistor_heat_zone", svg, "level 4: the glow of a hot resistor, as wide as its closing wave reaches"


def zigzag_sign():
    """The resistor's schematic zigzag between two terminals, a neon sign for the walls."""
    W, H = 384, 128
    svg = Svg(W, H)
    d = "M12 64L92 64" + "".join(f"L{104 + k * 24} {28 if k % 2 == 0 else 100}" for k in range(8)) + "L292 64L372 64"
    glow_path(svg, d, AMBER, 7, strength=0.9)
    for cx in (12, 372):
        svg.circle(cx, 64, 9, fill=AMBER)
    return "resistor_zigzag", svg, "level 4 prop: the resistor's schematic zigzag as a neon sign"


def _trace(svg, rng, y, color, width, opacity, layer):
    """A trace across the layer; one whose last detour runs past the right edge would break the seam
    with the next tile, so the generator stops and asks for another seed."""
    pts = spanning_trace(svg, rng, y, color, width, opacity)
    if max(x for x, _ in pts) > BG_W:
        raise SystemExit(f"{layer}: a trace runs past the layer's right edge; pick another seed")
    return pts


def bg_far():
    """The far layer: a warm, dark board under a dim amber grid, lit here and there by hot spots.

    Opaque and even from top to bottom, so it repeats both ways like the common far layer.
    """
    rng = random.Random(41)
    svg = board("#150b05", AMBER, 0.07, 0.13)
    for y in (60, 190, 310, 440):
        pts = _trace(svg, rng, y, "#4a2a12", 3, 0.8, "resistor_bg_far")
        for px, py in pts[2:-1:4]:
            svg.circle(px, py, 4, fill="#5a3416")
    for _ in range(26):
        x, y = rng.randrange(20, BG_W - 20), rng.randrange(20, BG_H - 20)
        halo(svg, x, y, 14, rng.choice((AMBER, ORANGE, RED)), 0.22)
        svg.circle(x, y, 1.6, fill=AMBER, fill_opacity=0.5)
    return svg


def _small_resistor(svg, x, y, bands, opacity):
    """A board-sized resistor lying flat: leads to two pads, a banded body, drawn faint."""
    svg.line(x - 36, y, x + 126, y, stroke="#6d6a60", stroke_width=4, stroke_opacity=opacity)
    for px in (x - 36, x + 126):
        svg.circle(px, y, 8, fill="#5a3a1c", fill_opacity=opacity)
    svg.rect(x, y - 16, 90, 32, rx=14, fill="#8a6436", fill_opacity=opacity)
    for i, color in enumerate(bands):
        svg.rect(x + 16 + i * 13 + (16 if i == 3 else 0), y - 15, 7, 30, fill=color, fill_opacity=opacity)


def bg_mid():
    """The middle layer: rows of resistors soldered along amber traces. Transparent, repeats both ways."""
    rng = random.Random(45)
    svg = Svg(BG_W, BG_H)
    colors = [c for _, c in BANDS]
    for y in (90, 230, 370):
        _trace(svg, rng, y, "#5a3212", 5, 0.75, "resistor_bg_mid")
    for row in (160, 300, 440):
        x = rng.randrange(50, 120)
        while x < BG_W - 170:
            bands = [rng.choice(colors[:6]) for _ in range(3)] + [BAND["gold"]]
            _small_resistor(svg, x, row, bands, 0.55)
            x += rng.randrange(220, 360)
    return svg


def bg_near():
    """The near layer: tall resistors standing along the bottom edge, their leads bent into the board."""
    rng = random.Random(47)
    svg = Svg(BG_W, BG_H)
    svg.rect(0, BG_H - 18, BG_W, 18, fill="#1c1008", fill_opacity=0.7)
    x = 20
    while x < BG_W - 20:
        h = rng.randrange(120, 230)
        accent = rng.choice((AMBER, ORANGE, RED))

        def draw(px, h=h, accent=accent):
            svg.line(px + 20, BG_H - h, px + 20, BG_H - h - 26, stroke="#3a3a34", stroke_width=4)
            svg.polyline([(px + 20, BG_H - h - 26), (px + 62, BG_H - h - 26), (px + 62, BG_H)], fill="none",
                         stroke="#3a3a34", stroke_width=4)
            svg.rect(px, BG_H - h, 40, h - 20, rx=16, fill="#0d0703", stroke=accent, stroke_width=2,
                     stroke_opacity=0.4)
            for k in range(3):
                svg.rect(px + 3, BG_H - h + 24 + k * 16, 34, 7, fill=accent, fill_opacity=0.22)
            halo(svg, px + 20, BG_H - h + 30, 46, accent, 0.18)

        wrapped(draw, x, 70)
        x += 70 + rng.randrange(50, 150)
    return svg


def sprites():
    return [
        ("resistor_bg_far", bg_far(), "level 4 far parallax layer, opaque: a warm board under an amber grid"),
        ("resistor_bg_mid", bg_mid(), "level 4 middle parallax layer, transparent: rows of resistors on traces"),
        ("resistor_bg_near", bg_near(), "level 4 near parallax layer, transparent: tall resistors along the bottom"),
        big_resistor(["brown", "black", "red", "gold"], 0.2, "resistor_big"),
        big_resistor(["yellow", "violet", "orange", "gold"], 0.7, "resistor_big_hot"),
        upright_resistor(),
        resistor_array(),
        heat_zone(),
        zigzag_sign(),
    ]
