#!/usr/bin/env python3
"""Writes the first draft of assets/levels/level8.tmj, level 8 (energy sources), from the layout below.

Coordinates are world units (y up); the map stores Tiled pixels (32 per unit, y down). The committed
map is the source: it is edited by hand in Tiled afterwards, so running this again throws those edits
away. The level is built around powerful bolts: live arcs between insulated posts that sweep from deep in
the floor to above the Electron's head, so it must dash under one while it is high or over it while it
has sunk; their ends crackle once the Electron comes near. Between the bolt runs stand the generator
halls, where the ground shakes and the discharge flashes.
"""
import sys

from tiledmap import Draft, prop

W, H = 244, 24  # map size in tiles (= world units)
draft = Draft(W, H)
add, rect, point = draft.add, draft.rect, draft.point

LIME_LINES = "[0.62, 1, 0.23, 0.8]"

# Decoration first, so that Tiled lists it under the play: batteries, solar panels, pylons and the two
# generator halls behind the route. A prop's point is its centre.
GENERATORS = [(53, 5.2), (117, 5.2)]
props = [(4, 4.5, "EnergyBattery"), (16, 3.75, "EnergySolarPanel"), (24, 7.25, "EnergyPylon"),
         (34, 3.5, "EnergyBatteryBank"), (66, 7.25, "EnergyPylon"), (75, 4.5, "EnergyBattery"),
         (91, 3.75, "EnergySolarPanel"), (101, 9.0, "EnergyPylon"), (136, 3.75, "EnergySolarPanel"),
         (143, 7.25, "EnergyPylon"), (154, 3.5, "EnergyBatteryBank"), (166, 4.5, "EnergyBattery"),
         (176, 7.25, "EnergyPylon"), (188, 3.75, "EnergySolarPanel"), (200, 12.5, "EnergyBattery"),
         (215, 7.25, "EnergyPylon"), (231, 3.5, "EnergyBatteryBank"), (236.5, 4.5, "EnergyBattery")]
for x, y, kind in props:
    point(x, y, kind, f"{kind} {x}")
for x, y in GENERATORS:
    point(x, y, "EnergyGenerator", f"EnergyGenerator {x}")

# Ground slabs (untyped rectangles become "Ground"). Steps rise 1.5 units: the Electron jumps about 2.
rect(-2, 0, 14, 0, name="WallLeft")
rect(0, 26, 2, 0, name="Ground A")
rect(10, 14, 3.5, 2, name="Step A")
rect(30, 58, 2, 0, name="Ground B")
rect(62, 94, 2, 0, name="Ground C")
rect(64, 70, 3.5, 2, name="Step C")
rect(108, 124, 2, 0, name="Ground E")
rect(132, 158, 2, 0, name="Ground F")
rect(162, 208, 2, 0, name="Ground G")
rect(164, 170, 3.5, 2, name="Step G")
rect(196, 205, 9, 8, name="Island G")
rect(212, 239, 2, 0, name="Ground H")
rect(239, 241, 14, 0, name="WallRight")

# The moving platform over the wide gap (94..108) and the invisible one over the pit (124..132).
rect(99, 103, 2.5, 2.0, kind="Platform", name="Platform D",
     props=[prop("MovementView.relativePosition", "[6, 0, 0]"), prop("MovementView.linearSpeed1", 2.0, "float")])
rect(127, 130, 2, 1.5, kind="InvisiblePlatform", name="Invisible E")

# The bolts: each sweeps about its point from 0.4 (sunk into the floor) to 4.6 (over the Electron's head)
# and back; "up" ones rise first, "down" ones sink first, so neighbours are out of step and the player
# times each one afresh. The fast ones come later. Each stands between two insulated posts.
bolts = [("B1", 38, "up", None), ("C1", 80, "up", None), ("C2", 87, "down", None),
         ("F1", 137, "up", 1.7), ("F2", 146, "down", 1.5), ("G1", 174, "down", None),
         ("H1", 216, "up", 1.5), ("H2", 222, "down", 1.5), ("H3", 228, "up", 1.7)]
