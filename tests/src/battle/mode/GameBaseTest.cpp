// The classical mode over a small battle: the start, the spawn cadence, the tutorial enemy, the
// kill count that brings the boss, the win and the losses, the saves and the quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/src/battle/mode/ModeFixture.h"

namespace ModeTest {
namespace {

using GameLogic::EnemyEntity;
using GameLogic::GameBase;

class GameBaseTest : public ModeFixture {
protected:
    // Kills a listed enemy the way a hit does.
    static void Kill(EnemyEntity* enemy) { enemy->Dead(true, 0, 1); }

    // Runs until the mode lists n enemies (or a time limit).
    void WaitForListed(size_t n, float maxSeconds = 10.0f) {
        for (float t = 0.0f; t < maxSeconds && Listed().size() < n; t += Dt) Step(1);
    }
};

TEST_F(GameBaseTest, StartReadsTheLevelAndWaitsForTheAssetLoadAndTheStartDelay) {
    m_Mode = std::make_unique<TestMode>();
    m_Mode->StartGame(LevelIds::Short, 3);
    EXPECT_EQ(GameLogic::IGame::Instance, m_Mode.get());
    EXPECT_EQ(m_Mode->Mode(), GameLogic::GameMode::Classical);
    EXPECT_EQ(m_Mode->GameLevel(), 3);
    EXPECT_FLOAT_EQ(m_Mode->GameLeftTime(), 60.0f);
    EXPECT_FALSE(m_Mode->GameStart());
    Step(5);
    ASSERT_TRUE(m_Mode->GameStart());
    ASSERT_NE(m_Mode->Player(), nullptr);
    ASSERT_NE(m_Mode->MonoData(), nullptr);
    // The drop curves: the fixture's boss curve is flat at 2, the ordinary one rises from 1 to 3,
    // and the enemies' drops reach the ordinary one through their hook.
    EXPECT_FLOAT_EQ(m_Mode->MonoData()->GetRandomCurveValue(true), 2.0f);
    ASSERT_TRUE(EnemyEntity::RandomCurveValue);
    const float value = EnemyEntity::RandomCurveValue();
    EXPECT_GE(value, 1.0f);
    EXPECT_LE(value, 3.0f);

    // The start delay: the clock stands and nothing spawns for two seconds.
    StepSeconds(1.9f);
    EXPECT_FLOAT_EQ(m_Mode->GameLeftTime(), 60.0f);
    EXPECT_EQ(Markers(), 0u);
    StepSeconds(0.2f);
    Step(2);
    EXPECT_LT(m_Mode->GameLeftTime(), 60.0f);
    EXPECT_GT(m_Mode->LiveEnemyCount(), 0);
}

TEST_F(GameBaseTest, AMissingLevelRowStartsNothing) {
    Platform::LogCapture log;
    TestMode mode;
    mode.StartGame(99, 1);
    EXPECT_EQ(GameLogic::IGame::Instance, nullptr);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "99"));
    Step(10);
    EXPECT_FALSE(mode.GameStart());
    mode.QuitGame();
}

TEST_F(GameBaseTest, SpawnPauseAndEliteLimitFollowLevelAndQuality) {
    struct Case {
        int LevelId;
        int Level;
        float Interval;
        int MaxElites;
    };
    for (const Case& c : {Case{LevelIds::Short, 1, 1.0f, 0}, Case{LevelIds::Crowd, 1, 1.0f, 10},
                          Case{LevelIds::Untimed, 101, 0.15f, -1}, Case{LevelIds::Crowd, 11, 1.0f - 0.044f * 10, 10}}) {
        TestMode mode;
        mode.StartGame(c.LevelId, c.Level);
        EXPECT_NEAR(mode.SpawnEnemyInterval(), c.Interval, 1e-5f) << c.LevelId << "/" << c.Level;
        EXPECT_EQ(mode.MaxEliteCount(), c.MaxElites) << c.LevelId << "/" << c.Level;
        mode.QuitGame();
    }
}

