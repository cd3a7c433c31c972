#!/usr/bin/env python3
"""Writes the level prop templates and the gameplay HUD under assets/templates (run from the repo root)."""
import json, os

T = "assets/templates"

def sprite(name, size, order=0, color=None):
    c = {"type": "SpriteRenderer", "sprite": name, "size": size, "sortingOrder": order}
    if color: c["color"] = color
    return c

def box(size, trigger=False):
    c = {"type": "BoxCollider2D", "size": size}
    if trigger: c["isTrigger"] = True
    return c

def body(kind, **kw):
    c = {"type": "Rigidbody2D", "bodyType": kind}
    c.update(kw)
    return c

def write(name, obj):
    with open(os.path.join(T, name + ".json"), "w") as f:
        json.dump(obj, f, indent=2)
        f.write("\n")

write("Coin", {"name": "Coin", "tag": "Coin", "components": [
    sprite("flash_0", [0.8, 0.8], 5), {"type": "Animator", "controller": "flash"},
    box([0.7, 0.7], True),
    {"type": "MovementView", "linearSpeed1": 0, "pulseSpeed": 4, "maxScale": 1.08, "minScale": 0.92}]})
write("Health", {"name": "Health", "tag": "Health", "components": [
    sprite("heart", [0.8, 0.8], 5), {"type": "Animator", "controller": "heart"}, box([0.7, 0.7], True),
    {"type": "MovementView", "linearSpeed1": 0, "pulseSpeed": 3, "maxScale": 1.1, "minScale": 0.9}]})
write("Enemy", {"name": "Enemy", "tag": "Enemy", "components": [
    sprite("enemy_plug_0", [1.25, 1.0], 4), {"type": "Animator", "controller": "enemy_plug"},
    body("kinematic"), box([1.1, 0.9]),
    {"type": "MovementView", "linearSpeed1": 2, "relativePosition": [4, 0, 0], "maxScale": 1, "minScale": 1}]})
write("Spinner", {"name": "Spinner", "tag": "Enemy", "components": [
    sprite("spinner", [1.2, 1.2], 4), body("kinematic"), {"type": "CircleCollider2D", "radius": 0.5},
    {"type": "RotateSceneObjectView", "rotateVector": [0, 0, 1], "rotationSpeed": 180, "isRandom": True,
     "minRotationSpeed": 90, "maxRotationSpeed": 360},
    {"type": "MovementView", "linearSpeed1": 1.5, "relativePosition": [0, 3, 0], "maxScale": 1, "minScale": 1}]})
write("Platform", {"name": "Platform", "tag": "Platform", "components": [
    sprite("platform_moving", [4, 1], 3), body("kinematic"), box([4, 0.5]),
    {"type": "MovementView", "linearSpeed1": 2, "relativePosition": [6, 0, 0], "maxScale": 1, "minScale": 1}]})
write("InvisiblePlatform", {"name": "InvisiblePlatform", "tag": "InvisiblePlatform", "components": [
    sprite("invisible_platform", [3, 0.75], 3, [1, 1, 1, 0]), body("static"), box([3, 0.5])]})
write("SecretWall", {"name": "SecretWall", "tag": "SecretWall", "components": [
    sprite("secret_wall", [3, 3], 6), body("static"), box([3, 3], True)]})
write("Teleport", {"name": "Teleport", "tag": "Teleport", "components": [
    sprite("teleport_gate_0", [1.5, 2.0], 2), {"type": "Animator", "controller": "teleport"}, box([1.0, 1.8], True)]})
write("Chest", {"name": "Chest", "tag": "Chest", "components": [
    sprite("chest_closed", [1.8, 1.8], 3), {"type": "Animator", "controller": "chest"}, box([1.6, 1.6], True),
    {"type": "ChestController"}]})
write("Ground", {"name": "Ground", "components": [
    sprite("ground_tile", [4, 1], 1), body("static"), box([4, 1])]})

