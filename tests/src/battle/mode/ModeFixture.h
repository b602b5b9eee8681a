#pragma once
// A small classical battle: the enemy fixture's templates and clips, a battle map with a spawn
// zone, a handful of level rows, a test avatar shown in place of the real one, a test boss that
// wins the level like the real bosses do, and a saved role in a throw-away settings folder so that
// the tests can see when the role is written. The mode is driven frame by frame with Step().
#include <memory>
#include <string>
#include <vector>

#include "src/battle/MapEntity.h"
#include "src/battle/interfaces/IBossEnemy.h"
#include "src/battle/mode/GameBase.h"
#include "tests/src/battle/enemy/EnemyFixture.h"
#include "tests/src/battle/mode/RoleStore.h"

namespace ModeTest {

using BattleTest::Json;

struct LevelIds {
    static constexpr int Short = 1;     // quality 1, 60 s, 8 kills to the boss
    static constexpr int Crowd = 2;     // quality 2, 60 s, 40 kills
    static constexpr int Untimed = 3;   // quality 5, no time limit, 4 kills, legend weights
    static constexpr int Brief = 4;     // quality 1, 3 s, 40 kills, no rebirth
};
constexpr int BossRow = 1020;
constexpr int TeachRow = 1004;
constexpr int MapEntityId = 3001;

// Dies like a boss of the classical mode: the enemy's death, then the mode's win.
class TestBoss : public GameLogic::EnemyEntity, public GameLogic::IBossEnemy {
public:
    void Dead(bool isKill, int skillId, int) override {
        if (IsDead()) return;
        EnemyEntity::Dead(isKill, skillId, 0);
        GameLogic::IGame* game = GameLogic::IGame::Instance;
        if (game != nullptr && game->Mode() == GameLogic::GameMode::Classical) game->GameOver(true);
    }
};

// The avatar reduced to its entity: shown at the origin, never fighting, never dying.
class TestAvatar : public GameLogic::PlayerEntity {
public:
    void OnInit(Platform::ShowRecord* userData) override { GameLogic::Entity::OnInit(userData); }
    void OnShow(Platform::ShowRecord* userData) override { GameLogic::Entity::OnShow(userData); }
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override {
        Platform::EntityLogic::OnUpdate(elapseSeconds, realElapseSeconds);
    }
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override {
        GameLogic::Entity::OnHide(isShutdown, userData);
    }
    Platform::Transform* Crosshair() override {
        Platform::Transform* point = CachedTransform().Find("CrosshairPoint");
        return point ? point : &CachedTransform();
    }
    Platform::Transform* Trans() override { return &CachedTransform(); }
    bool IsDead() override { return !IsShown(); }
};

// A mode with the test avatar (shown at the origin a frame later) in place of the real one.
template <class Mode>
class WithAvatar : public Mode {
protected:
    Platform::Task<GameLogic::PlayerEntity*> ShowPlayerAsync() override {
        m_Record = std::make_unique<GameLogic::EntityData>(Platform::Vector3{}, Platform::Quaternion::Identity());
        co_await Platform::NextFrame();
        co_return dynamic_cast<GameLogic::PlayerEntity*>(GameLogic::EntityExtension::ShowEntitySync(
            Platform::EntityManager::Instance(), BattleTest::Ids::PlayerEntity, "Role",
            Platform::EntityLogicType::Of<TestAvatar>("Test.TestAvatar"), m_Record.get()));
    }

    std::unique_ptr<GameLogic::EntityData> m_Record;
};

// The classical mode with the test avatar and the test boss only.
class TestMode : public WithAvatar<GameLogic::GameBase> {
public:
    TestMode() { m_BossIds = {BossRow, BossRow, BossRow, BossRow}; }

