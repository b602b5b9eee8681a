"""Skill rows of the sword-and-shield career beyond the defaults generate.py gives every career skill.

skill_rows(skill) returns full rows made with generate.skill(id, name, **columns): a row whose Id
already exists replaces the default one, a new Id (a rune) is added. item_skills(slot, quality)
names the equipment runes the career's item of that slot and quality grants.

Talent runes are nodes of the skill tree in their skill's tier; runes under one skill exclude each
other (same PreSkills). Equipment runes come only from the career's items, so they are no tree nodes
(CareerLimit None) and have four values (item levels 1 to 4).
"""

CAREER = "SwordShield"
# Tier of each skill (as the defaults place them) and the points a tier needs.
TIER = {5009: 1, 5016: 1, 5024: 1, 5025: 2, 5027: 2, 5032: 2, 5037: 3, 5042: 3, 5045: 3, 5052: 4, 5053: 4}
NEED = {0: 0, 1: 1, 2: 5, 3: 10, 4: 15}



def active(skill, sid, name, dec, **kw):
    tier = TIER[sid]
    row = dict(CareerLimit=CAREER, SkillGroup=tier, UnlockSkillNeed=NEED[tier], SkillType=0,
               SkillHandle="GameLogic.SwordShieldSkillHandle_%d" % sid, DamageType="DivineDamage", SkillNumber=1,
               SkillDec=dec, SkillUpDec="{0}")
    row.update(kw)
    return skill(sid, name, **row)


def passive(skill, sid, name, dec, **kw):
    tier = TIER[sid]
    row = dict(CareerLimit=CAREER, SkillGroup=tier, UnlockSkillNeed=NEED[tier], SkillType=1,
               SkillHandle="GameLogic.SwordShieldSkillHandle_%d" % sid, DamageType="DivineDamage",
               SkillDec=dec, SkillUpDec="{0}")
    row.update(kw)
    return skill(sid, name, **row)


def talent(skill, rid, owner, name, dec, values, **kw):
    tier = TIER[owner]
    row = dict(SkillValues=values, CareerLimit=CAREER, SkillGroup=tier, UnlockSkillNeed=NEED[tier], SkillType=1,
               PreSkills=owner, EffectSkillId=owner, SkillDec=dec, SkillUpDec="{0}")
    row.update(kw)
    return skill(rid, name, **row)


def equipment(skill, rid, owner, name, dec, values, **kw):
    row = dict(SkillValues=values, SkillType=1, EffectSkillId=owner, SkillDec=dec, SkillUpDec="{0}")
    row.update(kw)
    return skill(rid, name, **row)


def basic_rune(skill, rid, parent, name, dec, values, **kw):
    row = dict(SkillValues=values, CareerLimit=CAREER, SkillGroup=0, UnlockSkillNeed=0, SkillType=1,
               PreSkills=parent, EffectSkillId=5000, SkillDec=dec, SkillUpDec="{0}")
    row.update(kw)
    return skill(rid, name, **row)


