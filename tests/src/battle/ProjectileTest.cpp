/*
 * Fires bullets of the different kinds at enemies and compares the recorded hits, their order and
 * the shots' lifetimes. A shot begins as a pooled BulletData built from a table row; its setters
 * are called before Fire, which shows the entity that uses it. Hits are collected by the fixture,
 * and frames of 0.02 s turn durations into frame counts. The second half looks at the records
 * alone, without firing, and gives them back to the pool by hand.
 */
#include <gmock/gmock.h>

#include "BattleFixture.h"
#include "platform/engine/Assets.h"
#include "src/battle/BulletEntityBase.h"
#include "src/battle/BulletVariants.h"
#include "src/runtime/Constant.h"

namespace BattleTest {
namespace {

using GameLogic::BulletData;
using GameLogic::BulletEntityBase;
using GameLogic::PropertyType;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

constexpr int EnemyMask = GameLogic::Constant::Layer::EnemyLayerMask;

class ProjectileTest : public BattleFixture {
protected:
    // The player stands at y = 20, away from the shots, which mostly fly along y = 0. If the spawn
    // fails, the fatal assertion here keeps the test body from running.
    void SetUp() override {
        BattleFixture::SetUp();
        m_Player = SpawnPlayer(0.0f, 20.0f);
        ASSERT_NE(m_Player, nullptr);
    }

    // Builds a shot owned by the player with no target and no extra damage type. The record is
    // either passed to Fire or, if it is just inspected, released by the test itself.
    BulletData* Shot(int row, Platform::Vector2 pos, Platform::Vector2 dir, double damage = 100.0,
                     float duration = BulletData::BulletDuration) {
        return BulletData::Create(Bullet(row), pos, damage, dir, EnemyMask, m_Player, nullptr, PropertyType::None,
                                  duration);
    }

