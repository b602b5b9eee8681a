"""Skill rows of the magic career: its basic attack, its eight actives and sixteen passives with
their values, and the runes of its skill tree and of its equipment.

skill_rows(skill) returns full rows made with generate.skill(id, name, **columns): a row whose Id
already exists replaces the default one, a new Id (a rune) is added. item_skills(slot, quality)
names the equipment runes a magic item of that slot and quality grants (the last entry an item
lists that fits the career is the one it grants).

Percentages are plain numbers (20 is 20 %); the few runes that read a raw factor say so.
"""

MAGIC = "Magic"
TIER_UNLOCK = {0: 0, 1: 1, 2: 5, 3: 10, 4: 15}
FIVE = [1, 2, 3, 4, 5]


def levels(first, step, count=5):
    return [float(round(first + step * i, 3)) for i in range(count)]


# Equipment runes read one value per item level (Epic 1 ... Mythic 4; enchant slots may go higher).
def equip_levels(first, step):
    return levels(first, step, 6)


def handle(skill, sid, name, tier, active, dec, up, **kw):
    row = dict(CareerLimit=MAGIC, SkillGroup=tier, UnlockSkillNeed=TIER_UNLOCK[tier],
               SkillHandle="GameLogic.MagicSkillHandle_%d" % sid, SkillType=0 if active else 1,
               DamageType="LightningDamage", SkillDec=dec, SkillUpDec=up)
    row.update(kw)
    return skill(sid, name, **row)


def talent(skill, sid, name, tier, pre, dec, **kw):
    """A rune learned in the tree, under its skill or its parent rune, in the skill's tier."""
    row = dict(CareerLimit=MAGIC, SkillGroup=tier, UnlockSkillNeed=TIER_UNLOCK[tier], PreSkills=pre,
               SkillType=1, SkillDec=dec, SkillUpDec="{0}")
    row.update(kw)
    return skill(sid, name, **row)


def equip(skill, sid, name, dec, **kw):
    """A rune granted by magic equipment; it belongs to no tree page."""
    row = dict(SkillType=1, SkillDec=dec, SkillUpDec="{0}")
    row.update(kw)
    return skill(sid, name, **row)


def basic_attack(skill):
    return [
        # The handle's ratio is BaseRadio whatever the level, so the row has the one level that the
        # value states; its runes carry the growth.
        skill(3000, "魔法飞弹", SkillValues=[100.0], BaseRadio=100.0, CareerLimit=MAGIC, SkillGroup=0,
              SkillEntity="5000", SkillNumber=1, SkillHandle="GameLogic.MagicBaseSkillHandle", SkillType=1,
              DamageType="LightningDamage", SkillDec="发射魔法飞弹攻击目标，伤害为攻击力的{0}%",
              SkillUpDec="伤害{0}%"),
        # Tree: 3000 -> 3001 -> 3006 -> one of the four bolt kinds.
        talent(skill, 3001, "多重飞弹", 0, 3000, "每次普攻额外发射{0}枚飞弹，单枚伤害降低25%",
               SkillValues=[1.0, 1.0, 2.0, 2.0, 3.0], BaseRadio=-25.0),
        talent(skill, 3006, "易伤法印", 0, 3001, "普攻命中使敌人受到的伤害提高3%，持续4秒，最多5层；普攻伤害提高{0}%",
               SkillValues=levels(4, 4), BaseRadio=3.0, Duration=4.0, BuffFloor=5),
        talent(skill, 3002, "烈焰飞弹", 0, 3006, "普攻改为火焰飞弹，伤害提高{0}%",
               SkillValues=levels(10, 8), SkillEntity="5001", DamageType="FireDamage"),
        talent(skill, 3003, "弹射飞弹", 0, 3006, "普攻改为弹射飞弹，可在敌人间弹射2次，伤害提高{0}%",
               SkillValues=levels(4, 4), SkillNumber=2, SkillEntity="5002"),
        talent(skill, 3004, "剧毒飞弹", 0, 3006, "普攻改为剧毒飞弹，使敌人中毒3秒，每层每秒受到普攻伤害{0}%的毒素伤害",
               SkillValues=levels(10, 5), SkillEntity="5003", Duration=3.0, BuffFloor=5, BuffState="Poisoned",
               DamageType="ToxinDamage"),
        talent(skill, 3005, "冰霜飞弹", 0, 3006, "普攻改为冰霜飞弹，命中时冻结周围敌人，移速降低30%，持续2秒；伤害提高{0}%",
               SkillValues=levels(4, 4), SkillEntity="5004", BaseRadio=30.0, Range=2.5, Duration=2.0,
               BuffFloor=1, BuffState="LowMoveSpeed", DamageType="IceDamage"),
        # Equipment runes of the basic attack.
        equip(skill, 3055, "扇形飞弹", "多重飞弹额外发射2枚飞弹并呈扇形散开，伤害提高{0}%",
              SkillValues=equip_levels(5, 5), SkillNumber=2, AoeAngle=12.0),
        equip(skill, 3082, "湮灭", "普攻有{0}%几率直接击杀生命低于20%的敌人", SkillValues=equip_levels(5, 3),
              BaseRadio=20.0),
        equip(skill, 3095, "汲魔", "每次普攻回复最大生命的{0}%", SkillValues=equip_levels(0.3, 0.2)),
        equip(skill, 3099, "元素共振", "普攻伤害随全部元素伤害提升（按40%折算）", SkillValues=equip_levels(1, 1),
              BaseRadio=40.0),
        equip(skill, 3201, "奥术精通", "普攻伤害提高15%", SkillValues=equip_levels(1, 1), BaseRadio=15.0),
        # The value is the raw critical multiplier.
        equip(skill, 3202, "致命飞弹", "普攻暴击时伤害再乘以{0}", SkillValues=equip_levels(1.2, 0.1)),
    ]


