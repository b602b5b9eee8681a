// The assassin's basic attack: the attack fields its runes write, the cast window of 9131, and the
// splinters, strikes from afar, bleeding and boss bonus its hits bring.
#include <cmath>
#include <string>
#include <vector>

#include "src/skills/assassin/AssassinBaseSkillHandle.h"
#include "src/skills/core/BuffHandleBase.h"
#include "tests/src/skills/ranged/AssassinFixture.h"

namespace GameLogic::AssassinTest {
namespace {

// Makes the assassin's basic attack with different runes and checks two things: the fields it
// writes into the career for the next attack, and what its hits set off. Talents and worn runes
// are entered first, then the handle is made, and a property refresh makes later changes count.
// CastSkill settles the damage factor of the attack that is starting, so tests cast and then read
// it from the career. Hits are dealt directly with a chosen skill id, because that id decides
// whether splinters, strikes and bleeding follow.
constexpr int Basic = 9000;

class AssassinBaseTest : public AssassinFixture {
protected:
    std::vector<Testing::Json> SkillRows() const override {
        return {
            SkillRow(Basic, {{"SkillHandle", "AssassinBaseSkillHandle"}, {"SkillValues", {100}}, {"SkillEntity", "2013"}}),
            SkillRow(9001, {{"SkillValues", {20}}, {"SkillEntity", "9001"}}),
            SkillRow(9004, {{"SkillValues", {2.9}}, {"BaseRadio", 10}}),
            SkillRow(9100, {{"SkillValues", {0}}, {"BaseRadio", 50}}),
            SkillRow(9002, {{"SkillValues", {10}}}),
            SkillRow(9005, {{"SkillValues", {100}}, {"BaseRadio", 0}}),
            SkillRow(9006, {{"SkillValues", {50}}, {"Duration", 3.0}, {"BuffFloor", 5}, {"BuffState", "Blood"}}),
            SkillRow(9003, {{"SkillValues", {-40}}, {"AoeAngle", 15.0}, {"SkillNumber", 3}, {"SkillEntity", "9003"}}),
            SkillRow(9007, {{"SkillValues", {50}}, {"BaseRadio", 5}}),
            SkillRow(9102, {{"SkillValues", {100}}}),
            SkillRow(9131, {{"SkillValues", {50}}}),
            SkillRow(9206, {{"SkillValues", {10}}, {"BaseRadio", 20}}),
            SkillRow(9999, {{"SkillValues", {100}}, {"SkillGroup", 1}}),
            SkillRow(9998, {{"SkillValues", {100}}, {"SkillGroup", 0}}),
        };
    }
    std::vector<int> BulletIds() const override { return {2013, 9001, 9003}; }
    // Runes are added to whatever is already learned or worn. A test that calls this in a loop has
    // to clear the skill data or the equipment itself.
    AssassinBaseSkillHandle* MakeWith(const std::vector<int>& talents, const std::vector<int>& worn = {}) {
        for (int id : talents) Learn(id);
        for (int id : worn) EquipSkillData::Data[id] = 1;
        return MakeAssassin<AssassinBaseSkillHandle>(Basic);
    }
    // The factor the career multiplies Attack by for the attack that starts now.
    float AttackFactor(AssassinBaseSkillHandle* handle) {
        // The factor is written during the cast, so reading the field without casting would return
        // that of the previous attack.
        handle->CastSkill();
        return Career->BasicAttackAdd;
    }
    // Stands in for another skill being cast by the same archetype of unit: the probe is set up on
    // the avatar, casts once and is cleared before it goes out of scope.
    void CastOf(int skillId) {
        CastProbe probe;
        probe.InitSkill(Avatar, skillId, 1);
        probe.CastSkill();
        probe.Clear();
    }
};

TEST_F(AssassinBaseTest, TheRunesWriteTheCareersAttackFields) {
    struct Case {
        const char* name;
        std::vector<int> talents;
        int bullet;
        int number;
        float angle;
        bool penetrate;
        float extra;
        float lucky;
        float factor;
        int splinters;
    };
    // Factors multiply: 9001 gives 1.2 and 9004 gives 1.1 through its BaseRadio, together 1.32.
    // The fan's value of -40 gives 0.6, and 9007 adds 1.05 and an extra attack chance of 0.5. With
    // 9001 and 9003 together both factors count, but bullet, number and angle come from the fan.
    // 9004 without 9001 changes nothing.
    const std::vector<Case> cases = {
        {"plain", {}, 2013, 1, 0.0f, false, 0.0f, 0.0f, 1.0f, 0},
        {"heavy knife and splinters", {9001, 9004}, 9001, 1, 0.0f, false, 0.0f, 0.0f, 1.2f * 1.1f, 2},
        {"splinters need their parent", {9004}, 2013, 1, 0.0f, false, 0.0f, 0.0f, 1.0f, 0},
        {"piercing", {9002}, 2013, 1, 0.0f, true, 0.0f, 0.0f, 1.1f, 0},
        {"fan and second volley", {9003, 9007}, 9003, 3, 15.0f, false, 0.5f, 0.0f, 0.6f * 1.05f, 0},
        {"the fan's row wins", {9001, 9003}, 9003, 3, 15.0f, false, 0.0f, 0.0f, 1.2f * 0.6f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The talents of the previous case would otherwise still shape the bullet and the factor.
        Role->SkillData.clear();
        auto* handle = MakeWith(c.talents);
        ASSERT_NE(handle, nullptr);
        AssassinCareer* career = Assassin();
        EXPECT_EQ(career->BulletId(), c.bullet);
        EXPECT_EQ(career->BulletNumber(), c.number);
        EXPECT_FLOAT_EQ(career->BulletAngle(), c.angle);
        EXPECT_EQ(career->Penetrate, c.penetrate);
        EXPECT_FLOAT_EQ(career->ExtraAttackRadio, c.extra);
        EXPECT_EQ(career->BasicAttackSkillId, Basic);
        EXPECT_EQ(handle->SplinterNumber(), c.splinters);
        ASSERT_NE(handle->BulletConfig(), nullptr);
        EXPECT_EQ(handle->BulletConfig()->Id, c.bullet);
        EXPECT_NEAR(AttackFactor(handle), c.factor, 1e-5f);
        Career->Clear();
        Career.reset();
    }
}

TEST_F(AssassinBaseTest, ARefreshWithoutThePiercingRuneEndsPenetration) {
    MakeWith({9002});
    EXPECT_TRUE(Assassin()->Penetrate);
    // The false withdraws the talent. The career's field follows at the refresh on the next line,
    // which has to reset penetration and not just set it.
    Learn(9002, 1, false);
    Career->OnPropertyChange();
    EXPECT_FALSE(Assassin()->Penetrate);
    EXPECT_FLOAT_EQ(Assassin()->BulletNumber(), 1);
}

TEST_F(AssassinBaseTest, ANumberedCastOpensAOneSecondWindowOfStrongerAttacks) {
    for (bool worn : {false, true}) {
        SCOPED_TRACE(worn);
        EquipSkillData::Data.clear();
        auto* handle = MakeWith({}, worn ? std::vector<int>{9131} : std::vector<int>{});
        // Row 9131 has the value 50, hence 1.5 within the window; without the rune the same casts
        // leave the factor at 1.
        const float inside = worn ? 1.5f : 1.0f;
        EXPECT_FLOAT_EQ(AttackFactor(handle), 1.0f);
        // Row 9998 has SkillGroup 0 and 9999 has SkillGroup 1, and that is the difference the
        // window goes by.
        CastOf(9998);  // a basic attack of some career opens nothing
        EXPECT_FLOAT_EQ(AttackFactor(handle), 1.0f);
        CastOf(9999);
        EXPECT_FLOAT_EQ(AttackFactor(handle), inside);
        Run(3);  // 0.75 s
        EXPECT_FLOAT_EQ(AttackFactor(handle), inside);
        // This fourth frame brings the time to exactly 1.0 s, and the window is already closed
        // then.
        Run(1);  // the second is over
        EXPECT_FLOAT_EQ(AttackFactor(handle), 1.0f);
        Career->Clear();
        Career.reset();
    }
}

TEST_F(AssassinBaseTest, TheCriticalTestOf9206IsMadeAtTheRefresh) {
    auto* handle = MakeWith({}, {9206});
    EXPECT_FLOAT_EQ(AttackFactor(handle), 1.0f);
    // 25 passes the 20 in the row's BaseRadio, which is the critical value 9206 asks for. The
    // bonus is 10 %, so the factor becomes 1.1 once the refresh has run.
    Avatar->Base[P::Critical] = 25;
    EXPECT_FLOAT_EQ(AttackFactor(handle), 1.0f) << "not before the next refresh";
    Career->OnPropertyChange();
    EXPECT_FLOAT_EQ(AttackFactor(handle), 1.1f);
}

TEST_F(AssassinBaseTest, SplintersLeaveTheStruckEnemyAndTriggerNothingFurther) {
    MakeWith({9001, 9004});
    FakeUnit* enemy = Sturdy(3.0f, 1.0f);
    Hit(enemy, 0.0, Basic);   // dodged
    Hit(enemy, 100.0, -1);    // a follow-up
    Hit(enemy, 100.0, 9999);  // another skill's hit
    // The frames give any shot time to appear, so that an empty list means something.
    Run(3);
    EXPECT_TRUE(Shots().empty());
    Hit(enemy, 100.0, Basic);
    Run(3);
    ASSERT_EQ(Shots().size(), 2u) << "2.9 splinters are 2";
    for (const ShownShot& s : Shots()) {
        EXPECT_EQ(s.Row, 9001);
        EXPECT_EQ(s.SkillId, -1);
        // A splinter has no target. It starts where the struck enemy stands and flies off in a
        // direction no longer than 1.
        EXPECT_EQ(s.Target, nullptr);
        EXPECT_FLOAT_EQ(s.Duration, 1.0f);
        EXPECT_NEAR(s.Start.X, 3.0f, 1e-5f);
        EXPECT_NEAR(s.Start.Y, 1.0f, 1e-5f);
        EXPECT_LE(std::hypot(s.Dir.X, s.Dir.Y), 1.0f + 1e-5f);
    }
}

TEST_F(AssassinBaseTest, AStrikeFromAfarAndABleedFollowABasicHit) {
    MakeWith({9002, 9005, 9006});
    FakeUnit* enemy = Sturdy(3.0f, 0.0f);
    Hit(enemy, 100.0, Basic);
    Run(2);
    ASSERT_EQ(Shots().size(), 1u);
    const ShownShot& strike = Shots()[0];
    // The strike begins six units from the enemy. Its direction is the whole way to the enemy, so
    // start plus direction ends at the enemy's position.
    EXPECT_NEAR(std::hypot(strike.Start.X - 3.0f, strike.Start.Y), 6.0f, 1e-4f);
    EXPECT_NEAR(strike.Start.X + strike.Dir.X, 3.0f, 1e-4f) << "aimed at the struck enemy";
    EXPECT_TRUE(strike.Penetrate);
    EXPECT_EQ(strike.SkillId, -1);

    BuffHandleBase* bleed = nullptr;
    ASSERT_TRUE(enemy->TryGetBuff(9006, bleed));
    EXPECT_EQ(bleed->BuffType, BuffType::Blood);
    // The second hit adds a floor to the buff already there, so the pointer fetched before still
    // shows the current count.
    Hit(enemy, 100.0, Basic);
    EXPECT_EQ(bleed->BuffFloor(), 2);
    enemy->Applied.clear();
    // Raised after the bleed was applied, this still counts, so the bonus is read when the buff
    // ticks.
    Avatar->Base[P::BloodDamageUp] = 20;
    bleed->DoBuffAction();
    ASSERT_EQ(enemy->Applied.size(), 1u);
    // 100 x 0.5 is 50 a floor, two floors make 100, and the 20 % bonus brings it to 120.
    EXPECT_NEAR(enemy->Applied[0], 100.0 * 0.5 * 2 * 1.2, 1e-3) << "Attack x rate x floors, raised by BloodDamageUp";
    Run(2);
    EXPECT_EQ(Shots().size(), 2u) << "the second hit's strike only: the tick starts nothing";
}

}  // namespace
}  // namespace GameLogic::AssassinTest
