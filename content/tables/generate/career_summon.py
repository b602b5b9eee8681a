"""Skill rows of the summoner: its basic attack and the skeleton skill with their values, and the
runes that change them (talents on the skill tree, equipment runes on summoner items).

skill_rows(skill) returns full rows made with generate.skill(id, name, **columns): a row whose Id
already exists replaces the default one, a new Id (a rune) is added. item_runes(slot, quality_index)
names the equipment runes a summoner item of that slot and quality index grants.
"""

CAREER = "Summon"
# Points spent in lower tiers before a tier opens (as generate.TIER_UNLOCK).
NEED = {0: 0, 1: 1, 2: 5, 3: 10, 4: 15}

# The skills built so far: id -> (name, tier, handle, active, description, level description, columns).
SKILLS = {
    6000: ("暗影弹", 0, "GameLogic.SummonBaseSkillHandle", True,
           "召唤师的普通攻击，射出暗影弹造成攻击力{0}%的伤害", "伤害{0}%",
           dict(SkillValues=[100.0, 110.0, 120.0, 130.0, 140.0], BaseRadio=100.0, SkillEntity="5010",
                SkillNumber=1, DamageType="ToxinDamage")),
    6005: ("骷髅召唤", 1, "GameLogic.SummonSkillHandle_6005", True,
           "在身旁召唤一具骷髅战士，骷髅继承{0}%的攻击力，直到被击倒，最多同时存在3具", "攻击继承{0}%",
           dict(SkillValues=[60.0, 70.0, 80.0, 90.0, 100.0], BaseRadio=60.0, Cd=8.0, NeedPower=15, Range=6.0,
                SkillEntity="1004", SkillNumber=3, DamageType="PhysicalDamage")),
}

# Talent runes: id -> (name, parent, description, columns); three levels each.
TALENTS = {
    6001: ("暗影分身", 6000, "暗影弹命中时有15%几率在目标处召唤暗影，暗影继承{0}%攻击力，持续6秒",
           dict(SkillValues=[30.0, 40.0, 50.0], BaseRadio=15.0, Duration=6.0)),
    6002: ("暗影繁衍", 6001, "暗影伤害提升{0}%，暗影击杀敌人时召唤新的暗影",
           dict(SkillValues=[10.0, 15.0, 20.0])),
    6003: ("灵光", 6001, "改为召唤穿透的灵光，伤害提升{0}%，灵光攻击速度提升20%",
           dict(SkillValues=[10.0, 15.0, 20.0], SkillEntity="5011", BaseRadio=20.0)),
    6004: ("冥犬", 6001, "伤害提升{0}%，不再在命中时召唤，敌人死亡时在尸体处召唤冥犬，持续5秒",
           dict(SkillValues=[10.0, 15.0, 20.0], SkillEntity="5012", BaseRadio=40.0)),
    6006: ("腐蚀之刃", 6005, "骷髅的攻击使目标受到的伤害提升{0}%，持续4秒，可叠加3层",
           dict(SkillValues=[3.0, 4.0, 5.0], Duration=4.0, BuffFloor=3)),
    6007: ("骷髅军团", 6006, "骷髅最多同时存在{0}具",
           dict(SkillValues=[4.0, 5.0, 6.0])),
    6008: ("亡者之力", 6007, "两次召唤之间每有一个单位死亡，下一具骷髅的攻击继承提升{0}%",
           dict(SkillValues=[2.0, 3.0, 4.0])),
    6009: ("骷髅将军", 6005, "改为召唤骷髅将军，继承{0}%攻击力，最多同时存在2具",
           dict(SkillValues=[120.0, 140.0, 160.0], SkillEntity="1010", SkillNumber=2)),
    6010: ("幽魂", 6009, "骷髅击杀敌人或其他召唤物死亡时召唤幽魂，幽魂继承{0}%攻击力，最多3只；骷髅死亡时幽魂随之消散",
           dict(SkillValues=[30.0, 40.0, 50.0], SkillEntity="1003", SkillNumber=3)),
    6011: ("魂火", 6010, "每召唤一只幽魂，骷髅伤害提升{0}%；骷髅获得10%减伤",
           dict(SkillValues=[5.0, 8.0, 10.0], BaseRadio=10.0)),
}

