// The boss dungeon, the tower with its altar and the training mode with its dummies, on the small
// battle of the mode fixture: the real modes with the test avatar in place of the real one.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "platform/framework/EventBus.h"
#include "src/battle/enemy/WoodenPile.h"
#include "src/battle/mode/BossGame.h"
#include "src/battle/mode/TowerGame.h"
#include "src/battle/mode/WoodenPileGame.h"
#include "src/skills/core/HitPipeline.h"
#include "tests/src/battle/mode/ModeFixture.h"

namespace ModeTest {
namespace {

using GameLogic::Altar;
using Platform::LargeNumber;

// Entity ids that exist only in the table this fixture writes. The second is the entity both
// bullet rows show, not the id of a bullet row.
constexpr int WoodenPileEntity = 4121;
constexpr int AltarBullet = 6101;

// Drives a mode held in m_Game and leaves the base fixture's m_Mode null. The inherited Step()
// would run frames without updating the mode, and Listed() would read through the null pointer, so
// tests here use StepGame and LiveListed instead.
class ModesTest : public ModeFixture {
protected:
    // Runs the base set-up first, because it registers the TestBoss class, shows the map and
    // writes the default tables. The tables this suite needs then replace those defaults and are
    // loaded again.
    void SetUp() override {
        ModeFixture::SetUp();
        using GameLogic::Testing::FileOf;
        using GameLogic::Testing::TableBytes;
        m_Assets.Write("entities/T_Dummy.json", R"({"Root": {"Layer": "Enemy", "Components": [
            {"Type": "Rigidbody2D", "BodyType": "Kinematic"}, {"Type": "CircleCollider2D", "Radius": 0.5}],
            "Children": [{"Name": "CrosshairPoint", "Position": [0, 0.5]},
              {"Name": "Model", "Components": [{"Type": "ScaleSpring", "Speed": 10, "From": 1, "To": 1.1, "Dumping": 1}]},
              {"Name": "A", "Components": [{"Type": "TextRenderer"}]}, {"Name": "B", "Components": [{"Type": "TextRenderer"}]},
              {"Name": "C", "Components": [{"Type": "TextRenderer"}]}]}})");
        // The altar's collider is a trigger of radius 1 around its origin, so an enemy placed at
        // (0.5, 0) stands inside it.
        m_Assets.Write("entities/T_Altar.json", R"({"Root": {"Layer": "Player", "Components": [
            {"Type": "Rigidbody2D", "BodyType": "Kinematic"}, {"Type": "CircleCollider2D", "Radius": 1.0, "IsTrigger": true},
            {"Type": "SpriteRenderer", "Shape": "Rect", "Size": [1, 2]}],
            "Children": [{"Name": "Crosshair", "Position": [0, 1.0]}]}})");
        m_Assets.Write("entities/T_Shot.json", R"({"Root": {"Components": [{"Type": "AnimationPlayer"}]}})");
        auto entity = [](int id, const char* asset) {
            return BattleTest::Row("DRGameEntityTable", {{"EntityId", id}, {"AssetName", asset}});
        };
        // The assignment replaces the whole entity table, so the base fixture's rows are repeated
        // next to the three new ones. A row left out here would be gone for every test of this
        // suite.
        m_Tables[FileOf("DRGameEntityTable")] = TableBytes(
            "DRGameEntityTable",
            {entity(BattleTest::Ids::PlayerEntity, "T_Player"), entity(EnemyTest::EnemyIds::FoeEntity, "T_Foe"),
             entity(GameLogic::DropData::EntityId, "T_Drop"), entity(5001, "T_Effect"),
             entity(GameLogic::SpawnEnemyEntity::EntityId, "T_Marker"), entity(2001, "T_Effect"),
             entity(MapEntityId, "T_Map"), entity(WoodenPileEntity, "T_Dummy"),
             entity(GameLogic::AltarEntity::EntityId, "T_Altar"), entity(AltarBullet, "T_Shot")});
        // Weight 0 keeps a boss out of the weighted enemy draw. Its TestBoss controller calls
        // GameOver only in the classical mode, so in the boss dungeon the win has to come from the
        // mode's own count.
        auto boss = [](int id) {
            return EnemyRow(id, "Foe", {{"Weight", 0}, {"EnemyController", "GameLogic.TestBoss"}, {"CoinDrop", 0}});
        };
        // The foe's AttackCd of 100 keeps its own strikes out of the altar health counts. The test
        // that wants a strike sets m_AttackCD to -1 by hand.
        m_Tables[FileOf("DREnemyTable")] = TableBytes(
            "DREnemyTable",
            {EnemyRow(EnemyTest::EnemyIds::Foe, "Foe", {{"Weight", 1}, {"AttackCd", 100.0}}), boss(1020), boss(1022),
             boss(1023), boss(1024),
             EnemyRow(GameLogic::WoodenPileGame::WoodenPileEnemyId, "Dummy",
                      {{"Entity", WoodenPileEntity}, {"EnemyController", "GameLogic.WoodenPile"}, {"Weight", 0}})});
        // Shots that only stand where they were shown, so the tests can count them.
        auto shot = [](int id) {
            return BattleTest::Row("DRBulletTable",
                                   {{"Id", id}, {"BulletEntity", AltarBullet}, {"Controller", "GameLogic.Entity"}});
        };
        // Both bullet rows show the same entity, so counting the T_Shot entities covers shots of
        // either row.
        m_Tables[FileOf("DRBulletTable")] = TableBytes("DRBulletTable", {shot(3004), shot(3005)});
        // The base set-up has already loaded its own tables. Without this second load the
        // configuration would still hold those rows.
        GameLogic::ConfigSystem::Instance().Load();
        // The first wave holds its second item back to Time 10, which separates the rule of time
        // from the rule that nothing lives. The second wave has two items due at once, which shows
        // the limit of one a frame.
        WriteWaves(R"({"WaveDatas": [
            {"Type": 30, "Value": [{"Time": 0, "EnemyId": 1001, "Number": 1}, {"Time": 10, "EnemyId": 1001, "Number": 1}]},
            {"Type": 20, "Value": [{"Time": 0, "EnemyId": 1001, "Number": 1}, {"Time": 0, "EnemyId": 1001, "Number": 1}]}]})");
    }

    // Quits the mode while the fixture's world still stands. The base tear-down only knows m_Mode
    // and would leave this one running.
    void TearDown() override {
        if (m_Game) m_Game->QuitGame();
        m_Game.reset();
        ModeFixture::TearDown();
    }

    // Replaces the wave file. The tower judges its waves during StartGame, so a change must be
    // written before the mode starts.
    void WriteWaves(const char* json) { m_Assets.Write("config/TowerWaveData.json", json); }

    // Keeps the order of the base fixture's Step: the mode's update, then one turn of the frame
    // loop. With no mode it only runs frames.
    void StepGame(int n) {
        for (int i = 0; i < n; ++i) {
            if (m_Game) m_Game->Update(Dt);
            Run(1);
        }
    }
    // Adding a half before the cut rounds to the nearest frame, so a division that lands just
    // under a whole number does not lose one.
    void StepGameSeconds(float seconds) { StepGame(static_cast<int>(seconds / Dt + 0.5f)); }

    // Stores the mode before starting it and returns a reference of the full type, since m_Game
    // only keeps the base type. The reference lives until m_Game is reset or replaced. Nothing is
    // stepped here, so a test that needs the battle running must wait for it, and one that starts
    // several modes must quit each before the next.
    template <class Mode>
    WithAvatar<Mode>& StartMode(int levelId, int level) {
        auto mode = std::make_unique<WithAvatar<Mode>>();
        WithAvatar<Mode>& ref = *mode;
        m_Game = std::move(mode);
        m_Game->StartGame(levelId, level);
        return ref;
    }

    // The tower, started on a short level with its altar of that kind shown and its first wave begun.
    GameLogic::TowerGame& StartTower(Altar kind) {
        // The altar's kind is set after StartGame but before the first frame, because the altar is
        // shown some frames later. The loop waits at most 40 frames for it. No frame runs after
        // BeginWaves, so a test sees the first wave with no item spawned.
        auto& tower = StartMode<GameLogic::TowerGame>(LevelIds::Short, 5);
        tower.SetAltarKind(kind);
        for (int i = 0; i < 40 && tower.Altar() == nullptr; ++i) StepGame(1);
        EXPECT_NE(tower.Altar(), nullptr);
        tower.BeginWaves(nullptr);
        return tower;
    }

    // Returns a copy without null or dead entries, so a test can kill enemies while walking it and
    // can wait for the next enemy although a dead one is still listed.
    std::vector<GameLogic::EnemyEntity*> LiveListed() const {
        std::vector<GameLogic::EnemyEntity*> live;
        for (GameLogic::EnemyEntity* e : m_Game->Enemies())
            if (e != nullptr && !e->IsDead()) live.push_back(e);
        return live;
    }

    // Makes a new record on each call. The default owner 77 stands for nobody in particular; a
    // test that needs an owner passes the enemy's id. Records given to DoDamage are not touched
    // again, while the test that only announces them releases them itself.
    static GameLogic::DamageData* Hit(double damage, GameLogic::IDamage* target, int ownerId = 77) {
        return GameLogic::DamageData::Create(LargeNumber(damage), ownerId, target, false, {}, false, 42, false);
    }

    std::unique_ptr<GameLogic::GameBase> m_Game;
};

