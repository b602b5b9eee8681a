#pragma once
// A small battle for the boss tests: the enemy fixture's world plus a boss template with the
// skeleton boss's clips, a boss row, a level row of a chosen dungeon quality, the two skill
// projectile rows, an equipment row for the loot, and a mode that records how the battle ended and
// lets the test pick the mode, level and quality.
#include <memory>
#include <vector>

#include "src/battle/boss/BossEnemy.h"
#include "tests/src/battle/enemy/EnemyFixture.h"

namespace BossTest {

struct BossIds {
    static constexpr int BossEntity = 4120;
    static constexpr int Boss = 1020;
    static constexpr int Level = 1;
    static constexpr int WindBullet = 6101;
    static constexpr int LaserBullet = 6102;
};

class BossGame : public BattleTest::TestGame {
public:
    const GameLogic::DRBattleLevel* Level = nullptr;
    int LevelNumber = 1;
    std::vector<bool> Results;  // every GameOver call

    const GameLogic::DRBattleLevel* Config() const override { return Level; }
    int GameLevel() const override { return LevelNumber; }
    void GameOver(bool win) override {
        Results.push_back(win);
        Over = true;
    }
};

// Every ratio the boss reported on OnBossHealthChangeEventId.
class RatioLog {
public:
    std::vector<float> Ratios;
    void OnRatio(float ratio) { Ratios.push_back(ratio); }
};

class BossFixture : public EnemyTest::EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        m_Assets.Write("entities/T_Boss.json", R"({"Root": {"Layer": "Enemy", "Components": [
            {"Type": "Rigidbody2D", "BodyType": "Kinematic"}, {"Type": "CircleCollider2D", "Radius": 0.5},
            {"Type": "AnimationPlayer"}],
            "Children": [{"Name": "CrosshairPoint", "Position": [0, 1.0]}]}})");
        m_Assets.Write("entities/T_Laser.json", R"({"Root": {"Components": [{"Type": "AnimationPlayer"}],
            "Children": [{"Name": "Sprite", "Components": [{"Type": "SpriteRenderer", "Shape": "Rect", "Size": [0.4, 0.1]}]}]}})");
        m_Assets.Write("clips/Boss.json", R"({"Clips": [
            {"Name": "Anim_Boss_Idle", "Length": 1.0, "Loop": true},
            {"Name": "Anim_Boss_Walk", "Length": 1.0, "Loop": true},
            {"Name": "Anim_Boss_Die", "Length": 0.5, "Loop": false},
            {"Name": "Anim_SkeletonBoss_Attack_1", "Length": 0.8, "Loop": false},
            {"Name": "Anim_SkeletonBoss_Attack_2", "Length": 0.6, "Loop": false},
            {"Name": "Anim_SkeletonBoss_Dash", "Length": 0.5, "Loop": true},
            {"Name": "Anim_HitEffect", "Length": 0.3, "Loop": false}]})");
        PutBossTables(2);
        GameLogic::IGame::Instance = &m_BossGame;
        Platform::EventBus::Instance().Subscribe(GameLogic::Constant::GameEvent::OnBossHealthChangeEventId, &m_Ratios,
                                                 &RatioLog::OnRatio);
        m_Role->Career = GameLogic::RoleCareer::Warrior;
    }

    void TearDown() override {
        Platform::EventBus::Instance().Unsubscribe(GameLogic::Constant::GameEvent::OnBossHealthChangeEventId, &m_Ratios,
                                                   &RatioLog::OnRatio);
        EnemyFixture::TearDown();
    }

    // The level row of the given dungeon quality; the boss row has 1000 health at level id 1.
    void PutBossTables(int quality) {
        using GameLogic::Testing::FileOf;
        using GameLogic::Testing::TableBytes;
        using BattleTest::Row;
        auto entity = [](int id, const char* asset) { return Row("DRGameEntityTable", {{"EntityId", id}, {"AssetName", asset}}); };
        m_Tables[FileOf("DRGameEntityTable")] = TableBytes(
            "DRGameEntityTable",
            {entity(BattleTest::Ids::PlayerEntity, "T_Player"), entity(BossIds::BossEntity, "T_Boss"),
             entity(GameLogic::DropData::EntityId, "T_Drop"), entity(GameLogic::BossBase::HitEffectEntityId, "T_Effect"),
             entity(BossIds::WindBullet, "T_Bullet"), entity(BossIds::LaserBullet, "T_Laser")});
        m_Tables[FileOf("DREnemyTable")] = TableBytes(
            "DREnemyTable",
            {EnemyRow(BossIds::Boss, "Boss", {{"Entity", BossIds::BossEntity}, {"EnemyController", "GameLogic.BossEnemy"},
                                               {"Range", 2.5}, {"BaseHealth", 1000.0}, {"BaseAttack", 10.0},
                                               {"AttackCd", 2.0}, {"CoinDrop", 200}, {"ExpAdd", 50}, {"Weight", 0}})});
        m_Tables[FileOf("DRBattleLevelTable")] = TableBytes(
            "DRBattleLevelTable", {Row("DRBattleLevelTable", {{"Id", BossIds::Level}, {"DungeonQuality", quality},
                                                              {"EnemyHealthMultiply", 1.0}, {"GoldUp", 0}})});
        // Resting projectiles that only stand where they were shown, so the tests can count them.
        auto bullet = [](int id, int entityId) {
            return Row("DRBulletTable", {{"Id", id}, {"BulletEntity", entityId}, {"Controller", "GameLogic.NotMoveBullet"},
                                         {"SpriteType", 2}, {"Speed", 0.0}, {"SpecialData", 10.0},
                                         {"ExplosionRange", {{"X", 0.1}, {"Y", 0.1}}}});
        };
        m_Tables[FileOf("DRBulletTable")] = TableBytes(
            "DRBulletTable", {bullet(GameLogic::BossEnemy::WindBulletId, BossIds::WindBullet),
                              bullet(GameLogic::BossEnemy::LaserBulletId, BossIds::LaserBullet)});
        m_Tables[FileOf("DREquipTable")] = TableBytes(
            "DREquipTable", {Row("DREquipTable", {{"Id", 9101}, {"EquipType", "Weapon"}, {"Qualitys", {"Common"}},
                                                  {"Career", {"Warrior"}}, {"DropSprite", "Tex_Drop"}})});
        GameLogic::ConfigSystem::Instance().Load();
        m_BossGame.Level = &GameLogic::ConfigSystem::Instance().Tables().DRBattleLevelTable().Get(BossIds::Level);
    }

    BattleTest::TestPlayer* ShowAvatar(float x, float y) {
        BattleTest::TestPlayer* player = SpawnPlayer(x, y);
        m_BossGame.Avatar = player;
        return player;
    }

    // Shows the boss and lets its clips load.
    GameLogic::BossEnemy* ShowBoss(float x, float y) {
        const GameLogic::DREnemy& config = EnemyConfig(BossIds::Boss);
        GameLogic::EnemyData* record = GameLogic::EnemyData::Create(config, Platform::Quaternion::Identity(), false);
        record->SetPosition({x, y, 0.0f});
        auto* boss = dynamic_cast<GameLogic::BossEnemy*>(GameLogic::EntityExtension::ShowEntitySync(
            Manager(), BossIds::BossEntity, "Enemy", GameLogic::EntityExtension::LogicType(config.EnemyController),
            record));
        Platform::PhysicsWorld::Instance().SyncTransforms();
        Run(10);
        return boss;
    }

    // A hit of the given damage from an owner that is not the boss.
    static GameLogic::DamageData* Hit(double damage, GameLogic::IDamage* target, int skillId = 42) {
        return GameLogic::DamageData::Create(Platform::LargeNumber(damage), 77, target, false, {}, false, skillId, false);
    }

    // The logics shown from a template, still shown.
    size_t Shown(const char* asset) {
        size_t n = 0;
        for (Platform::EntityLogic* logic : Manager().GetEntities(asset))
            if (logic->IsShown()) ++n;
        return n;
    }

    BossGame m_BossGame;
    RatioLog m_Ratios;
};

}  // namespace BossTest
