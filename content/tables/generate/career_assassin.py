"""Skill rows of the assassin: the fifteen handle rows and their runes.

skill_rows(skill) returns full rows made with generate.skill(id, name, **columns): a row whose Id
already exists replaces the default one, a new Id (a rune) is added.

Tiers: the basic attack and its runes in tier 0; every other skill keeps the tier the default rows
give it (actives two a tier, passives spread over 1..4) and its talent runes stand in the same tier,
under the skill or the rune they modify (PreSkills), so that a rune is learnable only after its
parent and two runes of one parent exclude each other. Equipment runes are on no tree page: they
have no career of their own and come with the assassin's items (ITEM_RUNES).

Percentages are plain numbers; the handles divide them by 100. The equipment columns that the
handles take as plain factors (9110's BaseRadio, 9120, 9126, 9128, 9135) hold factors near 1.
"""

CAREER = "Assassin"
TIER_NEED = {0: 0, 1: 1, 2: 5, 3: 10, 4: 15}
# Equipment runes have four levels: items grant their skill at level max(quality - 2, 1).
EQUIP_LEVELS = 4

# The assassin's projectile rows (DRBulletTable.json, ids 9001-9099).
BULLET_HEAVY_KNIFE = "9001"
BULLET_FAN_KNIFE = "9003"
BULLET_RING_KNIFE = "9008"
BULLET_VOLLEY_BLADE = "9015"
BULLET_BOUNCE_BLADE = "9019"
BULLET_WAVE_BLADE = "9026"
BULLET_CIRCLE_BLADE = "9029"
BULLET_PIERCE_SHOT = "9031"
BULLET_EMPOWERED_SHOT = "9032"

# The equipment rune that the assassin's item of a slot grants, for the qualities Legend, Inherit
# and Mythic in turn (in place of the slot's property skill); generate.py asks item_rune().
ITEM_RUNES = {
    "Weapon": [9100, 9101, 9102],
    "SubWeapon": [9131, 9206, 9107],
    "Ring": [9108, 9209, 9109],
    "Necklace": [9118, 9110, 9116],
    "Hand": [9203, 9204, 9111],
    "Shoes": [9117, 9201, 9202],
    "Belt": [9129, 9128, 9120],
    "Head": [9126, 9135],
}


def item_rune(slot, quality):
    """The equipment rune an assassin item of that slot and quality name grants, or 0."""
    order = ["Legend", "Inherit", "Mythic"]
    runes = ITEM_RUNES.get(slot, [])
    if quality not in order or order.index(quality) >= len(runes):
        return 0
    return runes[order.index(quality)]


def _row(skill, sid, name, tier, dec, up="{0}", **kw):
    kw.setdefault("CareerLimit", CAREER)
    kw.setdefault("SkillGroup", tier)
    kw.setdefault("UnlockSkillNeed", TIER_NEED[tier])
    return skill(sid, name, SkillDec=dec, SkillUpDec=up, **kw)


def _handle(skill, sid, name, tier, active, dec, up, **kw):
    handle = "GameLogic.AssassinBaseSkillHandle" if sid == 9000 else "GameLogic.AssassinSkillHandle_%d" % sid
    kw.setdefault("DamageType", "ToxinDamage")
    return _row(skill, sid, name, tier, dec, up, SkillHandle=handle, SkillType=0 if active and sid != 9000 else 1,
                **kw)


def _talent(skill, sid, name, tier, parent, values, dec, up="{0}", **kw):
    """A tree node that modifies its skill: learnable once `parent` (the skill or a rune) is."""
    return _row(skill, sid, name, tier, dec, up, SkillValues=[float(v) for v in values], PreSkills=parent,
                SkillType=1, **kw)


def _equip(skill, sid, name, values, dec, up="{0}", **kw):
    """A rune that only equipment grants (on no tree page)."""
    assert len(values) == EQUIP_LEVELS, sid
    return _row(skill, sid, name, 0, dec, up, SkillValues=[float(v) for v in values], CareerLimit="None",
                SkillType=1, UnlockSkillNeed=0, **kw)


def _levels(first, step, n=5):
    return [float(first + step * i) for i in range(n)]


