#!/usr/bin/env python3
"""Writes the layouts of the enchanting screen, the amplify board and the suit screen
(content/ui/UIEnchantingForm.json, UIAmplifyForm.json, UISuitForm.json and the cell template
PackViewItemPrefab.json) with the helpers of the equipment screens; run after a change:
    python3 content/ui/generate/enchant_amplify_layouts.py
"""
import json
import math
import os

from equip_layouts import SLOTS, SLOT_NAMES, button, close_button, form, img, label, node, pack_cell, grid, slot_cell, txt, write
from upgrade_layouts import currency, shop_button

TABLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tables")
# The amplify board: the skill table's amplify rows, the two flat-property rows in the middle.
BOARD_IDS = [7050, 7051, 7052, 7056, 7057, 7058, 7053, 7054]
PAGES = 5
PROPERTY_LINES = 4
SUIT_SLOTS = ["Head", "Shoulder", "Hand", "Shoes", "Armor", "Belt"]
SUIT_ENTRIES = 3


def skill_rows():
    with open(os.path.join(TABLES, "DRSkillTable.json"), encoding="utf-8") as f:
        rows = json.load(f)
    rows = rows if isinstance(rows, list) else rows["Rows"]
    return {r["Id"]: r for r in rows}


def dim():
    return node("Dim", size=(0, 0), stretch=True, comps=[img("Dungeon_Dim")])


# ---- Enchanting ----

