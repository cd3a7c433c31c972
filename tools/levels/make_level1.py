#!/usr/bin/env python3
"""Writes assets/levels/level1.tmj, level 1 (connectors), from the layout below in world units.

Coordinates are world units (y up); the map stores Tiled pixels (32 per unit, y down). Open the
result in Tiled to edit it by hand; this script is only how the first layout was laid down.
"""
import sys

from tiledmap import PPU, Draft, prop

W, H = 180, 24  # map size in tiles (= world units)
draft = Draft(W, H)
add, rect, point = draft.add, draft.rect, draft.point

# Ground slabs (untyped rectangles become "Ground"). Steps rise 1.5 units: the Electron jumps about 2.
rect(-2, 0, 14, 0, name="WallLeft")
rect(0, 30, 2, 0, name="Ground A")
rect(24, 28, 3.5, 2, name="Step A")
rect(34, 52, 2, 0, name="Ground C")
rect(66, 90, 2, 0, name="Ground E")
rect(72, 80, 3.5, 2, name="Ledge E1")
rect(82, 88, 5, 3.5, name="Ledge E2")
rect(100, 126, 2, 0, name="Ground F")
rect(129, 138, 9, 8, name="Island G")
rect(126, 172, 2, 0, name="Ground H")
rect(172, 174, 14, 0, name="WallRight")

# The moving platform over the wide gap (52..66) and the invisible one over the pit (90..100).
rect(57, 61, 2.5, 2.0, kind="Platform", name="Platform D",
     props=[prop("MovementView.relativePosition", "[6, 0, 0]"), prop("MovementView.linearSpeed1", 2.0, "float")])
rect(94, 97, 2, 1.5, kind="InvisiblePlatform", name="Invisible E")

# Hazards: patrolling plugs and spinners.
point(20, 2.5, "Enemy", "Enemy A", [prop("MovementView.relativePosition", "[5, 0, 0]")])
point(108, 2.5, "Enemy", "Enemy F", [prop("MovementView.relativePosition", "[6, 0, 0]")])
point(150, 2.5, "Enemy", "Enemy H", [prop("MovementView.relativePosition", "[6, 0, 0]")])
point(42, 5.5, "Spinner", "Spinner C")
point(147, 5.5, "Spinner", "Spinner H")

# Hearts.
point(44, 5.0, "Health", "Heart C")
point(145, 3.0, "Health", "Heart H")

# The secret wall hides two flashes; the teleport gates lift the player to the island.
point(118, 3.5, "SecretWall", "SecretWall F")
point(123, 3.0, "Teleport", "Teleport A")
point(130.5, 10.0, "Teleport", "Teleport B")

# Flashes (28), on a route of running, jumping and riding.
flashes = [
    (8, 3), (11, 3), (14, 3), (20, 5), (26, 5),            # start, over the plug, on the step
    (31.5, 4.2),                                           # over the deadly gap
    (38, 3), (46, 3), (49, 3),                             # past the spinner
    (56, 4), (59, 4), (62, 4),                             # along the moving platform
    (74, 5), (78, 5), (85, 7),                             # ledges
    (95.5, 3),                                             # above the invisible platform
    (104, 3), (108, 5), (112, 3),                          # over the second plug
    (117.5, 3), (118.5, 3),                                # behind the secret wall
    (133, 9.8), (134.5, 9.8), (136.5, 9.8),                # on the island
    (140, 3), (143, 3), (155, 5),                          # the last run
    (162, 3),
]
for i, (x, y) in enumerate(flashes):
    point(x, y, "Coin", f"Coin ({i + 1})")

point(166, 2.9, "Chest", "Chest")

draft.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/level1.tmj")
print(f"{len(flashes)} flashes, {draft.objects()} objects")