// ---- boss dungeon ----

TEST_F(ModesTest, BossDungeonBringsEachBossOnceAndTheFourthDeathWinsWithTheScore) {
    auto& game = StartMode<GameLogic::BossGame>(LevelIds::Short, 181);
    // A multiset keeps repeats, so a boss that came twice would be visible in the final
    // comparison.
    std::multiset<int> seen;
    for (int round = 0; round < 4; ++round) {
        // A dead boss no longer counts as live, so this waits for the next one and not for the
        // removal of the last. After 200 frames the check below fails instead of hanging.
        for (int i = 0; i < 200 && LiveListed().empty(); ++i) StepGame(1);
        auto live = LiveListed();
        ASSERT_EQ(live.size(), 1u) << "round " << round;
        seen.insert(live[0]->GetEnemyData()->Id());
        EXPECT_FALSE(game.IsGameOver());
        live[0]->Dead(true, -1, 0);
        StepGame(1);
    }
    EXPECT_EQ(seen, (std::multiset<int>{1020, 1022, 1023, 1024}));
    EXPECT_TRUE(game.IsGameOver());
    EXPECT_EQ(game.BossesKilled(), 4);
    EXPECT_EQ(GameLogic::PlayerData::RoleData->BossLevel, 2);  // dungeon 181 - 179
}

