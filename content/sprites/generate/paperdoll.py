#!/usr/bin/env python3
"""Writes the paper-doll sprite catalogue (content/sprites/PaperDoll.json) and the seven career
avatar templates (content/entities/Role_<Career>.json). Run after changing the doll's layout or the
equipment sprites of content/tables/DREquipTable.json:

    python3 content/sprites/generate/paperdoll.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", ".."))

CAREERS = ["Warrior", "Archer", "Magic", "TwoSword", "SwordShield", "Assassin", "Summon"]
SKIN = "#F2C9A0"

# Quality tints 1..6 and a base hue per career; item colours mix the two.
QUALITY = ["#9A9A9A", "#3D7BD9", "#9B4DD6", "#E0B020", "#28C8C8", "#D83030"]
CAREER_HUE = {"Warrior": "#8A5A3C", "Archer": "#4F7A3A", "Magic": "#3C4F9A", "TwoSword": "#7A7F88",
              "SwordShield": "#6C6F7A", "Assassin": "#3A3A46", "Summon": "#5A3C6E", "None": "#707070"}
SUIT = {"Suit1": "#B8860B", "Suit2": "#2E8B57", "Suit3": "#8B1A1A"}
CLOTH = {"Cloth_Default_0": "#8C7A5B", "Cloth_Default_1": "#6B4A2F", "Cloth_Default_2": "#4F7A3A",
         "Cloth_Default_3": "#3C4F9A"}


def rgb(h):
    return [int(h[1:3], 16), int(h[3:5], 16), int(h[5:7], 16)]


def hexc(c):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in c)


def mix(a, b, t):
    a, b = rgb(a), rgb(b)
    return hexc([a[i] * (1 - t) + b[i] * t for i in range(3)])


def shade(h, f):
    return hexc([v * f for v in rgb(h)])


def sprite(name, shape, size, color, pivot=(0, 0), points=None):
    s = {"Name": name, "Shape": shape, "Size": list(size), "Pivot": list(pivot), "Color": color}
    if points:
        s["Points"] = [list(p) for p in points]
    return s


# ---- the skeleton: (object name, position, sorting order, shape and size of its placeholder) ----
# The doll faces right; feet at y = 0, head top near y = 1.6. "X[R]"/"X[L]" share the part name X.
ARMOR_PARTS = {  # sub-sprite shapes of the armour sheets, by part name
    "ArmR": ("Rect", (0.13, 0.24)), "ArmL": ("Rect", (0.13, 0.24)),
    "ForearmR": ("Rect", (0.12, 0.23)), "ForearmL": ("Rect", (0.12, 0.23)),
    "HandR": ("Circle", (0.13, 0.13)), "HandL": ("Circle", (0.13, 0.13)),
    "SleeveR": ("Rect", (0.15, 0.06)), "Finger": ("Circle", (0.065, 0.065)),
    "Leg": ("Rect", (0.15, 0.23)), "Shin": ("Rect", (0.15, 0.31)),
    "Torso": ("Rect", (0.4, 0.44)), "Pelvis": ("Rect", (0.38, 0.13)),
}
SLOT_PARTS = {"Shoulder": ["ArmR", "ArmL", "ForearmR", "ForearmL"], "Hand": ["HandR", "HandL", "SleeveR", "Finger"],
              "Shoes": ["Leg", "Shin"], "Armor": ["Torso"], "Belt": ["Pelvis"]}
ARMOR_RENDERERS = [  # (object, position, order), behind to front
    ("ArmL", (-0.22, 0.96), 104), ("ForearmL", (-0.24, 0.75), 103), ("HandL", (-0.25, 0.6), 102),
    ("Leg[L]", (-0.08, 0.42), 105), ("Shin[L]", (-0.08, 0.16), 105),
    ("Leg[R]", (0.08, 0.42), 106), ("Shin[R]", (0.08, 0.16), 106),
    ("Torso", (0.0, 0.82), 108), ("Pelvis", (0.0, 0.6), 109),
    ("ArmR", (0.22, 0.96), 118), ("ForearmR", (0.24, 0.75), 119), ("SleeveR", (0.24, 0.65), 120),
    ("HandR", (0.25, 0.6), 121), ("Finger", (0.31, 0.58), 122),
]
BOW_PARTS = [  # (part, position, order, shape, size); the seventh is the arrow
    ("BowLimbU", (0.4, 0.97), 126, "Rect", (0.05, 0.3)),
    ("BowLimbD", (0.4, 0.53), 126, "Rect", (0.05, 0.3)),
    ("BowRiser", (0.41, 0.75), 127, "Rect", (0.07, 0.18)),
    ("BowGrip", (0.41, 0.75), 128, "Rect", (0.085, 0.07)),
    ("BowStringU", (0.33, 0.97), 125, "Rect", (0.015, 0.3)),
    ("BowStringD", (0.33, 0.53), 125, "Rect", (0.015, 0.3)),
    ("Arrow", (0.5, 0.75), 129, "Rect", (0.5, 0.03)),
]

# Appearance sprites "{BodyPart}_{SpriteAsset}"; paintable parts are drawn light so the chosen colour shows.
BODY = []
BODY.append(sprite("Head_01", "Circle", (0.46, 0.46), SKIN))
BODY.append(sprite("Ears_01", "Circle", (0.09, 0.13), shade(SKIN, 0.93)))
HAIR = [("Capsule", (0.5, 0.22), (0, 0)), ("Capsule", (0.54, 0.3), (-0.02, -0.03)), ("Rect", (0.48, 0.16), (0, 0.02)),
        ("Circle", (0.52, 0.3), (-0.02, 0)), ("Capsule", (0.56, 0.2), (-0.04, 0.01)), ("Rect", (0.3, 0.26), (-0.1, -0.02))]
for i, (shape, size, pivot) in enumerate(HAIR, 1):
    BODY.append(sprite("Hair_%02d" % i, shape, size, "#F4F4F4", pivot))
for i, size in enumerate([(0.12, 0.03), (0.13, 0.045), (0.1, 0.025), (0.14, 0.035)], 1):
    BODY.append(sprite("Eyebrows_%02d" % i, "Rect", size, "#FFFFFF"))
for i, (shape, size) in enumerate([("Rect", (0.1, 0.07)), ("Circle", (0.09, 0.09)), ("Rect", (0.12, 0.05)),
                                   ("Circle", (0.11, 0.08)), ("Capsule", (0.12, 0.06))], 1):
    BODY.append(sprite("Eyes_%02d" % i, shape, size, "#FFFFFF"))
for i, (shape, size) in enumerate([("Rect", (0.1, 0.03)), ("Capsule", (0.12, 0.04)), ("Circle", (0.06, 0.05)),
                                   ("Rect", (0.08, 0.02))], 1):
    BODY.append(sprite("Mouth_%02d" % i, shape, size, "#A0453A"))
for i, (shape, size) in enumerate([("Capsule", (0.26, 0.12)), ("Rect", (0.2, 0.16)), ("Capsule", (0.3, 0.2)),
                                   ("Rect", (0.12, 0.08))], 1):
    BODY.append(sprite("Beard_%02d" % i, shape, size, "#F4F4F4"))
for i, size in enumerate([(0.26, 0.62), (0.3, 0.7), (0.22, 0.5), (0.34, 0.78)], 1):
    BODY.append(sprite("Cape_%02d" % i, "Rect", size, "#F4F4F4", (0, -(size[1] - 0.62) / 2)))
# Face presets.
BODY += [
    sprite("Eyebrows_Angry", "Polygon", (0.14, 0.06), "#FFFFFF", points=[(-0.07, 0.03), (0.07, -0.01), (0.07, -0.03), (-0.07, 0.01)]),
    sprite("Eyebrows_Hurt", "Polygon", (0.14, 0.06), "#FFFFFF", points=[(-0.07, -0.02), (0.07, 0.02), (0.07, 0.0), (-0.07, -0.04)]),
    sprite("Eyes_Angry", "Rect", (0.11, 0.045), "#FFFFFF"),
    sprite("Eyes_Hurt", "Rect", (0.1, 0.02), "#FFFFFF"),
    sprite("Eyes_Dead", "Polygon", (0.1, 0.1), "#FFFFFF", points=[(-0.05, 0.04), (-0.04, 0.05), (0.05, -0.04), (0.04, -0.05)]),
    sprite("Mouth_Angry", "Rect", (0.12, 0.045), "#7A2020"),
    sprite("Mouth_Hurt", "Circle", (0.07, 0.06), "#6A1C1C"),
    sprite("Mouth_Dead", "Rect", (0.1, 0.015), "#505050"),
]

equip = json.load(open(os.path.join(CONTENT, "tables", "DREquipTable.json"), encoding="utf-8"))


def item_color(name, careers):
    for stem, c in CLOTH.items():
        if name == stem:
            return c
    for stem, c in SUIT.items():
        if name.startswith(stem + "_"):
            return c
    career = careers[0] if careers else "None"
    tail = name.rsplit("_", 1)[-1]
    if tail.isdigit() and 1 <= int(tail) <= 6:
        return mix(CAREER_HUE.get(career, "#707070"), QUALITY[int(tail) - 1], 0.65)
    return CAREER_HUE.get(career, "#707070")


WEAPON_SHAPES = {  # sprite stem -> shape, size, pivot (from the hand)
    "Axe": ("Polygon", (0.3, 0.8), (0, 0.2)), "Sword": ("Rect", (0.07, 0.7), (0, 0.28)),
    "GreatSword": ("Rect", (0.1, 0.9), (0, 0.36)), "Dagger": ("Rect", (0.06, 0.36), (0, 0.12)),
    "Staff": ("Rect", (0.05, 1.05), (0, 0.22)), "Book": ("Rect", (0.2, 0.26), (0.03, 0)),
    "Shield": ("Circle", (0.34, 0.44), (0, 0)), "OffSword": ("Rect", (0.06, 0.6), (0, 0.24)),
    "Helmet": ("Capsule", (0.56, 0.3), (0, 0)), "Hood": ("Capsule", (0.6, 0.4), (-0.02, -0.04)),
}
AXE_POINTS = [(-0.03, -0.4), (0.03, -0.4), (0.03, 0.12), (0.15, 0.05), (0.15, 0.38), (0.03, 0.3), (0.03, 0.4), (-0.03, 0.4)]

sprites, sheets, seen = [], [], set()
for row in equip:
    name, slot, careers = row["Sprite"], row["EquipType"], row["Career"]
    if not name or name in seen:
        continue
    color = item_color(name, careers)
    if slot in SLOT_PARTS:
        seen.add(name)
        parts = []
        # The career defaults dress every armour slot from one sheet.
        names = [p for s in SLOT_PARTS.values() for p in s] if name in CLOTH else SLOT_PARTS[slot]
        for part in names:
            shape, size = ARMOR_PARTS[part]
            c = color
            if part in ("HandR", "HandL", "Finger") and name in CLOTH:
                c = mix(SKIN, color, 0.08)  # bare hands under the plain clothes
            elif part in ("Shin", "HandR", "HandL", "Finger"):
                c = shade(color, 0.8)
            elif part in ("ArmR", "ArmL", "SleeveR"):
                c = shade(color, 1.12)
            parts.append(sprite(part, shape, size, c))
        sheets.append({"Name": name, "Sprites": parts})
    elif slot == "Weapon" and "Archer" in careers:
        seen.add(name)
        parts = []
        for part, _, _, shape, size in BOW_PARTS:
            string, arrow = mix("#E8E2D0", color, 0.15), mix("#C8B89A", color, 0.25)
            c = {"BowStringU": string, "BowStringD": string, "Arrow": arrow, "BowGrip": shade(color, 0.6)}.get(part, color)
            parts.append(sprite(part, shape, size, c))
        sheets.append({"Name": name, "Sprites": parts})
    else:
        stem = name.split("_", 1)[0]
        if name.startswith("Suit") and slot == "Head":
            stem = "Helmet"
        if stem not in WEAPON_SHAPES:
            continue  # rings, necklaces and the off-hand pieces the doll never draws
        seen.add(name)
        shape, size, pivot = WEAPON_SHAPES[stem]
        sprites.append(sprite(name, shape, size, color, pivot, AXE_POINTS if stem == "Axe" else None))

with open(os.path.join(CONTENT, "sprites", "PaperDoll.json"), "w", encoding="utf-8") as f:
    json.dump({"Sprites": BODY + sprites, "Sheets": sheets}, f, ensure_ascii=False, indent=1)
    f.write("\n")


# ---- the templates ----
def renderer(name, pos, order, sprite_name="", color="#FFFFFF", extra=None):
    c = {"Type": "SpriteRenderer", "SortingOrder": order, "Color": color}
    if sprite_name:
        c["Sprite"] = sprite_name
    if extra:
        c.update(extra)
    return {"Name": name, "Position": list(pos), "Components": [c]}


def template(career):
    beard = "Beard_01" if career == "Warrior" else ""
    doll = [
        renderer("Cape", (-0.14, 0.82), 100),
        renderer("SecondaryMeleeWeapon", (-0.27, 0.62), 101),
    ]
    doll += [renderer(n, p, o) for n, p, o in ARMOR_RENDERERS if o < 107]
    doll += [
        {"Name": "Skin[Torso]", "Position": [0, 0.82], "Components": [
            {"Type": "SpriteRenderer", "Sprite": "Body_Torso", "Shape": "Rect", "Size": [0.34, 0.42], "Color": SKIN, "SortingOrder": 107}]},
        {"Name": "Skin[Neck]", "Position": [0, 1.07], "Components": [
            {"Type": "SpriteRenderer", "Sprite": "Body_Neck", "Shape": "Rect", "Size": [0.12, 0.1], "Color": SKIN, "SortingOrder": 107}]},
    ]
    doll += [renderer(n, p, o) for n, p, o in ARMOR_RENDERERS if 107 < o < 110]
    doll += [
        renderer("Head", (0, 1.3), 110, "Head_01"),
        renderer("Ears", (-0.17, 1.29), 111, "Ears_01"),
        renderer("Beard", (0.06, 1.17), 112, beard, "#6B4A2B"),
        renderer("Eyes", (0.12, 1.32), 113, "Eyes_01", "#2E4A7A"),
        renderer("Mouth", (0.1, 1.19), 113, "Mouth_01"),
        renderer("Eyebrows", (0.12, 1.39), 114, "Eyebrows_01", "#3B2A1A"),
        renderer("Hair", (-0.02, 1.45), 115, "Hair_01", "#6B4A2B", {"MaskInteraction": "VisibleOutside"}),
        {"Name": "HairMask", "Position": [0, 1.47], "Components": [{"Type": "SpriteMask", "Sprite": "Helmet_Warrior_1"}]},
        renderer("Helmet", (0, 1.47), 117),
    ]
    doll += [renderer(n, p, o) for n, p, o in ARMOR_RENDERERS if o >= 118]
    doll += [
        renderer("PrimaryMeleeWeapon", (0.3, 0.62), 123),
        renderer("Shield", (0.3, 0.74), 124),
    ]
    doll += [renderer(n, p, o) for n, p, o, _, _ in BOW_PARTS]
    doll.append({"Name": "ProjectileTransform", "Position": [0.6, 0.8]})
    character = {
        "Type": "Character",
        "HeadRenderer": "Head", "HairMask": "HairMask", "HairRenderer": "Hair", "EyesRenderer": "Eyes",
        "EyebrowsRenderer": "Eyebrows", "EarsRenderer": "Ears", "MouthRenderer": "Mouth", "BeardRenderer": "Beard",
        "BodyRenderers": ["Skin[Torso]", "Skin[Neck]"],
        "HelmetRenderer": "Helmet", "PrimaryMeleeWeaponRenderer": "PrimaryMeleeWeapon",
        "SecondaryMeleeWeaponRenderer": "SecondaryMeleeWeapon",
        "ArmorRenderers": [n for n, _, _ in ARMOR_RENDERERS],
        "CapeRenderer": "Cape", "ShieldRenderer": "Shield",
        "BowRenderers": [n for n, _, _, _, _ in BOW_PARTS],
        "FirearmsRenderers": [],
        "Expressions": [
            {"Name": "Angry", "Eyebrows": "Eyebrows_Angry", "Eyes": "Eyes_Angry", "EyesColor": "#8A1E1E", "Mouth": "Mouth_Angry"},
            {"Name": "Hurt", "Eyebrows": "Eyebrows_Hurt", "Eyes": "Eyes_Hurt", "EyesColor": "#2B2B2B", "Mouth": "Mouth_Hurt"},
            {"Name": "Dead", "Eyes": "Eyes_Dead", "EyesColor": "#3A3A3A", "Mouth": "Mouth_Dead"},
        ],
        "DefaultMaterial": {"Name": "Sprites-Default"},
        "EyesPaintMaterial": {"Name": "EyesPaint"},
        "EquipmentPaintMaterial": {"Name": "EquipmentPaint"},
    }
    return {
        "Root": {
            "Name": "Role_" + career,
            "Layer": "Player",
            "Components": [
                {"Type": "Rigidbody2D", "BodyType": "Dynamic", "Mass": 1, "LinearDrag": 0},
                {"Type": "CapsuleCollider2D", "Size": [0.5, 1.0], "Offset": [0, 0.55], "Direction": "Vertical"},
            ],
            "Children": [
                {"Name": "Body", "Components": [{"Type": "AnimationPlayer", "Layers": 2}, character], "Children": doll},
                {"Name": "Crosshair", "Position": [0, 0.8]},
                {"Name": "Camera", "Position": [0, 0, -10], "Components": [{"Type": "Camera", "OrthographicSize": 8}]},
            ],
        }
    }


for career in CAREERS:
    with open(os.path.join(CONTENT, "entities", "Role_%s.json" % career), "w", encoding="utf-8") as f:
        json.dump(template(career), f, ensure_ascii=False, indent=1)
        f.write("\n")
print("wrote PaperDoll.json and %d templates" % len(CAREERS))
