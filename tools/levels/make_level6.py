#!/usr/bin/env python3
"""Writes the first draft of assets/levels/level6.tmj, level 6 (inductors), from the layout below.

Coordinates are world units (y up); the map stores Tiled pixels (32 per unit, y down). The committed
map is the one a designer edits by hand in Tiled afterwards: run this only to start the layout over.

The level is built around coils and their fields. An orange coil pulls the Electron towards it (under
a pit it drags a late jump down, beside a plug it drags the player onto it); a blue coil pushes it
away (under the ground by a tower it turns a jump into a spring up onto the tower, the only way up).
Plugs circle the toroid cores on fixed orbits that can be timed, and the big choke near the end
shakes the screen while the player runs under its orbit. The Electron's feet grip the ground, so a
field's shove ends once it lands.
"""
import sys

from tiledmap import PPU, Draft, prop

W, H = 232, 24  # map size in tiles (= world units)
draft = Draft(W, H, ("Backdrop", "Level"))
add, rect, point = draft.add, draft.rect, draft.point



def orbit(cx, cy, radius, speed, spin, name, angle=0.0):
    """A plug circling a toroid core: the core is drawn behind, the plug starts on its orbit."""
    point(cx, cy, "InductorToroid", f"Toroid {name}")
    props = [prop("CircleMovement.center", f"[{cx}, {cy}, 0]"), prop("CircleMovement.radius", radius, "float"),
             prop("CircleMovement.speed", speed, "float"), prop("CircleMovement.spin", spin, "int"),
             prop("CircleMovement.angle", angle, "float")]
    point(cx + radius, cy, "OrbitEnemy", f"Orbit {name}", props)


def backdrop(x, y, w, h, sprite, name):
    props = [prop("SpriteRenderer.sprite", sprite)]
    if "toroid" in sprite:
        # A big toroid behind the play stays faint, so the cores that plugs circle stand out from it.
        props.append(prop("SpriteRenderer.color", "[1, 1, 1, 0.22]"))
    rect(x - w / 2, x + w / 2, y + h / 2, y - h / 2, "InductorBackdrop", name, props, layer="Backdrop")


# Big coils, toroids and field lines behind the play, so the level reads as inductors at a glance.
for i, (x, y, w, h, sprite) in enumerate([
        (10, 5.5, 5, 7, "inductor_backdrop_coil"), (24, 6.5, 7, 7, "inductor_backdrop_toroid"),
        (45, 7.5, 9, 4.5, "inductor_backdrop_fieldlines"), (66, 6.0, 5, 7, "inductor_backdrop_coil"),
        (80, 7.0, 7, 7, "inductor_backdrop_toroid"), (113, 7.5, 9, 4.5, "inductor_backdrop_fieldlines"),
        (124, 6.0, 5, 7, "inductor_backdrop_coil"), (145, 7.0, 7, 7, "inductor_backdrop_toroid"),
        (156, 6.0, 5, 7, "inductor_backdrop_coil"), (190, 7.5, 9, 4.5, "inductor_backdrop_fieldlines"),
        (214, 6.0, 5, 7, "inductor_backdrop_coil"), (222, 7.0, 7, 7, "inductor_backdrop_toroid")]):
    backdrop(x, y, w, h, sprite, f"Backdrop {i + 1}")

# Ground slabs (untyped rectangles become "Ground"). The towers rise 3.2 units: above any plain jump.
rect(-2, 0, 14, 0, name="WallLeft")
rect(0, 30, 2, 0, name="Ground A")
rect(33.5, 58, 2, 0, name="Ground C")
rect(72, 88, 2, 0, name="Ground E")
rect(88, 97, 5.2, 0, name="Tower E")
rect(101, 128, 2, 0, name="Ground F")
rect(138, 178, 2, 0, name="Ground H")
rect(164, 173, 9, 8, name="Island H")
rect(182, 201, 2, 0, name="Ground J")
rect(201, 208, 5.2, 0, name="Tower K")
rect(208, 226, 2, 0, name="Ground L")
rect(226, 228, 14, 0, name="WallRight")