def chained_strikes(skill):
    return [
        handle(skill, 3007, "连锁爆裂", 1, True, "对目标连续引发爆裂，每次造成攻击力{0}%的范围伤害", "伤害{0}%",
               SkillValues=levels(120, 20), Cd=8.0, NeedPower=20, Range=7.0, SkillNumber=1,
               SkillEntity="Anim_Skill_3007", DamageType="FireDamage"),
        # Tree: 3007 -> 3010 -> one of 3008 and 3009.
        talent(skill, 3010, "连环爆裂", 1, 3007, "爆裂次数变为{0}次，依次轰击附近的不同敌人",
               SkillValues=[2.0, 3.0, 3.0, 4.0, 5.0]),
        talent(skill, 3008, "灼烧印记", 1, 3010, "被爆裂命中的敌人受到的伤害提高{0}%，持续4秒，最多3层",
               SkillValues=levels(4, 3), Duration=4.0, BuffFloor=3),
        talent(skill, 3009, "群爆", 1, 3010, "爆裂伤害提高10%；命中8个及以上敌人时伤害再提高{0}%",
               SkillValues=levels(20, 10), BaseRadio=10.0),
        # The value is the raw damage factor of the blast.
        equip(skill, 3058, "烈焰新星", "每引发6次爆裂，在自身周围释放一次火焰新星，伤害为攻击力的{0}倍",
              SkillValues=equip_levels(1.5, 0.5), SkillNumber=6, SkillEntity="Anim_Skill_3058"),
        equip(skill, 3212, "愈燃愈烈", "每命中一个敌人，爆裂伤害提高{0}%，最多提高50%",
              SkillValues=equip_levels(0.5, 0.25), BaseRadio=50.0),
    ]


def bolt_volleys(skill):
    return [
        handle(skill, 3011, "奥术飞弹", 1, True, "向目标连续发射5轮奥术飞弹，每枚造成攻击力{0}%的伤害", "伤害{0}%",
               SkillValues=levels(45, 10), Cd=7.0, NeedPower=15, Range=8.0, SkillNumber=5, SkillEntity="5005"),
        # Tree: 3011 -> 3012 -> one of 3013 and 3014.
        talent(skill, 3012, "飞弹连发", 1, 3011, "奥术飞弹的轮数变为{0}轮", SkillValues=[6.0, 7.0, 8.0, 9.0, 10.0]),
        talent(skill, 3013, "死亡回响", 1, 3012, "施放期间每有敌人死亡增加1轮飞弹（最多3轮），伤害提高{0}%",
               SkillValues=levels(5, 5), SkillNumber=3),
        talent(skill, 3014, "并行飞弹", 1, 3012, "每轮并排发射{0}枚飞弹", SkillValues=[2.0, 2.0, 3.0, 3.0, 3.0]),
        equip(skill, 3056, "穿透飞弹", "奥术飞弹可以穿透敌人，伤害提高{0}%", SkillValues=equip_levels(5, 5)),
        equip(skill, 3204, "渐强飞弹", "每一轮命中后下一轮飞弹伤害提高{0}%", SkillValues=equip_levels(4, 2)),
    ]


