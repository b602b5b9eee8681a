"""Skill rows of this career beyond the defaults generate.py gives every career skill.

skill_rows(skill) returns full rows made with generate.skill(id, name, **columns): a row whose Id
already exists replaces the default one, a new Id (a rune) is added. item_runes(slot, quality)
names the equipment runes an item of this career carries.

Talent runes are nodes of the two-sword tree: the tier of the skill they change, that tier's need,
their parent in PreSkills (two runes with one parent exclude each other). Equipment runes come only
from items, so they are on no tree page (CareerLimit None on items only two-swords wear). A rune
that several handles read keeps one row with the columns of every use.
"""

CAREER = "TwoSword"
TIER_NEED = {0: 0, 1: 1, 2: 5, 3: 10, 4: 15}
# The volley and the whirl sit in different tiers so that one build may hold both.
TIER = {4009: 1, 4027: 1, 4037: 1, 4094: 1, 4016: 2, 4031: 2, 4052: 2, 4097: 2,
        4042: 3, 4045: 3, 4076: 3, 4108: 3, 4053: 4, 4083: 4}
ELEMENT = "FireDamage"


def skill_rows(skill):
    def handle(sid, name, values, dec, up, active=True, **kw):
        tier = TIER[sid]
        cols = dict(SkillValues=values, CareerLimit=CAREER, SkillGroup=tier, UnlockSkillNeed=TIER_NEED[tier],
                    SkillHandle="GameLogic.TwoSwordSkillHandle_%d" % sid, SkillType=0 if active else 1,
                    DamageType=ELEMENT, SkillDec=dec, SkillUpDec=up)
        cols.update(kw)
        return skill(sid, name, **cols)

    def talent(sid, name, parent_tier, pre, values, dec, **kw):
        cols = dict(SkillValues=values, CareerLimit=CAREER, SkillGroup=parent_tier,
                    UnlockSkillNeed=TIER_NEED[parent_tier], PreSkills=pre, SkillType=1, SkillDec=dec,
                    SkillUpDec="{0}")
        cols.update(kw)
        return skill(sid, name, **cols)

    def equip(sid, name, values, dec, **kw):
        cols = dict(SkillValues=values, CareerLimit="None", SkillType=1, SkillDec=dec, SkillUpDec="{0}")
        cols.update(kw)
        return skill(sid, name, **cols)

    rows = [
        # The basic attack's handle makes its value the attack's ratio: 100 % and up, not a bonus.
        skill(4000, "双刃连斩", SkillValues=[100.0, 110.0, 120.0, 130.0, 140.0], BaseRadio=100.0, CareerLimit=CAREER,
              SkillGroup=0, SkillEntity="Anim_TwoSword_Attack", SkillNumber=1,
              SkillHandle="GameLogic.TwoSwordBaseSkillHandle", SkillType=1, DamageType=ELEMENT,
              SkillDec="双手剑的普通攻击，造成{0}%攻击力伤害", SkillUpDec="伤害{0}%"),
        # ---- runes of the basic attack: three ways to strike (one of them); the double slash leads on
        talent(4001, "炎旋", 0, 4000, [15.0, 20.0, 25.0],
               "普通攻击化为火焰旋斩，攻击距离缩短0.5米，伤害提升{0}%，每次攻击回复1%最大生命",
               BaseRadio=1.0, Range=0.5, SkillEntity="Anim_TwoSword_Bullet_Fire", DamageType=ELEMENT),
        talent(4002, "破绽双斩", 0, 4000, [10.0, 15.0, 20.0],
               "普通攻击伤害提升{0}%，第二斩的伤害按暴击率再提升（每1%暴击率提升1%）", BaseRadio=1.0),
        talent(4006, "斩势", 0, 4002, [5.0, 8.0, 10.0], "每次普通攻击使攻击速度提升{0}%，持续3秒",
               BuffProperty="AttackSpeed", Duration=3.0, BuffFloor=1, SkillEntity="Tex_Buff_Attack"),
        talent(4003, "落雷", 0, 4000, [80.0, 100.0, 120.0],
               "每5秒对前方敌人降下落雷，造成{0}%普通攻击伤害的雷电伤害；每次普通攻击使落雷提前1秒",
               Cd=5.0, Duration=1.0, DamageType=ELEMENT),
        # ---- attack skills
        handle(4009, "飞剑连射", [60.0, 70.0, 80.0, 90.0, 100.0],
               "向随机敌人连续射出飞剑，每把造成{0}%攻击力伤害，后一把比前一把更强", "伤害{0}%",
               Cd=6.0, NeedPower=15, Range=8.0, SkillNumber=3, SkillEntity="4020"),
        handle(4016, "烈焰旋风", [40.0, 50.0, 60.0, 70.0, 80.0],
               "召唤跟随自身的烈焰旋风，每0.3秒对接触的敌人造成{0}%攻击力的近战火焰伤害", "伤害{0}%",
               Cd=12.0, NeedPower=20, Range=3.0, Duration=4.0, BuffFloor=1, SkillEntity="Anim_Skill4016_Whirl"),
        handle(4027, "升龙斩", [120.0, 140.0, 160.0, 180.0, 200.0],
               "挥出一道上升的剑刃，造成{0}%攻击力伤害", "伤害{0}%",
               Cd=8.0, NeedPower=20, Range=5.0, SkillEntity="4022"),
        handle(4031, "剑意架势", [30.0, 35.0, 40.0, 45.0, 50.0],
               "进入架势，持续期间每次普通攻击从目标两侧射出飞剑，每把造成{0}%攻击力伤害，能量越满伤害越高",
               "伤害{0}%", Cd=15.0, NeedPower=25, Range=6.0, Duration=8.0, BuffFloor=1, SkillNumber=2,
               SkillEntity="4023"),
        # ---- support skills
        handle(4042, "剑阵", [5.0, 6.0, 8.0, 10.0, 12.0],
               "布下剑阵，每秒使阵中敌人受到的伤害提升{0}%（可叠加），站在阵中时获得增益", "易伤{0}%",
               Cd=15.0, NeedPower=25, Range=3.0, Duration=6.0, BuffFloor=3),
        handle(4045, "蓄能", [5.0, 8.0, 10.0, 12.0, 15.0],
               "有目标时施放，攻击力提升{0}%，持续期间每秒回复能量", "攻击力{0}%",
               Cd=20.0, NeedPower=0, Duration=6.0, BuffFloor=1, SkillNumber=5, BuffProperty="AttackRate"),
        handle(4053, "剑心通明", [1.0, 1.0, 1.0, 1.0, 1.0],
               "习得后套装效果所需件数减少1件；符文可提升整阶技能的伤害", "套装需求-{0}",
               Cd=30.0, NeedPower=10),
        # ---- passives
        handle(4037, "回能疗愈", [3.0, 4.0, 5.0, 6.0, 8.0],
               "每回复60点能量，回复{0}%最大生命", "回复{0}%", active=False, SkillNumber=60),
        handle(4052, "破势", [10.0, 15.0, 20.0, 25.0, 30.0],
               "对生命高于70%的敌人伤害提升{0}%", "伤害{0}%", active=False, BaseRadio=70.0),
        handle(4076, "属性转化", [2.0, 3.0, 4.0, 5.0, 6.0],
               "暴击率超过10的部分，每5点提升{0}点暴击伤害", "每步{0}", active=False, SkillNumber=10,
               BaseRadio=5.0, BuffProperty="Critical", DamageType="CriticalDamage"),
        handle(4083, "专精", [1.0, 1.5, 2.0, 2.5, 3.0],
               "第一阶技能每有1级，其他技能伤害提升{0}%", "每级{0}%", active=False, SkillNumber=1),
        handle(4094, "聚能", [0.05, 0.08, 0.1, 0.12, 0.15],
               "战斗中每回复1%最大能量，技能伤害提升{0}%", "每1%能量{0}%", active=False),
        handle(4097, "猎杀本能", [10.0, 15.0, 20.0, 25.0, 30.0],
               "对首领伤害降低10%，对其他敌人伤害提升{0}%", "伤害{0}%", active=False, BaseRadio=10.0),
        handle(4108, "收藏家", [2.0, 3.0, 4.0, 5.0, 6.0],
               "背包中每有1件不同的史诗及以上装备，伤害提升{0}%（最多5件）", "每件{0}%", active=False,
               SkillNumber=5),

        # ---- talent runes of the volley (tier 1)
        talent(4010, "剑雨", 1, 4009, [4.0, 5.0, 6.0], "飞剑数量变为{0}把", SkillEntity="4020"),
        talent(4011, "渐强", 1, 4010, [10.0, 15.0, 20.0], "每把飞剑比上一把伤害提升{0}%"),
        # Also the basic attack's: its lightning comes Cd seconds sooner.
        talent(4012, "疾刃", 1, 4011, [4.0, 3.0, 2.0], "每命中{0}次，冷却缩短0.5秒", Duration=0.5, Cd=0.5),
        talent(4013, "连发", 1, 4009, [4.0, 3.5, 3.0],
               "飞剑改为自动连发：能量充足时每0.6秒消耗{0}点能量射出一把，单发伤害降低30%",
               BaseRadio=-30.0, Cd=0.6, Duration=3.0),
        talent(4014, "战意", 1, 4013, [3.0, 5.0, 8.0], "每次射击攻击力提升{0}%、暴击率提升2%，持续3秒，最多5层",
               BaseRadio=2.0, Duration=3.0, BuffFloor=5),
        # Also the stance's: its cooldown becomes Duration.
        talent(4015, "蓄势一击", 1, 4014, [50.0, 80.0, 120.0], "每3秒一发强化射击，伤害提升{0}%",
               Cd=3.0, Duration=12.0),
        # Also the stance's: its ratio rises by the value.
        talent(4035, "迅击", 1, 4015, [10.0, 15.0, 20.0], "强化射击间隔缩短为2秒；剑意架势伤害提升{0}%", Cd=2.0),
        # Shared with the basic attack (its value) and the volley (BaseRadio).
        talent(4004, "锋芒", 1, 0, [10.0, 20.0, 30.0], "学会落雷时普通攻击伤害提升{0}%，飞剑连射伤害提升20%", BaseRadio=20.0),
        # ---- of the whirl (tier 2)
        talent(4017, "灼痕", 2, 4016, [5.0, 8.0, 12.0], "命中的敌人受到的伤害提升{0}%，持续3秒，最多3层",
               Duration=3.0, BuffFloor=3),
        talent(4018, "疾风火舞", 2, 4017, [0.2, 0.3, 0.4], "每点移动速度使旋风伤害提升{0}%"),
        # Shared with the basic attack (BaseRadio).
        talent(4019, "炽焰", 2, 4018, [10.0, 15.0, 20.0], "旋风攻击间隔缩短{0}%；学会炎旋时普通攻击伤害另提升10%", BaseRadio=10.0),
        talent(4020, "剑域", 2, 4016, [60.0, 75.0, 90.0],
               "改为在地面留下剑域，每秒射出3把追踪飞剑，每把造成{0}%攻击力伤害", SkillEntity="4021", SkillNumber=3),
        talent(4021, "万剑", 2, 4020, [4.0, 5.0, 6.0], "每次射出{0}把飞剑"),
        # Shared with the rising blade (BaseRadio: growth per blade).
        talent(4022, "剑势", 2, 4021, [5.0, 8.0, 10.0], "每个存在的剑域使飞剑伤害提升{0}%；连环剑刃每把的伤害递增变为15%", BaseRadio=15.0),
        # Shared with the basic attack (its value) and the whirl (BaseRadio).
        talent(4007, "焚身", 2, 0, [10.0, 20.0, 30.0], "学会炎旋时普通攻击伤害提升{0}%，烈焰旋风伤害提升20%", BaseRadio=20.0),
        # ---- of the rising blade (tier 1)
        talent(4028, "漩涡", 1, 4027, [20.0, 30.0, 40.0], "改为形成漩涡吸引周围敌人并降低其{0}%移动速度2秒，随后掷出剑刃",
               BuffProperty="MoveSpeed", Duration=2.0, BuffFloor=1, SkillEntity="Anim_Skill4028_Vortex"),
        # Also the zones': their lifetime becomes Duration.
        talent(4029, "连环剑刃", 1, 4028, [3.0, 4.0, 5.0], "漩涡后掷出{0}把剑刃，每把伤害递增10%；剑域持续8秒",
               BaseRadio=10.0, Duration=8.0),
        # Shared with the basic attack (BaseRadio).
        talent(4030, "炎扇", 1, 4027, [15.0, 20.0, 25.0],
               "改为向前方射出三道火焰，点燃敌人4秒，每层每秒造成{0}%攻击力火焰伤害，最多5层；学会炎旋时普通攻击伤害另提升10%",
               BaseRadio=10.0, Range=6.0, Duration=4.0, BuffFloor=5, SkillEntity="Anim_Skill4030_Fan"),
        talent(4008, "速燃", 1, 4030, [1.0, 1.0, 1.0], "炎扇冷却变为6秒", Cd=6.0),
        # ---- of the stance (tier 2)
        talent(4032, "迅剑", 2, 4031, [10.0, 15.0, 20.0], "架势期间攻击速度提升{0}%", BuffProperty="AttackSpeed",
               SkillEntity="4023"),
        # Shared with the basic attack (Cd).
        talent(4033, "双翼", 2, 4032, [3.0, 4.0, 5.0], "每次普通攻击射出{0}把飞剑，伤害提升20%；学会落雷时落雷间隔缩短0.5秒",
               BaseRadio=20.0, Cd=0.5),
        talent(4034, "沉稳", 2, 4031, [10.0, 8.0, 5.0], "架势期间移动速度降低{0}%，可学习迅击强化伤害",
               BuffProperty="MoveSpeed"),
        # Shared with the basic attack (its value) and the stance (BaseRadio).
        talent(4005, "剑意", 2, 0, [10.0, 20.0, 30.0], "学会落雷时普通攻击伤害提升{0}%，剑意架势伤害提升20%", BaseRadio=20.0),
        # ---- of the zones, the energy buff and the group raise
        talent(4043, "阵列", 3, 4042, [2.0, 3.0, 3.0], "一次布下{0}个剑阵"),
        talent(4044, "深痕", 3, 4043, [4.0, 5.0, 6.0], "剑阵易伤最多叠加{0}层"),
        talent(4046, "锐意", 3, 4045, [10.0, 15.0, 20.0], "蓄能期间暴击伤害提升{0}%", BuffProperty="CriticalDamage"),
        talent(4047, "速蓄", 3, 4046, [18.0, 16.0, 14.0], "蓄能冷却变为{0}秒"),
        talent(4054, "剑心·初", 4, 4053, [10.0, 15.0, 20.0], "普通攻击与第一阶技能伤害提升{0}%"),
        talent(4055, "剑心·合", 4, 4054, [12.0, 18.0, 24.0], "普通攻击与第二阶技能伤害提升{0}%"),
        talent(4056, "剑心·极", 4, 4055, [15.0, 20.0, 25.0], "第一阶与第二阶技能伤害提升{0}%"),

        # ---- equipment runes (levels by item quality: Epic 1 .. Mythic 4)
        equip(4066, "飞剑·渐强", [15.0, 20.0, 25.0, 30.0], "渐强改为每把提升{0}%"),
        equip(4071, "飞剑·战意", [6.0, 7.0, 8.0, 10.0], "战意最多{0}层"),
        equip(4105, "飞剑·疾射", [1.0, 1.0, 1.0, 1.0], "连发伤害提升10%，间隔随冷却缩减缩短", BaseRadio=10.0),
        equip(4208, "飞剑·印记", [4.0, 6.0, 8.0, 10.0], "飞剑为敌人叠加印记，每层使其后续受到的飞剑伤害提升{0}%",
              BuffFloor=5),
        equip(4109, "旋风·灼痕", [4.0, 5.0, 6.0, 8.0], "灼痕每层易伤10%，最多{0}层", BaseRadio=10.0),
        equip(4072, "剑域·剑势", [1.2, 1.4, 1.6, 2.0], "剑势效果变为{0}倍"),
        equip(4205, "旋风·疾行", [10.0, 15.0, 20.0, 30.0], "疾风火舞：旋风期间移动速度提升{0}；剑域：发射间隔缩短10%",
              EffectSkillId=4018, BuffProperty="MoveSpeed", BaseRadio=10.0),
        equip(4206, "旋风·剑锋", [10.0, 15.0, 20.0, 30.0], "剑域伤害提升{0}%；旋风伤害提升10%",
              EffectSkillId=4020, BaseRadio=10.0),
        equip(4064, "剑刃·会心", [20.0, 30.0, 40.0, 60.0], "连环剑刃暴击时伤害再提升{0}%"),
        equip(4075, "漩涡·护体", [5.0, 8.0, 12.0, 16.0], "漩涡期间自身伤害减免提升{0}%", BuffProperty="DamageReduce"),
        equip(4087, "漩涡·易伤", [5.0, 8.0, 10.0, 15.0], "漩涡中的敌人受到的伤害提升{0}%"),
        equip(4086, "炎扇·烈焰", [5.0, 6.0, 7.0, 8.0], "炎扇伤害提升{0}%，点燃最多{0}层"),
        equip(4203, "升龙·迅捷", [5.0, 8.0, 10.0, 15.0], "升龙斩冷却缩短{0}%"),
        equip(4067, "架势·剑痕", [5.0, 8.0, 10.0, 15.0], "架势飞剑使敌人受到的伤害提升{0}%，持续3秒，最多3层",
              Duration=3.0, BuffFloor=3),
        equip(4073, "架势·满能", [30.0, 40.0, 50.0, 80.0], "满能量时架势飞剑伤害提升{0}%"),
        equip(4202, "架势·锋锐", [10.0, 15.0, 20.0, 30.0], "双翼伤害提升{0}%；迅击伤害提升10%",
              EffectSkillId=4033, BaseRadio=10.0),
        equip(4201, "架势·疾速", [5.0, 8.0, 10.0, 15.0], "架势伤害提升10%，攻击速度提升{0}%", BaseRadio=10.0),
        equip(4089, "剑阵·鼓舞", [5.0, 8.0, 10.0, 15.0], "站在剑阵中攻击力提升{0}%", BuffProperty="AttackRate"),
        equip(4092, "蓄能·迅捷", [5.0, 8.0, 10.0, 15.0], "蓄能期间攻击速度提升{0}%", BuffProperty="AttackSpeed"),
    ]
    return rows


# Equipment runes by slot: an Epic-or-better item of the career carries the rune at its quality's
# place in the list (Epic the first, Mythic the last), after its own item skill, so the rune is
# what it grants.
ITEM_RUNES = {
    "Weapon": [4208, 4066, 4105, 4071],
    "SubWeapon": [4206, 4205, 4072, 4109],
    "Head": [4064, 4087, 4075, 4086],
    "Shoulder": [4203, 4086, 4064, 4087],
    "Hand": [4067, 4073, 4202, 4201],
    "Armor": [4089, 4092, 4089, 4092],
    "Belt": [4075, 4203, 4205, 4072],
    "Shoes": [4201, 4205, 4092, 4066],
    "Ring": [4202, 4067, 4073, 4208],
    "Necklace": [4105, 4109, 4071, 4206],
}


def item_runes(slot, quality_index):
    """quality_index: 0 Common .. 5 Mythic."""
    runes = ITEM_RUNES.get(slot, [])
    if quality_index < 2 or not runes:
        return []
    return [runes[min(quality_index - 2, len(runes) - 1)]]