TEST_F(ModesTest, BossDungeonLostByTheClockSavesTheRoleOnce) {
    // StartMode does not run the start through, so the 5 s below cover loading as well as the
    // level's 3 s. Level 180 would record 180 - 179 = 1 on a win, so a BossLevel of 0 shows that
    // the late GameOver(true) was ignored.
    auto& game = StartMode<GameLogic::BossGame>(LevelIds::Brief, 180);
    const std::string before = SavedBytes();
    StepGameSeconds(5.0f);
    ASSERT_TRUE(game.IsGameOver());
    EXPECT_NE(SavedBytes(), before);
    const std::string after = SavedBytes();
    game.GameOver(true);  // a late call changes nothing
    EXPECT_EQ(SavedBytes(), after);
    EXPECT_EQ(GameLogic::PlayerData::RoleData->BossLevel, 0);
}

TEST_F(ModesTest, ModesWithoutALevelRowDoNotStart) {
    // No level row has the id 999. The first mode is replaced without a quit, which is fine as it
    // never became the instance, but the second is quit by TearDown, so QuitGame must also work on
    // a mode that never started.
    m_Game = std::make_unique<WithAvatar<GameLogic::BossGame>>();
    m_Game->StartGame(999, 1);
    EXPECT_EQ(GameLogic::IGame::Instance, nullptr);
    m_Game = std::make_unique<WithAvatar<GameLogic::TowerGame>>();
    m_Game->StartGame(999, 1);
    EXPECT_EQ(GameLogic::IGame::Instance, nullptr);
}

