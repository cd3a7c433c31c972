#!/usr/bin/env python3
"""Writes the first draft of assets/levels/level10.tmj, level 10 (diodes), from the layout below.

Coordinates are world units (y up); the map stores Tiled pixels (32 per unit, y down). This script only
laid down the first draft: the committed map is edited by hand in Tiled afterwards, so running it again
throws those edits away.

The level is built around diode gates, rings that throw out holes (they hurt) and, at two of them,
electrons (they freeze the Electron, and a frozen Electron drops straight down). The gates hang over the
pit jumps and the narrow runs, so the player learns to read a gate's beat and cross between two rings.
Corkscrew shots loop over the path in the rectifier alleys, where the run under them must be timed, and
a forward-bias pad under the Zener cliff lifts the Electron up a wall it could not jump, one way only.
Calm stretches with a plug or two sit between the gated parts.
"""
import sys

from tiledmap import Draft, prop

W, H = 256, 24  # map size in tiles (= world units)
draft = Draft(W, H)
rect, point = draft.rect, draft.point
GROUND = 2  # the top of the floor slabs


# Background props first, so the play draws over them: schematic diodes, glass diodes, bridge
# rectifiers and Zener diodes standing behind the route.
def prop_at(kind, x, y, w, h, name):
    rect(x - w / 2, x + w / 2, y + h, y, kind=kind, name=name)


prop_at("DiodeSymbol", 7, 5.5, 8, 5, "Symbol start")
prop_at("DiodeGlass", 24, 4.2, 8, 3, "Glass intro")
prop_at("DiodeBridge", 45, 2.2, 4, 4.67, "Bridge plug")
prop_at("DiodeZener", 66, 5.0, 5, 5, "Zener platform")
prop_at("DiodeBridge", 82, 2.2, 4, 4.67, "Bridge alley A")
prop_at("DiodeSymbol", 94, 6.5, 8, 5, "Symbol alley")
prop_at("DiodeGlass", 106, 4.0, 8, 3, "Glass hidden")
prop_at("DiodeZener", 127.5, 5.4, 5, 5, "Zener cliff")
prop_at("DiodeSymbol", 150, 11.0, 8, 5, "Symbol island")
prop_at("DiodeBridge", 170, 2.2, 4, 4.67, "Bridge bank")
prop_at("DiodeGlass", 196, 4.2, 8, 3, "Glass plug")
prop_at("DiodeZener", 216, 2.2, 5, 5, "Zener last")
prop_at("DiodeSymbol", 238, 6.0, 8, 5, "Symbol chest")

# Ground slabs (untyped rectangles become "Ground"). Steps rise 1.5 units: the Electron jumps about 2.
rect(-2, 0, 14, 0, name="WallLeft")
rect(0, 27, GROUND, 0, name="Ground A")
rect(13, 17, 3.5, GROUND, name="Step A")
rect(30.5, 53, GROUND, 0, name="Ground B")
rect(57, 63, GROUND, 0, name="Ground C")
rect(74.5, 101, GROUND, 0, name="Ground D")
rect(86, 90, 3.5, GROUND, name="Ledge D1")
rect(111, 124, GROUND, 0, name="Ground E")
rect(124, 131, 5.2, 0, name="Zener cliff")
rect(131, 161, GROUND, 0, name="Ground E2")
rect(143, 152, 9, 8, name="Island E")
rect(164.5, 182, GROUND, 0, name="Ground F")
rect(176, 180, 3.5, GROUND, name="Step F")
rect(185.5, 200, GROUND, 0, name="Ground G")
rect(203.5, 207.5, GROUND, 0, name="Pillar G")
rect(211, 226, GROUND, 0, name="Ground H")
rect(229.5, 250, GROUND, 0, name="Ground J")
rect(236, 240, 3.5, GROUND, name="Step J")
rect(250, 252, 14, 0, name="WallRight")

# The moving platform over the wide gap and the hidden one over the long pit.
rect(63.5, 67.5, 2.5, 2.0, kind="Platform", name="Platform C",
     props=[prop("MovementView.relativePosition", "[6, 0, 0]"), prop("MovementView.linearSpeed1", 2.0, "float")])
rect(104.5, 107.5, 2, 1.5, kind="InvisiblePlatform", name="Invisible D")

