#!/usr/bin/env python3
"""Writes the layouts of the reward pages: the offline reward page (content/ui/UIOfflineRewardForm.json,
with its own list row "DungeonItem"), the sign-in page (UIDailyBonusForm.json), the challenge
rewards (UIChallengeRewardForm.json, with its row "RewardItem") and the month card
(UIMonthRewardForm.json). Run after a change:
    python3 content/ui/generate/reward_layouts.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from equip_layouts import button, close_button, form, img, label, node, txt, write  # noqa: E402

GOLD = "#F4D487"
GREEN = "#B2FF5E"
HERE = os.path.dirname(os.path.abspath(__file__))
CONFIG = os.path.normpath(os.path.join(HERE, "..", "..", "config"))
TABLES = os.path.normpath(os.path.join(HERE, "..", "..", "tables"))
FRAMES = {"Common": "Frame_Type1_01", "Rare": "Frame_Type1_03", "Epic": "Frame_Type1_04", "Legend": "Frame_Type1_05"}
SYMBOLS = ["", "万", "亿"]


def props():
    with open(os.path.join(TABLES, "DRPropDataTable.json"), encoding="utf-8") as f:
        return {row["Type"]: row for row in json.load(f)}


def count_text(n):
    # As the game writes counts: 4 digits and a unit from 10000 on.
    i = 0
    v = float(n)
    while v >= 10000 and i < len(SYMBOLS) - 1:
        v /= 10000
        i += 1
    s = ("%.2f" % v).rstrip("0").rstrip(".") if i else str(int(v))
    return s + SYMBOLS[i]


def list_view(name, pos, size, template):
    return node(name, pos, size, [img("Panel_Inner"), {"Type": "RectMask"}, {"Type": "ScrollRect", "Content": "Content"},
                                  {"Type": "RecycledList", "Spacing": 8, "PaddingTop": 10, "PaddingLeft": 10}],
                [{"Name": "Content", "AnchorMin": [0, 1], "AnchorMax": [1, 1], "Pivot": [0, 1], "Size": [0, 0],
                  "Position": [0, 0], "Children": [template]}])


def glow(name="m_FlashObj", size=(110, 110), pos=(0, 0)):
    return node(name, pos, size, [img("Dungeon_Flash", raycast=False)], active=False)


def claimed(name="m_RewardObj", pos=(0, 0), size=(80, 40)):
    return node(name, pos, size, [img("Dungeon_Claimed", raycast=False)], [
        label("Label", "已领取", (0, 0), size, 18, "#FFFFFF")], active=False)


# ---- Offline reward page ----

def offline_row():
    # The page's own list row: a dungeon level with its passed or locked mark.
    return node("DungeonItem", (0, 0), (300, 64), [img("Dungeon_Row"), {"Type": "Button"}], [
        label("m_LevelText", "", (-30, 0), (220, 40), 20, "#FFFFFF", "MiddleLeft"),
        node("m_PassObj", (112, 0), (60, 28), [img("Tag_Worn", raycast=False)], [
            label("Label", "已达成", (0, 0), (60, 28), 15, "#FFFFFF")], active=False),
        node("m_LockObj", (120, 0), (32, 32), [img("stage_lock_icon", raycast=False)], active=False),
    ], anchor=(0, 1), pivot=(0, 1))


def reward_slot(i, icon, quality, pos):
    return node("m_RewardObj%d" % i, pos, (110, 130), children=[
        node("Frame", (0, 14), (96, 96), [img(FRAMES[quality], raycast=False)]),
        node("Icon", (0, 14), (72, 72), [img(icon, raycast=False)]),
        label("m_RewardTxt", "0", (0, -52), (110, 26), 20, "#FFFFFF"),
    ])


def offline_form():
    with open(os.path.join(CONFIG, "GameRewardMonoData.json"), encoding="utf-8") as f:
        data = json.load(f)
    table = props()
    # Slot i + 1 shows the prop that reward i of the rows has (the longest row gives the order).
    longest = max(data["m_OfflineRewardData"], key=lambda r: len(r["Rewards"]))
    slots = [reward_slot(0, "ItemIcon_Exp", "Legend", (-150, 0))]
    for i, reward in enumerate(longest["Rewards"]):
        row = table[reward["Type"]]
        slots.append(reward_slot(i + 1, row["Icon"], row["Quality"], (-150 + (i + 1) * 120, 0)))
    tasks = [node("m_TaskTxt%d" % i, (0, 70 - i * 30), (420, 32), [txt("", 19, "#FFFFFF", "MiddleLeft", "PictureText")])
             for i in range(len(data["m_OfflineTimeTask"]))]
    times = node("Times", (190, 200), (560, 80), [img("Panel_Row", raycast=False)], [
        label("TimeLabel", "离线时间", (-200, 18), (120, 30), 20, GOLD, "MiddleLeft"),
        label("m_OfflineTimeTxt", "00:00:00", (-60, 18), (160, 30), 22, "#FFFFFF", "MiddleLeft"),
        label("MaxLabel", "离线上限", (-200, -18), (120, 30), 20, GOLD, "MiddleLeft"),
        label("m_OfflineMaxTimeTxt", "01:00:00", (-60, -18), (160, 30), 22, "#FFFFFF", "MiddleLeft"),
        button("m_OpenUpgradeBtn", "提升收益", (190, 0), (150, 52), "button_small_blue", 22),
    ])
    rewards = node("Rewards", (190, 60), (560, 180), [img("Panel_Inner", raycast=False)], [
        label("m_OfflineTxt", "每分钟可得:(<color=red>离线奖励 x1</color>)", (0, 68), (540, 32), 20, GOLD),
        node("Slots", (0, -16), (540, 130), children=slots),
    ])
    task_panel = node("Tasks", (190, -130), (560, 190), [img("Panel_Inner", raycast=False)], [
        label("Title", "速通关卡可提升离线上限", (0, 74), (540, 30), 20, GOLD),
        node("Lines", (0, -28), (440, 180), children=tasks),
    ])
    claims = node("Claims", (190, -268), (560, 64), children=[
        button("m_GetRewardBtn", "领取", (-120, 0), (180, 60), "button_small_green", 26),
        button("m_ADGetRewardBtn", "看视频双倍", (120, 0), (180, 60), "button_small_Legend", 24),
    ])
    upgrade = node("m_RewardPageObj", (0, 0), (0, 0), stretch=True, active=False, comps=[img("Dungeon_Dim")], children=[
        node("Panel", (0, 0), (520, 380), [img("Panel_Detail")], [
            label("Title", "提升离线收益", (0, 150), (300, 40), 28, GOLD),
            label("CurLabel", "当前加成", (-110, 70), (160, 34), 22, GOLD),
            label("m_CurLevelTxt", "+0%", (-110, 30), (160, 40), 28, "#FFFFFF"),
            node("Arrow", (0, 40), (40, 40), [img("Arrow_Right", raycast=False)]),
            label("NextLabel", "下级加成", (110, 70), (160, 34), 22, GOLD),
            label("m_NextLevelTxt", "+100%", (110, 30), (160, 40), 28, GREEN),
            node("Cost", (0, -50), (360, 44), [img("Panel_Row", raycast=False)], [
                node("Diamond", (-140, 0), (34, 34), [img("Tex_Res_Diamond", raycast=False)]),
                label("m_NeedDiamondTxt", "0/1000", (20, 0), (260, 36), 22, "#FFFFFF")]),
            button("m_UpgradeBtn", "提升", (0, -130), (180, 56), "button_small_green", 24),
            node("m_UpgradeCloseBtn", (-10, -10), (48, 48), [img("Btn_Close"), {"Type": "Button"}], anchor=(1, 1), pivot=(1, 1)),
        ])])
    panel = node("Panel", (0, 0), (1000, 640), [img("Panel_Detail")], [
        label("m_TitleTxt", "离线奖励", (0, 286), (300, 44), 30, GOLD),
        label("ListTitle", "离线收益关卡", (-330, 230), (300, 34), 20, GOLD),
        list_view("m_ScrollView", (-330, -40), (320, 500), offline_row()),
        times, rewards, task_panel, claims, close_button()])
    return form("GameLogic.UIOfflineRewardForm", "UIOfflineRewardForm", [panel, upgrade], page=True)


# ---- Sign-in page ----

def day_entry(i, pos):
    return node("m_Item%d" % i, pos, (160, 200), [img("Cell_Back"), {"Type": "Button"}], [
        glow(size=(156, 196)),
        label("Day", "第%d天" % (i + 1), (0, 78), (150, 30), 20, GOLD),
        node("Frame", (0, 22), (84, 84), [img("Frame_Type1_02", raycast=False)]),
        node("m_Icon", (0, 22), (64, 64), [img("Tex_Res_Gold", raycast=False)]),
        label("m_ValueTxt", "0", (0, -38), (150, 24), 18, GREEN),
        label("m_NameTxt", "", (0, -68), (150, 26), 18, "#FFFFFF"),
        claimed(pos=(0, 22), size=(100, 40)),
    ])


def daily_form():
    entries = [day_entry(i, (-360 + i * 180, 110)) for i in range(5)]
    entries += [day_entry(i + 5, (-270 + i * 180, -110)) for i in range(4)]
    panel = node("Panel", (0, 0), (1000, 600), [img("Panel_Detail")], [
        label("m_TitleTxt", "每日签到", (0, 266), (300, 44), 30, GOLD),
        node("Days", (0, -10), (960, 460), children=entries),
        node("m_RewardObj", (0, -262), (300, 36), [img("Panel_Row", raycast=False)], [
            label("Label", "今日已签到，明日再来", (0, 0), (300, 34), 20, GREEN)], active=False),
        close_button()])
    dim = node("Dim", (0, 0), (0, 0), stretch=True, comps=[img("Dungeon_Dim")])
    return form("GameLogic.UIDailyBonusForm", "UIDailyBonusForm", [dim, panel])


# ---- Challenge rewards ----

def challenge_entry(name, pos):
    return node(name, pos, (260, 96), [img("Panel_Row"), {"Type": "Button"}], [
        glow(size=(256, 92)),
        node("m_Frame", (-80, 0), (84, 84), [img("Frame_Type1_02", raycast=False)]),
        node("m_Icon", (-80, 0), (64, 64), [img("Tex_Res_Diamond", raycast=False)]),
        label("m_NameTxt", "", (40, 16), (150, 30), 20, "#FFFFFF", "MiddleLeft"),
        label("m_ValueTxt", "0", (40, -18), (150, 28), 20, GREEN, "MiddleLeft"),
        claimed(pos=(-80, 0)),
    ])


def challenge_row():
    return node("RewardItem", (0, 0), (900, 110), [img("Dungeon_Row")], [
        label("m_LevelTxt", "", (-320, 0), (220, 40), 22, "#FFFFFF", "MiddleLeft"),
        challenge_entry("FreeItem", (-20, 0)),
        challenge_entry("ADItem", (290, 0)),
    ], anchor=(0, 1), pivot=(0, 1))


def challenge_form():
    header = node("Header", (0, 190), (920, 36), children=[
        label("LevelLabel", "通关关卡", (-320, 0), (220, 34), 20, GOLD, "MiddleLeft"),
        label("FreeLabel", "免费奖励", (-20, 0), (260, 34), 20, GOLD),
        label("ADLabel", "高级奖励", (290, 0), (260, 34), 20, GOLD)])
    ads = node("m_ADObj", (0, 236), (600, 40), [img("Panel_Row", raycast=False)], [
        label("Label", "观看视频累计解锁高级奖励:", (-135, 0), (310, 36), 20, GOLD, "MiddleRight"),
        label("m_ADPropgressTxt", "<color=red>0</color>/250自动解锁", (150, 0), (250, 36), 20, "#FFFFFF", "MiddleLeft")])
    high = node("m_HightObj", (0, 236), (600, 40), [img("Panel_Row", raycast=False)], [
        label("Label", "高级奖励已解锁", (0, 0), (580, 36), 20, GREEN)], active=False)
    panel = node("Panel", (0, 0), (1000, 640), [img("Panel_Detail")], [
        label("m_TitleTxt", "挑战奖励", (0, 290), (300, 44), 30, GOLD), ads, high, header,
        list_view("m_ScrollView", (0, -70), (940, 480), challenge_row()),
        close_button()])
    dim = node("Dim", (0, 0), (0, 0), stretch=True, comps=[img("Dungeon_Dim")])
    return form("GameLogic.UIChallengeRewardForm", "UIChallengeRewardForm", [dim, panel])


# ---- Month card ----

MONTH = [("Diamond", 100), ("Gold", 200000), ("CommonMat", 1000), ("RareMat", 800), ("EpicMat", 600), ("LegendMat", 400),
         ("GemDebris", 1000), ("SoulStone", 250), ("MagicStone", 100), ("SkillStone", 10)]


def month_cell(i, prop, amount, pos, table):
    row = table[prop]
    return node("Cell%d" % i, pos, (130, 150), [img("Cell_Back", raycast=False)], [
        node("Frame", (0, 20), (96, 96), [img(FRAMES[row["Quality"]], raycast=False)]),
        node("Icon", (0, 20), (72, 72), [img(row["Icon"], raycast=False)]),
        label("Name", row["Name"], (0, -42), (126, 24), 17, "#FFFFFF"),
        label("Count", count_text(amount), (0, -64), (126, 22), 18, GREEN),
        # Marker 0 marks the account's diamonds as taken today, the others the role's bundle.
        claimed("GetRewardTip%d" % i, (0, 20), (96, 36)),
    ])


def month_form():
    table = props()
    cells = [month_cell(i, p, a, (-300 + (i % 5) * 150, 90 - (i // 5) * 170), table) for i, (p, a) in enumerate(MONTH)]
    panel = node("Panel", (0, 0), (900, 600), [img("Panel_Detail")], [
        label("m_TitleTxt", "月卡", (0, 266), (300, 44), 30, GOLD),
        label("Hint", "开通月卡后每日可领取（钻石每个账号每日一次）", (0, 222), (820, 30), 19, "#B8B0A0"),
        node("Cells", (0, 0), (800, 340), children=cells),
        label("m_LeftDayTxt", "", (-250, -230), (300, 36), 22, "#FFFFFF", "MiddleLeft"),
        node("m_GetRewardBtn", (60, -230), (200, 60), [img("button_small_green"), {"Type": "Button"}], [
            label("m_UnlockTipTxt", "领取", (0, 0), (196, 56), 26, "#FFFFFF")]),
        button("m_GoVorlixBtn", "开通月卡", (290, -230), (180, 60), "button_small_Legend", 24),
        node("m_LockTip", (-250, -230), (300, 40), [img("Panel_Row", raycast=False)], [
            label("Label", "尚未开通月卡", (0, 0), (296, 36), 20, "#FF7A6A")], active=False),
        close_button()])
    return form("GameLogic.UIMonthRewardForm", "UIMonthRewardForm", [panel], page=True)


def main():
    write("UIOfflineRewardForm.json", offline_form())
    write("UIDailyBonusForm.json", daily_form())
    write("UIChallengeRewardForm.json", challenge_form())
    write("UIMonthRewardForm.json", month_form())


if __name__ == "__main__":
    main()
