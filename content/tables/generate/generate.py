#!/usr/bin/env python3
"""Writes the large config-table sources (equipment, skills, levels, forge,
pet levels, property ranges, property names, sounds) into content/tables.

Deterministic: no randomness, no clock; running it twice gives the same bytes.
Standard library only. Run: python3 content/tables/generate/generate.py
"""

import importlib
import json
import math
import os

OUT_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

CAREERS = ["Warrior", "Archer", "Magic", "TwoSword", "SwordShield", "Assassin", "Summon"]
CAREER_VALUE = {name: i + 1 for i, name in enumerate(CAREERS)}
CAREER_NAME = {"Warrior": "狂战士", "Archer": "弓箭手", "Magic": "魔法师", "TwoSword": "双手剑",
               "SwordShield": "剑盾士", "Assassin": "刺客", "Summon": "召唤师"}
SLOTS = ["Head", "Shoulder", "Hand", "Shoes", "Armor", "Belt", "Weapon", "SubWeapon", "Ring", "Necklace"]
QUALITIES = ["Common", "Rare", "Epic", "Legend", "Inherit", "Mythic"]


def write_table(name, rows):
    path = os.path.join(OUT_DIR, name + ".json")
    lines = [json.dumps(row, ensure_ascii=False, separators=(", ", ": ")) for row in rows]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("[\n  " + ",\n  ".join(lines) + "\n]\n")
    print("%-26s %4d rows" % (name, len(rows)))


def f32(x):
    """Rounds to a short decimal so the value survives a float round trip as written."""
    return float("%.4g" % x)


# ---------------------------------------------------------------- sounds

SOUND_NAMES = {
    1000: "Sound_Hit", 1001: "Sound_EnemyAttack", 1002: "Sound_EnemyShoot", 1003: "Sound_Blink",
    1004: "Sound_ShieldHit", 1005: "Sound_Swing", 1006: "Sound_Arrow", 1007: "Sound_Magic",
    1008: "Sound_Summon", 1009: "Sound_Strike", 1016: "Sound_PickupEquip", 1017: "Sound_PickupGold",
    1018: "Sound_GoldLand", 1021: "Sound_BossStrike", 1022: "Sound_BossDie", 1023: "Sound_Lose",
    1024: "Sound_BossPhase", 1025: "Sound_BossAppear", 1026: "Sound_Thunder", 1027: "Sound_Burst",
    1028: "Sound_ShieldThrow", 1029: "Sound_Explosion", 1030: "Sound_SpearStrike", 1031: "Sound_KnightStrike",
    1032: "Sound_Buff", 1033: "Sound_Heal", 1037: "Sound_Dash",
}


def sounds():
    rows = []
    for sid in range(1000, 1041):
        rows.append({"Id": sid, "AssetName": SOUND_NAMES.get(sid, "Sound_%d" % sid), "Priority": 0,
                     "Loop": False, "Volume": 0.8, "SpatialBlend": 0.0, "MaxDistance": 30.0})
    return rows


# ---------------------------------------------------------------- levels

REGIONS = ["新手森林", "幽暗沼泽", "荒芜矿洞", "熔岩峡谷", "冰封雪原", "亡灵墓地", "雷鸣高地", "迷雾山谷", "沉没神殿",
           "黄沙古城", "毒雾丛林", "寒铁要塞", "血色荒原", "星陨之地", "龙骨山脉", "虚空回廊", "天空遗迹", "诸神之巅",
           "灰烬王座", "永夜荒野", "血月古堡", "碎星海岸", "风暴之眼", "白骨荒漠", "冥河渡口", "炎魔熔炉", "霜龙巢穴",
           "天火祭坛", "暗影王庭", "混沌边境"]
# Menu features open once these levels are cleared; their rows show the feature's icon.
SYSTEM_ICONS = {10: "Icon_System_Pet", 15: "Icon_System_Cloth", 20: "Icon_System_Gem", 25: "Icon_System_Resolve",
                35: "Icon_System_Refine", 45: "Icon_System_Forge", 89: "Icon_System_Cast", 99: "Icon_System_Enhance",
                109: "Icon_System_Suit", 179: "Icon_System_Craft"}
# Row 180 serves every boss dungeon (and classical level 180); rows 181 to 299 go on with the long
# curve; the last row is the abyss, shared by every classical level from it on.
BOSS_ROW = 180
LEVEL_COUNT = 300
# The boss row's own enemy health power and attack factor (see battle_levels).
BOSS_DUNGEON_HEALTH = 1.1
BOSS_DUNGEON_ATTACK = 0.03
# Damage to enemies on a material row is divided by (game level - 179) to this power.
MATERIAL_DAMAGE_POWER = 1.55


def level_quality(level):
    if level == BOSS_ROW or level == LEVEL_COUNT:
        return 6
    if level <= 10:
        return 1
    if level <= 30:
        return 2
    if level <= 80:
        return 3
    if level <= 130:
        return 4
    return 5


# From this level on enemies harden faster: measured with the autopilot, every career cleared
# levels 1 to 100 in its first hour and levels 100 to 140 in its second without a single rebirth.
# (With attack rising 8 % of the base a level from here and a real fight every fifth level, the
# careers lost 20 % to 70 % of their second hour's battles; at 5 % and a fight every tenth level the
# fights at 130 and 140 held some careers for twenty battles, and at 2.5 % the archer lost 38 of 38;
# at 0.5 % and 0.00125 of health power a level, 30 minutes from level 110-130 cost 0 % to 17 % of the
# battles, but 74 % for the archer, which also loses 70 % there with no hardening at all.)
HARDENING_FROM = 90


def hardened_health(level):
    return 1.0 + 0.6 * (level - 1) / 179.0 + 0.0015 * max(level - HARDENING_FROM, 0)


def hardened_attack(level):
    return 1.0 + max(level - 24, 0) * 0.01 + 0.0065 * max(level - HARDENING_FROM, 0)


# From this level on the enemies grow by a steady share a level instead: a role's items follow its
# own level, which stops at 50 in its third hour, so from here on the curve has to keep pace with
# what enhancing, forging, peak points and better qualities add; from SLOW_FROM on, slower still.
# Measured with four autopilot hours per career: going on with the hardened curve, the real fights
# from 160 on held every career for 20 to 100 battles in hours three and four (60-100 % lost); with
# 2 % health and 0.8 % attack a level from here the fourth hour still lost 30-80 %; with these rates
# most careers lose 5-30 % of each hour's battles and clear 35-60 levels in the fourth.
STEADY_FROM = 140
SLOW_FROM = 190
STEADY_GROWTH = (1.018, 1.0075)  # health, attack per level
SLOW_GROWTH = (1.014, 1.0055)


def steady_growth(level, which):
    """How much harder in health (which 0) or attack (1) a level past STEADY_FROM is than that level."""
    steady = min(level, SLOW_FROM) - STEADY_FROM
    slow = max(level - SLOW_FROM, 0)
    return STEADY_GROWTH[which] ** steady * SLOW_GROWTH[which] ** slow


def long_health(level):
    """The enemy health power of a level: its enemies have base health x level^power."""
    if level <= STEADY_FROM:
        return hardened_health(level)
    health = STEADY_FROM ** hardened_health(STEADY_FROM) * steady_growth(level, 0)
    return math.log(health) / math.log(level)


def long_attack(level):
    """The enemy attack factor of a level: its enemies have base attack x level x factor."""
    if level <= STEADY_FROM:
        return hardened_attack(level)
    return STEADY_FROM * hardened_attack(STEADY_FROM) * steady_growth(level, 1) / level


# From here on every fifth level is a real fight: with one in ten, a role that had outgrown the
# curve passed the few of its second and third hours at the first try and lost nothing there.
FIGHTS_EVERY_FIFTH_FROM = 120