# The moving platform over the wide gap (58..72) and the invisible one over the pit (128..138).
rect(63, 67, 2.5, 2.0, kind="Platform", name="Platform D",
     props=[prop("MovementView.relativePosition", "[6, 0, 0]"), prop("MovementView.linearSpeed1", 2.0, "float")])
rect(132, 135, 2, 1.5, kind="InvisiblePlatform", name="Invisible G")

# Pulling coils: under the first pit (a late jump is dragged down), beside the plug on ground F, and
# under the last pit.
point(31.75, -1.0, "InductorCoilPull", "Pull Coil B")
point(112, 0.6, "InductorCoilPull", "Pull Coil F",
      [prop("ImpulseOnProximityView.checkRadius", 4.0, "float")])
point(180, -1.0, "InductorCoilPull", "Pull Coil I")
# Pushing coils deep under the foot of each tower: their wide field lightens a jump enough to reach the
# top, and shoves a player who lingers at its rim back out.
point(86.6, -4.0, "InductorCoilPush", "Push Coil E")
point(199.6, -4.0, "InductorCoilPush", "Push Coil K")

# Plugs on orbits around toroid cores: the orbit's low arc sweeps the path at head height.
orbit(40, 4.6, 2.1, 1.2, 1, "C1")
orbit(50, 4.6, 2.1, 1.4, -1, "C2", angle=3.1)
orbit(191, 4.6, 2.1, 1.6, 1, "J")
# The big choke over ground J hums: the screen shakes while the player is under it.
point(191, 4.6, "InductorChoke", "Choke J")

# Patrolling plugs.
point(21, 2.5, "Enemy", "Enemy A", [prop("MovementView.relativePosition", "[4, 0, 0]")])
point(109, 2.5, "Enemy", "Enemy F", [prop("MovementView.relativePosition", "[6, 0, 0]")])
point(141, 2.5, "Enemy", "Enemy H", [prop("MovementView.relativePosition", "[5, 0, 0]")])

# Hearts: one at the rim of the second orbit, one before the secret wall, one on the last tower.
point(46.9, 4.9, "Health", "Heart C")
point(146, 3.0, "Health", "Heart H")
point(206.5, 6.3, "Health", "Heart K")

# The secret wall hides two flashes; the teleport gates lift the player to the island.
point(150, 3.5, "SecretWall", "SecretWall H")
point(160, 3.0, "Teleport", "Teleport A")
point(165.5, 10.0, "Teleport", "Teleport B")

flashes = [
    (6, 3), (9, 3), (12, 3), (16, 3), (21, 5), (26, 3),      # the calm start, over the first plug
    (31.75, 4.2),                                            # over the pulling pit
    (36, 3), (45, 3), (45, 4.6), (54, 3), (56.5, 3),         # between the orbits
    (62, 4), (65, 4), (68, 4),                               # along the moving platform
    (75, 3), (78, 3), (81, 3),                               # to the first pushing coil
    (90, 6.2), (93, 6.2), (95.5, 6.2),                       # on tower E
    (104, 3), (107, 3), (112, 5), (117, 3),                  # past the plug by the pulling coil
    (133.5, 3),                                              # above the invisible platform
    (140.5, 3), (144, 5), (147, 3),                          # over the third plug
    (149.5, 3), (150.5, 3),                                  # behind the secret wall
    (168, 9.8), (169.5, 9.8), (171.5, 9.8),                  # on the island
    (179.6, 4.2),                                            # over the last pulling pit
    (185, 3), (188, 3), (194, 3), (197, 3),                  # under the choke's orbit
    (203, 6.2), (205.5, 6.2),                                # on tower K
    (212, 3), (216, 3),                                      # the last run
]
for i, (x, y) in enumerate(flashes):
    point(x, y, "Coin", f"Coin ({i + 1})")

point(221, 2.9, "Chest", "Chest")


draft.write(sys.argv[1] if len(sys.argv) > 1 else "assets/levels/level6.tmj")
print(f"{len(flashes)} flashes, {draft.objects()} objects")