def handle_rows(skill):
    return [
        _handle(skill, 9000, "飞刃投掷", 0, True, "向射程内的敌人投掷飞刀，造成{0}%攻击力的伤害", "伤害{0}%",
                SkillValues=_levels(100, 10), SkillEntity="2013", SkillNumber=1, SkillGroup=0),
        _handle(skill, 9008, "刀刃环", 1, True, "向四周掷出一圈飞刀，每把造成{0}%攻击力的伤害", "每把飞刀{0}%",
                SkillValues=_levels(60, 10), Cd=6.0, NeedPower=15, Range=6.0, Duration=0.5, SkillNumber=8,
                SkillEntity=BULLET_RING_KNIFE),
        _handle(skill, 9015, "飞刃齐射", 1, True, "持续3秒，每0.2秒向周围敌人射出飞刃，每把造成{0}%攻击力的伤害",
                "每把飞刃{0}%", SkillValues=_levels(22, 4), Cd=9.0, NeedPower=20, Range=6.0, Duration=3.0,
                SkillNumber=3, SkillEntity=BULLET_VOLLEY_BLADE),
        _handle(skill, 9025, "毒刃", 1, False, "每个敌人首次受到技能攻击时，该次伤害提升{0}%", "首击伤害+{0}%",
                SkillValues=_levels(30, 15)),
        _handle(skill, 9026, "刀浪", 2, True, "以自身为中心掷出旋转刀刃，每把造成{0}%攻击力的伤害", "每把刀刃{0}%",
                SkillValues=_levels(70, 12), Cd=7.0, NeedPower=20, Range=5.0, Duration=2.0, SkillNumber=6,
                SkillEntity=BULLET_WAVE_BLADE),
        _handle(skill, 9031, "穿心射", 2, True, "向目标射出一道贯穿敌人的飞刃，造成{0}%攻击力的伤害", "伤害{0}%",
                SkillValues=_levels(160, 30), Cd=5.0, NeedPower=15, Range=8.0, Duration=1.0,
                SkillEntity=BULLET_PIERCE_SHOT),
        _handle(skill, 9037, "暗影步", 2, False, "每10秒失去当前生命的10%，随后4秒内伤害提升{0}%，结束时恢复生命",
                "伤害+{0}%", SkillValues=_levels(20, 10), BaseRadio=10.0, Cd=10.0, Duration=4.0),
        _handle(skill, 9039, "致残", 3, False, "暴击时有30%几率使该次伤害再提升{0}%（持续伤害除外）", "伤害+{0}%",
                SkillValues=_levels(30, 15), BaseRadio=30.0),
        _handle(skill, 9042, "影遁", 3, True, "6秒内闪避与移速提升{0}%", "闪避与移速+{0}%",
                SkillValues=_levels(10, 4), Cd=16.0, NeedPower=20, Range=6.0, Duration=6.0, BuffFloor=1,
                BuffProperty="Dodge"),
        _handle(skill, 9045, "嗜杀", 3, True, "6秒内对精英敌人的伤害提升{0}%", "精英伤害+{0}%",
                SkillValues=_levels(20, 10), Cd=15.0, NeedPower=15, Range=6.0, Duration=6.0, BuffFloor=1),
        _handle(skill, 9053, "狂刃", 4, True, "8秒内攻击提升{0}%", "攻击+{0}%",
                SkillValues=_levels(10, 5), Cd=18.0, NeedPower=25, Range=6.0, Duration=8.0, BuffFloor=1,
                BuffProperty="AttackRate"),
        _handle(skill, 9057, "毒蚀", 4, False, "每消耗100点能量，恢复{0}%最大生命", "恢复{0}%",
                SkillValues=_levels(3, 1), SkillNumber=100),
        _handle(skill, 9136, "连锁", 1, False, "每施放3次技能，3秒内伤害提升{0}%", "伤害+{0}%",
                SkillValues=_levels(10, 5), SkillNumber=3, Duration=3.0),
        _handle(skill, 9151, "处决", 2, False, "攻击伤害依次提升0、1、2、3、4倍的{0}%，循环往复", "每层{0}%",
                SkillValues=_levels(3, 1), SkillNumber=4),
        _handle(skill, 9154, "刃舞", 3, False, "一、二阶技能每施放一次，该技能伤害永久提升{0}%（本场战斗）",
                "每次+{0}%", SkillValues=[1.0, 1.5, 2.0, 2.5, 3.0]),
    ]