    // Test access to the counters the cadence depends on.
    void SetLiveEnemyCount(int count) { m_LiveEnemyCount = count; }
};

class ModeFixture : public EnemyTest::EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        m_Store.Start();
        m_SavedRole = m_Store.Role;
        PutModeTables();
        m_Assets.Write("config/GameMonoData.json", R"({"m_DropCurve": {"Keys": [{"Time": 0, "Value": 1}, {"Time": 1, "Value": 3}]},
            "m_BossDropCurve": {"Keys": [{"Time": 0, "Value": 2}, {"Time": 1, "Value": 2}]}})");
        m_Assets.Write("clips/Mode.json", R"({"Clips": [{"Name": "Anim_HitEffect", "Length": 0.3, "Loop": false},
            {"Name": "Anim_Role_Rebirth", "Length": 0.5, "Loop": false}]})");
        Platform::CodeModuleBuilder module("ModeTest");
        module.Add<TestBoss>("GameLogic.TestBoss").Derives<GameLogic::EnemyEntity>().Derives<GameLogic::Entity>();
        GameLogic::ClassRegistry::Instance().Register(module.Build());
        m_MapRecord = std::make_unique<GameLogic::EntityData>();
        GameLogic::EntityExtension::ShowEntitySync(Manager(), MapEntityId, "Map",
                                                   GameLogic::EntityExtension::LogicType<GameLogic::BattleMapEntity>(),
                                                   m_MapRecord.get());
        GameLogic::IGame::Instance = nullptr;
    }

    void TearDown() override {
        if (m_Mode) m_Mode->QuitGame();
        m_Mode.reset();
        GameLogic::GameBase::AltarDungeonLevel = 0;
        EnemyFixture::TearDown();
        m_Store.Stop();
    }

    // A new mode started on the level; its asset load and start delay are run through.
    TestMode& Start(int levelId, int level = 1, bool skipDelay = true) {
        m_Mode = std::make_unique<TestMode>();
        m_Mode->StartGame(levelId, level);
        for (int i = 0; i < 20 && !m_Mode->GameStart(); ++i) Step(1);
        EXPECT_TRUE(m_Mode->GameStart());
        if (skipDelay)
            while (m_Mode->StartRebirthEnemyTime() > 0.0f) Step(1);
        return *m_Mode;
    }

    // n frames: the mode's update (as the battle procedure calls it), then the frame loop.
    void Step(int n) {
        for (int i = 0; i < n; ++i) {
            if (m_Mode) m_Mode->Update(Dt);
            Run(1);
        }
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / Dt + 0.5f)); }

    // The listed enemies, as a copy the test may walk while killing.
    std::vector<GameLogic::EnemyEntity*> Listed() const { return m_Mode->Enemies(); }
    // Hides the enemies and markers left by an earlier mode of the same test.
    void ClearField() {
        for (const char* asset : {"T_Foe", "T_Marker"})
            for (Platform::EntityLogic* logic : Manager().GetEntities(asset)) Manager().HideEntity(logic->Id());
    }
    size_t Markers() { return Manager().GetEntities("T_Marker").size(); }
    size_t HitEffects() { return Manager().GetEntities("T_Effect").size(); }

    std::string SavedBytes() const { return m_Store.SavedBytes(); }

    static BattleTest::Json LevelRow(int id, int quality, int duration, int maxEnemy, bool rebirth, Json weights) {
        return BattleTest::Row("DRBattleLevelTable", {{"Id", id}, {"DungeonQuality", quality}, {"Duration", duration},
                                                      {"MaxEnemy", maxEnemy}, {"Rebirth", rebirth},
                                                      {"EnemyHealthMultiply", 1.0}, {"EnemyAttackMultiply", 1.0},
                                                      {"EquipDropRate", weights}});
    }

    std::unique_ptr<TestMode> m_Mode;
    RoleStore m_Store;
    std::shared_ptr<GameLogic::RoleData> m_SavedRole;

private:
    void PutModeTables() {
        using GameLogic::Testing::FileOf;
        using GameLogic::Testing::TableBytes;
        auto entity = [](int id, const char* asset) {
            return BattleTest::Row("DRGameEntityTable", {{"EntityId", id}, {"AssetName", asset}});
        };
        m_Tables[FileOf("DRGameEntityTable")] = TableBytes(
            "DRGameEntityTable",
            {entity(BattleTest::Ids::PlayerEntity, "T_Player"), entity(EnemyTest::EnemyIds::FoeEntity, "T_Foe"),
             entity(GameLogic::DropData::EntityId, "T_Drop"), entity(5001, "T_Effect"),
             entity(GameLogic::SpawnEnemyEntity::EntityId, "T_Marker"), entity(2001, "T_Effect"),
             entity(MapEntityId, "T_Map")});
        const Json low = {{"Common", 70.0}, {"Rare", 25.0}, {"Epic", 5.0}, {"Legend", 0.0}};
        const Json high = {{"Common", 20.0}, {"Rare", 35.0}, {"Epic", 30.0}, {"Legend", 6.0}, {"Inherit", 1.5},
                           {"Mythic", 0.3}};
        m_Tables[FileOf("DRBattleLevelTable")] =
            TableBytes("DRBattleLevelTable", {LevelRow(LevelIds::Short, 1, 60, 8, true, low),
                                              LevelRow(LevelIds::Crowd, 2, 60, 40, true, low),
                                              LevelRow(LevelIds::Untimed, 5, 0, 4, true, high),
                                              LevelRow(LevelIds::Brief, 1, 3, 40, false, low)});
        m_Tables[FileOf("DREnemyTable")] = TableBytes(
            "DREnemyTable", {EnemyRow(EnemyIds::Foe, "Foe", {{"Weight", 1}}),
                             EnemyRow(TeachRow, "Foe", {{"Weight", 0}}),
                             EnemyRow(BossRow, "Foe", {{"Weight", 0}, {"EnemyController", "GameLogic.TestBoss"}})});
        m_Tables[FileOf("DRGameEffectTable")] = TableBytes("DRGameEffectTable", {});
        m_Tables[FileOf("DREquipTable")] = TableBytes("DREquipTable", {});
        GameLogic::ConfigSystem::Instance().Load();
    }

    using EnemyIds = EnemyTest::EnemyIds;

    std::unique_ptr<GameLogic::EntityData> m_MapRecord;
};

}  // namespace ModeTest
