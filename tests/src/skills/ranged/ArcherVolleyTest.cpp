// The archer's volley (2009) and fan (2016): timing, offsets and aim of the arrows, the marks,
// pushes and blasts of the volley's runes, the fan's angles, waves, lock-out and hit factors.
#include <cmath>
#include <vector>

#include "src/skills/core/BuffHandleBase.h"
#include "src/skills/ranged/ArcherVolleySkills.h"
#include "tests/src/skills/ranged/RangedFixture.h"

namespace GameLogic::RangedTest {
namespace {

// Casts the volley and the fan, lets frames pass, and compares the recorded shots with the
// expected start, direction, frame and damage. Hits are also dealt directly, without an arrow in
// flight, to check marks, pushes, follow-ups and damage factors. Some runes are learned and others
// are entered as equipment, and both have to be set before Make creates the handle. Skill data,
// equipment and recorded shots outlive a single case, so loops clear whatever could leak into the
// next round.
constexpr float ToDegrees = 180.0f / 3.14159265f;

// The angle is signed and measured from the positive X axis: (4, 0) gives 0, (1, 1) gives 45 and
// (1, -1) gives -45 degrees.
float Heading(Platform::Vector2 d) { return std::atan2(d.Y, d.X) * ToDegrees; }

class ArcherVolleyTest : public RangedFixture {
protected:
    std::vector<Testing::Json> SkillRows() const override {
        return {
            SkillRow(2009, {{"SkillHandle", "ArcherSkillHandle_2009"}, {"SkillValues", {100}}, {"SkillNumber", 4},
                            {"SkillEntity", "2009"}, {"Cd", 5.0}, {"SkillGroup", 1}, {"Duration", 2.0}}),
            SkillRow(2011, {{"SkillValues", {10}}, {"Duration", 3.0}, {"BuffFloor", 5}}),
            SkillRow(2064, {{"SkillValues", {50}}, {"BaseRadio", 20}}),
            SkillRow(2012, {{"SkillValues", {100}}}),
            SkillRow(2013, {{"SkillValues", {10}}}),
            SkillRow(2015, {{"SkillValues", {200}}, {"BaseRadio", 100}, {"SkillEntity", "2015"}}),
            SkillRow(2087, {{"SkillValues", {0}}, {"BaseRadio", 50}}),
            SkillRow(2016, {{"SkillHandle", "ArcherSkillHandle_2016"}, {"SkillValues", {100}}, {"SkillNumber", 5},
                            {"AoeAngle", 60.0}, {"SkillEntity", "2016"}, {"Cd", 3.0}, {"SkillGroup", 1},
                            {"Range", 6.0}}),
            SkillRow(2017, {{"SkillValues", {0}}, {"SkillEntity", "2016"}, {"SkillNumber", 1}, {"AoeAngle", 60.0}}),
            SkillRow(2020, {{"SkillValues", {0}}, {"SkillEntity", "2016"}, {"AoeAngle", 60.0}, {"SkillNumber", 3}}),
            SkillRow(2021, {{"SkillValues", {100}}}),
            SkillRow(2022, {{"SkillValues", {50}}}),
            SkillRow(2085, {{"SkillValues", {2}}, {"EffectSkillId", 2022}}),
        };
    }
    std::vector<int> BulletIds() const override { return {2000, 2009, 2015, 2016}; }
    // The old target is dropped first, so that the search which follows can settle on the enemy
    // just placed. The enemy must already exist when CheckEnemy runs.
    FakeUnit* Aimed(float x, float y) {
        FakeUnit* enemy = Sturdy(x, y);
        Career->ClearTargetEnemy();
        Career->CheckEnemy();
        return enemy;
    }
};

TEST_F(ArcherVolleyTest, TheVolleyAlternatesSidesOverOneSecondAndKeepsTheLastAim) {
    auto* volley = Make<ArcherSkillHandle_2009>(2009);
    ASSERT_NE(volley, nullptr);
    // Four arrows share one second, so each waits 1 / 4 = 0.25 s. The row's Duration of 2.0 plays
    // no part in this.
    EXPECT_FLOAT_EQ(volley->IntervalTime(), 0.25f);
    FakeUnit* enemy = Aimed(5.0f, 1.0f);
    volley->CastSkill();
    Run(2);
    enemy->Dead = true;  // the target dies during the volley
    Career->ClearTargetEnemy();
    // Together with the two frames before, this is two seconds, well past the last arrow.
    Run(6);
    ASSERT_EQ(Shots().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ShownShot& s = Shots()[i];
        EXPECT_EQ(s.Row, 2009);
        EXPECT_EQ(s.Type, PropertyType::RemoteDamage);
        EXPECT_FALSE(s.Penetrate);
        // The arrows start 0.3 below and above the bow's height of 1, with the even ones below.
        EXPECT_NEAR(s.Start.Y, i % 2 == 0 ? 0.7f : 1.3f, 1e-5f);
        EXPECT_NEAR(s.Dir.X, 5.0f, 1e-5f) << "aimed at the last position seen";
        // The aim is taken from the bow and not from the shifted start, so the arrows fly
        // parallel. Aiming from 0.7 would give a Y of 0.3 here.
        EXPECT_NEAR(s.Dir.Y, 0.0f, 1e-5f);
        if (i > 0) EXPECT_EQ(s.Frame - Shots()[i - 1].Frame, 1) << "a quarter second apart";
    }
}

TEST_F(ArcherVolleyTest, TheMarkStacksAndTheFollowUpsNeed2064) {
    for (bool with2064 : {false, true}) {
        SCOPED_TRACE(with2064);
        Role->SkillData.clear();
        // The equipment is static data, so it is emptied before each round decides whether 2064 is
        // worn.
        EquipSkillData::Data.clear();
        Learn(2011);
        Learn(2012);
        if (with2064) EquipSkillData::Data[2064] = 1;
        auto* volley = Make<ArcherSkillHandle_2009>(2009);
        ASSERT_NE(volley, nullptr);
        FakeUnit* enemy = Sturdy(3.0f);
        Hit(enemy, 100.0, 2009);
        Hit(enemy, 100.0, 2009);
        EXPECT_EQ(RangedHit::FloorsOf(enemy, 2011), 2);
        EXPECT_GT(enemy->Repel.SqrMagnitude(), 0.0f) << "always pushed back at 100 %";
        // Two skill hits, and with 2064 a physical follow-up of 50 % and one of 20 % after each.
        EXPECT_EQ(enemy->Applied.size(), with2064 ? 6u : 2u);
        if (with2064) {
            // The follow-up stands at index 0, so it is applied before the hit that caused it. It
            // is half of 100, raised by the mark's 10 %: 55.
            EXPECT_NEAR(enemy->Applied[0], 100.0 * 0.5 * 1.1, 1e-3) << "the follow-up meets the fresh mark";
            EXPECT_EQ(enemy->AppliedTypes[0], (std::vector<PropertyType>{PropertyType::PhysicalDamage}));
        }
        enemy->Dead = true;
        Career->Clear();
        Career.reset();
    }
}

TEST_F(ArcherVolleyTest, TheIceBlastLeavesFromTheHitAtItsSizeAndFactor) {
    Learn(2015);
    Learn(2013);
    EquipSkillData::Data[2087] = 1;
    auto* volley = Make<ArcherSkillHandle_2009>(2009);
    ASSERT_NE(volley, nullptr);
    FakeUnit* enemy = Sturdy(3.0f);
    // The hit deals 10, yet the blast below carries 220, so its damage does not come from the hit.
    Hit(enemy, 10.0, 2009);
    Run(1);
    ASSERT_EQ(Shots().size(), 1u);
    const ShownShot& blast = Shots()[0];
    EXPECT_EQ(blast.Row, 2015);
    EXPECT_EQ(blast.Type, PropertyType::RangeDamage);
    EXPECT_EQ(blast.SkillId, -1);
    // 100 is raised by the 10 % of 2013 and then doubled by the 200 % of 2015, which makes 220.
    EXPECT_NEAR(blast.Damage, 100.0 * 1.1 * 2.0, 1e-3);
    // The worn 2087 adds its BaseRadio of 50 %, so the size is 1 + 0.5.
    EXPECT_FLOAT_EQ(blast.ExplosionRangeAdd, 1.5f);
    EXPECT_FLOAT_EQ(blast.Duration, 2.0f);
}

TEST_F(ArcherVolleyTest, TheFanSpreadsItsArrowsAboutTheAim) {
    struct Case {
        const char* name;
        std::vector<int> talents;
        std::vector<float> turns;
    };
    // Five arrows leave four gaps in 60 degrees, so they stand 15 apart from -30 to 30. A single
    // arrow has no gap to divide by and flies straight along the aim.
    for (const Case& c : {Case{"five arrows over 60 degrees", {}, {-30.0f, -15.0f, 0.0f, 15.0f, 30.0f}},
                          Case{"one arrow", {2017}, {0.0f}}}) {
        SCOPED_TRACE(c.name);
        Role->SkillData.clear();
        for (int id : c.talents) Learn(id);
        auto* fan = Make<ArcherSkillHandle_2016>(2016);
        ASSERT_NE(fan, nullptr);
        // At the bow's height the aim has a heading of 0, so each arrow's heading equals its turn.
        Aimed(4.0f, 1.0f);  // level with the bow
        fan->CastSkill();
        Run(2);
        ASSERT_EQ(Shots().size(), c.turns.size());
        for (size_t j = 0; j < c.turns.size(); ++j) {
            EXPECT_NEAR(Heading(Shots()[j].Dir), c.turns[j], 1e-3f) << j;
            EXPECT_TRUE(Shots()[j].Penetrate);
        }
        // Shots are collected across casts; without clearing, the next case would count these
        // arrows too.
        ShotProbe::Shown.clear();
        Enemies.back()->Dead = true;
        Career->Clear();
        Career.reset();
    }
}

TEST_F(ArcherVolleyTest, WavesComeApartAndTheLockOutFollowsAttackSpeed) {
    Learn(2020);
    View.Unit->Base[P::AttackSpeed] = 140;
    auto* fan = Make<ArcherSkillHandle_2016>(2016);
    ASSERT_NE(fan, nullptr);
    EXPECT_EQ(fan->ShootWave(), 3);
    Aimed(4.0f, 1.0f);
    Career->CanCast = true;
    // The update casts the fan by itself here, which shows in the cooldown that has begun.
    fan->SkillUpdate(0.25f);
    EXPECT_GT(fan->LeftCDTime(), 0.0f) << "cast";
    // 280 / (140 + 280) x 0.6 = 0.4 s of lock-out, even with the cooldown over.
    fan->SetLeftCDTime(0.0f);
    EXPECT_FALSE(fan->SkillReady());
    // Casting is switched off before the frames run, so that a second fan cannot add its arrows to
    // the count.
    Career->CanCast = false;
    Run(4);
    std::vector<int> frames;
    for (const ShownShot& s : Shots())
        if (s.Row == 2016) frames.push_back(s.Frame);
    // Three waves of five arrows make 15. Indexes 0, 5 and 10 are the first arrows of the waves,
    // and their frames have to rise.
    ASSERT_EQ(frames.size(), 15u);
    EXPECT_LT(frames[0], frames[5]);
    EXPECT_LT(frames[5], frames[10]);
}

TEST_F(ArcherVolleyTest, TheFansHitFactors) {
    struct Case {
        const char* name;
        std::vector<int> talents;
        std::vector<int> worn;
        bool hindered;
        bool critical;
        float hitX;  // where the hit lands, the archer at the origin
        double factor;
    };
    // The unit is kept through all cases, so this one setting holds for the whole table.
    View.Unit->Base[P::CriticalDamage] = 100;
    // The fan's range is 6, so 2021 doubles the hit at 0.5 and leaves the one at 6.5 alone. Row
    // 2022 gives 1 + 50 / 100 = 1.5, and needs the enemy hindered. With 2085 the factor is 2.0; on
    // a critical hit it is divided by 1 + 100 / 100 and ends at 1.0.
    const std::vector<Case> cases = {
        {"point blank", {2021}, {}, false, false, 0.5f, 2.0},
        {"beyond the range", {2021}, {}, false, false, 6.5f, 1.0},
        {"hindered", {2022}, {}, true, false, 1.0f, 1.5},
        {"not hindered", {2022}, {}, false, false, 1.0f, 1.0},
        // The critical bonus (100 %) is divided out of the factor.
        {"2085 on a critical hit", {2022}, {2085}, true, true, 1.0f, 1.0},
        {"2085 on a plain hit", {2022}, {2085}, true, false, 1.0f, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Role->SkillData.clear();
        EquipSkillData::Data.clear();
        for (int id : c.talents) Learn(id);
        for (int id : c.worn) EquipSkillData::Data[id] = 1;
        ASSERT_NE(Make<ArcherSkillHandle_2016>(2016), nullptr);
        FakeUnit* enemy = Sturdy(c.hitX);
        if (c.hindered) enemy->AddBuffState(1, BuffType::Electrify, nullptr, 5.0f, 1, nullptr, "");
        // The landing point is given explicitly, and the id 2016 marks the hit as the fan's own.
        DamageData* data = DamageData::Create(Platform::LargeNumber(10.0), Avatar->Id(), enemy, false,
                                              {c.hitX, 0.0f}, c.critical, 2016, false);
        enemy->DoDamage(data);
        EXPECT_NEAR(enemy->Applied.at(0), 10.0 * c.factor, 1e-4);
        enemy->Dead = true;
        Career->Clear();
        Career.reset();
    }
}

}  // namespace
}  // namespace GameLogic::RangedTest

namespace GameLogic::RangedTest {
namespace {

// With the usual range of 6 a hit at 0.5 would be doubled by 2021. A range of 0 has to switch the
// bonus off, so the 10 damage arrives unchanged.
TEST_F(ArcherVolleyTest, AFanWithoutARangeGivesNoDistanceBonus) {
    std::vector<Testing::Json> rows = SkillRows();
    for (auto& row : rows)
        if (row["Id"] == 2016) row["Range"] = 0.0;
    // The handle is made from the table in force at that moment, so the changed row is set first.
    SetSkills(rows);
    Learn(2021);
    ASSERT_NE(Make<ArcherSkillHandle_2016>(2016), nullptr);
    FakeUnit* enemy = Sturdy(0.5f);
    DamageData* data = DamageData::Create(Platform::LargeNumber(10.0), Avatar->Id(), enemy, false, {0.5f, 0.0f},
                                          false, 2016, false);
    enemy->DoDamage(data);
    EXPECT_DOUBLE_EQ(enemy->Applied.at(0), 10.0);
}

}  // namespace
}  // namespace GameLogic::RangedTest
