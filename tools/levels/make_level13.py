#!/usr/bin/env python3
"""Writes the first draft of assets/levels/level13.tmj, level 13 (chips), from the layout below.

Coordinates are world units (y up); the map stores Tiled pixels (32 per unit, y down). This script only
laid down the first draft: the committed map is edited by hand in Tiled afterwards, so running it again
throws those edits away.

The last level is built around the bits the chips throw: a 0 or a 1 that touches the Electron freezes it
for three seconds, and a frozen Electron drops straight down. Bits stream out of chips in turning rings,
loop in place over the alleys and race back and forth along the data buses strung at head height over
the pits, where a jump at the wrong moment is a fall. Calm stretches with flashes come between, and the
finale puts a stream, a loop, a bus and a moving platform one after the other.
"""
import sys

from tiledmap import Draft, prop

W, H = 276, 24  # map size in tiles (= world units)
draft = Draft(W, H)
rect, point = draft.rect, draft.point
GROUND = 2  # the top of the floor slabs
LIME_LINES = "[0.62, 1, 0.23, 0.8]"


# Decoration first, so that the play draws over it: chip packages, dies, memory and board patches
# standing behind the route. The rectangle gives the sprite's size; the bottom sits just under the floor.
def prop_rect(kind, x, w, h, bottom=GROUND - 0.3, name=""):
    rect(x - w / 2, x + w / 2, bottom + h, bottom, kind=kind, name=name or f"{kind} {x}")


for kind, x, w, h, bottom in [
    ("ChipDip", 7, 6, 3, GROUND - 0.3), ("ChipBoard", 22, 8, 4, GROUND + 2.5), ("ChipQfp", 40, 4, 4, GROUND - 0.3),
    ("ChipMemory", 66, 7.5, 2.5, GROUND - 0.3), ("ChipDie", 74, 5, 5, GROUND + 2.2), ("ChipDip", 98, 5, 2.5, GROUND + 3),
        ("ChipDie", 166.5, 4, 4, 10.5), ("ChipDip", 194, 6, 3, GROUND - 0.3), ("ChipBoard", 206, 8, 4, GROUND + 3.5),
    ("ChipDie", 229, 6, 6, GROUND + 1.5), ("ChipMemory", 268, 7.5, 2.5, GROUND + 3.5),
]:
    prop_rect(kind, x, w, h, bottom)

# Ground slabs (untyped rectangles become "Ground"). Steps rise 1.5 units: the Electron jumps about 2.
rect(-2, 0, 14, 0, name="WallLeft")
rect(0, 28, GROUND, 0, name="Ground A")
rect(12, 16, 3.5, GROUND, name="Step A")
rect(31.5, 56, GROUND, 0, name="Ground B")
rect(59.5, 80, GROUND, 0, name="Ground C")
rect(90.5, 124, GROUND, 0, name="Ground D")
rect(104, 108, 3.5, GROUND, name="Ledge D")
rect(134, 184, GROUND, 0, name="Ground E")
rect(162, 171, 9, 8, name="Island E")
rect(187.5, 212, GROUND, 0, name="Ground F")
rect(198, 202, 3.5, GROUND, name="Step F")
rect(215.5, 238, GROUND, 0, name="Ground G")
rect(248.5, 262, GROUND, 0, name="Ground H")
rect(265.5, 274, GROUND, 0, name="Ground I")
rect(274, 276, 14, 0, name="WallRight")

# The moving platforms over the two wide gaps and the hidden one over the pit after the loop alley. The
# last level makes every mover faster, so the platforms are set slower to keep their ride as in the others.
rect(80.5, 84.5, 2.5, 2.0, kind="Platform", name="Platform C",
     props=[prop("MovementView.relativePosition", "[6, 0, 0]"), prop("MovementView.linearSpeed1", 1.4, "float")])
rect(238.5, 242.5, 2.5, 2.0, kind="Platform", name="Platform G",
     props=[prop("MovementView.relativePosition", "[6, 0, 0]"), prop("MovementView.linearSpeed1", 1.6, "float")])
rect(127.5, 130.5, 2, 1.5, kind="InvisiblePlatform", name="Invisible D")

# Bit streams: chips throwing turning rings of bits. The first stands over level ground to show what a
# ring does; the others hang over a pit and over the finale's run.
point(44, 6.8, "ChipStreamOne", "Stream intro")
point(70, 6.6, "ChipStreamZero", "Stream die C")
point(185.7, 6.6, "ChipStreamZero", "Stream pit E")
point(224, 6.8, "ChipStreamOne", "Stream finale")

# Data buses over the pits, at head height: a bit races back and forth along each, so the jump across
# waits for it to pass. The bus line is drawn from its left end; the bit rides its middle.
for name, left, speed in (("B", 54, 2.0), ("F", 210.5, 2.4), ("H", 260.5, 2.8)):
    point(left, 4.8, "ChipBus", f"Bus {name}")
    point(left + 3.5, 4.8, "ChipBusBit", f"Bus bit {name}", [prop("MovementView.linearSpeed1", speed, "float")])
# One over the step of the last stretch before the finale: climbing it meets the bus.
point(196.5, 4.9, "ChipBus", "Bus step F")
point(200, 4.9, "ChipBusBit", "Bus bit step F", [prop("MovementView.linearSpeed1", 1.8, "float")])

