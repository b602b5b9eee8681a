#!/usr/bin/env python3
"""Writes the drawn icon catalogue content/ui/sprites/Icons.json: one sprite (shape, colour and a
glyph) for every icon name the tables give (equipment, props, skills, shop goods, body views, pets,
level systems), the vocabulary's frames, banners and material icons, and the equipment screens'
own frames, buttons, markers and picture tags. Run after a table or layout names a new icon:
    python3 content/ui/generate/icons.py
"""
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", ".."))
TABLES = os.path.join(CONTENT, "tables")

QUALITY = {"None": "#5E8F4A", "Common": "#9A9A9A", "Rare": "#3D7BD9", "Epic": "#9B4DD6", "Legend": "#E0902A",
           "Inherit": "#E0C020", "Mythic": "#D83030"}
QUALITY_BY_LEVEL = ["#9A9A9A", "#3D7BD9", "#9B4DD6", "#E0902A", "#E0C020", "#D83030"]
CAREER = {"None": "#6F7C8E", "Warrior": "#A0522D", "Archer": "#4F8A3A", "Magic": "#3C5FBF", "TwoSword": "#8A8F98",
          "SwordShield": "#6C7A9A", "Assassin": "#4A3A5E", "Summon": "#6E3C8A"}
EQUIP_GLYPH = {"Helmet": "盔", "Pauldrons": "肩", "Gloves": "手", "Boots": "靴", "Armor": "甲", "Belt": "带",
               "Sword1H": "剑", "Back": "副", "Ring": "戒", "Necklace": "链",
               "Axe": "斧", "Bow": "弓", "Staff": "杖", "GreatSword": "剑", "Sword": "剑", "Dagger": "匕", "Book": "典",
               "Banner": "旗", "Quiver": "箭", "Orb": "球", "OffSword": "剑", "Shield": "盾", "Knife": "刀", "Lantern": "灯"}
BODY_GLYPH = {"Head": "头", "Hair": "发", "Eyes": "眼", "Eyebrows": "眉", "Ears": "耳", "Mouth": "嘴", "Beard": "须",
              "Cape": "披"}
SYSTEM_GLYPH = {"Suit": "套", "Resolve": "解", "Craft": "工", "Cloth": "衣", "Gem": "宝", "Refine": "洗", "Cast": "铸",
                "Forge": "锻", "Pet": "宠", "Enhance": "强"}


def load(table):
    with open(os.path.join(TABLES, table + ".json"), encoding="utf-8") as f:
        return json.load(f)


def sprite(name, shape, color, label="", label_color="#FFFFFF"):
    s = {"Name": name, "Shape": shape, "Color": color}
    if label:
        s["Label"] = label
        s["LabelColor"] = label_color
    return s


def first_glyph(text):
    for ch in text or "":
        if ord(ch) > 0x2E80:
            return ch
    return (text or "?")[:1]


