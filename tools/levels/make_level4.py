#!/usr/bin/env python3
"""Writes the first draft of assets/levels/level4.tmj, level 4 (resistors), from the layout below.

Coordinates are world units (y up); the map stores Tiled pixels (32 per unit, y down). This script
only laid down the first layout: the committed map is edited by hand in Tiled afterwards, so do not
run it over a map that has been edited since.

The level is built around hot resistors whose closing waves halve the Electron's speed inside their
reach (the glow on the ground shows how far). They sit where speed matters: a first one with
nothing to fear, to learn the slowdown; one drifting over a long jump (wait until it has moved
on); one hanging over a moving platform (the flashes on it must be walked to in time with its swing); one under a
patrolling plug (jump it or shoot it, it cannot be outrun); and one in front of the last pit, which
the Electron cannot jump from inside: it climbs the ledges above the heat and jumps from there.
"""
import sys

from tiledmap import PPU, Draft, prop

W, H = 212, 24  # map size in tiles (= world units)
draft = Draft(W, H)
add, rect, point = draft.add, draft.rect, draft.point



def sprite(name):
    return [prop("SpriteRenderer.sprite", name)]


def heat(x, y, name, reach=3.0, drift=None, speed=1.2):
    """A hot resistor's closing wave; its glow is drawn as wide as it reaches."""
    props = []
    if reach != 3.0:
        props += [prop("NegativeRadioWaveView.activationDistance", reach, "float"),
                  prop("NegativeRadioWaveView.maxRadius", reach, "float"),
                  prop("SpriteRenderer.size", f"[{2 * reach}, {2 * reach}]")]
    if drift:
        props += [prop("MovementView.relativePosition", f"[{drift}, 0, 0]"),
                  prop("MovementView.linearSpeed1", speed, "float")]
    point(x, y, "ResistorHeatWave", name, props or None)


# Scenery first, so that Tiled lists it at the back: giant resistors, arrays and signs behind the play.
rect(3, 13, 6.5, 2, "ResistorProp", "Resistor Start")
rect(32, 44, 7.2, 2.4, "ResistorProp", "Resistor Hot B", sprite("resistor_big_hot"))
rect(60, 66, 9, 6.7, "ResistorProp", "Zigzag Sign C", sprite("resistor_zigzag"))
rect(68, 78, 9.5, 5.6, "ResistorProp", "Array C", sprite("resistor_array"))
rect(82, 92, 10.5, 6.5, "ResistorProp", "Resistor Over Pit D", sprite("resistor_big_hot"))
rect(117.5, 120.7, 9.5, 2, "ResistorProp", "Upright E", sprite("resistor_upright"))
rect(101, 113, 8, 3.2, "ResistorProp", "Resistor Hot D", sprite("resistor_big_hot"))
rect(130, 140, 7.5, 3.5, "ResistorProp", "Array F", sprite("resistor_array"))
rect(150, 164, 15, 9.5, "ResistorProp", "Resistor Island", sprite("resistor_big"))
rect(178, 189, 10.5, 6.2, "ResistorProp", "Resistor Hot H", sprite("resistor_big_hot"))
rect(193, 203, 6.5, 2, "ResistorProp", "Resistor End")

# Ground slabs (untyped rectangles become "Ground"). Steps rise 1.5 units: the Electron jumps about 2.
rect(-2, 0, 14, 0, name="WallLeft")
rect(0, 26, 2, 0, name="Ground A")
rect(10, 14, 3.5, 2, name="Step A")
rect(30, 55, 2, 0, name="Ground B")
rect(59, 80, 2, 0, name="Ground C")
rect(68, 72, 3.5, 2, name="Ledge C1")
rect(73, 77, 5, 3.5, name="Ledge C2")
rect(94, 120, 2, 0, name="Ground D")
rect(130, 186, 2, 0, name="Ground F")
rect(152, 162, 9, 8, name="Island G")
rect(174, 178, 3.5, 2, name="Step H1")
rect(178, 185.5, 5, 4, name="Ledge H2")
rect(190, 205, 2, 0, name="Ground I")
rect(205, 207, 14, 0, name="WallRight")

