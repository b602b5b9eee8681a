#!/usr/bin/env python3
"""Writes the layouts of the slot upgrade screens (content/ui/UIEnhanceForm.json and
content/ui/UIForgeForm.json) with the helpers of the equipment screens; run after a change:
    python3 content/ui/generate/upgrade_layouts.py
"""
from equip_layouts import SLOTS, SLOT_NAMES, button, close_button, form, img, label, node, txt, write

SLOT_ICONS = {"Head": "ItemIcon_Helmet", "Shoulder": "ItemIcon_Pauldrons", "Hand": "ItemIcon_Gloves", "Shoes": "ItemIcon_Boots",
              "Armor": "ItemIcon_Armor", "Belt": "ItemIcon_Belt", "Weapon": "ItemIcon_Sword1H", "SubWeapon": "ItemIcon_Back",
              "Ring": "ItemIcon_Ring", "Necklace": "ItemIcon_Necklace"}
# The props that may pay an enhance step (the buttons pass the prop named after "Mat_").
ENHANCE_MATS = [("CommonMat", "Tex_Res_Common_Mat", "普通材料"), ("RareMat", "Tex_Res_Rare_Mat", "稀有材料"),
                ("EpicMat", "Tex_Res_Epic_Mat", "史诗材料"), ("LegendMat", "Tex_Res_Legend_Mat", "传说材料"),
                ("GemDebris", "Tex_Res_GemDebris", "宝石碎片"), ("EnhanceBook", "ItemIcon_EnhanceBook", "强化书")]
ROWS_PATH = "Panel/Rows/m_ViewItems"


def slot_row(slot, pos, hint):
    return node(slot, pos, (250, 100), [img("Cell_Back"), {"Type": "Toggle", "Check": "On", "Group": ROWS_PATH}], [
        node("On", size=(0, 0), stretch=True, comps=[img("Frame_Tint", raycast=False)]),
        node("Icon", (-82, 6), (70, 70), [img(SLOT_ICONS[slot], raycast=False)]),
        label("SlotName", SLOT_NAMES[slot], (-82, -38), (90, 22), 16, "#9AA7BD"),
        label("m_TipObj", hint, (40, 0), (160, 60), 17, "#9AA7BD"),
        node("m_InforObj", (40, 0), (160, 90), children=[
            label("m_LevelTxt", "0", (0, 20), (160, 30), 22, "#F4D487"),
            label("m_PropertyTxt", "", (0, -18), (160, 30), 17, "#FFFFFF"),
        ]),
    ])


