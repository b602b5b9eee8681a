"""Skill rows of the summoner: its basic attack and the skeleton skill with their values, and the
runes that change them (talents on the skill tree, equipment runes on summoner items).

skill_rows(skill) returns full rows made with generate.skill(id, name, **columns): a row whose Id
already exists replaces the default one, a new Id (a rune) is added. item_runes(slot, quality_index)
names the equipment runes a summoner item of that slot and quality index grants.
"""

CAREER = "Summon"
# Points spent in lower tiers before a tier opens (as generate.TIER_UNLOCK).
NEED = {0: 0, 1: 1, 2: 5, 3: 10, 4: 15}

# The skills built so far (actives, then passives): id -> (name, tier, handle, active, description, level description, columns).
SKILLS = {
    6000: ("暗影弹", 0, "GameLogic.SummonBaseSkillHandle", True,
           "召唤师的普通攻击，射出暗影弹造成攻击力{0}%的伤害", "伤害{0}%",
           dict(SkillValues=[100.0, 110.0, 120.0, 130.0, 140.0], BaseRadio=100.0, SkillEntity="5010",
                SkillNumber=1, DamageType="ToxinDamage")),
    6005: ("骷髅召唤", 1, "GameLogic.SummonSkillHandle_6005", True,
           "在身旁召唤一具骷髅战士，骷髅继承{0}%的攻击力，直到被击倒，最多同时存在3具", "攻击继承{0}%",
           dict(SkillValues=[60.0, 70.0, 80.0, 90.0, 100.0], BaseRadio=100.0, Cd=8.0, NeedPower=15, Range=6.0,
                SkillEntity="1004", SkillNumber=3, DamageType="PhysicalDamage")),
    6012: ("恶魔契约", 1, "GameLogic.SummonSkillHandle_6012", True,
           "契约持续5秒，期间每秒在身旁召唤一只地狱犬，地狱犬继承{0}%的攻击力，存在3秒", "攻击继承{0}%",
           dict(SkillValues=[50.0, 60.0, 70.0, 80.0, 90.0], Cd=12.0, Duration=5.0, NeedPower=20, Range=6.0,
                SkillEntity="1005", SkillNumber=1, BuffFloor=1, DamageType="PhysicalDamage")),
    6023: ("召唤打击", 2, "GameLogic.SummonSkillHandle_6023", True,
           "对身旁随机敌人发动一次斩击，造成攻击力{0}%的伤害", "伤害{0}%",
           dict(SkillValues=[150.0, 175.0, 200.0, 225.0, 250.0], Cd=6.0, NeedPower=20, Range=8.0,
                SkillEntity="5014", SkillNumber=1, DamageType="PhysicalDamage")),
    6028: ("毒刃斩", 2, "GameLogic.SummonSkillHandle_6028", True,
           "向目标挥出毒刃，对前方长条范围内的所有敌人造成攻击力{0}%的伤害", "伤害{0}%",
           dict(SkillValues=[180.0, 210.0, 240.0, 270.0, 300.0], Cd=7.0, NeedPower=20, Range=6.0,
                SkillEntity="Anim_Skill_6028", SkillNumber=1, DamageType="ToxinDamage")),
    6038: ("新星", 3, "GameLogic.SummonSkillHandle_6038", True,
           "释放新星，恢复{0}%最大生命，并击退周围6米内的敌人", "恢复{0}%生命",
           dict(SkillValues=[8.0, 10.0, 12.0, 14.0, 16.0], Cd=14.0, NeedPower=25, Range=6.0,
                SkillEntity="Anim_Skill_6038", SkillNumber=1)),
    6041: ("闪避祝福", 3, "GameLogic.SummonSkillHandle_6041", True,
           "8秒内闪避提升{0}%；拥有此技能时召唤物继承20%的闪避", "闪避+{0}%",
           dict(SkillValues=[10.0, 13.0, 16.0, 19.0, 22.0], Cd=16.0, Duration=8.0, NeedPower=20, Range=8.0,
                BuffFloor=1, BaseRadio=20.0, BuffProperty="Dodge", SkillEntity="Anim_Skill_6041")),
    6050: ("骑士召唤", 4, "GameLogic.SummonSkillHandle_6050", True,
           "召唤一名圣骑士，继承{0}%的攻击力，存在20秒，最多同时存在2名", "攻击继承{0}%",
           dict(SkillValues=[80.0, 95.0, 110.0, 125.0, 140.0], Cd=18.0, Duration=20.0, NeedPower=30, Range=6.0,
                SkillEntity="1006", SkillNumber=2, BaseRadio=100.0, DamageType="DivineDamage")),
    # Passives: they never cast.
    6020: ("亡者余韵", 1, "GameLogic.SummonSkillHandle_6020", False,
           "召唤物死亡时攻击速度提升{0}%，持续5秒，最多叠加5层", "每层攻速+{0}%",
           dict(SkillValues=[2.0, 3.0, 4.0, 5.0, 6.0], Duration=5.0, BuffFloor=5, BuffProperty="AttackSpeed")),
    6077: ("百鬼夜行", 1, "GameLogic.SummonSkillHandle_6077", False,
           "同时存在至少2种召唤物时伤害提升{0}%", "伤害+{0}%",
           dict(SkillValues=[5.0, 7.0, 9.0, 11.0, 13.0], SkillNumber=2, BuffFloor=1, BuffProperty="DamageAdd")),
    6091: ("以痛为力", 1, "GameLogic.SummonSkillHandle_6091", False,
           "受到伤害后伤害提升{0}%，持续3秒，最多叠加3层", "每层伤害+{0}%",
           dict(SkillValues=[2.0, 3.0, 4.0, 5.0, 6.0], Duration=3.0, BuffFloor=3)),
    6047: ("灵魂汲取", 2, "GameLogic.SummonSkillHandle_6047", False,
           "每召唤一个召唤物，恢复{0}点能量和{0}%已损失的生命", "恢复{0}",
           dict(SkillValues=[2.0, 3.0, 4.0, 5.0, 6.0])),
    6079: ("契约精通", 2, "GameLogic.SummonSkillHandle_6079", False,
           "骷髅召唤、恶魔契约、召唤打击与毒刃斩的冷却时间缩短{0}%", "冷却-{0}%",
           dict(SkillValues=[12.0], BaseRadio=-12.0)),
    6104: ("散装之力", 2, "GameLogic.SummonSkillHandle_6104", False,
           "每穿戴一件非套装装备，对敌人造成的所有伤害提升{0}%", "每件+{0}%",
           dict(SkillValues=[0.5, 0.8, 1.0, 1.2, 1.5])),
    6048: ("疾速冷却", 3, "GameLogic.SummonSkillHandle_6048", False,
           "施放骷髅召唤、恶魔契约、召唤打击或毒刃斩时，有{0}%几率使其冷却缩短30%", "几率{0}%",
           dict(SkillValues=[10.0, 15.0, 20.0, 25.0, 30.0], BaseRadio=30.0)),
    6088: ("剧毒传承", 3, "GameLogic.SummonSkillHandle_6088", False,
           "召唤物额外继承{0}%的暴击率，继承的物理、火焰与毒素伤害提升20%", "继承+{0}%",
           dict(SkillValues=[10.0, 15.0, 20.0, 25.0, 30.0], BuffProperty="Critical", DamageType="ElementDamage",
                BaseRadio=20.0)),
    6110: ("先声夺人", 3, "GameLogic.SummonSkillHandle_6110", False,
           "战斗开始时伤害提升{0}%，之后每5秒降低一次，30秒后降至其25%", "伤害+{0}%",
           dict(SkillValues=[20.0, 25.0, 30.0, 35.0, 40.0], BaseRadio=25.0, Duration=30.0, Cd=5.0,
                BuffProperty="DamageAdd")),
    6073: ("轮回", 4, "GameLogic.SummonSkillHandle_6073", False,
           "召唤物消散时，之后召唤的召唤物攻击继承提升{0}%、生命继承提升5%，召唤打击伤害提升{0}%；每种召唤物最多计3次",
           "每次+{0}%", dict(SkillValues=[1.0, 1.5, 2.0, 2.5, 3.0], SkillNumber=3, BaseRadio=5.0)),
    6090: ("坚骨", 4, "GameLogic.SummonSkillHandle_6090", False,
           "召唤物额外继承{0}%的生命，自身生命提升5%", "继承+{0}%",
           dict(SkillValues=[10.0, 15.0, 20.0, 25.0, 30.0], BuffProperty="HealthRate", BaseRadio=5.0)),
    6111: ("万魂归一", 4, "GameLogic.SummonSkillHandle_6111", False,
           "每召唤一个召唤物，之后召唤物继承的伤害提升{0}%", "每次+{0}%",
           dict(SkillValues=[0.2, 0.3, 0.4, 0.5, 0.6])),
}

