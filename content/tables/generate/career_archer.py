"""Skill rows of the archer: its basic attack, seven actives and ten passives with their values, and
the seventy runes that change them (talents on the skill tree, equipment runes on archer items).

skill_rows(skill) returns full rows made with generate.skill(id, name, **columns): a row whose Id
already exists replaces the default one, a new Id (a rune) is added. item_skills(slot, quality)
names the equipment rune an archer item of that slot and quality index grants.
"""

CAREER = "Archer"
# Points spent in lower tiers before a tier opens (as generate.TIER_UNLOCK).
NEED = {0: 0, 1: 1, 2: 5, 3: 10, 4: 15}

# The archer's damage ratios, basic attack and actives alike (so the actives keep their share): its
# arrows hit one enemy where the other careers' attacks hit crowds, and at the plain ratios it died
# three to six times a level where the others died about once, stalling for whole hours at each real
# fight from level 130 on; its health and attack growth alone (in its career row) did not change that.
DAMAGE_SCALE = 3.0


def scaled(values):
    return [v * DAMAGE_SCALE for v in values]


# The skills: id -> (name, tier, description, level description, columns).
SKILLS = {
    2000: ("精准射击", 0, "弓箭手的普通攻击，造成攻击力{0}%的伤害", "伤害{0}%",
           dict(SkillValues=scaled([100.0, 110.0, 120.0, 130.0, 140.0]), BaseRadio=100.0, SkillEntity="2000",
                SkillNumber=1, DamageType="PhysicalDamage")),
    2009: ("连珠箭", 1, "一秒内向目标左右交替射出5支箭，每支造成攻击力{0}%的伤害", "每箭{0}%",
           dict(SkillValues=scaled([60.0, 70.0, 80.0, 90.0, 100.0]), SkillNumber=5, Cd=7.0, NeedPower=20, Range=7.0,
                Duration=1.5, SkillEntity="2000", DamageType="PhysicalDamage")),
    2016: ("扇形箭", 1, "向目标扇形射出5支穿透箭，每支造成攻击力{0}%的伤害", "每箭{0}%",
           dict(SkillValues=scaled([50.0, 60.0, 70.0, 80.0, 90.0]), SkillNumber=5, AoeAngle=40.0, Cd=5.0, NeedPower=15,
                Range=6.0, Duration=1.2, SkillEntity="2000", DamageType="PhysicalDamage")),
    2027: ("环刃", 2, "召出环绕自身的飞刃，持续6秒，每次命中造成攻击力{0}%的伤害", "每次{0}%",
           dict(SkillValues=scaled([40.0, 50.0, 60.0, 70.0, 80.0]), SkillNumber=3, Cd=12.0, NeedPower=25, Range=5.0,
                Duration=6.0, SkillEntity="2027", DamageType="PhysicalDamage")),
    2032: ("箭雨", 2, "箭雨落向附近的敌人，共{0}支，每支造成攻击力180%的伤害", "{0}支箭",
           dict(SkillValues=[8.0, 9.0, 10.0, 11.0, 12.0], BaseRadio=60.0 * DAMAGE_SCALE, Cd=10.0, NeedPower=25, Range=7.0,
                SkillEntity="2009", DamageType="PhysicalDamage")),
    2042: ("能量回涌", 3, "能量不足时立即回复30点能量，冷却{0}秒", "冷却{0}秒",
           dict(SkillValues=[20.0, 18.0, 16.0, 14.0, 12.0], SkillNumber=30, BuffFloor=1, SkillEntity="Tex_Buff_Game")),
    2045: ("坚毅", 3, "有目标时获得{0}%减伤，持续6秒", "减伤{0}%",
           dict(SkillValues=[15.0, 20.0, 25.0, 30.0, 35.0], Cd=20.0, NeedPower=20, Duration=6.0, BuffFloor=1)),
    2053: ("猎杀时刻", 4, "有目标时伤害提升{0}%，持续8秒", "伤害+{0}%",
           dict(SkillValues=[20.0, 25.0, 30.0, 35.0, 40.0], Cd=20.0, NeedPower=30, Duration=8.0, BuffFloor=1,
                SkillEntity="Anim_Skill_2053")),
    2024: ("从容", 1, "生命高于70%时攻击速度提升{0}%", "攻速+{0}%",
           dict(SkillValues=[5.0, 8.0, 10.0, 12.0, 15.0], BaseRadio=70.0)),
    2025: ("乘虚而入", 2, "对减速或感电的敌人伤害提升{0}%", "伤害+{0}%",
           dict(SkillValues=[10.0, 15.0, 20.0, 25.0, 30.0], BuffState="Electrify")),
    2036: ("进退有度", 3, "生命高于{0}%时伤害提升15%，否则减伤15%", "阈值{0}%",
           dict(SkillValues=[60.0, 55.0, 50.0, 45.0, 40.0], BaseRadio=15.0)),
    2038: ("闪避回春", 4, "闪避攻击时回复{0}%已损失生命，间隔3秒", "回复{0}%",
           dict(SkillValues=[20.0, 25.0, 30.0, 35.0, 40.0], Duration=3.0)),
    2039: ("猎手直觉", 1, "对减速或定身的敌人暴击伤害提升{0}%", "伤害+{0}%",
           dict(SkillValues=[10.0, 15.0, 20.0, 25.0, 30.0])),
    2040: ("养精蓄锐", 2, "能量低于{0}时每秒回复5点能量", "阈值{0}",
           dict(SkillValues=[30.0, 30.0, 35.0, 35.0, 40.0], SkillNumber=5)),
    2041: ("自愈", 3, "每5秒回复{0}%最大生命", "回复{0}%",
           dict(SkillValues=[1.0, 1.5, 2.0, 2.5, 3.0], Duration=5.0)),
    2050: ("疾风连射", 4, "暴击时攻击速度提升{0}%、移动速度提升3%，可叠加5层", "攻速+{0}%",
           dict(SkillValues=[3.0, 4.0, 5.0, 6.0, 8.0], BaseRadio=3.0, Duration=3.0, BuffFloor=5)),
    2051: ("近身防备", 1, "受到3米内敌人的伤害降低{0}%", "减伤{0}%",
           dict(SkillValues=[5.0, 8.0, 10.0, 12.0, 15.0], Range=3.0)),
    2052: ("远程防备", 2, "受到4米外敌人的伤害降低{0}%", "减伤{0}%",
           dict(SkillValues=[5.0, 8.0, 10.0, 12.0, 15.0], Range=4.0)),
}
ACTIVES = {2009, 2016, 2027, 2032, 2042, 2045, 2053}