def rows(hint):
    children = [slot_row(s, (-130 + (i // 5) * 260, 220 - (i % 5) * 110), hint) for i, s in enumerate(SLOTS)]
    return node("Rows", (-320, -20), (540, 580), [img("Panel_Inner")], [
        node("m_ViewItems", (0, 0), (540, 580), [{"Type": "ToggleGroup", "AllowSwitchOff": True}], children)])


def item_header():
    return [
        node("m_SelectItemBg", (-150, 170), (110, 110), [img("Frame_Type1_05", raycast=False)], [
            node("m_SelectItemSpecial", size=(0, 0), stretch=True, comps=[img("Frame_Type1_07_Red", raycast=False)]),
            node("m_SelectItemIcon", (0, 4), (84, 84), [img("Icon_Equip_Head", raycast=False)]),
            label("m_SelectLevelTxt", "", (0, -42), (100, 22), 16),
            node("m_GodObj", (-34, 38), (40, 22), [img("Tag_Up", raycast=False)], active=False),
        ]),
        node("m_FlashObj", (-150, 170), (130, 130), [img("Frame_Tint", raycast=False)], active=False),
        node("m_EquipTypeIcon", (20, 200), (48, 48), [img("ItemIcon_Helmet", raycast=False)]),
        label("m_EquipTypTxt", "", (140, 200), (190, 36), 22, "#F4D487", "MiddleLeft"),
    ]


def currency(icon, field, pos):
    return node(field + "Row", pos, (180, 44), [img("Panel_Row")], [
        node("Icon", (-66, 0), (36, 36), [img(icon, raycast=False)]),
        label(field, "0", (20, 0), (120, 36), 20, align="MiddleLeft")])


def shop_button(pos):
    return button("m_ShopBtn", "商店", pos, (120, 48), "button_small_Legend", 22)


def enhance_form():
    mats = [button("Mat_" + t, "", (-150 + (i % 3) * 150, 40 - (i // 3) * 110), (120, 100), "Cell_Back", 16, children=[
        node("Icon", (0, 12), (60, 60), [img(icon, raycast=False)]),
        label("Name", name, (0, -34), (116, 24), 16)]) for i, (t, icon, name) in enumerate(ENHANCE_MATS)]
    mat_list = node("m_MatList", (0, 150), (480, 260), [img("Panel_Detail")], [
        label("Title", "选择消耗材料", (0, 105), (300, 34), 22, "#F4D487")] + mats, active=False)
    details = node("m_InforObj", (0, 0), (560, 580), children=item_header() + [
        label("LevelLabel", "强化等级", (20, 150), (120, 30), 20, "#9AA7BD", "MiddleLeft"),
        label("m_EnhanceLevelTxt", "0", (150, 150), (120, 30), 24, "#FFFFFF", "MiddleLeft"),
        label("m_PropertyTxt", "", (0, 80), (400, 32), 22, "#F4D487"),
        node("m_PropertyValueTxt", (0, 40), (460, 36), [txt("", 24, "#FFFFFF", "MiddleCenter", "PictureText")]),
        label("m_EnhanceResult", "", (0, 0), (300, 32), 22),
        label("m_EnhanceRadioTxt", "", (0, -30), (300, 28), 18),
        node("m_MatToggle", (-140, -100), (110, 110), [img("Cell_Back"), {"Type": "Toggle", "Check": "m_MatList"}], [
            label("Choose", "选择材料", (0, 0), (104, 30), 18, "#9AA7BD"),
            node("m_MatBg", size=(0, 0), stretch=True, comps=[img("Frame_Type1_01", raycast=False)], children=[
                node("m_MatIcon", (0, 6), (70, 70), [img("Tex_Res_Common_Mat", raycast=False)]),
                label("m_NeedMatTxt", "", (0, -42), (150, 24), 16)]),
            mat_list]),
        node("GoldCost", (60, -100), (200, 44), [img("Panel_Row")], [
            node("Icon", (-76, 0), (34, 34), [img("Icon_Gold", raycast=False)]),
            label("m_CostGoldTxt", "0", (16, 0), (150, 36), 20, align="MiddleLeft")]),
        button("m_EnhanceBtnObj", "强化", (0, -220), (200, 60), "button_small_green", 26),
    ], active=False)
    info = node("Details", (290, -20), (580, 580), [img("Panel_Inner")], [
        label("m_TipObj", "请选择要强化的部位", (0, 0), (400, 40), 24, "#9AA7BD"), details])
    top = [label("Title", "强化", (-500, 320), (160, 44), 30, "#F4D487"),
           currency("ItemIcon_EnhanceBook", "m_EnhanceBookTxt", (-150, 320)), currency("Icon_Gold", "m_GoldTxt", (50, 320)),
           currency("Icon_Diamond", "m_DiamondTxt", (250, 320)), shop_button((430, 320))]
    panel = node("Panel", (0, 0), (1220, 710), [img("UI_Panel")], top + [rows("穿戴神话装备后开启"), info, close_button()])
    return form("GameLogic.UIEnhanceForm", "UIEnhanceForm", [node("Dim", size=(0, 0), stretch=True, comps=[img("Dungeon_Dim")]), panel])


def forge_form():
    details = node("m_InforObj", (0, 0), (560, 580), children=item_header() + [
        label("LevelLabel", "锻造等级", (20, 150), (120, 30), 20, "#9AA7BD", "MiddleLeft"),
        label("m_ForgeLevelTxt", "0/100", (150, 150), (120, 30), 24, "#FFFFFF", "MiddleLeft"),
        label("m_PropertyTxt", "", (0, 80), (400, 32), 22, "#F4D487"),
        node("m_PropertyValueTxt", (0, 40), (500, 36), [txt("", 24, "#FFFFFF", "MiddleCenter", "PictureText")]),
        node("m_MatObj", (0, -80), (140, 130), children=[
            node("m_MatBg", (0, 10), (100, 100), [img("Frame_Type1_01", raycast=False)], [
                node("m_MatIcon", (0, 0), (76, 76), [img("Tex_Res_Common_Mat", raycast=False)])]),
            label("m_NeedMatTxt", "", (0, -56), (160, 24), 18)]),
        node("m_ForgeBtn", (0, -220), (200, 60), [img("button_small_green"), {"Type": "Button"}], [
            node("m_BtnInforObj", size=(0, 0), stretch=True, children=[
                label("Caption", "锻造", (0, 10), (190, 30), 24, "#FFFFFF"),
                node("Gold", (-40, -16), (24, 24), [img("Icon_Gold", raycast=False)]),
                label("m_NeedGold", "0", (30, -16), (110, 24), 18, "#FFFFFF", "MiddleLeft")]),
            label("m_MaxLevelObj", "已满级", (0, 0), (190, 40), 24, "#F4D487")]),
    ], active=False)
    info = node("Details", (290, -20), (580, 580), [img("Panel_Inner")], [
        label("m_TipObj", "请选择要锻造的部位", (0, 0), (400, 40), 24, "#9AA7BD"), details])
    top = [label("Title", "锻造", (-500, 320), (160, 44), 30, "#F4D487"), currency("Icon_Gold", "m_GoldTxt", (250, 320)),
           shop_button((430, 320))]
    panel = node("Panel", (0, 0), (1220, 710), [img("UI_Panel")], top + [rows("穿戴超凡或神话装备后开启"), info, close_button()])
    return form("GameLogic.UIForgeForm", "UIForgeForm", [node("Dim", size=(0, 0), stretch=True, comps=[img("Dungeon_Dim")]), panel])


if __name__ == "__main__":
    write("UIEnhanceForm.json", enhance_form())
    write("UIForgeForm.json", forge_form())