    TestPlayer* m_Player = nullptr;
};

TEST_F(ProjectileTest, PenetratingShotHitsEveryEnemyOnItsLineOnceInLineOrder) {
    TestEnemy* near = SpawnEnemy(2.0f, 0.0f);
    TestEnemy* far = SpawnEnemy(3.0f, 0.0f);
    TestEnemy* later = SpawnEnemy(8.0f, 0.0f);
    BulletData* record = Shot(Ids::Straight, {0.0f, 0.0f}, {1.0f, 0.0f});
    record->MoveSpeed = 200.0f;  // 4 units a frame: both near enemies fall into one line cast
    record->SetPenetrate(true);
    ASSERT_NE(Fire(record), nullptr);

    // The enemies at 2 and 3 lie on the same 4-unit step, so their order has to come from the
    // distance along the line and not from the frame of the hit.
    Run(2);
    EXPECT_THAT(HitTargets(), ElementsAre(near->Id(), far->Id()));
    Run(10);
    EXPECT_THAT(HitTargets(), ElementsAre(near->Id(), far->Id(), later->Id()));
    EXPECT_EQ(Hits()[0].OwnerId, m_Player->Id());
    EXPECT_THAT(Hits()[0].Types, ElementsAre(PropertyType::PhysicalDamage));
}

TEST_F(ProjectileTest, BouncingShotTurnsToAnotherEnemyNeverBackToTheOneJustHitAndEndsAtTheLastHit) {
    TestEnemy* a = SpawnEnemy(2.0f, 0.0f);
    TestEnemy* b = SpawnEnemy(2.0f, 3.0f);
    BulletData* record = Shot(Ids::Straight, {0.0f, 0.0f}, {1.0f, 0.0f});
    // Two bounces make three hits: a, then b, then a again. Just the enemy hit last is excluded
    // from the search, so a is allowed once b has been struck. The third hit has no bounce left
    // and ends the shot.
    record->SetBounce(2);
    GameLogic::Entity* shot = Fire(record);
    ASSERT_NE(shot, nullptr);
    int shotId = shot->Id();

    Run(150);
    EXPECT_THAT(HitTargets(), ElementsAre(a->Id(), b->Id(), a->Id()));
    EXPECT_FALSE(Manager().HasEntity(shotId));
}

TEST_F(ProjectileTest, BounceWithoutAnotherEnemyInReachEndsTheShot) {
    TestEnemy* a = SpawnEnemy(2.0f, 0.0f);
    SpawnEnemy(2.0f, 6.0f);  // beyond the 5-unit search
    BulletData* record = Shot(Ids::Straight, {0.0f, 0.0f}, {1.0f, 0.0f});
    record->SetBounce(1);
    // The id is taken at once because the entity goes back to its pool when the shot ends; the
    // check below asks the manager by id.
    int shotId = Fire(record)->Id();
    Run(20);
    EXPECT_THAT(HitTargets(), ElementsAre(a->Id()));
    EXPECT_FALSE(Manager().HasEntity(shotId));
}

TEST_F(ProjectileTest, ExplosionHitsEachEntityOnceHoweverManyCollidersItHas) {
    TestEnemy* two = SpawnEnemy(0.5f, 0.0f, Ids::TwoColliderEnemy);
    TestEnemy* one = SpawnEnemy(-0.5f, 0.0f);
    SpawnEnemy(6.0f, 0.0f);  // outside the 3 x 3 capsule
    BulletData* record = Shot(Ids::Blast, {0.0f, 0.0f}, {1.0f, 0.0f});
    int blastId = Fire(record)->Id();
    // No frame has run yet, so this blast does its damage during the show. The order is left open,
    // since an area query has no line to sort along.
    EXPECT_THAT(HitTargets(), UnorderedElementsAre(two->Id(), one->Id()));

    Run(30);  // the blast lives as long as its 0.5 s clip
    // Still two hits after the blast's whole life: it strikes once and does not repeat while its
    // clip plays.
    EXPECT_EQ(Hits().size(), 2u);
    EXPECT_FALSE(Manager().HasEntity(blastId));
}

TEST_F(ProjectileTest, DelayedExplosionDamagesAfterItsDelayEvenWhileItsClipLoads) {
    TestEnemy* enemy = SpawnEnemy(0.0f, 0.0f);
    Fire(Shot(Ids::DelayedBlast, {0.0f, 0.0f}, {1.0f, 0.0f}));
    // 14 frames are 0.28 s and 16 are 0.32 s, which puts the delayed damage between the two.
    Run(14);
    EXPECT_TRUE(Hits().empty());
    Run(2);
    EXPECT_THAT(HitTargets(), ElementsAre(enemy->Id()));
}

TEST_F(ProjectileTest, HitExplosionReplacesTheHitAndTheBlastDoesTheDamage) {
    TestEnemy* enemy = SpawnEnemy(2.0f, 0.0f);
    BulletData* record = Shot(Ids::Straight, {0.0f, 0.0f}, {1.0f, 0.0f}, 40.0);
    record->SetHitExplosion(Ids::Blast);
    int shotId = Fire(record)->Id();
    Run(30);
    EXPECT_FALSE(Manager().HasEntity(shotId));
    // Exactly one hit: the shot reports none of its own when it starts a blast, otherwise the
    // enemy would be struck twice.
    ASSERT_THAT(HitTargets(), ElementsAre(enemy->Id()));
    EXPECT_TRUE(Hits()[0].Types.empty());  // the blast row has no damage type
}

TEST_F(ProjectileTest, HitExplosionWithoutItsRowIsLoggedAndTheBattleGoesOn) {
    Platform::LogCapture log;
    SpawnEnemy(2.0f, 0.0f);
    BulletData* record = Shot(Ids::Straight, {0.0f, 0.0f}, {1.0f, 0.0f});
    // No row has this id. The shot must still end and return its record, and no damage is done, as
    // the hit was handed to a blast that cannot be made.
    record->SetHitExplosion(999);
    int shotId = Fire(record)->Id();
    Run(30);
    EXPECT_FALSE(Manager().HasEntity(shotId));
    EXPECT_TRUE(Hits().empty());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "999"));
    EXPECT_EQ(Platform::ReferencePool::GetInfo<BulletData>().UsingReferenceCount, 0);
}