for name, x, phase, speed in bolts:
    extra = [prop("MovementView.relativePosition", f"[0, {4.2 if phase == 'up' else -4.2}, 0]")]
    if speed:
        extra.append(prop("MovementView.linearSpeed1", speed, "float"))
    point(x, 2.5, "EnergyBolt", f"Bolt {name}", extra)
    point(x - 0.25, 3.6, "EnergyElectrode", f"Post {name} left")
    point(x + 3.25, 3.6, "EnergyElectrode", f"Post {name} right")

# Patrolling plugs on the calm stretches, away from where a player waits for a bolt.
point(19, 2.5, "Enemy", "Enemy A", [prop("MovementView.relativePosition", "[5, 0, 0]")])
point(116, 2.5, "Enemy", "Enemy E", [prop("MovementView.relativePosition", "[5, 0, 0]")])
point(188, 2.5, "Enemy", "Enemy G", [prop("MovementView.relativePosition", "[5, 0, 0]")])

# The generator halls fire: the ground shakes near them, their rotors throw spokes of light and the
# discharge flashes the screen; the second hall is the bigger one.
for (gx, gy), amplitude, radius in zip(GENERATORS, (0.07, 0.11), (4.0, 5.0)):
    point(gx, 3, "CameraShakeZone", f"Rumble {gx}",
          [prop("CameraShakeView.shakeAmplitude", amplitude, "float"),
           prop("CameraShakeView.detectionRadius", radius, "float")])
    point(gx - 1.3, gy - 0.17, "RadialLines", f"Rotor spokes {gx}",
          [prop("RadialLinesView.radius", 1.5, "float"), prop("RadialLinesView.speed", 4.0, "float"),
           prop("RadialLinesView.activationDistance", 9.0, "float"), prop("RadialLinesView.lineColor", LIME_LINES)])
    point(gx + 2.5, gy + 1.0, "FlashZone", f"Discharge {gx}", [prop("FlashEffectView.cooldownTime", 3.5, "float")])

# Hearts: after the first bolt, in the second generator hall's calm, and by the secret wall.
point(44.5, 3.0, "Health", "Heart B")
point(112, 3.0, "Health", "Heart E")
point(184.5, 3.0, "Health", "Heart G")

# The secret wall hides two flashes; the teleport gates lift the player to the island.
point(181, 3.5, "SecretWall", "SecretWall G")
point(192, 3.0, "Teleport", "Teleport A")
point(197.5, 10.0, "Teleport", "Teleport B")

# Flashes, in the order the route meets them.
flashes = [
    (5, 3), (8, 3), (12, 5), (19, 5), (23, 3),                 # the calm start, the step, over the plug
    (27.6, 4.2),                                                 # over the first pit
    (33, 3), (36, 3), (39.5, 3), (43, 3), (47, 3),             # the first bolt, a flash under it
    (50, 3), (53, 3), (56, 3),                                 # through the first generator hall
    (59.6, 4.2),                                                 # over the second pit
    (67, 5), (72, 3), (77, 3),                                 # off the step, up to the bolts
    (81.5, 3), (85, 3), (88.5, 3), (92, 3),                    # the bolt pair, out of step
    (98, 4), (101, 4), (104, 4),                               # along the moving platform
    (110, 3), (117, 5), (121, 3),                              # the big generator hall, over its plug
    (128.5, 3),                                                # above the invisible platform
    (134, 3), (138.5, 3), (142, 3), (147.5, 3), (151, 3), (155, 3),  # the fast bolts
    (159.6, 4.2),                                                # over the third pit
    (167, 5), (172, 3), (175.5, 3), (178, 3),                  # the step, the lone bolt
    (180.5, 3), (181.5, 3),                                    # behind the secret wall
    (186, 5),                                                  # over the last plug
    (199, 9.8), (201, 9.8), (203, 9.8),                        # on the island
    (207, 3), (209.6, 4.2),                                      # down and over the last pit
    (214, 3), (217.5, 3), (220, 3), (223.5, 3), (226, 3),      # the last run of bolts
    (229.5, 3), (233, 3),
]
for i, (x, y) in enumerate(flashes):
    point(x, y, "Coin", f"Coin ({i + 1})")

point(236, 2.9, "Chest", "Chest")

draft.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/level8.tmj")
print(f"{len(flashes)} flashes, {draft.objects()} objects")