# Talent runes: id -> (name, parent, description, columns); the parent is the skill or rune they
# sit under on the tree. Three levels each.
TALENTS = {
    2001: ("弹射", 2000, "普通攻击的箭矢弹射{0}次，伤害降低10%",
           dict(SkillValues=[1.0, 2.0, 3.0], BaseRadio=-10.0)),
    2002: ("穿透", 2000, "普通攻击的箭矢穿透敌人，伤害提升{0}%", dict(SkillValues=[10.0, 20.0, 30.0])),
    2003: ("分裂", 2000, "普通攻击同时射击{0}个敌人", dict(SkillValues=[2.0, 3.0, 4.0])),
    2004: ("专注", 2000, "普通攻击有10%几率造成{0}倍伤害", dict(SkillValues=[2.0, 2.5, 3.0], BaseRadio=10.0)),
    2005: ("雷电箭", 2000, "普通攻击使敌人感电3秒，每层受到雷电伤害提升{0}%",
           dict(SkillValues=[5.0, 8.0, 12.0], SkillEntity="2005", Duration=3.0, BuffFloor=3,
                DamageType="LightningDamage")),
    2006: ("连射", 2000, "普通攻击多射出{0}支箭", dict(SkillValues=[1.0, 2.0, 3.0])),
    2007: ("寒冰箭", 2000, "普通攻击伤害提升{0}%，有30%几率减速敌人30%，持续2秒",
           dict(SkillValues=[10.0, 15.0, 20.0], SkillEntity="2007", BaseRadio=30.0, AddBuffRate=30.0,
                Duration=2.0, BuffFloor=1)),
    2008: ("回能", 2000, "每次普通攻击回复{0}点能量", dict(SkillValues=[1.0, 2.0, 3.0])),
    2010: ("箭如雨下", 2009, "连珠箭射出{0}支箭", dict(SkillValues=[6.0, 7.0, 8.0])),
    2011: ("破绽", 2009, "连珠箭命中使敌人受到的伤害每层提升{0}%，持续4秒，最多5层",
           dict(SkillValues=[5.0, 8.0, 10.0], Duration=4.0, BuffFloor=5)),
    2012: ("击退", 2009, "连珠箭有{0}%几率击退敌人", dict(SkillValues=[20.0, 30.0, 40.0])),
    2013: ("贯穿", 2009, "连珠箭穿透敌人，伤害提升{0}%", dict(SkillValues=[10.0, 15.0, 20.0])),
    2014: ("霜箭", 2009, "连珠箭换为霜箭，有50%几率减速敌人{0}%，持续2秒",
           dict(SkillValues=[20.0, 30.0, 40.0], SkillEntity="2014", AddBuffRate=50.0, Duration=2.0, BuffFloor=1)),
    2015: ("冰爆", 2009, "连珠箭命中有20%几率引发冰爆，造成{0}%的伤害",
           dict(SkillValues=[100.0, 150.0, 200.0], BaseRadio=20.0, SkillEntity="2015")),
    2017: ("重箭", 2016, "扇形箭射出7支重箭，伤害提升{0}%",
           dict(SkillValues=[20.0, 30.0, 40.0], SkillEntity="2017", SkillNumber=7, AoeAngle=60.0)),
    2018: ("省力", 2016, "扇形箭只消耗{0}点能量", dict(SkillValues=[10.0, 8.0, 5.0])),
    2019: ("补刀", 2016, "扇形箭对生命低于50%的敌人伤害提升{0}%", dict(SkillValues=[20.0, 30.0, 40.0], BaseRadio=50.0)),
    2020: ("三连扇", 2016, "扇形箭连射3波，伤害变化{0}%",
           dict(SkillValues=[-20.0, -15.0, -10.0], SkillEntity="2020", AoeAngle=30.0, SkillNumber=3)),
    2021: ("近射", 2016, "扇形箭距离越近伤害越高，最多提升{0}%", dict(SkillValues=[20.0, 30.0, 40.0])),
    2022: ("趁势", 2016, "扇形箭对减速、感电或定身的敌人伤害提升{0}%", dict(SkillValues=[15.0, 20.0, 30.0])),
    2028: ("刃阵", 2027, "环刃数量变为{0}把", dict(SkillValues=[4.0, 5.0, 6.0])),
    2029: ("刃风", 2027, "环刃命中时推开敌人", dict(SkillValues=[1.0, 1.0, 1.0])),
    2030: ("巨刃", 2027, "环刃变大{0}%，命中减速敌人20%，持续1.5秒",
           dict(SkillValues=[20.0, 30.0, 40.0], SkillEntity="2030", BaseRadio=20.0, Duration=1.5, BuffFloor=1)),
    2031: ("飞刃", 2027, "环刃命中有15%几率掷出3把飞刃，每把造成{0}%的伤害",
           dict(SkillValues=[40.0, 50.0, 60.0], BaseRadio=15.0, SkillNumber=3)),
    2033: ("雷箭雨", 2032, "箭雨换为雷箭，有15%几率爆炸造成{0}%的伤害",
           dict(SkillValues=[150.0, 200.0, 250.0], BaseRadio=15.0, SkillEntity="2033")),
    2034: ("破甲箭雨", 2032, "箭雨命中使敌人受到的物理伤害每层提升{0}%，持续3秒",
           dict(SkillValues=[5.0, 8.0, 10.0], Duration=3.0, BuffFloor=3, DamageType="PhysicalDamage")),
    2035: ("集火", 2032, "箭雨对同一敌人每层标记伤害提升{0}%，最多5层", dict(SkillValues=[3.0, 4.0, 5.0], BuffFloor=5)),
    2043: ("持续回涌", 2042, "能量在3秒内回复共{0}点", dict(SkillValues=[45.0, 60.0, 75.0], Duration=3.0)),
    2044: ("回春", 2042, "能量回涌同时回复{0}%最大生命", dict(SkillValues=[5.0, 8.0, 10.0])),
    2046: ("不屈", 2045, "坚毅冷却变为{0}秒", dict(SkillValues=[18.0, 16.0, 14.0])),
    2047: ("无阻", 2045, "坚毅使自身免疫减速并解除减速", dict(SkillValues=[1.0, 1.0, 1.0])),
    2054: ("寒霜猎杀", 2053, "猎杀时刻附加{0}%冰霜伤害及5%全抗性", dict(SkillValues=[10.0, 15.0, 20.0], BaseRadio=5.0)),
    2055: ("雷霆猎杀", 2053, "猎杀时刻附加{0}%雷电伤害，能量消耗降低10%",
           dict(SkillValues=[10.0, 15.0, 20.0], BaseRadio=10.0)),
    2056: ("疾影猎杀", 2053, "猎杀时刻附加{0}%物理伤害，攻速和移速提升10%",
           dict(SkillValues=[10.0, 15.0, 20.0], BaseRadio=10.0)),
}

