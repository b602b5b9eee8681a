#!/usr/bin/env python3
"""Writes the layouts of the item upgrade screens (content/ui/UICastForm.json, UICraftForm.json,
UIRefineForm.json) and their templates "PackViewItemPrefab_Refine" and "NewProperty" with the
helpers of the equipment screens; run after a change:
    python3 content/ui/generate/cast_refine_layouts.py
"""
from equip_layouts import button, close_button, form, grid, img, label, node, pack_cell, txt, write

CELL = "PackViewItemPrefab_Refine"


def refine_cell():
    cell = pack_cell(CELL, False)
    # The chosen item's cell is framed.
    cell["Root"]["Children"].append(node("m_SelectObj", size=(0, 0), stretch=True, comps=[img("Frame_Tint", raycast=False)], active=False))
    return cell


def item_cell(name, pos):
    """A cell showing the chosen item (not a grid row: centred where it is placed)."""
    c = pack_cell(name, False)["Root"]
    c.pop("AnchorMin"); c.pop("AnchorMax"); c.pop("Pivot")
    c["Position"] = list(pos)
    c["Size"] = [110, 110]
    return c


def new_property():
    return {"Root": node("NewProperty", (0, 0), (520, 44), [img("Panel_Row")], [
        label("m_PropertyName", "", (-110, 0), (280, 40), 20, "#F2E6C8", "MiddleLeft"),
        label("m_ValueTxt", "", (150, 0), (200, 40), 20, "#8CC740", "MiddleRight"),
    ], anchor=(0, 1), pivot=(0, 1))}


def currency(icon, field, pos, text="0"):
    return node(field + "Row", pos, (180, 44), [img("Panel_Row")], [
        node("Icon", (-66, 0), (36, 36), [img(icon, raycast=False)]),
        label(field, text, (20, 0), (120, 36), 20, align="MiddleLeft")])


def top(title):
    return [label("Title", title, (-500, 312), (200, 44), 30, "#F4D487"), currency("Icon_Gold", "m_GoldTxt", (250, 312)),
            button("m_ShopBtn", "商店", (430, 312), (120, 48), "button_small_Legend", 22)]


def bag():
    return node("BagArea", (-295, -32), (580, 580), [img("Panel_Inner")], [grid("m_ScrollView", (0, 0), (560, 560), 5, 8, 12)])