def build():
    out = {}

    def add(s):
        out.setdefault(s["Name"], s)

    # Equipment icons "ItemIcon_<Kind>_<n>": the kind's glyph on the tier's colour.
    for row in load("DREquipTable"):
        icon = row.get("Icon", "")
        m = re.match(r"ItemIcon_([A-Za-z0-9]+?)_(\d+)$", icon)
        if m:
            kind, tier = m.group(1), int(m.group(2))
            add(sprite(icon, "Rect", QUALITY_BY_LEVEL[(tier - 1) % 6], EQUIP_GLYPH.get(kind, first_glyph(row.get("Name")))))
        elif icon:
            add(sprite(icon, "Rect", QUALITY.get((row.get("Qualitys") or ["None"])[0], "#6F7C8E"), first_glyph(row.get("Name"))))
    for kind, glyph in EQUIP_GLYPH.items():
        add(sprite("ItemIcon_" + kind, "Rect", "#6F7C8E", glyph))
    # Props and shop goods: materials round, boxes square, by the prop's quality.
    for row in load("DRPropDataTable"):
        icon = row.get("Icon", "")
        shape = "Rect" if "Box" in icon or icon.startswith("ItemIcon") else "Circle"
        add(sprite(icon, shape, QUALITY.get(row.get("Quality", "None"), "#6F7C8E"), first_glyph(row.get("Name"))))
    for row in load("DRShopDataTable"):
        if row.get("ItemIcon"):
            add(sprite(row["ItemIcon"], "Rect", "#B8860B", first_glyph(row.get("Name"))))
    # Skills: round, in the colour of the career that may learn them.
    for row in load("DRSkillTable"):
        if row.get("SkillIcon"):
            add(sprite(row["SkillIcon"], "Circle", CAREER.get(row.get("CareerLimit", "None"), "#6F7C8E"), first_glyph(row.get("SkillName"))))
    # Body views: the part's glyph; the empty look is a dark block.
    for row in load("DRBodyVieTable"):
        icon = row.get("IconAsset", "")
        if icon == "pictoicon_block":
            add(sprite(icon, "Rect", "#2B3445", "无", "#9AA7BD"))
        elif icon:
            add(sprite(icon, "Rect", "#8C7A5B", BODY_GLYPH.get(row.get("PartType"), "形")))
    # Pets ("Pet_<AssetName>_Icon") and the systems a level unlocks.
    for row in load("DRPetTable"):
        add(sprite("Pet_%s_Icon" % row["AssetName"], "Circle", QUALITY.get(row.get("Quality", "None"), "#6F7C8E"), first_glyph(row.get("Name"))))
    for row in load("DRBattleLevelTable"):
        icon = row.get("SystemIcon", "")
        if icon:
            add(sprite(icon, "Circle", "#C0782E", SYSTEM_GLYPH.get(icon.replace("Icon_System_", ""), "新")))

    # Frames, banners and materials of the vocabulary and the screens.
    for name, color in [("Frame_Type1_01", "#5A5A5A"), ("Frame_Type1_02", "#3F6E3A"), ("Frame_Type1_03", "#2D5FA8"),
                        ("Frame_Type1_04", "#7A3CA8"), ("Frame_Type1_05", "#B8741E")]:
        add(sprite(name, "Rect", color))
    add(sprite("Frame_Type1_07_Red", "Rect", "#D8303066"))
    add(sprite("Frame_Type1_07_Yellow", "Rect", "#E0C02066"))
    add(sprite("Frame_Type3_03_Red", "Rect", "#D8303033"))
    add(sprite("Frame_Type3_03_Yellow", "Rect", "#E0C02033"))
    add(sprite("Frame_Tint", "Rect", "#FFFFFF40"))
    for name, color in [("Banner_Big_Grey", "#6A6A6A"), ("Banner_Big_Blue", "#2D5FA8"), ("Banner_Big_Purple", "#7A3CA8"),
                        ("Banner_Big_Orange", "#C0782E"), ("Banner_Big_Green", "#3F8E3A")]:
        add(sprite(name, "Rect", color))
    for name, color in [("button_small_green", "#4E9A3A"), ("button_small_red", "#B83A3A"), ("button_small_blue", "#3A6AB8"),
                        ("button_small_Legend", "#C0782E")]:
        add(sprite(name, "Capsule", color))
    # The cell markers.
    for name, shape, color, glyph in [
            ("Tag_New", "Capsule", "#D83030", "新"), ("Tag_Up", "Rect", "#4EC04A", "↑"), ("Tag_Lock", "Circle", "#C8A040", "锁"),
            ("Tag_OtherCareer", "Rect", "#00000088", ""), ("Tag_Resolve", "Rect", "#D8303055", ""), ("Tag_Star", "Circle", "#F4D040", "★"),
            ("Tag_Worn", "Capsule", "#3A6AB8", ""), ("Tag_Enchant", "Capsule", "#7A3CA8", ""), ("Red_Dot", "Circle", "#E03030", ""),]:
        add(sprite(name, shape, color, glyph))
    # Panels and controls of the equipment screens.
    for name, shape, color, glyph in [
            ("Panel_Inner", "Rect", "#1F2633", ""), ("Panel_Row", "Rect", "#34405A", ""), ("Panel_Detail", "Rect", "#242C3B", ""),
            ("Cell_Back", "Rect", "#2B3445", ""), ("Line", "Rect", "#56627A", ""), ("Btn_Close", "Circle", "#B83A3A", "×"),
            ("Ring_Outer", "Circle", "#E0A93B22", ""), ("Ring_Inner", "Circle", "#5FBF5A22", ""), ("Arrow_Right", "Rect", "#00000000", "→"),
            ("Switch_Back", "Capsule", "#1C222D", ""), ("Switch_Knob", "Capsule", "#3A6AB8", ""), ("Tab_Back", "Rect", "#34405A", ""),
            ("Tab_On", "Rect", "#3A6AB8", ""), ("Toggle_Back", "Rect", "#34405A", ""), ("Icon_Diamond", "Circle", "#3DB8D9", "钻"),
            ("pictoicon_chest_1", "Rect", "#B8860B", "箱"), ("stage_lock_icon", "Circle", "#6A6A6A", "锁"),
            ("Icon_Equip_Head", "Rect", "#6F7C8E", "盔"), ("Icon_Equip_Weapon", "Rect", "#6F7C8E", "剑"),
            ("Skill_Cover", "Rect", "#FFFFFF", ""), ("Skill_Line", "Rect", "#E0A93B", "")]:
        add(sprite(name, shape, color, glyph))
    # The pet screen's frames and stars.
    for name, shape, color, glyph in [
            ("frame_stageframe_05_s_blue", "Rect", "#2D5FA8", ""), ("frame_stageframe_05_s_red", "Rect", "#A83A3A", ""),
            ("ItemIcon_star_full", "Circle", "#F4D040", "★"), ("stage_icon_star_empty", "Circle", "#4A5060", "☆"),
            ("Button_White", "Capsule", "#FFFFFF", "")]:
        add(sprite(name, shape, color, glyph))
    # The gem screen: a light gem per level (tinted by the gem's type) and the empty socket.
    for level in range(1, 11):
        add(sprite("Tex_Gem_%d" % level, "Circle", "#F2F2F2", str(level), "#FFFFFF"))
    add(sprite("pictoicon_tool_3", "Circle", "#FFFFFF", "+", "#FFFFFF"))
    # The appearance screen's buttons and the colour picker's knob.
    for name, shape, color, glyph in [
            ("btn_rectangle_01_n_green", "Rect", "#4E9A3A", ""), ("btn_rectangle_01_n_red", "Rect", "#B83A3A", ""),
            ("btn_rectangle_01_n_darkgray", "Rect", "#4A4F58", ""), ("Picker_Knob", "Circle", "#FFFFFFCC", "")]:
        add(sprite(name, shape, color, glyph))
    # The gift-code grants' own icons.
    for name, shape, color, glyph in [
            ("itemicon_gift_special", "Rect", "#C0782E", "礼"), ("set_icon_menu_00_calendar", "Rect", "#3A6AB8", "月"),
            ("ItemIcon_Exp", "Circle", "#4EC04A", "经"), ("Icon_Body", "Rect", "#7A3CA8", "掉"),
            ("Icon_Body_Mythic", "Rect", "#D83030", "神")]:
        add(sprite(name, shape, color, glyph))
    # The buff marker the role form shows for a raised attack.
    add(sprite("Tex_Buff_Attack", "Circle", "#D8603A", "攻"))
    # The battle form's healing vial.
    add(sprite("Tex_Potion_Health", "Circle", "#C0392B", "药"))
    slot_glyph = {"Head": "盔", "Shoulder": "肩", "Hand": "手", "Shoes": "靴", "Armor": "甲", "Belt": "带", "Weapon": "剑",
                  "SubWeapon": "副", "Ring": "戒", "Necklace": "链"}
    for slot, glyph in slot_glyph.items():
        add(sprite("Slot_" + slot, "Rect", "#242C3B", glyph, "#56627A"))
    return list(out.values())


def defined_elsewhere(own):
    names = set()
    folder = os.path.join(CONTENT, "ui", "sprites")
    for file_name in sorted(os.listdir(folder)):
        if file_name.endswith(".json") and file_name != own:
            with open(os.path.join(folder, file_name), encoding="utf-8") as f:
                names.update(s["Name"] for s in json.load(f).get("Sprites", []))
    return names


if __name__ == "__main__":
    path = os.path.join(CONTENT, "ui", "sprites", "Icons.json")
    others = defined_elsewhere("Icons.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"Sprites": [s for s in build() if s["Name"] not in others]}, f, ensure_ascii=False, indent=1)
        f.write("\n")
