// The skeleton boss and its base: phases by health ratio, the per-phase cooldown tables of the
// wind ring and the laser, the slow of marked projectiles, the death that reports 0 and wins the
// classical level, the loot by mode and level (an item the backpack refused is not shown), and a
// boss that outlives its battle.
#include <algorithm>
#include <cmath>

#include "src/skills/core/HitPipeline.h"
#include "tests/src/battle/boss/BossFixture.h"

namespace BossTest {
namespace {

using GameLogic::BossEnemy;
using GameLogic::GameMode;
using GameLogic::PropType;

// Rounds within one test share the fixture, so a loop that shows a boss per case ends each round
// with Dismiss. Otherwise the projectiles, drops and list entries of one round would be counted in
// the next.
class BossEnemyTest : public BossFixture {
protected:
    // Hides the boss and lets the frame loop settle, so the next case starts from a fresh show.
    void Dismiss(BossEnemy* boss) {
        // The null check lets a test pass on whatever ShowBoss gave it, and a boss that already
        // hid itself is not hidden again.
        if (boss != nullptr && boss->IsShown()) Manager().HideEntity(boss->Id());
        // Projectiles and lasers are entities of their own and would outlast the boss. Left shown,
        // they would raise the Shown counts of the next round.
        for (const char* asset : {"T_Bullet", "T_Laser"})
            for (Platform::EntityLogic* logic : Manager().GetEntities(asset))
                if (logic->IsShown()) Manager().HideEntity(*logic);
        m_BossGame.EnemyList.clear();
        Run(1);
    }
    // Brings a fresh boss into the phase with plain hits (phase 2 at 60 %, phase 3 at 30 %).
    void EnterPhase(BossEnemy* boss, int phase) {
        // Two separate hits are needed for phase 3, because one hit raises the phase by a single
        // step. From 1000 health, 400 leaves 600 and 300 more leaves 300, which is below 33 %.
        if (phase >= 2) boss->DoDamage(Hit(400.0, boss));
        if (phase >= 3) boss->DoDamage(Hit(300.0, boss));
        // A failed ASSERT leaves only this helper. The calling test goes on, so its own checks may
        // fail after it.
        ASSERT_EQ(boss->Phase(), phase);
    }
};

TEST_F(BossEnemyTest, PhasesRiseOnlyAtSixtyFiveAndThirtyThreePercentOneStepPerHit) {
    ShowAvatar(-30.0f, 0.0f);
    struct Case {
        std::vector<double> Damages;
        std::vector<int> Phases;  // after each hit
    };
    // In the first case 800 damage leaves 200, already under both limits, yet only phase 2
    // follows. The next hit of 10 finds the boss still under 33 % and brings phase 3.
    const std::vector<Case> cases = {
        {{800.0, 10.0}, {2, 3}},                     // straight to 20 % moves one phase only
        {{300.0, 60.0, 10.0, 300.0, 10.0}, {1, 2, 2, 2, 3}},  // 70 %, 64 %, 63 %, 33 % (not below), 32 %
        {{0.0, 500.0}, {1, 2}},                      // a hit without damage changes nothing
    };
    for (const Case& c : cases) {
        // The recorder keeps its ratios from round to round, and the size check below expects just
        // those of this boss.
        m_Ratios.Ratios.clear();
        BossEnemy* boss = ShowBoss(0.0f, 0.0f);
        ASSERT_NE(boss, nullptr);
        ASSERT_TRUE(boss->CompleteInit());
        EXPECT_EQ(boss->Phase(), 1);
        std::vector<int> phases;
        double health = 1000.0;
        std::vector<float> expected;
        for (double damage : c.Damages) {
            boss->DoDamage(Hit(damage, boss));
            phases.push_back(boss->Phase());
            // A hit of 0 damage is expected to report no ratio at all. The third case therefore
            // expects one entry, 0.5, after two hits.
            if (damage > 0.0) {
                health -= damage;
                expected.push_back(static_cast<float>(health / 1000.0));
            }
        }
        EXPECT_EQ(phases, c.Phases);
        // This has to be an ASSERT, since the loop below indexes both vectors by the size of one
        // of them.
        ASSERT_EQ(m_Ratios.Ratios.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(m_Ratios.Ratios[i], expected[i], 1e-5f);
        // back() needs an entry, so a new case must hold at least one hit with damage.
        EXPECT_FLOAT_EQ(boss->LastRadio(), expected.back());
        Dismiss(boss);
    }
}

TEST_F(BossEnemyTest, PhaseThreeWidensTheAttackRangeForTheDashFromQualityTwo) {
    ShowAvatar(-30.0f, 0.0f);
    for (int quality : {1, 2}) {
        // The tables are replaced before the show, so the boss starts on the values of the quality
        // under test.
        PutBossTables(quality);
        BossEnemy* boss = ShowBoss(0.0f, 0.0f);
        ASSERT_NE(boss, nullptr);
        EnterPhase(boss, 3);
        // Quality 1 keeps 6.25, the square of 2.5, even in phase 3. From quality 2 the range
        // becomes DashAttackRange.
        EXPECT_FLOAT_EQ(boss->AttackRange(), quality > 1 ? BossEnemy::DashAttackRange : 2.5f * 2.5f) << quality;
        Dismiss(boss);
    }
}

TEST_F(BossEnemyTest, TheWindRingHasPhasePlusTwoProjectilesAndThePhasesCooldown) {
    ShowAvatar(-30.0f, 0.0f);
    for (int phase : {1, 2, 3}) {
        BossEnemy* boss = ShowBoss(0.0f, 0.0f);
        ASSERT_NE(boss, nullptr);
        EnterPhase(boss, phase);
        int frames = 0;
        // Stepping one frame at a time stops on the very frame the ring starts. The limit of 100
        // frames, 2 s at 0.02 s each, makes a ring that never comes fail instead of hanging the
        // test.
        while (!boss->IsBulletWaiting() && frames < 100) {
            Run(1);
            ++frames;
        }
        ASSERT_TRUE(boss->IsBulletWaiting()) << phase;
        EXPECT_LE(frames * 0.02f, 1.52f);  // the first ring comes 1.5 s after the show
        // Read before another frame runs, so the cooldown still has the value just taken from the
        // table. Phase 1 uses index 0 and phase 3 index 2.
        EXPECT_NEAR(boss->WindCDTime(), BossEnemy::WindCDTimes[static_cast<size_t>(phase - 1)], 1e-4f);
        frames = 0;
        // The waiting flag stays up while the projectiles of the ring are still being shown, so
        // they can be counted only after it drops.
        while (boss->IsBulletWaiting() && frames < 100) {
            Run(1);
            ++frames;
        }
        EXPECT_FALSE(boss->IsBulletWaiting());
        // Allows fewer than three frames per projectile: under 9 frames for the 3 of phase 1,
        // under 15 for the 5 of phase 3.
        EXPECT_LT(frames, 3 * (phase + 2)) << "the shows follow one another";
        EXPECT_EQ(Shown("T_Bullet"), static_cast<size_t>(phase + 2)) << phase;
        EXPECT_EQ(Shown("T_Laser"), 0u);  // quality 2 has no laser
        Dismiss(boss);
    }
}

TEST_F(BossEnemyTest, TheLaserFiresFromQualityThreeInPhaseTwoOnItsCooldownTable) {
    struct Case {
        int Quality;
        int Phase;
        float Cd;  // 0: never fires
    };
    // The first two cases each miss one condition, quality or phase. The last one shows that the
    // cooldown also depends on quality: phase 2 waits 1.5 s at quality 3 but 0.5 s at quality 6.
    const std::vector<Case> cases = {{2, 3, 0.0f}, {3, 1, 0.0f}, {3, 2, 1.5f}, {3, 3, 0.6f}, {6, 2, 0.5f}};
    for (const Case& c : cases) {
        PutBossTables(c.Quality);
        // The squared distance is 25, well inside the reach, so a laser that stays away is due to
        // quality or phase and not to the distance.
        ShowAvatar(5.0f, 0.0f);  // within the laser's reach (squared 90)
        BossEnemy* boss = ShowBoss(0.0f, 0.0f);
        ASSERT_NE(boss, nullptr);
        EnterPhase(boss, c.Phase);
        float fired = 0.0f;
        size_t lasers = 0;
        // A case that must not fire runs all 120 frames, 2.4 s of play, before its zero counts are
        // checked.
        for (int frame = 0; frame < 120 && lasers == 0; ++frame) {
            float before = boss->LaserRayCDTime();
            Run(1);
            // The cooldown goes up only when a shot resets it, so a rise across one frame marks
            // the shot, and the value after that frame is the new cooldown.
            if (boss->LaserRayCDTime() > before) fired = boss->LaserRayCDTime();
            lasers = Shown("T_Laser");
            if (fired > 0.0f) {
                Run(2);  // the show completes on a later frame
                lasers = Shown("T_Laser");
            }
        }
        if (c.Cd > 0.0f) {
            EXPECT_EQ(lasers, 1u) << c.Quality << "/" << c.Phase;
            EXPECT_NEAR(fired, c.Cd, 1e-4f) << c.Quality << "/" << c.Phase;
        } else {
            EXPECT_EQ(lasers, 0u) << c.Quality << "/" << c.Phase;
            EXPECT_EQ(fired, 0.0f);
        }
        Dismiss(boss);
        // Dismiss leaves avatars alone, and this loop shows a new one each round, so the old one
        // is hidden here.
        for (Platform::EntityLogic* logic : Manager().GetEntities("T_Player"))
            if (logic->IsShown()) Manager().HideEntity(*logic);
        Run(1);
    }
}

TEST_F(BossEnemyTest, OnlyAHitMarkedWithTheBossesIdSlowsItsTarget) {
    BattleTest::TestPlayer* player = ShowAvatar(-30.0f, 0.0f);
    BossEnemy* boss = ShowBoss(0.0f, 0.0f);
    ASSERT_NE(boss, nullptr);
    EXPECT_FLOAT_EQ(boss->LowMoveSpeedBuff().at(GameLogic::PropertyType::MoveSpeed), -16.0f);  // 8 % per quality step
    struct Case {
        double Damage;
        int Owner;
        int SkillId;
        int Buffs;
    };
    const int id = boss->Id();
    // The slow needs damage above 0, the boss as owner and the boss's id as skill id. Each of the
    // last three cases breaks just one of these: skill id -1, damage 0, owner 77.
    const std::vector<Case> cases = {{5.0, id, id, 1}, {5.0, id, -1, 0}, {0.0, id, id, 0}, {5.0, 77, id, 0}};
    for (const Case& c : cases) {
        player->Buffs = 0;
        // The record is made by hand and does not pass through DoDamage, so the test itself
        // releases it after announcing it.
        auto* data = GameLogic::DamageData::Create(Platform::LargeNumber(c.Damage), c.Owner, player, false, {}, false,
                                                   c.SkillId, true);
        GameLogic::HitPipeline::Announce(player, data);
        GameLogic::HitPipeline::Release(data);
        EXPECT_EQ(player->Buffs, c.Buffs) << c.Damage << " " << c.Owner << " " << c.SkillId;
    }
}

TEST_F(BossEnemyTest, ItsDeathReportsZeroSendsTheKillWithKillerZeroAndWinsTheLevel) {
    ShowAvatar(-30.0f, 0.0f);
    BossEnemy* boss = ShowBoss(0.0f, 0.0f);
    ASSERT_NE(boss, nullptr);
    // Listed by its own show, once; loading sent no state change.
    EXPECT_EQ(std::count(m_BossGame.EnemyList.begin(), m_BossGame.EnemyList.end(), boss), 1);
    EXPECT_TRUE(std::find(m_Log.Events.begin(), m_Log.Events.end(), "StateActive") == m_Log.Events.end());

    // The exact comparison of the event list below should cover the killing hit alone, not what
    // the show logged.
    m_Log.Events.clear();
    boss->DoDamage(Hit(5000.0, boss, 42));
    EXPECT_TRUE(boss->IsDead());
    ASSERT_FALSE(m_Ratios.Ratios.empty());
    // 5000 damage on 1000 health must be reported as 0, not as a ratio of -4.
    EXPECT_EQ(m_Ratios.Ratios.back(), 0.0f);
    EXPECT_EQ(m_Log.Events, (std::vector<std::string>{"Hit", "Die", "StateDead"}));
    EXPECT_EQ(m_Log.DieSkill, 42);
    EXPECT_EQ(m_Log.DieKiller, 0);
    EXPECT_EQ(m_BossGame.Results, std::vector<bool>{true});

    // Loot straight into the role: gold, and nearest(1 x 1 x (quality 2 + 1 + 2)) = 5 items.
    EXPECT_GE(m_Role->GetPropCount(PropType::Gold), 1);
    EXPECT_EQ(m_Role->EquipData->BackpackItems.size(), 5u);
    // The drop entities appear on later frames, while the items are in the backpack as soon as the
    // hit returns.
    Run(2);
    size_t equipmentShown = 0;
    for (GameLogic::DropEntity* drop : Drops()) {
        EXPECT_TRUE(drop->Data()->AddedBackpack());
        if (drop->Data()->Type() == GameLogic::DropType::Equip) ++equipmentShown;
    }
    EXPECT_EQ(equipmentShown, 5u);

    // Later hits and deaths change nothing.
    m_Ratios.Ratios.clear();
    boss->DoDamage(Hit(10.0, boss));
    // Calling Dead on a boss that is already dead must not send a second result for the level.
    boss->Dead(true, 1, 2);
    EXPECT_TRUE(m_Ratios.Ratios.empty());
    EXPECT_EQ(m_BossGame.Results.size(), 1u);
}

TEST_F(BossEnemyTest, ItsLootFollowsTheModeAndTheLevel) {
    struct Case {
        GameMode Mode;
        int Level;
        int64_t Craft;
        int64_t God;
        size_t Equipment;
        bool Wins;
    };
    // Levels 179 and 180 lie on either side of the limit from which the classical level adds a god
    // stone. The boss mode at 180 shows that the level alone does not give it.
    const std::vector<Case> cases = {
        {GameMode::Classical, 179, 1, 0, 5, true},
        {GameMode::Classical, 180, 1, 1, 5, true},
        {GameMode::Boss, 180, 0, 0, 0, false},
        {GameMode::Tower, 1, 0, 0, 0, false},
    };
    ShowAvatar(-30.0f, 0.0f);
    for (const Case& c : cases) {
        // A new role per case makes every count start at 0. It must also be set in PlayerData,
        // where the loot looks for the role in play.
        m_Role = std::make_shared<GameLogic::RoleData>();
        m_Role->Career = GameLogic::RoleCareer::Warrior;
        m_Role->KillEnemyNumber = 5;
        GameLogic::PlayerData::RoleData = m_Role;
        m_BossGame.ModeValue = c.Mode;
        m_BossGame.LevelNumber = c.Level;
        // A win in the round before may have ended the battle, and a boss takes no hits once the
        // battle is over.
        m_BossGame.Over = false;
        m_BossGame.Results.clear();
        BossEnemy* boss = ShowBoss(0.0f, 0.0f);
        ASSERT_NE(boss, nullptr);
        boss->DoDamage(Hit(1.0e9, boss));
        ASSERT_TRUE(boss->IsDead());
        const std::string label = ToText(c.Mode) + " " + std::to_string(c.Level);
        EXPECT_EQ(m_Role->GetPropCount(PropType::CraftStone), c.Craft) << label;
        EXPECT_EQ(m_Role->GetPropCount(PropType::GodStone), c.God) << label;
        EXPECT_EQ(m_Role->EquipData->BackpackItems.size(), c.Equipment) << label;
        EXPECT_EQ(m_BossGame.Results.size(), c.Wins ? 1u : 0u) << label;
        const int64_t debris = m_Role->GetPropCount(PropType::GemDebris);
        if (c.Mode == GameMode::Boss) {
            EXPECT_EQ(debris, 0) << label;
        } else if (c.Mode == GameMode::Classical) {
            EXPECT_GE(debris, 1) << label;
        }
        const int64_t skillStones = m_Role->GetPropCount(PropType::SkillStone);
        if (c.Mode == GameMode::Tower) {
            // The amount is checked as a range from 3 to 7, so a test must not rely on an exact
            // number here.
            EXPECT_GE(skillStones, 3) << label;
            EXPECT_LE(skillStones, 7) << label;
        } else {
            EXPECT_EQ(skillStones, 0) << label;
        }
        Dismiss(boss);
        // Drops are not among the assets Dismiss hides, and those left shown would still be there
        // in the next round.
        for (GameLogic::DropEntity* drop : Drops()) Manager().HideEntity(*drop);
    }
}

TEST_F(BossEnemyTest, LootTheBackpackDidNotTakeIsNotShownAsCollected) {
    ShowAvatar(-30.0f, 0.0f);
    // A role without its equipment record: every item handed over is refused.
    m_Role->EquipData.reset();
    BossEnemy* boss = ShowBoss(0.0f, 0.0f);
    ASSERT_NE(boss, nullptr);
    boss->DoDamage(Hit(5000.0, boss));
    ASSERT_TRUE(boss->IsDead());
    // The refused items do not hold back the win.
    EXPECT_EQ(m_BossGame.Results, std::vector<bool>{true});
    Run(2);
    size_t equipment = 0, gold = 0;
    for (GameLogic::DropEntity* drop : Drops()) {
        // A refused item may still have a drop entity. What counts is that it is not shown.
        if (!drop->IsShown()) continue;
        if (drop->Data()->Type() == GameLogic::DropType::Equip) ++equipment;
        if (drop->Data()->Type() == GameLogic::DropType::Prop) ++gold;
    }
    EXPECT_EQ(equipment, 0u) << "no refused item is shown as collected";
    EXPECT_EQ(gold, 1u) << "the gold still is";
    EXPECT_GE(m_Role->GetPropCount(PropType::Gold), 1);
}

TEST_F(BossEnemyTest, ABossOutlivingItsBattleNeitherTakesHitsNorEndsAnything) {
    ShowAvatar(-30.0f, 0.0f);
    BossEnemy* boss = ShowBoss(0.0f, 0.0f);
    ASSERT_NE(boss, nullptr);
    m_BossGame.Over = true;  // hits after the end only release their record
    boss->DoDamage(Hit(100.0, boss));
    EXPECT_DOUBLE_EQ(boss->Health().ToDouble(), 1000.0);

    // From here on no battle exists at all, which is a different case from a battle that is over.
    GameLogic::IGame::Instance = nullptr;
    boss->DoDamage(Hit(100.0, boss));
    EXPECT_DOUBLE_EQ(boss->Health().ToDouble(), 1000.0);
    // 100 frames are 2 s, longer than the 1.5 s after which the first ring would come in a running
    // battle.
    Run(100);  // its skill routine does nothing without a battle
    EXPECT_FALSE(boss->IsBulletWaiting());
    boss->Dead(true, 1, 2);
    EXPECT_TRUE(m_BossGame.Results.empty());
    EXPECT_EQ(m_Role->GetPropCount(PropType::Gold), 0);
    // This also empties the enemy list, so the check at the end sees only what the late boss does.
    Dismiss(boss);

    // Shown without a battle it hides at once and lists itself nowhere.
    BossEnemy* late = ShowBoss(0.0f, 0.0f);
    // Both outcomes are accepted: no boss at all, or one that has already hidden itself.
    EXPECT_TRUE(late == nullptr || !late->IsShown());
    EXPECT_TRUE(m_BossGame.EnemyList.empty());
}

TEST_F(BossEnemyTest, APhaseThreeDashStrikesItsTargetOnceAtMost) {
    BattleTest::TestPlayer* player = ShowAvatar(-6.0f, 0.0f);
    BossEnemy* boss = ShowBoss(0.0f, 0.0f);
    ASSERT_NE(boss, nullptr);
    EnterPhase(boss, 3);
    int frames = 0;
    while (!boss->m_IsAttacking && frames < 200) {
        Run(1);
        ++frames;
    }
    ASSERT_TRUE(boss->m_IsAttacking);
    // The avatar stands at x = -6 and the boss at 0, so the dash points along negative x.
    EXPECT_NEAR(boss->ChargeDir().X, -1.0f, 1e-3f);
    // Hits taken while the boss was getting ready to dash must not be counted.
    BattleTest::Hits().clear();
    Run(75);  // the whole 1.5 s dash
    const double dashDamage = 10.0 * 0.4 * 2.0;  // Attack x 0.4 x quality
    size_t dashHits = 0;
    // Other attacks may strike during the same 1.5 s, so a dash hit is told apart by its damage,
    // 10 x 0.4 x 2 = 8. The tolerance takes up rounding.
    for (const BattleTest::HitRecord& hit : BattleTest::Hits())
        if (hit.Target == player->Id() && hit.OwnerId == boss->Id() && std::abs(hit.Damage - dashDamage) < 1e-6) ++dashHits;
    EXPECT_EQ(dashHits, 1u);
    EXPECT_TRUE(boss->ChargeDamage());
}

}  // namespace
}  // namespace BossTest