TEST_F(ModesTest, TowerWithoutUsableWavesDoesNotStart) {
    // The four files are an empty list, a missing WaveDatas key, a wave without its Value list,
    // and an item whose Time is text instead of a number.
    for (const char* waves : {R"({"WaveDatas": []})", R"({"Waves": 3})", R"({"WaveDatas": [{"Type": 30}]})",
                              R"({"WaveDatas": [{"Type": 30, "Value": [{"Time": "x", "EnemyId": 1, "Number": 1}]}]})"}) {
        WriteWaves(waves);
        m_Game = std::make_unique<WithAvatar<GameLogic::TowerGame>>();
        m_Game->StartGame(LevelIds::Short, 5);
        EXPECT_EQ(GameLogic::IGame::Instance, nullptr) << waves;
        m_Game.reset();
    }
}

// ---- tower waves ----

TEST_F(ModesTest, TowerItemsSpawnInOrderOneAFrameByTimeOrWhenNoEnemyLives) {
    auto& tower = StartTower(Altar::Blood);
    StepGame(1);
    EXPECT_EQ(tower.SpawnIndex(), 1);  // nothing lives: the first item at once
    // Stops just short of Time 10; the next 0.6 s pass it. The index staying at 1 throughout also
    // means that a foe still on its way in counts as living, or the second item would have come
    // early.
    StepGameSeconds(9.5f);
    EXPECT_EQ(tower.SpawnIndex(), 1) << "the Time 10 item waits while an enemy lives";
    StepGameSeconds(0.6f);
    EXPECT_EQ(tower.SpawnIndex(), 2);
    StepGameSeconds(2.0f);
    ASSERT_EQ(LiveListed().size(), 2u);

    // The wave's timer runs out while both live: the next wave begins and the old enemies stay.
    for (int i = 0; i < 2000 && tower.Wave() == 0; ++i) StepGame(1);
    EXPECT_EQ(tower.Wave(), 1);
    EXPECT_EQ(LiveListed().size(), 2u);
    // The loop stops in the very frame the wave changes, so the index is seen back at 0 before an
    // item of the new wave goes out.
    EXPECT_EQ(tower.SpawnIndex(), 0);
    StepGame(1);
    EXPECT_EQ(tower.SpawnIndex(), 1) << "two items of Time 0: one a frame";
    StepGame(1);
    EXPECT_EQ(tower.SpawnIndex(), 2);
}

TEST_F(ModesTest, TowerIsWonWhenTheLastWaveIsClearedAndSavesTheRole) {
    auto& tower = StartTower(Altar::Blood);
    const std::string before = SavedBytes();
    // Killing everything each frame means the Time 10 item is not waited for, as nothing lives.
    // The waves are numbered 0 and 1, so a won tower stands at 2. The 4000 frames are only a
    // limit.
    for (int i = 0; i < 4000 && !tower.IsGameOver(); ++i) {
        for (GameLogic::EnemyEntity* e : LiveListed()) e->Dead(true, -1, 0);
        StepGame(1);
    }
    ASSERT_TRUE(tower.IsGameOver());
    EXPECT_EQ(tower.Wave(), 2);
    EXPECT_NE(SavedBytes(), before);
}

