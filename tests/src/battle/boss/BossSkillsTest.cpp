// The tentacle, warrior-man and spear bosses on the boss fixture: one phase a hit with each boss's
// phase-3 change, the skill cooldowns by dungeon quality and phase, and the shapes of the volleys.
#include <gtest/gtest.h>

#include "src/battle/boss/SpearBoss.h"
#include "src/battle/boss/TentacleBoss.h"
#include "src/battle/boss/WarriorManBoss.h"
#include "tests/src/battle/boss/BossFixture.h"

namespace BossTest {
namespace {

using GameLogic::PropertyType;

// Lets one test run several bosses in turn: Show rebuilds the tables and brings in avatar and
// boss, EnterPhase hurts the boss into a phase, NextFiring waits for a skill, and Clear empties
// the world for the next case.
class BossSkillsTest : public BossFixture {
protected:
    // The boss row under that controller, in a dungeon of that quality, with every skill projectile
    // a resting one the test can count.
    void PutBoss(const char* controller, int quality) {
        using GameLogic::Testing::FileOf;
        using GameLogic::Testing::TableBytes;
        using BattleTest::Row;
        // Whatever the last case left flying reads rows of the tables about to be replaced.
        Manager().HideAll();
        // This frame has to run while the old rows still exist, before the tables are written
        // again.
        Run(1);
        // Fills the whole set of tables first; the enemy and bullet tables are then replaced
        // below, so this call cannot move after them.
        PutBossTables(quality);
        m_Tables[FileOf("DREnemyTable")] = TableBytes(
            "DREnemyTable",
            {EnemyRow(BossIds::Boss, "Boss", {{"Entity", BossIds::BossEntity}, {"EnemyController", controller},
                                               {"Range", 2.5}, {"BaseHealth", 1000.0}, {"BaseAttack", 10.0},
                                               {"AttackCd", 2.0}, {"CoinDrop", 200}, {"Weight", 0}})});
        // 1016, 1017 and 1020 show as T_Laser, the other three as T_Bullet, so a count of T_Bullet
        // leaves the ground strikes out.
        std::vector<BattleTest::Json> bullets;
        // Thrown projectiles show as T_Bullet, strikes on the ground as T_Laser.
        for (int id : {1015, 1016, 1017, 1018, 1019, 1020})
            bullets.push_back(Row("DRBulletTable", {{"Id", id},
                                                    {"BulletEntity", (id == 1016 || id == 1017 || id == 1020)
                                                                         ? BossIds::LaserBullet
                                                                         : BossIds::WindBullet},
                                                    {"Controller", "GameLogic.NotMoveBullet"}, {"SpriteType", 2},
                                                    {"SpecialData", 10.0}, {"ExplosionRange", {{"X", 0.1}, {"Y", 0.1}}}}));
        m_Tables[FileOf("DRBulletTable")] = TableBytes("DRBulletTable", bullets);
        GameLogic::ConfigSystem::Instance().Load();
        // Level points into the loaded tables, and the second Load replaces them, so the pointer
        // set by PutBossTables must be fetched again.
        m_BossGame.Level = &GameLogic::ConfigSystem::Instance().Tables().DRBattleLevelTable().Get(BossIds::Level);
    }

    template <class T>
    T* Show(const char* controller, int quality, float avatarX = 4.0f) {
        PutBoss(controller, quality);
        // The avatar comes first so that the boss has an opponent from its first frame. The
        // default distance of 4 is beyond the row's Range of 2.5.
        ShowAvatar(avatarX, 0.0f);
        const GameLogic::DREnemy& config = EnemyConfig(BossIds::Boss);
        auto* record = GameLogic::EnemyData::Create(config, Platform::Quaternion::Identity(), false);
        // A controller that yields another type than T gives null here, which the callers assert
        // on.
        auto* boss = dynamic_cast<T*>(GameLogic::EntityExtension::ShowEntitySync(
            Manager(), BossIds::BossEntity, "Enemy", GameLogic::EntityExtension::LogicType(config.EnemyController),
            record));
        Platform::PhysicsWorld::Instance().SyncTransforms();
        Run(10);
        return boss;
    }