TEST_F(ProjectileTest, ChainLightningStrikesTheLastEightEnemiesInReach) {
    // Moves the owner to the spot the bolt is fired from, so that reach has a single centre
    // whichever of the two it is measured from.
    m_Player->CachedTransform().SetPosition({0.0f, 0.0f, 0.0f});
    std::vector<TestEnemy*> enemies;
    for (int i = 0; i < 12; ++i) enemies.push_back(SpawnEnemy(0.5f * static_cast<float>(i), 1.0f));
    SpawnEnemy(30.0f, 0.0f);  // out of reach, last in the list
    BulletData* record = Shot(Ids::Lightning, {0.0f, 0.0f}, {1.0f, 0.0f}, 50.0);
    auto* bolt = dynamic_cast<GameLogic::LightningchaninBullet*>(Fire(record));
    ASSERT_NE(bolt, nullptr);
    // Twelve enemies are in reach but eight are struck, and the one at 30 does not use up a place
    // although it is last in the list.
    EXPECT_EQ(bolt->EnemyNumber(), 8);
    std::vector<int> expected;
    // The list is walked from its end: indices 11 down to 4, which are eight enemies. Those
    // spawned first, 0 to 3, go unharmed even though they are nearest.
    for (int i = 11; i >= 4; --i) expected.push_back(enemies[static_cast<size_t>(i)]->Id());
    EXPECT_EQ(HitTargets(), expected);
    int boltId = bolt->Id();
    // The bolt lasts about 0.5 s, or 25 frames: it is there after 24 and gone by 27.
    Run(24);
    EXPECT_TRUE(Manager().HasEntity(boltId));
    Run(3);
    EXPECT_FALSE(Manager().HasEntity(boltId));
    EXPECT_EQ(Platform::ReferencePool::GetInfo<BulletData>().UsingReferenceCount, 0);
}

TEST_F(ProjectileTest, ChainLightningWithNobodyInReachShowsNothing) {
    SpawnEnemy(30.0f, 0.0f);
    m_Player->CachedTransform().SetPosition({0.0f, 0.0f, 0.0f});
    // With nobody in reach Fire itself yields null, and the record must already be back in its
    // pool.
    EXPECT_EQ(Fire(Shot(Ids::Lightning, {0.0f, 0.0f}, {1.0f, 0.0f})), nullptr);
    EXPECT_TRUE(Hits().empty());
    EXPECT_EQ(Platform::ReferencePool::GetInfo<BulletData>().UsingReferenceCount, 0);
}

TEST_F(ProjectileTest, LateClipLoadAfterAHideTouchesNothing) {
    BulletData* first = Shot(Ids::ClipShot, {0.0f, 0.0f}, {1.0f, 0.0f});
    GameLogic::Entity* shot = Fire(first);
    ASSERT_NE(shot, nullptr);
    Manager().HideEntity(shot->Id());  // before the clip arrives
    // The same pooled instance, shown again without a clip: its 2 s lifetime must not become the
    // 0.8 s of the first show's clip.
    auto* again = dynamic_cast<BulletEntityBase*>(Fire(Shot(Ids::Straight, {0.0f, 50.0f}, {1.0f, 0.0f})));
    // The test has no meaning unless the pool hands out the same instance, so this is a fatal
    // check.
    ASSERT_EQ(again, shot);
    Run(3);
    EXPECT_EQ(Platform::Assets::LoadCount("Clip_Once"), 0);
    // Three frames take 0.06 s off the default 2 s, leaving 1.94. A late clip that still acted
    // would have put its own length here.
    EXPECT_NEAR(again->ShowTime(), 2.0f - 3 * Dt, 1e-4f);
    Run(50);
    EXPECT_TRUE(again->IsShown());
    // The one record in use is that of the second show; the first went back with the hide.
    EXPECT_EQ(Platform::ReferencePool::GetInfo<BulletData>().UsingReferenceCount, 1);
}

