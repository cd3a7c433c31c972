#!/usr/bin/env python3
"""Writes assets/levels/level5.tmj, level 5 (capacitors), from the layout below in world units.

Coordinates are world units (y up); the map stores Tiled pixels (32 per unit, y down). This script only
laid down the first draft: the committed map is edited by hand in Tiled afterwards, so running it again
overwrites those edits.

The level is built around dischargers, capacitors that throw a ring of charges every few seconds (a
charge's touch freezes the Electron for three seconds, and a frozen Electron drops straight down), and
corkscrew shots looping in place over the path. They sit over the pits and the narrow runs, where a
freeze or a hit at the wrong moment costs: the player learns to wait for a ring to fade, then go.
"""
import sys

from tiledmap import PPU, Draft, prop

W, H = 226, 24  # map size in tiles (= world units)
draft = Draft(W, H)
add, rect, point = draft.add, draft.rect, draft.point
GROUND = 2  # the top of the floor slabs



# Background props first, so the play draws over them: tall electrolytic cans, ceramic discs and plate
# capacitors standing on the floor behind the route.
def can(x, height=6.0, name=""):
    rect(x - height / 4, x + height / 4, GROUND + height - 0.3, GROUND - 0.3, kind="CapacitorCan", name=name)


def disc(x, y=GROUND - 0.2, size=3.0, name=""):
    rect(x - size / 2, x + size / 2, y + size * 4 / 3, y, kind="CapacitorDisc", name=name)


def plates(x, y=GROUND - 0.2, size=4.0, name=""):
    rect(x - size / 2, x + size / 2, y + size * 5 / 4, y, kind="CapacitorPlates", name=name)


can(6, 7, "Can start")
disc(15, size=2.4, name="Disc start")
can(35, 5, "Can plug")
disc(51, size=3, name="Disc pit")
can(59, 8, "Can pit")
plates(80, size=4, name="Plates alley A")
plates(92, size=5, name="Plates alley B")
can(120, 6, "Can secret")
disc(132, size=2.6, name="Disc gate")
can(158, 9, "Can bank A")
plates(171, size=4.5, name="Plates bank")
can(196, 7, "Can bank B")
disc(216, size=3, name="Disc chest")

# Ground slabs (untyped rectangles become "Ground"). Steps rise 1.5 units: the Electron jumps about 2.
rect(-2, 0, 14, 0, name="WallLeft")
rect(0, 27, GROUND, 0, name="Ground A")
rect(13, 17, 3.5, GROUND, name="Step A")
rect(30.5, 53, GROUND, 0, name="Ground B")
rect(57, 63, GROUND, 0, name="Ground C")
rect(75, 101, GROUND, 0, name="Ground D")
rect(86, 90, 3.5, GROUND, name="Ledge D1")
rect(111, 161, GROUND, 0, name="Ground E")
rect(143, 152, 9, 8, name="Island E")
rect(164.5, 182, GROUND, 0, name="Ground F")
rect(176, 180, 3.5, GROUND, name="Step F")
rect(185.5, 200, GROUND, 0, name="Ground G")
rect(212, 224, GROUND, 0, name="Ground H")
rect(224, 226, 14, 0, name="WallRight")

# The moving platforms over the wide gaps and the hidden one over the long pit.
rect(63.5, 67.5, 2.5, 2.0, kind="Platform", name="Platform C",
     props=[prop("MovementView.relativePosition", "[6, 0, 0]"), prop("MovementView.linearSpeed1", 2.0, "float")])
rect(200.5, 204.5, 2.5, 2.0, kind="Platform", name="Platform G",
     props=[prop("MovementView.relativePosition", "[6, 0, 0]"), prop("MovementView.linearSpeed1", 2.2, "float")])
rect(104.5, 107.5, 2, 1.5, kind="InvisiblePlatform", name="Invisible D")

# Dischargers: one high over the first run to show what a ring does, then one over each pit jump.
point(21, 7.2, "CapacitorDischarger", "Discharger intro")
point(55, 6.4, "CapacitorDischarger", "Discharger pit B")
point(162.7, 6.6, "CapacitorDischarger", "Discharger pit E")
point(184, 6.6, "CapacitorDischarger", "Discharger pit F")

