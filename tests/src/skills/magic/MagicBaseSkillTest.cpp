// The magic basic attack: its ratio, the career fields its runes write, its on-hit runes and the
// data errors that end its refresh.
#include "src/skills/core/BuffHandleBase.h"
#include "src/skills/magic/MagicBaseSkillHandle.h"
#include "tests/src/skills/magic/MagicFixture.h"

namespace GameLogic::MagicTest {
namespace {

// Checks what the handle writes into the career and what it does to hits. Making the handle or
// calling Refresh applies the runes to the bolt row, number and angle; the attack event then sets
// the damage ratio in BasicAttackAdd, and on-hit runes act when Hit deals damage under skill id
// 3000. A test therefore sets up its runes first, then calls Basic, and sends Attack before it
// reads the ratio.
class MagicBaseSkillTest : public MagicFixture {
protected:
    // BaseRadio holds percent, and a negative value lowers the ratio: 120.0 gives 1.2, and 3001's
    // -20.0 gives a factor of 0.8. 3202 differs, as its 1.5 is used as a plain factor.
    std::vector<Json> SkillRows() const override {
        return {
            Magic(3000, {{"SkillHandle", "GameLogic.MagicBaseSkillHandle"}, {"BaseRadio", 120.0}, {"SkillEntity", "5000"}}),
            Rune(3001, {{"SkillValues", {2.5, 3.0}}, {"BaseRadio", -20.0}}),
            Rune(3055, {{"SkillValues", {10.0}}, {"SkillNumber", 2}, {"AoeAngle", 15.0}}),
            Rune(3002, {{"SkillValues", {10.0}}, {"SkillEntity", "5001"}}),
            Rune(3003, {{"SkillValues", {10.0}}, {"SkillNumber", 2}, {"SkillEntity", "5002"}}),
            Rune(3004, {{"SkillValues", {20.0}}, {"SkillEntity", "5003"}, {"Duration", 5.0}, {"BuffFloor", 3}}),
            Rune(3005, {{"SkillValues", {10.0}}, {"SkillEntity", "5004"}, {"BaseRadio", 30.0}, {"Range", 2.0},
                        {"Duration", 2.0}, {"BuffFloor", 1}}),
            Rune(3006, {{"SkillValues", {0.0}}, {"BaseRadio", 5.0}, {"Duration", 4.0}, {"BuffFloor", 5}}),
            Rune(3082, {{"SkillValues", {100.0}}, {"BaseRadio", 20.0}}),
            Rune(3099, {{"SkillValues", {1.0}}, {"BaseRadio", 50.0}}),
            Rune(3202, {{"SkillValues", {1.5}}}),
        };
    }
    MagicBaseSkillHandle* Basic() { return MakeMagic<MagicBaseSkillHandle>(3000); }
    // The ratio tests read BasicAttackAdd after this event, also when a Refresh came just before.
    void Attack() { Platform::EventBus::Instance().Send(Constant::GameEvent::OnBasicAttackEventId); }
};

TEST_F(MagicBaseSkillTest, WithoutRunesTheRatioIsTheRowsBaseRadioAndTheDefaultBolt) {
    ASSERT_NE(Basic(), nullptr);
    Attack();
    EXPECT_FLOAT_EQ(Career->BasicAttackAdd, 1.2f);
    EXPECT_EQ(Career->BulletId(), 5000);
    EXPECT_EQ(Career->BulletNumber(), 1);
    EXPECT_EQ(Career->BasicAttackSkillId, 3000);
    EXPECT_FLOAT_EQ(Handle<MagicBaseSkillHandle>(3000)->BaseCD(), 1.0f) << "the career row's attack interval";
}

TEST_F(MagicBaseSkillTest, ExtraBoltsFollowOneAnotherAndTheFanNeedsItsParent) {
    Learn(3001);
    ASSERT_NE(Basic(), nullptr);
    // The fraction is cut off before the basic bolt is added: 2 + 1 = 3. 3055 then adds its
    // SkillNumber of 2, which makes 5.
    EXPECT_EQ(Career->BulletNumber(), 3) << "int(2.5) + 1";
    EXPECT_FLOAT_EQ(Career->BulletAngle(), 0.0f);
    Wear(3055);
    Refresh();
    EXPECT_EQ(Career->BulletNumber(), 5);
    EXPECT_FLOAT_EQ(Career->BulletAngle(), 15.0f);
    Attack();
    // 1.2 from the row, 0.8 from 3001's -20 and 1.1 from 3055's 10 multiply to 1.056; they are not
    // summed.
    EXPECT_NEAR(Career->BasicAttackAdd, 1.2f * 0.8f * 1.1f, 1e-5f);

    // 3055 stays worn. The refresh must bring number and angle back to 1 and 0 rather than leave
    // the 5 and 15 of the previous one.
    Role->SkillData[3001]->IsEnable = false;
    Refresh();
    EXPECT_EQ(Career->BulletNumber(), 1) << "3055 stays off without 3001";
    EXPECT_FLOAT_EQ(Career->BulletAngle(), 0.0f);
}

TEST_F(MagicBaseSkillTest, TheLastBoltRuneDecidesTheRowAndBounceEndsWithItsRune) {
    Learn(3002);
    Learn(3003);
    Learn(3005);
    ASSERT_NE(Basic(), nullptr);
    EXPECT_EQ(Career->BulletId(), 5004);
    // Bounce is reached through RemoteCareer, so the pointer to the base has to be cast first.
    auto* remote = dynamic_cast<RemoteCareer*>(Career.get());
    EXPECT_EQ(remote->Bounce, 2);
    // With both off, 3002 is the one bolt rune left and its row 5001 returns. Bounce has to be
    // written even when no rune sets it, or the old 2 would stay.
    Role->SkillData[3003]->IsEnable = false;
    Role->SkillData[3005]->IsEnable = false;
    Refresh();
    EXPECT_EQ(Career->BulletId(), 5001);
    EXPECT_EQ(remote->Bounce, 0);
}

TEST_F(MagicBaseSkillTest, PoisonTicksAtTickTimeUnderSkillIdMinusOne) {
    Learn(3004);
    ASSERT_NE(Basic(), nullptr);
    FakeUnit* enemy = Sturdy(3.0f);
    std::vector<int> tickIds;
    struct Listener {
        std::vector<int>* Ids;
        void OnHit(IDamage*, DamageData* d) { Ids->push_back(d->SkillId); }
    } listener{&tickIds};
    // The listener is already subscribed while the two direct hits land, which is why tickIds is
    // emptied before time moves on.
    Platform::EventBus::Instance().Subscribe(Constant::GameEvent::OnHitEventId, &listener, &Listener::OnHit);
    Attack();
    Hit(enemy, 50.0, 3000);
    Hit(enemy, 50.0, 3000);
    EXPECT_EQ(RangedHit::FloorsOf(enemy, 3004), 2);
    // Set after the hits, so a poison that had stored the factor when it was applied would miss
    // the expected value.
    Career->BasicAttackAdd = 2.0f;  // the factor at the tick, not at the hit
    enemy->Applied.clear();
    tickIds.clear();
    // 1.25 s, enough for at least one tick and well inside the poison's 5 s.
    for (int i = 0; i < 5; ++i) enemy->Buffs.Update(0.25f);
    ASSERT_FALSE(enemy->Applied.empty());
    // Factor 2.0, 20 percent, two floors and 100 attack: 80 per tick.
    EXPECT_NEAR(enemy->Applied.front(), 2.0 * 0.2 * 2 * 100.0, 1e-3);
    for (int id : tickIds) EXPECT_EQ(id, -1);
    EXPECT_EQ(RangedHit::FloorsOf(enemy, 3004), 2) << "ticks run no on-hit action, so they add no floor";
    // The bus was given the address of a local listener, so it must be removed before the test
    // returns.
    Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::OnHitEventId, &listener, &Listener::OnHit);
}

TEST_F(MagicBaseSkillTest, ExecutionOnlyStrictlyBelowItsThresholdReplacesTheDamage) {
    Wear(3082);
    ASSERT_NE(Basic(), nullptr);
    struct Case {
        double health;
        double expected;
    };
    // The threshold is 20 percent of 1000, that is 200. At exactly 200 the hit stays 40; at 199 it
    // becomes 199 + 100 = 299, and at 10 it becomes 10 + 100 = 110.
    for (const Case& c : {Case{200.0, 40.0}, Case{199.0, 299.0}, Case{10.0, 110.0}}) {
        SCOPED_TRACE(c.health);
        FakeUnit* enemy = AddEnemy(3.0f, 0.0f);
        enemy->Health = Platform::LargeNumber(c.health);
        Hit(enemy, 40.0, 3000);
        ASSERT_EQ(enemy->Applied.size(), 1u);
        EXPECT_NEAR(enemy->Applied[0], c.expected, 1e-3) << "remaining health + a tenth of 1000";
    }
}

TEST_F(MagicBaseSkillTest, OnHitRunesSkipDodgedHitsAndOtherSkills) {
    Learn(3006);
    Wear(3202);
    ASSERT_NE(Basic(), nullptr);
    FakeUnit* enemy = Sturdy(3.0f);
    // Zero damage stands for a dodged hit; the next one deals damage, but under another skill's
    // id.
    Hit(enemy, 0.0, 3000);
    Hit(enemy, 40.0, 3007);
    EXPECT_EQ(RangedHit::FloorsOf(enemy, 3006), 0);
    Hit(enemy, 40.0, 3000);
    EXPECT_EQ(RangedHit::FloorsOf(enemy, 3006), 1);
    Hit(enemy, 40.0, 3000, true);
    // 40 * 1.5 * 1.1 = 66. The hit that raises the mark to two floors already profits from both,
    // at 5 percent each, so the floor is added before the damage is worked out.
    EXPECT_NEAR(enemy->Applied.back(), 40.0 * 1.5 * 1.1, 1e-3) << "critical x 1.5 (raw), the mark raised to two floors";
}

TEST_F(MagicBaseSkillTest, ElementTermDoublesTheFactorWithNoElementDamage) {
    Wear(3099);
    ASSERT_NE(Basic(), nullptr);
    Attack();
    EXPECT_FLOAT_EQ(Career->BasicAttackAdd, 2.0f * 1.2f);
    // Fire and ice add up to 100, which moves the bracket from 2.0 to 2.5 and the ratio from 2.4
    // to 3.0. The refresh in between makes the handle read the changed properties.
    View.Unit->Base[P::FireDamage] = 40;
    View.Unit->Base[P::IceDamage] = 60;
    Refresh();
    Attack();
    EXPECT_NEAR(Career->BasicAttackAdd, 1.2f * (2.0f + 1.0f * 0.5f), 1e-5f);
}

// 3002 comes before 3006 in the refresh, so the unreadable row also keeps 3006 from taking effect.
// What was set earlier remains, which is why the bolt is still the default 5000.
TEST_F(MagicBaseSkillTest, ANonIntegerBoltRowEndsTheRefreshAndTheBattleGoesOn) {
    SetSkills({Magic(3000, {{"SkillHandle", "GameLogic.MagicBaseSkillHandle"}, {"BaseRadio", 100.0}}),
               Rune(3002, {{"SkillValues", {10.0}}, {"SkillEntity", "Anim_Fire"}}),
               Rune(3006, {{"SkillValues", {0.0}}, {"BaseRadio", 5.0}, {"Duration", 4.0}, {"BuffFloor", 5}})});
    Learn(3002);
    Learn(3006);
    ASSERT_NE(Basic(), nullptr);
    EXPECT_EQ(Career->BulletId(), 5000);
    FakeUnit* enemy = Sturdy(3.0f);
    Hit(enemy, 40.0, 3000);
    EXPECT_EQ(RangedHit::FloorsOf(enemy, 3006), 0) << "the refresh ended at 3002";
    Run(2);
    EXPECT_TRUE(Career->IsEnable());
}

}  // namespace
}  // namespace GameLogic::MagicTest