TEST_F(ProjectileTest, NonLoopingClipSetsTheLifetime) {
    auto* shot = dynamic_cast<BulletEntityBase*>(Fire(Shot(Ids::ClipShot, {0.0f, 50.0f}, {1.0f, 0.0f})));
    ASSERT_NE(shot, nullptr);
    // The 0.8 s clip overrides the default 2 s: 40 frames, so the shot is there after 30 and gone
    // by 42.
    Run(30);
    EXPECT_TRUE(shot->IsShown());
    Run(12);
    EXPECT_FALSE(shot->IsShown());
}

TEST_F(ProjectileTest, ShotWhoseClipFailsEndsByItsLifetime) {
    Platform::LogCapture log;
    auto* shot = dynamic_cast<BulletEntityBase*>(Fire(Shot(Ids::MissingClipShot, {0.0f, 0.0f}, {1.0f, 0.0f},
                                                           100.0, 0.5f)));
    ASSERT_NE(shot, nullptr);
    int id = shot->Id();
    // Without its clip the shot does not become ready, but its 0.5 s still run: alive after 20
    // frames, ended by 30. Otherwise a failed load would leave it in the battle for good.
    Run(20);
    EXPECT_TRUE(Manager().HasEntity(id));
    EXPECT_FALSE(shot->IsReady());
    Run(10);
    EXPECT_FALSE(Manager().HasEntity(id));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Clip_Missing"));
}

TEST_F(ProjectileTest, FallerLandsWhereItsTargetStoodAndOneThatNeverLandsEndsByItsLifetime) {
    TestEnemy* enemy = SpawnEnemy(0.0f, 0.0f);
    BulletData* record = BulletData::Create(Bullet(Ids::Faller), {0.0f, 5.0f}, 10.0, {0.0f, -1.0f}, EnemyMask,
                                            m_Player, enemy, PropertyType::None);
    int fallerId = Fire(record)->Id();
    // The landing spot was fixed when the shot was fired, so moving the enemy does not move it.
    // The hit is decided by who is within the capsule at the landing.
    enemy->CachedTransform().SetPosition({0.0f, -0.2f, 0.0f});  // moved, but still inside the landing capsule
    // Moving a transform does not by itself update the collider; without this the landing query
    // could still see the enemy at its old place.
    Platform::PhysicsWorld::Instance().SyncTransforms();
    Run(30);
    EXPECT_THAT(HitTargets(), ElementsAre(enemy->Id()));
    EXPECT_TRUE(Manager().HasEntity(fallerId));  // the impact lingers
    Run(30);
    EXPECT_FALSE(Manager().HasEntity(fallerId));

    // Flying sideways it never gets below its target's spot.
    BulletData* stray = BulletData::Create(Bullet(Ids::Faller), {0.0f, 5.0f}, 10.0, {1.0f, 0.0f}, EnemyMask,
                                           m_Player, enemy, PropertyType::None, 1.0f);
    // Its direction is level, so it stays at y = 5 and does not land. Its 1 s is 50 frames: shown
    // at 49, gone by 51.
    int strayId = Fire(stray)->Id();
    Run(49);
    EXPECT_TRUE(Manager().HasEntity(strayId));
    Run(2);
    EXPECT_FALSE(Manager().HasEntity(strayId));
}

TEST_F(ProjectileTest, HomingShotTurnsTowardsItsTargetAndFliesOnWhenItIsGone) {
    TestEnemy* enemy = SpawnEnemy(0.0f, 4.0f);
    BulletData* record = BulletData::Create(Bullet(Ids::Homing), {0.0f, 0.0f}, 10.0, {1.0f, 0.0f}, EnemyMask,
                                            m_Player, enemy, PropertyType::None);
    // The default duration was passed, and the row's homing turned it into 3 s.
    EXPECT_FLOAT_EQ(record->Duration(), 3.0f);
    auto* shot = dynamic_cast<BulletEntityBase*>(Fire(record));
    // Fired to the right at an enemy straight above, the shot can hit only by turning. 60 frames
    // are 1.2 s, well short of its 3 s, so it is the hit that ends it.
    Run(60);
    EXPECT_THAT(HitTargets(), ElementsAre(enemy->Id()));
    EXPECT_TRUE(shot->IsShown() == false);
}

// ---- records ----

