#pragma once
// The 28 config tables in the order of the slots of Tables: X(table class, row type).
#define EMBERHOLD_CONFIG_TABLES(X) \
    X(DRUISoundTable, DRUISound) \
    X(DRMusicTable, DRMusic) \
    X(DRSoundTable, DRSound) \
    X(DRUIFormTable, DRUIForm) \
    X(DRGameEntityTable, DRGameEntity) \
    X(DRADConfigTable, DRADConfig) \
    X(DRSignInTable, DRSignIn) \
    X(DRCareerTable, DRCareer) \
    X(DRBattleLevelTable, DRBattleLevel) \
    X(DRPropDataTable, DRPropData) \
    X(DRShopDataTable, DRShopData) \
    X(DRSkillTable, DRSkill) \
    X(DREquipTable, DREquip) \
    X(DREnemyTable, DREnemy) \
    X(DRGameEffectTable, DRGameEffect) \
    X(DRPropertyTable, DRProperty) \
    X(DREquipPropertyTable, DREquipProperty) \
    X(DRBulletTable, DRBullet) \
    X(DREnemySkillTable, DREnemySkill) \
    X(DRBodyVieTable, DRBodyView) \
    X(DRPetTable, DRPet) \
    X(DRPetUpgradeTable, DRPetUpgrade) \
    X(DRGemPropertyTable, DRGemProperty) \
    X(DREquipTypGemTable, DREquipTypeGem) \
    X(DRPropertyDataTable, DRPropertyData) \
    X(DRForgeTable, DRForge) \
    X(DRChallengeRewardTable, DRChallengeReward) \
    X(DRSummonTable, DRSummon) \