TEST_F(GameBaseTest, GroupsSpawnBelowAQuarterOfTheKillCountAndEveryTwoSecondsUpToAThirdOrSo) {
    // MaxEnemy 40: below 10 alive at once, 10 to 13 alive every 2 s of such time, 14 and more never.
    struct Case {
        int Live;
        bool AtOnce;
        bool After2s;
    };
    for (const Case& c : {Case{9, true, true}, Case{10, false, true}, Case{13, false, true}, Case{14, false, false}}) {
        TestMode& mode = Start(LevelIds::Crowd);
        mode.SetLiveEnemyCount(c.Live);
        Step(1);
        EXPECT_EQ(mode.IsSpawningEnemy(), c.AtOnce) << c.Live;
        if (!c.AtOnce) {
            StepSeconds(1.9f);
            mode.SetLiveEnemyCount(c.Live);
            EXPECT_FALSE(mode.IsSpawningEnemy()) << c.Live;
            StepSeconds(0.2f);
            EXPECT_EQ(mode.IsSpawningEnemy(), c.After2s) << c.Live;
        }
        mode.QuitGame();
        m_Mode.reset();
        ClearField();
    }
}

TEST_F(GameBaseTest, EachGroupIsFollowedByTheSpawnPauseAndSpawnsNearTheRoleAtLowLevels) {
    TestMode& mode = Start(LevelIds::Short, 1);
    Step(1);
    ASSERT_TRUE(mode.IsSpawningEnemy());
    EXPECT_EQ(mode.LiveEnemyCount(), 1);
    EXPECT_EQ(Markers(), 1u);
    // The next group starts once the marker is shown and the pause of 1 s (level 1) has passed.
    int frames = 0;
    while (mode.LiveEnemyCount() == 1 && frames < 200) {
        Step(1);
        ++frames;
    }
    EXPECT_GE(frames * Dt, 1.0f - 1e-4f);
    EXPECT_LE(frames * Dt, 1.0f + 3 * Dt);
    // Levels up to 10 spawn within 10 units of the role (at the origin here).
    WaitForListed(2);
    ASSERT_EQ(Listed().size(), 2u);
    for (EnemyEntity* enemy : Listed()) {
        Platform::Vector3 at = enemy->CachedTransform().Position();
        EXPECT_LE(std::hypot(at.X, at.Y), 10.0f + 1e-3f);
    }
}

TEST_F(GameBaseTest, EliteGroupsRespectTheLimitOfTheDungeonQuality) {
    // A row that is always elite where elites are allowed.
    m_Tables[GameLogic::Testing::FileOf("DREnemyTable")] = GameLogic::Testing::TableBytes(
        "DREnemyTable", {EnemyRow(EnemyTest::EnemyIds::Foe, "Foe", {{"Weight", 1}, {"IsEliteRadio", 1.0}})});
    GameLogic::ConfigSystem::Instance().Load();
    // Quality 1 allows none; quality 2 ten, one used by each elite group started so far.
    for (auto [levelId, elite] : {std::pair{LevelIds::Short, false}, std::pair{LevelIds::Crowd, true}}) {
        TestMode& mode = Start(levelId);
        WaitForListed(1);
        ASSERT_FALSE(Listed().empty()) << levelId;
        EXPECT_EQ(Listed()[0]->IsElite(), elite) << levelId;
        EXPECT_EQ(mode.MaxEliteCount(), elite ? 10 - mode.LiveEnemyCount() : 0) << levelId;
        mode.QuitGame();
        m_Mode.reset();
        ClearField();
    }
}

TEST_F(GameBaseTest, ARoleThatNeverKilledMeetsOneTutorialEnemyAtATime) {
    m_SavedRole->KillEnemyNumber = 0;
    TestMode& mode = Start(LevelIds::Crowd);
    WaitForListed(1);
    ASSERT_EQ(Listed().size(), 1u);
    auto* record = dynamic_cast<GameLogic::EnemyData*>(Listed()[0]->GetEntityData());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Id(), TeachRow);
    Platform::Vector3 at = Listed()[0]->CachedTransform().Position();
    EXPECT_LE(std::hypot(at.X, at.Y), 5.0f + 1e-3f);
    StepSeconds(4.0f);
    EXPECT_EQ(mode.LiveEnemyCount(), 1);
    EXPECT_EQ(Listed().size(), 1u);

    Kill(Listed()[0]);  // the kill counts the role's first kill
    EXPECT_EQ(m_SavedRole->KillEnemyNumber, 1);
    EXPECT_EQ(mode.LiveEnemyCount(), 0);
    Step(1);
    EXPECT_TRUE(mode.IsSpawningEnemy());  // now the ordinary cadence
}