    // Takes a null or already hidden boss. The player goes too, since the next Show spawns a new
    // avatar.
    void Clear(GameLogic::BossBase* boss) {
        if (boss != nullptr && boss->IsShown()) Manager().HideEntity(boss->Id());
        for (const char* asset : {"T_Bullet", "T_Laser", "T_Player"})
            for (Platform::EntityLogic* logic : Manager().GetEntities(asset))
                if (logic->IsShown()) Manager().HideEntity(*logic);
        m_BossGame.EnemyList.clear();
        Run(1);
    }

    // Takes the 1000 health to 600 and then to 300. Two hits are needed for phase 3 because a
    // single hit moves the boss on by one phase at most; phase 1 needs none.
    static void EnterPhase(GameLogic::BossBase* boss, int phase) {
        if (phase >= 2) boss->DoDamage(Hit(400.0, boss));
        if (phase >= 3) boss->DoDamage(Hit(300.0, boss));
    }

    // Runs until the countdown read by cd() jumps up (the skill fired); the new value, or 0.
    template <class F>
    float NextFiring(F cd, int frames = 400) {
        // A countdown only falls until its skill fires and sets it again, so a rise within one
        // frame marks the firing, and the value read right then is the full cooldown. Going from
        // 0.02 to 0.6, for example, returns 0.6.
        for (int i = 0; i < frames; ++i) {
            const float before = cd();
            Run(1);
            if (cd() > before) return cd();
        }
        return 0.0f;
    }
};

TEST_F(BossSkillsTest, OnePhaseAHitAndEachBossesPhaseThreeChange) {
    struct Case {
        const char* Controller;
        PropertyType Property;
        float Before, After;  // the property before and in phase 3 (quality 2)
    };
    const std::vector<Case> cases = {{"GameLogic.TentacleBoss", PropertyType::DamageReduce, 0.0f, 40.0f},
                                     {"GameLogic.WarriorManBoss", PropertyType::Dodge, 0.0f, 30.0f},
                                     {"GameLogic.SpearBoss", PropertyType::Critical, 0.0f, 70.0f},
                                     {"GameLogic.SpearBoss", PropertyType::CriticalDamage, 100.0f, 200.0f}};
    for (const Case& c : cases) {
        // The avatar stands 30 away to keep the fight out of the way while the hits are dealt by
        // hand.
        auto* boss = Show<GameLogic::BossBase>(c.Controller, 2, 30.0f);
        ASSERT_NE(boss, nullptr) << c.Controller;
        auto value = [&] {
            // A property that was never set counts as zero, and find, unlike operator[], does not
            // add it to the map.
            auto it = boss->PropertyDatas().find(c.Property);
            return it == boss->PropertyDatas().end() ? 0.0f : it->second;
        };
        EXPECT_EQ(value(), c.Before);
        boss->DoDamage(Hit(800.0, boss));  // full to 20 %: phase 2 only
        EXPECT_EQ(boss->Phase(), 2) << c.Controller;
        EXPECT_EQ(value(), c.Before);
        // The boss already has only 200 of 1000 health left, so even one point of damage is enough
        // for the next phase. It takes a new hit, not more damage in the first.
        boss->DoDamage(Hit(1.0, boss));
        EXPECT_EQ(boss->Phase(), 3) << c.Controller;
        EXPECT_EQ(value(), c.After) << c.Controller;
        Clear(boss);
    }
}

TEST_F(BossSkillsTest, SkillCooldownsFollowQualityAndPhase) {
    struct Case {
        const char* Controller;
        int Quality, Phase;
        float Cd;  // 0: the skill never fires
    };
    // Warrior lightning: quality factor x (-, 0.3, 0.25); spear earth: x (0.5, 0.3, 0.25); both from
    // quality 3 and phase 2.
    const std::vector<Case> cases = {{"GameLogic.WarriorManBoss", 4, 2, 0.6f}, {"GameLogic.WarriorManBoss", 4, 3, 0.5f},
                                     {"GameLogic.WarriorManBoss", 2, 3, 0.0f}, {"GameLogic.WarriorManBoss", 3, 1, 0.0f},
                                     {"GameLogic.SpearBoss", 3, 2, 0.9f},      {"GameLogic.SpearBoss", 3, 3, 0.75f},
                                     {"GameLogic.SpearBoss", 2, 2, 0.0f}};
    for (const Case& c : cases) {
        auto* boss = Show<GameLogic::BossBase>(c.Controller, c.Quality);
        ASSERT_NE(boss, nullptr);
        EnterPhase(boss, c.Phase);
        // Stays zero when the skill does not fire within 100 frames, which is just what the cases
        // with a cooldown of 0 expect.
        float fired = 0.0f;
        // The bosses are shown through their common base, so the casts pick whose countdown is
        // read; only one of the two matches.
        if (auto* warrior = dynamic_cast<GameLogic::WarriorManBoss*>(boss))
            fired = NextFiring([warrior] { return warrior->LightingCDTime(); }, 100);
        if (auto* spear = dynamic_cast<GameLogic::SpearBoss*>(boss))
            fired = NextFiring([spear] { return spear->EarthCDTime(); }, 100);
        EXPECT_NEAR(fired, c.Cd, 1e-4f) << c.Controller << " q" << c.Quality << " phase " << c.Phase;
        Clear(boss);
    }
}

TEST_F(BossSkillsTest, TentacleRingFromQualityThreeAndFanCooldownByPhase) {
    struct Case {
        int Quality, Phase;
        bool Ring;
        float FanCd;
    };
    // The ring needs both quality 3 and phase 2, so each of the first two cases lacks one of them.
    // The fan's cooldown does not simply shrink: 3.0, 2.0 and 4.5 over the phases at quality 3.
    const std::vector<Case> cases = {{2, 2, false, 2.0f}, {3, 1, false, 3.0f}, {3, 2, true, 2.0f}, {3, 3, true, 4.5f}};
    for (const Case& c : cases) {
        auto* boss = Show<GameLogic::TentacleBoss>("GameLogic.TentacleBoss", c.Quality);
        ASSERT_NE(boss, nullptr);
        EnterPhase(boss, c.Phase);
        const float ring = NextFiring([boss] { return boss->LightingCDTime(); }, 150);
        EXPECT_EQ(ring > 0.0f, c.Ring) << "q" << c.Quality << " phase " << c.Phase;
        if (c.Ring) EXPECT_NEAR(ring, 2.0f, 1e-4f);
        // The fan may have fired already during the wait for the ring. That does no harm, as the
        // phase stays the same and any later firing sets the same cooldown.
        const float fan = NextFiring([boss] { return boss->ShootCDTime(); }, 600);
        EXPECT_NEAR(fan, c.FanCd, 1e-4f) << "q" << c.Quality << " phase " << c.Phase;
        Clear(boss);
    }
}

TEST_F(BossSkillsTest, TheFanSweepsOnceAroundAndTheSpearRingNeedsQualityFour) {
    std::vector<float> angles;
    for (int a = 0; a < GameLogic::TentacleBoss::FanCount; ++a) angles.push_back(GameLogic::TentacleBoss::FanAngle(a));
    // The steps are not even: the second angle is 30 and not 20, and from 40 on they are 20 apart.
    // The last is 340, so the start is not covered twice.
    EXPECT_EQ(angles, (std::vector<float>{0, 30, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 300,
                                          320, 340}));
    struct Case {
        int Quality, Phase;
        size_t Spears;
    };
    // The first case has both quality 4 and phase 3 and throws twelve spears. Each of the others
    // lacks one of the two and throws three.
    for (Case c : {Case{4, 3, 12}, Case{3, 3, 3}, Case{4, 2, 3}}) {
        auto* boss = Show<GameLogic::SpearBoss>("GameLogic.SpearBoss", c.Quality, 30.0f);
        ASSERT_NE(boss, nullptr);
        EnterPhase(boss, c.Phase);
        EXPECT_EQ(boss->ThrowsRing(), c.Spears == 12u);
        // Only the increase is compared, so projectiles already standing there do not count.
        const size_t before = Shown("T_Bullet");
        NextFiring([boss] { return boss->SpearCDTime(); }, 200);
        // Gives spears that appear after the cooldown was set time to show. They rest where they
        // are, so they can still be counted.
        Run(30);
        EXPECT_EQ(Shown("T_Bullet") - before, c.Spears) << "q" << c.Quality << " phase " << c.Phase;
        Clear(boss);
    }
}

}  // namespace
}  // namespace BossTest
