"""Skill rows of this career beyond the defaults generate.py gives every career skill.

skill_rows(skill) returns full rows made with generate.skill(id, name, **columns): a row whose Id
already exists replaces the default one, a new Id (a rune) is added.

The warrior's tree: the basic attack in tier 0, each skill in its tier with its runes beside it.
A talent rune names its parent in PreSkills (siblings exclude each other: one choice per parent);
an equipment rune comes from worn items (equip_runes) and is no node of the tree. EffectSkillId is
the skill a rune tunes, except for the runes with two parents (1202, 1204, 1208): there it names
the parent that takes the rune's first effect.
"""

CAREER = "Warrior"
# Tier of each skill and the points the lower tiers need (as generate.py lays the tree out).
TIER = {1000: 0, 1008: 1, 1015: 1, 1036: 1, 1026: 2, 1031: 2, 1112: 2, 1041: 3, 1044: 3, 1052: 4}
NEED = {0: 0, 1: 1, 2: 5, 3: 10, 4: 15}
LEVELS5 = 5


def _base(skill, sid, name, active, values, dec, up, **kw):
    tier = TIER[sid]
    row = dict(SkillValues=values, CareerLimit=CAREER, SkillGroup=tier, UnlockSkillNeed=NEED[tier],
               SkillType=0 if active else 1, SkillDec=dec, SkillUpDec=up)
    if sid == 1000:
        row["SkillHandle"] = "GameLogic.WarriorBaseSkillHandle"
    else:
        row["SkillHandle"] = "GameLogic.WarriorSkillHandle_%d" % sid
    row.update(kw)
    return skill(sid, name, **row)


def _talent(skill, rid, name, owner, parent, values, dec, up, **kw):
    """A node of the tree under its parent, in the tier of the skill it tunes."""
    tier = TIER[owner]
    row = dict(SkillValues=values, CareerLimit=CAREER, SkillGroup=tier, UnlockSkillNeed=NEED[tier], PreSkills=parent,
               EffectSkillId=owner, SkillType=1, SkillDec=dec, SkillUpDec=up)
    row.update(kw)
    return skill(rid, name, **row)


def _equip(skill, rid, name, owner, values, dec, up, **kw):
    """A rune granted by worn items: of no tree (CareerLimit None keeps it off the page and out of
    study), with six levels for the item levels."""
    row = dict(SkillValues=values, CareerLimit="None", EffectSkillId=owner, SkillType=1, SkillDec=dec, SkillUpDec=up)
    row.update(kw)
    return skill(rid, name, **row)


