#!/usr/bin/env python3
"""Writes the first draft of assets/levels/level3.tmj, level 3 (antennas), from the layout below.

Coordinates are world units (y up); the map stores Tiled pixels (32 per unit, y down). The committed
map is the source: it is edited by hand in Tiled afterwards, and running this script again throws
those edits away.

The level is a field of antennas. Lattice masts send rings of signal into the sky and, from their
feet, ground waves that run along the floor and must be jumped; plugs orbit the mast tops, low enough
at the bottom of their turn to make the player wait for the gap. Calm stretches sit between the masts.
"""
import sys

from tiledmap import PPU, Draft, prop

W, H = 200, 24  # map size in tiles (= world units)
draft = Draft(W, H)
add, rect, point = draft.add, draft.rect, draft.point
GROUND = 2.0  # top of the floor slabs



def fprop(name, value):
    return prop(name, float(value), "float")


# --- Scenery behind the play: masts, dishes and whips (sprites only, drawn first so they sit behind).
def mast(x, label, base=GROUND, height=6):
    """A lattice mast standing on `base`, its light at the top; 6 tall keeps the light in view."""
    props = None if height == 6 else [prop("SpriteRenderer.size", f"[{height / 3}, {height}]")]
    point(x, base + height / 2, "AntennaMast", f"Mast {label}", props)


def dish(x, label, top=GROUND):
    point(x, top + 2, "AntennaDish", f"Dish {label}")


def whip(x, label, top=GROUND):
    point(x, top + 2.5, "AntennaWhip", f"Whip {label}")


for x, label in ((16, "A"), (40, "B"), (112, "E1"), (126, "E2"), (166, "H")):
    mast(x, label)
mast(86, "D", base=5, height=4.8)  # on the high ledge
for x, label in ((64, "C"), (119, "E"), (186, "H")):
    dish(x, label)
for x, label in ((5, "A"), (34, "B"), (75, "D"), (108, "E"), (157, "H"), (180, "H")):
    whip(x, label)
whip(137, "Island", top=9)
dish(141, "Island", top=9)


# --- Hazards of the antennas.
def signal(x, y, label, radius=8, speed=4, reach=14):
    """Rings of signal spreading from a mast's tip into the sky (drawn only)."""
    point(x, y, "RadioWave", f"Signal {label}",
          [fprop("RadioWaveView.maxRadius", radius), fprop("RadioWaveView.waveSpeed", speed),
           fprop("RadioWaveView.activationDistance", reach), fprop("RadioWaveView.waveDistortion", 0.25)])


def ripple(x, y, label, radius=2.3, reach=10):
    """The rippling ring at a mast's foot that sends the ground waves out."""
    point(x, y, "RipplingWave", f"Ripple {label}",
          [fprop("ZigZagRadioWaveView.maxRadius", radius), fprop("ZigZagRadioWaveView.activationDistance", reach),
           fprop("ZigZagRadioWaveView.waveAmplitude", 0.12), fprop("ZigZagRadioWaveView.waveWidth", 0.07),
           # Behind the floor: only the half above the ground shows, a dome around the mast's foot.
           prop("ZigZagRadioWaveView.sortingOrder", 0, "int")])


def ground_wave(x0, x1, label, speed=2.5):
    """A wavefront running to and fro along the floor between x0 and x1; it hurts, so it is jumped.

    Its template gives it a heavy, weightless dynamic body rather than a kinematic one: the physics
    keeps a dynamic body that code moves awake, so it also hits an Electron that stands still and has
    come to rest, instead of passing through it; its weight and drag keep the knock from moving it."""
    point((x0 + x1) / 2, GROUND + 0.6, "AntennaGroundWave", f"GroundWave {label}",
          [prop("MovementView.relativePosition", f"[{x1 - x0}, 0, 0]"), fprop("MovementView.linearSpeed1", speed)])


# The body the ground waves' template gives them, for the orbiting plugs too (see ground_wave).
AWAKE_MOVER = [prop("Rigidbody2D.bodyType", "dynamic"), fprop("Rigidbody2D.gravityScale", 0),
               fprop("Rigidbody2D.mass", 1000), fprop("Rigidbody2D.linearDrag", 50),
               prop("Rigidbody2D.fixedRotation", True, "bool")]


def orbit(cx, cy, radius, label, speed=1.2, spin=1, angle=0.0):
    """A plug circling a mast's top; the lowest point of its turn sets the timing below it."""
    point(cx + radius, cy, "OrbitEnemy", f"Orbit {label}",
          [prop("CircleMovement.center", f"[{cx}, {cy}, 0]"), fprop("CircleMovement.radius", radius),
           fprop("CircleMovement.speed", speed), prop("CircleMovement.spin", spin, "int"),
           fprop("CircleMovement.angle", angle)] + AWAKE_MOVER)


def spark(x, y, label, reach=7, length=8):
    """A discharge crackling at a mast's tip or between two masts (drawn only)."""
    point(x, y, "ZigZagLaser", f"Spark {label}",
          [fprop("ZigZagLaserView.activationDistance", reach), fprop("ZigZagLaserView.segmentLength", 0.45),
           prop("ZigZagLaserView.zigzagSegments", length, "int"), fprop("ZigZagLaserView.maxAngle", 40),
           # Pale blue-white: a crackle of static, not the red of something that hurts.
           prop("ZigZagLaserView.lineColor", "[0.75, 0.95, 1, 0.95]")])