# Diode gates: one high over the first run to show what a ring does, then one over each pit jump.
# The two that throw electrons stand over solid ground, where a freeze costs time, not a life.
electrons = [prop("SpiralSpawnerAndMoverView.B", "DiodeElectron")]
point(21, 7.2, "DiodeGate", "Gate intro", electrons)
point(55, 7.6, "DiodeGate", "Gate pit B")
point(93, 6.4, "DiodeGate", "Gate alley", electrons)
point(162.7, 7.6, "DiodeGate", "Gate pit E")
point(184, 7.6, "DiodeGate", "Gate pit F")
point(227.7, 7.6, "DiodeGate", "Gate pit H")

# The forward-bias pad deep under the foot of the Zener cliff: its push lightens a jump enough to
# reach the top, and shoves a player who lingers at its rim back out.
point(122.6, -4.0, "DiodeForward", "Forward bias E")

# Corkscrew shots looping in place over the path of the alleys: a loop rising from the path.
loop = [prop("SpiralMovement.speed", 0.0, "float"), prop("SpiralMovement.spiralRadius", 3.0, "float"),
        prop("SpiralMovement.spiralSpeed", 2.0, "float")]
fast = [prop("SpiralMovement.speed", 0.0, "float"), prop("SpiralMovement.spiralRadius", 3.6, "float"),
        prop("SpiralMovement.spiralSpeed", 2.4, "float")]
point(83, 2.6, "CorkscrewShot", "Corkscrew alley A", loop)
point(97, 2.6, "CorkscrewShot", "Corkscrew alley B", fast)
point(171, 2.6, "CorkscrewShot", "Corkscrew bank", loop)
point(218, 2.6, "CorkscrewShot", "Corkscrew last A", fast)
point(243, 2.6, "CorkscrewShot", "Corkscrew last B", loop)

# Patrolling plugs on the calm stretches.
point(40, 2.5, "Enemy", "Enemy B", [prop("MovementView.relativePosition", "[5, 0, 0]")])
point(118, 2.5, "Enemy", "Enemy E", [prop("MovementView.relativePosition", "[5, 0, 0]")])
point(190, 2.5, "Enemy", "Enemy G", [prop("MovementView.relativePosition", "[5, 0, 0]")])
point(232, 2.5, "Enemy", "Enemy J", [prop("MovementView.relativePosition", "[3, 0, 0]")])

# Hearts: after the first gated pit, on the island, and after the last gate, before the chest.
point(47, 5.0, "Health", "Heart B")
point(151, 9.8, "Health", "Heart island")
point(244.5, 3.0, "Health", "Heart J")

# The secret wall hides two flashes; the teleport gates lift the player to the island.
point(135, 3.5, "SecretWall", "SecretWall E")
point(140, 3.0, "Teleport", "Teleport A")
point(144.5, 10.0, "Teleport", "Teleport B")

# Flashes (47), leading along the route; the ones over a pit mark the arc of the jump.
flashes = [
    (4, 3), (7, 3), (10, 3), (15, 5), (19, 3), (23, 3),      # start, the step, under the first ring
    (28.7, 4.2),                                             # over the first pit
    (34, 3), (40, 5), (44, 3), (50, 3),                      # past the plug
    (55, 4.5),                                               # over the gated pit
    (60, 3),
    (65, 4), (68, 4), (71, 4),                               # along the moving platform
    (78, 3), (80.5, 3), (85, 3), (88, 5), (92, 3), (99, 3),  # the rectifier alley, between the loops
    (106, 3),                                                # above the hidden platform
    (113, 3), (120.5, 5), (122.5, 3),                            # past the second plug, to the cliff's foot
    (127.5, 6.2), (130, 6.2),                                # on top of the Zener cliff
    (134, 3), (135.5, 3),                                    # behind the secret wall
    (147, 9.8), (148.5, 9.8),                                # on the island
    (155, 3), (162.7, 4.2),                                  # over the gated pit
    (168, 3), (174, 3), (178, 5), (184, 4.2),                # past the loop, the step, the second gated pit
    (190, 5), (195, 3),                                      # over the third plug
    (202, 4.2), (208.5, 4.2), (214, 3),                      # over the pillar's two pits
    (221, 3), (227.7, 4.2),                                  # past the fast loop, over the last gated pit
    (232, 5), (238, 5), (246, 3),                            # over the last plug and the step to the chest
]
for i, (x, y) in enumerate(flashes):
    point(x, y, "Coin", f"Coin ({i + 1})")

point(248, 2.9, "Chest", "Chest")

draft.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/level10.tmj")
print(f"{len(flashes)} flashes, {draft.objects()} objects")
