"""Level 5 (capacitors): the props and background layers that make the level read as capacitors.

Yields (name, Svg, purpose) like every sprite module. The props stand behind the play, so they are
dark bodies with neon edges; the level's own accent is cyan, with amber for the ceramic parts.
"""

import math
import random

from neon import AMBER, CYAN, ICE, INK, STEEL, WHITE, glow, glow_path, halo
from svgkit import Svg

CAN_BODY = "#0a2a3a"
CAN_DARK = "#041520"
STRIPE = "#0d4a5c"
CERAMIC = "#7a4a12"
CERAMIC_DARK = "#3a2008"
LEAD = "#5f7479"


def _leads(svg, xs, top, bottom, width=4):
    for x in xs:
        svg.line(x, top, x, bottom, stroke=LEAD, stroke_width=width, stroke_linecap="round")
        svg.line(x - width * 0.2, top, x - width * 0.2, bottom, stroke=WHITE, stroke_width=1, stroke_opacity=0.25)


def _minus(svg, cx, cy, size):
    """A minus sign drawn as a stroke (sprites carry no text)."""
    svg.line(cx - size / 2, cy, cx + size / 2, cy, stroke=ICE, stroke_width=size * 0.28, stroke_linecap="round",
             stroke_opacity=0.85)


def can():
    """An electrolytic can: a tall cylinder with the pale polarity stripe of minus signs and a vented top."""
    svg = Svg(128, 256)
    x0, x1, top, bottom = 14, 114, 26, 226
    w = x1 - x0
    _leads(svg, (44, 84), bottom - 6, 256, width=6)
    body = svg.linear([(0, CAN_DARK), (30, CAN_BODY), (55, "#12465c"), (80, CAN_BODY), (100, CAN_DARK)], x2=100, y2=0)
    svg.rect(x0, top, w, bottom - top, rx=10, fill=body)
    # The polarity stripe down one side.
    svg.rect(x0 + 62, top + 6, 26, bottom - top - 12, fill=STRIPE, fill_opacity=0.95)
    for y in range(top + 30, bottom - 16, 34):
        _minus(svg, x0 + 75, y, 14)
    # The rolled seal near the bottom and the crimp ring near the top.
    for y in (top + 18, bottom - 22):
        svg.rect(x0, y, w, 5, fill=INK, fill_opacity=0.55)
        svg.line(x0 + 2, y + 6, x1 - 2, y + 6, stroke=CYAN, stroke_width=1.2, stroke_opacity=0.35)
    # The vented top: a flat lid with the scored cross that opens when the can fails.
    lid = svg.radial([(0, "#9fb8bf"), (70, STEEL), (100, "#4a5c61")], cy=40)
    svg.ellipse(64, top + 2, w / 2, 14, fill=lid)
    svg.ellipse(64, top + 2, w / 2, 14, fill="none", stroke=CAN_DARK, stroke_width=3)
    for dx, dy in ((1, 1), (1, -1)):
        svg.line(64 - 26 * dx, top + 2 - 8 * dy, 64 + 26 * dx, top + 2 + 8 * dy, stroke=INK, stroke_width=2.6,
                 stroke_linecap="round")
    glow(svg, lambda **a: svg.rect(x0, top, w, bottom - top, rx=10, **a), CYAN, 2.2, strength=0.55, core=None)
    # The charge it holds, glowing through the vent.
    halo(svg, 64, top + 2, 40, CYAN, 0.35)
    return svg


