// The archer's circling blades (2027) and arrow rain (2032): the ring, the pull, the thrown blades,
// the falling arrows, their blasts and the stacking mark.
#include <cmath>
#include <vector>

#include "src/battle/interfaces/IBossEnemy.h"
#include "src/skills/core/BuffHandleBase.h"
#include "src/skills/ranged/ArcherAreaSkills.h"
#include "tests/src/skills/ranged/RangedFixture.h"

namespace GameLogic::RangedTest {
namespace {

// Checks the circling blades and the arrow rain by the shots they show and by what they do to
// nearby units. A test learns runes, places enemies, builds the handle with Make and casts; Run
// then lets the queued shots appear in Shots(). Hits are also fed in directly through Hit, which
// tests the on-hit runes without a projectile having to land. This type is an ordinary fake unit
// that also carries the boss interface, so that the pull can be seen to spare it.
class FakeBoss : public FakeUnit, public IBossEnemy {};

class ArcherAreaTest : public RangedFixture {
protected:
    std::vector<Testing::Json> SkillRows() const override {
        // The columns mean different things per row. 2027 reads SkillValues as damage in percent
        // and SkillNumber as the blade count, while 2032 reads SkillValues as its ten arrows and
        // BaseRadio as the damage, 40 %.
        return {
            SkillRow(2027, {{"SkillHandle", "ArcherSkillHandle_2027"}, {"SkillValues", {50}}, {"SkillNumber", 4},
                            {"SkillEntity", "2027"}, {"Cd", 8.0}, {"Duration", 5.0}, {"SkillGroup", 1}}),
            SkillRow(2030, {{"SkillValues", {20}}, {"SkillEntity", "2030"}, {"BaseRadio", 30}, {"Duration", 2.0},
                            {"BuffFloor", 1}}),
            SkillRow(2061, {{"SkillValues", {15}}, {"BuffProperty", "DamageReduce"}}),
            SkillRow(2031, {{"SkillValues", {60}}, {"BaseRadio", 100}, {"SkillNumber", 3}}),
            SkillRow(2032, {{"SkillHandle", "ArcherSkillHandle_2032"}, {"SkillValues", {10}}, {"BaseRadio", 40},
                            {"SkillEntity", "2032"}, {"Cd", 6.0}, {"SkillGroup", 1}}),
            SkillRow(2033, {{"SkillValues", {150}}, {"BaseRadio", 20}, {"SkillEntity", "2033"}}),
            SkillRow(2035, {{"SkillValues", {10}}, {"BuffFloor", 3}}),
        };
    }
    // The projectile rows that the SkillEntity texts above point to, along with the basic arrow
    // 2000.
    std::vector<int> BulletIds() const override { return {2000, 2027, 2030, 2032, 2033}; }
    FakeUnit* ShowBoss(float x) {
        auto& entities = Platform::EntityManager::Instance();
        // The boss is shown through the entity manager under its own logic type, then handled as a
        // FakeUnit like the other enemies.
        auto* boss = dynamic_cast<FakeUnit*>(entities.ShowEntity(
            entities.GenerateSerialId(), Platform::EntityLogicType::Of<FakeBoss>("Test.FakeBoss"), "Unit", "Enemy",
            nullptr));
        boss->CachedTransform().SetPosition({x, 0.0f, 0.0f});
        // Adding it to Enemies puts the boss in the same list as the ordinary enemies.
        Enemies.push_back(boss);
        return boss;
    }
    // Frames of the rain's own update, each a little over its interval.
    static void Rain(ArcherSkillHandle_2032* rain, int frames) {
        // One call drops one arrow, so the number of frames is also the number of arrows while the
        // rain lasts.
        for (int i = 0; i < frames; ++i) rain->SkillUpdate(0.11f);
    }
};

TEST_F(ArcherAreaTest, TheBladesStartEvenlyRoundTheArcher) {
    auto* blades = Make<ArcherSkillHandle_2027>(2027);
    ASSERT_NE(blades, nullptr);
    blades->CastSkill();
    Run(1);
    ASSERT_EQ(Shots().size(), 4u);
    // Four blades share the circle, 360 / 4 = 90 degrees apart.
    const float angles[] = {0.0f, 90.0f, 180.0f, 270.0f};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ShownShot& s = Shots()[i];
        EXPECT_TRUE(s.Orbit);
        EXPECT_FLOAT_EQ(s.Angle, angles[i]);
        EXPECT_FLOAT_EQ(s.Radius, 2.5f);
        EXPECT_FLOAT_EQ(s.Size, 1.0f);
        EXPECT_EQ(s.Type, PropertyType::RangeDamage);
        EXPECT_EQ(s.SkillId, 2027);
        EXPECT_NEAR(s.Start.Magnitude(), 2.5f, 1e-5f);
        EXPECT_NEAR(s.Damage, 50.0, 1e-4);
    }
    EXPECT_NEAR(Shots()[1].Start.X, -2.5f, 1e-5f) << "counter-clockwise from straight up";
    // With casting allowed and the cooldown at zero, the blades still in the air are what keeps
    // the skill from being ready.
    Career->CanCast = true;
    blades->SetLeftCDTime(0.0f);
    EXPECT_FALSE(blades->SkillReady()) << "no new ring while the blades circle";
}

TEST_F(ArcherAreaTest, TheLargerBladesPullEnemiesInTheBandAndBuffTheArcher) {
    Learn(2030);
    // 2061 counts as worn equipment, not as a learned talent, so it is entered in the shared
    // equipment data.
    EquipSkillData::Data[2061] = 1;
    FakeUnit* inBand = Sturdy(3.0f);
    FakeUnit* tooNear = Sturdy(1.9f);
    FakeUnit* tooFar = Sturdy(3.7f);
    // The boss stands as far out as inBand, on the other side, so distance cannot explain why it
    // stays put.
    FakeUnit* boss = ShowBoss(-3.0f);
    auto* blades = Make<ArcherSkillHandle_2027>(2027);
    ASSERT_NE(blades, nullptr);
    // 2030 enlarges by its 20 %: 1 + 20 / 100 = 1.2.
    EXPECT_FLOAT_EQ(blades->Size(), 1.2f);
    EXPECT_EQ(blades->AttackSkillBuffId(), 2030);
    blades->CastSkill();
    BuffHandleBase* buff = nullptr;
    // The buff is filed under the blades' id 2027, although 2061 is what grants it.
    ASSERT_TRUE(Career->TryGetBuff(2027, buff)) << "the archer's buff while the blades circle";
    // Updating the handle directly moves the enemies for exactly a quarter second; 3.0 ends at
    // 2.5, the radius of the ring.
    blades->SkillUpdate(0.25f);
    EXPECT_NEAR(PosOf(inBand).X, 2.5f, 1e-5f);
    EXPECT_FLOAT_EQ(PosOf(tooNear).X, 1.9f);
    EXPECT_FLOAT_EQ(PosOf(tooFar).X, 3.7f);
    EXPECT_FLOAT_EQ(PosOf(boss).X, -3.0f);
    Run(1);
    ASSERT_FALSE(Shots().empty());
    EXPECT_EQ(Shots()[0].Row, 2030);
    EXPECT_FLOAT_EQ(Shots()[0].Size, 1.2f);
}

TEST_F(ArcherAreaTest, OnlyTheCirclingBladesThrowBlades) {
    Learn(2031);
    auto* blades = Make<ArcherSkillHandle_2027>(2027);
    ASSERT_NE(blades, nullptr);
    FakeUnit* enemy = Sturdy(2.5f);
    // Both hits carry the id 2031 and differ in damage type alone. If a RemoteDamage hit threw
    // blades as well, thrown blades would set off further throws without end.
    Hit(enemy, 10.0, 2031, false, {PropertyType::RemoteDamage});  // a thrown blade's hit
    Run(1);
    EXPECT_TRUE(Shots().empty());
    Hit(enemy, 10.0, 2031, false, {PropertyType::RangeDamage});
    Run(1);
    ASSERT_EQ(Shots().size(), 3u);
    for (const ShownShot& s : Shots()) {
        EXPECT_EQ(s.Type, PropertyType::RemoteDamage);
        EXPECT_TRUE(s.Penetrate);
        EXPECT_FLOAT_EQ(s.Size, 0.5f);
        EXPECT_FLOAT_EQ(s.Radius, 0.0f);
        EXPECT_FLOAT_EQ(s.Duration, 2.0f);
        // A thrown blade deals 60 % of a circling blade's 50, which is 30.
        EXPECT_NEAR(s.Damage, 50.0 * 0.6, 1e-4);
        EXPECT_NEAR(s.Dir.Magnitude(), 1.0f, 1e-5f);
    }
}

TEST_F(ArcherAreaTest, TheRainDropsItsArrowsAndStopsWhenNoEnemyIsLeft) {
    for (bool lastDies : {false, true}) {
        SCOPED_TRACE(lastDies ? "the last enemy dies after four arrows" : "all ten");
        FakeUnit* enemy = Sturdy(2.0f, 0.0f);
        auto* rain = Make<ArcherSkillHandle_2032>(2032);
        ASSERT_NE(rain, nullptr);
        rain->CastSkill();
        EXPECT_EQ(rain->ShootNumber(), 10);
        Rain(rain, 4);
        if (lastDies) enemy->Dead = true;
        // Four and eight frames make twelve, more than the ten arrows, so the rain has to end by
        // itself in both cases.
        Rain(rain, 8);
        EXPECT_FALSE(rain->IsAttacking());
        Run(1);
        ASSERT_EQ(Shots().size(), lastDies ? 4u : 10u);
        const ShownShot& s = Shots()[0];
        EXPECT_TRUE(s.Falling);
        EXPECT_EQ(s.Target, enemy);
        EXPECT_EQ(s.Type, PropertyType::RemoteDamage);
        EXPECT_NEAR(s.Damage, 100.0 * 0.4, 1e-4) << "the ratio comes from BaseRadio";
        EXPECT_NEAR(s.Start.Y, 6.0f, 1e-5f);
        // The arrows start 6 above the target and scatter up to 0.3 to either side; the small
        // extra allows for float rounding.
        EXPECT_LE(std::fabs(s.Start.X - 2.0f), 0.3f + 1e-5f);
        EXPECT_FLOAT_EQ(s.ExplosionRadio, -1.0f) << "no blast without 2033";
        // The old enemy stays in the list, so it must be dead before the next pass or the new rain
        // could aim at it.
        enemy->Dead = true;
        Career->Clear();
        Career.reset();
        // The shots are kept in a static list; without this the second pass would count 14 instead
        // of 4.
        ShotProbe::Shown.clear();
    }
}

TEST_F(ArcherAreaTest, TheLightningArrowBlastsAndTheMarkStacks) {
    Learn(2033);
    Learn(2035);
    FakeUnit* enemy = Sturdy(2.0f);
    auto* rain = Make<ArcherSkillHandle_2032>(2032);
    ASSERT_NE(rain, nullptr);
    rain->CastSkill();
    Rain(rain, 1);
    Run(1);
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_EQ(Shots()[0].Row, 2033);
    // 2033 reads BaseRadio 20 as a radius of 0.2, and its value of 150 as 1.5 times damage for the
    // blast.
    EXPECT_FLOAT_EQ(Shots()[0].ExplosionRadio, 0.2f);
    EXPECT_FLOAT_EQ(Shots()[0].ExplosionDamageAdd, 1.5f);
    for (int i = 0; i < 5; ++i) Hit(enemy, 10.0, 2032);
    EXPECT_EQ(RangedHit::FloorsOf(enemy, 2035), 3);
    // A hit is raised by the marks that earlier hits left, 10 % each, so the first deals 10. The
    // fourth already sees three marks, the cap, and the fifth gains nothing more.
    const std::vector<double> expected = {10.0, 11.0, 12.0, 13.0, 13.0};
    ASSERT_EQ(enemy->Applied.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(enemy->Applied[i], expected[i], 1e-4) << i;
}

}  // namespace
}  // namespace GameLogic::RangedTest