# Bits looping in place over the alley of section D and in the finale.
point(97, 2.6, "ChipBitLoop", "Loop alley A")
point(114, 2.6, "ChipBitLoop", "Loop alley B")
point(232, 2.6, "ChipBitLoop", "Loop finale")

# The chips' crackle and light: arcs between the packages, spokes round the dies, flashes and a shake.
arc = [prop("ZigZagLaserView.lineColor", LIME_LINES), prop("ZigZagLaserView.segmentLength", 0.35, "float"),
       prop("ZigZagLaserView.zigzagSegments", 6, "int"), prop("ZigZagLaserView.maxAngle", 40.0, "float"),
       prop("ZigZagLaserView.activationDistance", 8.0, "float")]
point(44, 6.8, "ZigZagLaser", "Arc intro", arc)
point(98, 5.8, "ZigZagLaser", "Arc alley", arc)
point(224, 6.8, "ZigZagLaser", "Arc finale", arc)
spokes = [prop("RadialLinesView.lineColor", LIME_LINES), prop("RadialLinesView.speed", 4.0, "float"),
          prop("RadialLinesView.activationDistance", 10.0, "float")]
point(74, 4.7, "RadialLines", "Die spokes C", spokes + [prop("RadialLinesView.radius", 2.4, "float")])
point(229, 4.5, "RadialLines", "Die spokes finale", spokes + [prop("RadialLinesView.radius", 3.0, "float")])
point(114, 5.0, "FlashZone", "Flash alley", [prop("FlashEffectView.cooldownTime", 4.0, "float")])
point(224, 5.0, "FlashZone", "Flash finale", [prop("FlashEffectView.cooldownTime", 3.0, "float")])
# Clock pulses ringing out of the streaming chips: they only show the beat, they do not hurt.
pulse = [prop("RadioWaveView.lineColor", LIME_LINES), prop("RadioWaveView.maxRadius", 4.4, "float"),
         prop("RadioWaveView.waveSpeed", 2.8, "float"), prop("RadioWaveView.activationDistance", 10.0, "float"),
         prop("RadioWaveView.segments", 48, "int"), prop("RadioWaveView.waveDistortion", 0.15, "float")]
point(185.7, 6.6, "RadioWave", "Clock pulse pit E", pulse)
point(224, 6.8, "RadioWave", "Clock pulse finale", pulse)
point(228, 3.0, "CameraShakeZone", "Shake finale",
      [prop("CameraShakeView.shakeAmplitude", 0.1, "float"), prop("CameraShakeView.detectionRadius", 4.0, "float")])

# Patrolling plugs on the calm stretches.
point(21, 2.5, "Enemy", "Enemy A", [prop("MovementView.relativePosition", "[5, 0, 0]")])
point(142, 2.5, "Enemy", "Enemy E", [prop("MovementView.relativePosition", "[5, 0, 0]")])
point(256, 2.5, "Enemy", "Enemy H", [prop("MovementView.relativePosition", "[5, 0, 0]")])

# A spinner rising and sinking over the landing after the hidden platform, as in the first level.
point(137.5, 5.5, "Spinner", "Spinner E")

# Hearts: after the first stream, on the island, and before the finale.
point(48, 5.0, "Health", "Heart B")
point(170, 9.8, "Health", "Heart island")
point(218, 3.0, "Health", "Heart G")

# The secret wall hides two flashes; the teleport gates lift the player to the island.
point(150, 3.5, "SecretWall", "SecretWall E")
point(157, 3.0, "Teleport", "Teleport A")
point(163.5, 10.0, "Teleport", "Teleport B")

# Flashes (50), in the order the route meets them; the ones over a pit mark the arc of the jump.
flashes = [
    (4, 3), (7, 3), (14, 5), (18, 3), (21, 5), (25, 3),  # the calm start, the step, over the plug
    (29.7, 4.2),                                                  # over the first pit
    (34, 3), (44, 3), (48, 3), (52, 3),                  # under the first stream
    (57.5, 4.2),                                                  # across the first bus
    (62, 3), (70, 3), (74, 3), (78, 3),                  # by the die
    (82, 4), (85, 4), (88, 4),                                    # along the moving platform
    (94, 3), (100, 3), (106, 5), (117, 3), (122, 3),    # the loop alley and its ledge
    (129, 3),                                                     # above the hidden platform
    (142, 5), (146, 3),                                 # over the second plug
    (149.5, 3), (150.5, 3),                                       # behind the secret wall
    (165, 9.8), (166.5, 9.8), (168, 9.8),                         # on the island
    (180, 3),
    (185.7, 4.2),                                                 # over the streamed pit
    (190, 3), (200, 5), (205, 3), (209, 3),             # the step under its bus
    (213.5, 4.2),                                                 # across the second bus
    (220, 3), (224, 3), (228, 3), (232, 3),             # the finale: stream, spokes, loop
    (240, 4), (243, 4), (246, 4),                                 # the last moving platform
    (256, 5), (260, 3),                                 # over the last plug
    (263.5, 4.2),                                                 # across the fastest bus
    (268, 3),
]
for i, (x, y) in enumerate(flashes):
    point(x, y, "Coin", f"Coin ({i + 1})")

point(271, 2.9, "Chest", "Chest")

draft.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/level13.tmj")
print(f"{len(flashes)} flashes, {draft.objects()} objects")
