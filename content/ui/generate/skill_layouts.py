#!/usr/bin/env python3
"""Writes the layouts of the skill tree (content/ui/UISkillForm.json and one page per career,
content/ui/Pre_<Career>_SkillPage.json, made from the skill table), the skill details
(UISkillInforForm.json) and the peak points (UIPeakForm.json). A tree page holds one group
"SkillGroup_<need>" per tier in tier order, need being the tier's UnlockSkillNeed, and one node
"Skill_<id>" per skill of the career in that tier. Run after a change to the skill table:
    python3 content/ui/generate/skill_layouts.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from equip_layouts import OUT, button, close_button, form, group, img, label, node, txt, write  # noqa: E402

CAREERS = ["Warrior", "Archer", "Magic", "TwoSword", "SwordShield", "Assassin", "Summon"]
TIER_NAMES = ["基础", "第一阶", "第二阶", "第三阶", "第四阶"]
STRIP_SLOTS = 8


def skill_rows():
    with open(os.path.join(OUT, "..", "tables", "DRSkillTable.json"), encoding="utf-8") as f:
        return json.load(f)


def skill_node(skill_id, pos):
    return node("Skill_%d" % skill_id, pos, (96, 104), [img("Cell_Back"), {"Type": "Button"}], [
        node("m_Line", (0, 62), (6, 20), [group(0.0), img("Skill_Line", raycast=False)]),
        node("m_Icon", (0, 12), (68, 68), [img("Icon_Skill_1000", raycast=False)]),
        label("m_SkillLevelTxt", "", (30, -14), (44, 20), 15, "#FFFFFF", "MiddleRight"),
        label("m_SkillNameTxt", "", (0, -38), (96, 24), 15),
    ])


MIN_TEXT_PX = 11  # the smallest text a shrunk node may show on the reference screen


def legible(skill, scale):
    """A shrunk node's texts keep MIN_TEXT_PX on the screen: larger glyphs in taller boxes."""
    import math
    for child in skill["Children"]:
        for comp in child.get("Components", []):
            if comp["Type"] == "Text" and comp["FontSize"] * scale < MIN_TEXT_PX:
                comp["FontSize"] = math.ceil(MIN_TEXT_PX / scale)
                child["Size"][1] = max(child["Size"][1], math.ceil(comp["FontSize"] * 1.3))
                if child["Name"] == "m_SkillNameTxt":
                    child["Position"][1] = -52 + child["Size"][1] / 2


