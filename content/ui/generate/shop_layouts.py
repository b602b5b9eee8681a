#!/usr/bin/env python3
"""Writes the layout of the shop (content/ui/UIShopForm.json): three tabs (props, pets, equipment
boxes), the goods bound to their rows by name ("ShopItem_<shop id>", "ShopPetItem_<pet id>",
"EquipBox_<shop id>") and the buy page. The goods follow the shop and pet tables; run after a
change to either:
    python3 content/ui/generate/shop_layouts.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from equip_layouts import button, close_button, form, img, label, node, txt, write  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
TABLES = os.path.normpath(os.path.join(HERE, "..", "..", "tables"))
GOLD = "#F4D487"
GREY = "#B8B0A0"

# Prop goods on the first tab and equipment boxes on the third, by shop id.
PROP_GOODS = range(1000, 1015)
BOXES = range(2000, 2010)
# The pets for sale, in shop order (1001 and 1005 come from the dungeons, not the shop).
PETS = [1002, 1003, 1006, 1009, 1090]
CELL = (200, 180)
PET_CELL = (196, 300)
COLUMNS = 5


def load(table):
    with open(os.path.join(TABLES, table + ".json"), encoding="utf-8") as f:
        return json.load(f)


def prop_icon(props, prop_type):
    for row in props:
        if row["Type"] == prop_type:
            return row["Icon"]
    raise SystemExit("no prop row for %s" % prop_type)


def scroll(name, active, cells, cell_size):
    content = node("Content", (0, 0), (1050, 0), [{"Type": "LayoutGroup", "Axis": "Grid", "Spacing": 10, "PaddingLeft": 10,
                                                   "PaddingTop": 10, "CellSize": list(cell_size), "Columns": COLUMNS,
                                                   "FitContent": True}],
                   cells, anchor=(0, 1), pivot=(0, 1))
    return node(name, (70, -44), (1060, 580), [img("Panel_Inner"), {"Type": "RectMask"}, {"Type": "ScrollRect", "Content": "Content"}],
                [content], active=active)


def price_button(name, icon, cost, sprite="button_small_green"):
    return node(name, (0, -58), (176, 44), [img(sprite), {"Type": "Button"}], [
        node("m_CostImg", (-52, 0), (30, 30), [img(icon, raycast=False)]),
        label("m_CostTxt", cost, (22, 0), (110, 32), 20, "#FFFFFF", "MiddleLeft")])


def good(row, props):
    head = [
        node("m_IconImg", (-52, 40), (70, 70), [img(row["ItemIcon"], raycast=False)]),
        label("m_ItemNameTxt", row["Name"], (38, 56), (116, 28), 18, GOLD, "MiddleLeft"),
        label("m_NumberTxt", "x%d" % row["Reward"], (38, 26), (116, 24), 18, "#FFFFFF", "MiddleLeft"),
    ]
    if row["BuyType"] == "AD":
        # A video good: its button says it is free and carries the day's remaining videos.
        btn = node("m_Button", (0, -58), (176, 44), [img("button_small_blue"), {"Type": "Button"}], [
            label("Caption", "免费领取", (-24, 0), (90, 32), 18, "#FFFFFF"),
            label("m_LimitTxt", "", (50, 0), (70, 32), 16, "#FFFFFF")])
        lines = [label("Video", "观看视频获得", (0, -16), (190, 24), 16, "#8FD3FF")]
    else:
        currency = {"Coin": "Gold", "SourceGem": "SoulStone"}.get(row["BuyType"], "Diamond")
        btn = price_button("m_Button", prop_icon(props, currency), str(row["Cost"]))
        lines = [label("m_LimitTxt_2", "", (0, -16), (190, 24), 16, GREY)]
    return node("ShopItem_%d" % row["Id"], (0, 0), CELL, [img("Cell_Back")], head + lines + [btn], anchor=(0, 1), pivot=(0, 1))


def box(row, props):
    return node("EquipBox_%d" % row["Id"], (0, 0), CELL, [img("Cell_Back")], [
        node("Icon", (-52, 40), (70, 70), [img(row["ItemIcon"], raycast=False)]),
        label("Name", row["Name"], (38, 56), (116, 28), 18, GOLD, "MiddleLeft"),
        label("Tip", "随机品质", (38, 26), (116, 24), 16, GREY, "MiddleLeft"),
        label("Each", "单价", (0, -16), (190, 24), 16, GREY),
        price_button("m_Button", prop_icon(props, "SoulStone"), str(row["Cost"]))], anchor=(0, 1), pivot=(0, 1))


def pet(row, props):
    frame = "frame_stageframe_05_s_blue" if row["Quality"] == "Epic" else "frame_stageframe_05_s_red"
    if row["UnlockPropType"] == "None":
        # Not sold in the game: the button leads to the store page.
        btn = node("m_Btn", (0, -112), (176, 48), [img("button_small_Legend"), {"Type": "Button"}], [
            label("m_CostTxt", "前往获取", (0, 0), (160, 34), 20, "#FFFFFF")])
    else:
        btn = node("m_Btn", (0, -112), (176, 48), [img("button_small_green"), {"Type": "Button"}], [
            node("m_CostImg", (-52, 0), (32, 32), [img(prop_icon(props, row["UnlockPropType"]), raycast=False)]),
            label("m_CostTxt", str(row["UnlockNeed"]), (22, 0), (110, 34), 20, "#FFFFFF", "MiddleLeft")])
    return node("ShopPetItem_%d" % row["Id"], (0, 0), PET_CELL, [img("Cell_Back")], [
        node("Frame", (0, 56), (150, 150), [img(frame, raycast=False)]),
        node("m_Icon", (0, 56), (120, 120), [img("Pet_%s_Icon" % row["AssetName"], raycast=False)]),
        label("m_NameTxt", row["Name"], (0, -40), (180, 34), 22, GOLD),
        btn], anchor=(0, 1), pivot=(0, 1))


def currency(field, icon, pos):
    return node(field + "Row", pos, (176, 40), [img("Panel_Row", raycast=False)], [
        node("Icon", (-66, 0), (32, 32), [img(icon, raycast=False)]),
        label(field, "0", (18, 0), (124, 34), 20, "#FFFFFF", "MiddleLeft")])


def tab(index, caption):
    return node("Tab_%d" % index, (0, 150 - index * 76), (130, 66),
                [img("Tab_Back"), {"Type": "Toggle", "Check": "On", "Group": "Panel/m_Toggles"}], [
                    node("On", size=(0, 0), stretch=True, comps=[img("Tab_On", raycast=False)]),
                    label("Label", caption, (0, 0), (120, 40), 24, "#FFFFFF")])


def buy_page(props):
    panel = node("Panel", (0, 0), (540, 420), [img("Panel_Detail")], [
        label("m_ItemTitle", "确认购买", (0, 170), (480, 40), 26, GOLD),
        node("IconBack", (0, 78), (120, 120), [img("Cell_Back", raycast=False)]),
        node("m_ItemIcon", (0, 78), (96, 96), [img("Tex_Res_Gold", raycast=False)]),
        button("m_RemoveBtn", "-", (-120, -24), (64, 56), "button_small_blue", 30),
        node("NumberBack", (0, -24), (140, 50), [img("Panel_Row", raycast=False)]),
        label("m_ItemNumber", "1", (0, -24), (130, 44), 26, "#FFFFFF"),
        button("m_AddBtn", "+", (120, -24), (64, 56), "button_small_blue", 30),
        node("m_CostTxt", (0, -90), (440, 40), [txt("", 24, "#FFFFFF", "MiddleCenter", "PictureText")]),
        button("m_BuyBtn", "购买", (0, -160), (180, 56), "button_small_green", 26),
        node("m_BuyPageCloseBtn", (-10, -10), (48, 48), [img("Btn_Close"), {"Type": "Button"}], anchor=(1, 1), pivot=(1, 1))])
    return node("m_BuyPage", (0, 0), (0, 0), stretch=True, active=False, comps=[img("Dungeon_Dim")], children=[panel])


def shop_form():
    props = load("DRPropDataTable")
    shop = {row["Id"]: row for row in load("DRShopDataTable")}
    pets = {row["Id"]: row for row in load("DRPetTable")}
    goods = [good(shop[i], props) for i in PROP_GOODS if i in shop]
    boxes = [box(shop[i], props) for i in BOXES if i in shop]
    pet_goods = [pet(pets[i], props) for i in PETS if i in pets]
    bar = [currency("m_GoldTxt", prop_icon(props, "Gold"), (110, 268)),
           currency("m_DiamondTxt", prop_icon(props, "Diamond"), (296, 268)),
           currency("m_SourceStoneTxt", prop_icon(props, "SoulStone"), (482, 268))]
    tabs = node("m_Toggles", (-536, -44), (140, 580), [{"Type": "ToggleGroup"}],
                [tab(0, "道具"), tab(1, "宠物"), tab(2, "宝箱")])
    scrolls = node("m_Scrolls", (0, 0), (1220, 700), children=[
        scroll("PropScroll", True, goods, CELL), scroll("PetScroll", False, pet_goods, PET_CELL),
        scroll("BoxScroll", False, boxes, CELL)])
    panel = node("Panel", (0, 0), (1220, 700), [img("UI_Panel")], [
        label("Title", "商店", (0, 318), (200, 44), 30, GOLD)] + bar + [tabs, scrolls, close_button()])
    return form("GameLogic.UIShopForm", "UIShopForm",
                [node("Dim", size=(0, 0), stretch=True, comps=[img("Dungeon_Dim")]), panel, buy_page(props)])


def main():
    write("UIShopForm.json", shop_form())


if __name__ == "__main__":
    main()