# Equipment runes: id -> (name, description, columns); four levels (the item's quality).
RAISE = [5.0, 8.0, 12.0, 16.0]
EQUIPMENT = {
    2057: ("锋镝", "普通攻击伤害提升{0}%", dict(SkillValues=RAISE)),
    2058: ("越战越勇", "普通攻击每次命中使之后的普通攻击伤害提升{0}", dict(SkillValues=[0.002, 0.003, 0.004, 0.005])),
    2059: ("多重弹射", "普通攻击多弹射{0}次", dict(SkillValues=[1.0, 1.0, 2.0, 2.0])),
    2060: ("致命专注", "专注的几率变为{0}%，伤害2倍",
           dict(SkillValues=[15.0, 20.0, 25.0, 30.0], BaseRadio=2.0, EffectSkillId=2004)),
    2062: ("连珠强化", "连珠箭伤害提升{0}%", dict(SkillValues=RAISE)),
    2063: ("深度破绽", "破绽最多叠加{0}层", dict(SkillValues=[6.0, 7.0, 8.0, 10.0])),
    2064: ("追击", "破绽追加{0}%物理伤害，击退追加10%", dict(SkillValues=[10.0, 15.0, 20.0, 25.0], BaseRadio=10.0)),
    2065: ("多重箭", "普通攻击不再穿透，多射1支箭，伤害提升{0}%", dict(SkillValues=RAISE, SkillNumber=1)),
    2066: ("锁链箭", "普通攻击有5%几率造成{0}倍伤害并定身敌人1秒",
           dict(SkillValues=[2.0, 2.0, 2.5, 3.0], BaseRadio=5.0, Duration=1.0, BuffFloor=1)),
    2067: ("穿透强化", "普通攻击伤害提升{0}%", dict(SkillValues=RAISE)),
    2069: ("远射", "分裂多射1个敌人，射程提升20%，伤害提升{0}%", dict(SkillValues=RAISE, SkillNumber=1, BaseRadio=20.0)),
    2070: ("猎杀减速", "普通攻击对减速的敌人造成{0}%的伤害", dict(SkillValues=[120.0, 130.0, 140.0, 150.0])),
    2071: ("分裂强化", "普通攻击伤害提升{0}%", dict(SkillValues=RAISE)),
    2072: ("箭雨强化", "箭雨伤害提升{0}%", dict(SkillValues=RAISE)),
    2074: ("箭雨加速", "箭雨冷却缩短{0}%", dict(SkillValues=[5.0, 8.0, 10.0, 12.0])),
    2076: ("飞刃锋芒", "飞刃伤害变为{0}倍", dict(SkillValues=[1.1, 1.2, 1.3, 1.5])),
    2077: ("环刃强化", "环刃伤害提升{0}%", dict(SkillValues=RAISE)),
    2078: ("飞刃风暴", "飞刃几率变为20%，掷出4把，伤害提升{0}%",
           dict(SkillValues=[10.0, 20.0, 30.0, 40.0], BaseRadio=20.0, SkillNumber=4)),
    2079: ("弱点标记", "普通攻击使敌人受到的伤害每层提升{0}%，持续3秒，最多3层",
           dict(SkillValues=[5.0, 6.0, 8.0, 10.0], Duration=3.0, BuffFloor=3)),
    2080: ("雷暴", "雷箭爆炸几率变为25%，爆炸伤害提升{0}%", dict(SkillValues=[10.0, 20.0, 30.0, 40.0], BaseRadio=25.0)),
    2082: ("扇形强化", "扇形箭伤害提升{0}%", dict(SkillValues=RAISE)),
    2084: ("集火强化", "集火最多叠加{0}层，每层效果提升20%", dict(SkillValues=[6.0, 7.0, 8.0, 10.0], BaseRadio=1.2)),
    2085: ("精确打击", "趁势改为{0}倍伤害，暴击时按暴击伤害折算",
           dict(SkillValues=[1.5, 1.6, 1.8, 2.0], EffectSkillId=2022)),
    2086: ("冰爆强化", "冰爆伤害提升{0}%", dict(SkillValues=[10.0, 20.0, 30.0, 40.0])),
    2087: ("冰爆扩散", "冰爆几率提升{0}%，范围提升20%", dict(SkillValues=[5.0, 8.0, 10.0, 12.0], BaseRadio=20.0)),
    2088: ("雷击", "扇形箭的雷电伤害变为{0}倍", dict(SkillValues=[1.2, 1.3, 1.4, 1.5])),
    2090: ("弹射强化", "普通攻击伤害提升{0}%", dict(SkillValues=RAISE)),
    2093: ("猎杀加速", "猎杀时刻冷却缩短{0}%", dict(SkillValues=[5.0, 8.0, 10.0, 12.0])),
    2095: ("环刃加速", "环刃冷却缩短{0}%", dict(SkillValues=[5.0, 8.0, 10.0, 12.0])),
    2203: ("轻盈扇射", "扇形箭能量消耗降低{0}%", dict(SkillValues=[20.0, 20.0, 20.0, 20.0])),
    2205: ("迅刃", "环刃伤害提升{0}%，冷却缩短10%", dict(SkillValues=[10.0, 10.0, 10.0, 10.0], BaseRadio=10.0)),
    2206: ("寒刃", "环刃对减速的敌人伤害提升{0}%", dict(SkillValues=[20.0, 20.0, 20.0, 20.0])),
    2207: ("连珠精通", "连珠箭伤害提升{0}%", dict(SkillValues=[10.0, 10.0, 10.0, 10.0])),
    2209: ("爆裂箭雨", "箭雨的箭命中范围内所有敌人", dict(SkillValues=[1.0, 1.0, 1.0, 1.0])),
    2210: ("集火引爆", "雷箭爆炸伤害提升20%，对标记的敌人伤害提升{0}%",
           dict(SkillValues=[20.0, 20.0, 20.0, 20.0], BaseRadio=20.0)),
    2061: ("刃卫", "巨刃环绕时获得{0}%减伤并吸引附近的敌人",
           dict(SkillValues=[10.0, 12.0, 15.0, 20.0], BuffProperty="DamageReduce")),
}