def orbs_and_marks(skill):
    return [
        handle(skill, 3021, "追踪法球", 2, True, "释放3颗追踪敌人的法球，反复造成攻击力{0}%的伤害", "伤害{0}%",
               SkillValues=levels(40, 10), Cd=10.0, NeedPower=20, Range=7.0, Duration=4.0, SkillNumber=3,
               SkillEntity="5006"),
        # Tree: 3021 -> 3022 -> 3023.
        talent(skill, 3022, "法球增殖", 2, 3021, "追踪法球的数量变为{0}颗", SkillValues=[4.0, 4.0, 5.0, 5.0, 6.0]),
        talent(skill, 3023, "电荷标记", 2, 3022, "法球命中使敌人感电4秒，受到的伤害提高{0}%，最多5层",
               SkillValues=levels(3, 1), BuffFloor=5, Duration=4.0, BuffState="Electrify"),
        equip(skill, 3059, "过载电荷", "电荷标记每层提高伤害6%，最多叠加{0}层", SkillValues=[6.0, 7.0, 8.0, 10.0, 11.0, 12.0],
              BaseRadio=6.0),
        equip(skill, 3067, "雷霆审判", "法球每击杀5个敌人，释放一次雷霆，造成攻击力200%的伤害；法球伤害提高{0}%",
              SkillValues=equip_levels(5, 5), BaseRadio=200.0, SkillNumber=5, SkillEntity="Anim_Skill_3067"),
        equip(skill, 3206, "疾速法球", "法球对同一敌人的攻击间隔缩短33%", SkillValues=equip_levels(1, 1), BaseRadio=50.0),
        # Never cast by the player: Cd is the mark cooldown of an enemy (not scaled), BuffFloor the
        # floors at which a mark detonates, NeedPower the energy one detonation costs (none: with a
        # crowd the detonations would spend all the energy the actives need).
        handle(skill, 3024, "引爆印记", 2, False, "攻击为敌人叠加持续5秒的印记，满3层时引爆，造成攻击力{0}%的范围伤害",
               "伤害{0}%", SkillValues=levels(100, 20), Cd=3.0, NeedPower=0, Duration=5.0, BuffFloor=3,
               SkillEntity="5007", DamageType="FireDamage"),
        # Tree: 3024 -> 3025 -> 3026.
        talent(skill, 3025, "连锁引爆", 2, 3024, "引爆的伤害额外叠加{0}层印记", SkillValues=[1.0, 1.0, 2.0, 2.0, 3.0]),
        talent(skill, 3026, "乘虚而入", 2, 3025, "引爆对中毒、减速或感电的敌人伤害提高{0}%", SkillValues=levels(20, 10)),
        equip(skill, 3065, "弱点引爆", "乘虚而入的伤害加成再提高{0}%", SkillValues=equip_levels(10, 5)),
        equip(skill, 3057, "速爆", "印记满2层即引爆，引爆伤害提高{0}%", SkillValues=equip_levels(5, 5), SkillNumber=2),
        equip(skill, 3079, "碎甲", "引爆使敌人伤害减免降低10%，持续3秒；引爆伤害提高{0}%",
              SkillValues=equip_levels(5, 5), BaseRadio=10.0, BuffProperty="DamageReduce", Duration=3.0, BuffFloor=1),
        equip(skill, 3208, "蓄能引爆", "每叠加一层印记，引爆伤害提高{0}%，最多提高60%",
              SkillValues=equip_levels(0.5, 0.25), BaseRadio=60.0),
    ]