def basic_runes(skill):
    t = 0
    return [
        _talent(skill, 9001, "重刃", t, 9000, [20, 30, 40], "普通攻击改为投掷重刃，伤害提升{0}%", "伤害+{0}%",
                SkillEntity=BULLET_HEAVY_KNIFE),
        _talent(skill, 9004, "碎刃", t, 9001, [2, 3, 4], "普通攻击命中后迸出{0}片碎刃，伤害提升10%", "碎刃{0}片",
                BaseRadio=10.0),
        _talent(skill, 9002, "穿刺", t, 9000, [10, 20, 30], "普通攻击穿透敌人，伤害提升{0}%", "伤害+{0}%"),
        _talent(skill, 9005, "远袭", t, 9002, [10, 15, 20], "普通攻击命中时有{0}%几率从远处再袭一刀，伤害提升5%",
                "几率{0}%", BaseRadio=5.0),
        _talent(skill, 9006, "放血", t, 9002, [20, 30, 40], "普通攻击使敌人流血3秒，每层每秒造成{0}%攻击力的伤害",
                "每层{0}%", Duration=3.0, BuffFloor=5, BuffState="Blood"),
        _talent(skill, 9003, "扇刃", t, 9000, [-40, -35, -30], "普通攻击同时投出3把飞刀，每把伤害调整{0}%",
                "每把{0}%", AoeAngle=15.0, SkillNumber=3, SkillEntity=BULLET_FAN_KNIFE),
        _talent(skill, 9007, "连掷", t, 9003, [15, 25, 35], "普通攻击有{0}%几率再投一轮，伤害提升5%", "几率{0}%",
                BaseRadio=5.0),
    ]


