// The assassin's blade volley (9015) and blade waves (9026): pulses and their count, the lock while
// a volley runs, the kill frenzy, stacks per enemy by serial id, poison; the rings and their turn,
// the bonus by missing health, and no blades at all.
#include <cmath>
#include <vector>

#include "src/battle/EnemyEntity.h"
#include "src/skills/assassin/AssassinBladeSkills.h"
#include "src/skills/core/BuffHandleBase.h"
#include "tests/src/skills/ranged/AssassinFixture.h"

namespace GameLogic::AssassinTest {
namespace {

// Puts the volley and the waves on a controller and compares what they throw and deal with numbers
// worked out from the skill rows. Rows builds the table, Learn adds runes, and MakeAssassin
// creates the controller and refreshes it, so rows and runes have to be in place before that call.
// After it a test either casts and lets Run advance frames of 0.25 s, reading the projectiles from
// Shots(), or deals hits by hand and reads them back from the enemy. The career's own casting
// stays off except where readiness is asked.
constexpr int Volley = 9015;
constexpr int Waves = 9026;
constexpr float ToDegrees = 180.0f / 3.14159265f;

// The argument becomes the SkillNumber of the waves, so the same table serves for a full ring and
// for a ring without blades.
std::vector<Testing::Json> Rows(int blades) {
    using Testing::Json;
    auto row = [](int id, const Json& extra) {
        Json fields = {{"Id", id}, {"SkillValues", {10, 20, 30}}};
        // The extra fields are laid over the defaults key by key, and a list is replaced whole:
        // the volley ends up with SkillValues {100}, not {100, 20, 30}.
        for (auto& [key, value] : extra.items()) fields[key] = value;
        return Testing::Row("DRSkillTable", fields);
    };
    return {
        row(Volley, {{"SkillHandle", "AssassinSkillHandle_9015"}, {"SkillValues", {100}}, {"SkillNumber", 2},
                     {"SkillEntity", "9015"}, {"Cd", 5.0}, {"SkillGroup", 1}, {"Range", 6.0}, {"Duration", 1.0}}),
        row(9016, {{"SkillValues", {0}}}),
        row(9017, {{"SkillValues", {100}}, {"Duration", 2.0}}),
        row(9018, {{"SkillValues", {10}}, {"BuffFloor", 2}}),
        row(9019, {{"SkillValues", {1}}, {"SkillEntity", "9019"}}),
        row(9020, {{"SkillValues", {0}}, {"SkillNumber", 2}}),
        row(9021, {{"SkillValues", {10}}, {"Duration", 3.0}, {"BuffFloor", 5}, {"BuffState", "Poisoned"}}),
        row(Waves, {{"SkillHandle", "AssassinSkillHandle_9026"}, {"SkillValues", {100}}, {"SkillNumber", blades},
                    {"SkillEntity", "9026"}, {"Cd", 5.0}, {"SkillGroup", 2}}),
        row(9029, {{"SkillValues", {3}}, {"BaseRadio", 0}, {"SkillEntity", "9029"}}),
        row(9030, {{"SkillValues", {5}}}),
    };
}

class AssassinBladeTest : public AssassinFixture {
protected:
    // Four blades put a quarter turn between neighbours, which the ring test counts on.
    std::vector<Testing::Json> SkillRows() const override { return Rows(4); }
    // 9019 and 9029 are here because those runes name a projectile row of their own, which the
    // shots then carry instead of the base skill's.
    std::vector<int> BulletIds() const override { return {9015, 9019, 9026, 9029}; }
    // The enemy in the event is null, so nothing on the field dies; what a listener can go by is
    // the id of the killing skill.
    static void Died(int skillId) {
        Platform::EventBus::Instance().Send(Constant::GameEvent::OnEnemyDieEventId, static_cast<EnemyEntity*>(nullptr),
                                            skillId, 0);
    }
};

TEST_F(AssassinBladeTest, AVolleyPulsesAtTheFirstEnemiesAndLocksItselfWhileItRuns) {
    auto* volley = MakeAssassin<AssassinSkillHandle_9015>(Volley);
    ASSERT_NE(volley, nullptr);
    FakeUnit* a = Sturdy(2.0f);
    Sturdy(3.0f);
    Sturdy(4.0f);
    // Aim lets the career search for its target itself and ignores its argument, so the enemies
    // must already stand on the field.
    Aim(a);
    Career->CanCast = true;
    Career->SetLeftEnergy(100.0f);
    EXPECT_TRUE(volley->SkillReady());
    Career->CanCast = false;
    volley->CastSkill();
    // Without its cooldown the volley could be ready again, so the refusal that follows can come
    // from nothing but the running volley.
    volley->SetLeftCDTime(0.0f);
    Career->CanCast = true;
    EXPECT_FALSE(volley->SkillReady()) << "a running volley";
    Career->CanCast = false;
    // Six frames are 1.5 s, longer than the volley's 1.0 s, so pulses that went on past the end
    // would show up as more than 3 x 2 = 6 shots.
    Run(6);
    // Three 0.25 s frames inside the second of the volley, one pulse each, two blades a pulse.
    ASSERT_EQ(Shots().size(), 6u);
    for (const ShownShot& s : Shots()) {
        EXPECT_EQ(s.SkillId, Volley);
        EXPECT_EQ(s.Type, PropertyType::RemoteDamage);
        EXPECT_NE(s.Dir.X, 4.0f) << "the third enemy is beyond the count";
    }
    // The cooldown was cleared before the run, so readiness now depends on the lock having been
    // released.
    Career->CanCast = true;
    EXPECT_TRUE(volley->SkillReady()) << "the volley is over";
}

TEST_F(AssassinBladeTest, StacksGrowPerEnemyToTheCapAndStartAfreshForAnEnemyShownAgain) {
    Learn(9016);
    Learn(9017);
    Learn(9018);
    MakeAssassin<AssassinSkillHandle_9015>(Volley);
    FakeUnit* enemy = Sturdy(2.0f);
    // No death is sent here, so the kill frenzy of 9017 never starts and the growth comes from the
    // stacks alone.
    for (int i = 0; i < 4; ++i) Hit(enemy, 100.0, Volley);
    std::vector<double> taken = Taken(enemy);
    ASSERT_EQ(taken.size(), 4u);
    // A hit is raised by the stacks left by the hits before it: 0, 1 and 2 stacks at 10 percent
    // each give 100, 110 and 120, and the fourth stays at 120 because BuffFloor is 2.
    const double expected[] = {100.0, 110.0, 120.0, 120.0};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(taken[i], expected[i], 1e-3) << i;

    // Hidden without a kill (no death event) and shown again from the pool: a new enemy.
    auto& entities = Platform::EntityManager::Instance();
    // The id has to be read before hiding, since the pool hands out the same object and the old id
    // can't be had from it afterwards.
    const int first = enemy->Id();
    entities.HideEntity(*enemy);
    FakeUnit* again = ShowUnit();
    ASSERT_EQ(again, enemy) << "the pool hands the same object out again";
    ASSERT_NE(again->Id(), first);
    // The reused object still holds its earlier hits, the first of them 100. Left in place,
    // front() would return that one and the check would pass whatever the new hit dealt.
    again->Applied.clear();
    again->Dead = false;
    Hit(again, 100.0, Volley);
    EXPECT_NEAR(Taken(again).front(), 100.0, 1e-3);
}

TEST_F(AssassinBladeTest, TheFrenzyStartsWithTheVolleysKillsNotItsPoison) {
    Learn(9016);
    // 9018 stays unlearned, so no stacks mix in and a hit is either plain at 100 or doubled to 200
    // by the frenzy.
    Learn(9017);
    auto* volley = MakeAssassin<AssassinSkillHandle_9015>(Volley);
    FakeUnit* enemy = Sturdy(2.0f);
    Died(-1);  // the poison's kill
    Hit(enemy, 100.0, Volley);
    Died(Volley);
    EXPECT_FLOAT_EQ(volley->FrenzyLeft(), 2.0f);
    Hit(enemy, 100.0, Volley);
    // Nine frames make 2.25 s, just past the 2.0 s that 9017 gives the frenzy.
    Run(9);
    Hit(enemy, 100.0, Volley);
    Died(Volley);  // restarted
    Hit(enemy, 100.0, Volley);
    std::vector<double> taken = Taken(enemy);
    ASSERT_EQ(taken.size(), 4u);
    EXPECT_NEAR(taken[0], 100.0, 1e-3);
    EXPECT_NEAR(taken[1], 200.0, 1e-3);
    EXPECT_NEAR(taken[2], 100.0, 1e-3) << "two seconds later";
    EXPECT_NEAR(taken[3], 200.0, 1e-3);
}

TEST_F(AssassinBladeTest, BouncingBladesPoisonAndThePoisonTicksAsDamageOverTime) {
    Learn(9019);
    Learn(9020);
    Learn(9021);
    auto* volley = MakeAssassin<AssassinSkillHandle_9015>(Volley);
    EXPECT_EQ(volley->Bounce(), 1);
    EXPECT_EQ(volley->HitNumber(), 2);
    FakeUnit* enemy = Sturdy(2.0f);
    Hit(enemy, 100.0, Volley);
    BuffHandleBase* poison = nullptr;
    ASSERT_TRUE(enemy->TryGetBuff(9021, poison));
    EXPECT_EQ(poison->BuffType, BuffType::Poisoned);
    // The blade hit that put the poison on is dropped from both lists, so index 0 is the tick and
    // not the hit.
    enemy->Applied.clear();
    enemy->AppliedTypes.clear();
    // The action is run directly, so the test needn't wait for the buff's own interval and gets
    // exactly one tick.
    poison->DoBuffAction();
    ASSERT_EQ(enemy->Applied.size(), 1u);
    EXPECT_NEAR(enemy->Applied[0], 10.0, 1e-3);
    EXPECT_EQ(enemy->AppliedTypes[0], std::vector<PropertyType>{PropertyType::ToxinDamage});
    volley->CastSkill();
    Run(2);
    ASSERT_FALSE(Shots().empty());
    // The bounce rune's projectile row has replaced the volley's own 9015.
    EXPECT_EQ(Shots()[0].Row, 9019);
}

TEST_F(AssassinBladeTest, RingsOfBladesTurnThirtyDegreesEach) {
    Learn(9029);
    auto* waves = MakeAssassin<AssassinSkillHandle_9026>(Waves);
    ASSERT_NE(waves, nullptr);
    EXPECT_EQ(waves->Wave(), 3);
    waves->CastSkill();
    // The frames run well past the last ring, so a fourth ring would also be caught by the count
    // of 3 x 4 = 12.
    Run(30);
    ASSERT_EQ(Shots().size(), 12u);
    for (size_t n = 0; n < 12; ++n) {
        SCOPED_TRACE(n);
        const ShownShot& s = Shots()[n];
        // This relies on Shots() listing the projectiles in the order they appear: shot 5 is ring
        // 1, blade 1.
        const int ring = static_cast<int>(n) / 4;
        const int blade = static_cast<int>(n) % 4;
        EXPECT_EQ(s.Row, 9029);
        EXPECT_EQ(s.Type, PropertyType::MeleeDamage);
        EXPECT_FLOAT_EQ(s.Duration, 2.0f);
        float heading = std::atan2(s.Dir.Y, s.Dir.X) * ToDegrees;
        // The first blade points to 90 degrees, neighbours are 90 apart and a later ring is turned
        // 30 further. Shot 5 should head to 90 + 90 + 30 = 210, and shot 11 to 90 + 270 + 60 =
        // 420, which wraps to 60.
        const float want = std::fmod(90.0f + 90.0f * static_cast<float>(blade) + 30.0f * static_cast<float>(ring), 360.0f);
        // atan2 yields -180 to 180 while the wanted heading runs from 0 to 360. Adding 720 keeps
        // the dividend positive: -150 against 210 becomes 360 and wraps to 0. Rounding may leave
        // 359.999 instead, so the shorter way round is compared below.
        float diff = std::fmod(heading - want + 720.0f, 360.0f);
        EXPECT_NEAR(std::min(diff, 360.0f - diff), 0.0f, 1e-3f);
    }
    // Shots 3 and 4 are the last blade of the first ring and the first of the second.
    EXPECT_GT(Shots()[4].Frame - Shots()[3].Frame, 0) << "200 ms between rings";
}

TEST_F(AssassinBladeTest, TheMissingHealthBonusIsNoneAtFullHealthAndFiftyPercentAtHalf) {
    Learn(9029);
    Learn(9030);
    MakeAssassin<AssassinSkillHandle_9026>(Waves);
    FakeUnit* full = Sturdy(2.0f);
    FakeUnit* half = Sturdy(3.0f);
    // Health is set directly instead of by a hit, so the first entry in Taken is the hit being
    // measured.
    half->Health = half->MaxHp * Platform::LargeNumber(0.5);
    Hit(full, 100.0, Waves);
    Hit(half, 100.0, Waves);
    EXPECT_NEAR(Taken(full).front(), 100.0, 1e-3);
    EXPECT_NEAR(Taken(half).front(), 150.0, 1e-3) << "1 + 10 x 5 / 100 at half health";
}

TEST_F(AssassinBladeTest, NoBladesThrowNothing) {
    // The table must be swapped before the handle is made, because the refresh inside MakeAssassin
    // takes the blade count from it.
    SetSkills(Rows(0));
    auto* waves = MakeAssassin<AssassinSkillHandle_9026>(Waves);
    ASSERT_NE(waves, nullptr);
    // With no blades there is no full turn to divide; the angle has to come out as a plain 0, not
    // as infinity or NaN.
    EXPECT_FLOAT_EQ(waves->Angle(), 0.0f);
    waves->CastSkill();
    Run(4);
    EXPECT_TRUE(Shots().empty());
}

}  // namespace
}  // namespace GameLogic::AssassinTest
