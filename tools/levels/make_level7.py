#!/usr/bin/env python3
"""Writes the first draft of assets/levels/level7.tmj, level 7 (engines), from the layout below.

Coordinates are world units (y up); the map stores Tiled pixels (32 per unit, y down). The committed
map is the source: it is edited by hand in Tiled afterwards, so running this again throws those edits
away. The level is built around the engines' air currents: two wide shafts the Electron cannot jump,
where floor vents blow it up and carry it across, and live cables that sweep up and down over the route.
"""
import sys

from tiledmap import PPU, Draft, prop

W, H = 240, 24  # map size in tiles (= world units)
draft = Draft(W, H)
add, rect, point = draft.add, draft.rect, draft.point



LIME_LINES = "[0.62, 1, 0.23, 0.75]"

# Decoration first, so that Tiled lists it under the play: motors, turbines and fins behind the route.
for x, y, kind in [(8, 5.0, "EngineMotor"), (36, 3.5, "EngineFins"), (41, 5.0, "EngineMotor"),
                   (86, 7.5, "EngineTurbine"), (101, 7.5, "EngineFins"), (114, 5.0, "EngineMotor"),
                   (139, 6.5, "EngineTurbine"), (167, 3.5, "EngineFins"), (182, 5.0, "EngineMotor"),
                   (196, 11.0, "EngineFins"), (216, 8.0, "EngineTurbine"), (227, 5.0, "EngineMotor")]:
    point(x, y, kind, f"{kind} {x}")

# Ground slabs (untyped rectangles become "Ground"). Steps rise 1.5 units: the Electron jumps about 2.
rect(-2, 0, 14, 0, name="WallLeft")
rect(0, 27, 2, 0, name="Ground A")
rect(12, 16, 3.5, 2, name="Step A")
rect(31, 46, 2, 0, name="Ground B")
rect(60, 92, 2, 0, name="Ground C")
rect(62, 68, 3.5, 2, name="Step C")  # its face stops what drift the updraft left
rect(106, 120, 2, 0, name="Ground E")
rect(128, 142, 2, 0, name="Ground F")
rect(156, 204, 2, 0, name="Ground G")
rect(158, 164, 3.5, 2, name="Step G")
rect(192, 201, 9, 8, name="Island G")
rect(208, 235, 2, 0, name="Ground H")
rect(235, 237, 14, 0, name="WallRight")

# The moving platform over the third gap (92..106) and the invisible one over the pit (120..128).
rect(97, 101, 2.5, 2.0, kind="Platform", name="Platform D",
     props=[prop("MovementView.relativePosition", "[6, 0, 0]"), prop("MovementView.linearSpeed1", 2.0, "float")])
rect(123, 126, 2, 1.5, kind="InvisiblePlatform", name="Invisible E")

# The updraft shafts (46..60 and 142..156): too wide to jump, three floor vents each. The Electron that
# jumps in sinks into the shaft, the rising air catches it and lifts it out over the far edge.
for shaft, x0 in (("A", 46), ("B", 142)):
    for i, dx in enumerate((2.33, 7.0, 11.67)):
        point(x0 + dx, -4.5, "EngineUpdraft", f"Updraft {shaft}{i + 1}")

# Live cables sweeping up and down across the route on their rails; neighbours swing in opposite phase.
cables = [("C1", 72, 1), ("C2", 81, -1), ("F1", 133, 1), ("H1", 212, -1), ("H2", 219, 1)]
for name, x, phase in cables:
    props = [prop("MovementView.relativePosition", f"[0, {3 * phase}, 0]")]
    if name == "F1":
        props.append(prop("MovementView.linearSpeed1", 1.6, "float"))
    point(x, 3.7, "EngineCable", f"Cable {name}", props)
    point(x - 0.25, 3.7, "EngineCableRail", f"Rail {name} left")
    point(x + 3.25, 3.7, "EngineCableRail", f"Rail {name} right")

