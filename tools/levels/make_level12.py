#!/usr/bin/env python3
"""Writes the first draft of assets/levels/level12.tmj, level 12 (transistors), from the layout below.

Coordinates are world units (y up); the map stores Tiled pixels (32 per unit, y down). The committed
map is the source: it is edited by hand in Tiled afterwards, so running this again throws those edits
away. The level is a row of switched gates: plugs circling transistor bodies whose low arc sweeps the
path, and currents that switch down from a collector pad to the emitter pad on the floor and back up.
Each gate is open for a moment of its cycle; the route is a sequence of timed passages, with calm
stretches between the gate groups.
"""
import sys

from tiledmap import PPU, Draft, prop

W, H = 266, 24  # map size in tiles (= world units)
draft = Draft(W, H, ("Backdrop", "Level"))
add, rect, point = draft.add, draft.rect, draft.point

AMBER_SPOKES = "[1, 0.7, 0.12, 0.8]"
AMBER_WAVE = "[1, 0.62, 0.1, 0.85]"


def backdrop(x, y, w, h, sprite, name, alpha=0.42):
    props = [prop("SpriteRenderer.sprite", sprite), prop("SpriteRenderer.color", f"[1, 1, 1, {alpha}]")]
    rect(x - w / 2, x + w / 2, y + h / 2, y - h / 2, "TransistorBackdrop", name, props, layer="Backdrop")


def orbit_gate(cx, name, speed, spin, angle=0.0, cy=4.6, radius=2.1):
    """A plug circling a TO-92 body; spokes flicker round the body while the player is near, so the
    live gate reads before the plug comes down across the path."""
    rect(cx - 0.9, cx + 0.9, cy + 1.35, cy - 1.35, "TransistorProp", f"Body {name}")
    point(cx, cy, "RadialLines", f"Spokes {name}",
          [prop("RadialLinesView.radius", radius - 0.5, "float"), prop("RadialLinesView.speed", 2.5, "float"),
           prop("RadialLinesView.numPoints", 18, "int"), prop("RadialLinesView.activationDistance", 8.0, "float"),
           prop("RadialLinesView.lineColor", AMBER_SPOKES)])
    props = [prop("CircleMovement.center", f"[{cx}, {cy}, 0]"), prop("CircleMovement.radius", radius, "float"),
             prop("CircleMovement.speed", speed, "float"), prop("CircleMovement.spin", spin, "int"),
             prop("CircleMovement.angle", angle, "float")]
    point(cx + radius, cy, "OrbitEnemy", f"Orbit {name}", props)


def current_gate(x, name, phase=1, speed=1.2):
    """A current switching between the collector pad above and the emitter pad on the floor: down, it
    closes the path at the Electron's height; up, the Electron runs under it."""
    props = [prop("MovementView.relativePosition", f"[0, {3 * phase}, 0]"),
             prop("MovementView.linearSpeed1", speed, "float")]
    point(x, 3.7, "TransistorCurrent", f"Current {name}", props)
    for end, y, sprite in (("collector", 5.75, "transistor_pad_collector"), ("emitter", 2.15, "transistor_pad_emitter")):
        for side, px in (("left", x - 0.2), ("right", x + 3.2)):
            point(px, y, "TransistorPad", f"Pad {name} {end} {side}", [prop("SpriteRenderer.sprite", sprite)])


# Big transistors behind the play, so the level reads as transistors at a glance.
for i, (x, y, w, h, sprite) in enumerate([
        (7, 6.0, 4, 7, "transistor_to220"), (22, 7.0, 6, 4, "transistor_on_board"),
        (45, 8.0, 5, 5, "transistor_npn"), (58, 6.5, 5, 5, "transistor_heat_sink"),
        (80, 7.5, 4, 6, "transistor_to92"), (99, 6.5, 4, 7, "transistor_to220"),
        (118, 8.0, 5, 5, "transistor_npn"), (136, 6.5, 6, 4, "transistor_on_board"),
        (165, 6.0, 4, 7, "transistor_to220"), (190, 7.6, 4.5, 4.5, "transistor_heat_sink"),
        (212, 7.5, 5, 5, "transistor_npn"), (232, 7.0, 6, 4, "transistor_on_board"),
        (252, 6.0, 4, 7, "transistor_to220")]):
    backdrop(x, y, w, h, sprite, f"Backdrop {i + 1}")

# Ground slabs (untyped rectangles become "Ground"). Steps rise 1.5 units: the Electron jumps about 2.
rect(-2, 0, 14, 0, name="WallLeft")
rect(0, 28, 2, 0, name="Ground A")
rect(12, 16, 3.5, 2, name="Step A")
rect(31.5, 62, 2, 0, name="Ground B")
rect(76, 104, 2, 0, name="Ground C")
rect(114, 150, 2, 0, name="Ground D")
rect(153.5, 196, 2, 0, name="Ground E")
rect(176, 185, 9, 8, name="Island E")
rect(199.5, 226, 2, 0, name="Ground F")
rect(229.5, 262, 2, 0, name="Ground G")
rect(262, 264, 14, 0, name="WallRight")