# Equipment runes: id -> (name, description, columns); four levels (the item's quality).
EQUIPMENT = {
    6054: ("嗜血暗影", "暗影伤害提升{0}%，暗影击杀敌人时持续时间延长2秒",
           dict(SkillValues=[5.0, 8.0, 12.0, 16.0], Duration=2.0)),
    6055: ("分光", "灵光伤害提升{0}%，同时攻击2个敌人", dict(SkillValues=[5.0, 8.0, 12.0, 16.0], SkillNumber=2)),
    6056: ("裂魂", "冥犬伤害提升{0}%，冥犬死亡时有30%几率分裂为2只",
           dict(SkillValues=[5.0, 8.0, 12.0, 16.0], BaseRadio=30.0, SkillNumber=2)),
    6112: ("群犬", "其他召唤物死亡时召唤一只冥犬", dict(SkillValues=[1.0, 1.0, 1.0, 1.0])),
    6084: ("暗蚀", "普通攻击使目标受到的伤害提升{0}%，持续4秒，可叠加3层",
           dict(SkillValues=[2.0, 3.0, 4.0, 5.0], Duration=4.0, BuffFloor=3)),
    6210: ("蓄能", "每有1点未使用的技能点，普通攻击伤害提升{0}%", dict(SkillValues=[0.5, 0.8, 1.0, 1.2])),
    6058: ("骸骨旋斩", "骷髅伤害提升{0}%，骷髅每3秒旋斩周围敌人，造成其攻击力80%的伤害",
           dict(SkillValues=[5.0, 8.0, 12.0, 16.0], Cd=3.0, BaseRadio=80.0)),
    6069: ("爆裂幽魂", "骷髅伤害提升{0}%，幽魂的攻击会爆炸", dict(SkillValues=[5.0, 8.0, 12.0, 16.0], SkillEntity="5013")),
    6205: ("亡者盛宴", "亡者之力的效果翻倍，召唤普通骷髅时骷髅伤害提升{0}%",
           dict(SkillValues=[5.0, 8.0, 12.0, 16.0], BaseRadio=2.0)),
}

# Which summoner items grant which equipment rune: slot -> the runes of its Epic, Legend, Inherit and
# Mythic pieces, so that every rune drops on some piece.
ITEM_RUNES = {
    "Weapon": [6084, 6210, 6058, 6069],
    "Head": [6054, 6055, 6056, 6112],
    "Armor": [6205, 6058, 6084, 6054],
    "Ring": [6069, 6205, 6112, 6210],
}
FIRST_RUNE_QUALITY = 2  # Epic


def tier_of(sid):
    if sid in SKILLS:
        return SKILLS[sid][1]
    return tier_of(TALENTS[sid][1])


def skill_rows(skill):
    rows = []
    for sid, (name, tier, handle, active, dec, updec, columns) in SKILLS.items():
        rows.append(skill(sid, name, CareerLimit=CAREER, SkillGroup=tier, UnlockSkillNeed=NEED[tier],
                          SkillHandle=handle, SkillType=1 if sid == 6000 else (0 if active else 1), SkillDec=dec,
                          SkillUpDec=updec, **columns))
    for sid, (name, parent, dec, columns) in TALENTS.items():
        tier = tier_of(sid)
        rows.append(skill(sid, name, CareerLimit=CAREER, SkillGroup=tier, UnlockSkillNeed=NEED[tier],
                          PreSkills=parent, SkillType=1, SkillDec=dec, SkillUpDec="{0}", **columns))
    for sid, (name, dec, columns) in EQUIPMENT.items():
        # Granted by summoner items, not studied: no career of its own, so it is no tree node.
        rows.append(skill(sid, name, SkillType=1, SkillDec="装备技能：" + dec, SkillUpDec="{0}", **columns))
    return rows


def item_runes(slot, quality_index):
    """The equipment runes of the summoner item of that slot and quality index."""
    runes = ITEM_RUNES.get(slot)
    index = quality_index - FIRST_RUNE_QUALITY
    if runes is None or index < 0 or index >= len(runes):
        return []
    return [runes[index]]