def skill_runes(skill):
    return [
        # Knife ring: pierce, more knives, knives that fly back; or blade marks and blinks.
        _talent(skill, 9009, "破甲飞刀", 1, 9008, [10, 20, 30], "刀刃环的飞刀穿透敌人，伤害提升{0}%", "伤害+{0}%"),
        _talent(skill, 9010, "刀刃纷飞", 1, 9009, [10, 12, 14], "刀刃环每圈飞刀增加到{0}把", "{0}把"),
        _talent(skill, 9011, "回旋飞刀", 1, 9010, [10, 15, 20], "飞刀飞回目标，伤害提升{0}%", "伤害+{0}%"),
        _talent(skill, 9012, "影刃印记", 1, 9008, [30, 45, 60], "刀刃环改为在敌人身旁留下印记并瞬移斩击，伤害提升{0}%",
                "伤害+{0}%"),
        _talent(skill, 9013, "扩散斩", 1, 9012, [30, 50, 70], "瞬移斩击的范围扩大{0}%", "范围+{0}%"),
        _talent(skill, 9014, "趁势", 1, 9013, [30, 50, 70], "对生命高于50%的敌人，瞬移斩击伤害提升{0}%", "伤害+{0}%",
                BaseRadio=50.0),
        _talent(skill, 9024, "汲血斩", 1, 9013, [1, 2, 3], "瞬移斩击每命中一个敌人，恢复{0}%已损失生命", "恢复{0}%"),
        # Blade volley: faster pulses, kill frenzy and stacks; or bouncing, more and poisoned blades.
        _talent(skill, 9016, "疾射", 1, 9015, [10, 20, 30], "飞刃齐射的射击间隔缩短{0}%", "间隔-{0}%"),
        _talent(skill, 9017, "杀意", 1, 9016, [20, 30, 40], "飞刃齐射击杀敌人后2秒内伤害提升{0}%", "伤害+{0}%",
                Duration=2.0),
        _talent(skill, 9018, "叠刃", 1, 9017, [5, 8, 10], "同一敌人每次被飞刃命中，伤害提升{0}%，最多3层", "每层{0}%",
                BuffFloor=3),
        _talent(skill, 9019, "弹射飞刃", 1, 9015, [1, 2, 3], "飞刃命中后弹射{0}次", "弹射{0}次",
                SkillEntity=BULLET_BOUNCE_BLADE),
        _talent(skill, 9020, "刃雨", 1, 9019, [10, 20, 30], "每次射击最多4把飞刃，伤害提升{0}%", "伤害+{0}%",
                SkillNumber=4),
        _talent(skill, 9021, "淬毒", 1, 9020, [8, 12, 16], "飞刃使敌人中毒3秒，每层每秒造成{0}%技能伤害", "每层{0}%",
                Duration=3.0, BuffFloor=5, BuffState="Poisoned"),
        # Blade waves: a stacking wound and its detonation; or more waves and an execute bonus.
        _talent(skill, 9027, "撕裂", 2, 9026, [10, 15, 20], "刀浪使敌人受创4秒，每层每秒造成{0}%技能伤害", "每层{0}%",
                Duration=4.0, BuffFloor=5, BuffState="Blood"),
        _talent(skill, 9028, "引爆", 2, 9027, [1], "刀浪命中时立即引爆敌人身上的流血与中毒，伤害提升10%", "{0}",
                BaseRadio=10.0),
        _talent(skill, 9029, "连环刀浪", 2, 9026, [2, 2, 3], "刀浪连续掷出{0}圈，伤害调整-10%", "{0}圈",
                BaseRadio=-10.0, SkillEntity=BULLET_CIRCLE_BLADE),
        _talent(skill, 9030, "斩杀", 2, 9029, [3, 4, 5], "敌人每损失1%生命，刀浪对其伤害提升{0}%的20%", "{0}",),
        # Piercing shot: every n-th shot empowered and a shorter cooldown; or explosions and a free shot.
        _talent(skill, 9032, "蓄力射", 2, 9031, [100, 150, 200], "每第3次穿心射伤害提升{0}%", "伤害+{0}%",
                SkillNumber=3, SkillEntity=BULLET_EMPOWERED_SHOT),
        _talent(skill, 9033, "速射", 2, 9032, [4.5, 4.0, 3.5], "穿心射的冷却变为{0}秒", "冷却{0}秒"),
        _talent(skill, 9034, "爆裂", 2, 9031, [40, 60, 80], "穿心射命中的第一个敌人爆炸，造成{0}%技能伤害", "爆炸{0}%"),
        _talent(skill, 9035, "追猎", 2, 9034, [1], "施放后1.5秒内有敌人死亡时，再射出一道穿心射，伤害提升10%", "{0}",
                BaseRadio=10.0, Duration=1.5),
        # Evasion, hunt and fury buffs.
        _talent(skill, 9043, "影愈", 3, 9042, [5, 8, 10], "影遁期间闪避攻击时恢复{0}%已损失生命（每2秒一次）", "恢复{0}%",
                Cd=2.0),
        _talent(skill, 9044, "无拘", 3, 9043, [1], "影遁期间免疫减速", "{0}"),
        _talent(skill, 9046, "猎杀", 3, 9045, [10, 15, 20], "嗜杀期间每击杀一个敌人，剩余冷却缩短{0}%", "缩短{0}%"),
        _talent(skill, 9047, "嗜血", 3, 9046, [2, 3, 4], "嗜杀期间每秒恢复{0}点能量", "{0}点"),
        _talent(skill, 9054, "雷刃", 4, 9053, [10, 15, 20], "狂刃期间冷却缩减10%，闪电伤害提升{0}%", "闪电伤害+{0}%",
                BaseRadio=10.0),
        _talent(skill, 9055, "毒爆", 4, 9053, [30, 50, 70], "狂刃期间流血、中毒等持续伤害提升{0}%", "持续伤害+{0}%"),
        _talent(skill, 9056, "疾刃", 4, 9053, [10, 15, 20], "狂刃期间攻速提升15%，物理伤害提升{0}%", "物理伤害+{0}%",
                BaseRadio=15.0),
    ]