def skill_rows(skill):
    t, e = _talent, _equip
    return [
        # ---- basic attack and its runes
        _base(skill, 1000, "狂战斩击", False, [100.0, 106.0, 112.0, 118.0, 124.0],
              "狂战士的普通攻击，造成{0}%攻击力的伤害", "伤害{0}%", BaseRadio=100.0, SkillEntity="Anim_Warrior_Attack",
              SkillNumber=1, DamageType="PhysicalDamage"),
        t(skill, 1001, "回旋斩", 1000, 1000, [10.0, 15.0, 20.0, 25.0, 30.0], "普攻化为回旋斩，伤害提升{0}%", "伤害+{0}%",
          SkillEntity="Anim_Warrior_Attack_1001", DamageType="PhysicalDamage", Range=0.5),
        t(skill, 1004, "战吼", 1000, 1001, [10.0, 15.0, 20.0, 25.0, 30.0], "普攻伤害提升5%，每次普攻提升攻击速度{0}%，持续3秒",
          "攻速+{0}%", BaseRadio=5.0, BuffProperty="AttackSpeed", Duration=3.0, BuffFloor=1),
        t(skill, 1002, "嗜血斩击", 1000, 1000, [1.0, 1.5, 2.0, 2.5, 3.0], "普攻附加{0}%最大生命的伤害，并回复0.5%最大生命",
          "附加{0}%生命", BaseRadio=0.5),
        t(skill, 1005, "跃斩", 1000, 1002, [10.0, 15.0, 20.0, 25.0, 30.0], "普攻跃向远处的敌人，伤害提升{0}%",
          "伤害+{0}%", Range=3.0, SkillEntity="Anim_Warrior_Attack_1005"),
        t(skill, 1006, "撕裂", 1000, 1002, [20.0, 25.0, 30.0, 35.0, 40.0], "普攻使敌人流血3秒，每层每秒造成{0}%攻击力的伤害",
          "流血{0}%", Duration=3.0, BuffFloor=3),
        t(skill, 1003, "破甲斩", 1000, 1000, [10.0, 15.0, 20.0, 25.0, 30.0], "普攻使敌人移动速度降低20%，持续2秒，伤害提升{0}%",
          "伤害+{0}%", BaseRadio=20.0, BuffProperty="MoveSpeed", BuffState="LowMoveSpeed", Duration=2.0, BuffFloor=1,
          DamageType="PhysicalDamage", SkillEntity="Anim_Warrior_Attack_1003"),
        t(skill, 1007, "易伤", 1000, 1003, [3.0, 4.0, 5.0, 6.0, 7.0], "普攻使敌人受到的伤害每层提升{0}%，持续4秒", "易伤{0}%",
          Duration=4.0, BuffFloor=3),
        e(skill, 1065, "碎骨", 1000, [3.0, 4.0, 5.0, 6.0, 7.0, 8.0], "回旋斩每层碎骨使伤害提升{0}%，碎骨持续3秒", "每层{0}%",
          Duration=3.0, BuffFloor=5),
        e(skill, 1066, "重击", 1000, [1.5, 1.6, 1.7, 1.8, 2.0, 2.2], "每第三次普攻造成{0}倍伤害", "{0}倍"),
        e(skill, 1067, "火印", 1000, [3.0, 4.0, 5.0, 6.0, 7.0, 8.0], "破甲斩使敌人受到的火焰伤害每层提升{0}%，持续4秒",
          "火伤{0}%", Duration=4.0, BuffFloor=3, DamageType="FireDamage"),

        # ---- 1008 cleaving blow
        _base(skill, 1008, "裂地斩", True, [160.0, 175.0, 190.0, 205.0, 220.0], "向目标劈出一斩，造成{0}%攻击力的伤害",
              "伤害{0}%", Cd=6.0, NeedPower=10, Range=3.0, SkillNumber=1, SkillEntity="Anim_Skill_1008",
              DamageType="PhysicalDamage"),
        t(skill, 1009, "血祭斩", 1008, 1008, [4.0, 5.0, 6.0, 7.0, 8.0], "消耗5%最大生命，附加{0}%最大生命的伤害",
          "附加{0}%生命", BaseRadio=5.0),
        t(skill, 1010, "连斩", 1008, 1009, [8.0, 10.0, 12.0, 14.0, 16.0], "4秒内再次施放时每层伤害提升{0}%，最多3层",
          "每层{0}%", Duration=4.0, BuffFloor=3),
        t(skill, 1011, "斩获", 1008, 1010, [3.0, 4.0, 5.0, 6.0, 7.0], "一次击中至少3个敌人时回复{0}%最大生命",
          "回复{0}%", SkillNumber=3),
        t(skill, 1012, "裂地", 1008, 1008, [15.0, 20.0, 25.0, 30.0, 35.0], "裂地斩将敌人拉向前方，伤害提升{0}%",
          "伤害+{0}%", DamageType="PhysicalDamage", SkillEntity="Anim_Skill_1012"),
        t(skill, 1013, "震慑", 1008, 1012, [3.0, 4.0, 5.0, 6.0, 7.0], "每击中一个敌人伤害再提升{0}%，并使其移动速度降低30%，持续3秒",
          "每个{0}%", SkillNumber=5, BaseRadio=30.0, BuffProperty="MoveSpeed", BuffState="LowMoveSpeed",
          Duration=3.0, BuffFloor=1),
        t(skill, 1014, "乘胜", 1008, 1013, [15.0, 20.0, 25.0, 30.0, 35.0], "对减速、流血或定身的敌人伤害提升{0}%",
          "伤害+{0}%"),
        e(skill, 1072, "血怒", 1008, [1.2, 1.3, 1.4, 1.5, 1.6, 1.8], "血祭斩的生命伤害提升为{0}倍", "{0}倍"),
        e(skill, 1073, "追猎", 1008, [1.2, 1.3, 1.4, 1.5, 1.6, 1.8], "乘胜的伤害提升为{0}倍", "{0}倍"),
        e(skill, 1202, "裂斩之心", 1010, [4.0, 4.0, 5.0, 5.0, 6.0, 6.0], "连斩每层伤害三倍，最多{0}层；或震慑每个敌人8%",
          "{0}层", BaseRadio=8.0),
        e(skill, 1201, "斩铁", 1008, [5.0, 8.0, 10.0, 12.0, 15.0, 18.0], "裂地斩伤害提升{0}%，能量消耗降低{0}%",
          "{0}%"),

        # ---- 1015 whirling blows
        _base(skill, 1015, "旋风斩", True, [120.0, 130.0, 140.0, 150.0, 160.0], "在身边旋转斩击，造成{0}%攻击力的伤害",
              "伤害{0}%", Cd=7.0, NeedPower=15, Range=3.0, SkillNumber=1, SkillEntity="Anim_Skill_1015",
              DamageType="PhysicalDamage"),
        t(skill, 1016, "血旋", 1015, 1015, [3.0, 4.0, 5.0, 6.0, 7.0], "每次斩击消耗3%最大生命，附加{0}%最大生命的伤害",
          "附加{0}%生命", BaseRadio=3.0),
        t(skill, 1017, "连旋", 1015, 1016, [1.0, 1.0, 2.0, 2.0, 2.0], "旋风斩额外斩击{0}次", "+{0}次"),
        t(skill, 1018, "濒死狂怒", 1015, 1017, [0.5, 0.6, 0.7, 0.8, 1.0], "生命越低伤害越高，最多提升{0}倍", "{0}倍"),
        t(skill, 1019, "烈焰旋风", 1015, 1015, [15.0, 20.0, 25.0, 30.0, 35.0], "旋风斩附带火焰，伤害提升{0}%",
          "伤害+{0}%", DamageType="FireDamage", SkillEntity="Anim_Skill_1019"),
        t(skill, 1020, "灼痕", 1015, 1019, [5.0, 6.0, 7.0, 8.0, 9.0], "击中的敌人受到的伤害每层提升{0}%，持续4秒", "易伤{0}%",
          Duration=4.0, BuffFloor=3),
        t(skill, 1021, "爆燃", 1015, 1020, [60.0, 70.0, 80.0, 90.0, 100.0], "被旋风斩击杀的敌人爆炸，造成{0}%攻击力的伤害",
          "爆炸{0}%"),
        e(skill, 1063, "背水", 1015, [20.0, 22.0, 24.0, 26.0, 28.0, 30.0], "生命低于{0}%时濒死狂怒全额生效，且提升1.5倍",
          "{0}%", BaseRadio=1.5),
        e(skill, 1061, "烈爆", 1015, [5.0, 8.0, 10.0, 12.0, 15.0, 18.0], "旋风斩伤害提升{0}%，爆炸范围扩大", "{0}%",
          BaseRadio=50.0),
        e(skill, 1204, "旋斩之心", 1016, [1.2, 1.3, 1.4, 1.5, 1.6, 1.8], "血旋的生命伤害提升为{0}倍；或烈焰旋风伤害+10%",
          "{0}倍", BaseRadio=10.0),

        # ---- 1026 slam
        _base(skill, 1026, "震地猛击", True, [200.0, 220.0, 240.0, 260.0, 280.0], "猛击地面，造成{0}%攻击力的范围伤害",
              "伤害{0}%", Cd=9.0, NeedPower=15, Range=4.0, SkillNumber=1, SkillEntity="Anim_Skill_1026",
              DamageType="PhysicalDamage"),
        t(skill, 1027, "血震", 1026, 1026, [5.0, 6.0, 7.0, 8.0, 9.0], "消耗8%当前生命，附加{0}%最大生命的伤害，击杀回复生命",
          "附加{0}%生命", BaseRadio=8.0),
        t(skill, 1028, "崩裂", 1026, 1027, [2.0, 2.2, 2.4, 2.6, 3.0], "每个敌人有25%几率受到{0}倍伤害", "{0}倍",
          BaseRadio=25.0),
        t(skill, 1029, "撼地", 1026, 1026, [15.0, 20.0, 25.0, 30.0, 35.0], "猛击范围扩大，伤害提升{0}%", "伤害+{0}%",
          SkillEntity="Anim_Skill_1029", DamageType="PhysicalDamage"),
        t(skill, 1030, "引力", 1026, 1029, [1.0], "将击中的敌人拉向自己", "拉近敌人"),
        e(skill, 1068, "裂隙", 1026, [30.0, 33.0, 36.0, 40.0, 45.0, 50.0], "崩裂的几率提升为{0}%", "{0}%"),
        e(skill, 1074, "战痕", 1026, [5.0, 6.0, 7.0, 8.0, 9.0, 10.0], "引力施放时回复3%最大生命，敌人受到的伤害提升{0}%，持续4秒",
          "易伤{0}%", BaseRadio=3.0, Duration=4.0, BuffFloor=1),
        e(skill, 1205, "疾震", 1026, [5.0, 8.0, 10.0, 12.0, 15.0, 18.0], "震地猛击冷却缩短{0}%", "{0}%"),

        # ---- 1031 blade storm
        _base(skill, 1031, "剑刃风暴", True, [45.0, 50.0, 55.0, 60.0, 65.0], "召出剑刃风暴，每0.21秒造成{0}%攻击力的伤害",
              "伤害{0}%", Cd=12.0, NeedPower=20, Range=5.0, SkillNumber=1, SkillEntity="Anim_Skill_1031",
              DamageType="PhysicalDamage"),
        t(skill, 1032, "风暴群", 1031, 1031, [2.0, 2.0, 3.0, 3.0, 3.0], "消耗5%当前生命，在敌人身边召出{0}个风暴",
          "{0}个", BaseRadio=5.0),
        t(skill, 1033, "血刃", 1031, 1032, [10.0, 12.0, 14.0, 16.0, 18.0], "风暴使敌人流血3秒，每层每秒造成{0}%伤害",
          "流血{0}%", BuffFloor=3, Duration=3.0, BuffState="Blood"),
        t(skill, 1034, "锋刃", 1031, 1031, [15.0, 20.0, 25.0, 30.0, 35.0], "风暴伤害提升{0}%", "伤害+{0}%",
          DamageType="PhysicalDamage", SkillEntity="Anim_Skill_1034"),
        t(skill, 1035, "愈演愈烈", 1031, 1034, [105.0, 106.0, 107.0, 108.0, 110.0], "每次斩击伤害变为上次的{0}%",
          "{0}%"),
        e(skill, 1075, "血风", 1031, [2.0, 2.5, 3.0, 3.5, 4.0, 5.0], "风暴群附加{0}%最大生命的伤害", "{0}%"),
        e(skill, 1062, "狂风", 1031, [110.0, 112.0, 114.0, 116.0, 118.0, 120.0], "愈演愈烈的增幅提升为{0}%", "{0}%"),
        e(skill, 1096, "疾风", 1031, [10.0, 9.5, 9.0, 8.5, 8.0, 7.5], "剑刃风暴冷却变为{0}秒", "{0}秒"),
        e(skill, 1208, "风暴之心", 1033, [4.0, 4.0, 5.0, 5.0, 6.0, 6.0], "血刃最多{0}层；或锋刃伤害+10%", "{0}层",
          BaseRadio=10.0),

        # ---- passives
        _base(skill, 1036, "背水一战", False, [3.0, 4.0, 5.0, 6.0, 7.0], "每损失10%生命，技能伤害提升{0}%", "每档{0}%",
              BaseRadio=10.0),
        _base(skill, 1112, "嗜血", False, [0.03, 0.04, 0.05, 0.06, 0.07],
              "每8秒消耗5%当前生命，每点已损失生命提升{0}攻击，持续6秒并回复生命", "每点{0}", BaseRadio=5.0, Cd=8.0,
              Duration=6.0, BuffFloor=1, BuffProperty="Attack"),

        # ---- 1041 aura
        _base(skill, 1041, "战意光环", True, [5.0, 6.0, 7.0, 8.0, 9.0],
              "6秒内每秒对身边敌人造成4%最大生命的伤害，并使其受到的伤害每层提升{0}%", "易伤{0}%", BaseRadio=4.0,
              Duration=6.0, BuffFloor=3, Cd=14.0, NeedPower=25, Range=3.0, SkillEntity="Anim_Skill_1041",
              DamageType="FireDamage"),
        t(skill, 1042, "战意", 1041, 1041, [10.0, 12.0, 14.0, 16.0, 18.0], "光环期间每损失10%生命，伤害提升{0}%",
          "每档{0}%", BaseRadio=10.0),
        t(skill, 1043, "压制", 1041, 1042, [4.0, 5.0, 5.0, 6.0, 6.0], "光环的易伤最多叠加{0}层", "{0}层"),
        e(skill, 1089, "战歌", 1041, [3.0, 4.0, 5.0, 6.0, 7.0, 8.0], "光环每秒回复{0}点能量，并提升闪避", "{0}能量",
          BaseRadio=5.0, BuffProperty="Dodge"),

        # ---- 1044 rage
        _base(skill, 1044, "狂暴", True, [20.0, 25.0, 30.0, 35.0, 40.0], "狂暴6秒，攻击速度提升{0}", "攻速+{0}",
              Duration=6.0, BuffFloor=1, BuffProperty="AttackSpeed", Cd=15.0, NeedPower=20, Range=0.0,
              SkillEntity="Anim_Skill_1044"),
        t(skill, 1045, "持久", 1044, 1044, [7.0, 8.0, 9.0, 10.0, 11.0], "狂暴持续{0}秒", "{0}秒"),
        t(skill, 1046, "怒涌", 1044, 1045, [3.0, 4.0, 5.0, 6.0, 8.0], "狂暴期间每秒回复{0}点能量，暴击提升10",
          "{0}能量", BaseRadio=10.0, BuffProperty="Critical"),
        e(skill, 1090, "血战", 1044, [2.0, 2.0, 2.0, 2.0, 3.0, 3.0],
          "狂暴期间生命不低于30%时伤害变为{0}倍，低于时每秒回复{0}%已损失生命", "{0}倍", BaseRadio=30.0),

        # ---- 1052 stance
        _base(skill, 1052, "血怒架势", True, [10.0, 12.0, 14.0, 16.0, 18.0],
              "10秒内伤害减免提升{0}，生命低于30%时每秒回复3%最大生命", "减伤+{0}", SkillNumber=30, BaseRadio=3.0,
              Duration=10.0, BuffFloor=1, BuffProperty="DamageReduce", Cd=20.0, NeedPower=25, Range=0.0,
              SkillEntity="Anim_Skill_1052"),
        t(skill, 1053, "炎斧", 1052, 1052, [5.0, 6.0, 7.0, 8.0, 9.0], "架势期间每秒向敌人掷出火焰飞斧，造成60%攻击力的伤害，伤害加成提升{0}%",
          "+{0}%", BaseRadio=60.0, BuffProperty="DamageAdd", SkillEntity="Anim_Skill_1053"),
        t(skill, 1054, "血斧", 1052, 1052, [5.0, 6.0, 7.0, 8.0, 9.0], "架势期间飞斧纵贯敌人，造成80%攻击力的伤害，物理与流血伤害提升{0}%",
          "+{0}%", BaseRadio=80.0),
        t(skill, 1055, "裂斧", 1052, 1052, [5.0, 6.0, 7.0, 8.0, 9.0], "架势期间每秒向敌人掷出飞斧，造成60%攻击力的伤害，暴击率提升{0}%", "+{0}%",
          BaseRadio=60.0, BuffProperty="Critical", SkillEntity="Anim_Skill_1055"),
        e(skill, 1106, "飞斧连掷", 1052, [10.0, 15.0, 20.0, 25.0, 30.0, 35.0], "飞斧伤害提升{0}%，投掷间隔随冷却缩减缩短",
          "{0}%"),
        e(skill, 1108, "不灭血怒", 1052, [1.0, 1.0, 1.0, 1.0, 1.0, 1.0], "血怒架势几乎永久持续", "永久"),
    ]