def no_rebirth(level, q):
    """Levels where a fallen role loses the battle: every tenth level from 20 on (every fifth from
    FIGHTS_EVERY_FIFTH_FROM), the real fights of each world; the boss row and the abyss keep the
    rebirth."""
    step = 5 if level >= FIGHTS_EVERY_FIFTH_FROM else 10
    return q < 6 and level >= 20 and level % step == 0


# The real fights from FIGHT_FROM on are harder than the curve around them, by FIGHT_HARDENING
# (health, attack) up to FIGHT_FADE, by less each tenth level after, and by a floor from FIGHT_TO
# on (moving to its value at FLOOR_TOP); the levels around them, on which the later hours' curve rests,
# stay as they are. On the bare
# curve the strongest careers won every real fight at the first try and whole hours held no loss.
# The autopilot, like a steady player, goes back a level for a few battles after a loss, so a fight
# that holds a role costs a share of its battles, not the hour: measured with four autopilot hours
# per career, x1.7/x2.2 fading to none at 150 put 29 of 42 hours at 5-35 % lost without that rule
# (walls of 50-84 % for the slowest careers, none for the fastest), and 37 of 42 with it and a floor
# of x1.3/x1.5 past 150 (the five outside all under 5 %, four of them second hours). Once the
# autopilot kept its cast Mythics (and crafted them), that floor and a fight every tenth level
# before 150 left 15 of 42 hours under 5 %; this floor, the fights from 120 and the steeper curve
# from 90 left 1 to 7 of 42 under 5 % from one run to the next, none above 35 %.
FIGHT_FROM = 80
FIGHT_FADE = 110
FIGHT_TO = 180
FIGHT_HARDENING = (2.3, 2.45)
FLOOR_TOP = 200
FIGHT_FLOOR = ((2.25, 2.4), (2.1, 2.3))  # at FIGHT_TO, and from FLOOR_TOP on


def fight_floor(level):
    share = max(0.0, min(1.0, (level - FIGHT_TO) / float(FLOOR_TOP - FIGHT_TO)))
    return tuple(low + (high - low) * share for low, high in zip(*FIGHT_FLOOR))


def fight_hardening(level, q):
    """(health, attack) factors of a level's enemies over the curve."""
    if not no_rebirth(level, q) or level < FIGHT_FROM:
        return (1.0, 1.0)
    share = max(0.0, min(1.0, (FIGHT_TO - level) / float(FIGHT_TO - FIGHT_FADE)))
    return tuple(floor + (factor - floor) * share for factor, floor in zip(FIGHT_HARDENING, fight_floor(level)))