def equipment_runes(skill):
    return [
        _equip(skill, 9100, "破首", [10, 15, 20, 25], "碎刃伤害提升{0}%，对首领伤害提升50%", BaseRadio=50.0),
        _equip(skill, 9101, "锐刺", [10, 15, 20, 25], "穿刺的普通攻击伤害提升{0}%"),
        _equip(skill, 9102, "致命一刃", [50, 75, 100, 130], "每轮普通攻击中随机一把飞刀伤害提升{0}%"),
        _equip(skill, 9131, "乘势", [20, 30, 40, 50], "施放技能后1秒内，普通攻击伤害提升{0}%"),
        _equip(skill, 9206, "会心飞刃", [10, 15, 20, 25], "暴击率不低于20%时，普通攻击伤害提升{0}%", BaseRadio=20.0),
        _equip(skill, 9107, "双环", [10, 15, 20, 25], "刀刃环同时从目标处掷出一圈飞刀，伤害提升{0}%"),
        _equip(skill, 9108, "连斩", [5, 8, 10, 12], "瞬移斩击依次提升{0}%伤害，最多5段"),
        _equip(skill, 9209, "省力", [10, 15, 20, 25], "刀刃环伤害提升{0}%，能量消耗降低30%", BaseRadio=30.0),
        _equip(skill, 9109, "深叠", [4, 5, 6, 8], "叠刃最多叠加{0}层"),
        _equip(skill, 9118, "弹刃", [10, 15, 20, 25], "弹射飞刃伤害提升{0}%，弹射次数+1", SkillNumber=1),
        _equip(skill, 9110, "处刑", [10, 15, 20, 25], "刀浪伤害提升{0}%，斩杀效果提升20%", BaseRadio=1.2),
        _equip(skill, 9116, "深创", [6, 7, 8, 10], "撕裂最多叠加{0}层"),
        _equip(skill, 9203, "刃潮", [10, 15, 20, 25], "刀浪伤害提升{0}%，每圈刀刃+2", SkillNumber=2),
        _equip(skill, 9204, "迅潮", [10, 15, 20, 25], "冷却缩减高于20%时，刀浪伤害提升{0}%", BaseRadio=20.0),
        _equip(skill, 9111, "聚力", [10, 15, 20, 25], "穿心射伤害提升{0}%，蓄力射改为每2次一次", SkillNumber=2),
        _equip(skill, 9117, "连爆", [10, 15, 20, 25], "穿心射伤害提升{0}%，可爆炸2次", SkillNumber=2),
        _equip(skill, 9201, "迅射", [10, 15, 20, 25], "穿心射伤害提升{0}%，冷却缩短20%", BaseRadio=20.0),
        _equip(skill, 9202, "渐强", [5, 8, 10, 12], "穿心射每次施放伤害提升{0}%，最多5次", BuffFloor=5),
        _equip(skill, 9129, "影护", [5, 8, 10, 12], "影遁期间伤害减免提升{0}%", BuffProperty="DamageReduce"),
        _equip(skill, 9128, "狩猎本能", [1.1, 1.2, 1.3, 1.4], "嗜杀期间攻速提升15%，精英伤害效果变为{0}倍",
               BuffProperty="AttackSpeed", BaseRadio=15.0),
        _equip(skill, 9120, "剧毒", [1.1, 1.2, 1.3, 1.4], "毒刃的首击加成变为{0}倍"),
        _equip(skill, 9126, "重创", [1.1, 1.2, 1.3, 1.4], "致残几率变为40%，加成变为{0}倍", BaseRadio=40.0),
        _equip(skill, 9135, "回能", [1.1, 1.2, 1.3, 1.4], "暗影步的加成变为{0}倍，结束时恢复10点能量",
               SkillNumber=10),
    ]


def skill_rows(skill):
    return handle_rows(skill) + basic_runes(skill) + skill_runes(skill) + equipment_runes(skill)


def item_runes(slot, quality_index):
    """The generator's hook: the rune of the assassin's item of that slot and quality, if any."""
    qualities = ["Common", "Rare", "Epic", "Legend", "Inherit", "Mythic"]
    rune = item_rune(slot, qualities[quality_index])
    return [rune] if rune else []