TEST_F(ModesTest, ATowerEnemyGoesForTheAltarFirstThenTheRoleAndStrikesAnAltarInReach) {
    auto& tower = StartTower(Altar::Blood);
    StepGameSeconds(1.5f);
    auto live = LiveListed();
    ASSERT_EQ(live.size(), 1u);
    GameLogic::EnemyEntity* enemy = live[0];
    // Far from both, its search falls back to the role.
    enemy->CachedTransform().SetPosition({30.0f, 30.0f, 0.0f});
    // Moving a transform does not move its collider for physics queries until the two are
    // synchronised, and the enemy's search relies on such a query.
    Platform::PhysicsWorld::Instance().SyncTransforms();
    StepGame(1);
    EXPECT_EQ(enemy->PlayerTarget(), static_cast<GameLogic::IDamage*>(tower.Player()));

    // Put next to the altar, its search finds the altar's collider and strikes it.
    enemy->CachedTransform().SetPosition({0.5f, 0.0f, 0.0f});
    // The role is sent far away so that only the altar is within the enemy's reach.
    tower.Player()->CachedTransform().SetPosition({-30.0f, -30.0f, 0.0f});
    Platform::PhysicsWorld::Instance().SyncTransforms();
    // Makes the attack ready now instead of after the row's cooldown of 100.
    enemy->m_AttackCD = -1.0f;
    StepGameSeconds(1.0f);
    EXPECT_EQ(enemy->PlayerTarget(), static_cast<GameLogic::IDamage*>(tower.Altar()));
    EXPECT_LT(tower.Altar()->CurHealth().ToDouble(), 100.0);
}

TEST_F(ModesTest, AFreshTowerEnemyTakesTheAltarAsItsFirstTarget) {
    auto& tower = StartTower(Altar::Blood);
    // Notes the target at the first living state change. Looking only after the 1.5 s would be too
    // late, since the enemy's own search may have replaced the target by then.
    struct Probe {
        GameLogic::IDamage* First = nullptr;
        void OnState(GameLogic::EnemyEntity* e, bool dead) {
            if (!dead && First == nullptr) First = e->PlayerTarget();
        }
    } probe;
    auto& bus = Platform::EventBus::Instance();
    bus.Subscribe(GameLogic::Constant::GameEvent::OnEnemyStateChangeEventId, &probe, &Probe::OnState);
    StepGameSeconds(1.5f);
    // The bus holds the address of a local object, so it must let go before the test returns.
    bus.Unsubscribe(GameLogic::Constant::GameEvent::OnEnemyStateChangeEventId, &probe, &Probe::OnState);
    EXPECT_EQ(probe.First, static_cast<GameLogic::IDamage*>(tower.Altar()));
}

// ---- the altar ----

TEST_F(ModesTest, AltarHealthCountsHitsNotAmountsAndDecidesOnce) {
    struct Case {
        Altar Kind;
        double Health;
    };
    for (Case c : {Case{Altar::Blood, 100}, Case{Altar::Soldier, 200}, Case{Altar::Windhawk, 100},
                   Case{Altar::Thunder, 100}}) {
        auto& tower = StartTower(c.Kind);
        GameLogic::AltarEntity* altar = tower.Altar();
        ASSERT_NE(altar, nullptr);
        EXPECT_EQ(altar->MaxHealth().ToDouble(), c.Health) << ToText(c.Kind);
        EXPECT_EQ(altar->CurHealth().ToDouble(), c.Health);
        // Even turns deal 1e9 and odd ones 0.001, yet each costs one point: a Blood altar goes
        // from 100 to 80.
        for (int i = 0; i < 20; ++i) altar->DoDamage(Hit(i % 2 ? 0.001 : 1e9, altar));
        altar->DoDamage(Hit(0.0, altar));  // a dodged hit costs nothing
        EXPECT_NEAR(altar->CurHealth().ToDouble(), c.Health - 20, 1e-9) << ToText(c.Kind);
        tower.EnterNextWave();
        EXPECT_NEAR(altar->CurHealth().ToDouble(), c.Health, 1e-9) << "a new wave restores it";
        // One hit fewer than the full health, 99 for an altar of 100, leaves a single point for
        // the deciding hit.
        for (int i = 1; i < static_cast<int>(c.Health); ++i) altar->DoDamage(Hit(5, altar));
        EXPECT_FALSE(tower.IsGameOver());
        altar->DoDamage(Hit(5, altar));
        EXPECT_TRUE(tower.IsGameOver()) << "the last hit loses";
        EXPECT_TRUE(altar->IsDead());
        const std::string saved = SavedBytes();
        altar->DoDamage(Hit(5, altar));
        // Entering a wave refilled the altar earlier in this test; after the fall it must not
        // bring it back.
        tower.EnterNextWave();
        EXPECT_LT(altar->CurHealth().ToDouble(), 1.0) << "nothing after the fall";
        EXPECT_EQ(SavedBytes(), saved);
        m_Game->QuitGame();
        m_Game.reset();
        ClearField();
        // ClearField only hides foes and markers, so the altar must be hidden here before the next
        // case shows its own.
        for (Platform::EntityLogic* logic : Manager().GetEntities("T_Altar"))
            if (logic->IsShown()) Manager().HideEntity(logic->Id());
    }
}

