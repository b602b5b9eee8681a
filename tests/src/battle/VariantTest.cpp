/*
 * Shows bullet variants in the fixture's world, runs a counted number of frames and checks who was
 * hit, how hard, and whether the bullet is still shown. A test spawns its figures, builds the
 * bullet's data, applies the data's setters and only then calls Fire, which shows the bullet from
 * that data. Hits() is a shared record that grows with each hit, so the tests that loop over cases
 * clear it first. The frame counts fit a step of 0.02 s: 50 frames stand for one second.
 */
#include <gmock/gmock.h>

#include "BattleFixture.h"
#include "src/battle/BulletEntityBase.h"
#include "src/battle/BulletVariants.h"
#include "src/runtime/Constant.h"

namespace BattleTest {
namespace {

using namespace GameLogic;
using ::testing::ElementsAre;

constexpr int EnemyMask = Constant::Layer::EnemyLayerMask;
constexpr int RoleMask = Constant::Layer::RoleLayerMask;

class VariantTest : public BattleFixture {
protected:
    // Serves the variants that need no data class of their own. The layer decides who can be hit:
    // EnemyMask by default, RoleMask for bullets aimed at the player.
    BulletData* Plain(int row, Platform::Vector2 pos, Platform::Vector2 dir, IDamage* owner, IDamage* target,
                      float duration, int layer = EnemyMask, double damage = 10.0, int skillId = -1) {
        return BulletData::Create(Bullet(row), pos, damage, dir, layer, owner, target, PropertyType::None, duration,
                                  skillId);
    }
    // Repeated hits on one target each count, and hits on others are left out, so tests with
    // several targets need not rely on the order of the hits.
    static size_t HitsOn(int id) {
        size_t n = 0;
        for (const HitRecord& hit : Hits()) n += hit.Target == id ? 1 : 0;
        return n;
    }
};

TEST_F(VariantTest, OrbitHitsOneEnemyPerHalfSecondAndVanishesWithItsOwner) {
    TestPlayer* owner = SpawnPlayer(0.0f, 20.0f);
    // All three stand close to the firing point, so a total of one hit shows that the limit holds
    // for the bullet as a whole and not for each enemy.
    for (float x : {-0.5f, 0.0f, 0.5f}) SpawnEnemy(x, 23.0f);
    AroundBulletData* data = AroundBulletData::CreateAroundData(Bullet(Ids::Around), {0.0f, 23.0f}, 10.0, {1.0f, 0.0f},
                                                                EnemyMask, owner, nullptr, PropertyType::None, 0.0f);
    data->SetOtherData(0.0f, 1.0f, 2.0f);
    auto* orbit = Fire(data);
    ASSERT_NE(orbit, nullptr);
    Run(1);
    EXPECT_EQ(Hits().size(), 1u);
    // 21 frames are about 0.42 s, still inside the half second, so the total must stay at one.
    Run(20);
    EXPECT_EQ(Hits().size(), 1u);
    Manager().HideEntity(owner->Id());
    Run(1);
    EXPECT_FALSE(orbit->IsShown());
}

TEST_F(VariantTest, OrbitWithoutHomingFliesStraightLikeAPlainShot) {
    TestPlayer* owner = SpawnPlayer(0.0f, 20.0f);
    // The enemy stands on the line of fire while the owner is 20 units away from it, so this hit
    // shows that the bullet flew straight ahead.
    TestEnemy* enemy = SpawnEnemy(2.0f, 0.0f);
    AroundBulletData* data = AroundBulletData::CreateAroundData(Bullet(Ids::AroundStraight), {0.0f, 0.0f}, 10.0,
                                                                {1.0f, 0.0f}, EnemyMask, owner, nullptr,
                                                                PropertyType::None);
    data->SetOtherData(0.0f, 1.0f, 2.0f);
    auto* shot = Fire(data);
    ASSERT_NE(shot, nullptr);
    Run(20);
    EXPECT_THAT(HitTargets(), ElementsAre(enemy->Id()));
    EXPECT_FALSE(shot->IsShown());
}

TEST_F(VariantTest, BlastWithoutItsClipLogsAndEndsWithoutDamage) {
    // Opened before the bullet is fired, so the warning about the clip falls into the capture.
    Platform::LogCapture log;
    TestPlayer* owner = SpawnPlayer(0.0f, 20.0f);
    SpawnEnemy(0.0f, 0.0f);
    auto* blast = Fire(Plain(Ids::BlastWithoutClip, {0.0f, 0.0f}, {1.0f, 0.0f}, owner, nullptr, 2.0f));
    ASSERT_NE(blast, nullptr);
    // Three frames are far less than the 2.0 s duration, so it is the missing clip that ends the
    // blast. The enemy at its centre would take any damage, and the 30 frames that follow leave
    // time for a late hit to show.
    Run(3);
    EXPECT_FALSE(blast->IsShown());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "爆炸动画加载失败 name:Clip_Missing"));
    Run(30);
    EXPECT_TRUE(Hits().empty());
}

