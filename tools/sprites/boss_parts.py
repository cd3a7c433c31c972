"""What every super boss shares whatever component it is: mech legs, lead arms with claws, an angry face."""

from neon import INK, RED, STEEL, WHITE, glow, halo
from svgkit import poly_path

LEG_X = (92, 164)


def legs(svg, accent, hip_y=188):
    for x in LEG_X:
        knee = (x - 14, hip_y + 28)
        foot = (x + 4, 240)
        d = f"M{x} {hip_y}L{knee[0]} {knee[1]}L{foot[0]} {foot[1]}"
        svg.path(d, fill="none", stroke="#1b2429", stroke_width=14, stroke_linecap="round", stroke_linejoin="round")
        glow(svg, lambda **a: svg.path(d, **a), accent, 1.6, strength=0.6, core=None)
        svg.circle(*knee, 6, fill=INK, stroke=accent, stroke_width=2)
        claw = [(foot[0] - 20, 250), (foot[0] - 10, 238), (foot[0] + 14, 236), (foot[0] + 26, 250)]
        svg.path(poly_path(claw), fill=svg.linear([(0, STEEL), (100, "#2b363b")]), stroke=accent, stroke_width=1.5)


def arms(svg, accent, shoulder_y=130, reach=(40, 216)):
    """Component leads bent into arms, each ending in a pincer; the front arm reaches towards the player."""
    left, right = reach
    for sx, hand, lift in ((70, left, -34), (186, right, 10)):
        elbow = ((sx + hand) / 2, shoulder_y + 30)
        tip = (hand, shoulder_y + lift)
        d = f"M{sx} {shoulder_y}Q{elbow[0]} {elbow[1]} {tip[0]} {tip[1]}"
        svg.path(d, fill="none", stroke=STEEL, stroke_width=6, stroke_linecap="round")
        svg.path(d, fill="none", stroke=WHITE, stroke_width=1.5, stroke_opacity=0.5, stroke_linecap="round")
        direction = 1 if hand > sx else -1
        x, y = tip
        pincer = (f"M{x} {y}l{direction * 14} -12l{direction * 4} 6l{-direction * 8} 6"
                  f"M{x} {y}l{direction * 14} 12l{direction * 4} -6l{-direction * 8} -6")
        glow(svg, lambda **a: svg.path(pincer, **a), accent, 2.2, strength=0.8)


def face(svg, cx, cy, scale=1.0, eye=RED, mouth=True):
    s = scale
    for side in (-1, 1):
        ex = cx + side * 20 * s
        # Eyes slant down towards the middle: a scowl that reads even at 64 px.
        eye_pts = [(ex - 12 * s, cy - (6 if side > 0 else -2) * s), (ex + 12 * s, cy - (-2 if side > 0 else 6) * s),
                   (ex + 9 * s, cy + 8 * s), (ex - 9 * s, cy + 8 * s)]
        halo(svg, ex, cy + 2 * s, 20 * s, eye, 0.7)
        svg.polygon(eye_pts, fill=eye, stroke=WHITE, stroke_width=1.2 * s)
        svg.circle(ex + 3 * s, cy + 3 * s, 3 * s, fill=WHITE)
        brow_in, brow_out = (cx + side * 6 * s, cy - 5 * s), (cx + side * 34 * s, cy - 16 * s)
        svg.line(*brow_in, *brow_out, stroke=INK, stroke_width=5 * s, stroke_linecap="round")
    if mouth:
        my = cy + 24 * s
        svg.rect(cx - 24 * s, my - 7 * s, 48 * s, 16 * s, rx=5 * s, fill=INK, stroke=eye, stroke_width=1.5 * s)
        for i in range(6):
            x = cx - 20 * s + i * 8 * s
            svg.polygon([(x, my - 6 * s), (x + 8 * s, my - 6 * s), (x + 4 * s, my + 1 * s)], fill=WHITE)
            svg.polygon([(x + 4 * s, my + 8 * s), (x + 12 * s if i < 5 else x + 8 * s, my + 8 * s), (x + 8 * s, my + 2 * s)], fill=WHITE)
