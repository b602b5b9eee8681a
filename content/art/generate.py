#!/usr/bin/env python3
"""Writes content/art/Art.json, the catalogue mapping the game's asset names to the files and
frames of the packaged art set (read at run time from its install folder; nothing of it is kept
here). Run after changing the tables' icon names: python3 content/art/generate.py"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
TABLES = os.path.join(HERE, "..", "tables")


def table(name):
    with open(os.path.join(TABLES, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


# ---------------------------------------------------------------- creatures
# Clip kinds the enemy, boss and pet code plays, to the description's sections.
CLIP_SECTIONS = {"Idle": "stance", "Walk": "run", "Run": "run", "Dash": "run", "Attack": "swing",
                 "Attack_1": "swing", "Attack_2": "cast", "Hit": "hit", "Die": "die"}

# Directions 0..7 of the descriptions run counter-clockwise from facing left; 4 faces right.
def creature(file, scale=1.0, **sections):
    c = {"Animation": "animations/enemies/%s.txt" % file, "Scale": scale, "Right": 4, "Left": 0}
    if sections:
        c["Sections"] = sections
    return c


CREATURES = {
    # First world's enemies.
    "Skeleton": creature("skeleton"),
    "Goblin": creature("goblin"),
    "SkeletonArcher": creature("skeleton_archer", Attack="shoot"),
    "Slime": creature("antlion_small"),
    "Boar": creature("fire_ant"),
    "PoisonSlime": creature("ice_ant"),
    "Orc": creature("goblin_elite", 1.15),
    # Bosses: the largest creatures, scaled up.
    "SkeletonBoss": creature("minotaur", 1.4, Attack_2="cast"),
    "TentacleBoss": creature("wyvern_water", 1.3, Attack="cast"),
    "WarriorManBoss": creature("wyvern_adult", 0.9),
    "SpearBoss": creature("wyvern_fire", 1.3, Attack="shoot"),
    # Pets with a fitting creature.
    "FireDragon": creature("wyvern_fire", 0.45),
    "WindHawk": creature("wyvern_air", 0.45),
}


# ---------------------------------------------------------------- effects
def effect(file, size, section="power", direction=0):
    return {"Animation": "animations/powers/%s.txt" % file, "Section": section, "Size": size, "Direction": direction}


EFFECTS = {
    "Anim_HitEffect": effect("spark_red", 0.7),
    "Anim_Skill2033_HitEffect": effect("blast", 1.6),
    "Anim_ArcherSkill2032_HitEffect": effect("spark_orange", 0.9),
    "Anim_Explosion_Meteor": effect("blast", 3.0),
    "Anim_Enemy_Explosion": effect("blast", 2.0),
    "Anim_Skill_7058_Explosion": effect("blast", 2.0),
    # The amplify mines lying in wait (a looping clip, so they stay) and the mark of a raised enemy.
    "Anim_Skill_7058": effect("bear_trap", 0.9),
    "Anim_Buff_DamageUp": effect("spark_red", 1.0),
    "Anim_Thunder_Strike": effect("lightning", 2.2),
    "Anim_TentacleBoss_LightingStrike": effect("lightning", 2.2),
    "Anim_Boss_GroundStrike": effect("quake", 2.5),
    "Anim_SpearBoss_Earth": effect("quake", 2.5),
    "Anim_Magic_Bolt": effect("fireball", 0.9, direction=4),
    "Anim_Demon_Fire": effect("fireball", 0.9, direction=4),
    "Anim_Summon_Bolt": effect("plasmaball", 0.8),
    # Summoner skills: the toxic slash, its poison rain, the skeletons' whirl.
    "Anim_Skill_6028": effect("cleave", 3.5),
    "Anim_Summon_Poison": effect("plasmaball", 1.0),
    "Anim_Skill_6058": effect("cleave", 2.5),
    "Anim_Skill_6038": effect("blast", 6.0),
    "Anim_Skill_6041": effect("runes", 1.6),
    # The magic career's bolts, orbs, blasts, storm and buffs.
    "Anim_Magic_FireBolt": effect("fireball", 1.0, direction=4),
    "Anim_Magic_ArcBolt": effect("spark_blue", 0.8),
    "Anim_Magic_PoisonBolt": effect("plasmaball", 0.8),
    "Anim_Magic_FrostBolt": effect("icicle", 0.9, direction=4),
    "Anim_Skill_3011_Bolt": effect("spark_blue", 0.6),
    "Anim_Skill_3021_Orb": effect("plasmaball", 1.0),
    "Anim_Skill_3024_Explosion": effect("blast", 2.5),
    "Anim_Skill_3024_Buff": effect("runes", 0.8),
    "Anim_Skill_3027_Strike": effect("lightning", 1.8),
    "Anim_Skill_3007": effect("blast", 3.5),
    "Anim_Skill_3058": effect("blast", 6.0),
    "Anim_Skill_3067": effect("lightning", 5.0),
    "Anim_Skill_3210": effect("freeze", 3.0),
    "Anim_Skill_3034": effect("heal", 2.0),
    "Anim_Skill_3037": effect("runes", 4.0),
    "Anim_Skill_3046": effect("spark_blue", 2.0),
    "Anim_Enemy_Demon": effect("ember", 0.6),
    "Anim_Slime_Zone": effect("runes", 3.0),
    "Anim_LevelUp": effect("heal", 2.0),
    "Anim_Warrior_Bullet_1053": effect("throw_axe", 0.9, direction=4),
    "Anim_Warrior_Bullet_1054": effect("throw_axe", 0.9, direction=4),
    "Anim_Warrior_Bullet_1055": effect("throw_axe", 0.9, direction=4),
    # Melee skill effects (the clips of content/clips/MeleeSkills.json).
    "Anim_Warrior_Attack_1003": effect("cleave", 1.4),
    "Anim_Warrior_Attack_1005": effect("cleave", 1.6),
    "Anim_Skill_1008": effect("cleave", 2.2),
    "Anim_Skill_1012": effect("quake", 2.2),
    "Anim_Skill_1015": effect("cleave", 3.0),
    "Anim_Skill_1019": effect("ember", 3.0),
    "Anim_Skill_1026": effect("quake", 3.0),
    "Anim_Skill_1029": effect("quake", 4.5),
    "Anim_Skill_1031": effect("spikes", 3.5),
    "Anim_Skill_1034": effect("spikes", 3.5),
    "Anim_Skill_1041": effect("runes", 4.0),
    "Anim_Skill_1044": effect("spark_red", 1.5),
    "Anim_Skill_1052": effect("runes", 2.0),
    "Anim_Skill_1053": effect("ember", 1.5),
    "Anim_Skill_1055": effect("channel", 1.5),
    "Anim_Skill_FireExplosion": effect("blast", 1.2),
    "Anim_TwoSword_Lightning": effect("lightning", 1.2),
    "Anim_Skill_4003": effect("lightning", 3.0),
    # Two-sword skills: the sword zone, the whirl, the vortex, the fire fan, the stance, the zones.
    "Anim_Skill4016": effect("runes", 3.0),
    "Anim_Skill4016_Whirl": effect("spark_red", 4.0),
    "Anim_Skill4028_Vortex": effect("spark_blue", 3.5),
    "Anim_Skill4030_Fan": effect("ember", 3.0),
    "Anim_Skill4031_Buff": effect("ember", 2.0),
    "Anim_Skill4042": effect("channel", 3.0),
    # Sword-and-shield skills: looping visuals on the role, one-shot blasts, the thrown shields.
    "Anim_Skill_5009": effect("cleave", 2.2),
    "Anim_Skill_5013": effect("spark_blue", 2.2),
    "Anim_Skill_5016": effect("spark_red", 1.4),
    "Anim_Skill_5017": effect("ember", 1.4),
    "Anim_Skill_FireExplosion": effect("blast", 1.2),
    "Anim_SwordShiled_5020": effect("quake", 2.0),
    "Anim_Skill_5032": effect("runes", 1.6),
    "Anim_Skill_5033": effect("spark_blue", 1.6),
    "Anim_Skill_5035": effect("spark_orange", 1.6),
    "Anim_Skill_5036": effect("quake", 3.0),
    "Anim_Skill_5042": effect("freeze", 3.0),
    "Anim_Skill_5045": effect("channel", 1.2),
    "Anim_Skill_5053": effect("heal", 1.4),
    "Shield_Throw": effect("stone", 0.9),
    "Shield_Throw_Fire": effect("fireball", 0.9, direction=4),
    "Anim_9012_Sword": effect("runes", 1.0),
    "Anim_9012_Attack": effect("cleave", 1.0),
    "Anim_Skill_9034": effect("blast", 1.4),
    "Anim_Skill_9053": effect("spark_red", 1.2),
    # Projectile sprites of the bullet rows (pointing right; the bullet turns them its way).
    "Arrow": effect("arrows", 0.7, direction=4),
    "Arrow_Fall": effect("arrows", 0.7, direction=4),
    "Enemy_Arrow": effect("arrows", 0.7, direction=4),
    "Windhawk_Shot": effect("arrows", 0.6, direction=4),
    "Enemy_Bolt": effect("icicle", 0.8, direction=4),
    "Boss_Bullet": effect("plasmaball", 0.9),
    "Pet_Bolt": effect("plasmaball", 0.6),
    "Meteor": effect("fireball", 1.2, direction=4),
    "Knife": effect("throw_knife", 0.6, direction=4),
    "FlySword": effect("throw_knife", 0.8, direction=4),
    "Boss_FlySword": effect("throw_knife", 1.0, direction=4),
    "Spear": effect("spear", 1.2, direction=4),
    # The archer's skill projectiles and effects.
    "Archer_ShockArrow": effect("spark_blue", 0.7),
    "Archer_IceArrow": effect("icicle", 0.7, direction=4),
    "Archer_FrostArrow": effect("icicle", 0.6, direction=4),
    "Archer_HeavyArrow": effect("arrows", 0.9, direction=4),
    "Archer_WaveArrow": effect("arrows", 0.6, direction=4),
    "Archer_Blade": effect("throw_knife", 0.9, direction=4),
    "Archer_BigBlade": effect("throw_knife", 1.2, direction=4),
    "Archer_ThunderArrow": effect("lightning", 0.8),
    "Anim_Archer_IceBlast": effect("freeze", 2.0),
    "Anim_Skill_2053": effect("channel", 1.6),
    "Sprite_Skill_Lock": effect("bear_trap", 0.9),
}


# ---------------------------------------------------------------- icons (cells of images/icons/icons.png)
def tiers(*cells):
    return list(cells)


EQUIP = {
    # Each weapon and sub-weapon shows its own kind: an axe is an axe, a bow a bow.
    "Axe": tiers(117, 118, 119, 117, 118, 119),
    "Bow": tiers(113, 114, 115, 113, 114, 115),
    "Staff": tiers(104, 105, 106, 107, 105, 107),
    "GreatSword": tiers(97, 98, 99, 100, 99, 100),
    "Sword": tiers(97, 98, 99, 100, 98, 99),
    "Dagger": tiers(96, 96, 96, 96, 96, 96),
    "Book": tiers(225, 225, 225, 225, 225, 225),
    "Banner": tiers(31, 31, 31, 31, 31, 31),
    "Quiver": tiers(8, 8, 8, 8, 8, 8),
    "Orb": tiers(68, 69, 70, 71, 68, 71),
    "OffSword": tiers(97, 98, 99, 100, 99, 100),
    "Shield": tiers(120, 121, 122, 120, 121, 122),
    "Knife": tiers(96, 96, 96, 96, 96, 96),
    "Lantern": tiers(86, 87, 84, 85, 86, 87),
    "Sword1H": tiers(96, 97, 98, 99, 100, 99),
    "Back": tiers(120, 121, 122, 120, 121, 122),
    "Helmet": tiers(144, 152, 160, 136, 184, 192),
    "Pauldrons": tiers(138, 186, 194, 138, 186, 194),
    "Armor": tiers(145, 153, 161, 137, 185, 193),
    "Gloves": tiers(130, 146, 154, 162, 154, 162),
    "Boots": tiers(148, 156, 164, 140, 188, 176),
    "Belt": tiers(208, 208, 208, 208, 208, 208),
    "Ring": tiers(198, 200, 202, 204, 205, 207),
    "Necklace": tiers(214, 215, 212, 213, 212, 213),
}
# The slot pictures of the forge and enhance screens (a kind without a tier).
EQUIP_KIND = {"Helmet": 144, "Pauldrons": 138, "Gloves": 146, "Boots": 148, "Armor": 145, "Belt": 208, "Sword1H": 98,
              "Back": 121, "Ring": 199, "Necklace": 212}

PROPS = {
    "Tex_Res_Diamond": 71, "Tex_Res_GemDebris": 68, "ItemIcon_GemDebrisBox": 68, "Tex_Res_SkillStone": 74,
    "Tex_Res_MagicStone": 70, "Tex_Res_RebirthStone": 64, "Tex_Res_SoulStone": 65, "ItemIcon_EnhanceBook": 225,
    "Tex_Res_PetCrystal": 217, "Tex_Res_HighPetCrystal": 216,
    "ItemIcon_WeaponBox": 98, "ItemIcon_SubWeaponBox": 121, "ItemIcon_HeadBox": 152, "ItemIcon_ArmorBox": 153,
    "ItemIcon_BeltBox": 208, "ItemIcon_HandBox": 154, "ItemIcon_ShoesBox": 156, "ItemIcon_RingBox": 199,
    "ItemIcon_NecklaceBox": 212, "ItemIcon_ShoulderBox": 138, "ItemIcon_EpicBox": 30, "ItemIcon_LegendBox": 30,
    "ItemIcon_SuitBox": 30, "ItemIcon_NoAD": 224, "Tex_Res_Common_Mat": 76, "Tex_Res_Rare_Mat": 77,
    "Tex_Res_Epic_Mat": 78, "Tex_Res_Legend_Mat": 79, "Tex_Res_Gold": 88, "Tex_Res_GodStone": 85,
    "Tex_Res_CraftStone": 69, "Tex_Potion_Health": 64, "ItemIcon_Exp": 19, "Icon_Diamond": 71,
}

GEMS = {"RedGem": 70, "BlueGem": 68, "GreenGem": 69, "YellowGem": 71, "CyanGem": 68, "PurpleGem": 70,
        "OrangeGem": 70, "BrownGem": 69}

CLEAR_GEM = 71

SYSTEMS = {"Pet": 217, "Cloth": 129, "Gem": 70, "Resolve": 101, "Refine": 105, "Forge": 102, "Cast": 103,
           "Enhance": 225, "Suit": 161, "Craft": 101}

# Buff markers and totems of the battle overlay, by the power they stand for.
BUFFS = {"Tex_Buff_Game": 12, "Tex_Buff_Attack": 5, "Tex_Buff_DamageReduce": 15, "Tex_VFXBuff_LowMove": 14,
         "Tex_totem_rage": 12, "Tex_totem_lightening": 36, "Tex_totem_heal": 17, "Tex_totem_guardian": 11}

PETS = {"LuckyCat": 218, "TimeTurtle": 219, "WindHawk": 217, "FireDragon": 216, "Qilin": 216, "BattleBot": 29}

# The menu's functions, by what each opens.
MENU = {"Menu_Pet": 217, "Menu_Cloth": 129, "Menu_Gem": 70, "Menu_Extract": 107, "Menu_Refine": 105, "Menu_Forge": 102,
        "Menu_Cast": 103, "Menu_Enhance": 225, "Menu_Suit": 161, "Menu_Craft": 101, "Menu_EquipBook": 28,
        "Menu_Altar": 21, "Menu_SignIn": 72, "Menu_Offline": 88, "Menu_Challenge": 30, "Menu_Month": 224,
        "Menu_Setting": 29}

# Whole pictures of the package: the careers' portraits at role select and in the equipment screen,
# and the pets the icon sheet has no picture of.
PICTURES = {
    "set_icon_role_warrior": "images/portraits/male01.png",
    "set_icon_role_archer": "images/portraits/female02.png",
    "set_icon_role_sorcerer": "images/portraits/female15.png",
    "set_icon_role_assassin": "images/portraits/male19.png",
    "set_icon_role_gladiator": "images/portraits/female14.png",
    "set_icon_role_ranger": "images/portraits/male03.png",
    "set_icon_role_darkmage": "images/portraits/male20.png",
    "Pet_SnowFox_Icon": "images/portraits/dog01.png",
}

# Power icons by the kind of fighter a skill belongs to.
MELEE = [4, 5, 10, 11, 12, 22, 32, 33]
RANGED = [3, 6, 8, 9, 16, 18, 20, 21, 23]
MAGIC = [7, 14, 15, 17, 34, 35, 36, 37]
SKILL_SETS = {"Warrior": MELEE, "TwoSword": MELEE, "SwordShield": MELEE, "Assassin": MELEE + [32],
              "Archer": RANGED, "Magic": MAGIC, "Summon": MAGIC, "None": MELEE + MAGIC}


def icons():
    names = {}
    for row in table("DREquipTable"):
        name = row["Icon"]
        kind, _, tier = name[len("ItemIcon_"):].rpartition("_")
        if kind in EQUIP and tier.isdigit() and 1 <= int(tier) <= 6:
            names[name] = EQUIP[kind][int(tier) - 1]
    for kind, cell in EQUIP_KIND.items():
        names["ItemIcon_" + kind] = cell
    names.update(MENU)
    names.update(PROPS)
    names.update(BUFFS)
    for gem, cell in GEMS.items():
        names["Tex_Gem_" + gem] = cell
    # The gem screen's level pictures are tinted by the gem's type: the clear gem takes any colour.
    for level in range(1, 11):
        names["Tex_Gem_%d" % level] = CLEAR_GEM
    for system, cell in SYSTEMS.items():
        names["Icon_System_" + system] = cell
    for pet, cell in PETS.items():
        names["Pet_%s_Icon" % pet] = cell
    for row in table("DRSkillTable"):
        cells = SKILL_SETS.get(row["CareerLimit"], MELEE)
        names[row["SkillIcon"]] = cells[row["Id"] % len(cells)]
    return dict(sorted(names.items()))


# ---------------------------------------------------------------- grounds (tiles of the tilesets)
# The battle view looks down on the field; the tilesets' floor diamonds, laid in staggered rows,
# cover it without seams. Floor entries are [tile id, weight]; scattered props lie on the walkable
# ground (never blocking), border props line the edge beyond it.
def span(first, last, weight):
    return [[i, weight] for i in range(first, last + 1)]


def ground(tiles, floor, scatter, border, tint=(1.0, 1.0, 1.0), background=(0.1, 0.1, 0.1), density=0.05):
    return {"Tiles": "tilesetdefs/tileset_%s.txt" % tiles, "Floor": floor, "Scatter": scatter, "Border": border,
            "Tint": list(tint), "Background": list(background), "Density": density}


GRASS_PLANTS = [112, 114, 115, 117, 118, 120, 121, 122, 123, 124, 126]
GROUNDS = {
    "Forest": ground("grassland", span(16, 31, 10) + span(32, 47, 1), GRASS_PLANTS + [136, 137, 101],
                     list(range(248, 256)) + [240, 241, 242, 243], background=(0.16, 0.22, 0.12), density=0.06),
    "Swamp": ground("grassland", span(16, 31, 10) + span(32, 47, 4), [114, 115, 124, 126, 120, 121, 136, 137],
                    [244, 245, 246, 247, 240, 241], tint=(0.6, 0.7, 0.55), background=(0.08, 0.12, 0.08), density=0.07),
    "Graveyard": ground("grassland", span(16, 31, 6) + span(32, 47, 4), [140, 141, 142, 143, 136, 114, 115],
                        [244, 245, 246, 247, 138, 139], tint=(0.7, 0.72, 0.74), background=(0.1, 0.1, 0.11), density=0.04),
    "Cave": ground("cave", span(16, 31, 10) + span(48, 55, 1),
                   [132, 133, 134, 135, 144, 145, 150, 151, 152, 156, 157, 160, 161, 162],
                   [148, 149, 153, 146, 147, 110, 111], background=(0.12, 0.08, 0.07), density=0.04),
    "Lava": ground("cave", span(16, 31, 10) + span(48, 55, 2), [144, 145, 150, 151, 152, 162, 163],
                   [148, 149, 153, 146, 147], tint=(1.0, 0.72, 0.58), background=(0.2, 0.06, 0.03), density=0.04),
    "Snow": ground("snowplains", span(16, 31, 8) + span(568, 583, 2) + span(32, 47, 1),
                   [124, 125, 126, 127, 128, 129, 130, 131, 136, 137, 532, 533, 534, 552, 554, 556, 558, 560],
                   [244, 245, 246, 247, 132, 133, 134, 135], background=(0.55, 0.6, 0.65), density=0.04),
    "Dungeon": ground("dungeon", [[i, 6] for i in (16, 17, 18, 19)] + [[i, 1] for i in (22, 29, 32, 33, 34, 35, 36, 37, 38, 39,
                                                                                       42, 43, 44, 45, 46, 47, 56, 57, 58, 59)],
                      [180, 182, 183, 144, 145, 146, 147, 162, 163, 51, 167],
                      [128, 129, 130, 131, 110, 111, 146, 147], background=(0.07, 0.07, 0.08), density=0.03),
    "Ruins": ground("dungeon", [[i, 6] for i in (16, 17, 18, 19)] + [[i, 2] for i in (32, 33, 34, 35, 36, 37, 38, 39, 56, 57, 58, 59)],
                    [180, 182, 183, 146, 147, 162, 163],
                    [128, 129, 130, 131, 110, 111, 194, 197], tint=(1.0, 0.86, 0.62), background=(0.25, 0.2, 0.12),
                    density=0.03),
}

# World sprites cut from a tileset: the tower's altar stands on the dungeon's glowing dais, tinted by
# its kind (the role stands on it, so it is drawn flat and a little smaller than the tile).
def prop(tiles, tile, scale=1.0, pivot=(0.0, 0.0), tint=(1.0, 1.0, 1.0)):
    return {"Tiles": "tilesetdefs/tileset_%s.txt" % tiles, "Tile": tile, "Scale": scale, "Pivot": list(pivot),
            "Tint": list(tint)}


ALTAR_DAIS = 265
PROPS_WORLD = {
    "Tex_totem_rage": prop("dungeon", ALTAR_DAIS, 1.0, (0.0, 0.3), (1.0, 0.55, 0.5)),
    "Tex_totem_guardian": prop("dungeon", ALTAR_DAIS, 1.0, (0.0, 0.3), (1.0, 0.85, 0.55)),
    "Tex_totem_heal": prop("dungeon", ALTAR_DAIS, 1.0, (0.0, 0.3), (0.6, 1.0, 0.65)),
    "Tex_totem_lightening": prop("dungeon", ALTAR_DAIS, 1.0, (0.0, 0.3)),
}

# The classical levels' regions (ten levels each) to their grounds; the other places by name.
GROUND_LEVELS = [[1, "Forest"], [11, "Swamp"], [21, "Cave"], [31, "Lava"], [41, "Snow"], [51, "Graveyard"],
                 [61, "Forest"], [71, "Swamp"], [81, "Dungeon"], [91, "Ruins"], [101, "Forest"], [111, "Dungeon"],
                 [121, "Lava"], [131, "Cave"], [141, "Snow"], [151, "Dungeon"], [161, "Ruins"], [171, "Snow"],
                 [180, "Lava"]]
GROUND_THEMES = {"Levels": GROUND_LEVELS, "Boss": "Lava", "Tower": "Dungeon", "Training": "Forest", "Menu": "Forest"}


# ---------------------------------------------------------------- sounds
SOUNDS = {
    "Sound_Hit": "soundfx/enemies/skeleton_hit.ogg",
    "Sound_EnemyAttack": "soundfx/enemies/goblin_phys.ogg",
    "Sound_EnemyShoot": "soundfx/powers/shoot.ogg",
    "Sound_Blink": "soundfx/powers/teleport.ogg",
    "Sound_ShieldHit": "soundfx/powers/block.ogg",
    "Sound_Swing": "soundfx/melee_attack.ogg",
    "Sound_Arrow": "soundfx/powers/shoot.ogg",
    "Sound_Magic": "soundfx/powers/fireball.ogg",
    "Sound_Summon": "soundfx/powers/timestop.ogg",
    "Sound_Strike": "soundfx/powers/quake.ogg",
    "Sound_PickupEquip": "soundfx/inventory/inventory_metal.ogg",
    "Sound_PickupGold": "soundfx/inventory/inventory_coins.ogg",
    "Sound_GoldLand": "soundfx/flying_loot.ogg",
    "Sound_BossStrike": "soundfx/enemies/minotaur_phys.ogg",
    "Sound_BossDie": "soundfx/enemies/minotaur_die.ogg",
    "Sound_Lose": "soundfx/male_die.ogg",
    "Sound_BossPhase": "soundfx/powers/warcry.ogg",
    "Sound_BossAppear": "soundfx/enemies/wyvern_ment.ogg",
    "Sound_Thunder": "soundfx/powers/thunder.ogg",
    "Sound_Burst": "soundfx/powers/burn.ogg",
    "Sound_ShieldThrow": "soundfx/powers/shield.ogg",
    "Sound_Explosion": "soundfx/powers/fireball.ogg",
    "Sound_SpearStrike": "soundfx/powers/spikes.ogg",
    "Sound_KnightStrike": "soundfx/melee_attack.ogg",
    "Sound_Buff": "soundfx/powers/shield.ogg",
    "Sound_Heal": "soundfx/powers/heal.ogg",
    "Sound_Dash": "soundfx/powers/teleport.ogg",
    # UI sounds.
    "Click": "soundfx/inventory/inventory_page.ogg",
    "Close": "soundfx/inventory/inventory_book.ogg",
    "Study": "soundfx/inventory/inventory_book.ogg",
    "Potion": "soundfx/inventory/inventory_potion.ogg",
    "Resolve": "soundfx/inventory/inventory_metal.ogg",
    "Refund": "soundfx/inventory/inventory_coins.ogg",
    "Reward": "soundfx/inventory/inventory_gem.ogg",
    "Amplify": "soundfx/powers/warcry.ogg",
    "Rebirth": "soundfx/level_up.ogg",
    # Music.
    "Music_Menu": "music/title_theme.ogg",
    "Music_Battle_1": "music/dungeon_theme.ogg",
    "Music_Battle_2": "music/cave_theme.ogg",
    "Music_Battle_3": "music/forest_theme.ogg",
    "Music_Boss_Classical": "music/boss_theme.ogg",
    "Music_Boss": "music/battle_theme.ogg",
    "Music_Tower": "music/magical_theme.ogg",
}
# Rows without a sound of their own get the plain hits and swings in turn.
FILLERS = ["soundfx/melee_attack.ogg", "soundfx/enemies/goblin_hit.ogg", "soundfx/enemies/zombie_hit.ogg"]


def sounds():
    out = dict(SOUNDS)
    for table_name in ("DRSoundTable", "DRUISoundTable", "DRMusicTable"):
        for row in table(table_name):
            out.setdefault(row["AssetName"], FILLERS[row["Id"] % len(FILLERS)])
    return out


def main():
    catalogue = {
        "PixelsPerUnit": 30,
        "ClipSections": CLIP_SECTIONS,
        "Creatures": CREATURES,
        "Effects": EFFECTS,
        "Icons": {"Sheet": "images/icons/icons.png", "Cell": 32, "Names": icons()},
        "Pictures": dict(sorted(PICTURES.items())),
        "Grounds": GROUNDS,
        "GroundThemes": GROUND_THEMES,
        "Props": PROPS_WORLD,
        "Sounds": sounds(),
    }
    with open(os.path.join(HERE, "Art.json"), "w", encoding="utf-8") as f:
        json.dump(catalogue, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