def skill_rows(skill):
    return [
        # ---- the basic attack: the handle takes the level's value as the attack's ratio (100 % and up)
        skill(5000, "盾剑挥砍", SkillValues=[100.0, 110.0, 120.0, 130.0, 140.0], BaseRadio=100.0, CareerLimit=CAREER,
              SkillGroup=0, SkillEntity="4000", SkillNumber=1, SkillHandle="GameLogic.SwordShieldBaseSkillHandle",
              SkillType=1, DamageType="DivineDamage", SkillDec="剑盾士的普通攻击，造成{0}%攻击力的伤害",
              SkillUpDec="伤害{0}%"),
        # Four ways to swing (one of them), each with a rune of its own below it.
        basic_rune(skill, 5001, 5000, "重击", "普通攻击伤害提升{0}%，每次攻击回复2%已损失的生命", [10.0, 15.0, 20.0],
                   BaseRadio=2.0),
        basic_rune(skill, 5002, 5000, "审判之刃", "普通攻击改为审判之刃，伤害提升{0}%，每次攻击回复0.5%最大生命",
                   [10.0, 15.0, 20.0], BaseRadio=0.5, SkillEntity="4014"),
        basic_rune(skill, 5003, 5000, "烈焰斩", "普通攻击改为飞出的烈焰斩，射程增加2米，伤害提升{0}%",
                   [15.0, 20.0, 25.0], SkillEntity="4031", Duration=0.4, Range=2.0),
        basic_rune(skill, 5004, 5000, "随心斩", "普通攻击的剑气飞得更远，射程增加1米，伤害提升{0}%",
                   [15.0, 20.0, 25.0], Duration=0.3, Range=1.0),
        basic_rune(skill, 5005, 5001, "斩势", "每次普通攻击使攻击速度提升{0}%，持续3秒", [5.0, 8.0, 10.0],
                   BuffProperty="AttackSpeed", Duration=3.0, BuffFloor=1, SkillEntity="Tex_Buff_Attack"),
        basic_rune(skill, 5006, 5002, "审判", "普通攻击使敌人受到的伤害提升{0}%，持续3秒，最多3层", [2.0, 3.0, 4.0],
                   Duration=3.0, BuffFloor=3),
        basic_rune(skill, 5007, 5003, "灼烧", "普通攻击使敌人燃烧，每层每秒造成{0}%攻击力的火焰伤害，持续3秒，最多3层",
                   [10.0, 15.0, 20.0], Duration=3.0, BuffFloor=3, DamageType="FireDamage"),
        basic_rune(skill, 5008, 5004, "余烬", "普通攻击同时挥出{0}道剑气，每道伤害降低30%", [2.0, 3.0, 4.0],
                   BaseRadio=-30.0, AoeAngle=15.0),
        # ---- strikes
        active(skill, 5009, "盾旋", "持续旋转盾牌，每0.5秒对周围敌人造成{0}%攻击力的伤害，每秒消耗能量直至耗尽",
               SkillValues=[60.0, 70.0, 80.0, 90.0, 100.0], Cd=8.0, NeedPower=20, Range=3.0, Duration=0.5,
               SkillEntity="Anim_Skill_5009"),
        active(skill, 5016, "盾牌冲锋", "举盾冲锋2秒，期间减伤30%且无法施放其他技能，撞到的敌人受到{0}%攻击力的伤害",
               SkillValues=[200.0, 230.0, 260.0, 290.0, 320.0], Cd=12.0, NeedPower=20, Range=4.0, Duration=2.0,
               BaseRadio=30.0, BuffFloor=1, SkillEntity="Anim_Skill_5016"),
        active(skill, 5027, "回旋盾", "掷出盾牌，飞出后折返回到身边，对路径上的敌人造成{0}%攻击力的伤害",
               SkillValues=[120.0, 140.0, 160.0, 180.0, 200.0], Cd=5.0, NeedPower=15, Range=6.0, AoeAngle=60.0,
               SkillEntity="4030"),
        # ---- stances and buffs
        active(skill, 5032, "反击架势", "进入6秒反击架势，受到攻击时立即反击攻击者，造成{0}%攻击力加5%最大生命的伤害",
               SkillValues=[60.0, 70.0, 80.0, 90.0, 100.0], Cd=15.0, NeedPower=20, Range=5.0, Duration=6.0,
               BaseRadio=5.0, SkillEntity="Anim_Skill_5032"),
        active(skill, 5042, "聚敌", "将周围的非首领敌人拉到身边，并使其移动速度降低{0}%，持续3秒",
               SkillValues=[20.0, 25.0, 30.0, 35.0, 40.0], Cd=10.0, NeedPower=10, Range=6.0, Duration=3.0,
               BuffFloor=1, BuffProperty="MoveSpeed", SkillEntity="Anim_Skill_5042"),
        active(skill, 5045, "坚守", "获得可叠加3层的坚守效果，持续8秒，每层每秒回复{0}点能量",
               SkillValues=[3.0, 4.0, 5.0, 6.0, 7.0], Cd=20.0, NeedPower=0, Range=6.0, Duration=8.0, BuffFloor=3,
               SkillEntity="Anim_Skill_5045"),
        active(skill, 5053, "圣佑", "获得神圣庇佑10秒，伤害提升{0}%，生命提升10%",
               SkillValues=[10.0, 15.0, 20.0, 25.0, 30.0], Cd=25.0, NeedPower=20, Range=6.0, Duration=10.0,
               BaseRadio=10.0, BuffFloor=1, SkillEntity="Anim_Skill_5053"),
        # ---- passives
        passive(skill, 5024, "灼烧暴击", "攻击燃烧中的敌人时，额外进行一次暴击判定，暴击率提高{0}%",
                SkillValues=[10.0, 15.0, 20.0, 25.0, 30.0]),
        passive(skill, 5025, "能量回春", "每消耗100点能量，回复{0}%最大生命",
                SkillValues=[3.0, 4.0, 5.0, 6.0, 8.0], SkillNumber=100),
        passive(skill, 5037, "不屈", "受到致命伤害时保留1点生命，并在3秒内生命不会低于1点，每60秒触发一次",
                SkillValues=[1.0, 1.0, 1.0, 1.0, 1.0], Cd=60.0, Duration=3.0),
        passive(skill, 5052, "格挡反应", "闪避或抵消一次伤害后，伤害提升{0}%，持续3秒，可叠加3层",
                SkillValues=[5.0, 7.0, 9.0, 11.0, 13.0], Duration=3.0, BuffFloor=3, BuffProperty="DamageAdd"),

        # ---- runes of the whirl
        talent(skill, 5010, 5009, "烈焰旋风", "盾旋伤害提升{0}%，范围扩大30%，造成火焰伤害", [20.0, 30.0, 40.0],
               BaseRadio=1.3, DamageType="FireDamage"),
        talent(skill, 5011, 5009, "裁决印记", "盾旋命中的敌人获得印记，每层使其受到的伤害提升{0}%，持续4秒，最多5层",
               [3.0, 4.0, 5.0], Duration=4.0, BuffFloor=5),
        talent(skill, 5012, 5009, "节能旋转", "盾旋每秒能量消耗降低为{0}点", [16.0, 14.0, 12.0]),
        talent(skill, 5013, 5009, "圣光旋风", "盾旋伤害提升{0}%，打击频率提升50%，造成神圣伤害", [10.0, 15.0, 20.0],
               BaseRadio=1.5, DamageType="DivineDamage", SkillEntity="Anim_Skill_5013"),
        talent(skill, 5014, 5009, "愈战愈勇", "盾旋每次打击使本次旋转伤害提升10%，最多提升{0}%", [30.0, 40.0, 50.0],
               BaseRadio=10.0),
        talent(skill, 5015, 5009, "乘胜追击", "盾旋对减速、定身或燃烧的敌人伤害提升{0}%", [20.0, 30.0, 40.0]),
        equipment(skill, 5069, 5009, "印记共鸣", "裁决印记最多{0}层，范围内每个敌人使打击频率提升20%",
                  [6.0, 7.0, 8.0, 10.0], BaseRadio=20.0),
        equipment(skill, 5078, 5009, "无尽旋转", "愈战愈勇的伤害提升上限变为{0}%", [60.0, 70.0, 80.0, 100.0]),
        equipment(skill, 5201, 5009, "众矢之的", "范围内每个敌人使盾旋伤害提升{0}%，首领视为5个敌人",
                  [5.0, 5.0, 5.0, 5.0], SkillNumber=5),

        # ---- runes of the rush
        talent(skill, 5017, 5016, "疾风冲锋", "冲锋时移动速度提升{0}%，造成火焰伤害", [20.0, 30.0, 40.0],
               DamageType="FireDamage", SkillEntity="Anim_Skill_5017"),
        talent(skill, 5018, 5016, "持久冲锋", "冲锋伤害提升{0}%，持续时间延长至3秒", [20.0, 30.0, 40.0], Duration=3.0),
        talent(skill, 5019, 5016, "蓄势冲锋", "冲锋持续1秒后，撞击伤害提升{0}%", [30.0, 40.0, 50.0], Duration=1.0),
        talent(skill, 5020, 5016, "终结盾击", "冲锋持续2.5秒，结束时猛击前方，造成{0}%额外伤害", [100.0, 150.0, 200.0],
               Duration=2.5),
        talent(skill, 5021, 5016, "战意激昂", "冲锋时攻击力和攻击速度提升{0}%，持续5秒", [10.0, 15.0, 20.0],
               Duration=5.0, BuffFloor=1),
        talent(skill, 5022, 5016, "回生冲锋", "冲锋开始时回复{0}%已损失的生命", [10.0, 15.0, 20.0]),
        equipment(skill, 5067, 5016, "烈焰冲击", "持久冲锋撞击敌人时引发爆炸，造成{0}%撞击伤害的范围伤害",
                  [30.0, 40.0, 50.0, 60.0]),
        equipment(skill, 5098, 5016, "致命盾击", "终结盾击必定暴击，暴击伤害提升{0}%", [30.0, 40.0, 50.0, 60.0]),
        equipment(skill, 5077, 5016, "生命冲锋", "回生冲锋的冲锋伤害提升{0}%", [10.0, 15.0, 20.0, 25.0]),
        equipment(skill, 5204, 5016, "破阵", "终结盾击伤害提升{0}%，蓄势冲锋的加成提升20%", [20.0, 20.0, 20.0, 20.0],
                  BaseRadio=20.0),

        # ---- runes of the thrown shield
        talent(skill, 5028, 5027, "回旋打击", "回旋盾返回时再次造成{0}%的伤害", [120.0, 150.0, 180.0]),
        talent(skill, 5029, 5027, "迅捷之盾", "回旋盾的飞行速度随攻击速度提升", [1.0, 1.0, 1.0]),
        talent(skill, 5030, 5027, "烈焰之盾", "掷出燃烧的盾牌，伤害提升{0}%", [10.0, 20.0, 30.0], SkillEntity="4031"),
        talent(skill, 5031, 5027, "灼热之盾", "回旋盾使敌人燃烧3秒，每秒每层造成{0}%攻击力的火焰伤害，每次投掷速度提升10%",
               [20.0, 30.0, 40.0], BaseRadio=10.0, SkillNumber=2, BuffFloor=3, Duration=3.0),
        equipment(skill, 5099, 5027, "疾盾", "迅捷之盾的攻击速度每超出100%一点，伤害提升{0}%", [0.2, 0.3, 0.4, 0.5],
                  BaseRadio=100.0),
        equipment(skill, 5079, 5027, "焚盾", "灼热之盾最多5层，每层伤害变为{0}%攻击力", [30.0, 40.0, 50.0, 60.0],
                  BuffFloor=5),
        equipment(skill, 5207, 5027, "盾阵", "回旋盾向六个方向同时掷出", [1.0, 1.0, 1.0, 1.0]),
        equipment(skill, 5208, 5027, "轻盾", "回旋盾能量消耗降低20%", [1.0, 1.0, 1.0, 1.0], BaseRadio=20.0),

        # ---- runes of the counter stance
        talent(skill, 5033, 5032, "神圣架势", "反击架势期间减伤{0}%，反击造成神圣伤害", [15.0, 20.0, 25.0],
               BuffProperty="DamageReduce", BuffFloor=1, DamageType="DivineDamage", SkillEntity="Anim_Skill_5033"),
        talent(skill, 5034, 5032, "反击之怒", "每次反击使攻击力提升{0}%，持续5秒，最多5层", [3.0, 4.0, 5.0],
               BuffProperty="AttackRate", BuffFloor=5, Duration=5.0),
        talent(skill, 5035, 5032, "烈焰反击", "反击伤害提升{0}%，造成火焰伤害", [20.0, 30.0, 40.0],
               DamageType="FireDamage", SkillEntity="Anim_Skill_5035"),
        talent(skill, 5036, 5032, "震荡波", "反击架势期间每2秒释放震荡波，造成{0}%反击伤害", [40.0, 50.0, 60.0], Cd=2.0,
               SkillEntity="Anim_Skill_5036"),
        equipment(skill, 5080, 5032, "怒火不息", "反击之怒最多{0}层", [6.0, 7.0, 8.0, 10.0]),
        equipment(skill, 5068, 5032, "强震", "震荡波伤害提升{0}%", [20.0, 30.0, 40.0, 50.0]),
        equipment(skill, 5206, 5032, "以牙还牙", "同一架势中每次反击使反击伤害提升{0}%，最多提升50%",
                  [10.0, 10.0, 10.0, 10.0], BaseRadio=50.0),

        # ---- runes of the pull and the buffs
        talent(skill, 5043, 5042, "广域聚敌", "聚敌范围扩大至8米", [1.0, 1.0, 1.0], Range=8.0),
        talent(skill, 5044, 5042, "汲能聚敌", "聚敌时回复{0}点能量", [5.0, 8.0, 10.0]),
        equipment(skill, 5088, 5042, "聚敌护盾", "聚敌后减伤{0}%，持续4秒", [10.0, 15.0, 20.0, 25.0],
                  BuffProperty="DamageReduce", Duration=4.0, BuffFloor=1),
        talent(skill, 5046, 5045, "长久坚守", "坚守持续时间变为{0}秒", [10.0, 12.0, 14.0]),
        talent(skill, 5047, 5045, "坚守之速", "坚守期间攻击速度提升{0}%", [10.0, 15.0, 20.0], BuffProperty="AttackSpeed"),
        equipment(skill, 5089, 5045, "坚守之壁", "坚守期间减伤{0}%", [5.0, 8.0, 10.0, 12.0], BuffProperty="DamageReduce"),
        talent(skill, 5054, 5053, "炎之庇佑", "圣佑期间火焰伤害与火焰伤害加深提升{0}%，移动速度提升10%",
               [10.0, 15.0, 20.0], BaseRadio=10.0),
        talent(skill, 5055, 5053, "圣之庇佑", "圣佑期间神圣伤害提升{0}%，闪避提升5%", [10.0, 15.0, 20.0], BaseRadio=5.0),
        talent(skill, 5056, 5053, "迅之庇佑", "圣佑期间攻击速度提升{0}%", [10.0, 15.0, 20.0]),
        equipment(skill, 5096, 5053, "圣佑不息", "圣佑冷却时间缩短{0}%", [10.0, 15.0, 20.0, 25.0]),
    ]


# The career's item of a slot grants one equipment rune: Epic items the ten milder ones, Legend items
# (whose slot property it then replaces) the stronger ones.
ITEM_RUNES = {
    "Epic": {"Head": 5069, "Shoulder": 5078, "Hand": 5067, "Shoes": 5098, "Armor": 5077, "Belt": 5079,
             "Weapon": 5099, "SubWeapon": 5080, "Ring": 5068, "Necklace": 5088},
    "Legend": {"Head": 5089, "Shoulder": 5096, "Hand": 5208, "Weapon": 5201, "SubWeapon": 5207, "Ring": 5204,
               "Necklace": 5206},
}


def item_skills(slot, quality):
    rune = ITEM_RUNES.get(quality, {}).get(slot)
    return [rune] if rune else []


def item_runes(slot, quality_index):
    """The generator's hook: the runes of the sword-and-shield's item of that slot and quality."""
    qualities = ["Common", "Rare", "Epic", "Legend", "Inherit", "Mythic"]
    return item_skills(slot, qualities[quality_index])
