#!/usr/bin/env python3
"""Writes the first draft of assets/levels/level9.tmj, level 9 (vacuum tubes), from the layout below.

Coordinates are world units (y up); the map stores Tiled pixels (32 per unit, y down). The committed
map is the source: it is edited by hand in Tiled afterwards, so running this again throws those edits
away. The level is built around valves on the route whose white-hot cathodes throw fans of electrons
while the Electron is near: the player watches one fan from outside its reach and runs through in the
quiet after it. Electrons circling the tops of the tall valves at head height forbid a careless jump
under them, and the valves' glow flashes hot as the player passes.
"""
import sys

from tiledmap import Draft, prop

W, H = 245, 24  # map size in tiles (= world units)
draft = Draft(W, H, ("Backdrop", "Level"))
add, rect, point = draft.add, draft.rect, draft.point


def fprop(name, value):
    return prop(name, value, "float")


def backdrop(x, kind, name):
    """A big valve or chassis standing on the floor behind the play (the template's size sets y)."""
    height = {"TubeTriode": 7.5, "TubePentode": 8.5, "TubeChassis": 4.6}[kind]
    point(x, 2 + height / 2, kind, name, layer="Backdrop")


def cathode(x, name, electrons=7, interval=3.6, force=4.2, y=3.25):
    """A valve on the route: its cathode throws `electrons` in a fan every `interval` seconds."""
    point(x, y, "TubeCathode", name,
          [prop("ScatterElectronView.numberOfObjects", electrons, "int"),
           fprop("ScatterElectronView.spawnInterval", interval), fprop("ScatterElectronView.maxThrowForce", force)])


def orbit(cx, cy, name, radius=2.0, speed=1.3, spin=1, angle=0.0):
    """An electron circling a valve's top; its low arc passes over a standing Electron's head."""
    point(cx + radius, cy, "TubeOrbitElectron", name,
          [prop("CircleMovement.center", f"[{cx}, {cy}, 0]"), fprop("CircleMovement.radius", radius),
           fprop("CircleMovement.speed", speed), prop("CircleMovement.spin", spin, "int"),
           fprop("CircleMovement.angle", angle)])


# Backdrop first, so that the map lists the scenery under the play: valves and chassis in a row.
for x, kind in [(6, "TubeTriode"), (22, "TubeChassis"), (46, "TubePentode"), (55, "TubeTriode"),
                (77.5, "TubeTriode"), (92, "TubeChassis"), (116, "TubePentode"), (127, "TubeTriode"),
                (155, "TubePentode"), (170, "TubeChassis"), (181, "TubeTriode"), (192, "TubePentode"),
                (224, "TubeTriode"), (232, "TubePentode"), (239, "TubeChassis")]:
    backdrop(x, kind, f"{kind} {x}")

# Ground slabs (untyped rectangles become "Ground"), tinted plum like a valve amplifier's chassis. Steps
# rise 1.5 units: the Electron jumps about 2.
CHASSIS = "[0.95, 0.62, 0.95, 1]"


def ground(x0, x1, top, bottom, name):
    rect(x0, x1, top, bottom, name=name, props=[prop("SpriteRenderer.color", CHASSIS)])


rect(-2, 0, 14, 0, name="WallLeft")
ground(0, 30, 2, 0, "Ground A")
ground(12, 16, 3.5, 2, "Step A")
ground(33.5, 60, 2, 0, "Ground B")
ground(74, 100, 2, 0, "Ground D")
ground(81, 88, 3.5, 2, "Ledge D1")
ground(90, 96, 5, 2, "Ledge D2")
ground(110, 136, 2, 0, "Ground F")
ground(139, 149, 9, 8, "Island G")
ground(136, 162, 2, 0, "Ground G")
ground(165.5, 202, 2, 0, "Ground H")
ground(170, 174, 3.5, 2, "Step H")
ground(216, 243, 2, 0, "Ground J")
rect(243, 245, 14, 0, name="WallRight")

# The moving platforms over the wide gaps (60..74, 202..216) and the invisible one over the pit.
rect(65, 69, 2.5, 2.0, kind="Platform", name="Platform C",
     props=[prop("MovementView.relativePosition", "[6, 0, 0]"), fprop("MovementView.linearSpeed1", 2.0)])
rect(207, 211, 2.5, 2.0, kind="Platform", name="Platform I",
     props=[prop("MovementView.relativePosition", "[6, 0, 0]"), fprop("MovementView.linearSpeed1", 2.0)])
rect(103.5, 106.5, 2, 1.5, kind="InvisiblePlatform", name="Invisible E")