# The moving platform over the wide gap (80..94) and the invisible one over the pit (120..130).
rect(85, 89, 2.5, 2.0, kind="Platform", name="Platform D",
     props=[prop("MovementView.relativePosition", "[6, 0, 0]"), prop("MovementView.linearSpeed1", 2.0, "float")])
rect(123.5, 126.5, 2, 1.5, kind="InvisiblePlatform", name="Invisible E")

# The hot resistors' closing waves.
heat(38, 2.6, "Heat B")                              # the first one: learn the slowdown safely
heat(61, 2.6, "Heat Drift C", drift=8)               # drifts over the long jump: wait for it
heat(87, 4.5, "Heat Over Pit D")                    # over the platform: walk it in time with the swing
heat(107, 2.6, "Heat Plug D", reach=3.5)             # under the patrolling plug
heat(184, 1.6, "Heat Last Pit")                      # in front of the last pit: go over it

# Other hazards: patrolling plugs, a spinner, lasers arcing off the hot bodies, a screen flash.
point(19, 2.5, "Enemy", "Enemy A", [prop("MovementView.relativePosition", "[5, 0, 0]")])
point(107, 2.5, "Enemy", "Enemy D", [prop("MovementView.relativePosition", "[6, 0, 0]")])
point(135.5, 2.5, "Enemy", "Enemy F", [prop("MovementView.relativePosition", "[3, 0, 0]")])
point(195, 2.5, "Enemy", "Enemy I", [prop("MovementView.relativePosition", "[4, 0, 0]")])
point(47, 5.5, "Spinner", "Spinner B")
point(47, 5.5, "RadialLines", "Radial B", [prop("RadialLinesView.radius", 2.5, "float")])
point(107, 6.2, "ZigZagLaser", "Laser D", [prop("ZigZagLaserView.segmentLength", 0.5, "float")])
point(183.5, 8.2, "ZigZagLaser", "Laser H", [prop("ZigZagLaserView.segmentLength", 0.45, "float")])
point(125, 5.5, "FlashZone", "Flash E")
point(198, 5.5, "RadialLines", "Radial End", [prop("RadialLinesView.radius", 2.0, "float")])

# Hearts.
point(52, 3.0, "Health", "Heart B")
point(111, 3.0, "Health", "Heart D")
point(166, 3.0, "Health", "Heart F")

# The secret wall hides two flashes; the teleport gates lift the player to the island.
point(140, 3.5, "SecretWall", "SecretWall F")
point(146, 3.0, "Teleport", "Teleport A")
point(153.5, 10.0, "Teleport", "Teleport B")

# Flashes, in the order the route meets them.
flashes = [
    (6, 3), (9, 3), (12, 5), (19, 5.2), (23, 3),            # start, the step, over the plug
    (27.4, 4.0),                                            # over the first pit
    (36, 3), (38, 3), (40, 3),                              # through the first heat
    (45, 3), (49, 3),                                       # under the spinner
    (57, 4.6),                                              # the long jump
    (62, 3), (65, 3), (70, 5), (75, 6.5),                   # the ledges
    (85, 3.5), (89, 3.5),                                   # on the moving platform
    (98, 3), (101, 3), (107, 5.2), (113, 3), (116, 3),      # over the plug in the heat
    (125, 3.2),                                             # above the invisible platform
    (139.5, 3), (140.5, 3),                                 # behind the secret wall
    (155, 9.8), (157, 9.8), (159.5, 9.8),                   # on the island
    (165, 3), (169, 3),                                     # back on the ground
    (176, 5), (181, 6.5), (184.5, 6.5),                     # up the ledges above the heat
    (186.6, 7.0),                                          # the jump over the last pit
    (192, 3), (195, 5.2), (198, 3),                         # the last run
]
for i, (x, y) in enumerate(flashes):
    point(x, y, "Coin", f"Coin ({i + 1})")

point(201.5, 2.9, "Chest", "Chest")

draft.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/level4.tmj")
print(f"{len(flashes)} flashes, {draft.objects()} objects")