def enchant_form():
    pages = node("m_PageList", (0, -190), (180, 300), [img("Panel_Row")], [
        node("m_AllPageToggles", (0, 0), (180, 300), [{"Type": "ToggleGroup"}], [
            node("Page%d" % i, (0, 120 - i * 60), (160, 52),
                 [img("button_small_blue"), {"Type": "Toggle", "Check": "On", "Group": "Panel/Details/m_PageToggle/m_PageList/m_AllPageToggles"}], [
                     node("On", size=(0, 0), stretch=True, comps=[img("Frame_Tint", raycast=False)]),
                     label("Label", "第%d页" % (i + 1), (0, 0), (150, 44), 20, "#FFFFFF")]) for i in range(PAGES)])], active=False)
    page_toggle = node("m_PageToggle", (-190, 262), (170, 48), [img("button_small_blue"), {"Type": "Toggle", "Check": "m_PageList"}],
                       [label("m_PageTxt", "第1页", (0, 0), (160, 40), 22, "#FFFFFF"), pages])
    slots = node("m_EquipList", (0, -170), (330, 290), [img("Panel_Row")], [
        node("m_EquipsToggles", (0, 0), (330, 290), children=[
            button(s, SLOT_NAMES[s], (-80 + (i % 2) * 160, 112 - (i // 2) * 56), (150, 48), "button_small_blue", 20)
            for i, s in enumerate(SLOTS)])], active=False)
    slot_toggle = node("m_EquipTypeToggle", (0, 262), (170, 48), [img("button_small_Legend"), {"Type": "Toggle", "Check": "m_EquipList"}],
                       [label("m_EquipTypeTxt", "武器", (0, 0), (160, 40), 22, "#FFFFFF"), slots])
    apply = button("m_ApplyObj", "应用此页", (190, 262), (170, 48), "button_small_green", 22)
    chosen = node("m_SelectItem", (-170, 150), (110, 110), children=[
        node("m_SelectItemBg", (0, 0), (110, 110), [img("Frame_Type1_05", raycast=False)], [
            node("m_SelectItemSpecial", size=(0, 0), stretch=True, comps=[img("Frame_Type1_07_Red", raycast=False)]),
            node("m_SelectItemIcon", (0, 4), (84, 84), [img("Icon_Equip_Head", raycast=False)]),
            label("m_SelectLevelTxt", "", (0, -42), (100, 22), 16),
            node("m_GodObj", (-34, 38), (40, 22), [img("Tag_Up", raycast=False)], active=False)])], active=False)
    stars = node("m_Stars", (0, -70), (120, 30), children=[
        node("Star%d" % i, (-34 + i * 34, 0), (30, 30), [img("ItemIcon_star_full", raycast=False)]) for i in range(3)])
    active = node("m_ActiveObj", (170, 150), (110, 110), [img("Frame_Type1_05", raycast=False)], [
        node("m_ActiveItemIcon", (0, 4), (84, 84), [img("Icon_Equip_Weapon", raycast=False)]), stars], active=False)
    lines = node("m_PropertyTxts", (0, -30), (540, 200), children=[
        node("Line%d" % i, (0, 72 - i * 48), (540, 44), [img("Panel_Row", raycast=False)], [
            label("Text", "", (-60, 0), (380, 40), 20, "#F2E6C8", "MiddleLeft"),
            node("New", (150, 0), (44, 24), [img("Tag_New", raycast=False)], active=False),
            button("Replace", "替换", (220, 0), (90, 38), "button_small_Legend", 18)]) for i in range(PROPERTY_LINES)])
    details = node("Details", (290, -25), (600, 610), [img("Panel_Inner")], [
        page_toggle, slot_toggle, apply,
        # The hint keeps clear of the flash frame below it, which is larger than the slot.
        label("EmptyTip", "放入传说及以上品质的同部位装备进行附魔", (0, 226), (520, 24), 17, "#9AA7BD"),
        chosen, node("Arrow", (0, 150), (60, 44), [img("Arrow_Right", raycast=False)]), active,
        node("m_FlashObj", (170, 150), (124, 124), [img("Frame_Tint", raycast=False)], active=False),
        label("m_RepeatObj", "与穿戴装备相同", (-170, 80), (180, 26), 16, "#F75826", active=False),
        lines,
        node("NewRow", (0, -150), (540, 36), children=[
            label("m_NewPropertyTxt", "", (-40, 0), (380, 34), 20, "#B2FF5E", "MiddleLeft"),
            label("m_NewPropertyTip", "无空位，可替换", (190, 0), (160, 30), 18, "#F75826", active=False)]),
        label("m_SkillTitleTxt", "附魔效果", (0, -182), (400, 30), 22, "#F4D487"),
        # Two lines high: a long effect wraps above the button instead of onto it.
        label("m_SkillTxt", "", (0, -218), (540, 44), 18, "#F2E6C8"),
        node("m_EnchantingBtn", (0, -270), (220, 56), [img("button_small_green"), {"Type": "Button"}], [
            label("Caption", "附魔", (0, 10), (200, 30), 24, "#FFFFFF"),
            node("Gold", (-46, -14), (22, 22), [img("Icon_Gold", raycast=False)]),
            label("Cost", "30000", (22, -14), (90, 22), 17, "#FFFFFF", "MiddleLeft")]),
    ])
    bag = node("BagArea", (-320, -25), (560, 610), [img("Panel_Inner")], [
        label("Heading", "可附魔装备", (0, 280), (300, 34), 22, "#F4D487"),
        grid("m_ScrollView", (0, -20), (540, 550), 5)])
    top = [label("Title", "附魔", (-500, 318), (160, 44), 30, "#F4D487"), currency("Icon_Gold", "m_GoldTxt", (250, 318)),
           shop_button((430, 318))]
    help_page = node("m_EnchantingFormTipObj", (0, 0), (0, 0), [img("Dungeon_Dim")], [
        node("Box", (0, 0), (640, 380), [img("Panel_Detail")], [
            label("Title", "附魔说明", (0, 150), (300, 40), 28, "#F4D487"),
            label("Text", "1. 献祭传说、超凡或神话装备，可将其装备技能附魔到同部位。\n"
                          "2. 附魔等级取决于献祭过的最高品质：传说1级，超凡2级，神话3级。\n"
                          "3. 献祭时有几率获得该装备的一条随机属性，每个部位最多4条。\n"
                          "4. 每次附魔消耗30000金币；共有5个附魔页，可切换应用。",
                  (0, 10), (580, 220), 20, "#F2E6C8", "UpperLeft"),
            button("m_TipCloseBtn", "知道了", (0, -140), (180, 52), "button_small_green", 22)])], stretch=True, active=False)
    panel = node("Panel", (0, 0), (1220, 700), [img("UI_Panel")], top + [bag, details, close_button()])
    return form("GameLogic.UIEnchantingForm", "UIEnchantingForm", [dim(), panel, help_page])


# ---- Amplify ----

def amplify_form():
    skills = skill_rows()
    entries = []
    ring = BOARD_IDS[:6]
    for i, sid in enumerate(BOARD_IDS):
        if sid in ring:
            angle = math.radians(90 - i * 60)
            pos = (round(220 * math.cos(angle)), round(220 * math.sin(angle)))
        else:
            pos = (-70 + (sid - 7053) * 140, 0)
        row = skills[sid]
        entries.append(node("Amplify_%d" % sid, pos, (120, 130), [img("Cell_Back"), {"Type": "Button"}], [
            node("Icon", (0, 14), (76, 76), [img(row.get("SkillIcon") or "Icon_Skill_7000", raycast=False)]),
            label("Name", row["SkillName"], (0, -40), (118, 24), 17, "#F4D487"),
            label("m_LevelTxt", "", (34, 44), (50, 24), 18, "#FFFFFF"),
            label("m_EnableObj", "已启用", (-32, 56), (56, 18), 14, "#B2FF5E", active=False)]))
    board = node("Board", (-260, -25), (660, 610), [img("Panel_Inner"), {"Type": "RectMask"}], [
        node("m_Content", (0, 15), (600, 600), children=[
            node("m_Flash", (0, 0), (560, 560), [img("Ring_Outer", raycast=False)]),
            node("Inner", (0, 0), (300, 300), [img("Ring_Inner", raycast=False)]),
            node("m_Items", (0, 0), (600, 600), children=entries)]),
        label("ZoomLabel", "缩放", (-190, -280), (80, 30), 18, "#9AA7BD"),
        node("m_ZoomSlider", (20, -280), (300, 20), [img("UI_SliderBack"), {"Type": "Slider", "Min": 0.6, "Max": 1.2, "Value": 1,
                                                                             "Fill": "Fill", "Handle": "Handle"}], [
            {"Name": "Fill", "AnchorMin": [0, 0], "AnchorMax": [0, 1], "Size": [0, 0],
             "Components": [{"Type": "Image", "Color": "#E8C35A", "RaycastTarget": False}]},
            node("Handle", (0, 0), (28, 28), [img("Switch_Knob", raycast=False)])])])
    infor = node("m_InforPage", (340, -25), (480, 610), [img("Panel_Inner")], [
        label("Title", "增幅详情", (0, 280), (300, 40), 26, "#F4D487"),
        label("m_InforTxt", "", (0, 120), (440, 160), 22, "#F2E6C8"),
        label("CostLabel", "每级消耗", (0, -40), (200, 30), 20, "#9AA7BD"),
        node("Cost", (0, -84), (420, 44), [img("Panel_Row", raycast=False)], [
            node("GoldIcon", (-170, 0), (32, 32), [img("Icon_Gold", raycast=False)]),
            label("Gold", "30000", (-90, 0), (120, 36), 20, align="MiddleLeft"),
            node("StoneIcon", (40, 0), (32, 32), [img("Tex_Res_MagicStone", raycast=False)]),
            label("Stone", "500", (130, 0), (120, 36), 20, align="MiddleLeft")]),
        node("m_Btns", (0, -220), (440, 70), children=[
            button("m_EnableBtn", "启用", (-110, 0), (180, 56), "button_small_blue", 24),
            button("m_UpBtn", "升级", (110, 0), (180, 56), "button_small_green", 24)])], active=False)
    top = [label("Title", "增幅", (-500, 318), (160, 44), 30, "#F4D487"), currency("Icon_Gold", "m_GoldTxt", (150, 318)),
           currency("Tex_Res_MagicStone", "m_MagicStoneTxt", (350, 318))]
    panel = node("Panel", (0, 0), (1220, 700), [img("UI_Panel")], top + [board, infor, close_button()])
    return form("GameLogic.UIAmplifyForm", "UIAmplifyForm", [dim(), panel])


# ---- Suit ----

def suit_entry(i):
    cells = []
    for j, slot in enumerate(SUIT_SLOTS):
        cells.append(slot_cell(slot, (-250 + j * 104, 0)))
    return node("Suit%d" % i, (0, 200 - i * 210), (1160, 196), [img("Panel_Inner")], [
        label("m_NameTxt", "", (-470, 50), (200, 40), 26, "#F4D487"),
        label("m_PropertyTxt", "攻击+0 生命+0", (-470, -10), (200, 34), 20, "#FFFFFF"),
        node("m_EquipItems", (-20, 0), (640, 110), children=cells),
        button("m_AddBtn", "一键放入", (420, 36), (170, 52), "button_small_blue", 22),
        button("m_ConfirmBtn", "献祭", (420, -36), (170, 52), "button_small_green", 22),
        node("m_Flash", (-20, 0), (660, 130), [img("Frame_Tint", raycast=False)], active=False)])


def suit_form():
    panel = node("Panel", (0, 0), (1220, 700), [img("UI_Panel")], [
        label("Title", "套装", (-500, 318), (160, 44), 30, "#F4D487"),
        label("Hint", "献祭同套装的神话部件，每件提升1级套装等级：攻击+3 生命+5", (60, 318), (760, 36), 20, "#9AA7BD"),
        node("m_Items", (0, -30), (1160, 640), children=[suit_entry(i) for i in range(SUIT_ENTRIES)]),
        close_button()])
    return form("GameLogic.UISuitForm", "UISuitForm", [dim(), panel])


if __name__ == "__main__":
    write("PackViewItemPrefab.json", pack_cell("PackViewItemPrefab", False))
    write("UIEnchantingForm.json", enchant_form())
    write("UIAmplifyForm.json", amplify_form())
    write("UISuitForm.json", suit_form())
