#!/usr/bin/env python3
"""Writes the first draft of assets/levels/level11.tmj, level 11 (LEDs), from the layout below.

Coordinates are world units (y up); the map stores Tiled pixels (32 per unit, y down). This script
only laid down the first layout: the committed map is edited by hand in Tiled afterwards, so do not
run it over a map that has been edited since.

The level is built around LEDs and their light. White strobe LEDs stand at every pit and over both
moving platforms: when the Electron comes near they blind the screen for a moment, so the player
learns to jump just before or just after the blink rather than into it. Big red LEDs turn spokes of
light around their domes, plugs circle the green ones at head height (wait while the plug comes
down, run under it once it has passed), a blue one fires a crackling beam over a patrolling plug and
another sends rings of light along the floor. The invisible platform over the fourth pit is only
lit by the light strip above it. Calm stretches with flashes and hearts sit between the dangers.
"""
import sys

from tiledmap import PPU, Draft, prop

W, H = 258, 24  # map size in tiles (= world units)
draft = Draft(W, H, ("Backdrop", "Level"))
add, rect, point = draft.add, draft.rect, draft.point

GROUND = 2.0
# The LED sprite is 256 x 384 with its dome's centre 118 px from the top.
LED_ASPECT, DOME_FROM_TOP = 256 / 384, 118 / 384
RED_SPOKES = "[1, 0.2, 0.31, 0.85]"


def fprop(name, value):
    return prop(name, value, "float")


def led(x, dome_y, colour, name, foot=GROUND):
    """A big LED standing on its legs at `foot`, its dome's centre at (x, dome_y)."""
    h = (dome_y - foot) / (1 - DOME_FROM_TOP)
    w = h * LED_ASPECT
    rect(x - w / 2, x + w / 2, foot + h, foot, "LedDome", name, [prop("SpriteRenderer.sprite", f"led_{colour}")],
         layer="Backdrop")


def backdrop(x, y, w, h, sprite, name, alpha=0.7):
    rect(x - w / 2, x + w / 2, y + h / 2, y - h / 2, "LedBackdrop", name,
         [prop("SpriteRenderer.sprite", sprite), prop("SpriteRenderer.color", f"[1, 1, 1, {alpha}]")],
         layer="Backdrop")


def spokes(x, y, radius, name, speed=2.0, reach=9.0, count=18):
    point(x, y, "RadialLines", name,
          [fprop("RadialLinesView.radius", radius), fprop("RadialLinesView.speed", speed),
           fprop("RadialLinesView.activationDistance", reach), prop("RadialLinesView.lineColor", RED_SPOKES),
           prop("RadialLinesView.numPoints", count, "int")])


def strobe(x, y, name, cooldown, foot=GROUND):
    """A white strobe LED and its blinding flash; the flash fires when the Electron is within 5 units."""
    led(x, y, "white", f"Strobe LED {name}", foot)
    point(x, y, "FlashZone", f"Strobe {name}", [fprop("FlashEffectView.cooldownTime", cooldown)])


def orbit(cx, cy, radius, speed, spin, name, angle=0.0):
    """A plug circling a green LED's dome; its low arc sweeps the path at head height."""
    led(cx, cy, "green", f"Orbit LED {name}")
    props = [prop("CircleMovement.center", f"[{cx}, {cy}, 0]"), fprop("CircleMovement.radius", radius),
             fprop("CircleMovement.speed", speed), prop("CircleMovement.spin", spin, "int"),
             fprop("CircleMovement.angle", angle)]
    point(cx + radius, cy, "OrbitEnemy", f"Orbit {name}", props)


def plug(x, run, name):
    point(x, 2.5, "Enemy", name, [prop("MovementView.relativePosition", f"[{run}, 0, 0]")])


# Displays and strips behind the play first, so that Tiled lists them at the back.
backdrop(20, 8.0, 4.5, 3.0, "led_seven_segment", "Display 11 A", 0.8)
backdrop(80, 8.6, 8, 6.0, "led_strip", "Strip Ledges C", 0.8)
backdrop(131, 4.7, 5.6, 5.4, "led_strip", "Strip Over Invisible", 0.95)
backdrop(150, 7.5, 5, 5, "led_matrix", "Matrix E")
backdrop(199, 8.0, 4.5, 3.0, "led_seven_segment", "Display 11 F", 0.75)
backdrop(239, 8.0, 5, 5, "led_matrix", "Matrix G")

# Ground slabs (untyped rectangles become "Ground"). Steps rise 1.5 units: the Electron jumps about 2.
rect(-2, 0, 14, 0, name="WallLeft")
rect(0, 28, 2, 0, name="Ground A")
rect(10, 14, 3.5, 2, name="Step A")
rect(32, 58, 2, 0, name="Ground B")
rect(72, 100, 2, 0, name="Ground C")
rect(76, 80, 3.5, 2, name="Ledge C1")
rect(81, 85, 5, 3.5, name="Ledge C2")
rect(104, 126, 2, 0, name="Ground D")
rect(136, 190, 2, 0, name="Ground E")
rect(176, 186, 9, 8, name="Island E")
rect(194, 212, 2, 0, name="Ground F")
rect(226, 255, 2, 0, name="Ground G")
rect(255, 257, 14, 0, name="WallRight")

# The moving platforms over the two wide gaps (58..72 and 212..226), and the invisible one over the
# pit at 126..136, lit faintly red by the strip above it.
rect(63, 67, 2.5, 2.0, kind="Platform", name="Platform C",
     props=[prop("MovementView.relativePosition", "[6, 0, 0]"), fprop("MovementView.linearSpeed1", 2.0)])