def spokes(x, y, label, radius=3):
    """Radial spokes of a dish's beam (drawn only)."""
    point(x, y, "RadialLines", f"Beam {label}",
          [fprop("RadialLinesView.radius", radius), fprop("RadialLinesView.activationDistance", 9),
           prop("RadialLinesView.numPoints", 24, "int"), prop("RadialLinesView.lineColor", "[0.1, 0.94, 1, 0.55]")])


# --- Ground. Steps rise 1.5 units: the Electron jumps about 2.
rect(-2, 0, 14, 0, name="WallLeft")
rect(0, 24, 2, 0, name="Ground A")
rect(18, 22, 3.5, 2, name="Step A")
rect(28, 58, 2, 0, name="Ground B")
rect(72, 96, 2, 0, name="Ground D")
rect(76, 82, 3.5, 2, name="Ledge D1")
rect(82, 88, 5, 2, name="Ledge D2")
rect(106, 150, 2, 0, name="Ground E")
rect(134, 144, 9, 8, name="Island E")
rect(154, 194, 2, 0, name="Ground H")
rect(194, 196, 14, 0, name="WallRight")

# The moving platform over the wide gap (58..72) and the invisible one over the pit (96..106).
rect(61, 65, 2.5, 2.0, kind="Platform", name="Platform C",
     props=[prop("MovementView.relativePosition", "[6, 0, 0]"), fprop("MovementView.linearSpeed1", 2.0)])
rect(99.5, 102.5, 2, 1.5, kind="InvisiblePlatform", name="Invisible D")

# A: a calm start; the first mast only shows its signal.
signal(16, 7.9, "A")
# B: the first orbit over the floor, then the first ground wave.
signal(40, 7.9, "B")
orbit(40, 6, 3, "B", speed=1.1)
ripple(40, 2.5, "B")
ground_wave(46, 56, "B")
# C: the dish beams over the moving platform.
spokes(64, 5.2, "C")
# D: ledges under the orbit of the next mast, and a spark at its tip.
signal(86, 9.7, "D")
orbit(86, 8.2, 2.4, "D", speed=1.3, spin=-1)
spark(86, 9.7, "D")
# E: two masts with a discharge between them, a ground wave at their feet, and the dish between.
signal(112, 7.9, "E1", radius=6)
signal(126, 7.9, "E2", radius=6)
spark(112, 7.9, "E1", reach=8)
spark(126, 7.9, "E2", reach=8)
# Between the twin masts' tips the static crackles across: short sparks in a row make the arc.
for i, x in enumerate((115.5, 119, 122.5)):
    spark(x, 7.9, f"Arc E{i + 1}", reach=8, length=5)
ripple(112, 2.5, "E")
ground_wave(108, 118, "E", speed=2.8)
spokes(119, 5.2, "E", radius=2.5)
# The second mast's plug sweeps low over the secret wall: its two flashes are taken between turns.
orbit(126, 6.2, 3.2, "E2", speed=1.0, angle=1.6)
# H: the last mast guards the chest: its orbit and two ground waves.
signal(166, 7.9, "H")
orbit(166, 5.8, 2.8, "H1", speed=1.2)
orbit(166, 5.8, 2.8, "H2", speed=1.2, angle=3.14159)
ripple(166, 2.5, "H")
ground_wave(170, 180, "H1", speed=2.6)
spark(166, 7.9, "H")

# Hearts: one before the ledges, one on the island, one before the last mast.
point(74, 3.2, "Health", "Heart D")
point(158, 5.0, "Health", "Heart H")
point(143.2, 9.8, "Health", "Heart E")  # the island's reward

# The secret wall hides two flashes; the teleport gates lift the player to the island.
point(128, 3.5, "SecretWall", "SecretWall E")
point(131, 3.0, "Teleport", "Teleport A")
point(135.5, 10.0, "Teleport", "Teleport B")

# Flashes (33), leading along the route; the high ones ask for a jump over a wave or under an orbit.
flashes = [
    (7, 3), (10, 3), (13, 3), (15.5, 5), (20, 5),               # start, the first mast, the step
    (25.5, 4.2),                                                # over the first pit
    (32, 3), (36, 3), (44, 3), (47, 3),                         # under the first orbit
    (51, 4.8), (54, 4.8),                                       # over the ground wave
    (61, 4), (64, 4), (68, 4),                                  # along the moving platform
    (78, 5), (80, 5), (86, 7.0),                                # the ledges, under the second orbit
    (101, 3),                                                   # above the invisible platform
    (110, 4.8), (115, 4.8), (122, 3),                           # over the second wave, past the dish
    (127.5, 3), (128.5, 3),                                     # behind the secret wall
    (138, 9.8), (139.5, 9.8), (141.5, 9.8),                     # on the island
    (147, 3), (151.5, 4.2),                                       # the last pit
    (160, 3), (166, 3), (175, 4.8), (184, 3),                   # the last mast and its wave
]
for i, (x, y) in enumerate(flashes):
    point(x, y, "Coin", f"Coin ({i + 1})")

point(189, 2.9, "Chest", "Chest")

draft.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/level3.tmj")
print(f"{len(flashes)} flashes, {draft.objects()} objects")