def battle_levels():
    tips = {1: "击败源源不断的敌人，最后击败首领。", 2: "敌人中开始出现精英，留意它们的技能。",
            3: "首领会掉落传说装备，凑齐套装更强大。", 4: "敌人越发凶猛，记得强化装备。",
            5: "高难度区域，部分关卡禁止更换装备技能。", 6: "深渊每一层都更加危险，只掉落珍贵材料。"}
    rows = []
    for level in range(1, LEVEL_COUNT + 1):
        q = level_quality(level)
        name = "%s%d" % (REGIONS[(level - 1) // 10], (level - 1) % 10 + 1)
        if q <= 2:
            drops = {"Common": 70.0 - 15.0 * (q - 1), "Rare": 25.0 + 10.0 * (q - 1), "Epic": 5.0 + 3.0 * (q - 1),
                     "Legend": 0.0}
        else:
            drops = {"Common": max(40.0 - 10.0 * (q - 3), 10.0), "Rare": 35.0, "Epic": 20.0 + 5.0 * (q - 3),
                     "Legend": 2.0 + 2.0 * (q - 3), "Inherit": 0.5 * (q - 2), "Mythic": 0.1 * (q - 2)}
        hard = q == 5 and level % 10 == 0
        # The first world (levels 1-30) is tuned with the battle harness: enemies start weaker and
        # harden ever faster, rewards come early; from level 31 the long curve takes over.
        if level <= 30:
            t = (level - 1) / 29.0
            health = 0.6 + 0.5 * t * t
            # From level 15 the health grows slowly, 1 % a level, up to the long curve's start:
            # measured with the autopilot, the careers without their skills win levels 15 to 30 in
            # one to one and a half minutes with a few rebirths (on the steeper curve levels 26 to
            # 30 took three to four minutes and up to 14 rebirths). Level 31 is a step up.
            if level >= 15:
                health = 0.6 + 0.5 * (13 / 29.0) ** 2 + 0.01 * (level - 14)
            reward = round(58.0 * math.sqrt(t))
        else:
            health = long_health(level)
            reward = min(2 * (level - 1), 300)
        attack = long_attack(level)
        harder_health, harder_attack = fight_hardening(level, q)
        if harder_health != 1.0:
            health += math.log(harder_health) / math.log(level)
        attack *= harder_attack
        if level == BOSS_ROW:
            # This row plays every boss dungeon (the four bosses in a row on one life, boss dungeon n
            # at game level n + 179, their damage taken divided by n^1.55). On the long curve a
            # level-50 role in level-50 Mythic items died to the first boss in 18 s, so the row has
            # a scale of its own, tuned with the battle harness for such a build to clear dungeon 1
            # in about two minutes and to fall far short of dungeon 10.
            health = BOSS_DUNGEON_HEALTH
            attack = BOSS_DUNGEON_ATTACK
        elif level == LEVEL_COUNT:
            # The abyss divides damage by (level - 179)^1.55 from its first level on; its own health
            # power makes that level 3 % harder than the row before it, and each level beyond
            # hardens by the divisor alone, about 1.3 % a level and less the deeper it goes.
            before = (level - 1) ** long_health(level - 1)
            divisor = (level - 179) ** MATERIAL_DAMAGE_POWER
            health = math.log(before * 1.03 / divisor) / math.log(level)
        if level == LEVEL_COUNT or level == BOSS_ROW:
            name = "深渊{0}层" if level == LEVEL_COUNT else "深渊之门{0}"
        rows.append({
            "Id": level,
            "DungeonName": name,
            "DungeonQuality": q,
            "EnemyAttackMultiply": f32(attack),
            "EnemyHealthMultiply": f32(health),
            "RewardQuality": {1: "Epic", 2: "Epic", 3: "Legend", 4: "Legend", 5: "None", 6: "Legend"}[q],
            "Duration": 300 if q in (1, 2, 6) else 240,
            "MaxEnemy": min(20 + level // 3, 80),
            "ExpUp": reward,
            "GoldUp": reward,
            "Rebirth": not no_rebirth(level, q),
            "ChangeEquip": not hard,
            "SystemIcon": SYSTEM_ICONS.get(level, ""),
            "LevelTip": tips[q],
            "EquipDropRate": {k: f32(v) for k, v in drops.items()},
            "IsSuit": {1: 0.0, 2: 0.0, 3: 5.0, 4: 10.0, 5: 15.0, 6: 10.0}[q],
        })
    return rows


# ---------------------------------------------------------------- forge and pet levels

def forge_levels():
    rows = []
    for level in range(0, 101):
        if level < 25:
            mat = "RareMat"
        elif level < 50:
            mat = "EpicMat"
        elif level < 75:
            mat = "LegendMat"
        else:
            mat = "GodStone"
        rows.append({"Level": level, "Health": 200 * level, "Attack": 20 * level,
                     "CostGold": 20000 * (level + 1), "CostPropType": mat, "CostPropNumber": 10 + 5 * level})
    return rows


def pet_levels():
    rows = []
    for level in range(1, 51):
        rows.append({"Level": level, "Attack": 10 * level + level * level // 5, "Health": 100 * level + 2 * level * level,
                     "Cost": int(round(2000 * math.pow(level, 1.3), -2))})
    return rows


# ---------------------------------------------------------------- properties

# (name, shown with a percent sign)
PROPERTY_NAMES = [
    ("攻击", False), ("攻击百分比", True), ("护甲", False), ("护甲百分比", True), ("生命", False), ("生命百分比", True),
    ("攻速", True), ("冷却缩减", True), ("暴击率", True), ("暴击伤害", True), ("闪避", True), ("伤害加成", True),
    ("伤害减免", True), ("能量上限", False), ("移速", True), ("每秒生命回复", False), ("生命瓶回复", True),
    ("每秒能量回复", False), ("精英伤害加成", True), ("精英伤害减免", True), ("范围伤害", True), ("远程伤害", True),
    ("近战伤害", True), ("范围伤害减免", True), ("远程伤害减免", True), ("近战伤害减免", True), ("元素伤害", True),
    ("物理伤害", True), ("火焰伤害", True), ("冰寒伤害", True), ("闪电伤害", True), ("神圣伤害", True), ("毒素伤害", True),
    ("物理伤害减免", True), ("火焰伤害减免", True), ("冰寒伤害减免", True), ("闪电伤害减免", True), ("神圣伤害减免", True),
    ("毒素伤害减免", True), ("远|近|范围伤害", True), ("全伤害减免", True), ("全元素伤害减免", True), ("拾取数量", False),
    ("能量消耗", True), ("燃烧伤害提升", True), ("流血伤害提升", True),
]
PROPERTY_TYPES = [
    "Attack", "AttackRate", "Armor", "ArmorRate", "Health", "HealthRate", "AttackSpeed", "CD", "Critical",
    "CriticalDamage", "Dodge", "DamageAdd", "DamageReduce", "EnergyMaxAdd", "MoveSpeed", "HealthRecover",
    "HealthBallRecover", "EnergyRecover", "EliteDamageAdd", "EliteDamageReduce", "RangeDamage", "RemoteDamage",
    "MeleeDamage", "RangeDamageReduce", "RemoteDamageReduce", "MeleeDamageReduce", "ElementDamage", "PhysicalDamage",
    "FireDamage", "IceDamage", "LightningDamage", "DivineDamage", "ToxinDamage", "PhysicalDamageReduce",
    "FireDamageReduce", "IceDamageReduce", "LightningDamageReduce", "DivineDamageReduce", "ToxinDamageReduce",
    "AllDamageAdd", "AllDamageReduce", "AllElementDamageReduce", "PickupNumberAdd", "CostEnergy", "FireDamageUp",
    "BloodDamageUp",
]


def property_data():
    return [{"PropertyType": t, "Name": n, "IsPercent": p} for t, (n, p) in zip(PROPERTY_TYPES, PROPERTY_NAMES)]


# Main property and random-property weights of each slot. The main property (and MoveSpeed on shoes)
# stays out of the pool, and no pool holds a group together with one of its members, so a drawn
# property never lands on a type the item already has.
EQUIP_PROPERTY = [
    ("Head", "Health", 1.0, [("HealthRate", 10), ("Critical", 5), ("DamageReduce", 8), ("EliteDamageReduce", 5),
                             ("AllElementDamageReduce", 6), ("HealthRecover", 6)]),
    ("Shoulder", "Armor", 1.0, [("Health", 10), ("HealthRate", 8), ("AllDamageReduce", 6), ("CD", 5),
                                ("EnergyMaxAdd", 5)]),
    ("Hand", "Attack", 1.0, [("AttackRate", 8), ("AttackSpeed", 10), ("Critical", 8), ("CriticalDamage", 6),
                             ("AllDamageAdd", 5)]),
    ("Shoes", "Health", 0.8, [("Dodge", 8), ("HealthRecover", 6), ("EnergyRecover", 6), ("AllDamageReduce", 5),
                              ("HealthBallRecover", 4)]),
    ("Armor", "Health", 1.5, [("HealthRate", 10), ("Armor", 8), ("DamageReduce", 6), ("AllElementDamageReduce", 6),
                              ("EliteDamageReduce", 4)]),
    ("Belt", "Armor", 0.8, [("Health", 10), ("HealthRate", 6), ("EnergyMaxAdd", 6), ("HealthBallRecover", 5),
                            ("AllDamageReduce", 5)]),
    ("Weapon", "Attack", 3.0, [("AttackRate", 10), ("Critical", 8), ("CriticalDamage", 8), ("AllDamageAdd", 6),
                               ("ElementDamage", 6), ("EliteDamageAdd", 5)]),
    ("SubWeapon", "Attack", 1.5, [("AttackRate", 8), ("AttackSpeed", 6), ("CD", 6), ("ElementDamage", 6),
                                  ("DamageAdd", 5)]),
    ("Ring", "Attack", 1.2, [("Critical", 8), ("CriticalDamage", 8), ("DamageAdd", 6), ("ElementDamage", 6),
                             ("Dodge", 4)]),
    ("Necklace", "Health", 1.2, [("HealthRate", 8), ("EnergyRecover", 6), ("CD", 6), ("AllDamageAdd", 6),
                                 ("EliteDamageAdd", 5)]),
]

# Roll range [min, max] per quality, Common first.
PCT_SMALL = [(1, 2), (2, 4), (3, 6), (5, 8), (7, 11), (10, 15)]
RANGES = {
    "Attack": [(6, 10), (12, 18), (20, 30), (35, 50), (55, 75), (80, 110)],
    "Health": [(60, 100), (120, 180), (200, 300), (350, 500), (550, 750), (800, 1100)],
    "Armor": [(4, 8), (8, 14), (14, 22), (24, 34), (36, 50), (54, 74)],
    "HealthRate": PCT_SMALL, "AttackRate": PCT_SMALL, "DamageAdd": PCT_SMALL, "DamageReduce": PCT_SMALL,
    "EliteDamageAdd": [(2, 4), (4, 7), (6, 10), (9, 14), (13, 19), (18, 26)],
    "EliteDamageReduce": [(2, 4), (4, 7), (6, 10), (9, 14), (13, 19), (18, 26)],
    "Critical": [(1, 2), (1, 3), (2, 4), (3, 6), (4, 8), (6, 10)],
    "CriticalDamage": [(3, 6), (6, 10), (9, 14), (12, 18), (16, 24), (20, 30)],
    "AttackSpeed": [(1, 3), (2, 4), (3, 6), (4, 8), (6, 10), (8, 12)],
    "CD": [(1, 2), (1, 3), (2, 4), (3, 5), (4, 6), (5, 8)],
    "Dodge": [(1, 2), (1, 3), (2, 3), (2, 4), (3, 5), (4, 6)],
    "MoveSpeed": [(2, 3), (3, 4), (4, 6), (5, 7), (6, 8), (8, 10)],
    "HealthRecover": [(2, 4), (4, 7), (6, 10), (9, 14), (13, 20), (20, 30)],
    "EnergyRecover": [(1, 1), (1, 2), (1, 2), (2, 3), (2, 4), (3, 5)],
    "EnergyMaxAdd": [(5, 10), (8, 14), (12, 20), (16, 26), (22, 34), (30, 45)],
    "HealthBallRecover": [(2, 4), (3, 6), (5, 8), (6, 10), (8, 12), (10, 15)],
    "AllDamageAdd": [(2, 4), (3, 6), (5, 8), (7, 11), (10, 15), (14, 20)],
    "ElementDamage": [(2, 4), (3, 6), (5, 8), (7, 11), (10, 15), (14, 20)],
    "AllDamageReduce": PCT_SMALL, "AllElementDamageReduce": PCT_SMALL,
}
LEVEL_QUALITY_PARA = [10.0, 15.0, 20.0, 25.0, 30.0, 35.0]


def properties():
    base = {p for _, p, _, _ in EQUIP_PROPERTY}
    needed = set(base) | {"MoveSpeed"}
    for _, _, _, pool in EQUIP_PROPERTY:
        needed |= {p for p, _ in pool}
    rows = []
    for ptype in PROPERTY_TYPES:  # enum order keeps the file stable
        if ptype not in needed:
            continue
        row = {"Property": ptype,
               "RandomMinMax": {q: [float(a), float(b)] for q, (a, b) in zip(QUALITIES, RANGES[ptype])},
               "LevelQualityPara": {}}
        if ptype in base:
            row["LevelQualityPara"] = {q: v for q, v in zip(QUALITIES, LEVEL_QUALITY_PARA)}
        rows.append(row)
    return rows


def equip_properties():
    return [{"Equip": slot, "BaseProperty": base, "BasePropertyRadio": radio, "RandomProperty": dict(pool)}
            for slot, base, radio, pool in EQUIP_PROPERTY]


# ---------------------------------------------------------------- skills

def skill(sid, name, **kw):
    row = {
        "Id": sid, "SkillName": name, "SkillValues": [], "BaseRadio": 0.0, "CareerLimit": "None", "SkillGroup": 0,
        "AoeAngle": 0.0, "SkillIcon": "Icon_Skill_%d" % sid, "Cd": 0.0, "NeedPower": 0, "Range": 0.0,
        "Duration": 0.0, "PreSkills": 0, "UnlockSkillNeed": 0, "SkillEntity": "", "SkillNumber": 0,
        "SkillHandle": "", "SkillType": 1, "AddBuffRate": 0.0, "BuffFloor": 0, "BuffState": "None",
        "BuffProperty": "None", "EffectSkillId": 0, "PropertyData": [], "DamageType": "None",
        "SkillDec": "", "SkillUpDec": "{0}",
    }
    for k, v in kw.items():
        if k not in row:
            raise KeyError(k)
        row[k] = v
    return row


# Basic attack of each career: (row id, name, effect or default projectile, damage type).
BASIC_ATTACKS = {
    "Warrior": (1000, "狂战斩击", "Anim_Warrior_Attack", "PhysicalDamage"),
    "Archer": (2000, "精准射击", "2000", "PhysicalDamage"),
    "Magic": (3000, "魔法飞弹", "5000", "LightningDamage"),
    "TwoSword": (4000, "双刃连斩", "Anim_TwoSword_Attack", "FireDamage"),
    "SwordShield": (5000, "盾剑挥砍", "4000", "DivineDamage"),
    "Assassin": (9000, "飞刃投掷", "2013", "ToxinDamage"),
    "Summon": (6000, "暗影弹", "5010", "ToxinDamage"),
}

# Numbered career skills: id -> (name, active).
CAREER_SKILLS = {
    "Warrior": [(1008, "裂地斩", True), (1015, "旋风斩", True), (1026, "震地猛击", True), (1031, "剑刃风暴", True),
                (1036, "背水一战", False), (1041, "战意光环", True), (1044, "狂暴", True), (1052, "血怒架势", True),
                (1112, "嗜血", False)],
    "TwoSword": [(4009, "飞剑连射", True), (4016, "烈焰旋风", True), (4027, "升龙斩", True), (4031, "剑意架势", True),
                 (4037, "回能疗愈", False), (4042, "剑阵", True), (4045, "蓄能", True), (4052, "破势", False),
                 (4053, "剑心通明", True), (4076, "属性转化", False), (4083, "专精", False), (4094, "聚能", False),
                 (4097, "猎杀本能", False), (4108, "收藏家", False)],
    "SwordShield": [(5009, "盾旋", True), (5016, "盾牌冲锋", True), (5024, "灼烧暴击", False), (5025, "能量回春", False),
                    (5027, "回旋盾", True), (5032, "反击架势", True), (5037, "不屈", False), (5042, "聚敌", True),
                    (5045, "坚守", True), (5052, "格挡反应", False), (5053, "圣佑", True)],
    "Archer": [(2009, "连珠箭", True), (2016, "扇形箭", True), (2024, "精准", False), (2025, "穿透", False),
               (2027, "环刃", True), (2032, "箭雨", True), (2036, "弱点射击", False), (2038, "连击", False),
               (2039, "猎手直觉", False), (2040, "疾射", False), (2041, "致命", False), (2042, "鹰眼", True),
               (2045, "回春", True), (2050, "弹射", False), (2051, "风之祝福", False), (2052, "专注", False),
               (2053, "疾风", True)],
    "Assassin": [(9008, "刀刃环", True), (9015, "飞刃齐射", True), (9025, "毒刃", False), (9026, "刀浪", True),
                 (9031, "穿心射", True), (9037, "暗影步", False), (9039, "致残", False), (9042, "影遁", True),
                 (9045, "嗜杀", True), (9053, "狂刃", True), (9057, "毒蚀", False), (9136, "连锁", False),
                 (9151, "处决", False), (9154, "刃舞", False)],
    "Magic": [(3007, "连锁闪电", True), (3011, "奥术飞弹", True), (3020, "烈焰亲和", False), (3021, "追踪法球", True),
              (3024, "引爆印记", False), (3027, "雷暴", True), (3030, "寒冰亲和", False), (3034, "元素光环", True),
              (3037, "法力护盾", True), (3040, "雷电亲和", False), (3046, "奥术增幅", True), (3074, "法力涌动", False),
              (3075, "元素共鸣", False), (3076, "咒术强化", False), (3078, "冥想", False), (3081, "灼热", False),
              (3083, "冰霜之心", False), (3084, "静电", False), (3085, "魔能回流", False), (3086, "奥术洞察", False),
              (3087, "法术暴击", False), (3088, "秘法专注", False), (3098, "元素掌控", False), (3101, "大法师", False)],
    "Summon": [(6005, "骷髅召唤", True), (6012, "恶魔契约", True), (6020, "亡灵强化", False), (6023, "召唤打击", True),
               (6028, "毒刃斩", True), (6038, "新星", True), (6041, "闪避祝福", True), (6047, "灵魂汲取", False),
               (6048, "召唤回响", False), (6050, "骑士召唤", True), (6073, "死亡收割", False), (6077, "群魂之力", False),
               (6079, "骨甲", False), (6088, "暗影契约", False), (6090, "冥火", False), (6091, "噬魂", False),
               (6104, "统御", False), (6110, "亡者复苏", False), (6111, "灵魂链接", False)],
}

# Columns the handles of particular rows rely on.
SKILL_OVERRIDES = {
    2016: {"SkillNumber": 3},
    2032: {"SkillValues": [6.0, 7.0, 8.0, 9.0, 10.0]},  # the level's value is the arrow count
    9037: {"BaseRadio": 30.0},
    6005: {"SkillEntity": "1004", "SkillNumber": 3, "BaseRadio": 60.0},  # skeletons: summon row 1004
    6012: {"SkillEntity": "1005", "SkillNumber": 1, "BaseRadio": 80.0},  # demon: summon row 1005
    6050: {"SkillEntity": "1006", "SkillNumber": 2, "BaseRadio": 80.0},  # knight: summon row 1006
}

# Points spent in lower tiers before a tier opens.
TIER_UNLOCK = {0: 0, 1: 1, 2: 5, 3: 10, 4: 15}


def career_skills():
    rows = []
    for career in CAREERS:
        cname = CAREER_NAME[career]
        bid, bname, entity, dtype = BASIC_ATTACKS[career]
        # The basic-attack handles take the level's value as the attack's ratio (no skill: 100 %), so
        # the values start at 100 and rise with every level.
        rows.append(skill(bid, bname, SkillValues=[100.0, 110.0, 120.0, 130.0, 140.0], BaseRadio=100.0,
                          CareerLimit=career, SkillGroup=0, SkillEntity=entity, SkillNumber=1,
                          SkillHandle="GameLogic.%sBaseSkillHandle" % career, SkillType=1, DamageType=dtype,
                          SkillDec=cname + "的普通攻击，造成{0}%攻击力的伤害", SkillUpDec="伤害{0}%"))
        actives = [s for s in CAREER_SKILLS[career] if s[2]]
        passives = [s for s in CAREER_SKILLS[career] if not s[2]]
        tier_of = {}
        for i, (sid, _, _) in enumerate(actives):
            tier_of[sid] = min(i // 2 + 1, 4)
        for i, (sid, _, _) in enumerate(passives):
            tier_of[sid] = i % 4 + 1
        for sid, name, active in CAREER_SKILLS[career]:
            tier = tier_of[sid]
            kw = dict(SkillValues=[10.0, 20.0, 30.0, 40.0, 50.0], BaseRadio=100.0 if active else 50.0,
                      CareerLimit=career, SkillGroup=tier, UnlockSkillNeed=TIER_UNLOCK[tier],
                      SkillHandle="GameLogic.%sSkillHandle_%d" % (career, sid), SkillType=0 if active else 1,
                      DamageType=dtype)
            if active:
                kw.update(Cd=float(8 + 2 * tier), NeedPower=10 + 5 * tier, Range=6.0, Duration=5.0, SkillNumber=1,
                          SkillDec="主动技能：技能效果提升{0}%", SkillUpDec="效果提升{0}%")
            else:
                kw.update(SkillDec="被动技能：效果提升{0}%", SkillUpDec="效果提升{0}%")
            kw.update(SKILL_OVERRIDES.get(sid, {}))
            rows.append(skill(sid, name, **kw))
    return rows


EQUIP_HANDLE_SKILLS = [
    # Critical damage per point of critical chance; BaseRadio caps the critical damage while worn.
    (2089, "致命箭矢", "Archer", {"BaseRadio": 300.0, "BuffProperty": "CriticalDamage",
                              "SkillValues": [1.0, 1.5, 2.0, 2.5, 3.0, 4.0],
                              "SkillDec": "每点暴击率提升{0}%暴击伤害，暴击伤害上限300%"}),
    # A plain fraction of the energy ratio: full energy raises hits by v.
    (5082, "能量守护", "SwordShield", {"SkillValues": [0.1, 0.15, 0.2, 0.25, 0.3, 0.4],
                                   "SkillDec": "能量越充足伤害越高，满能量时伤害提升{0}倍"}),
    # Above BaseRadio % energy skill hits rise by v %; SkillNumber energy drains every second.
    (5092, "汲能", "SwordShield", {"BaseRadio": 50.0, "SkillNumber": 2,
                                 "SkillValues": [10.0, 15.0, 20.0, 25.0, 30.0, 40.0],
                                 "SkillDec": "能量高于50%时技能伤害提升{0}%，每秒消耗2点能量"}),
    # BaseRadio DamageAdd while the attack speed stays below v.
    (5095, "坚盾", "SwordShield", {"BaseRadio": 15.0, "SkillValues": [120.0, 130.0, 140.0, 150.0, 160.0, 180.0],
                                 "SkillDec": "攻击速度低于{0}%时伤害提升15%"}),
    # A BaseRadio % chance for a hit to deal v % more.
    (5101, "圣光审判", "SwordShield", {"BaseRadio": 15.0, "SkillValues": [30.0, 40.0, 50.0, 60.0, 80.0, 100.0],
                                   "SkillDec": "攻击有15%几率造成额外{0}%伤害"}),
    # Reference move speed BaseRadio; v % per point of difference.
    (5102, "神圣之力", "SwordShield", {"BaseRadio": 100.0, "SkillValues": [1.0, 1.5, 2.0, 2.5, 3.0, 4.0],
                                   "SkillDec": "移动速度每偏离100一点，伤害提升{0}%"}),
    (7000, "战斗狂热", "None", {"SkillValues": [2.0, 3.0, 4.0, 5.0, 6.0, 8.0],
                            "SkillDec": "每件非套装装备使伤害提升{0}%"}),
    (7007, "破甲", "None", {"BuffProperty": "Attack", "SkillValues": [10.0, 15.0, 20.0, 30.0, 40.0, 50.0],
                          "SkillDec": "每个未使用的技能点提升{0}点攻击"}),
    # A BaseRadio % chance for a dodged hit to drop a health ball at the role's feet.
    (7011, "闪避回春", "None", {"BaseRadio": 30.0, "SkillValues": [30.0, 30.0, 30.0, 30.0, 30.0, 30.0],
                            "SkillDec": "闪避攻击时有{0}%几率掉落生命球"}),
    # Every health ball picked up stacks v % more damage, up to BuffFloor, for Duration seconds.
    (7012, "生命涌动", "None", {"Duration": 8.0, "BuffFloor": 5, "SkillValues": [2.0, 3.0, 4.0, 5.0, 6.0, 8.0],
                            "SkillDec": "拾取生命球后伤害提升{0}%，持续8秒，最多5层"}),
    # An AddBuffRate % chance for a skill hit to slow its victim by v of move speed.
    (7015, "嗜血之刃", "None", {"BuffProperty": "MoveSpeed", "AddBuffRate": 20.0, "Duration": 2.0, "BuffFloor": 1,
                            "SkillValues": [-10.0, -12.0, -15.0, -18.0, -20.0, -25.0],
                            "SkillDec": "技能命中时有20%几率使敌人移动速度降低{0}"}),
    # A permanent BaseRadio of BuffProperty that leaves for v seconds after every hit taken.
    (7017, "能量涌动", "None", {"BuffProperty": "AttackSpeed", "BaseRadio": 15.0, "BuffFloor": 1,
                            "SkillEntity": "Tex_Buff_Attack", "SkillValues": [3.0, 2.8, 2.6, 2.4, 2.2, 2.0],
                            "SkillDec": "未受到攻击时攻击速度提升15%，受击后{0}秒内失效"}),
    # Cancels a lethal hit and heals BaseRadio %, once every v seconds.
    (7018, "守护之光", "None", {"BaseRadio": 20.0, "BuffFloor": 0,
                            "SkillValues": [120.0, 110.0, 100.0, 90.0, 80.0, 60.0],
                            "SkillDec": "受到致命伤害时免除该伤害并恢复20%生命，每{0}秒一次"}),
    # Casts of the first skill groups shoot a toxic dart at an enemy within Range for v % of the
    # attack; each dart stacks a poison dealing v % x floors over its Duration.
    (7023, "剧毒飞镖", "None", {"SkillEntity": "3008", "Range": 6.0, "DamageType": "ToxinDamage", "Duration": 4.0,
                            "BuffFloor": 3, "SkillValues": [15.0, 20.0, 25.0, 30.0, 40.0, 50.0],
                            "SkillDec": "施放技能时向附近敌人发射毒镖，造成{0}%攻击力的伤害并使其中毒，最多3层"}),
    (7028, "猎杀", "None", {"SkillValues": [0.5, 0.8, 1.0, 1.2, 1.5, 2.0],
                          "SkillDec": "将全部护甲转化为{0}倍攻击"}),
    # Immune to pulls and knock-backs while worn.
    (7032, "疾风之力", "None", {"Duration": 0.0, "BuffFloor": 1, "SkillDec": "免疫击退与牵引"}),
    # While health stays above BaseRadio %, SkillNumber % of maximum health is lost every second.
    (7033, "元素爆发", "None", {"BaseRadio": 50.0, "SkillNumber": 1,
                            "SkillDec": "生命高于50%时每秒损失1%最大生命"}),
]

# Skills of the classes that serve many rows: (id, name, class, columns).
GENERIC_EQUIP_SKILLS = [
    (7034, "力量祝福", "EquipSkillHandle_PropertyAdd", {"BuffProperty": "AttackRate", "BaseRadio": 8.0,
                                                    "SkillDec": "攻击提升8%"}),
    (7035, "节能", "EquipSkillHandle_CostEnergyAdd", {"BuffProperty": "CostEnergy", "BaseRadio": 10.0,
                                                    "SkillDec": "技能能量消耗降低10%"}),
    (7036, "暴怒", "EquipSkillHandle_PropertyAddDamage",
     {"BuffProperty": "Critical", "SkillNumber": 5, "BaseRadio": 30.0,
      "SkillValues": [1.0, 1.5, 2.0, 2.5, 3.0, 4.0], "SkillDec": "每5点暴击率提升{0}%伤害，最多30%"}),
    (7037, "技能专精", "EquipSkillHandle_BaseDamageAdd",
     {"EffectSkillId": 1008, "SkillValues": [10.0, 15.0, 20.0, 25.0, 30.0, 40.0],
      "SkillDec": "裂地斩伤害系数提升{0}%"}),
    (7038, "元素精通", "EquipSkillHandle_ActiveSkillDamageUp",
     {"DamageType": "FireDamage", "SkillValues": [5.0, 8.0, 12.0, 16.0, 20.0, 25.0],
      "SkillDec": "火焰技能伤害提升{0}%"}),
    (7039, "乘胜追击", "EquipSkillHandle_BuffElementDamageAdd",
     {"BuffState": "LowMoveSpeed", "SkillValues": [5.0, 8.0, 12.0, 16.0, 20.0, 25.0],
      "SkillDec": "对减速的敌人伤害提升{0}%"}),
    (7040, "招式精通", "EquipSkillHandle_SkillGroupDamageUp",
     {"SkillNumber": 1, "SkillValues": [5.0, 8.0, 12.0, 16.0, 20.0, 25.0],
      "SkillDec": "第一组技能伤害提升{0}%"}),
    (7041, "狂热", "SkillHandle_OwnerDamageAdd",
     {"BaseRadio": 10.0, "SkillValues": [8.0, 12.0, 16.0, 20.0, 25.0, 30.0],
      "SkillDec": "伤害提升{0}%，但受到的伤害提升10%"}),
    (7042, "节律", "SkillHandle_IntervalDamageAdd",
     {"Cd": 10.0, "Duration": 4.0, "SkillValues": [10.0, 15.0, 20.0, 25.0, 30.0, 40.0],
      "SkillDec": "每10秒中有4秒伤害提升{0}%"}),
    (7043, "虚弱打击", "BaseAttack_WeakenEnemy",
     {"Duration": 5.0, "BuffFloor": 3, "SkillValues": [3.0, 4.0, 5.0, 6.0, 8.0, 10.0],
      "SkillDec": "普通攻击使敌人受到的伤害提升{0}%，最多3层"}),
    (7044, "能量涌泉", "IntervalRecoverEnergy",
     {"Cd": 5.0, "SkillValues": [1.0, 1.0, 2.0, 2.0, 3.0, 4.0], "SkillDec": "每5秒恢复{0}点能量"}),
    (7045, "背水一战", "EquipSkillHandle_OnLossHealthAddBuff",
     {"BaseRadio": 10.0, "BuffProperty": "DamageAdd", "BuffFloor": 1,
      "SkillValues": [1.0, 1.5, 2.0, 2.5, 3.0, 4.0], "SkillDec": "每损失10%生命，伤害提升{0}%"}),
    (7046, "元素弱点", "SkillHandle_ElementWeakness",
     {"Duration": 5.0, "BuffFloor": 3, "SkillValues": [3.0, 4.0, 5.0, 6.0, 8.0, 10.0],
      "SkillDec": "不同元素命中敌人时叠加弱点，每层使伤害提升{0}%"}),
    (7047, "追击飞弹", "EquipSkillHandle_SkillCastShoot",
     {"SkillEntity": "3008", "Range": 6.0, "DamageType": "FireDamage",
      "SkillValues": [20.0, 30.0, 40.0, 50.0, 60.0, 80.0], "SkillDec": "施放技能时向附近敌人发射飞弹，造成{0}%攻击力的伤害"}),
    (7048, "生命能量", "EquipSkillHandle_PickupRecoverEnergy",
     {"SkillValues": [2.0, 3.0, 4.0, 5.0, 6.0, 8.0], "SkillDec": "拾取生命球时恢复{0}点能量"}),
    (7049, "坚忍", "EquipSkillHandle_RecoverMaxHealth",
     {"BaseRadio": 30.0, "Cd": 3.0, "SkillValues": [1.0, 1.5, 2.0, 2.5, 3.0, 4.0],
      "SkillDec": "生命低于30%时每3秒恢复{0}%最大生命"}),
    (7060, "噬魂", "EquipSkillHandle_OnKillEnemyRecoverHealth",
     {"BaseRadio": 30.0, "SkillValues": [1.0, 1.5, 2.0, 2.5, 3.0, 4.0],
      "SkillDec": "击杀敌人时有30%几率恢复{0}%最大生命"}),
    (7061, "战意", "EquipSkillHandle_OnEnemyDeadBuff",
     {"AddBuffRate": 50.0, "BuffProperty": "AttackSpeed", "Duration": 5.0, "BuffFloor": 5,
      "SkillValues": [1.0, 1.5, 2.0, 2.5, 3.0, 4.0],
      "SkillDec": "击杀敌人时有50%几率提升{0}%攻击速度，最多5层"}),
    # A BaseRadio % chance at each death for a blast there of v % of each struck enemy's maximum
    # health; SkillNumber blasts go off one after another.
    (7062, "连锁爆炸", "EquipSkillHandle_EnemyDieExplosion",
     {"SkillEntity": "3009", "BaseRadio": 25.0, "SkillNumber": 2, "DamageType": "FireDamage",
      "SkillValues": [1.0, 1.5, 2.0, 2.5, 3.0, 4.0],
      "SkillDec": "敌人死亡时有25%几率在其位置爆炸，对周围敌人造成其最大生命{0}%的真实伤害"}),
]


def equip_handle_skills():
    rows = []
    for sid, name, career, extra in EQUIP_HANDLE_SKILLS:
        # Only the career's items grant them (CAREER_HANDLE_ITEM_SKILLS): no career of their own, so
        # they are no node of a skill tree.
        kw = dict(SkillValues=[5.0, 8.0, 12.0, 16.0, 20.0, 25.0], BaseRadio=10.0, CareerLimit="None",
                  Cd=10.0, Duration=5.0, SkillHandle="GameLogic.EquipSkillHandle_%d" % sid, SkillType=1,
                  SkillDec="装备技能：效果{0}%", SkillUpDec="效果{0}%")
        kw.update(extra)
        rows.append(skill(sid, name, **kw))
    for sid, name, handle, extra in GENERIC_EQUIP_SKILLS:
        kw = dict(SkillValues=[1.0, 1.0, 1.0, 1.0, 1.0, 1.0], SkillHandle="GameLogic." + handle, SkillType=1,
                  SkillIcon="Icon_Skill_7000", SkillUpDec="效果{0}")
        kw.update(extra)
        rows.append(skill(sid, name, **kw))
    # Cycle lengths of the interval damage bonus when this equipment skill is worn.
    rows.append(skill(3096, "奥术节律", SkillValues=[9.0, 8.0, 7.0, 6.0, 5.0, 4.0], CareerLimit="None",
                      SkillType=1, SkillDec="增伤周期缩短为{0}秒", SkillUpDec="周期{0}秒"))
    return rows


def amplify_skills():
    rows = []
    entries = [
        (7050, "标记打击", {"SkillEntity": "3006", "BuffProperty": "MoveSpeed", "BuffState": "LowMoveSpeed",
                        "Duration": 3.0, "BuffFloor": 1, "Cd": 3.0}),
        (7051, "天雷", {"SkillEntity": "3007", "Cd": 4.0}),
        (7052, "刃环牵引", {"Cd": 8.0, "Range": 5.0}),
        (7056, "易伤光环", {"Cd": 5.0, "Range": 5.0, "Duration": 3.0, "BuffFloor": 5}),
        (7057, "弹射汲取", {"Cd": 3.0}),
        (7058, "地雷", {"Cd": 4.0, "Range": 4.0}),
    ]
    for sid, name, extra in entries:
        kw = dict(SkillValues=[50.0], BaseRadio=10.0, SkillHandle="GameLogic.SkillHandle_%d" % sid, SkillType=1,
                  SkillDec="增幅技能：伤害系数{0}", SkillUpDec="{0}", SkillNumber=20)
        kw.update(extra)
        rows.append(skill(sid, name, **kw))
    # Amplify board entries that raise a flat property; the board shows their step without a percent sign.
    rows.append(skill(7053, "攻击强化", SkillValues=[10.0], BaseRadio=10.0, PropertyData=["Attack"],
                      SkillNumber=50, SkillDec="攻击+{0}", SkillUpDec="攻击+{0}"))
    rows.append(skill(7054, "生命强化", SkillValues=[100.0], BaseRadio=100.0, PropertyData=["Health"],
                      SkillNumber=50, SkillDec="生命+{0}", SkillUpDec="生命+{0}"))
    return rows


def pet_skills():
    entries = [
        (8001, "能量之心", {"SkillNumber": 20, "SkillValues": [0.1, 0.2, 0.3, 0.4, 0.5, 0.6]}),
        (8002, "寒霜光环", {"BaseRadio": 20.0, "Duration": 2.0, "BuffFloor": 1,
                        "SkillValues": [3.0, 3.5, 4.0, 4.5, 5.0, 6.0]}),
        (8004, "疾风", {"BaseRadio": 10.0, "SkillValues": [5.0, 10.0, 15.0, 20.0, 25.0, 30.0]}),
        (8006, "分解大师", {"SkillNumber": 1, "BuffFloor": 5, "BuffProperty": "DamageAdd", "BaseRadio": 5.0,
                        "Duration": 10.0, "SkillValues": [1.0, 2.0, 3.0, 4.0, 5.0, 6.0]}),
        (8008, "时光", {"BaseRadio": 10.0, "SkillValues": [0.5, 0.6, 0.7, 0.8, 0.9, 1.0]}),
        (8009, "神兽之力", {"SkillValues": [0.5, 1.0, 1.5, 2.0, 2.5, 3.0]}),
        # The battle pet fires the projectile row named here.
        (8010, "成长之力", {"Cd": 10.0, "Duration": 10.0, "BaseRadio": 2.0, "SkillEntity": "3010",
                        "SkillValues": [2.0, 3.0, 4.0, 5.0, 6.0, 8.0]}),
    ]
    rows = []
    for sid, name, extra in entries:
        kw = dict(SkillHandle="GameLogic.PetSkillHandle_%d" % sid, SkillType=1,
                  SkillDec="宠物技能：效果{0}", SkillUpDec="效果{0}")
        kw.update(extra)
        rows.append(skill(sid, name, **kw))
    return rows


# Property skill granted by Legend-or-better items of each slot (no handle: the property refresh adds it).
ITEM_SKILLS = {
    "Head": (7201, "坚韧", "HealthRate", [3.0, 5.0, 8.0, 12.0]),
    "Shoulder": (7202, "铁壁", "DamageReduce", [2.0, 3.0, 5.0, 8.0]),
    "Hand": (7203, "迅捷", "AttackSpeed", [3.0, 5.0, 8.0, 12.0]),
    "Shoes": (7204, "疾行", "MoveSpeed", [2.0, 3.0, 5.0, 8.0]),
    "Armor": (7205, "厚甲", "HealthRate", [3.0, 5.0, 8.0, 12.0]),
    "Belt": (7206, "活力", "HealthRecover", [5.0, 10.0, 20.0, 40.0]),
    "Weapon": (7207, "锋锐", "AttackRate", [3.0, 5.0, 8.0, 12.0]),
    "SubWeapon": (7208, "协战", "CriticalDamage", [10.0, 15.0, 25.0, 40.0]),
    "Ring": (7209, "会心", "Critical", [1.0, 2.0, 3.0, 5.0]),
    "Necklace": (7210, "专注", "CD", [2.0, 3.0, 5.0, 8.0]),
}

# Suits: (suit id, name prefix of two characters, [(pieces, property, value)] from the smallest set up).
SUITS = [
    (1, "龙鳞", [(2, "HealthRate", 10.0), (4, "DamageReduce", 10.0), (6, "DamageAdd", 20.0)]),
    (2, "星辉", [(2, "AttackRate", 10.0), (4, "Critical", 8.0), (6, "CriticalDamage", 50.0)]),
    (3, "炎狱", [(2, "AttackSpeed", 10.0), (4, "ElementDamage", 15.0), (6, "AllDamageAdd", 20.0)]),
]
SUIT_SLOTS = ["Head", "Shoulder", "Hand", "Shoes", "Armor", "Belt"]


def suit_skill_id(suit, index):
    return 7300 + 10 * (suit - 1) + index + 1


def item_skills():
    rows = []
    for slot in SLOTS:
        sid, name, prop, values = ITEM_SKILLS[slot]
        rows.append(skill(sid, name, SkillValues=values, PropertyData=[prop], SkillType=1,
                          SkillDec="装备技能：%s+{0}" % dict(zip(PROPERTY_TYPES, PROPERTY_NAMES))[prop][0]))
    for suit, prefix, steps in SUITS:
        for i, (pieces, prop, value) in enumerate(steps):
            # A worn piece names the two-piece bonus; each bonus leads to the next larger set.
            nxt = suit_skill_id(suit, i + 1) if i + 1 < len(steps) else 0
            rows.append(skill(suit_skill_id(suit, i), "%s套装%d件" % (prefix, pieces), SkillValues=[value],
                              PropertyData=[prop], PreSkills=nxt, UnlockSkillNeed=pieces, SkillType=1,
                              SkillDec="%d件：%s+{0}" % (pieces, dict(zip(PROPERTY_TYPES, PROPERTY_NAMES))[prop][0])))
    return rows


def career_content(career):
    """The career's own module (career_<name>.py beside this file), or None. Each career keeps its
    skill values, runes and their tuning in its own file so that they change apart."""
    try:
        return importlib.import_module("career_" + career.lower())
    except ModuleNotFoundError as e:
        if e.name != "career_" + career.lower():
            raise
        return None


def career_item_runes(career, slot, quality_index):
    """The equipment runes the career's module puts on its items of that slot and quality."""
    module = career_content(career)
    if module is None or not hasattr(module, "item_runes"):
        return []
    return module.item_runes(slot, quality_index)


def career_skill_rows(rows):
    """Applies every career module's rows: a row whose Id exists replaces it, a new Id is added."""
    by_id = {r["Id"]: i for i, r in enumerate(rows)}
    for career in CAREERS:
        module = career_content(career)
        if module is None or not hasattr(module, "skill_rows"):
            continue
        for row in module.skill_rows(skill):
            if row["Id"] in by_id:
                rows[by_id[row["Id"]]] = row
            else:
                by_id[row["Id"]] = len(rows)
                rows.append(row)
    return rows


def skills():
    rows = career_skill_rows(career_skills()) + equip_handle_skills() + amplify_skills() + pet_skills() + item_skills()
    rows.sort(key=lambda r: r["Id"])
    ids = [r["Id"] for r in rows]
    assert len(ids) == len(set(ids)), "duplicate skill id"
    return rows


# ---------------------------------------------------------------- equipment

QUALITY_PREFIX = ["铁制", "精钢", "秘银", "龙骨", "圣辉", "神谕"]
CAREER_STYLE = {"Warrior": "狂战", "Archer": "游侠", "Magic": "奥术", "TwoSword": "剑圣", "SwordShield": "守卫",
                "Assassin": "影袭", "Summon": "冥魂"}
ARMOR_NOUN = {"Head": "头盔", "Shoulder": "肩甲", "Hand": "手套", "Shoes": "战靴", "Armor": "胸甲", "Belt": "腰带",
              "Ring": "戒指", "Necklace": "项链"}
WEAPON_NOUN = {"Warrior": "巨斧", "Archer": "长弓", "Magic": "法杖", "TwoSword": "双手剑", "SwordShield": "长剑",
               "Assassin": "匕首", "Summon": "魔典"}
SUB_NOUN = {"Warrior": "战旗", "Archer": "箭袋", "Magic": "法球", "TwoSword": "副手剑", "SwordShield": "盾牌",
            "Assassin": "飞刀", "Summon": "魂灯"}
# Sprite stems of the weapons; bows are sheets whose sub-sprites are named after the bow parts.
WEAPON_SPRITE = {"Warrior": "Axe", "Archer": "Bow", "Magic": "Staff", "TwoSword": "GreatSword", "SwordShield": "Sword",
                 "Assassin": "Dagger", "Summon": "Book"}
SUB_SPRITE = {"Warrior": "Banner", "Archer": "Quiver", "Magic": "Orb", "TwoSword": "OffSword", "SwordShield": "Shield",
              "Assassin": "Knife", "Summon": "Lantern"}
SLOT_ICON = {"Head": "Helmet", "Shoulder": "Pauldrons", "Hand": "Gloves", "Shoes": "Boots", "Armor": "Armor",
             "Belt": "Belt", "Weapon": "Sword1H", "SubWeapon": "Back", "Ring": "Ring", "Necklace": "Necklace"}


# Equipment skills with handles of their own sit on the pieces that carry no career rune: the Rare
# pieces of every career and the Epic pieces without a rune. Attack pieces draw from the first
# list, guard pieces from the second, each career further along the list; a career's own skills
# come first on its Rare pieces.
ATTACK_SLOTS = ["Weapon", "SubWeapon", "Hand", "Ring", "Necklace"]
GUARD_SLOTS = ["Head", "Shoulder", "Shoes", "Armor", "Belt"]
HANDLE_ITEM_SKILLS = {
    "attack": [7000, 7023, 7038, 7041, 7012, 7047, 7062, 7040, 7028, 7043, 7046, 7015, 7036, 7039, 7042, 7007,
               7044, 7035, 7034],
    "guard": [7017, 7045, 7011, 7049, 7018, 7060, 7032, 7061, 7048, 7033],
}
CAREER_HANDLE_ITEM_SKILLS = {
    "Warrior": {"Weapon": 7037},
    "Archer": {"Ring": 2089},
    "Magic": {"Ring": 7042, "Necklace": 3096},
    "SwordShield": {"Weapon": 5101, "SubWeapon": 5082, "Hand": 5092, "Ring": 5102, "Necklace": 5095},
}


def handle_item_skills(career, slot, quality_index, runes):
    """The equipment skill with a handle that a piece without runes carries, as a SkillIds list."""
    if runes or quality_index not in (1, 2):
        return []
    own = CAREER_HANDLE_ITEM_SKILLS.get(career, {})
    if quality_index == 1 and slot in own:
        return [own[slot]]
    slots, pool = ((ATTACK_SLOTS, HANDLE_ITEM_SKILLS["attack"]) if slot in ATTACK_SLOTS
                   else (GUARD_SLOTS, HANDLE_ITEM_SKILLS["guard"]))
    k = CAREERS.index(career) * len(slots) + slots.index(slot) + (0 if quality_index == 1 else 3)
    return [pool[k % len(pool)]]


def check_handle_items(equips):
    """Every equipment skill with a handle is granted by some piece a career can wear."""
    skills_by_id = {r["Id"]: r for r in skills()}
    granted = set()
    for row in equips:
        for career in (CAREERS if row["Career"] in ([], ["None"]) else row["Career"]):
            for sid in reversed(row["SkillIds"]):
                limit = skills_by_id[sid]["CareerLimit"]
                if limit in ("None", career):
                    granted.add(sid)
                    break
    wanted = {sid for sid, _, _, _ in EQUIP_HANDLE_SKILLS} | {sid for sid, _, _, _ in GENERIC_EQUIP_SKILLS}
    missing = sorted(wanted - granted)
    assert not missing, "equipment skills no item grants: %s" % missing


def equip_icon(slot, sprite):
    """Weapons and sub-weapons show their own kind (an axe, a bow, a shield); the rest their slot."""
    stem = sprite.split("_")[0]
    if slot in ("Weapon", "SubWeapon") and stem in set(WEAPON_SPRITE.values()) | set(SUB_SPRITE.values()):
        return stem
    return SLOT_ICON[slot]


def equip_row(eid, name, slot, qualities, careers, sprite, suit=0, skills_=None):
    return {"Id": eid, "Name": name, "Icon": "ItemIcon_%s_%d" % (equip_icon(slot, sprite), QUALITIES.index(qualities[0]) + 1),
            "Sprite": sprite, "DropSprite": "Drop_%s" % SLOT_ICON[slot], "EquipType": slot, "Qualitys": qualities,
            "Career": careers, "Suit": suit, "SkillIds": skills_ or []}


def equipment():
    rows = []
    # Paper-doll defaults of the careers; the indexes never hold these ids.
    defaults = [
        (1000, "新手长弓", "Weapon", ["Archer"], "Bow_Default"),
        (1100, "新手巨斧", "Weapon", ["Warrior"], "Axe_Default"),
        (1200, "新手长剑", "Weapon", ["TwoSword", "SwordShield"], "Sword_Default"),
        (1300, "新手匕首", "Weapon", ["Assassin"], "Dagger_Default"),
        (1400, "新手法杖", "Weapon", ["Magic"], "Staff_Default"),
        (1500, "新手魔典", "Weapon", ["Summon"], "Book_Default"),
        (2000, "新手盾牌", "SubWeapon", ["SwordShield"], "Shield_Default"),
        (2300, "新手副手剑", "SubWeapon", ["TwoSword"], "OffSword_Default"),
        (3099, "冥魂兜帽", "Head", ["Summon"], "Hood_Default"),
        (4000, "布衣", "Armor", ["Warrior", "TwoSword", "Summon"], "Cloth_Default_0"),
        (4001, "皮衣", "Armor", ["SwordShield", "Assassin"], "Cloth_Default_1"),
        (4002, "游侠布衣", "Armor", ["Archer"], "Cloth_Default_2"),
        (4003, "学徒法袍", "Armor", ["Magic"], "Cloth_Default_3"),
    ]
    for eid, name, slot, careers, sprite in defaults:
        rows.append(equip_row(eid, name, slot, ["Common"], careers, sprite))

    for ci, career in enumerate(CAREERS):
        for si, slot in enumerate(SLOTS):
            for qi, quality in enumerate(QUALITIES):
                eid = 10000 * (ci + 1) + 100 * si + qi + 1
                if slot == "Weapon":
                    noun, stem = WEAPON_NOUN[career], WEAPON_SPRITE[career]
                elif slot == "SubWeapon":
                    noun, stem = SUB_NOUN[career], SUB_SPRITE[career]
                else:
                    noun, stem = CAREER_STYLE[career] + ARMOR_NOUN[slot], SLOT_ICON[slot]
                runes = career_item_runes(career, slot, qi)
                sk = (handle_item_skills(career, slot, qi, runes) + ([ITEM_SKILLS[slot][0]] if qi >= 3 else []) +
                      runes)
                rows.append(equip_row(eid, QUALITY_PREFIX[qi] + noun, slot, [quality], [career],
                                      "%s_%s_%d" % (stem, career, qi + 1), skills_=sk))

    # Suit pieces exist in Legend, Inherit and Mythic and suit every career: six Mythic rows per suit.
    for suit, prefix, _ in SUITS:
        for si, slot in enumerate(SUIT_SLOTS):
            eid = 90000 + 100 * suit + si
            rows.append(equip_row(eid, prefix + ARMOR_NOUN[slot], slot, ["Legend", "Inherit", "Mythic"], ["None"],
                                  "Suit%d_%s" % (suit, SLOT_ICON[slot]), suit=suit, skills_=[suit_skill_id(suit, 0)]))
    ids = [r["Id"] for r in rows]
    assert len(ids) == len(set(ids)), "duplicate equipment id"
    check_handle_items(rows)
    return rows


def main():
    write_table("DRSoundTable", sounds())
    write_table("DRBattleLevelTable", battle_levels())
    write_table("DRForgeTable", forge_levels())
    write_table("DRPetUpgradeTable", pet_levels())
    write_table("DRPropertyDataTable", property_data())
    write_table("DRPropertyTable", properties())
    write_table("DREquipPropertyTable", equip_properties())
    write_table("DRSkillTable", skills())
    write_table("DREquipTable", equipment())


if __name__ == "__main__":
    main()