TEST_F(ModesTest, SoldierAltarRegainsOneASecondAndStrikesBack) {
    auto& tower = StartTower(Altar::Soldier);
    GameLogic::AltarEntity* altar = tower.Altar();
    for (int i = 0; i < 5; ++i) altar->DoDamage(Hit(1, altar));
    EXPECT_EQ(altar->CurHealth().ToDouble(), 195.0);
    // The extra 0.05 s makes sure the third second is complete without reaching a fourth: 195 + 3
    // = 198.
    StepGameSeconds(3.05f);
    EXPECT_EQ(altar->CurHealth().ToDouble(), 198.0);
    // Ten more points would give 208, so this reaches the cap.
    StepGameSeconds(10.0f);
    EXPECT_EQ(altar->CurHealth().ToDouble(), 200.0) << "not above its maximum";

    auto live = LiveListed();
    ASSERT_FALSE(live.empty());
    GameLogic::EnemyEntity* striker = live[0];
    const double before = striker->Health().ToDouble();
    // The role's attack comes from the avatar, which has none here: the strike-back hit lands as 0,
    // so the enemy's announced hit is what shows it.
    int announced = 0;
    // Counts only the hits announced for the striker, so those of other targets do not blur the
    // result.
    struct Probe {
        GameLogic::IDamage* Who;
        int* Count;
        void OnHit(GameLogic::IDamage* hurt, GameLogic::DamageData*) {
            if (hurt == Who) ++*Count;
        }
    } probe{striker, &announced};
    auto& bus = Platform::EventBus::Instance();
    bus.Subscribe(GameLogic::Constant::GameEvent::OnHitEventId, &probe, &Probe::OnHit);
    altar->DoDamage(Hit(1, altar, striker->Id()));
    altar->DoDamage(Hit(1, altar, 9999));  // an owner that is no enemy: no strike-back
    bus.Unsubscribe(GameLogic::Constant::GameEvent::OnHitEventId, &probe, &Probe::OnHit);
    EXPECT_EQ(announced, 1);
    EXPECT_LE(striker->Health().ToDouble(), before);
}

TEST_F(ModesTest, BloodAltarMakesAboutOneHitInTwentyLethal) {
    auto& tower = StartTower(Altar::Blood);
    StepGameSeconds(1.5f);
    auto live = LiveListed();
    ASSERT_FALSE(live.empty());
    GameLogic::EnemyEntity* enemy = live[0];
    int lethal = 0;
    const int hits = 4000;
    for (int i = 0; i < hits; ++i) {
        GameLogic::DamageData* data = Hit(1, enemy);
        // Announcing lets listeners change the record without applying it, so the same enemy can
        // stand for all 4000 hits. A lethal hit is recognised by its damage being raised to the
        // enemy's full health.
        GameLogic::HitPipeline::Announce(enemy, data);
        if (data->Damage == enemy->MaxHealth()) ++lethal;
        GameLogic::HitPipeline::Release(data);
    }
    // One in twenty of 4000 is 200. The bounds of 120 and 280 lie more than five standard
    // deviations away, so chance alone hardly ever fails the test.
    EXPECT_GT(lethal, hits * 3 / 100);
    EXPECT_LT(lethal, hits * 7 / 100);
}