# The valves on the route, from a slow first one to a quick pair near the end.
cathode(46, "Cathode B", electrons=5, interval=4.0, force=3.8)   # alone, on open floor
cathode(89, "Cathode D", electrons=6, interval=3.8)              # in the notch between the ledges
cathode(116, "Cathode F1")                                       # a pair, out of step
cathode(128, "Cathode F2", interval=3.4)
cathode(181, "Cathode H1", electrons=8, interval=3.4)            # the last stretch: two strong ones
cathode(192, "Cathode H2", electrons=8, interval=3.4, force=4.6)
cathode(226, "Cathode J", electrons=8, interval=3.4)

# Electrons circling the valves' tops: walk under them, time the jump.
orbit(77.5, 5.6, "Orbit D", speed=1.3)
orbit(155, 5.6, "Orbit G", speed=1.5, spin=-1)
orbit(233, 5.6, "Orbit J", speed=1.6, angle=3.1)

# The valves' hot glow: the screen flashes as the player passes the big ones.
for x, cooldown in ((40, 3.0), (121, 3.0), (186, 2.5), (231, 2.5)):
    point(x, 3.5, "FlashZone", f"Glow {x}", [fprop("FlashEffectView.cooldownTime", cooldown)])
# The big output valve's hum shakes the screen before the second half; the fast pair rattles it too.
point(154, 3, "CameraShakeZone", "Hum G",
      [fprop("CameraShakeView.shakeAmplitude", 0.08), fprop("CameraShakeView.detectionRadius", 4.0)])
point(186.5, 3, "CameraShakeZone", "Hum H",
      [fprop("CameraShakeView.shakeAmplitude", 0.1), fprop("CameraShakeView.detectionRadius", 3.5)])
# Plate ripples over the orbiting valves: a readable tell of where the circling electron runs.
for x in (77.5, 155, 233):
    point(x, 5.6, "RipplingWave", f"Plate ripple {x}",
          [fprop("ZigZagRadioWaveView.maxRadius", 2.0), fprop("ZigZagRadioWaveView.activationDistance", 9),
           fprop("ZigZagRadioWaveView.waveAmplitude", 0.1), fprop("ZigZagRadioWaveView.waveWidth", 0.05),
           prop("ZigZagRadioWaveView.lineColor", "[1, 0.55, 0.2, 0.55]"),
           prop("ZigZagRadioWaveView.sortingOrder", 2, "int")])

# Patrolling plugs, as in every level.
point(20, 2.5, "Enemy", "Enemy A", [prop("MovementView.relativePosition", "[5, 0, 0]")])
point(140, 2.5, "Enemy", "Enemy G", [prop("MovementView.relativePosition", "[6, 0, 0]")])

# Hearts: after the notch's valve, up on the island (the detour's reward) and before the last pair.
point(98, 3.0, "Health", "Heart D")
point(148, 10.2, "Health", "Heart G")
point(176, 3.0, "Health", "Heart H")

# The secret wall hides two flashes; the teleport gates in their sockets lift the player to the island.
point(132.5, 3.5, "SecretWall", "SecretWall F")
point(136.5, 3.0, "Teleport", "Teleport A")
point(140.5, 10.0, "Teleport", "Teleport B")
point(136.5, 2.1, "TubeSocket", "Socket A")
point(140.5, 9.1, "TubeSocket", "Socket B")

# Flashes (45), in the order the route meets them.
flashes = [
    (6, 3), (9, 3), (14, 5), (20.5, 5), (26, 3),           # the calm start, the step, over the plug
    (31.75, 4.2),                                          # over the first pit
    (37, 3), (40, 3), (51, 3), (54, 3), (57, 3),           # past the first valve
    (66, 4), (69, 4), (72, 4),                             # along the moving platform
    (75.5, 3), (77.5, 4.4), (79.5, 3),                     # under the circling electron, one up in its path
    (84, 5), (93, 7), (98.5, 4.5),                         # over the notch's valve onto the high ledge, down
    (105, 3),                                              # above the invisible platform
    (112, 3), (122, 3), (125, 3),                          # between the pair of valves
    (131.5, 3), (133.5, 3),                                # behind the secret wall
    (143, 9.8), (145, 9.8), (147, 9.8),                    # on the island
    (152, 3), (155, 4.4), (158, 3),                        # under the output valve's electron
    (163.75, 4.2),                                         # over the pit
    (168, 3), (172, 5), (177, 3),                          # the step, the heart
    (186.5, 3),                                            # between the strong pair
    (197, 3), (200, 3),                                    # past them
    (208, 4), (211, 4), (214, 4),                          # along the second platform
    (219, 3), (222, 3),                                    # up to the last valve
    (230, 3), (233, 4.4), (236, 3),                        # under the last circling electron
]
for i, (x, y) in enumerate(flashes):
    point(x, y, "Coin", f"Coin ({i + 1})")

point(239.5, 2.9, "Chest", "Chest")

draft.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/level9.tmj")
print(f"{len(flashes)} flashes, {draft.objects()} objects")