def disc():
    """A ceramic disc capacitor: an amber lentil on two bent leads."""
    svg = Svg(96, 128)
    cx, cy, r = 48, 44, 38
    for x, bend in ((36, -10), (60, 10)):
        d = f"M{x} {cy + 20}L{x} {cy + 48}L{x + bend} {cy + 58}L{x + bend} 128"
        svg.path(d, fill="none", stroke=LEAD, stroke_width=5, stroke_linejoin="round")
    svg.circle(cx, cy + 3, r, fill=CERAMIC_DARK)
    svg.circle(cx, cy, r, fill=svg.radial([(0, "#d08a2a"), (60, CERAMIC), (100, CERAMIC_DARK)], cx=40, cy=35))
    svg.ellipse(cx - 12, cy - 16, 14, 7, fill=WHITE, fill_opacity=0.18)
    glow(svg, lambda **a: svg.circle(cx, cy, r, **a), AMBER, 1.8, strength=0.6, core=None)
    # Three stroked dots for the value code.
    for dx in (-12, 0, 12):
        svg.circle(cx + dx, cy + 8, 3.2, fill=INK, fill_opacity=0.7)
    return svg


def plates():
    """A plate capacitor: two upright plates on a base with the field glowing in the gap between them."""
    svg = Svg(128, 160)
    left, right, top, bottom = 30, 98, 14, 134
    svg.rect(10, bottom, 108, 16, rx=4, fill=CAN_DARK, stroke=CYAN, stroke_width=1.5, stroke_opacity=0.4)
    gap = svg.linear([(0, CYAN, 0), (50, CYAN, 0.55), (100, CYAN, 0)], x2=100, y2=0)
    svg.rect(left + 8, top + 10, right - left - 16, bottom - top - 20, fill=gap)
    # Field lines straight across the gap.
    for y in range(top + 18, bottom - 10, 16):
        svg.line(left + 10, y, right - 10, y, stroke=ICE, stroke_width=1.4, stroke_opacity=0.45, stroke_dasharray="6 5")
    for x, sign in ((left, 1), (right, -1)):
        svg.rect(x - 6, top, 12, bottom - top, rx=3, fill=svg.linear([(0, "#5d7f88"), (100, "#243a40")], x2=100, y2=0))
        glow(svg, lambda **a: svg.line(x, top + 4, x, bottom - 4, **a), CYAN if sign > 0 else AMBER, 2, strength=0.7)
    # Plus on the left plate, minus on the right, drawn as strokes.
    glow_path(svg, f"M{left - 22} {top + 20}L{left - 12} {top + 20}M{left - 17} {top + 15}L{left - 17} {top + 25}", CYAN, 2)
    glow_path(svg, f"M{right + 12} {top + 20}L{right + 22} {top + 20}", AMBER, 2)
    halo(svg, 64, (top + bottom) / 2, 40, CYAN, 0.3)
    return svg


def emitter():
    """The discharger: a small blue disc capacitor whose charge crackles around it, throwing the rings."""
    svg = Svg(64, 64)
    c = 32
    halo(svg, c, c, 32, CYAN, 0.6)
    svg.circle(c, c, 17, fill=svg.radial([(0, "#4fd8ff"), (55, "#0f6f9a"), (100, "#06283a")], cx=40, cy=35))
    glow(svg, lambda **a: svg.circle(c, c, 17, **a), CYAN, 2)
    for k in range(6):
        a = math.radians(k * 60 + 15)
        x0, y0 = c + 19 * math.cos(a), c + 19 * math.sin(a)
        x1, y1 = c + 28 * math.cos(a + 0.25), c + 28 * math.sin(a + 0.25)
        glow(svg, lambda **a_: svg.line(x0, y0, x1, y1, **a_), ICE, 1.1, strength=0.7)
    # The capacitor's own sign glowing through the glaze: two plates with their leads, so that the
    # thrower reads as a capacitor at a glance.
    glow_path(svg, f"M{c - 12} {c}L{c - 4} {c}M{c + 4} {c}L{c + 12} {c}", ICE, 1.6, strength=0.7)
    glow_path(svg, f"M{c - 4} {c - 8}L{c - 4} {c + 8}M{c + 4} {c - 8}L{c + 4} {c + 8}", WHITE, 2.2, strength=0.8)
    return svg