# Equipment runes and the Warrior items that grant them: (slot, quality) -> rune. An item grants the
# last entry of its SkillIds that fits the career, so a rune here replaces the item's own skill.
EQUIP_RUNES = {
    ("Weapon", "Legend"): 1066, ("Weapon", "Inherit"): 1201, ("Weapon", "Mythic"): 1072,
    ("SubWeapon", "Legend"): 1065, ("SubWeapon", "Inherit"): 1067, ("SubWeapon", "Mythic"): 1202,
    ("Head", "Legend"): 1063, ("Head", "Inherit"): 1061, ("Head", "Mythic"): 1204,
    ("Shoulder", "Legend"): 1068, ("Shoulder", "Inherit"): 1074, ("Shoulder", "Mythic"): 1205,
    ("Hand", "Legend"): 1075, ("Hand", "Inherit"): 1062, ("Hand", "Mythic"): 1096,
    ("Shoes", "Legend"): 1208, ("Shoes", "Inherit"): 1073, ("Shoes", "Mythic"): 1089,
    ("Armor", "Legend"): 1090, ("Armor", "Inherit"): 1106, ("Armor", "Mythic"): 1108,
}


def equip_runes(career, slot, quality):
    """Rune ids appended to the SkillIds of the career's item of that slot and quality."""
    if career != CAREER:
        return []
    rune = EQUIP_RUNES.get((slot, quality))
    return [rune] if rune else []


def item_runes(slot, quality_index):
    """The generator's hook: the runes of the warrior's item of that slot and quality."""
    qualities = ["Common", "Rare", "Epic", "Legend", "Inherit", "Mythic"]
    return equip_runes(CAREER, slot, qualities[quality_index])