TEST_F(ProjectileTest, LifetimeFollowsTheRowsHomingOnlyForTheDefaultDuration) {
    struct Case {
        int Row;
        float Duration;
        float Expected;
    } cases[] = {{Ids::Homing, BulletData::BulletDuration, 3.0f},
                 {Ids::Homing, 2.5f, 2.5f},
                 {Ids::Straight, BulletData::BulletDuration, 2.0f}};
    for (const Case& c : cases) {
        BulletData* record = Shot(c.Row, {}, {1.0f, 0.0f}, 1.0, c.Duration);
        EXPECT_FLOAT_EQ(record->Duration(), c.Expected) << c.Row << " " << c.Duration;
        // These records are not fired, so no entity will return them; without this they would stay
        // counted as in use.
        Platform::ReferencePool::Release(record);
    }
}

TEST_F(ProjectileTest, OwnerBonusesAndTheCriticalRollAreFixedAtCreation) {
    m_Player->Properties = {{PropertyType::DamageAdd, 50.0f},
                            {PropertyType::Critical, 100.0f},
                            {PropertyType::CriticalDamage, 100.0f},
                            {PropertyType::PhysicalDamage, 10.0f},
                            {PropertyType::FireDamage, 20.0f}};
    // Worked through: 100 x 1.5 for the added damage, x 2 for the certain critical, x 1.1 for the
    // row's physical damage and x 1.2 for the extra fire type, which is 396.
    BulletData* record = BulletData::Create(Bullet(Ids::Straight), {}, 100.0, {1.0f, 0.0f}, EnemyMask, m_Player,
                                            nullptr, PropertyType::FireDamage);
    EXPECT_TRUE(record->IsCritical());
    EXPECT_NEAR(record->Damage().ToDouble(), 100.0 * 1.5 * 2.0 * 1.1 * 1.2, 1e-6);
    m_Player->Properties.clear();  // later changes of the owner do not reach a fired shot
    EXPECT_NEAR(record->Damage().ToDouble(), 396.0, 1e-6);
    Platform::ReferencePool::Release(record);

    // For true damage the number is a share and not an amount, so 0.1 has to reach the record
    // unchanged.
    BulletData* trueShot = BulletData::Create(Bullet(Ids::Straight), {}, 0.1, {1.0f, 0.0f}, EnemyMask, m_Player,
                                              nullptr, PropertyType::FireDamage, 2.0f, -1, true);
    EXPECT_FALSE(trueShot->IsCritical());
    EXPECT_DOUBLE_EQ(trueShot->Damage().ToDouble(), 0.1);
    Platform::ReferencePool::Release(trueShot);
}

TEST_F(ProjectileTest, TrueDamageTakesAShareOfMaximumHealthWithoutDamageTypes) {
    TestEnemy* enemy = SpawnEnemy(2.0f, 0.0f);
    BulletData* record = BulletData::Create(Bullet(Ids::Straight), {0.0f, 0.0f}, 0.1, {1.0f, 0.0f}, EnemyMask,
                                            m_Player, nullptr, PropertyType::FireDamage, 2.0f, -1, true);
    Fire(record);
    Run(20);
    ASSERT_THAT(HitTargets(), ElementsAre(enemy->Id()));
    // A share of 0.1 yields 100, so this enemy's maximum health is 1000. The types stay empty
    // although fire was passed at creation.
    EXPECT_NEAR(Hits()[0].Damage, 100.0, 1e-6);
    EXPECT_TRUE(Hits()[0].IsRealy);
    EXPECT_TRUE(Hits()[0].Types.empty());
}

TEST_F(ProjectileTest, CapsuleOffsetFollowsTheHorizontalPartOfTheDirection) {
    struct Case {
        Platform::Vector2 Dir;
        float X;
    } cases[] = {{{0.6f, 0.8f}, 0.6f}, {{-1.0f, 0.0f}, -1.0f}, {{1.0f, 0.0f}, 1.0f}};
    // The horizontal offset is scaled by the direction's X, sign included, so the capsule lies
    // ahead of the shot on either side. The height of 0.5 does not depend on the direction.
    for (const Case& c : cases) {
        BulletData* record = Shot(Ids::Straight, {}, c.Dir);
        EXPECT_FLOAT_EQ(record->ExplosionOffset().X, c.X);
        EXPECT_FLOAT_EQ(record->ExplosionOffset().Y, 0.5f);
        Platform::ReferencePool::Release(record);
    }
}