TEST_F(GameBaseTest, TheKillCountBringsTheBossStateTheRestDieUncountedAndTheBossWins) {
    TestMode& mode = Start(LevelIds::Short);
    WaitForListed(2);
    ASSERT_GE(Listed().size(), 2u);
    // Seven counted kills, then the eighth with two more enemies listed.
    for (int k = 0; k < 7; ++k) {
        WaitForListed(1);
        ASSERT_FALSE(Listed().empty());
        Kill(Listed()[0]);
    }
    EXPECT_EQ(mode.KilledCount(), 7);
    EXPECT_FALSE(mode.InBossState());
    WaitForListed(3);
    ASSERT_GE(Listed().size(), 3u);
    m_Log.Events.clear();
    Kill(Listed()[0]);
    EXPECT_EQ(mode.KilledCount(), 8);
    EXPECT_TRUE(mode.InBossState());

    // The remaining enemies die one a frame without their death events or a count.
    const size_t rest = Listed().size();
    ASSERT_GE(rest, 2u);
    Step(1);
    EXPECT_EQ(Listed().size(), rest - 1);
    Step(static_cast<int>(rest));
    EXPECT_TRUE(Listed().empty() || dynamic_cast<TestBoss*>(Listed()[0]) != nullptr);
    EXPECT_EQ(mode.KilledCount(), 8);
    EXPECT_EQ(std::count(m_Log.Events.begin(), m_Log.Events.end(), "StateDead"), 1);
    EXPECT_EQ(mode.LiveEnemyCount(), -1);

    // One boss comes, within 5 units of the role; the clean-up never kills it.
    WaitForListed(1);
    ASSERT_EQ(Listed().size(), 1u);
    auto* boss = dynamic_cast<TestBoss*>(Listed()[0]);
    ASSERT_NE(boss, nullptr);
    Platform::Vector3 at = boss->CachedTransform().Position();
    EXPECT_LE(std::hypot(at.X, at.Y), 5.0f + 1e-3f);
    StepSeconds(1.0f);
    EXPECT_FALSE(boss->IsDead());
    EXPECT_EQ(Markers(), 0u);  // nothing else spawns in the boss state

    // The boss's death wins and records the level with the seconds used.
    const float left = mode.GameLeftTime();
    Kill(boss);
    EXPECT_TRUE(mode.IsGameOver());
    EXPECT_EQ(mode.KilledCount(), 8);
    EXPECT_EQ(m_SavedRole->DungeonLevel, 1);
    EXPECT_EQ(m_SavedRole->DungeonBestPassTime, static_cast<int>(60.0f - left));
    // Decided once: a late loss changes nothing.
    mode.GameOver(false);
    EXPECT_EQ(m_SavedRole->DungeonLevel, 1);
}

TEST_F(GameBaseTest, AnUntimedLevelNeverLosesOnTimeAndRecordsItsRealClearTime) {
    TestMode& mode = Start(LevelIds::Untimed, 1);
    StepSeconds(12.0f);
    EXPECT_FALSE(mode.IsGameOver());
    EXPECT_FLOAT_EQ(mode.GameLeftTime(), 0.0f);
    mode.GameOver(true);
    EXPECT_EQ(m_SavedRole->DungeonLevel, 1);
    EXPECT_EQ(m_SavedRole->DungeonBestPassTime, 12);
}

TEST_F(GameBaseTest, LossesStopTheBattleRecordNothingAndSaveTheRole) {
    // By time: the clock of a 3 s level runs out; by death: the role dies in a level without rebirth
    // (the career controller then calls GameOver(false)).
    for (bool byTime : {true, false}) {
        TestMode& mode = Start(LevelIds::Brief);
        m_SavedRole->RoleEXP += 7.0f;  // a gain of this battle
        const std::string before = SavedBytes();
        if (byTime) {
            StepSeconds(2.9f);
            EXPECT_FALSE(mode.IsGameOver());
            StepSeconds(0.2f);
        } else {
            StepSeconds(1.0f);
            mode.GameOver(false);
        }
        ASSERT_TRUE(mode.IsGameOver()) << byTime;
        EXPECT_EQ(m_SavedRole->DungeonLevel, 0);
        EXPECT_NE(SavedBytes(), before) << byTime;
        // Nothing runs any more: the clock stands and nothing new spawns.
        const float left = mode.GameLeftTime();
        const size_t markers = Markers();
        StepSeconds(2.0f);
        EXPECT_FLOAT_EQ(mode.GameLeftTime(), left);
        EXPECT_LE(Markers(), markers);
        mode.QuitGame();
        m_Mode.reset();
        ClearField();
    }
}