# The moving platform over the wide gap (62..76) and the invisible one over the pit (104..114).
rect(67, 71, 2.5, 2.0, kind="Platform", name="Platform C",
     props=[prop("MovementView.relativePosition", "[6, 0, 0]"), prop("MovementView.linearSpeed1", 1.6, "float")])
rect(108, 111, 2, 1.5, kind="InvisiblePlatform", name="Invisible D")

# Gate group B: one orbit, then one current; the first lesson of each kind, with calm ground between.
orbit_gate(40, "B", 1.2, 1)
current_gate(52, "B")
# Gate group C: two orbits turning opposite ways, one right after the other.
orbit_gate(84, "C1", 1.3, 1)
orbit_gate(94, "C2", 1.3, -1, angle=3.1)
# Gate group D: two currents switching in opposite phase, then a patrolling plug.
current_gate(120, "D1", 1)
current_gate(128, "D2", -1)
point(142, 2.5, "Enemy", "Enemy D", [prop("MovementView.relativePosition", "[5, 0, 0]")])
# Gate group E: the orbit under the big heat sink, where the screen shakes.
orbit_gate(190, "E", 1.5, -1)
point(190, 3.0, "CameraShakeZone", "Hum E",
      [prop("CameraShakeView.shakeAmplitude", 0.07, "float"), prop("CameraShakeView.detectionRadius", 4.0, "float")])
# Gate group F: a current and an orbit close together, one timing leading into the next.
current_gate(204, "F", 1, 1.4)
orbit_gate(216, "F", 1.4, 1)
# Gate group G: the last pair before the chest.
orbit_gate(238, "G", 1.6, -1, angle=1.5)
current_gate(246, "G", -1, 1.4)

# Patrolling plug at the start, as in every level.
point(21, 2.5, "Enemy", "Enemy A", [prop("MovementView.relativePosition", "[5, 0, 0]")])

# The transistors' sparks: zigzag arcs over the heat sinks' fins, woken from the path below.
for x, y, name in ((58, 7.6, "Arc B"), (190, 9.3, "Arc E")):
    point(x, y, "ZigZagLaser", name, [prop("ZigZagLaserView.segmentLength", 0.45, "float"),
                                      prop("ZigZagLaserView.activationDistance", 9.0, "float")])
# Closing rings under the NPN symbols, on calm ground between two gates: inside, the Electron runs at
# half speed, so the next gate is timed from a slower start. No pit or plug lies within their reach.
for x in (46.5, 210.5):
    point(x, 4.5, "ClosingWave", f"Slow ring {x}",
          [prop("NegativeRadioWaveView.maxRadius", 3.0, "float"), prop("NegativeRadioWaveView.activationDistance", 3.0, "float"),
           prop("NegativeRadioWaveView.waveSpeed", 2.0, "float"), prop("NegativeRadioWaveView.lineColor", AMBER_WAVE)])

# Hearts: one after the first gate group, one after the opposite currents, one before the last pair.
point(58, 3.0, "Health", "Heart B")
point(147, 3.0, "Health", "Heart D")
point(233, 3.0, "Health", "Heart G")

# The secret wall hides two flashes; the teleport gates lift the player to the island.
point(160, 3.5, "SecretWall", "SecretWall E")
point(171, 3.0, "Teleport", "Teleport A")
point(177.5, 10.0, "Teleport", "Teleport B")

flashes = [
    (5, 3), (8, 3), (14, 5), (21, 5), (25, 3),              # the calm start, the step, over the plug
    (29.75, 4.2),                                           # over the first pit
    (35, 3), (45, 3), (48.5, 3),                            # through the first orbit
    (56, 3), (60, 3),                                       # under the first current
    (66, 4), (69, 4), (72, 4),                              # along the moving platform
    (79, 3), (89, 3), (89, 4.6), (99, 3), (102, 3),         # between the two orbits, a detour between them
    (109.5, 3),                                             # above the invisible platform
    (116, 3), (125, 3), (133, 3), (137, 3),                 # past the opposite currents
    (142, 5), (148, 3),                                     # over the plug
    (151.75, 4.2),                                          # over the third pit
    (156, 3), (159.5, 3), (160.5, 3),                       # behind the secret wall
    (166, 3),
    (179.5, 9.8), (181, 9.8), (183, 9.8),                   # on the island
    (186.5, 3), (194, 3),                                   # through the shaking orbit
    (197.75, 4.2),                                          # over the fourth pit
    (202, 3), (210, 3), (222, 3),                           # the current, then the orbit
    (227.75, 4.2),                                          # over the last pit
    (231, 3), (243, 3), (251, 3), (254, 3), (257, 3),       # the last pair and the run to the chest
]
for i, (x, y) in enumerate(flashes):
    point(x, y, "Coin", f"Coin ({i + 1})")

point(259, 2.9, "Chest", "Chest")

draft.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/level12.tmj")
print(f"{len(flashes)} flashes, {draft.objects()} objects")