TEST_F(VariantTest, SeekerGrindsThroughAnEnemyAtItsFrequencyAndWaitsWithoutOne) {
    SpawnPlayer(0.0f, 20.0f);
    TestEnemy* enemy = SpawnEnemy(0.0f, 0.0f);
    FollowBulletData* data = FollowBulletData::CreateFollowBullet(Bullet(Ids::Seeker), {0.0f, 0.0f}, 10.0,
                                                                  {1.0f, 0.0f}, EnemyMask, m_Game.Avatar, nullptr,
                                                                  PropertyType::None, 0.0f);
    data->SetFrequency(0.5f, 3.0f);
    auto* seeker = Fire(data);
    ASSERT_NE(seeker, nullptr);
    // With a hit at the start and one each 0.5 s, one second holds two; the third would come just
    // after it.
    Run(50);
    EXPECT_EQ(HitsOn(enemy->Id()), 2u);
    // With its only enemy gone the seeker must stay shown for another second and add no hit.
    Manager().HideEntity(enemy->Id());
    Run(50);
    EXPECT_TRUE(seeker->IsShown());
    EXPECT_EQ(Hits().size(), 2u);
}

TEST_F(VariantTest, ReturningAreaHitsAgainOnTheWayBackOnlyWithABackDamageAboveOne) {
    // 1.0 is the edge case: the way back hits only when the factor is above it.
    for (float backDamage : {1.0f, 1.5f}) {
        Hits().clear();
        TestPlayer* owner = SpawnPlayer(-4.0f, 0.0f);
        TestEnemy* enemy = SpawnEnemy(2.0f, 0.0f);
        RangeBulletData* data = RangeBulletData::CreateRangeBullet(Bullet(Ids::RangeFly), {0.0f, 0.0f}, 10.0,
                                                                   {1.0f, 0.0f}, EnemyMask, owner, owner,
                                                                   PropertyType::None, 5.0f);
        // The enemy at x = 2 lies between the start at 0 and the turning point at 4, so the area
        // passes it going out and again on its way back to the owner at -4.
        data->SetRebackBulletData({4.0f, 0.0f, 0.0f}, true, backDamage);
        auto* area = dynamic_cast<RangeFlyBullet*>(Fire(data));
        ASSERT_NE(area, nullptr);
        Run(150);
        EXPECT_TRUE(area->CompleteBack) << backDamage;
        if (backDamage <= 1.0f) {
            EXPECT_THAT(HitTargets(), ElementsAre(enemy->Id()));
        } else {
            ASSERT_THAT(HitTargets(), ElementsAre(enemy->Id(), enemy->Id()));
            // The second hit is scaled by the back damage: 10 x 1.5 = 15.
            EXPECT_NEAR(Hits()[1].Damage, 15.0, 1e-6);
        }
        // The next round spawns its own player and enemy, so the shown entities and the game's
        // enemy list are both emptied to keep the rounds apart.
        Manager().HideAll();
        m_Game.EnemyList.clear();
    }
}

TEST_F(VariantTest, BeamStrikesEveryoneOnItsLineInTheFirstTouchingFrameOnly) {
    TestPlayer* owner = SpawnPlayer(0.0f, 20.0f);
    // a and b lie on one ray from the origin, -0.83 / 0.4 and -1.45 / 0.7 both being about -2.07,
    // or 64 degrees below the x axis. The third enemy is only about 29 degrees below it.
    TestEnemy* a = SpawnEnemy(0.4f, -0.83f);
    TestEnemy* b = SpawnEnemy(0.7f, -1.45f);
    TestEnemy* late = SpawnEnemy(3.0f, -1.66f);  // only the sweep would reach it
    auto* beam = Fire(Plain(Ids::Laser, {0.0f, 0.0f}, {1.0f, 0.0f}, owner, nullptr, 2.0f));
    ASSERT_NE(beam, nullptr);
    Run(20);
    EXPECT_EQ(HitsOn(a->Id()), 1u);
    EXPECT_EQ(HitsOn(b->Id()), 1u);
    EXPECT_EQ(HitsOn(late->Id()), 0u);
    // 30 frames are 0.6 s, so the beam ends with its clip and not with the 2.0 s duration passed
    // in.
    Run(10);
    EXPECT_FALSE(beam->IsShown());  // the 0.5 s clip
}

