#!/usr/bin/env python3
"""Writes the first draft of assets/levels/level2.tmj, level 2 (fuses), from the layout below in world units.

Coordinates are world units (y up); the map stores Tiled pixels (32 per unit, y down). The committed
map is edited by hand in Tiled afterwards and is the level's source; this script only laid down the
first layout, so running it again overwrites those edits.

The level is built around live fuses on the route: each throws glowing pieces in bursts once the
Electron comes near, so the player watches one burst from a safe distance and runs past in the
quiet between two. The big ones also light the screen and shake the camera as they blow.
"""
import sys

from tiledmap import PPU, Draft, prop

W, H = 194, 24  # map size in tiles (= world units)
draft = Draft(W, H)
add, rect, point = draft.add, draft.rect, draft.point

def backdrop(cx, cy, w, h, sprite, name):
    """A large fuse drawn behind the play: no collider, only a sprite."""
    rect(cx - w / 2, cx + w / 2, cy + h / 2, cy - h / 2, kind="FuseProp", name=name,
         props=[prop("SpriteRenderer.sprite", sprite)])

# Backdrop first, so that the map lists the scenery before the play.
backdrop(14, 6.3, 9, 3.2, "fuse_glass", "Backdrop glass fuse A")
backdrop(45, 6.0, 5.5, 4.6, "fuse_holder", "Backdrop holder B")
backdrop(66, 7.0, 9, 3.2, "fuse_blown", "Backdrop blown fuse C")
backdrop(98, 5.6, 3.2, 4, "fuse_blade", "Backdrop blade fuse D")
backdrop(114, 6.3, 9, 3.2, "fuse_glass", "Backdrop glass fuse E")
backdrop(150, 6.0, 5.5, 4.6, "fuse_holder", "Backdrop holder G")
backdrop(168, 6.3, 9, 3.2, "fuse_blown", "Backdrop blown fuse H")
backdrop(185, 5.6, 3.2, 4, "fuse_blade", "Backdrop blade fuse I")

# Ground slabs (untyped rectangles become "Ground"). Steps rise 1.5 units: the Electron jumps about 2.
rect(-2, 0, 14, 0, name="WallLeft")
rect(0, 30, 2, 0, name="Ground A")
rect(24, 28, 3.5, 2, name="Step A")
rect(34, 56, 2, 0, name="Ground B")
rect(70, 96, 2, 0, name="Ground D")
rect(76, 84, 3.5, 2, name="Ledge D1")
rect(86, 92, 5, 2, name="Ledge D2")
rect(106, 132, 2, 0, name="Ground E")
rect(131, 141, 9, 8, name="Island F")
rect(132, 158, 2, 0, name="Ground G")
rect(162, 192, 2, 0, name="Ground H")
rect(192, 194, 14, 0, name="WallRight")

# The moving platform over the wide gap (56..70) and the invisible one over the pit (96..106).
rect(61, 65, 2.5, 2.0, kind="Platform", name="Platform C",
     props=[prop("MovementView.relativePosition", "[6, 0, 0]"), prop("MovementView.linearSpeed1", 2.0, "float")])
rect(99.5, 102.5, 2, 1.5, kind="InvisiblePlatform", name="Invisible D")

# Live fuses: stand back, watch one burst, run in the quiet after it.
point(45, 3.05, "FuseBlowout", "Fuse B")                 # the first one, in the open
point(85, 2.83, "FuseLive", "Fuse D")                   # in the notch between the ledges: jump over it
point(170, 3.05, "FuseBlowout", "Fuse H1")               # the last stretch: two in a row
point(183, 2.83, "FuseLive", "Fuse H2", [prop("ScatterElectronView.spawnInterval", 4.2, "float")])

# Patrolling plugs and spinners.
point(18, 2.5, "Enemy", "Enemy A", [prop("MovementView.relativePosition", "[5, 0, 0]")])
point(112, 2.5, "Enemy", "Enemy E", [prop("MovementView.relativePosition", "[6, 0, 0]")])
point(66, 7.0, "Spinner", "Spinner C")
point(146, 5.5, "Spinner", "Spinner G")

# Hearts: after the ledges' fuse, up on the island (the detour's reward) and before the last run.
point(90, 6.5, "Health", "Heart D")
point(140, 10.2, "Health", "Heart F")
point(153, 3.0, "Health", "Heart G")

# The secret wall hides two flashes; the teleport gates lift the player to the island.
point(123, 3.5, "SecretWall", "SecretWall E")
point(127, 3.0, "Teleport", "Teleport A")
point(132.5, 10.0, "Teleport", "Teleport B")

# Flashes (34), leading along the route and off it.
flashes = [
    (8, 3), (11, 3), (14, 3), (20.5, 5), (26, 5),          # start, over the plug, on the step
    (31.5, 4.2),                                           # over the first pit
    (36, 3), (38, 3),                                      # up to the first fuse
    (50, 3), (53, 3),                                      # past it
    (60, 4), (63, 4), (66, 4),                             # along the moving platform
    (77.5, 5), (80, 5),                                    # on the first ledge, the fuse ahead
    (89, 7), (94, 3),                                      # over it onto the second ledge, down
    (101, 3),                                              # above the invisible platform
    (109, 3), (112, 5), (117, 3),                          # over the second plug
    (122.5, 3), (123.5, 3),                                # behind the secret wall
    (135, 9.8), (137, 9.8), (139, 9.8),                    # on the island
    (144, 3), (148, 3), (156, 4.5),                        # under the spinner, to the pit
    (159.5, 4.2),                                          # over the pit
    (164, 3),                                              # before the two fuses
    (176.5, 3),                                            # between them
    (186, 3), (188, 3),                                    # the way to the chest
]
for i, (x, y) in enumerate(flashes):
    point(x, y, "Coin", f"Coin ({i + 1})")

point(189.5, 2.9, "Chest", "Chest")

draft.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/level2.tmj")
print(f"{len(flashes)} flashes, {draft.objects()} objects")