def storm_aura_buffs(skill):
    return [
        handle(skill, 3027, "雷暴", 2, True, "召唤持续6秒的雷暴，每秒对周围3个敌人降下雷击，造成攻击力{0}%的伤害",
               "伤害{0}%", SkillValues=levels(60, 10), Cd=12.0, NeedPower=25, Range=7.0, Duration=6.0,
               SkillNumber=3, SkillEntity="5008"),
        # Tree: 3027 -> 3028 -> 3029.
        talent(skill, 3028, "冻雨", 2, 3027, "雷击使敌人移速降低20%，持续2秒；伤害提高{0}%", SkillValues=levels(5, 5),
               BaseRadio=20.0, BuffState="LowMoveSpeed", BuffProperty="MoveSpeed", Duration=2.0, BuffFloor=1),
        talent(skill, 3029, "急雷", 2, 3028, "雷击频率提高{0}%", SkillValues=levels(10, 10)),
        equip(skill, 3060, "冰霜雷击", "雷击对减速的敌人伤害提高{0}%", SkillValues=equip_levels(10, 5)),
        equip(skill, 3066, "雷云密布", "每次雷击最多命中5个敌人，伤害提高{0}%", SkillValues=equip_levels(5, 5),
              SkillNumber=5),
        equip(skill, 3210, "寒霜回响", "每消耗30点能量，对附近敌人释放冰爆，造成攻击力500%的伤害；雷暴消耗提高20%",
              SkillValues=equip_levels(1, 1), BaseRadio=20.0, SkillNumber=30, SkillEntity="Anim_Skill_3210"),

        handle(skill, 3037, "冰霜光环", 3, True, "展开持续8秒的冰霜光环，使范围内敌人移速降低{0}%", "减速{0}%",
               SkillValues=levels(20, 5), Cd=14.0, NeedPower=20, Range=4.0, Duration=8.0, BuffFloor=1,
               BuffState="LowMoveSpeed", BuffProperty="MoveSpeed", SkillEntity="Anim_Skill_3037", DamageType="IceDamage"),
        # Tree: 3037 -> 3038 -> 3039.
        talent(skill, 3038, "寒流", 3, 3037, "冰霜光环的冷却时间变为{0}秒", SkillValues=levels(12, -1)),
        talent(skill, 3039, "冰霜易伤", 3, 3038, "光环内的敌人受到的伤害提高{0}%", SkillValues=levels(5, 3)),
        equip(skill, 3090, "极寒领域", "冰霜易伤的伤害加成变为{0}%", SkillValues=equip_levels(12, 4)),

        handle(skill, 3034, "元素护佑", 3, True, "获得持续8秒的元素护佑", "{0}", SkillValues=levels(10, 10),
               Cd=15.0, NeedPower=10, Range=8.0, Duration=8.0, BuffFloor=1, SkillEntity="Anim_Skill_3034",
               SkillIcon="Icon_Skill_3034"),
        # Tree: 3034 -> 3035 -> 3036.
        talent(skill, 3035, "治愈之光", 3, 3034, "施放元素护佑时回复最大生命的{0}%", SkillValues=levels(5, 2)),
        talent(skill, 3036, "能量潮汐", 3, 3035, "元素护佑期间每秒回复{0}点能量", SkillValues=[2.0, 3.0, 4.0, 5.0, 6.0]),
        equip(skill, 3091, "元素壁垒", "元素护佑期间伤害减免提高{0}%", SkillValues=equip_levels(5, 3),
              BuffProperty="DamageReduce"),

        handle(skill, 3046, "奥术增幅", 4, True, "8秒内元素伤害提高{0}%", "元素伤害{0}%", SkillValues=levels(20, 5),
               Cd=16.0, NeedPower=30, Range=8.0, Duration=8.0, BuffFloor=1, SkillEntity="Anim_Skill_3046"),
        # Tree: 3046 -> 3047 -> one of 3048 and 3049.
        talent(skill, 3047, "奥术之力", 4, 3046, "奥术增幅期间伤害提高{0}%", SkillValues=levels(8, 4)),
        talent(skill, 3048, "奥术迅捷", 4, 3047, "奥术增幅期间冷却缩减{0}%，技能能量消耗降低20%", SkillValues=levels(8, 3),
               BaseRadio=20.0),
        talent(skill, 3049, "落井下石", 4, 3047, "奥术增幅期间，对中毒、减速或感电的敌人伤害提高{0}%",
               SkillValues=levels(15, 10)),
        equip(skill, 3097, "奥术回流", "奥术增幅的冷却时间缩短{0}%", SkillValues=equip_levels(5, 4)),
    ]