# Which archer items grant which equipment rune: slot -> the runes of its Epic, Legend, Inherit and
# Mythic pieces, so that every rune drops on some piece.
ITEM_RUNES = {
    "Weapon": [2057, 2090, 2067, 2071],
    "SubWeapon": [2058, 2059, 2065, 2069],
    "Head": [2060, 2066, 2070, 2079],
    "Shoulder": [2062, 2063, 2064, 2207],
    "Hand": [2082, 2085, 2088, 2203],
    "Shoes": [2077, 2076, 2078, 2095],
    "Armor": [2061, 2205, 2206, 2086],
    "Belt": [2072, 2074, 2080, 2084],
    "Ring": [2209, 2210, 2087, 2093],
    "Necklace": [2057, 2062, 2082, 2077],
}
FIRST_RUNE_QUALITY = 2  # Epic


def tier_of(sid):
    if sid in SKILLS:
        return SKILLS[sid][1]
    return tier_of(TALENTS[sid][1])


def skill_rows(skill):
    rows = []
    for sid, (name, tier, dec, updec, columns) in SKILLS.items():
        active = sid in ACTIVES
        kind = "GameLogic.ArcherBaseSkillHandle" if sid == 2000 else "GameLogic.ArcherSkillHandle_%d" % sid
        rows.append(skill(sid, name, CareerLimit=CAREER, SkillGroup=tier, UnlockSkillNeed=NEED[tier],
                          SkillHandle=kind, SkillType=0 if active else 1, SkillDec=dec, SkillUpDec=updec, **columns))
    for sid, (name, parent, dec, columns) in TALENTS.items():
        tier = tier_of(sid)
        rows.append(skill(sid, name, CareerLimit=CAREER, SkillGroup=tier, UnlockSkillNeed=NEED[tier],
                          PreSkills=parent, SkillType=1, SkillDec=dec, SkillUpDec="{0}", **columns))
    for sid, (name, dec, columns) in EQUIPMENT.items():
        # Granted by archer items, not studied: no career of its own, so it is no tree node.
        rows.append(skill(sid, name, SkillType=1, SkillDec="装备技能：" + dec, SkillUpDec="{0}", **columns))
    return rows


def item_skills(slot, quality):
    """The equipment rune an archer item of this slot and quality index grants, or None."""
    if quality < FIRST_RUNE_QUALITY:
        return None
    return ITEM_RUNES[slot][quality - FIRST_RUNE_QUALITY]


def item_runes(slot, quality_index):
    """The generator's hook: the rune of the archer item of that slot and quality, if any."""
    rune = item_skills(slot, quality_index)
    return [rune] if rune else []
