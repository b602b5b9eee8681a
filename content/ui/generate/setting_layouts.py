#!/usr/bin/env python3
"""Writes the layout of the settings page (content/ui/UISettingForm.json). Run after a change:
    python3 content/ui/generate/setting_layouts.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from equip_layouts import button, close_button, form, img, label, node, write  # noqa: E402

SWITCHES = [("m_SoundToggle", "音效"), ("m_MusicToggle", "音乐"), ("m_VibrationToggle", "震动"),
            ("m_FloatTxtToggle", "伤害飘字"), ("m_HPBarToggle", "敌人血条")]
SLIDERS = [("m_SoundSlider", "音效音量"), ("m_MusicSlider", "音乐音量")]


def switch(name, caption, pos):
    # A slide switch: the handle moves between its two places (the page code sets them).
    return node(name + "Row", pos, (420, 48), [img("Panel_Row", raycast=False)], [
        label("Label", caption, (-90, 0), (220, 44), 24, "#F4D487", "MiddleLeft"),
        node(name, (130, 0), (84, 40), [img("Switch_Back"), {"Type": "Toggle", "IsOn": True}], [
            node("Handle", (18, 0), (36, 36), [img("Switch_Knob", raycast=False)])])])


def slider(name, caption, pos):
    return node(name + "Row", pos, (420, 48), [img("Panel_Row", raycast=False)], [
        label("Label", caption, (-130, 0), (140, 44), 22, "#F4D487", "MiddleLeft"),
        node(name, (60, 0), (240, 20), [img("UI_SliderBack"), {"Type": "Slider", "Min": 0, "Max": 1, "Value": 1,
                                                               "Fill": "Fill", "Handle": "Handle"}], [
            {"Name": "Fill", "AnchorMin": [0, 0], "AnchorMax": [0, 1], "Size": [0, 0],
             "Components": [{"Type": "Image", "Color": "#E8C35A", "RaycastTarget": False}]},
            node("Handle", (0, 0), (28, 28), [img("Switch_Knob", raycast=False)])])])


def setting_form():
    rows = [switch(name, caption, (-230, 200 - i * 58)) for i, (name, caption) in enumerate(SWITCHES)]
    rows += [slider(name, caption, (230, 200 - i * 58)) for i, (name, caption) in enumerate(SLIDERS)]
    gift = node("m_GiftPanel", (230, 20), (420, 150), [img("Panel_Inner", raycast=False)], [
        label("Title", "礼包码兑换", (0, 50), (400, 36), 24, "#F4D487"),
        node("m_InputFiled", (-60, 0), (260, 48), [img("Panel_Row"), {"Type": "InputField", "TextNode": "Text",
                                                                     "CharacterLimit": 32}],
             [label("Text", "", (0, 0), (250, 44), 22, "#FFFFFF")]),
        button("m_GetRewardBtn", "兑换", (140, 0), (110, 48), "button_small_green", 24),
        label("Hint", "输入礼包码后点击兑换", (0, -48), (400, 30), 18, "#B8B0A0")])
    panel = node("Panel", (0, 0), (1000, 600), [img("Panel_Detail")], [
        label("m_TitleTxt", "设置", (0, 266), (300, 44), 30, "#F4D487")] + rows + [gift,
        button("m_ChangeRoleBtn", "切换角色", (-230, -200), (200, 56), "button_small_blue", 24),
        button("m_CDKPageBtn", "礼包码发布页", (130, -200), (200, 56), "button_small_green", 22),
        button("m_GroupBtn", "加入玩家群", (350, -200), (200, 56), "button_small_green", 22),
        label("m_VerTxt", "Ver.1.0.0", (-390, -268), (200, 30), 18, "#B8B0A0", "MiddleLeft"),
        close_button()])
    return form("GameLogic.UISettingForm", "UISettingForm", [panel], page=True)


def main():
    write("UISettingForm.json", setting_form())


if __name__ == "__main__":
    main()