TEST_F(VariantTest, RestingAreaPulsesEverySpecialDataSeconds) {
    TestPlayer* owner = SpawnPlayer(0.0f, 20.0f);
    TestEnemy* enemy = SpawnEnemy(0.0f, 0.0f);
    auto* area = Fire(Plain(Ids::Resting, {0.0f, 0.0f}, {1.0f, 0.0f}, owner, nullptr, 2.5f));
    ASSERT_NE(area, nullptr);
    // The checks after 2, 52 and 102 frames each find one more pulse. After 132 frames, about 2.64
    // s, the 2.5 s duration is over and no fourth has come.
    Run(2);
    EXPECT_EQ(HitsOn(enemy->Id()), 1u);
    Run(50);
    EXPECT_EQ(HitsOn(enemy->Id()), 2u);
    Run(50);
    EXPECT_EQ(HitsOn(enemy->Id()), 3u);
    Run(30);
    EXPECT_FALSE(area->IsShown());
    EXPECT_EQ(HitsOn(enemy->Id()), 3u);
}

TEST_F(VariantTest, CirclingAreaHitsAgainAfterHalfItsLifetimeOnly) {
    TestPlayer* owner = SpawnPlayer(0.0f, 20.0f);
    TestEnemy* enemy = SpawnEnemy(0.0f, 0.0f);
    RangeBulletData* data = RangeBulletData::CreateRangeBullet(Bullet(Ids::Circling), {0.0f, 0.0f}, 10.0, {1.0f, 0.0f},
                                                               EnemyMask, owner, nullptr, PropertyType::None, 4.0f);
    auto* area = Fire(data);
    ASSERT_NE(area, nullptr);
    // Half of the 4.0 s lifetime is frame 100, so the checks at frames 90 and 110 enclose the
    // second hit. Frame 210 lies past the end.
    Run(90);
    EXPECT_EQ(HitsOn(enemy->Id()), 1u);
    Run(20);
    EXPECT_EQ(HitsOn(enemy->Id()), 2u);
    Run(100);
    EXPECT_FALSE(area->IsShown());
    EXPECT_EQ(HitsOn(enemy->Id()), 2u);
}

TEST_F(VariantTest, WindColumnHitsOncePerSecondAfterItsStartClip) {
    TestPlayer* player = SpawnPlayer(0.0f, 0.0f);
    // Moves the player's collider to where it was spawned before the wind looks for someone to
    // hit.
    Platform::PhysicsWorld::Instance().SyncTransforms();
    auto* wind = Fire(Plain(Ids::Wind, {0.0f, -1.75f}, {1.0f, 0.0f}, player, player, 5.0f, RoleMask));
    ASSERT_NE(wind, nullptr);
    // The first hit falls between frames 18 and 26, so the next, a second later, falls between 68
    // and 76. The checks at 66 and 81 lie on either side of it.
    Run(18);
    EXPECT_EQ(HitsOn(player->Id()), 0u);
    Run(8);
    EXPECT_EQ(HitsOn(player->Id()), 1u);
    Run(40);
    EXPECT_EQ(HitsOn(player->Id()), 1u);
    Run(15);
    EXPECT_EQ(HitsOn(player->Id()), 2u);
}