def charge():
    """A charge thrown by a discharger (tag Electron): a crackling ball of spikes round a bright core,
    jagged so that it never reads as a pickup."""
    svg = Svg(32, 32)
    c = 16
    halo(svg, c, c, 16, CYAN, 0.7)
    rng = random.Random(5)
    for k in range(9):
        a = math.radians(k * 40 + rng.randrange(-8, 8))
        mid = a + math.radians(rng.choice((-14, 14)))
        pts = [(c + 4 * math.cos(a), c + 4 * math.sin(a)), (c + 8 * math.cos(mid), c + 8 * math.sin(mid)),
               (c + rng.randrange(11, 14) * math.cos(a), c + rng.randrange(11, 14) * math.sin(a))]
        glow(svg, lambda **a_: svg.polyline(pts, **a_), ICE, 1.0, strength=0.8)
    svg.circle(c, c, 5.5, fill=svg.radial([(0, WHITE), (55, ICE), (100, CYAN)]))
    return svg


def bank_near():
    """The near background layer: a row of capacitor silhouettes (cans, discs, plates), repeating sideways."""
    W, H = 1024, 512
    rng = random.Random(55)
    svg = Svg(W, H)
    svg.rect(0, H - 18, W, 18, fill=CAN_DARK, fill_opacity=0.7)

    def can_shape(x, h):
        svg.rect(x, H - h, 52, h, rx=8, fill="#031019", stroke=CYAN, stroke_width=2, stroke_opacity=0.4)
        svg.rect(x + 34, H - h + 8, 10, h - 16, fill=CYAN, fill_opacity=0.14)
        svg.ellipse(x + 26, H - h + 3, 22, 5, fill="none", stroke=CYAN, stroke_width=1.5, stroke_opacity=0.45)
        svg.line(x + 16, H - h, x + 36, H - h + 6, stroke=CYAN, stroke_width=1.2, stroke_opacity=0.4)
        svg.line(x + 16, H - h + 6, x + 36, H - h, stroke=CYAN, stroke_width=1.2, stroke_opacity=0.4)

    def disc_shape(x, h):
        r = 22
        svg.line(x + 16, H - h + r, x + 16, H, stroke="#17303a", stroke_width=4)
        svg.line(x + 28, H - h + r, x + 28, H, stroke="#17303a", stroke_width=4)
        svg.circle(x + 22, H - h, r, fill="#140b03", stroke=AMBER, stroke_width=2, stroke_opacity=0.4)

    def plate_shape(x, h):
        svg.rect(x, H - h, 8, h, fill="#0a1e26", stroke=CYAN, stroke_width=1.5, stroke_opacity=0.4)
        svg.rect(x + 34, H - h, 8, h, fill="#0a1e26", stroke=CYAN, stroke_width=1.5, stroke_opacity=0.4)
        svg.rect(x + 10, H - h + 6, 22, h - 12, fill=CYAN, fill_opacity=0.12)

    parts = [(can_shape, 52, (130, 260)), (disc_shape, 44, (80, 150)), (plate_shape, 42, (90, 180))]
    x = 14
    while x < W - 60:
        draw, width, (lo, hi) = rng.choice(parts)
        h = rng.randrange(lo, hi)
        draw(x, h)
        x += width + rng.randrange(30, 110)
    return svg


def sprites():
    yield "capacitor_can", can(), "level 5 prop: electrolytic can with its polarity stripe and vented top"
    yield "capacitor_disc", disc(), "level 5 prop: ceramic disc capacitor on bent leads"
    yield "capacitor_plates", plates(), "level 5 prop: plate capacitor with the field glowing in its gap"
    yield "capacitor_emitter", emitter(), "level 5 discharger: the capacitor that throws rings of charges"
    yield "capacitor_charge", charge(), "level 5 charge thrown by a discharger (tag Electron, freezes)"
    yield "capacitor_bank_near", bank_near(), "level 5 near parallax layer: capacitor silhouettes, repeating"