# Corkscrew shots looping in place between the plates: a circle of 1.5 units rising from the path.
loop = [prop("SpiralMovement.speed", 0.0, "float"), prop("SpiralMovement.spiralRadius", 3.0, "float"),
        prop("SpiralMovement.spiralSpeed", 2.0, "float")]
point(83, 2.6, "CorkscrewShot", "Corkscrew alley A", loop)
point(96, 2.6, "CorkscrewShot", "Corkscrew alley B", loop)
point(171, 2.6, "CorkscrewShot", "Corkscrew bank", loop)

# The discharge between the plates: crackling arcs, a flash of the screen and a shaking camera.
arc = [prop("ZigZagLaserView.lineColor", "[0.1, 0.94, 1, 1]"), prop("ZigZagLaserView.segmentLength", 0.3, "float"),
       prop("ZigZagLaserView.zigzagSegments", 5, "int"), prop("ZigZagLaserView.maxAngle", 35.0, "float"),
       prop("ZigZagLaserView.activationDistance", 7.0, "float")]
point(80, 4.6, "ZigZagLaser", "Arc alley A", arc)
point(92, 5.2, "ZigZagLaser", "Arc alley B", arc)
point(171, 5.0, "ZigZagLaser", "Arc bank", arc)
point(92, 5.2, "FlashZone", "Flash alley", [prop("FlashEffectView.cooldownTime", 4.0, "float")])
point(171, 5.0, "FlashZone", "Flash bank", [prop("FlashEffectView.cooldownTime", 4.0, "float")])
point(184, 4.0, "CameraShakeZone", "Shake bank",
      [prop("CameraShakeView.shakeAmplitude", 0.12, "float"), prop("CameraShakeView.detectionRadius", 4.0, "float")])

# Patrolling plugs on the calm stretches.
point(40, 2.5, "Enemy", "Enemy B", [prop("MovementView.relativePosition", "[5, 0, 0]")])
point(120, 2.5, "Enemy", "Enemy E", [prop("MovementView.relativePosition", "[5, 0, 0]")])
point(190, 2.5, "Enemy", "Enemy G", [prop("MovementView.relativePosition", "[5, 0, 0]")])

# Hearts: after the first pit, on the island, and before the last run.
point(47, 5.0, "Health", "Heart B")
point(151, 9.8, "Health", "Heart island")
point(188, 3.0, "Health", "Heart G")

# The secret wall hides two flashes; the teleport gates lift the player to the island.
point(131, 3.5, "SecretWall", "SecretWall E")
point(138, 3.0, "Teleport", "Teleport A")
point(144.5, 10.0, "Teleport", "Teleport B")

# Flashes (40), leading along the route; the ones over a pit mark the arc of the jump.
flashes = [
    (4, 3), (7, 3), (10, 3), (15, 5), (19, 3), (23, 3),    # start, the step, under the first ring
    (28.7, 4.2),                                           # over the first pit
    (34, 3), (40, 5), (44, 3), (50, 3),                    # past the plug
    (55, 4.5),                                             # over the ringed pit
    (60, 3),
    (65, 4), (68, 4), (71, 4),                             # along the moving platform
    (78, 3), (80.5, 3), (85, 3), (88, 5), (92, 3), (99, 3),  # the plate alley, between the loops
    (106, 3),                                               # above the hidden platform
    (116, 3), (122.5, 5), (127, 3),                          # past the second plug
    (130.5, 3), (131.5, 3),                                # behind the secret wall
    (147, 9.8), (148.5, 9.8),                              # on the island
    (155, 3), (162.7, 4.2),                                # the capacitor bank: over the ringed pit
    (168, 3), (174, 3), (178, 5), (184, 4.2),              # past the loop, the step, the second ringed pit
    (190, 5), (195, 3),                                    # over the third plug
    (203, 4), (207, 4), (214, 3),                          # the last platform and the run to the chest
]
for i, (x, y) in enumerate(flashes):
    point(x, y, "Coin", f"Coin ({i + 1})")

point(219, 2.9, "Chest", "Chest")

draft.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/level5.tmj")
print(f"{len(flashes)} flashes, {draft.objects()} objects")