rect(217, 221, 2.5, 2.0, kind="Platform", name="Platform G",
     props=[prop("MovementView.relativePosition", "[6, 0, 0]"), fprop("MovementView.linearSpeed1", 2.4)])
rect(129.5, 132.5, 2, 1.5, kind="InvisiblePlatform", name="Invisible D",
     props=[prop("SpriteRenderer.color", "[1, 0.45, 0.55, 0.5]")])

# Strobes: one at each pit's far bank, one over each moving platform. A shorter cooldown further on
# leaves less time between blinks.
strobe(33.2, 4.6, "Pit A", 2.5)
strobe(73.5, 4.6, "Platform C", 2.5)
strobe(105.2, 4.6, "Pit C", 2.0)
strobe(195.2, 4.6, "Pit E", 1.6)
strobe(227.5, 4.6, "Platform G", 1.8)

# Big red LEDs turning spokes of light around their domes.
led(6, 5.2, "red", "LED Start")
led(40, 6.4, "red", "LED Spokes B")
spokes(40, 6.4, 2.6, "Spokes B")
led(110, 6.6, "red", "LED Spokes D")
spokes(110, 6.6, 2.4, "Spokes D", speed=2.6)
led(231, 6.6, "red", "LED Spokes G")
spokes(231, 6.6, 2.8, "Spokes G", speed=3.0)

# Plugs circling green LEDs.
orbit(49, 4.6, 2.1, 1.3, 1, "B")
orbit(118, 4.6, 2.1, 1.5, -1, "D", angle=3.1)
orbit(164, 4.6, 2.1, 1.2, 1, "E")
orbit(247, 4.6, 2.1, 1.6, -1, "G", angle=1.5)

# Blue LEDs: a crackling beam over the plug on ground C, rings of light along grounds C and F.
led(91, 6.4, "blue", "LED Beam C")
point(91, 6.4, "ZigZagLaser", "Beam C",
      [fprop("ZigZagLaserView.segmentLength", 0.5), prop("ZigZagLaserView.lineColor", "[0.3, 0.5, 1, 1]")])
led(97, 5.0, "blue", "LED Rings C")
point(97, 5.0, "RadioWave", "Rings C",
      [fprop("RadioWaveView.maxRadius", 3.0), fprop("RadioWaveView.activationDistance", 7.0),
       prop("RadioWaveView.lineColor", "[0.3, 0.5, 1, 0.85]")])
led(205, 5.0, "blue", "LED Rings F")
point(205, 5.0, "RadioWave", "Rings F",
      [fprop("RadioWaveView.maxRadius", 3.5), fprop("RadioWaveView.activationDistance", 7.0),
       prop("RadioWaveView.lineColor", "[0.3, 0.5, 1, 0.85]")])
point(239, 8.0, "ZigZagLaser", "Beam G",
      [fprop("ZigZagLaserView.segmentLength", 0.45), prop("ZigZagLaserView.lineColor", "[1, 0.2, 0.31, 1]")])

# Patrolling plugs and a spinner.
plug(19, 5, "Enemy A")
plug(90, 6, "Enemy C")
plug(142.5, 5, "Enemy E")
plug(201.5, 4.5, "Enemy F")
plug(236, 4, "Enemy G")
point(113.5, 5.5, "Spinner", "Spinner D")

# Hearts: in the calm after the first spokes, before the secret wall, and before the last orbit.
point(44, 3.0, "Health", "Heart B")
point(152, 3.0, "Health", "Heart E")
point(233.5, 3.0, "Health", "Heart G")

# The secret wall hides two flashes; the teleport gates lift the player to the island.
point(156, 3.5, "SecretWall", "SecretWall E")
point(172, 3.0, "Teleport", "Teleport A")
point(177.5, 10.0, "Teleport", "Teleport B")

# Flashes, in the order the route meets them.
flashes = [
    (5, 3), (8, 3), (12, 5), (19, 5.2), (23, 3), (26, 3),       # the calm start, the step, over the plug
    (29.5, 4.2),                                                # over the first pit, by the strobe
    (36, 3), (40, 3), (43, 3), (46, 3),                        # under the spokes
    (52.5, 3), (55, 3),                                        # past the first orbit
    (62, 4), (65, 4), (68, 4),                                 # along the moving platform
    (74, 3), (78, 5), (83, 6.5),                               # up the ledges under the strip
    (88, 3), (93, 4.8), (98.5, 3),                             # the plug under the beam, the rings
    (101.5, 4.2),                                               # over the second pit
    (107, 3), (110, 3), (114.5, 3),                            # under the spokes and the spinner
    (121.5, 3), (124, 3),                                      # past the second orbit
    (131, 3),                                                  # above the invisible platform
    (139, 3), (143.5, 4.8), (146.5, 4.8), (150, 3),                  # over the plug, under the matrix
    (155.5, 3), (156.5, 3),                                    # behind the secret wall
    (160, 3), (168, 3),                                        # either side of the third orbit
    (179, 9.8), (181, 9.8), (183.5, 9.8),                      # on the island
    (188, 3),
    (191.5, 4.2),                                               # over the third pit
    (197, 3), (202.5, 4.8), (205, 3), (208, 3), (211, 3),      # over the plug, through the rings
    (216, 4), (219, 4), (222, 4),                              # along the fast platform
    (228.5, 3), (231, 3),                                      # under the last spokes
    (236, 4.8), (240, 3),                                      # the last plug under the matrix's beam
    (251, 3),                                                  # past the last orbit
]
for i, (x, y) in enumerate(flashes):
    point(x, y, "Coin", f"Coin ({i + 1})")

point(253, 2.9, "Chest", "Chest")

draft.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/level11.tmj")
print(f"{len(flashes)} flashes, {draft.objects()} objects")