TEST_F(ModesTest, ShootingAltarsFireAtTheirCadenceWhileEnemiesLive) {
    struct Case {
        Altar Kind;
        // Six shots in 3 s is one every half second, three is one a second, and the Blood altar
        // fires none.
        size_t ShotsIn3s;
    };
    for (Case c : {Case{Altar::Thunder, 6}, Case{Altar::Windhawk, 3}, Case{Altar::Blood, 0}}) {
        StartTower(c.Kind);
        StepGameSeconds(1.5f);
        ASSERT_FALSE(LiveListed().empty());
        auto shown = [this] {
            size_t n = 0;
            for (Platform::EntityLogic* logic : Manager().GetEntities("T_Shot")) n += logic->IsShown() ? 1 : 0;
            return n;
        };
        const size_t before = shown();
        StepGameSeconds(3.0f);
        const size_t shots = shown() - before;
        // At the faster rhythm a shot can fall just inside or outside the counted window, so one
        // more or less is accepted for Thunder; the others must match exactly.
        EXPECT_NEAR(static_cast<double>(shots), static_cast<double>(c.ShotsIn3s), c.Kind == Altar::Thunder ? 1.0 : 0.0)
            << ToText(c.Kind);
        m_Game->QuitGame();
        m_Game.reset();
        ClearField();
        // The scene change hides the altar and its shots in the game.
        for (const char* asset : {"T_Shot", "T_Altar"})
            for (Platform::EntityLogic* logic : Manager().GetEntities(asset))
                if (logic->IsShown()) Manager().HideEntity(logic->Id());
    }
}

// ---- training ----

TEST_F(ModesTest, TrainingDummiesStandInTheirPlacesAndGoNewestFirst) {
    // Training needs no level row, so level 0 starts it and its Config() stays null.
    auto& game = StartMode<GameLogic::WoodenPileGame>(0, 0);
    for (int i = 0; i < 20 && !game.GameStart(); ++i) StepGame(1);
    ASSERT_TRUE(game.GameStart());
    EXPECT_EQ(game.Config(), nullptr);
    // The mode starts with one dummy, so four calls fill the five places and the fifth finds none
    // free.
    for (int i = 0; i < 5; ++i) {
        game.SpawnWoodenPile();  // the fifth adds none
        StepGame(2);
    }
    std::vector<std::pair<float, float>> at;
    for (GameLogic::EnemyEntity* e : game.Enemies())
        at.emplace_back(e->CachedTransform().Position().X, e->CachedTransform().Position().Y);
    EXPECT_EQ(at, (std::vector<std::pair<float, float>>{{2, 0}, {2, 4}, {5, 0}, {5, 4}, {3.5f, 2}}));
    GameLogic::EnemyEntity* newest = game.Enemies().back();
    game.RemoveWoodenPile();
    EXPECT_EQ(game.Enemies().size(), 4u);
    EXPECT_FALSE(newest->IsShown());
}

