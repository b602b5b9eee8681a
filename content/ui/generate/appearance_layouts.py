#!/usr/bin/env python3
"""Writes the layout of the appearance screen (content/ui/UIClothForm.json) and its grid item
(content/ui/VieItem.json). The panel keeps to the right of the screen so that the menu avatar,
which shows every choice, stays in sight. Run after a change:
    python3 content/ui/generate/appearance_layouts.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from equip_layouts import button, close_button, form, img, label, node, txt, write  # noqa: E402

GOLD = "#F4D487"
PANEL_X = 330
PANEL = (580, 690)


def red_point(name, pos):
    return node(name, pos, (18, 18), [img("Red_Dot", raycast=False)], active=False)


def item_cell():
    return {"Root": node("VieItem", (0, 0), (120, 120), [img("Cell_Back"), {"Type": "Toggle", "Check": "Check"}], [
        node("Frame", (0, 0), (104, 104), [img("Frame_Type1_04", raycast=False)]),
        node("m_Icon", (0, 0), (84, 84), [img("Icon_Hair_01", raycast=False)]),
        node("Check", (0, 0), (120, 120), [img("Frame_Type1_07_Yellow", raycast=False)]),
        node("m_LockObj", (36, 36), (28, 28), [img("stage_lock_icon", raycast=False)], active=False),
        node("m_UnlockObj", (-34, 38), (34, 22), [img("Tag_Up", raycast=False)], active=False),
        node("m_EquipedObj", (0, -42), (70, 24), [img("Tag_Worn", raycast=False)], [
            label("Label", "已穿戴", (0, 0), (70, 24), 15, "#FFFFFF")], active=False),
    ], anchor=(0, 1), pivot=(0, 1))}


def mode_switch(name, caption, pos, on):
    return node(name, pos, (150, 50), [img("Tab_Back"), {"Type": "Toggle", "Check": "Check", "IsOn": on, "Group": "Panel/Modes"}], [
        node("Check", size=(0, 0), stretch=True, comps=[img("Tab_On", raycast=False)]),
        label("Label", caption, (0, 0), (150, 46), 24, "#FFFFFF")])


def tab(i, caption):
    return node("Tab%d" % i, (-225 + i * 90, 0), (86, 46), [img("Tab_Back"), {"Type": "Toggle", "Check": "Check", "Group": "Panel/m_Toggles",
                                                                          "IsOn": i == 0}], [
        node("Check", size=(0, 0), stretch=True, comps=[img("Tab_On", raycast=False)]),
        label("m_NameTxt", caption, (0, 0), (86, 42), 20, "#FFFFFF"),
        red_point("RedPoint", (36, 16))])


def currency(icon, field, pos):
    return node(field + "Row", pos, (150, 40), [img("Panel_Row", raycast=False)], [
        node("Icon", (-56, 0), (30, 30), [img(icon, raycast=False)]),
        label(field, "0", (14, 0), (100, 34), 20, "#FFFFFF")])


def slider(name, caption, pos):
    return node(name + "Row", pos, (440, 30), children=[
        label("Name", caption, (-190, 0), (60, 28), 20, GOLD, "MiddleLeft"),
        node(name, (30, 0), (360, 18), [img("UI_SliderBack"), {"Type": "Slider", "Handle": "Handle"}], [
            node("Handle", (0, 0), (22, 26), [img("Switch_Knob", raycast=False)], anchor=(0, 0.5))])])


def picker():
    palette = node("Palette", (-60, 120), (300, 240), [{"Type": "ColorGradient"}, {"Type": "ColorPalette"}], [
        node("Knob", (0, 0), (22, 22), [img("Picker_Knob", raycast=False)])])
    hue = node("HueRow", (-60, -22), (300, 28), children=[
        node("Hue", (0, 0), (300, 24), [{"Type": "ColorGradient", "Mode": "Hue"}, {"Type": "Slider", "Handle": "Handle"}], [
            node("Handle", (0, 0), (10, 34), [img("Picker_Knob", raycast=False)], anchor=(0, 0.5))])])
    hex_field = node("Hex", (150, 30), (150, 40), [img("Panel_Row"), {"Type": "InputField", "TextNode": "Text", "CharacterLimit": 9}], [
        node("Text", size=(0, 0), stretch=True, comps=[txt("FFFFFFFF", 20, "#FFFFFF")])])
    panel = node("Panel", (0, 0), PANEL, [img("Panel_Detail")], [
        label("Title", "染色", (0, 300), (300, 44), 30, GOLD),
        palette, hue,
        node("Swatch", (190, 150), (100, 100), [img("Skill_Cover", raycast=False)]),
        label("HexName", "色值", (190, 74), (100, 28), 20, GOLD),
        node("HexBox", (40, 0), (0, 0), children=[hex_field]),
        slider("Red", "红", (0, -70)),
        slider("Green", "绿", (0, -110)),
        slider("Blue", "蓝", (0, -150)),
        slider("Alpha", "透明", (0, -190)),
        label("m_ADColorTxt", "", (0, -238), (400, 32), 22, "#FFFFFF", kind="Text"),
        button("m_ADColorBtn", "观看视频染色", (0, -290), (240, 56), "button_small_green", 24),
        node("m_CloseColorPickerBtn", (-12, -10), (52, 52), [img("Btn_Close"), {"Type": "Button"}], anchor=(1, 1), pivot=(1, 1))])
    links = {"Type": "ColorPicker", "Hue": "Panel/HueRow/Hue", "Palette": "Panel/Palette", "Knob": "Panel/Palette/Knob",
             "Red": "Panel/RedRow/Red", "Green": "Panel/GreenRow/Green", "Blue": "Panel/BlueRow/Blue",
             "Alpha": "Panel/AlphaRow/Alpha", "Hex": "Panel/HexBox/Hex", "Swatch": "Panel/Swatch"}
    return node("m_ColorPicker", (PANEL_X, 0), PANEL, [links], [panel], active=False)


def cloth_form():
    modes = node("Modes", (-120, 270), (320, 52), [{"Type": "ToggleGroup"}], [
        mode_switch("m_ClothToggle", "时装", (-80, 0), True),
        mode_switch("m_BodyToggle", "形象", (80, 0), False)])
    tabs = node("m_Toggles", (0, 206), (560, 50), [{"Type": "ToggleGroup"}],
                [tab(i, c) for i, c in enumerate(["头盔", "护肩", "手套", "鞋子", "胸甲", "腰带"])])
    grid = node("m_ScrollView", (0, -20), (540, 380), [img("Panel_Inner"), {"Type": "RectMask"},
                                                     {"Type": "ScrollRect", "Content": "Content"},
                                                     {"Type": "RecycledGrid", "Columns": 4, "Spacing": 12, "PaddingTop": 10, "PaddingLeft": 14}],
                [node("Content", (0, 0), (0, 0), anchor=(0, 1), pivot=(0, 1))])
    prop = node("PropertyRow", (0, -240), (540, 40), children=[
        node("m_DecObj", (0, 0), (540, 40), [img("Panel_Row", raycast=False)], [
            node("Icon", (-240, 0), (30, 30), [img("Tag_Star", raycast=False)])], active=False),
        label("m_PropertyTxt", "选择装扮", (0, 0), (440, 36), 22, "#FFFFFF")])
    wear = node("m_EquipImg", (-150, -300), (170, 56), [img("btn_rectangle_01_n_green"), {"Type": "Button"}], [
        node("m_EquipTxt", size=(0, 0), stretch=True, comps=[txt("穿戴", 24, "#FFFFFF")])], active=False)
    unlock = node("m_UnlockObj", (-150, -300), (200, 56), [img("button_small_blue"), {"Type": "Button"}], [
        label("m_UnlockTxt", "解锁", (-50, 0), (80, 50), 24, "#FFFFFF"),
        node("m_UnlockCostTxt", (40, 0), (120, 50), [txt("", 20, "#FFFFFF", "MiddleLeft", "PictureText")])], active=False)
    panel = node("Panel", (PANEL_X, 0), PANEL, [img("UI_Panel")], [
        label("Title", "外观", (-210, 318), (140, 44), 30, GOLD),
        currency("Icon_Gold", "m_GoldTxt", (-50, 318)),
        currency("Icon_Diamond", "m_DiamondTxt", (110, 318)),
        modes,
        # Left of the close button, never under it.
        button("m_ShopBtn", "商城", (120, 270), (110, 46), "button_small_green", 22),
        tabs, grid, prop, wear, unlock,
        button("m_ColorBtn", "染色", (150, -300), (170, 56), "button_small_red", 24),
        close_button()])
    return form("GameLogic.UIClothForm", "UIClothForm", [panel, picker()])


def main():
    write("VieItem.json", item_cell())
    write("UIClothForm.json", cloth_form())


if __name__ == "__main__":
    main()
