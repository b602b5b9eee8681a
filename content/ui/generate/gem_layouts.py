#!/usr/bin/env python3
"""Writes the layout of the gem screen (content/ui/UIGemForm.json) and the row of its property
page (content/ui/GemItem.json). Run after a change:
    python3 content/ui/generate/gem_layouts.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from equip_layouts import button, close_button, form, img, label, node, txt, write  # noqa: E402
from pet_layouts import sub_page  # noqa: E402

GOLD = "#F4D487"
# The list's order; the sockets per type are the rules' (three or two).
TYPES = [("Weapon", "武器", 3), ("Necklace", "项链", 3), ("Shoulder", "护肩", 3), ("Armor", "铠甲", 3), ("Head", "头盔", 3),
         ("Ring", "戒指", 2), ("SubWeapon", "副手", 2), ("Shoes", "靴子", 2), ("Hand", "护手", 2), ("Belt", "腰带", 2)]
# Slot -> socket: three sockets show in slots 0, 1 and 3, two in slots 0 and 2.
SLOTS = [(0, 0, (0, 120)), (1, 1, (-190, -40)), (2, 1, (0, -120)), (3, 2, (190, -40))]
# Every type shows without scrolling.
ITEM_H = 52


def equip_item(index, kind, name, sockets):
    gems = node("m_GemItems", (80, 0), (sockets * 30, 28), children=[
        node("Socket%d" % i, (-(sockets - 1) * 15 + i * 30, 0), (26, 26), [img("Tex_Gem_1", raycast=False)])
        for i in range(sockets)])
    return node("EquipGem_" + kind, (0, -8 - index * (ITEM_H + 6)), (284, ITEM_H),
                [img("Cell_Back"), {"Type": "Toggle", "Check": "Check", "Group": "Panel/m_EquipScroll/Content"}], [
                    node("Check", size=(0, 0), stretch=True, comps=[img("Frame_Type1_07_Yellow", raycast=False)]),
                    node("Icon", (-114, 0), (44, 44), [img("Slot_" + kind, raycast=False)]),
                    label("Name", name, (-36, 0), (100, 30), 22, GOLD, "MiddleLeft"),
                    gems], anchor=(0.5, 1), pivot=(0.5, 1))


def socket_slot(slot, socket, pos):
    return node("GemSlot%d_Socket%d" % (slot, socket), pos, (170, 150),
                [img("Cell_Back"), {"Type": "Toggle", "Check": "Check", "Group": "Panel/Sockets/m_GemItems"}], [
                    node("Check", (0, 16), (110, 110), [img("Frame_Type1_07_Yellow", raycast=False)]),
                    node("Ring", (0, 16), (104, 104), [img("Ring_Outer", raycast=False)]),
                    node("m_IconImg", (0, 16), (76, 76), [img("pictoicon_tool_3", raycast=False)]),
                    label("m_TipTxt", "嵌入", (0, -56), (160, 28), 20, "#FFFFFF"),
                    node("m_PropertyObj", (0, -56), (166, 28), active=False, children=[
                        label("m_PropertyValueTxt", "", (0, 0), (166, 28), 16, "#FFFFFF")])])


def gem_row():
    return {"Root": node("GemItem", (0, 0), (540, 76), [img("Cell_Back"), {"Type": "Toggle", "Check": "Check"}], [
        node("Check", size=(0, 0), stretch=True, comps=[img("Frame_Type1_07_Yellow", raycast=False)]),
        node("m_Frame", (-226, 0), (64, 64), [img("Frame_Type1_01", raycast=False)]),
        node("m_GemIcon", (-226, 0), (48, 48), [img("Tex_Gem_1", raycast=False)]),
        label("m_GemNameTxt", "", (-80, 0), (200, 36), 22, GOLD, "MiddleLeft"),
        label("m_GemValueTxt", "", (130, 0), (250, 36), 20, "#FFFFFF", "MiddleLeft"),
    ], anchor=(0, 1), pivot=(0, 1))}


def count_row(name, field, icon, pos, plus=None):
    children = [node("Icon", (-90, 0), (34, 34), [img(icon, raycast=False)]),
                label(field, "0", (4, 0), (140, 36), 22, "#FFFFFF")]
    if plus:
        children.append(button(plus, "+", (92, 0), (36, 36), "button_small_green", 24))
    return node(name, pos, (230, 44), [img("Panel_Row", raycast=False)], children)


def gems_page():
    current = node("Current", (0, 180), (560, 84), [img("Panel_Row", raycast=False)], [
        label("Caption", "当前宝石", (-200, 0), (120, 34), 20, "#B8B0A0"),
        node("m_GemIcon", (-100, 0), (60, 60), [img("Tex_Gem_1", raycast=False)]),
        label("m_GemNameTxt", "", (40, 16), (200, 30), 22, GOLD, "MiddleLeft"),
        label("m_GemValueTxt", "", (60, -16), (240, 30), 18, "#FFFFFF", "MiddleLeft")])
    offered = node("m_ScrollView", (0, -20), (560, 300), [img("Panel_Inner"), {"Type": "RectMask"},
                                                          {"Type": "ScrollRect", "Content": "Content"},
                                                          {"Type": "RecycledList", "Spacing": 6, "PaddingTop": 8, "PaddingLeft": 10}],
                   [node("Content", (0, 0), (0, 0), [{"Type": "ToggleGroup"}], anchor=(0, 1), pivot=(0, 1))])
    confirm = node("m_ConfirmAddGemBtn", (-80, -214), (180, 56), [img("button_small_green"), {"Type": "Button"}], [
        node("m_AddGemBtnTxt", size=(0, 0), stretch=True, comps=[txt("嵌入宝石", 24, "#FFFFFF")])])
    cost = node("m_AddGemCostTxt", (110, -214), (180, 40), [txt("", 24, "#FFFFFF", "MiddleLeft", "PictureText")])
    return sub_page("m_GemsPage", "选择宝石", [current, offered, confirm, cost], (640, 540))


def upgrade_page():
    def element(i, x):
        return node("Gem%d" % i, (x, 50), (220, 200), [img("Panel_Row", raycast=False)], [
            node("m_UpgradeGem_%d" % i, (0, 40), (90, 90), [img("Tex_Gem_1", raycast=False)]),
            label("m_UpgradeGemNameTxt_%d" % i, "", (0, -30), (210, 30), 22, "#FFFFFF"),
            label("m_UpgradeGemValueTxt_%d" % i, "", (0, -66), (210, 30), 18, "#FFFFFF")])
    flash = node("m_FlashObj", (150, 90), (150, 150), [img("Ring_Inner", raycast=False)], active=False)
    need = node("Need", (0, -100), (300, 40), [img("Panel_Row", raycast=False)], [
        label("Caption", "消耗", (-96, 0), (80, 34), 20, "#B8B0A0"),
        node("Icon", (-30, 0), (32, 32), [img("Tex_Res_GemDebris", raycast=False)]),
        label("m_NeedGemTxt", "", (60, 0), (140, 34), 22, "#FFFFFF", "MiddleLeft")])
    return sub_page("m_UpgradePage", "宝石升级", [
        element(0, -150), node("Arrow", (0, 50), (60, 40), [img("Arrow_Right", raycast=False)]),
        element(1, 150), flash, need,
        button("m_UpgradeGemBtn", "升级", (0, -170), (180, 56), "button_small_green", 26)], (600, 460))


def gem_form():
    content_h = len(TYPES) * (ITEM_H + 6) + 10
    equips = node("m_EquipScroll", (-430, -30), (310, 610),
                  [img("Panel_Inner"), {"Type": "RectMask"}, {"Type": "ScrollRect", "Content": "Content", "Horizontal": False}],
                  [node("Content", (0, 0), (300, content_h), [{"Type": "ToggleGroup"}], anchor=(0.5, 1), pivot=(0.5, 1),
                        children=[equip_item(i, *t) for i, t in enumerate(TYPES)])])
    slots = node("m_GemItems", (0, 40), (560, 420), [{"Type": "ToggleGroup"}],
                 [socket_slot(slot, socket, pos) for slot, socket, pos in SLOTS])
    buttons = node("m_GemBtnsObj", (0, -250), (420, 60), active=False, children=[
        button("m_SwitchGemBtn", "更换", (-100, 0), (170, 56), "button_small_blue", 24),
        button("m_OpenUpgradeBtn", "升级", (100, 0), (170, 56), "button_small_green", 24)])
    add = node("m_AddGemObj", (0, -250), (200, 60), active=False, children=[
        button("m_AddGemBtn", "嵌入", (0, 0), (170, 56), "button_small_green", 24)])
    sockets = node("Sockets", (160, -30), (860, 610), [img("Panel_Inner")], [
        label("Tip", "选择部位与孔位，嵌入、更换或升级宝石", (0, 270), (600, 34), 20, "#B8B0A0"),
        slots,
        label("m_LockTipTxt", "", (0, -180), (500, 36), 24, "#F75826", active=False),
        buttons, add])
    panel = node("Panel", (0, 0), (1220, 700), [img("UI_Panel")], [
        label("Title", "宝石", (0, 318), (160, 44), 30, GOLD),
        count_row("Coin", "m_CoinTxt", "Icon_Gold", (-470, 312)),
        count_row("Gem", "m_GemTxt", "Tex_Res_GemDebris", (-230, 312), "m_GetPropBtn"),
        equips, sockets, close_button()])
    return form("GameLogic.UIGemForm", "UIGemForm",
                [node("Dim", size=(0, 0), stretch=True, comps=[img("Dungeon_Dim")]), panel, gems_page(), upgrade_page()])


def main():
    write("GemItem.json", gem_row())
    write("UIGemForm.json", gem_form())


if __name__ == "__main__":
    main()