TEST_F(VariantTest, SlowingFieldReappliesItsSlowWhileSomeoneStandsInIt) {
    TestPlayer* player = SpawnPlayer(0.0f, 0.0f);
    TestEnemy* elite = SpawnEnemy(10.0f, 10.0f);
    Platform::PhysicsWorld::Instance().SyncTransforms();
    auto* field = Fire(Plain(Ids::SlowField, {0.0f, 0.0f}, {1.0f, 0.0f}, elite, nullptr, 1.0f, RoleMask, 0.0,
                             Ids::SlowSkill));
    ASSERT_NE(field, nullptr);
    Run(27);  // ready after the clip load, then 0.5 s: once, and again after each 0.07 s
    // 0.5 / 0.07 gives seven repeats after the first, eight in all. If each wait is rounded up to
    // four frames, 0.08 s, only six repeats fit, so the bounds leave room for the frame step.
    EXPECT_GE(player->Buffs, 6);
    EXPECT_LE(player->Buffs, 8);
    Run(30);
    EXPECT_FALSE(field->IsShown());
}

TEST_F(VariantTest, SlowingFieldWithoutItsSkillRowIsLoggedAndEnds) {
    Platform::LogCapture log;
    TestEnemy* elite = SpawnEnemy(10.0f, 10.0f);
    EXPECT_EQ(Fire(Plain(Ids::SlowField, {0.0f, 0.0f}, {1.0f, 0.0f}, elite, nullptr, 1.0f, RoleMask, 0.0, 999)),
              nullptr);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "999"));
    // The failed bullet must still give its data back to the pool.
    EXPECT_EQ(Platform::ReferencePool::GetInfo<BulletData>().UsingReferenceCount, 0);
}

TEST_F(VariantTest, ReturningShotFliesBackToThePlayerForOneSecondHittingAgain) {
    TestPlayer* player = SpawnPlayer(0.0f, 0.0f);
    TestEnemy* enemy = SpawnEnemy(2.5f, 0.15f);
    BulletData* data = Plain(Ids::FocusBack, {0.0f, 0.0f}, {1.0f, 0.0f}, player, nullptr, 0.5f);
    // Without penetration the first hit could end the shot before it turns back.
    data->SetPenetrate(true);
    auto* shot = dynamic_cast<FocusBackBullet*>(Fire(data));
    ASSERT_NE(shot, nullptr);
    // Set on the shown bullet and not on its data, so it has to follow Fire and come before the
    // first frame.
    shot->SetIsBack(true, player);
    // 26 frames just cover the 0.5 s flight out. At 66 frames the shot is still flying back, and
    // at 81, about 1.62 s, the one second of return is over.
    Run(26);
    EXPECT_EQ(HitsOn(enemy->Id()), 1u);
    Run(40);
    EXPECT_EQ(HitsOn(enemy->Id()), 2u);
    EXPECT_TRUE(shot->IsShown());
    Run(15);
    EXPECT_FALSE(shot->IsShown());
}

TEST_F(VariantTest, EndAnimationFallerMakesTheBigExplosionExceptOnItsPlainRow) {
    struct Case {
        int Row;
        double Damage;
        bool RangeType;
    } cases[] = {{Ids::EndAnimFaller, 20.0, true}, {Ids::PlainEndAnimFaller, 10.0, false}};
    TestPlayer* owner = SpawnPlayer(0.0f, 20.0f);
    TestEnemy* enemy = SpawnEnemy(0.0f, 0.0f);
    for (const Case& c : cases) {
        Hits().clear();
        TargetPosBulletData* data = TargetPosBulletData::CreateTargetPosData(
            Bullet(c.Row), {0.0f, 3.0f}, 10.0, {0.0f, -1.0f}, EnemyMask, owner, enemy, PropertyType::None, 2.0f);
        // Both rows get the same explosion data, so a difference in the result comes from the row.
        // The big explosion doubles the 10 damage to 20, in line with the 2.0 given here, while
        // the plain row keeps 10.
        data->SetExplosionData(1.0f, 2.0f);
        auto* faller = Fire(data);
        ASSERT_NE(faller, nullptr);
        Run(20);
        ASSERT_THAT(HitTargets(), ElementsAre(enemy->Id())) << c.Row;
        EXPECT_NEAR(Hits()[0].Damage, c.Damage, 1e-6) << c.Row;
        bool hasRange = std::find(Hits()[0].Types.begin(), Hits()[0].Types.end(), PropertyType::RangeDamage) !=
                        Hits()[0].Types.end();
        EXPECT_EQ(hasRange, c.RangeType) << c.Row;
        // 50 frames are one second, half of the 2.0 s duration, so the faller has ended through
        // its landing.
        Run(30);
        EXPECT_FALSE(faller->IsShown()) << c.Row;
    }
}

}  // namespace
}  // namespace BattleTest