def price(name, icon, text, pos, width=200):
    return node(name + "Row", pos, (width, 40), children=[
        node("Icon", (-width // 2 + 20, 0), (32, 32), [img(icon, raycast=False)]),
        label(name, text, (18, 0), (width - 44, 34), 20, "#FFFFFF", "MiddleLeft")])


def screen(logic, asset, title, details):
    panel = node("Panel", (0, 0), (1220, 700), [img("UI_Panel")], top(title) + [bag(), details, close_button()])
    return form(logic, asset, [node("Dim", size=(0, 0), stretch=True, comps=[img("Dungeon_Dim")]), panel])


# ---- Cast ----

def cast_form():
    infor = node("m_InforObj", (0, 0), (580, 580), children=[
        label("Heading", "铸造为神话装备", (0, 250), (400, 36), 24, "#F4D487"),
        item_cell("m_PackItem", (0, 150)),
        label("Note", "铸造后变为同部位同等级的神话强化装备，属性重新随机", (0, 50), (520, 60), 20, "#9AA7BD"),
        label("CostLabel", "消耗", (0, -30), (200, 30), 20, "#9AA7BD"),
        node("GodStone", (-90, -90), (180, 60), [img("Panel_Row")], [
            node("Icon", (-60, 0), (48, 48), [img("Tex_Res_GodStone", raycast=False)]),
            label("m_NeedMatTxt", "", (34, 0), (110, 40), 20, align="MiddleLeft")]),
        node("Gold", (100, -90), (180, 60), [img("Panel_Row")], [
            node("Icon", (-60, 0), (40, 40), [img("Icon_Gold", raycast=False)]),
            label("GoldNeed", "10万", (34, 0), (110, 40), 20, align="MiddleLeft")]),
        button("m_CastBtn", "铸造", (0, -220), (220, 64), "button_small_green", 28),
    ], active=False)
    details = node("Details", (300, -32), (580, 580), [img("Panel_Inner")], [
        label("m_TipObj", "请选择背包中的传说或超凡装备", (0, 0), (480, 40), 24, "#9AA7BD"), infor])
    return screen("GameLogic.UICastForm", "UICastForm", "铸造", details)


# ---- Craft ----

def craft_form():
    props = node("m_PropertiesTxt", (0, 60), (520, 200), children=[
        label("Property%d" % i, "", (0, 80 - i * 32), (500, 30), 19, "#F2E6C8") for i in range(6)])
    mats = [
        node("m_CraftStoneObj", (-130, -110), (240, 60), [img("Panel_Row")], [
            node("Frame", (-88, 0), (52, 52), [img("Frame_Type1_03", raycast=False)], [
                node("Icon", (0, 0), (44, 44), [img("Tex_Res_CraftStone", raycast=False)])]),
            label("m_CraftStoneTxt", "0", (-10, 0), (100, 40), 20, "#FFFFFF", "MiddleRight"),
            label("Slash", "/", (46, 0), (14, 40), 20),
            label("m_CostCraftStoneTxt", "0", (88, 0), (70, 40), 20, "#8CC740", "MiddleLeft")], active=False),
        node("m_OtherMatObj", (130, -110), (240, 60), [img("Panel_Row")], [
            node("m_OtherMatBG", (-88, 0), (52, 52), [img("Frame_Type1_02", raycast=False)], [
                node("m_OtherMatIcon", (0, 0), (44, 44), [img("Tex_Res_GemDebris", raycast=False)])]),
            label("m_OtherMatTxt", "0", (-10, 0), (100, 40), 20, "#FFFFFF", "MiddleRight"),
            label("Slash", "/", (46, 0), (14, 40), 20),
            label("m_CostOtherMatTxt", "0", (88, 0), (70, 40), 20, "#8CC740", "MiddleLeft")], active=False),
    ]
    craft_btn = node("m_CraftObj", (110, 0), (220, 70), [img("button_small_green"), {"Type": "Button"}], [
        label("Caption", "淬炼", (0, 12), (200, 32), 26, "#FFFFFF"),
        node("Gold", (-48, -18), (24, 24), [img("Icon_Gold", raycast=False)]),
        label("m_CostGold", "0", (40, -18), (110, 24), 18, "#FFFFFF", "MiddleLeft")])
    reset_btn = node("m_ResetObj", (-130, 0), (200, 70), [img("button_small_red"), {"Type": "Button"}], [
        label("Caption", "重置", (0, 12), (180, 32), 26, "#FFFFFF"),
        node("Gold", (-48, -18), (24, 24), [img("Icon_Gold", raycast=False)]),
        label("ResetGold", "500万", (40, -18), (110, 24), 18, "#FFFFFF", "MiddleLeft")])
    details = node("Details", (300, -32), (580, 580), [img("Panel_Inner")], [
        item_cell("m_SelectItem", (-190, 210)),
        label("m_LevelTxt", "请选择装备", (60, 230), (340, 40), 26, "#F4D487", "MiddleLeft"),
        label("m_NextTxt", "", (60, 185), (340, 34), 20, "#8CC740", "MiddleLeft"),
        props,
        label("m_TipObj", "请选择50级及以上的神话装备", (0, -20), (480, 40), 24, "#9AA7BD"),
    ] + mats + [node("m_BtnsObj", (0, -220), (560, 90), children=[reset_btn, craft_btn], active=False)])
    return screen("GameLogic.UICraftForm", "UICraftForm", "淬炼", details)


# ---- Refine ----

def refine_form():
    toggles = node("m_PropertiesTxt", (0, 95), (540, 140), children=[
        node("Property%d" % i, (-135 + (i % 2) * 270, 46 - (i // 2) * 46), (260, 42),
             [img("Toggle_Back"), {"Type": "Toggle", "Check": "Check"}], [
                 node("Check", (-112, 0), (26, 26), [img("UI_Check", raycast=False)]),
                 label("Label", "", (14, 0), (220, 38), 18, "#F2E6C8", "MiddleLeft")]) for i in range(6)])
    listing = node("m_ListView", (0, -106), (540, 188), [img("Panel_Detail"), {"Type": "RectMask"}, {"Type": "ScrollRect", "Content": "Content"},
                                                         {"Type": "RecycledList", "Spacing": 4, "PaddingTop": 6, "PaddingLeft": 10}],
                   [node("Content", (0, 0), (0, 0), anchor=(0, 1), pivot=(0, 1), children=[])])
    btns = node("m_BtnsObj", (0, -240), (560, 80), children=[
        node("m_RefineBtn", (-120, 0), (220, 70), [img("button_small_green"), {"Type": "Button"}], [
            label("Caption", "洗练", (0, 12), (200, 32), 26, "#FFFFFF"),
            node("Gold", (-48, -18), (24, 24), [img("Icon_Gold", raycast=False)]),
            label("RefineGold", "1万", (40, -18), (110, 24), 18, "#FFFFFF", "MiddleLeft")]),
        button("m_SaveObj", "保存", (120, 0), (200, 70), "button_small_blue", 26),
    ], active=False)
    details = node("Details", (300, -32), (580, 580), [img("Panel_Inner")], [
        item_cell("m_PackItem", (-200, 228)),
        label("Hint", "选择一条词条洗练，首次保存后只能洗练该词条", (60, 228), (340, 70), 18, "#9AA7BD", "MiddleLeft"),
        toggles,
        label("m_TitleTxt", "可能出现的词条", (0, 8), (400, 34), 22, "#F4D487"),
        listing,
        label("m_TipObj", "请选择50级的传说及以上装备", (0, -240), (480, 40), 24, "#9AA7BD"),
        btns])
    return screen("GameLogic.UIRefineForm", "UIRefineForm", "洗练", details)


if __name__ == "__main__":
    write(CELL + ".json", refine_cell())
    write("NewProperty.json", new_property())
    write("UICastForm.json", cast_form())
    write("UICraftForm.json", craft_form())
    write("UIRefineForm.json", refine_form())