def passives(skill):
    p = lambda *a, **kw: handle(skill, *a, **kw)  # noqa: E731
    return [
        p(3020, "法术回响", 1, False, "第二阶技能命中敌人时，其剩余冷却缩短{0}%", "{0}%", SkillValues=levels(2, 1),
          SkillNumber=2),
        p(3074, "反噬法印", 1, False, "受到攻击时，使4米内的敌人受到的伤害提高{0}%，持续3秒，最多3层", "{0}%",
          SkillValues=levels(4, 2), Range=4.0, Duration=3.0, BuffFloor=3),
        p(3081, "能量转化", 1, False, "将能量上限加成转化为伤害加成，最多{0}%", "{0}%", SkillValues=levels(5, 5),
          BuffProperty="DamageAdd"),
        p(3086, "奥术洞察", 1, False, "能量上限加成达到20时，暴击率提高{0}%", "{0}%", SkillValues=levels(3, 1),
          SkillNumber=20, BuffProperty="Critical"),
        p(3101, "能量献祭", 1, False, "每消耗满一条能量，损失5%最大生命，伤害永久提高{0}%", "{0}%",
          SkillValues=levels(2, 1), BaseRadio=5.0),
        p(3030, "灵魂汲取", 2, False, "任意敌人死亡时，回复{0}%最大生命和{0}点能量", "{0}", SkillValues=[1.0, 1.0, 2.0, 2.0, 3.0]),
        p(3075, "群战之力", 2, False, "周围每有一个敌人，伤害提高{0}%，最多5个（首领算5个）", "{0}%",
          SkillValues=levels(2, 1), Range=5.0, SkillNumber=5, BuffProperty="DamageAdd", BuffFloor=1),
        p(3083, "绝境", 2, False, "每损失10%生命，移速和伤害减免提高{0}%", "{0}%", SkillValues=levels(1, 0.5),
          BaseRadio=10.0, BuffFloor=1),
        p(3087, "满能", 2, False, "能量高于50%时，技能和普攻伤害提高{0}%", "{0}%", SkillValues=levels(8, 4), BaseRadio=50.0),
        p(3040, "寒意", 3, False, "受到减速敌人的攻击时，伤害降低{0}%", "{0}%", SkillValues=levels(10, 5),
          BuffState="LowMoveSpeed"),
        p(3076, "法力屏障", 3, False, "受到的伤害降低{0}%", "{0}%", SkillValues=levels(4, 2)),
        p(3084, "静电", 3, False, "受到攻击时，移速和伤害提高{0}%，持续3秒", "{0}%", SkillValues=levels(5, 2),
          Duration=3.0, BuffFloor=1),
        p(3088, "导电", 3, False, "技能命中使敌人受到的闪电伤害提高{0}%，持续4秒，最多3层", "{0}%", SkillValues=levels(3, 1),
          Duration=4.0, BuffFloor=3, DamageType="LightningDamage"),
        p(3078, "猎首", 4, False, "对首领伤害提高{0}%，对其他敌人伤害降低4%", "{0}%", SkillValues=levels(20, 10),
          BaseRadio=4.0),
        p(3085, "临危", 4, False, "5米内有敌人时，伤害减免提高{0}%", "{0}%", SkillValues=levels(5, 2), Range=5.0,
          Duration=2.0, BuffFloor=1, BuffProperty="DamageReduce"),
        # The value is a raw factor: at an empty energy bar the hits deal 1 + value times.
        p(3098, "背水法术", 4, False, "能量越少伤害越高，能量耗尽时伤害提高{0}倍", "{0}", SkillValues=levels(0.2, 0.1)),
    ]


def skill_rows(skill):
    return (basic_attack(skill) + chained_strikes(skill) + bolt_volleys(skill) + orbs_and_marks(skill) +
            storm_aura_buffs(skill) + passives(skill))


# Equipment runes on the magic items: the k-th rune goes to slot k % 10, on Epic items for k < 10,
# Legend items for k < 20 and Inherit and Mythic items beyond; other items keep their own skill.
EQUIP_RUNES = [3055, 3058, 3056, 3067, 3057, 3066, 3090, 3091, 3097, 3202,
               3082, 3212, 3204, 3059, 3065, 3060, 3210, 3079, 3208, 3099,
               3095, 3201, 3206]
SLOTS = ["Head", "Shoulder", "Hand", "Shoes", "Armor", "Belt", "Weapon", "SubWeapon", "Ring", "Necklace"]
QUALITY_GROUP = {"Epic": 0, "Legend": 1, "Inherit": 2, "Mythic": 2}


def item_skills(slot, quality):
    group = QUALITY_GROUP.get(quality)
    if group is None:
        return []
    k = group * 10 + SLOTS.index(slot)
    return [EQUIP_RUNES[k]] if k < len(EQUIP_RUNES) else []


def item_runes(slot, quality_index):
    """The generator's hook: the rune of the magic item of that slot and quality, if any."""
    qualities = ["Common", "Rare", "Epic", "Legend", "Inherit", "Mythic"]
    return item_skills(slot, qualities[quality_index])
