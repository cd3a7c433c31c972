"""The thirteen schematic symbols that name each level's component, drawn as neon strokes.

Entry n is "all-symbols_n", the target symbol of level n + 1.
"""

import math

from neon import NEONS, glow, glow_path
from svgkit import Svg, num, poly_path


def _arrowhead(tip, angle_deg, size=9):
    a = math.radians(angle_deg)
    back = lambda da: (tip[0] - size * math.cos(a + da), tip[1] - size * math.sin(a + da))
    return poly_path([tip, back(0.45), back(-0.45)])


def _humps(x0, x1, y, n):
    w = (x1 - x0) / n
    r = w / 2
    return f"M{x0} {y}" + "".join(f"A{num(r)} {num(r)} 0 0 1 {num(x0 + w * (i + 1))} {y}" for i in range(n))


# Each symbol: stroked paths and filled paths, in a 128 x 128 box.
SYMBOLS = [
    ("connector", ["M12 64L56 64", "M84 42A22 22 0 0 0 84 86", "M84 64L116 64"], ["M56 56L68 64L56 72Z"]),
    ("fuse", ["M12 64L116 64", "M34 50L94 50L94 78L34 78Z"], []),
    ("antenna", ["M64 116L64 46", "M28 20L64 58L100 20Z", "M18 40A26 26 0 0 0 18 76", "M110 40A26 26 0 0 1 110 76"], []),
    ("resistor", ["M12 64L32 64L38 46L50 82L62 46L74 82L86 46L92 64L116 64"], []),
    ("capacitor", ["M12 64L56 64", "M56 34L56 94", "M72 34L72 94", "M72 64L116 64"], []),
    ("inductor", ["M8 64L18 64", _humps(18, 110, 64, 4), "M110 64L120 64"], []),
    ("motor", ["M12 64L34 64", "M94 64L116 64", "M64 34A30 30 0 1 1 63.9 34", "M50 78L50 50L64 66L78 50L78 78"], []),
    ("battery", ["M12 64L48 64", "M48 34L48 94", "M60 48L60 80", "M72 34L72 94", "M84 48L84 80", "M84 64L116 64",
                 "M28 36L40 36M34 30L34 42"], []),
    ("vacuum tube", ["M64 20A44 44 0 1 1 63.9 20", "M46 44L82 44", "M64 44L64 8", "M40 66L88 66", "M40 66L12 66",
                     "M50 98L50 88L78 88L78 98", "M64 88L64 120"], []),
    ("diode", ["M12 64L46 64", "M46 38L46 90L80 64Z", "M80 38L80 90", "M80 64L116 64"], []),
    ("LED", ["M12 70L42 70", "M42 48L42 92L72 70Z", "M72 48L72 92", "M72 70L116 70", "M70 40L88 22", "M86 48L104 30"],
     [_arrowhead((90, 20), -45), _arrowhead((106, 28), -45)]),
    ("transistor", ["M64 24A40 40 0 1 1 63.9 24", "M12 64L50 64", "M50 40L50 88", "M50 54L80 36L80 10", "M50 74L80 92L80 118"],
     [_arrowhead((80, 92), math.degrees(math.atan2(18, 30)), 11)]),
    ("chip", ["M38 28L56 28A8 8 0 0 0 72 28L90 28L90 100L38 100Z",
              "M22 40L38 40M22 56L38 56M22 72L38 72M22 88L38 88",
              "M90 40L106 40M90 56L106 56M90 72L106 72M90 88L106 88"], []),
]


def symbol(strokes, fills, color):
    svg = Svg(128, 128)
    for d in strokes:
        glow_path(svg, d, color, 4)
    for d in fills:
        svg.path(d, fill=color, stroke=color, stroke_width=2, stroke_linejoin="round")
    return svg


def sprites():
    for n, (name, strokes, fills) in enumerate(SYMBOLS):
        yield f"all-symbols_{n}", symbol(strokes, fills, NEONS[n % len(NEONS)]), f"schematic symbol: {name}"