TEST_F(ProjectileTest, CopyCarriesTheSourcesHitTermsAndTakesTheNewRowsShape) {
    // Each argument differs from its default, a target and a 1.5 s duration among them, so a value
    // wrongly carried over or wrongly reset shows up below.
    BulletData* source = BulletData::Create(Bullet(Ids::Straight), {}, 0.25, {1.0f, 0.0f}, EnemyMask, m_Player,
                                            m_Player, PropertyType::IceDamage, 1.5f, 77, true);
    source->SetPenetrate(true);
    source->SetBounce(3);
    source->SetHitExplosion(Ids::Blast);
    BulletData* copy = BulletData::Copy(Bullet(Ids::Blast), {2.0f, 3.0f}, {-1.0f, 0.0f}, *source);
    EXPECT_EQ(copy->Id(), Ids::Blast);
    EXPECT_EQ(copy->OwnerId(), m_Player->Id());
    EXPECT_EQ(copy->SkillId(), 77);
    EXPECT_EQ(copy->Layer(), EnemyMask);
    EXPECT_TRUE(copy->TrueDamage());
    // The damage is taken over as it stands. Applying the owner's bonuses again would count them
    // twice.
    EXPECT_DOUBLE_EQ(copy->Damage().ToDouble(), 0.25);
    EXPECT_EQ(copy->IsCritical(), source->IsCritical());
    EXPECT_EQ(copy->DamageType(), PropertyType::IceDamage);
    EXPECT_EQ(copy->Position(), Platform::Vector3(2.0f, 3.0f, 0.0f));
    EXPECT_FLOAT_EQ(copy->ExplosionRange().X, 3.0f);
    // From here on come the terms a copy must not inherit: piercing, bounces, the follow-up blast,
    // the target and the duration. With a blast id of 0 a copied blast has no further blast to
    // start.
    EXPECT_FALSE(copy->Penetrate());
    EXPECT_EQ(copy->Bounce(), -1);
    EXPECT_EQ(copy->HitExplosionId(), 0);
    EXPECT_EQ(copy->Target(), nullptr);
    EXPECT_FLOAT_EQ(copy->Duration(), BulletData::BulletDuration);
    // Copy leaves its source alone, so the two records are released separately.
    Platform::ReferencePool::Release(source);
    Platform::ReferencePool::Release(copy);
}

TEST_F(ProjectileTest, EveryControllerNameResolvesToALogic) {
    // Logic types are looked up by these strings at run time, so the compiler cannot notice a
    // renamed or unregistered class. A new logic that is to be found by name belongs in this list.
    for (const char* name :
         {"GameLogic.BulletEntityBase", "GameLogic.AroundBullet", "GameLogic.BossWindBullet",
          "GameLogic.CircleRangeBullet", "GameLogic.ExplosionEntity", "GameLogic.FocusBackBullet",
          "GameLogic.FollowBullet", "GameLogic.LaserRayBullet", "GameLogic.LightningchaninBullet",
          "GameLogic.LowSpeedEntity", "GameLogic.NotMoveBullet", "GameLogic.RangeFlyBullet",
          "GameLogic.TargetPosBulletEndAnimEntity", "GameLogic.TargetPosBulletEntity", "GameLogic.VFXEntity",
          "GameLogic.ChildVFXEntity", "GameLogic.VFXBuffEntity", "GameLogic.DelayHideEntity",
          "GameLogic.BattleMapEntity", "GameLogic.MapEntity"}) {
        EXPECT_TRUE(GameLogic::EntityExtension::LogicType(name).Valid()) << name;
    }
    // Shows that Valid can fail, without which the loop above would prove nothing.
    EXPECT_FALSE(GameLogic::EntityExtension::LogicType("GameLogic.NoSuchBullet").Valid());
}

}  // namespace
}  // namespace BattleTest