# Parallax layers: a grid of tiles drawn behind everything. The camera controller moves the tiles
# that fall behind it to its other side, so four columns cover the widest screen; the far and middle
# layers have three rows and so cover the camera at any height; the near layer stands on the ground.
for i, (name, order, alpha, rows) in enumerate([("bg_near", -10, 0.55, 1), ("bg_mid", -20, 0.75, 3),
                                                 ("bg_far", -30, 1.0, 3)], start=1):
    tiles = [{"name": f"{name}_{r}_{k}", "position": [-24 + k * 24, 12 * (r - rows // 2)],
              "components": [sprite(name, [24, 12], order, [1, 1, 1, alpha])]}
             for r in range(rows) for k in range(4)]
    write(f"Parallax{i}", {"name": f"Parallax{i}", "children": tiles})

# --- HUD -------------------------------------------------------------------------------------------
def rect(anchor_min, anchor_max, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}

def ui(name, r, *comps, children=None, active=True, tag=None):
    o = {"name": name, "components": [r, *comps]}
    if children: o["children"] = children
    if not active: o["active"] = False
    if tag: o["tag"] = tag
    return o

def image(sprite_name=None, color=None, fill=None):
    c = {"type": "UIImage"}
    if sprite_name: c["sprite"] = sprite_name
    if color: c["color"] = color
    if fill is not None: c["fillAmount"] = fill
    return c

def label(text, size=36, color=None, bold=False, align=None):
    c = {"type": "TextLabel", "text": text, "fontSize": size, "bold": bold}
    if color: c["faceColor"] = color
    if align: c["alignment"] = align
    return c

def button(name, r, text, sprite_name="button_bg", size=34):
    return ui(name, r, image(sprite_name), {"type": "Button"},
              children=[ui(name + "Text", rect((0, 0), (1, 1), size=(0, 0)), label(text, size, bold=True))])

CYAN = [0.35, 0.95, 1, 1]
YELLOW = [1, 0.92, 0.2, 1]
center = (0.5, 0.5)
top_left, top_right, bottom_left, bottom_right = (0, 1), (1, 1), (0, 0), (1, 0)

hud_children = [
    # Counters: lives, score, super-weapon charges (top left).
    ui("Stats", rect(top_left, top_left, (40, -40), (560, 70), (0, 1)), {"type": "HudStatsView"}, children=[
        ui("HealthIcon", rect((0, 0.5), (0, 0.5), (35, 0), (56, 56)), image("icon_heart")),
        ui("HealthText", rect((0, 0.5), (0, 0.5), (110, 0), (90, 60)), label("5", 44, bold=True, align="left")),
        ui("ScoreIcon", rect((0, 0.5), (0, 0.5), (195, 0), (56, 56)), image("icon_flash")),
        ui("ScoreText", rect((0, 0.5), (0, 0.5), (290, 0), (130, 60)), label("0", 44, YELLOW, True, "left")),
        ui("SuperWeaponIcon2", rect((0, 0.5), (0, 0.5), (395, 0), (56, 56)), image("bullet_super")),
        ui("SuperWeaponText", rect((0, 0.5), (0, 0.5), (480, 0), (90, 60)), label("2", 44, CYAN, True, "left")),
    ]),
    # The flash bar (top centre): fill = collected share.
    ui("CountLeftFlashesFrame", rect((0.5, 1), (0.5, 1), (0, -60), (620, 44)), image(color=[0.05, 0.12, 0.16, 0.9]),
       children=[ui("CountLeftFlashes", rect((0, 0), (1, 1), size=(-12, -12)), image(color=YELLOW, fill=0))]),
    ui("CoinIcon", rect((0.5, 1), (0.5, 1), (-350, -60), (60, 60)), image("icon_flash")),
    ui("slowlyIcon", rect((0.5, 1), (0.5, 1), (360, -60), (56, 56)), image("icon_slowly"), active=False),
    ui("SuperBossHealth", rect((0.5, 1), (0.5, 1), (0, -120), (620, 30)),
       image(color=[1, 0.2, 0.3, 1], fill=1), active=False),
    button("PauseButton", rect(top_right, top_right, (-80, -80), (100, 100)), "", "icon_pause"),
    # Touch controls (bottom): shown by the input controller on touch screens.
    ui("TouchScreenPanel", rect((0, 0), (1, 0), (0, 160), (0, 320)), children=[
        button("JumpTouchButton", rect(bottom_right, bottom_right, (-330, 0), (200, 200)), "", "button_jump"),
        button("ShootTouchButton", rect(bottom_right, bottom_right, (-120, 60), (180, 180)), "", "button_shoot"),
        button("SuperWeaponIcon", rect(bottom_right, bottom_right, (-120, 240), (130, 130)), "", "bullet_super"),
        button("VisitOurSiteButton", rect(bottom_left, bottom_left, (180, 250), (280, 70)), "Our site", size=26),
    ], active=False),
    # The chest's alert (centre, hidden until the chest is touched early).
    ui("ChestAlert", rect(center, center, (0, 220), (900, 110)), image("panel_bg", [1, 1, 1, 0.92]), children=[
        ui("ChestAlertText", rect((0, 0), (1, 1), size=(-40, -20)), label("Remain 0 flashes. Collect all.", 40, YELLOW, True))]),
    # Before play: the target, how to play, and the start button.
    ui("TargetInfo", rect(center, center, (0, 60), (1240, 620)), image("panel_bg", [1, 1, 1, 0.96]), children=[
        ui("TargetSymbol", rect((0.5, 1), (0.5, 1), (0, -110), (150, 150)), image("all-symbols_0")),
        ui("TargetTitle", rect((0.5, 1), (0.5, 1), (0, -215), (1100, 60)), label("LEVEL TARGET", 40, CYAN, True)),
        ui("TargetPanel", rect((0.5, 0.5), (0.5, 0.5), (0, -20), (1100, 180)),
           label("Collect all flashes.", 38)),
        button("StartButton", rect((0.5, 0), (0.5, 0), (0, 90), (360, 100)), "START", size=44),
    ]),
    ui("Instruction", rect((0.5, 0), (0.5, 0), (0, 120), (1500, 150)), image(color=[0.02, 0.08, 0.1, 0.8]),
       {"type": "ControlsHintView"}, children=[
        ui("InstructionKeyboard", rect((0, 0.5), (1, 1), size=(-40, 0)),
           label("Keyboard: arrows or A/D run, Up/W/Space jump, Enter or mouse shoots, 1/2 choose the weapon, P pauses", 30)),
        ui("InstructionTouch", rect((0, 0), (1, 0.5), size=(-40, 0)),
           label("Touch: joystick on the left runs, the round buttons on the right jump and shoot", 30, CYAN)),
    ]),
    # The pause overlay.
    ui("PausePanel", rect((0, 0), (1, 1), size=(0, 0)), image(color=[0, 0, 0, 0.7]), children=[
        ui("PauseTitle", rect(center, center, (0, 200), (800, 100)), label("PAUSE", 72, CYAN, True)),
        button("ResumePauseButton", rect(center, center, (0, 30), (420, 100)), "RESUME", size=42),
        button("MenuButton", rect(center, center, (0, -110), (420, 100)), "MENU", size=42),
    ], active=False),
]
write("GameplayHUD", {"name": "GameplayHUD", "components": [
    {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5, "sortingOrder": 10}],
    "children": hud_children})

# Effects that the level manager and the super weapon show on the player.
write("VfxPlayer", {"name": "VfxPlayer", "tag": "VfxPlayer", "components": [
    {"type": "ParticleBurst", "count": 24, "speedMin": 1, "speedMax": 3, "lifetime": 0.6, "startSize": 0.25,
     "endSize": 0.05, "startColor": [0.4, 1, 1, 1], "endColor": [0.4, 1, 1, 0], "sprite": "hit_spark",
     "playOnStart": False, "playOnEnable": True, "local": True, "sortingOrder": 20}]})