TEST_F(ModesTest, DummyReadoutsWindowsAndResetAndTheTestSwitch) {
    auto& game = StartMode<GameLogic::WoodenPileGame>(0, 0);
    for (int i = 0; i < 20 && !game.GameStart(); ++i) StepGame(1);
    // The dummy at (2, 0) is there from the start, without a call to SpawnWoodenPile.
    auto* dummy = dynamic_cast<GameLogic::WoodenPile*>(game.Enemies().at(0));
    ASSERT_NE(dummy, nullptr);
    StepGame(1);
    EXPECT_FALSE(Platform::PhysicsWorld::Instance().OverlapCircle({2.0f, 0.0f}, 0.2f)) << "the switch starts off";
    game.SetOpenTest(true);
    StepGame(1);
    Platform::PhysicsWorld::Instance().SyncTransforms();
    EXPECT_TRUE(Platform::PhysicsWorld::Instance().OverlapCircle({2.0f, 0.0f}, 0.2f));

    // This hit opens the one-second window. The hit of 50 half a second later falls into it and
    // gives 150.
    dummy->DoDamage(Hit(100, dummy));
    StepGameSeconds(0.5f);
    dummy->DoDamage(Hit(50, dummy));
    EXPECT_EQ(dummy->SecondDamage().ToDouble(), 150.0);
    EXPECT_EQ(dummy->LastDamage().ToDouble(), 50.0);
    // The texts read last hit, damage per second and total damage, in that order.
    EXPECT_EQ(dummy->Readouts(), (std::vector<std::string>{"最后一击: 50", "秒伤: 150", "总伤: 150"}));
    StepGameSeconds(0.7f);  // 1.2 s after the window opened
    dummy->DoDamage(Hit(7, dummy));
    // The old window has passed, so the new one holds only 7, while the total runs on to 150 + 7 =
    // 157.
    EXPECT_EQ(dummy->SecondDamage().ToDouble(), 7.0);
    EXPECT_EQ(dummy->AllDamage().ToDouble(), 157.0);
    dummy->DoDamage(Hit(0, dummy));  // dropped
    EXPECT_EQ(dummy->AllDamage().ToDouble(), 157.0);
    EXPECT_EQ(dummy->HealthRadio().ToDouble(), 1.0);
    EXPECT_FALSE(dummy->IsDead());
    // More than three seconds without a hit clear all three values, the total included.
    StepGameSeconds(3.1f);
    EXPECT_EQ(dummy->AllDamage().ToDouble(), 0.0);
    EXPECT_EQ(dummy->Readouts(), (std::vector<std::string>{"最后一击: 0", "秒伤: 0", "总伤: 0"}));
}

TEST_F(ModesTest, TrainingServesEveryHitButKeepsAtMostAHundred) {
    auto& game = StartMode<GameLogic::WoodenPileGame>(0, 0);
    for (int i = 0; i < 20 && !game.GameStart(); ++i) StepGame(1);
    GameLogic::EnemyEntity* dummy = game.Enemies().at(0);
    dummy->DoDamage(Hit(1, dummy));
    dummy->DoDamage(Hit(1, dummy));
    EXPECT_EQ(game.HitEffectQueueLength(), 2u) << "a dummy hit twice is served twice";
    // No frame runs between the hits, so none is served meanwhile: 152 were reported and the queue
    // stops at its limit.
    for (int i = 0; i < 150; ++i) dummy->DoDamage(Hit(1, dummy));
    EXPECT_EQ(game.HitEffectQueueLength(), GameLogic::WoodenPileGame::MaxQueuedHitEffects);
}

TEST_F(ModesTest, ADummyShownOutsideTrainingStaysHidden) {
    // A dummy finds its mode through this instance; with none set, it has no training to belong
    // to.
    GameLogic::IGame::Instance = nullptr;
    const GameLogic::DREnemy& row = EnemyConfig(GameLogic::WoodenPileGame::WoodenPileEnemyId);
    auto* record = GameLogic::EnemyData::Create(row, Platform::Quaternion::Identity(), false);
    auto* shown = GameLogic::EntityExtension::ShowEntitySync(Manager(), WoodenPileEntity, "Enemy",
                                                              GameLogic::EntityExtension::LogicType(row.EnemyController),
                                                              record);
    Run(2);
    // Either outcome is accepted: no entity at all, or one that has hidden itself by the second
    // frame.
    EXPECT_TRUE(shown == nullptr || !shown->IsShown());
}

}  // namespace
}  // namespace ModeTest
