#!/usr/bin/env python3
"""Writes the layouts of the equipment screens (content/ui/UIEquipForm.json and the others named
below). Positions are from the parent's centre unless an anchor is given; run after a change:
    python3 content/ui/generate/equip_layouts.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def node(name, pos=(0, 0), size=(100, 100), comps=(), children=(), anchor=None, pivot=None, active=True, stretch=False):
    n = {"Name": name}
    if not active:
        n["Active"] = False
    if stretch:
        n["Anchor"] = "Stretch"
        n["Size"] = [size[0], size[1]] if size != (100, 100) else [0, 0]
    else:
        if anchor:
            n["AnchorMin"] = list(anchor)
            n["AnchorMax"] = list(anchor)
        if pivot:
            n["Pivot"] = list(pivot)
        n["Size"] = list(size)
    n["Position"] = list(pos)
    if comps:
        n["Components"] = list(comps)
    if children:
        n["Children"] = list(children)
    return n


def img(sprite, color=None, raycast=True, **extra):
    c = {"Type": "Image", "Sprite": sprite}
    if color:
        c["Color"] = color
    if not raycast:
        c["RaycastTarget"] = False
    c.update(extra)
    return c


def txt(text="", size=22, color="#F2E6C8", align="MiddleCenter", kind="Text"):
    return {"Type": kind, "Text": text, "FontSize": size, "Color": color, "Alignment": align}


def label(name, text, pos, size, font=22, color="#F2E6C8", align="MiddleCenter", kind="Text", **kw):
    return node(name, pos, size, [txt(text, font, color, align, kind)], **kw)


def button(name, caption, pos, size=(150, 52), sprite="button_small_green", font=24, caption_name="Label", children=()):
    return node(name, pos, size, [img(sprite), {"Type": "Button"}],
                [node(caption_name, size=(0, 0), stretch=True, comps=[txt(caption, font, "#FFFFFF")])] + list(children))


def group(alpha=0.0):
    return {"Type": "CanvasGroup", "Alpha": alpha, "BlocksRaycasts": False}


def marker(name, sprite, pos, size=(28, 28)):
    return node(name, pos, size, [group(), img(sprite, raycast=False)])


def close_button(pos=(-12, -10)):
    return node("m_CloseBtn", pos, (52, 52), [img("Btn_Close"), {"Type": "Button"}], anchor=(1, 1), pivot=(1, 1))


def form(logic, name, children, page=False):
    comps = [{"Type": "Canvas", "OverrideSorting": True}, {"Type": "GraphicRaycaster"}]
    if page:
        comps.append({"Type": "CanvasGroup"})
    return {"Logic": logic, "Root": {"Name": name, "Anchor": "Stretch", "Components": comps, "Children": children}}


def grid(name, pos, size, columns, spacing=8, pad=10):
    return node(name, pos, size, [img("Panel_Inner"), {"Type": "RectMask"}, {"Type": "ScrollRect", "Content": "Content"},
                                  {"Type": "RecycledGrid", "Columns": columns, "Spacing": spacing, "PaddingTop": pad, "PaddingLeft": pad}],
                [node("Content", (0, 0), (0, 0), anchor=(0, 1), pivot=(0, 1), children=[])])


def write(file_name, data):
    with open(os.path.join(OUT, file_name), "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---- Cells ----

def pack_cell(name, resolve_marker):
    markers = [
        marker("m_NewCanvas", "Tag_New", (-28, 28), (36, 20)),
        # The badges and the stars stay clear of the level text along the bottom edge.
        marker("m_UpCanvas", "Tag_Up", (34, -8), (24, 28)),
        marker("m_LockCanvas", "Tag_Lock", (32, 30), (24, 24)),
        marker("m_OtherCareerCanvas", "Tag_OtherCareer", (0, 0), (88, 88)),
    ]
    if resolve_marker:
        markers.append(marker("m_ResolveCanvas", "Tag_Resolve", (0, 0), (88, 88)))
    stars = node("m_Stars", (-30, -17), (40, 10), children=[marker("Star%d" % i, "Tag_Star", (-15 + i * 10, 0), (12, 12)) for i in range(4)])
    inner = node("m_Obj", size=(0, 0), stretch=True, children=[
        node("m_FrameImg", size=(0, 0), stretch=True, comps=[img("Frame_Type1_01", raycast=False)]),
        node("m_SpecialImg", size=(0, 0), stretch=True, comps=[img("Frame_Type1_07_Red", raycast=False)], active=False),
        node("m_Icon", (0, 4), (70, 70), [img("Icon_Equip_Head", raycast=False)]),
        label("m_InforTxt", "", (0, -34), (92, 22), 16, "#FFFFFF"),
        # Below the "新" badge, never under it.
        label("m_GodTxt", "", (-18, 8), (50, 20), 15, "#00FFFF", kind="Text"),
    ] + markers + [stars])
    return {"Root": node(name, (0, 0), (96, 96), [img("Cell_Back"), {"Type": "Button"}], [inner], anchor=(0, 1), pivot=(0, 1))}


def book_cell():
    return {"Root": node("EquipItem", (0, 0), (150, 170), [img("Cell_Back"), {"Type": "Button"}], [
        node("Frame", (0, 14), (110, 110), [img("Frame_Type1_04", raycast=False)]),
        node("m_Icon", (0, 14), (84, 84), [img("Icon_Equip_Weapon", raycast=False)]),
        label("m_NameTxt", "", (0, -62), (146, 36), 18),
    ], anchor=(0, 1), pivot=(0, 1))}


# ---- Equipment screen ----

SLOTS = ["Head", "Shoulder", "Hand", "Shoes", "Armor", "Belt", "Weapon", "SubWeapon", "Ring", "Necklace"]
SLOT_NAMES = {"Head": "头盔", "Shoulder": "肩甲", "Hand": "手套", "Shoes": "鞋子", "Armor": "胸甲", "Belt": "腰带",
              "Weapon": "武器", "SubWeapon": "副武器", "Ring": "戒指", "Necklace": "项链"}


def slot_cell(slot, pos):
    cell = pack_cell(slot, False)["Root"]
    cell.pop("AnchorMin"); cell.pop("AnchorMax"); cell.pop("Pivot")
    cell["Position"] = list(pos)
    # An empty slot shows the slot's outline and name under the hidden content.
    cell["Children"].insert(0, node("Empty", size=(0, 0), stretch=True, comps=[img("Slot_" + slot, raycast=False)]))
    cell["Children"].insert(1, label("SlotName", SLOT_NAMES[slot], (0, -36), (92, 20), 15, "#9AA7BD"))
    return cell


def equip_form():
    left = [slot_cell(s, (-200, 200 - i * 100)) for i, s in enumerate(SLOTS[:5])]
    right = [slot_cell(s, (200, 200 - i * 100)) for i, s in enumerate(SLOTS[5:])]
    role = node("RoleArea", (-300, -10), (520, 600), [img("Panel_Inner")], [
        node("m_EffectTrans_1", (0, 40), (300, 300), [img("Ring_Outer", raycast=False)]),
        node("m_EffectTrans_2", (0, 40), (230, 230), [img("Ring_Inner", raycast=False)]),
        node("m_IconImg", (0, 40), (150, 150), [img("set_icon_role_warrior", raycast=False)]),
        node("m_EquipViewItems", (0, 0), (520, 600), children=left + right),
        # Between the two slot columns, clear of the chest and belt slots.
        node("Stats", (0, -250), (300, 90), [img("Panel_Row")], [
            label("AttackLabel", "攻击", (-100, 22), (80, 28), 20, "#F4D487"),
            label("m_AttackTxt", "0", (-100, -12), (100, 30), 22),
            label("HealthLabel", "生命", (0, 22), (80, 28), 20, "#F4D487"),
            label("m_HealthTxt", "0", (0, -12), (100, 30), 22),
            label("ArmorLabel", "护甲", (100, 22), (80, 28), 20, "#F4D487"),
            label("m_ArrmorTxt", "0", (100, -12), (100, 30), 22),
        ]),
    ])
    top = node("TopBar", (0, -8), (1180, 56), [img("Panel_Row")], [
        label("Title", "装备", (-500, 0), (160, 44), 30, "#F4D487"),
        label("LevelLabel", "等级", (-360, 0), (70, 36), 22, "#F4D487"),
        label("m_LevelTxt", "1", (-300, 0), (60, 36), 22),
        # Each amount starts a few units right of its icon.
        node("GoldIcon", (-200, 0), (36, 36), [img("Icon_Gold", raycast=False)]),
        label("m_CoinTxt", "0", (-118, 0), (110, 36), 22, align="MiddleLeft"),
        node("DiamondIcon", (-30, 0), (36, 36), [img("Icon_Diamond", raycast=False)]),
        label("m_DiamondTxt", "0", (52, 0), (110, 36), 22, align="MiddleLeft"),
        button("m_PeakBtn", "巅峰", (250, 0), (130, 44), "button_small_Legend", 22, children=[
            # The peak level stands right of the button, not across its edge.
            label("m_PeakLevelTxt", "0", (98, 0), (50, 30), 20, "#FF5500"),
            node("m_PeakRedPoint", (60, 18), (18, 18), [img("Red_Dot", raycast=False)], active=False),
        ]),
    ], anchor=(0.5, 1), pivot=(0.5, 1))
    # The list opens under the switch (the toggle shows it while on).
    pages = node("m_PageList", (0, -110), (180, 170), [img("Panel_Row")], active=False, children=
                 [button("Page%d" % i, "装备页%d" % (i + 1), (0, 55 - i * 55), (160, 48), "button_small_blue", 20) for i in range(3)])
    # In the role area's top left corner, above the head slot.
    page_toggle = node("m_EquipPageToggle", (-150, 274), (180, 48), [img("button_small_blue"), {"Type": "Toggle", "Check": "m_PageList"}],
                       [label("m_EquipPageTxt", "装备页1", (0, 0), (170, 40), 22, "#FFFFFF"), pages])
    switch = node("m_BackpackToggle", (-120, 262), (200, 44), [img("Switch_Back"), {"Type": "Toggle", "IsOn": True}], [
        node("m_ToggleCheckTrans", (-50, 0), (96, 40), [img("Switch_Knob", raycast=False)]),
        label("EquipLabel", "装备", (-50, 0), (96, 40), 20, "#FFFFFF"),
        label("PropLabel", "道具", (50, 0), (96, 40), 20, "#FFFFFF"),
    ])
    # Six cells of 96, five gaps of 8 and the left padding of 10: 626 wide.
    bag = node("BagArea", (285, -10), (640, 600), [img("Panel_Inner")], [
        grid("m_LoopView", (0, 10), (626, 470), 6),
        node("Tools", (0, 0), (640, 600), children=[switch,
            label("m_CapacityTxt", "容量：<color=#F4D487>0/110</color>", (150, 262), (220, 40), 20)]),
        button("m_PropertyBtn", "属性", (-210, -268), (140, 50), "button_small_blue"),
        button("m_HouseBtn", "仓库", (-50, -268), (140, 50), "button_small_green"),
        button("m_ResolveBtn", "分解", (110, -268), (140, 50), "button_small_red"),
    ])
    role["Children"].append(page_toggle)
    panel = node("Panel", (0, 0), (1220, 700), [img("UI_Panel")], [top, role, bag, close_button()])
    return form("GameLogic.UIEquipForm", "UIEquipForm", [node("Dim", size=(0, 0), stretch=True, comps=[img("Dungeon_Dim")]), panel])


# ---- Item details ----

def hidden(n):
    n["Active"] = False
    return n


def infor_view(name, pos):
    # Select and move share the equip button's place: the screen that opened the details shows one.
    btns = node("m_BtnsObject", (0, 0), (520, 60), anchor=(0.5, 0), pivot=(0.5, 0), children=[
        button("m_LockBtn", "锁定", (-180, 34), (120, 48), "button_small_Legend", 22, "m_LockTxt"),
        hidden(button("m_SelectBtn", "选择", (-50, 34), (120, 48), "button_small_green", 22)),
        button("m_EquipBtn", "穿戴", (50, 34), (120, 48), "button_small_green", 22, "m_EquipTxt"),
        button("m_ResolveBtn", "分解", (180, 34), (120, 48), "button_small_red", 22),
        hidden(button("m_MoveBtn", "放入", (-50, 34), (120, 48), "button_small_green", 22, "m_MoveTxt")),
    ])
    scroll = node("m_Scroll", (0, -300), (500, 200), [img("Panel_Inner"), {"Type": "RectMask"}, {"Type": "ScrollRect", "Content": "Content"}], [
        node("Content", (0, 0), (500, 200), anchor=(0.5, 1), pivot=(0.5, 1), children=[
            node("m_PropertyTxt", (10, -10), (480, 100), [txt("", 20, "#F2E6C8", "UpperLeft", "PictureText")], anchor=(0, 1), pivot=(0, 1)),
            node("m_LineObject", (0, -120), (460, 4), [img("Line", raycast=False)], anchor=(0.5, 1), pivot=(0.5, 1)),
            node("m_SkillTxt", (10, -130), (480, 100), [txt("", 20, "#F2E6C8", "UpperLeft", "PictureText")], anchor=(0, 1), pivot=(0, 1)),
        ]),
    ], anchor=(0.5, 1), pivot=(0.5, 1))
    cell = pack_cell("m_EquipItemView", False)["Root"]
    cell.pop("AnchorMin"); cell.pop("AnchorMax"); cell.pop("Pivot")
    cell["Position"] = [-180, -110]
    cell["Components"] = [img("Cell_Back")]
    return node(name, pos, (540, 640), [{"Type": "CanvasGroup", "Alpha": 1.0}, img("Panel_Detail")], [
        node("m_QualityHeadImg", (0, -4), (530, 64), [img("Banner_Big_Grey", raycast=False)], anchor=(0.5, 1), pivot=(0.5, 1)),
        node("m_QualityFrameImg", (0, 0), (540, 640), [img("Frame_Type3_03_Red", raycast=False)], active=False),
        label("m_NameTxt", "", (0, -36), (500, 40), 28, anchor=(0.5, 1)),
        label("m_QualityTxt", "", (60, -90), (300, 30), 20, "#C8D0DC", "MiddleLeft", anchor=(0.5, 1)),
        node("m_InforFrameImg", (-180, -150), (104, 104), [img("Frame_Tint", raycast=False)], anchor=(0.5, 1)),
        dict(cell, Position=[-180, -150], AnchorMin=[0.5, 1], AnchorMax=[0.5, 1]),
        node("m_EquipedCanvas", (-220, -100), (60, 26), [img("Tag_Worn", raycast=False)], anchor=(0.5, 1), children=[
            label("Label", "已穿戴", (0, 0), (60, 26), 15, "#FFFFFF")]),
        node("m_EnchantingTip", (-140, -100), (60, 26), [img("Tag_Enchant", raycast=False)], anchor=(0.5, 1), children=[
            label("Label", "附魔", (0, 0), (60, 26), 15, "#FFFFFF")]),
        label("m_LevelTxt", "", (60, -124), (300, 28), 20, "#C8D0DC", "MiddleLeft", anchor=(0.5, 1)),
        label("m_CareerTxt", "", (60, -156), (300, 28), 20, "#C8D0DC", "MiddleLeft", anchor=(0.5, 1)),
        label("m_MainTypeTxt", "", (-40, -210), (140, 32), 22, "#F4D487", "MiddleLeft", anchor=(0.5, 1)),
        label("m_MainValueTxt", "", (80, -210), (120, 32), 24, "#FFFFFF", "MiddleLeft", anchor=(0.5, 1)),
        label("m_PowerTxt", "", (170, -124), (180, 28), 20, "#F75826", "MiddleRight", anchor=(0.5, 1)),
        node("m_ForgeObj", (-130, -250), (250, 34), [img("Panel_Row", raycast=False)], anchor=(0.5, 1), children=[
            label("m_ForgeLevelTxt", "", (-60, 0), (110, 30), 18), label("m_ForgeValueTxt", "", (60, 0), (120, 30), 18)]),
        node("m_EnhanceObj", (130, -250), (250, 34), [img("Panel_Row", raycast=False)], anchor=(0.5, 1), children=[
            label("m_EnhanceText", "", (-60, 0), (110, 30), 18), label("m_EnhanceValueTxt", "", (60, 0), (130, 30), 18)]),
        scroll,
        node("m_ResolveObject", (0, 90), (500, 50), [img("Panel_Row")], anchor=(0.5, 0), children=[
            label("Label", "分解获得", (-150, 0), (140, 40), 20),
            node("m_ResolveBgImg", (40, 0), (46, 46), [img("Cell_Back", raycast=False)]),
            node("m_ResolveFrameImg", (40, 0), (46, 46), [img("Frame_Type1_01", raycast=False)]),
            node("m_ResolveIconImg", (40, 0), (38, 38), [img("Tex_Res_Common_Mat", raycast=False)]),
            label("Count", "x7", (100, 0), (60, 40), 20),
        ]),
        btns,
    ])


def prop_view(name, pos):
    return node(name, pos, (200, 170), [img("Panel_Row")], [
        node("m_FrameImg", (0, 26), (90, 90), [img("Frame_Type1_01", raycast=False)]),
        node("m_IconImg", (0, 26), (70, 70), [img("Tex_Res_Common_Mat", raycast=False)]),
        label("m_ValueTxt", "", (30, -6), (60, 24), 18, "#FFFFFF", "MiddleRight"),
        label("m_NameTxt", "", (0, -36), (190, 26), 18),
        label("m_InforTxt", "", (0, -64), (190, 24), 16, "#C8D0DC"),
    ])


def infor_form():
    prop_cell = pack_cell("m_EquipItemView", False)["Root"]
    prop_cell.pop("AnchorMin"); prop_cell.pop("AnchorMax"); prop_cell.pop("Pivot")
    prop_cell["Position"] = [-170, 110]
    merge = node("m_MergePage", (0, 0), (560, 420), [img("Panel_Detail")], [
        label("Title", "材料合成", (0, 170), (300, 40), 26, "#F4D487"),
        node("m_PropViewItem", (0, 30), (520, 180), children=[prop_view("Item0", (-150, 0)), prop_view("Item1", (150, 0))]),
        node("Arrow", (0, 40), (50, 40), [img("Arrow_Right", raycast=False)]),
        button("m_LowBtn", "-", (-170, -85), (56, 48), "button_small_blue", 28),
        node("m_InputField", (-60, -85), (140, 48), [img("Panel_Inner"), {"Type": "InputField", "TextNode": "Text", "CharacterLimit": 9}],
             [label("Text", "1", (0, 0), (130, 44), 24, "#FFFFFF")]),
        button("m_AddBtn", "+", (50, -85), (56, 48), "button_small_blue", 28),
        button("m_MaxBtn", "最大", (140, -85), (90, 48), "button_small_Legend", 22),
        button("m_MergeBtn", "合成", (0, -135), (160, 46), "button_small_green", 24),
    ], active=False)
    prop = node("m_PropObject", (0, 0), (560, 420), [img("Panel_Detail")], [
        prop_cell,
        label("m_PropNameTxt", "", (40, 150), (300, 40), 28, align="MiddleLeft"),
        label("UseLabel", "用途", (-200, 40), (100, 30), 20, "#F4D487"),
        label("m_UseTxt", "", (40, 40), (380, 60), 20, "#C8D0DC", "UpperLeft"),
        label("SourceLabel", "来源", (-200, -40), (100, 30), 20, "#F4D487"),
        label("m_SourceTxt", "", (40, -60), (380, 90), 20, "#C8D0DC", "UpperLeft"),
        button("m_MergeBtnObject", "合成", (0, -170), (160, 50), "button_small_green"),
        merge,
    ], active=False)
    page = node("m_EquipPageObject", (0, 0), (1120, 680), children=[
        node("m_EquipInforViews", (0, 0), (1120, 680), children=[infor_view("View0", (-280, 0)), infor_view("View1", (280, 0))]),
    ])
    # The close button lies exactly over the close button of the screen below (the screens that open
    # the details share the 1220 x 700 panel): one button in one place, never two side by side.
    close = node("CloseFrame", (0, 0), (1220, 700), children=[close_button()])
    return form("GameLogic.UIEquipInforForm", "UIEquipInforForm", [page, prop, close], page=True)


# ---- Resolve screen ----

def resolve_form():
    toggles = []
    names = [("m_CommonToggle", "普通"), ("m_RareToggle", "稀有"), ("m_EpicToggle", "史诗"), ("m_LegendToggle", "传说"),
             ("m_InheritToggle", "超凡"), ("m_GodToggle", "神话"), ("m_SuitToggle", "套装"), ("m_InheritSuit", "超凡套装"),
             ("m_ScoreToggle", "只选低分"), ("m_AllToggle", "全部")]
    for i, (name, text) in enumerate(names):
        x = -85 + (i % 2) * 170
        y = 220 - (i // 2) * 62
        caption = [label("m_AllCDTxt" if name == "m_AllToggle" else "Label", text, (14, 0), (130, 44), 20, "#FFFFFF")]
        toggles.append(node(name, (x, y), (160, 50), [img("Toggle_Back"), {"Type": "Toggle", "Check": "Check"}],
                            [node("Check", (-58, 0), (30, 30), [img("UI_Check", raycast=False)])] + caption))
    mats = node("m_MatViewItems", (0, -150), (340, 90), children=[
        node("Mat%d" % i, (-126 + i * 84, 0), (80, 80), children=[
            node("m_Frame", (0, 0), (80, 80), [img("Frame_Type1_01", raycast=False)], children=[
                node("m_Icon", (0, 6), (56, 56), [img("Tex_Res_Common_Mat", raycast=False)]),
                label("m_ValueTxt", "0", (0, -28), (78, 22), 16, "#FFFFFF")]),
        ]) for i in range(4)])
    side = node("Filters", (330, -10), (380, 600), [img("Panel_Inner")], toggles + [
        label("PreviewLabel", "可获得材料", (0, -90), (200, 30), 20, "#F4D487"), mats,
        button("m_ResolveBtn", "分解", (0, -250), (200, 56), "button_small_red", 26)])
    # Six cells of 96, five gaps of 8 and the left padding of 10: 626 wide.
    bag = node("BagArea", (-200, -10), (640, 600), [img("Panel_Inner")], [grid("m_LoopView", (0, 0), (626, 580), 6)])
    panel = node("Panel", (0, 0), (1220, 700), [img("UI_Panel")], [
        label("Title", "分解", (0, 320), (200, 44), 30, "#F4D487"), bag, side, close_button()])
    return form("GameLogic.UIResolveForm", "UIResolveForm", [node("Dim", size=(0, 0), stretch=True, comps=[img("Dungeon_Dim")]), panel])


# ---- Warehouse ----

def house_form():
    tabs = node("m_Toggles", (0, 240), (560, 60), children=[
        node("Tab%d" % i, (-220 + i * 88, 0), (80, 56), [img("Tab_Back"), {"Type": "Toggle", "Check": "On", "Group": "Panel/House/m_Toggles"}], [
            node("On", (0, 0), (80, 56), [img("Tab_On", raycast=False)]),
            node("LockImg", (-18, 0), (28, 28), [img("stage_lock_icon", raycast=False)]),
            label("Label", str(i + 1), (14, 0), (40, 40), 22, "#FFFFFF")]) for i in range(6)])
    tabs["Components"] = [{"Type": "ToggleGroup"}]
    cells = []
    for i in range(24):
        c = pack_cell("Cell%d" % i, False)["Root"]
        c.pop("AnchorMin"); c.pop("AnchorMax"); c.pop("Pivot")
        c["Position"] = [-250 + (i % 6) * 100, 150 - (i // 6) * 104]
        cells.append(c)
    house = node("House", (290, -10), (600, 600), [img("Panel_Inner")], [
        tabs,
        node("m_HousePage", (0, -60), (600, 460), children=[node("m_ViewItems", (0, 0), (600, 460), children=cells)]),
        node("m_LockPage", (0, -60), (600, 460), children=[
            node("LockIcon", (0, 80), (96, 96), [img("stage_lock_icon", raycast=False)]),
            label("LockTip", "观看视频解锁仓库", (0, 10), (400, 36), 24),
            # Where the videos are: any rewarded video of the game counts, not one on this page.
            label("LockHint", "游戏中每观看一次奖励视频（如离线奖励、染色）都计入进度", (0, -24), (560, 28), 18, "#9AA7BD"),
            node("ProgressBack", (0, -60), (400, 30), [img("UI_SliderBack", raycast=False)], [
                node("m_ProgressSlider", size=(0, 0), stretch=True, comps=[img("UI_SliderFill", raycast=False, ImageType="Filled")]),
                label("m_ProgressTxt", "0/40", (0, 0), (400, 30), 20, "#FFFFFF")]),
        ], active=False),
    ])
    bag = node("BagArea", (-310, -10), (560, 600), [img("Panel_Inner")], [
        node("m_EffectTrans", (0, 0), (420, 420), [img("Ring_Outer", raycast=False)]),
        label("m_CapacityTxt", "", (0, 270), (300, 36), 20),
        grid("m_LoopView", (0, -24), (540, 540), 5)])
    panel = node("Panel", (0, 0), (1220, 700), [img("UI_Panel")], [
        label("Title", "仓库", (0, 320), (200, 44), 30, "#F4D487"), bag, house, close_button()])
    return form("GameLogic.UIHouseEquipForm", "UIHouseEquipForm", [node("Dim", size=(0, 0), stretch=True, comps=[img("Dungeon_Dim")]), panel])


# ---- Property sheet and book ----

PROPERTY_LINES = [
    ("m_AttackTxt", "攻击"), ("m_ArrmorTxt", "护甲"), ("m_HealthTxt", "生命"), ("m_AttackSpeedTxt", "攻击速度"),
    ("m_CDTxt", "冷却缩减"), ("m_CriticalTxt", "暴击率"), ("m_CriticalDamageTxt", "暴击伤害"), ("m_DodgeTxt", "闪避"),
    ("m_DamageTxt", "伤害加成"), ("m_DamageReduceTxt", "伤害减免"), ("m_EnergyMaxTxt", "能量上限"), ("m_HealthBallTxt", "血球回复"),
    ("m_EnergyRecoverTxt", "能量回复"), ("m_HealthRecoverTxt", "生命回复"), ("m_MoveSpeedTxt", "移动速度"),
    ("m_EliteDamageTxt", "精英伤害"), ("m_EliteReduceTxt", "精英减伤"), ("m_RemoteDamageTxt", "远程伤害"),
    ("m_RangeDamageTxt", "范围伤害"), ("m_MeleeDamageTxt", "近战伤害"), ("m_RemoteReduceTxt", "远程减伤"),
    ("m_RangeReduceTxt", "范围减伤"), ("m_MeleeReduceTxt", "近战减伤"), ("m_PhysicsDamageTxt", "物理伤害"),
    ("m_IceDamageTxt", "冰霜伤害"), ("m_FireDamageTxt", "火焰伤害"), ("m_LightningDamageTxt", "闪电伤害"),
    ("m_ToxinDamageTxt", "毒素伤害"), ("m_DivineDamageTxt", "神圣伤害"), ("m_PhysicsReduceTxt", "物理减伤"),
    ("m_IceReduceTxt", "冰霜减伤"), ("m_FireReduceTxt", "火焰减伤"), ("m_LightningReduceTxt", "闪电减伤"),
    ("m_ToxinReduceTxt", "毒素减伤"), ("m_DivineReduceTxt", "神圣减伤"),
]


def property_form():
    rows = []
    for i, (field, name) in enumerate(PROPERTY_LINES):
        col, row = i % 3, i // 3
        rows.append(node("Row%d" % i, (-340 + col * 340, 250 - row * 44), (320, 40), [img("Panel_Row", raycast=False)], [
            label("Name", name, (-80, 0), (150, 36), 20, "#F4D487", "MiddleLeft"),
            label(field, "0", (80, 0), (150, 36), 20, "#FFFFFF", "MiddleRight")]))
    panel = node("Panel", (0, 0), (1080, 640), [img("Panel_Detail")], [
        label("Title", "属性", (0, 292), (200, 44), 30, "#F4D487")] + rows + [close_button()])
    return form("GameLogic.UIPropertyForm", "UIPropertyForm", [panel], page=True)


def book_form():
    panel = node("Panel", (0, 0), (1220, 700), [img("UI_Panel")], [
        label("Title", "装备图鉴", (0, 320), (240, 44), 30, "#F4D487"),
        grid("m_ScrollView", (0, -24), (1180, 620), 7, 12, 12), close_button()])
    return form("GameLogic.UIEquipBookForm", "UIEquipBookForm", [node("Dim", size=(0, 0), stretch=True, comps=[img("Dungeon_Dim")]), panel])


if __name__ == "__main__":
    write("PackViewItemPrefab_Equip.json", pack_cell("PackViewItemPrefab_Equip", False))
    write("PackViewItemPrefab_Resolve.json", pack_cell("PackViewItemPrefab_Resolve", True))
    write("EquipItem.json", book_cell())
    write("UIEquipForm.json", equip_form())
    write("UIEquipInforForm.json", infor_form())
    write("UIResolveForm.json", resolve_form())
    write("UIHouseEquipForm.json", house_form())
    write("UIPropertyForm.json", property_form())
    write("UIEquipBookForm.json", book_form())