TEST_F(GameBaseTest, AWinAtLevelThirtyOrMoreSometimesOpensTheAltar) {
    int opened = 0;
    for (int i = 0; i < 200; ++i) {
        GameBase::AltarDungeonLevel = 0;
        TestMode mode;
        mode.StartGame(LevelIds::Untimed, i % 2 == 0 ? 30 : 29);
        mode.GameOver(true);
        if (i % 2 == 1) EXPECT_EQ(GameBase::AltarDungeonLevel, 0);
        else if (GameBase::AltarDungeonLevel == 30) ++opened;
        mode.QuitGame();
    }
    EXPECT_GT(opened, 2);
    EXPECT_LT(opened, 25);
}

TEST_F(GameBaseTest, AMetGameEffectSetsItsFactorAndTheRolesDropLevelsFromLevelFiveOn) {
    using GameLogic::GameEffect;
    struct Case {
        const char* Effect;
        float Value;
        float (*Read)(const GameBase&);
        float Expected;
    };
    const Case cases[] = {
        {"DropNumber", 2.7f, [](const GameBase& m) { return static_cast<float>(m.DropNumberUp()); }, 2.0f},
        {"DropEquipNumber", 0.0f, [](const GameBase& m) { return static_cast<float>(m.DropEquipNumberUp()); }, 5.0f},
        {"DropSuitEquip", 10.0f, [](const GameBase& m) { return m.DropSuitRadioUp(); }, 0.1f},
        {"DropRecoverRadio", 2.0f, [](const GameBase& m) { return m.DropEnergyBallRadioUp() * m.DropHealthBallRadioUp(); }, 4.0f},
    };
    m_SavedRole->DropLevel = 3;
    m_SavedRole->DropHeighLevel = 1;
    for (const Case& c : cases) {
        m_Tables[GameLogic::Testing::FileOf("DRGameEffectTable")] = GameLogic::Testing::TableBytes(
            "DRGameEffectTable", {BattleTest::Row("DRGameEffectTable", {{"Id", c.Effect}, {"Value", c.Value}, {"UnlcokLevel", 1}})});
        GameLogic::ConfigSystem::Instance().Load();
        m_SavedRole->TodayGameEffectNumber = 0.0f;
        {
            TestMode below;
            below.StartGame(LevelIds::Short, 4);  // no effect is rolled below level 5
            EXPECT_EQ(below.GameEffect(), GameEffect::None);
            EXPECT_FLOAT_EQ(below.DropEquipRadioUp(), 1.0f);
            below.QuitGame();
        }
        EXPECT_FLOAT_EQ(m_SavedRole->TodayGameEffectNumber, 0.0f);
        bool met = false;
        for (int i = 0; i < 40 && !met; ++i) {
            TestMode mode;
            mode.StartGame(LevelIds::Short, 5);
            if (mode.GameEffect() != GameEffect::None) {
                met = true;
                EXPECT_NEAR(c.Read(mode), c.Expected, 1e-5f) << c.Effect;
                EXPECT_FLOAT_EQ(mode.DropEquipRadioUp(), c.Effect == std::string("DropEquipRadio") ? 2.0f : 4.0f);
                EXPECT_FLOAT_EQ(mode.DropHighEquipRadioUp(), 2.0f);
                EXPECT_FLOAT_EQ(m_SavedRole->TodayGameEffectNumber, 1.0f);
            } else {
                // Battles without an effect leave the role's drop levels out.
                EXPECT_FLOAT_EQ(mode.DropEquipRadioUp(), 1.0f);
            }
            mode.QuitGame();
        }
        EXPECT_TRUE(met) << c.Effect;
    }
}

TEST_F(GameBaseTest, AnEnemyHitTwiceBeforeTheNextFrameIsServedOnce) {
    TestMode& mode = Start(LevelIds::Short);
    WaitForListed(1);
    ASSERT_FALSE(Listed().empty());
    EnemyEntity* enemy = Listed()[0];
    const size_t effects = HitEffects();
    mode.OnEnemyHited(enemy);
    mode.OnEnemyHited(enemy);
    EXPECT_EQ(mode.HitEffectQueueLength(), 1u);
    Step(3);
    EXPECT_EQ(mode.HitEffectQueueLength(), 0u);
    EXPECT_EQ(HitEffects(), effects + 1);
    // Served, it waits no more: its next hit is queued and served again.
    mode.OnEnemyHited(enemy);
    EXPECT_EQ(mode.HitEffectQueueLength(), 1u);
    Step(3);
    EXPECT_EQ(HitEffects(), effects + 2);
}