def tier_nodes(members):
    """The nodes of one tier right of the tier's name: one line of full-size nodes while they fit,
    else shrunk to fit, in two lines once one line would make them too small to read."""
    if len(members) <= 7:
        width = 126 if len(members) <= 5 else 104
        start = -((len(members) - 1) * width) / 2 + 85
        return [skill_node(r["Id"], (start + i * width, 0)) for i, r in enumerate(members)]
    lines = 1 if len(members) <= 10 else 2
    per_line = -(-len(members) // lines)
    width = min(104.0, 700.0 / per_line)
    scale = min(1.0, width / 104.0, 1.0 if lines == 1 else 0.55)
    nodes = []
    for i, r in enumerate(members):
        line, col = divmod(i, per_line)
        count = min(per_line, len(members) - line * per_line)
        x = -((count - 1) * width) / 2 + 85 + col * width
        y = 0 if lines == 1 else 28 - 56 * line
        n = skill_node(r["Id"], (round(x, 1), y))
        if scale < 1.0:
            n["Scale"] = [round(scale, 3), round(scale, 3)]
            legible(n, scale)
        nodes.append(n)
    return nodes


def tree_page(career, rows):
    tiers = {}
    for r in rows:
        if r["CareerLimit"] == career:
            tiers.setdefault(r["SkillGroup"], []).append(r)
    groups = []
    for tier in sorted(tiers):
        # The basic row first, then actives, then passives, each by id.
        members = sorted(tiers[tier], key=lambda r: (r["SkillType"] != 0 if tier else r["SkillType"] != 1, r["Id"]))
        need = members[0]["UnlockSkillNeed"]
        nodes = tier_nodes(members)
        # The tier's name and lock text sit in the left column, clear of the nodes.
        groups.append(node("SkillGroup_%d" % need, (0, 240 - tier * 120), (900, 114), [img("Panel_Row", raycast=False)], [
            label("TierName", TIER_NAMES[tier] if tier < len(TIER_NAMES) else "", (-365, 26), (170, 30), 20, "#F4D487"),
            node("Nodes", (0, 0), (900, 114), children=nodes),
            node("m_WarningImg", size=(0, 0), stretch=True, comps=[img("Skill_Cover", raycast=False)]),
            label("m_LockTipTxt", "", (-365, -16), (170, 56), 15, "#FFFFFF"),
        ]))
    return {"Root": node("Pre_%s_SkillPage" % career, (-150, -24), (900, 610), children=groups)}


def skill_form():
    slots = [node("Slot%d" % i, (-55 + (i % 2) * 110, 150 - (i // 2) * 92), (92, 86), [img("Cell_Back"), {"Type": "Button"}], [
        node("m_Icon", (0, 10), (56, 56), [img("Icon_Skill_1000", raycast=False)]),
        label("m_SkillNameTxt", "", (0, -31), (92, 22), 14)]) for i in range(STRIP_SLOTS)]
    # Shown by its toggle while on.
    pages = node("m_PageList", (0, -150), (180, 170), [img("Panel_Row")], active=False, children=
                 [button("Page%d" % i, "技能页%d" % (i + 1), (0, 55 - i * 55), (160, 48), "button_small_blue", 20) for i in range(3)])
    side = node("Side", (450, -24), (300, 610), [img("Panel_Inner")], [
        label("PointLabel", "剩余技能点", (-40, 272), (160, 36), 22, "#F4D487"),
        label("m_SkillPointTxt", "0", (90, 272), (80, 36), 26, "#8CC740"),
        node("m_SkillPageToggle", (0, 220), (200, 48), [img("button_small_blue"), {"Type": "Toggle", "Check": "m_PageList"}],
             [label("m_SkillPageTxt", "技能页1", (0, 0), (190, 40), 22, "#FFFFFF"), pages]),
        label("StripLabel", "已学主动技能", (0, 172), (200, 30), 20, "#F4D487"),
        node("m_StudySkills", (0, -40), (280, 380), children=slots),
        button("m_ResetBtn", "重置技能", (0, -270), (180, 52), "button_small_red", 22),
    ])
    side["Children"].append(side["Children"].pop(2))  # the page list draws over the strip
    panel = node("Panel", (0, 0), (1240, 700), [img("UI_Panel")], [
        label("Title", "技能", (0, 318), (200, 44), 30, "#F4D487"), close_button()])
    # The career's page is put at child index 3, after the panel and the side column.
    return form("GameLogic.UISkillForm", "UISkillForm", [node("Dim", size=(0, 0), stretch=True, comps=[img("Dungeon_Dim")]), panel, side])


def infor_form():
    enhance = node("m_EnhancePageObj", (0, 0), (460, 300), [img("Panel_Detail")], [
        label("Title", "技能强化", (0, 116), (240, 40), 26, "#F4D487"),
        label("CurLabel", "当前", (-120, 60), (120, 30), 20, "#9AA7BD"),
        label("m_CurLevelTxt", "+0%", (-120, 24), (140, 36), 26, "#FFFFFF"),
        node("Arrow", (0, 24), (50, 40), [img("Arrow_Right", raycast=False)]),
        label("NextLabel", "下一级", (120, 60), (120, 30), 20, "#9AA7BD"),
        label("m_NextLevelTxt", "+40%", (120, 24), (140, 36), 26, "#8CC740"),
        label("StoneLabel", "消耗技能石", (-70, -36), (150, 30), 20, "#F4D487"),
        label("m_NeedSkillStoneTxt", "", (70, -36), (160, 30), 20, "#FFFFFF", "MiddleLeft"),
        button("m_SkillEnhanceBtn", "强化", (0, -100), (160, 50), "button_small_Legend", 24),
        node("m_EnhanceCloseBtn", (-8, -8), (44, 44), [img("Btn_Close"), {"Type": "Button"}], anchor=(1, 1), pivot=(1, 1)),
    ], active=False)
    btns = node("m_BtnsObject", (0, -236), (560, 60), children=[
        button("m_RebackPointBtn", "返还", (-150, 0), (150, 52), "button_small_red", 24),
        button("m_StudyBtn", "学习", (60, 0), (170, 52), "button_small_green", 24, "m_StudyTxt"),
    ])
    panel = node("Panel", (0, 0), (640, 580), [img("Panel_Detail")], [
        node("IconBack", (-230, 206), (112, 112), [img("Cell_Back", raycast=False)]),
        node("m_SkillIcon", (-230, 206), (96, 96), [img("Icon_Skill_1000", raycast=False)]),
        node("m_LevelUpEffect", (-230, 206), (150, 150), [img("Ring_Inner", raycast=False)], active=False),
        label("m_SkillNameTxt", "", (60, 240), (420, 40), 28, align="MiddleLeft"),
        label("m_SkillCDTxt", "", (60, 200), (420, 30), 20, "#C8D0DC", "MiddleLeft"),
        label("m_SkillEnergyTxt", "", (60, 168), (420, 30), 20, "#C8D0DC", "MiddleLeft"),
        label("m_EnhanceValueTxt", "", (220, 168), (140, 30), 20, "#F75826", "MiddleRight"),
        node("DecBack", (0, 30), (580, 200), [img("Panel_Inner", raycast=False)], [
            label("m_SkillDecTxt", "", (0, 60), (560, 76), 20, "#F2E6C8", "UpperLeft"),
            label("m_SkillUpDecTxt", "", (0, -40), (560, 116), 18, "#F2E6C8", "UpperLeft")]),
        label("m_SkillTipTxt", "", (0, -150), (560, 36), 22, "#FF6A4A"),
        node("m_EnhanceBtnObj", (220, -236), (130, 52), [img("button_small_Legend"), {"Type": "Button"}],
             [label("Label", "强化", (0, 0), (120, 44), 24, "#FFFFFF")]),
        btns,
        enhance,
        close_button(),
    ])
    return form("GameLogic.UISkillInforForm", "UISkillInforForm", [panel], page=True)


PEAK_ROWS = [("Attack", "攻击"), ("Health", "生命"), ("CD", "冷却缩减"), ("Critical", "暴击率"), ("CriticalDamage", "暴击伤害"),
             ("DamageAdd", "伤害加成"), ("DamageReduce", "伤害减免"), ("ElementDamage", "元素伤害")]


def peak_row(prop, name, pos):
    return node(prop, pos, (540, 96), [img("Panel_Row", raycast=False)], [
        label("Name", name, (-190, 18), (140, 30), 22, "#F4D487", "MiddleLeft"),
        label("m_Value", "0", (-190, -18), (140, 30), 20, "#8CC740", "MiddleLeft"),
        button("m_LowBtn", "-", (-20, 0), (56, 48), "button_small_blue", 28),
        node("m_InputField", (90, 0), (130, 48), [img("Panel_Inner"), {"Type": "InputField", "TextNode": "Text", "CharacterLimit": 6}],
             [label("Text", "0", (0, 0), (120, 44), 22, "#FFFFFF")]),
        button("m_AddBtn", "+", (200, 0), (56, 48), "button_small_blue", 28),
    ])


def peak_form():
    rows = [peak_row(p, n, (-290 + (i % 2) * 580, 160 - (i // 2) * 108)) for i, (p, n) in enumerate(PEAK_ROWS)]
    rebirth = node("m_RebirthPanel", (0, 0), (520, 360), [img("Panel_Detail")], [
        label("m_RebirthTxt", "", (0, 130), (400, 44), 30, "#F4D487"),
        label("Dec", "转生后至尊等级回到1级，点数全部返还，\n每点攻击与生命的加成提高。", (0, 50), (480, 80), 20, "#C8D0DC"),
        label("CostLabel", "消耗", (-90, -30), (80, 36), 22, "#F4D487"),
        node("m_NeedMatTxt", (40, -30), (220, 36), [txt("", 22, "#FFFFFF", "MiddleLeft", "PictureText")]),
        button("m_DoRebirthBtn", "转生", (0, -120), (180, 54), "button_small_Legend", 26),
        node("m_RebirthCloseBtn", (-8, -8), (44, 44), [img("Btn_Close"), {"Type": "Button"}], anchor=(1, 1), pivot=(1, 1)),
    ])
    rebirth = node("m_RebirthPage", size=(0, 0), stretch=True, active=False, children=[
        node("Dim", size=(0, 0), stretch=True, comps=[img("Dungeon_Dim")]), rebirth])
    # As large as the equipment screen it opens on: it hides that screen's close button under its own.
    panel = node("Panel", (0, 0), (1220, 700), [img("UI_Panel")], [
        label("Title", "巅峰", (0, 288), (200, 44), 30, "#F4D487"),
        label("PointLabel", "可用点数", (-480, 230), (140, 36), 22, "#F4D487"),
        label("m_PeakTxt", "0", (-370, 230), (100, 36), 26, "#8CC740", "MiddleLeft"),
        node("m_ViewItems", (0, 0), (1220, 700), children=rows),
        button("m_ResetBtn", "重置", (-260, -262), (160, 52), "button_small_red", 24),
        button("m_ConfirmBtn", "确认", (0, -262), (160, 52), "button_small_green", 24),
        button("m_RebirthBtn", "转生", (260, -262), (160, 52), "button_small_Legend", 24),
        rebirth,
        close_button(),
    ])
    return form("GameLogic.UIPeakForm", "UIPeakForm", [node("Dim", size=(0, 0), stretch=True, comps=[img("Dungeon_Dim")]), panel])


if __name__ == "__main__":
    table = skill_rows()
    for c in CAREERS:
        write("Pre_%s_SkillPage.json" % c, tree_page(c, table))
    write("UISkillForm.json", skill_form())
    write("UISkillInforForm.json", infor_form())
    write("UIPeakForm.json", peak_form())
