#!/usr/bin/env python3
"""Writes the layout of the pet screen (content/ui/UIPetForm.json) and its grid cell
(content/ui/PetItem.json). Run after a change:
    python3 content/ui/generate/pet_layouts.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from equip_layouts import button, close_button, form, img, label, node, txt, write  # noqa: E402

GOLD = "#F4D487"


def stars(name, pos, count, size=18):
    return node(name, pos, (count * (size + 4), size), children=[
        node("Star%d" % i, (-(count - 1) * (size + 4) / 2 + i * (size + 4), 0), (size, size), [img("stage_icon_star_empty", raycast=False)])
        for i in range(count)])


def red_point(name, pos):
    return node(name, pos, (20, 20), [img("Red_Dot", raycast=False)], active=False)


def pet_cell():
    return {"Root": node("PetItem", (0, 0), (116, 136), [img("Cell_Back"), {"Type": "Toggle", "Check": "Check"}], [
        node("m_BgImg", (0, 10), (104, 104), [img("frame_stageframe_05_s_red", raycast=False)]),
        node("m_Icon", (0, 10), (80, 80), [img("Pet_FireDragon_Icon", raycast=False)]),
        node("Check", (0, 0), (116, 136), [img("Frame_Type1_07_Yellow", raycast=False)]),
        node("m_LockObject", (32, 42), (26, 26), [img("stage_lock_icon", raycast=False)]),
        node("m_FollowObj", (-28, 44), (50, 22), [img("Tag_Worn", raycast=False)], [
            label("Label", "跟随", (0, 0), (50, 22), 14, "#FFFFFF")]),
        stars("m_StarsImg", (0, -36), 5, 14),
        label("m_LevelTxt", "", (0, -56), (112, 22), 16, "#FFFFFF"),
    ], anchor=(0, 1), pivot=(0, 1))}


def line(field, caption, pos, width=300):
    return node(field + "Row", pos, (width, 34), [img("Panel_Row", raycast=False)], [
        label("Name", caption, (-width / 4, 0), (width / 2 - 10, 30), 20, GOLD, "MiddleLeft"),
        label(field, "-", (width / 4, 0), (width / 2 - 10, 30), 20, "#FFFFFF", "MiddleRight")])


def up_line(field, caption, pos):
    return node(field + "Row", pos, (480, 36), [img("Panel_Row", raycast=False)], [
        label("Name", caption, (-170, 0), (130, 32), 20, GOLD, "MiddleLeft"),
        node(field, (70, 0), (330, 32), [txt("", 20, "#FFFFFF", "MiddleLeft", "PictureText")])])


def toggle(name, caption, pos):
    return node(name, pos, (320, 48), [img("Toggle_Back"), {"Type": "Toggle", "Check": "Check"}], [
        node("Box", (-130, 0), (32, 32), [img("Switch_Back", raycast=False)]),
        node("Check", (-130, 0), (24, 24), [img("Tag_Star", raycast=False)]),
        label("Label", caption, (24, 0), (250, 40), 22, "#FFFFFF", "MiddleLeft")])


def sub_page(name, title, children, size=(560, 460)):
    return node(name, (0, 0), (0, 0), stretch=True, active=False, comps=[img("Dungeon_Dim")], children=[
        node("Panel", (0, 0), size, [img("Panel_Detail")], [
            label("Title", title, (0, size[1] / 2 - 34), (300, 40), 28, GOLD)] + children + [
            node(name + "CloseBtn", (-10, -10), (48, 48), [img("Btn_Close"), {"Type": "Button"}], anchor=(1, 1), pivot=(1, 1))])])


def pet_form():
    coin = node("Coin", (-420, 310), (260, 44), [img("Panel_Row", raycast=False)], [
        node("GoldIcon", (-106, 0), (34, 34), [img("Icon_Gold", raycast=False)]),
        label("m_CoinTxt", "0", (0, 0), (150, 36), 22, "#FFFFFF"),
        button("m_GetCoinBtn", "+", (108, 0), (38, 38), "button_small_green", 24)])
    grid = node("m_ScrollView", (-330, -24), (520, 620), [img("Panel_Inner"), {"Type": "RectMask"},
                                                          {"Type": "ScrollRect", "Content": "Content"},
                                                          {"Type": "RecycledGrid", "Columns": 4, "Spacing": 10, "PaddingTop": 12, "PaddingLeft": 12}],
                [node("Content", (0, 0), (0, 0), [{"Type": "ToggleGroup"}], anchor=(0, 1), pivot=(0, 1))])
    # Its top stays below the stars over it (it is drawn after them and would cover them).
    preview = node("m_PreviewRect", (-160, 100), (300, 250), [img("Panel_Inner", raycast=False)], [
        node("m_LeveUpEffectObj", (0, 0), (240, 240), [img("Ring_Outer", raycast=False)], active=False)])
    skill = node("SkillRow", (170, -40), (300, 90), [img("Panel_Row", raycast=False)], [
        label("Name", "宠物技能", (-60, 0), (160, 30), 20, GOLD, "MiddleLeft"),
        node("m_SkillIcon", (100, 0), (72, 72), [img("Icon_Skill_8001"), {"Type": "Button"}])])
    owned = node("m_UpgradeObj", (-160, -150), (300, 120), children=[
        node("m_UpgradeTipObj", (0, 30), (300, 40), [img("Panel_Row", raycast=False)], [
            label("Name", "升级消耗", (-80, 0), (120, 34), 20, GOLD, "MiddleLeft"),
            node("GoldIcon", (20, 0), (30, 30), [img("Icon_Gold", raycast=False)]),
            label("m_CostCoinTxt", "0", (90, 0), (110, 34), 20, "#FFFFFF", "MiddleLeft")]),
        label("m_MaxLevelTip", "已达最高等级", (0, 30), (300, 40), 22, "#B7FF5A", active=False),
        button("m_OpenUpgradeBtn", "升星", (0, -30), (150, 52), "button_small_blue", 24,
               children=[red_point("m_EvolutionRedPoint", (66, 20))])])
    get_pet = node("m_GetPetObj", (-160, -150), (300, 120), active=False, children=[
        label("Tip", "尚未拥有该宠物", (0, 30), (300, 36), 22, "#B8B0A0"),
        button("m_GetPetBtn", "获取宠物", (0, -30), (170, 52), "button_small_green", 24)])
    # White, so that the follow colours show as they are.
    follow = node("m_FollowObj", (100, -150), (140, 56), children=[
        node("m_FollowBtnImg", (0, 0), (140, 52), [img("Button_White"), {"Type": "Button"}], [
            node("m_FollowBtnTxt", size=(0, 0), stretch=True, comps=[txt("跟随", 24, "#FFFFFF")]),
            red_point("m_FollowRedPoint", (66, 20))])])
    level_up = button("m_LevelUpBtn", "升级", (248, -150), (130, 52), "button_small_green", 24,
                      children=[red_point("m_UpgradeRedPoint", (56, 20))])
    # The caption is the switch's child: both hide for the pets without the switch.
    switch = node("m_PetSkillToggle", (270, -236), (84, 40), [img("Switch_Back"), {"Type": "Toggle", "IsOn": False}], [
        node("Handle", (-18, 0), (36, 36), [img("Switch_Knob", raycast=False)]),
        label("Label", "仅分解技能装备", (-160, 0), (200, 40), 20, GOLD, "MiddleRight")])
    details = node("Details", (280, -24), (640, 620), [img("Panel_Inner")], [
        label("m_NameTxt", "", (0, 276), (400, 40), 28, GOLD),
        stars("m_StarsImg", (0, 244), 5, 22),
        preview,
        line("m_LevelTxt", "等级", (170, 190)),
        line("m_AttackTxt", "攻击", (170, 146)),
        line("m_HealthTxt", "生命", (170, 102)),
        line("m_ExpTxt", "经验加成", (170, 58)),
        skill, owned, get_pet, follow, level_up, switch,
        button("m_OpenResolveBtn", "自动分解", (-160, -260), (170, 52), "button_small_red", 24)])
    upgrade = sub_page("m_UpgradePageObj", "宠物升星", [
        # The same five stars as the grid and the details, so a pet reads alike everywhere.
        stars("m_UpgradePageStarsImg", (0, 160), 5, 28),
        up_line("m_UpAttackTxt", "攻击加成", (0, 100)),
        up_line("m_UpHealthTxt", "生命加成", (0, 56)),
        up_line("m_UpExpTxt", "经验加成", (0, 12)),
        up_line("m_UpLevelTxt", "品质", (0, -32)),
        node("m_GemIcon", (-120, -90), (48, 48), [img("Tex_Res_PetCrystal", raycast=False)]),
        label("m_HasGemTxt", "", (40, -90), (260, 36), 20, "#FFFFFF", "MiddleLeft"),
        button("m_UpgradeBtn", "升星", (0, -170), (170, 56), "button_small_green", 26),
        label("m_FullQualityObj", "已满星", (0, -170), (240, 50), 28, "#B7FF5A", active=False)])
    resolve = sub_page("m_AutoResolvePage", "宠物自动分解", [
        label("Tip", "宠物自动分解以下品质的装备", (0, 130), (460, 34), 20, "#B8B0A0"),
        toggle("m_CommonToggle", "普通", (0, 80)),
        toggle("m_RareToggle", "稀有", (0, 24)),
        toggle("m_EpicToggle", "史诗", (0, -32)),
        toggle("m_ScoreToggle", "保留评分更高的装备", (0, -88))], (560, 400))
    panel = node("Panel", (0, 0), (1220, 700), [img("UI_Panel")], [
        label("Title", "宠物", (0, 318), (200, 44), 30, GOLD), coin, grid, details, close_button()])
    return form("GameLogic.UIPetForm", "UIPetForm",
                [node("Dim", size=(0, 0), stretch=True, comps=[img("Dungeon_Dim")]), panel, upgrade, resolve])


def main():
    write("PetItem.json", pet_cell())
    write("UIPetForm.json", pet_form())


if __name__ == "__main__":
    main()