TEST_F(GameBaseTest, CloseEnemiesAreRebuiltFromTheListAndServeTheRandomPick) {
    TestMode& mode = Start(LevelIds::Short);
    EXPECT_EQ(mode.GetCloseRandomEnemy(), nullptr);
    WaitForListed(2);
    ASSERT_GE(Listed().size(), 2u);
    StepSeconds(0.2f);
    for (EnemyEntity* close : mode.CloseEnemies()) {
        Platform::Vector3 d = close->Crosshair()->Position() - mode.Player()->Crosshair()->Position();
        EXPECT_LT(d.SqrMagnitude(), GameBase::CloseRange);
    }
    EnemyEntity* pick = mode.GetCloseRandomEnemy();
    ASSERT_NE(pick, nullptr);
    EXPECT_NE(std::find(Listed().begin(), Listed().end(), pick), Listed().end());
}

TEST_F(GameBaseTest, ZeroWeightRowsAreNeverPicked) {
    auto row = [](int id, int weight) {
        auto* r = new GameLogic::DREnemy();
        r->Id = id;
        r->Weight = weight;
        return r;
    };
    std::vector<std::unique_ptr<GameLogic::DREnemy>> owned;
    for (auto [id, w] : std::vector<std::pair<int, int>>{{1, 0}, {2, 3}, {3, 0}, {4, 1}, {5, 0}})
        owned.emplace_back(row(id, w));
    std::vector<const GameLogic::DREnemy*> rows;
    for (auto& r : owned) rows.push_back(r.get());
    // Walked from the last row: weight 1 of row 4 covers [0, 1], row 2 the rest.
    struct Case {
        float Draw;
        int Id;
    };
    for (const Case& c : {Case{0.0f, 4}, Case{0.25f, 4}, Case{0.26f, 2}, Case{1.0f, 2}}) {
        const GameLogic::DREnemy* pick = GameBase::PickEnemyRow(rows, c.Draw);
        ASSERT_NE(pick, nullptr);
        EXPECT_EQ(pick->Id, c.Id) << c.Draw;
    }
    std::vector<const GameLogic::DREnemy*> none = {rows[0], rows[2]};
    EXPECT_EQ(GameBase::PickEnemyRow(none, 0.0f), nullptr);
}

TEST_F(GameBaseTest, OrdinaryEnemiesNeverDrawTheTopQualities) {
    TestMode& mode = Start(LevelIds::Untimed);
    WaitForListed(1);
    ASSERT_FALSE(Listed().empty());
    EnemyEntity* enemy = Listed()[0];
    for (int i = 0; i < 500; ++i) {
        GameLogic::EquipQuality q = mode.GetDropEquipQuality(enemy);
        EXPECT_NE(q, GameLogic::EquipQuality::Inherit);
        EXPECT_NE(q, GameLogic::EquipQuality::Mythic);
    }
}

TEST_F(GameBaseTest, AQuitReleasesTheModeAndItsSpawnRoutineEndsWithoutTouchingIt) {
    TestMode& mode = Start(LevelIds::Crowd);
    Step(1);
    ASSERT_TRUE(mode.IsSpawningEnemy());
    mode.QuitGame();
    EXPECT_EQ(GameLogic::IGame::Instance, nullptr);
    EXPECT_EQ(mode.Config(), nullptr);
    EXPECT_FALSE(mode.IsSpawningEnemy());
    EXPECT_TRUE(mode.Enemies().empty());
    EXPECT_EQ(mode.MonoData(), nullptr);
    EXPECT_EQ(Platform::Assets::LoadCount(GameLogic::GameMonoData::AssetName), 0);
    EXPECT_FALSE(EnemyEntity::RandomCurveValue);
    m_Mode.reset();  // the procedure drops the mode right after its quit
    StepSeconds(3.0f);  // the marker and the routine run on without it
    EXPECT_TRUE(Manager().GetEntities("T_Foe").empty());
}

}  // namespace
}  // namespace ModeTest