# Patrolling plugs, as in every level.
point(21, 2.5, "Enemy", "Enemy A", [prop("MovementView.relativePosition", "[5, 0, 0]")])
point(112, 2.5, "Enemy", "Enemy E", [prop("MovementView.relativePosition", "[6, 0, 0]")])

# The engines' rumble and light: shaking before each shaft, spokes at the rotors, sparks at the brushes.
point(44, 3, "CameraShakeZone", "Rumble A",
      [prop("CameraShakeView.shakeAmplitude", 0.06, "float"), prop("CameraShakeView.detectionRadius", 3.5, "float")])
point(140, 3, "CameraShakeZone", "Rumble B",
      [prop("CameraShakeView.shakeAmplitude", 0.09, "float"), prop("CameraShakeView.detectionRadius", 4.5, "float")])
point(36.9, 4.55, "RadialLines", "Rotor spokes A",
      [prop("RadialLinesView.radius", 1.6, "float"), prop("RadialLinesView.speed", 3.0, "float"),
       prop("RadialLinesView.activationDistance", 9.0, "float"), prop("RadialLinesView.lineColor", LIME_LINES)])
point(135.3, 6.5, "RadialLines", "Intake spokes B",
      [prop("RadialLinesView.radius", 2.4, "float"), prop("RadialLinesView.speed", 4.0, "float"),
       prop("RadialLinesView.activationDistance", 10.0, "float"), prop("RadialLinesView.lineColor", LIME_LINES)])
point(222.9, 4.55, "RadialLines", "Rotor spokes H",
      [prop("RadialLinesView.radius", 1.6, "float"), prop("RadialLinesView.speed", 3.0, "float"),
       prop("RadialLinesView.activationDistance", 9.0, "float"), prop("RadialLinesView.lineColor", LIME_LINES)])
point(114, 4.6, "FlashZone", "Brush sparks E", [prop("FlashEffectView.cooldownTime", 3.0, "float")])

# Hearts: one in the calm before the first shaft, one between the first cables, one by the secret wall.
point(35.5, 3.0, "Health", "Heart B")
point(76.5, 3.0, "Health", "Heart C")
point(177, 3.0, "Health", "Heart G")

# The secret wall hides two flashes; the teleport gates lift the player to the island.
point(172, 3.5, "SecretWall", "SecretWall G")
point(186, 3.0, "Teleport", "Teleport A")
point(193.5, 10.0, "Teleport", "Teleport B")

# Flashes (43), in the order the route meets them.
flashes = [
    (6, 3), (9, 3), (14, 5), (21, 5), (25, 3),             # the calm start, the step, over the plug
    (28.5, 4.2),                                           # over the first pit
    (34, 3), (37, 3), (41, 3), (44, 3),                    # under the spinner, into the rumble
    (48, 4.35), (58.8, 4.1),                              # into the first shaft and out on the wind
    (65, 5), (70, 3), (78, 3), (87, 3), (90, 3),           # the step, between the cables
    (96, 4), (99, 4), (102, 4),                            # along the moving platform
    (109, 3), (112, 5), (116, 3),                          # over the second plug, by the sparking motor
    (124.5, 3),                                            # above the invisible platform
    (130, 3), (138, 3), (140.5, 3),                        # past the fast cable, up to the big turbine
    (144, 4.35), (154.8, 4.1),                            # the second shaft
    (161, 5), (167, 3),                                    # the landing step
    (171.5, 3), (172.5, 3),                                # behind the secret wall
    (180, 3),
    (195, 9.8), (197, 9.8), (199, 9.8),                    # on the island
    (203, 3), (205.5, 4.2),                                 # down and over the last pit
    (210, 3), (217, 3), (224, 3), (227, 3),                # through the last cables
]
for i, (x, y) in enumerate(flashes):
    point(x, y, "Coin", f"Coin ({i + 1})")

point(230, 2.9, "Chest", "Chest")

draft.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/level7.tmj")
print(f"{len(flashes)} flashes, {draft.objects()} objects")