# Talent runes: id -> (name, parent, description, columns); three levels each.
TALENTS = {
    6001: ("暗影分身", 6000, "暗影弹命中时有15%几率在目标处召唤暗影，暗影的攻击力为暗影弹伤害的{0}%，持续6秒",
           dict(SkillValues=[30.0, 40.0, 50.0], BaseRadio=15.0, Duration=6.0)),
    6002: ("暗影繁衍", 6001, "暗影伤害提升{0}%，暗影击杀敌人时召唤新的暗影",
           dict(SkillValues=[10.0, 15.0, 20.0])),
    6003: ("灵光", 6001, "改为召唤穿透的灵光，伤害提升{0}%，灵光攻击速度提升20%",
           dict(SkillValues=[10.0, 15.0, 20.0], SkillEntity="5011", BaseRadio=20.0)),
    6004: ("冥犬", 6001, "伤害提升{0}%，不再在命中时召唤，敌人死亡时在尸体处召唤冥犬，冥犬的攻击力为暗影弹伤害的40%，持续5秒",
           dict(SkillValues=[10.0, 15.0, 20.0], SkillEntity="5012", BaseRadio=40.0)),
    6006: ("腐蚀之刃", 6005, "骷髅的攻击使目标受到的伤害提升{0}%，持续4秒，可叠加3层",
           dict(SkillValues=[3.0, 4.0, 5.0], Duration=4.0, BuffFloor=3)),
    6007: ("骷髅军团", 6006, "骷髅最多同时存在{0}具",
           dict(SkillValues=[4.0, 5.0, 6.0])),
    6008: ("亡者之力", 6007, "两次召唤之间每有一个单位死亡，下一具骷髅的攻击继承提升{0}%",
           dict(SkillValues=[2.0, 3.0, 4.0])),
    6009: ("骷髅将军", 6005, "改为召唤骷髅将军，攻击力为骷髅的{0}%，最多同时存在2具",
           dict(SkillValues=[120.0, 140.0, 160.0], SkillEntity="1010", SkillNumber=2)),
    6010: ("幽魂", 6009, "骷髅击杀敌人或其他召唤物死亡时召唤幽魂，幽魂的攻击力为骷髅的{0}%，最多3只；骷髅死亡时幽魂随之消散",
           dict(SkillValues=[30.0, 40.0, 50.0], SkillEntity="1003", SkillNumber=3)),
    6011: ("魂火", 6010, "每召唤一只幽魂，骷髅伤害提升{0}%；骷髅获得10%减伤",
           dict(SkillValues=[5.0, 8.0, 10.0], BaseRadio=10.0)),
    6013: ("群犬狂奔", 6012, "地狱犬的召唤间隔变为{0}秒", dict(SkillValues=[0.8, 0.7, 0.6])),
    6014: ("撕咬要害", 6013, "地狱犬与恶魔攻击生命低于30%的敌人时伤害提升{0}%",
           dict(SkillValues=[30.0, 40.0, 50.0], BaseRadio=30.0)),
    6015: ("犬群", 6014, "地狱犬伤害提升20%，每波多召唤{0}只地狱犬",
           dict(SkillValues=[1.0, 1.0, 2.0], BaseRadio=20.0)),
    6016: ("恶魔降临", 6012, "施放时召唤一只恶魔，恶魔的攻击力为地狱犬的{0}%，直到被击倒或下一次施放",
           dict(SkillValues=[80.0, 100.0, 120.0], BaseRadio=100.0, SkillEntity="1007")),
    6017: ("血祭", 6016, "每只地狱犬死亡时恶魔恢复{0}%最大生命，每波召唤2只地狱犬",
           dict(SkillValues=[5.0, 8.0, 10.0], SkillNumber=2)),
    6018: ("炼狱之力", 6017, "地狱犬与恶魔伤害提升{0}%", dict(SkillValues=[10.0, 15.0, 20.0])),
    6021: ("契约之力", 6012, "契约期间攻击速度提升{0}%",
           dict(SkillValues=[10.0, 15.0, 20.0], BuffProperty="AttackSpeed")),
    6024: ("连环打击", 6023, "召唤打击伤害提升{0}%，技能击杀敌人或召唤物死亡时下次斩击次数+1，最多5次",
           dict(SkillValues=[10.0, 15.0, 20.0], SkillNumber=5)),
    6025: ("屠魔", 6024, "召唤打击伤害提升10%，对首领伤害提升{0}%", dict(SkillValues=[20.0, 30.0, 40.0], BaseRadio=10.0)),
    6026: ("召唤之门", 6023, "召唤打击改为在身旁召唤{0}只暗影，暗影的攻击力为召唤打击伤害的80%，存在8秒，最多同时存在6只",
           dict(SkillValues=[2.0, 3.0, 3.0], BaseRadio=80.0, SkillEntity="1000", Duration=8.0, SkillNumber=6)),
    6027: ("追击", 6026, "召唤打击伤害提升{0}%，同一敌人被命中3次时追加一次斩击，每个敌人5秒内触发一次",
           dict(SkillValues=[10.0, 15.0, 20.0], BuffFloor=3, Cd=5.0)),
    6029: ("毒雨", 6028, "毒刃斩改为向身旁随机敌人降下5枚毒弹，伤害提升{0}%",
           dict(SkillValues=[10.0, 15.0, 20.0], SkillEntity="5015", SkillNumber=5)),
    6030: ("蔓延", 6029, "毒弹的爆炸范围扩大{0}%", dict(SkillValues=[20.0, 35.0, 50.0])),
    6031: ("蛇群", 6028, "毒刃斩击杀敌人时在尸体处召唤毒蛇，毒蛇的攻击力为毒刃斩伤害的{0}%，存在6秒，最多同时存在3条",
           dict(SkillValues=[40.0, 50.0, 60.0], SkillEntity="1011", Duration=6.0, SkillNumber=3)),
    6032: ("蛇毒", 6031, "毒蛇的撕咬使目标受到的毒素伤害提升{0}%，持续4秒，可叠加3层；毒刃斩冷却缩短10%",
           dict(SkillValues=[3.0, 4.0, 5.0], BaseRadio=10.0, Duration=4.0, BuffFloor=3, DamageType="ToxinDamage")),
    6039: ("冰霜新星", 6038, "新星使敌人移动速度降低{0}%，持续3秒", dict(SkillValues=[20.0, 30.0, 40.0], Duration=3.0, BuffFloor=1,
                                                                     BuffProperty="MoveSpeed")),
    6040: ("能量新星", 6039, "新星恢复{0}点能量", dict(SkillValues=[5.0, 8.0, 10.0])),
    6042: ("幻影反击", 6041, "祝福期间闪避攻击时，使周围4米内敌人受到的伤害提升{0}%，持续3秒",
           dict(SkillValues=[5.0, 8.0, 10.0], Range=4.0, Duration=3.0, BuffFloor=1)),
    6043: ("疾风", 6042, "祝福期间移动速度提升{0}%并免疫减速", dict(SkillValues=[10.0, 15.0, 20.0], BuffProperty="MoveSpeed")),
    6051: ("骑士之力", 6050, "骑士存在时攻击力提升{0}%", dict(SkillValues=[5.0, 8.0, 10.0], BuffProperty="AttackRate")),
    6052: ("骑士守护", 6050, "骑士存在时护甲提升{0}%", dict(SkillValues=[10.0, 15.0, 20.0], BuffProperty="ArmorRate")),
    6053: ("骑士迅捷", 6050, "骑士存在时攻击速度提升{0}%", dict(SkillValues=[5.0, 8.0, 10.0], BuffProperty="AttackSpeed")),
    6049: ("冷却馈赠", 6048, "疾速冷却触发时攻击力提升{0}%，持续4秒",
           dict(SkillValues=[5.0, 8.0, 10.0], Duration=4.0, BuffFloor=1, BuffProperty="AttackRate")),
    6035: ("凝魂", 6023, "召唤打击与毒刃斩伤害提升{0}%，能量消耗增加20%", dict(SkillValues=[15.0, 20.0, 25.0], BaseRadio=20.0)),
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
    6059: ("猎犬本能", "地狱犬伤害提升{0}%，存在4秒，每0.5秒召唤一波",
           dict(SkillValues=[5.0, 8.0, 12.0, 16.0], Duration=4.0, Cd=0.5)),
    6070: ("狂暴恶魔", "地狱犬与恶魔伤害提升{0}%，恶魔攻击间隔缩短25%",
           dict(SkillValues=[5.0, 8.0, 12.0, 16.0], BaseRadio=25.0)),
    6208: ("魔王之契", "恶魔伤害提升{0}%，地狱犬伤害提升10%", dict(SkillValues=[10.0, 15.0, 20.0, 25.0], BaseRadio=10.0)),
    6060: ("蓄势斩", "召唤打击每多一次斩击，伤害提升{0}%", dict(SkillValues=[5.0, 8.0, 10.0, 12.0])),
    6072: ("暗影之潮", "召唤之门的暗影伤害提升{0}%，最多多存在2只", dict(SkillValues=[10.0, 15.0, 20.0, 25.0], SkillNumber=2)),
    6057: ("剧毒积蓄", "毒刃斩击杀敌人或召唤物死亡时，毒弹伤害提升{0}%，最多10层",
           dict(SkillValues=[2.0, 3.0, 4.0, 5.0], BuffFloor=10)),
    6061: ("万蛇", "蛇毒效果提升{0}%，其他召唤物死亡时也会召唤毒蛇，蛇毒最多叠加5层",
           dict(SkillValues=[1.0, 2.0, 3.0, 4.0], BuffFloor=5)),
    6115: ("蛇王", "毒蛇达到上限时，毒刃斩与毒蛇伤害提升{0}%", dict(SkillValues=[10.0, 15.0, 20.0, 25.0])),
    6202: ("淬毒", "每施放一次毒刃斩，之后的毒刃斩伤害提升{0}%，最多5次", dict(SkillValues=[3.0, 4.0, 5.0, 6.0], BuffFloor=5)),
    6086: ("新星祝福", "新星施放后5秒内暴击率提升{0}%", dict(SkillValues=[3.0, 5.0, 7.0, 10.0], BuffProperty="Critical")),
    6085: ("灵巧祝福", "闪避祝福期间暴击伤害提升{0}%", dict(SkillValues=[10.0, 15.0, 20.0, 25.0], BuffProperty="CriticalDamage")),
    6081: ("骑士之力·强化", "骑士之力额外提升{0}%", dict(SkillValues=[2.0, 3.0, 4.0, 5.0], BuffProperty="AttackRate")),
    6082: ("骑士守护·强化", "骑士守护额外提升{0}%", dict(SkillValues=[4.0, 6.0, 8.0, 10.0], BuffProperty="ArmorRate")),
    6083: ("骑士迅捷·强化", "骑士迅捷额外提升{0}%", dict(SkillValues=[2.0, 3.0, 4.0, 5.0], BuffProperty="AttackSpeed")),
    6071: ("圣裁", "骑士每第三次攻击伤害提升{0}%", dict(SkillValues=[30.0, 50.0, 70.0, 100.0])),
    6103: ("荣耀", "被骑士攻击过的敌人死亡时，攻击力提升{0}%，持续5秒，可叠加3层",
           dict(SkillValues=[3.0, 4.0, 5.0, 6.0], Duration=5.0, BuffFloor=3, BuffProperty="AttackRate")),
    6080: ("亡者狂潮", "亡者余韵每层攻速额外提升1%，最多叠加{0}层", dict(SkillValues=[6.0, 7.0, 8.0, 10.0], BaseRadio=1.0)),
    6078: ("馈赠强化", "冷却馈赠的攻击力加成变为{0}倍", dict(SkillValues=[1.2, 1.4, 1.6, 2.0])),
    6102: ("急速回转", "疾速冷却的触发几率变为40%，触发时恢复{0}点能量",
           dict(SkillValues=[2.0, 3.0, 4.0, 5.0], BaseRadio=40.0)),
    6204: ("裂空", "召唤打击伤害提升{0}%，召唤之门的暗影伤害提升10%", dict(SkillValues=[8.0, 12.0, 16.0, 20.0], BaseRadio=10.0)),
}

# Which summoner items grant which equipment rune: slot -> the runes of its Epic, Legend, Inherit and
# Mythic pieces, so that every rune drops on some piece.
ITEM_RUNES = {
    "Weapon": [6084, 6210, 6058, 6069],
    "Head": [6054, 6055, 6056, 6112],
    "Armor": [6205, 6058, 6084, 6054],
    "Ring": [6069, 6205, 6112, 6210],
    "Shoes": [6059, 6070, 6208, 6080],
    "Hand": [6060, 6072, 6204, 6102],
    "Necklace": [6057, 6061, 6115, 6202],
    "Belt": [6086, 6085, 6071, 6103],
    "Shoulder": [6081, 6082, 6083, 6078],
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
