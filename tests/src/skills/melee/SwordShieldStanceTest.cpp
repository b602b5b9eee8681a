// The sword-and-shield stances and passives in a sword-and-shield controller: the counter's growth,
// whom it answers and its shockwave; the pull; the energy buff's ticks; the second critical roll;
// the heal per energy spent; the last stand's rescue and floor; the buff on hits without damage.
#include <string>
#include <vector>

#include "src/skills/melee/SwordShieldSkillHandle_5032.h"
#include "src/skills/melee/SwordShieldSkillHandle_5037.h"
#include "src/skills/melee/SwordShieldSkillHandle_5042.h"
#include "src/skills/melee/SwordShieldSkillHandle_5045.h"
#include "src/skills/melee/SwordShieldSkillHandle_5053.h"
#include "tests/src/skills/melee/SwordShieldFixture.h"

namespace GameLogic::CareerTest {
namespace {

// Names for the skill ids used below. The same number is the row's key, the key for Handle, the id
// of the buff a skill puts on and the SkillId under which its hits are logged.
constexpr int Counter = 5032;
constexpr int Pull = 5042;
constexpr int Energy = 5045;
constexpr int Battle = 5053;
constexpr int SecondRoll = 5024;
constexpr int Spent = 5025;
constexpr int LastStand = 5037;
constexpr int Blocked = 5052;

// Casts are started by calling CastSkill directly, so the Cd of a row does not hold back a second
// cast in a test. Time moves only through Run, in frames of 0.25 s, or through an explicit update
// of the avatar's buffs.
class SwordShieldStanceFixture : public SwordShieldFixture {
protected:
    // Rows without a SkillHandle are runes that change another skill: 5036 and 5206 the counter,
    // 5044 the pull, 5055 and 5096 the battle buff. Their columns are used freely. BaseRadio, for
    // example, is the growth cap in 5206, the health rate in 5053 and the dodge in 5055.
    std::vector<Testing::Json> SkillRows() const override {
        return {
            SkillRow(Counter, {{"SkillHandle", "GameLogic.SwordShieldSkillHandle_5032"}, {"SkillValues", {100}},
                               {"Duration", 2.0}, {"Cd", 8.0}, {"SkillGroup", 1}, {"DamageType", "DivineDamage"}}),
            SkillRow(5036, {{"SkillValues", {50}}, {"Cd", 1.0}, {"SkillEntity", "Anim_Skill_5036"}}),
            SkillRow(5206, {{"SkillValues", {10, 30}}, {"BaseRadio", 50.0}}),
            SkillRow(Pull, {{"SkillHandle", "GameLogic.SwordShieldSkillHandle_5042"}, {"SkillValues", {20}},
                            {"Range", 4.0}, {"Duration", 3.0}, {"BuffFloor", 1}, {"BuffProperty", "MoveSpeed"},
                            {"Cd", 6.0}, {"SkillGroup", 1}}),
            SkillRow(5044, {{"SkillValues", {15}}}),
            SkillRow(Energy, {{"SkillHandle", "GameLogic.SwordShieldSkillHandle_5045"}, {"SkillValues", {4}},
                              {"Duration", 5.0}, {"BuffFloor", 3}, {"SkillGroup", 1}}),
            SkillRow(Battle, {{"SkillHandle", "GameLogic.SwordShieldSkillHandle_5053"}, {"SkillValues", {10}},
                              {"BaseRadio", 20.0}, {"Duration", 5.0}, {"Cd", 20.0}, {"SkillGroup", 1}}),
            SkillRow(5055, {{"SkillValues", {15}}, {"BaseRadio", 5.0}}),
            SkillRow(5096, {{"SkillValues", {25}}}),
            SkillRow(SecondRoll, {{"SkillHandle", "GameLogic.SwordShieldSkillHandle_5024"}, {"SkillValues", {100}}}),
            SkillRow(Spent, {{"SkillHandle", "GameLogic.SwordShieldSkillHandle_5025"}, {"SkillValues", {10}},
                             {"SkillNumber", 100}}),
            SkillRow(LastStand, {{"SkillHandle", "GameLogic.SwordShieldSkillHandle_5037"}, {"Cd", 10.0},
                                 {"Duration", 3.0}}),
            SkillRow(Blocked, {{"SkillHandle", "GameLogic.SwordShieldSkillHandle_5052"}, {"SkillValues", {8}},
                               {"Duration", 2.0}, {"BuffFloor", 1}, {"BuffProperty", "DamageReduce"}}),
        };
    }
    double Health() const { return Career->RoleHealth().ToDouble(); }
};

// ---- the counter stance ----

TEST_F(SwordShieldStanceFixture, CountersGrowToTheCapAndANewStanceStartsAgain) {
    FakeUnit* attacker = Sturdy(1.0f);
    RoleCareerBase* career = MakeSwordShield({Counter}, {{5206, 2}});
    ASSERT_NE(career, nullptr);
    auto* counter = Handle<SwordShieldSkillHandle_5032>(Counter);
    ASSERT_NE(counter, nullptr);
    counter->CastSkill();
    EXPECT_EQ(Log.CastsOf(counter), 0);  // the stance announces its counters, not its cast
    // Six hits, one more than the growth needs to reach its cap, so that the last counter shows
    // the cap holding.
    for (int i = 0; i < 6; ++i) HitRole(attacker->Id(), 10.0);
    EXPECT_EQ(Log.CastsOf(counter), 6);
    std::vector<double> counters;
    for (const HitEntry& e : Log.Of(attacker, Counter)) counters.push_back(e.Damage);
    // The growth is added before the counter strikes, so the first one already deals 100 + 10. The
    // fifth reaches the cap of 50 % and the sixth stays at 150.
    const std::vector<double> expected{110, 120, 130, 140, 150, 150};  // the first value, whatever the level
    ASSERT_EQ(counters.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(counters[i], expected[i], 1e-3) << i;
    // The second type comes from the DamageType of the stance's own row.
    EXPECT_EQ(Log.Of(attacker, Counter)[0].Types, (std::vector<PropertyType>{P::MeleeDamage, P::DivineDamage}));
    // Nine frames are 2.25 s, past the Duration of 2 s.
    Run(9);  // the stance ends
    HitRole(attacker->Id(), 10.0);
    EXPECT_EQ(Log.Of(attacker, Counter).size(), 6u);
    counter->CastSkill();
    HitRole(attacker->Id(), 10.0);
    // The growth of the former stance is gone: 110 again, not 150.
    EXPECT_NEAR(Log.Of(attacker, Counter).back().Damage, 110.0, 1e-3);
}

TEST_F(SwordShieldStanceFixture, TheCounterAnswersDodgedHitsButNotTheRoleOrAVanishedAttacker) {
    struct Case {
        const char* name;
        double damage;
        bool self;
        bool vanished;
        bool answered;
    };
    for (const Case& c : {Case{"a hit", 10.0, false, false, true}, Case{"a dodged hit", 0.0, false, false, true},
                          Case{"the role's own", 10.0, true, false, false},
                          Case{"a vanished attacker", 10.0, false, true, false}}) {
        SCOPED_TRACE(c.name);
        // Each case builds a new controller, so the skills and enemies of the case before are
        // dropped first.
        Role->SkillData.clear();
        Enemies.clear();
        FakeUnit* attacker = Sturdy(30.0f);  // far away: the counter reaches it all the same
        RoleCareerBase* career = MakeSwordShield({Counter});
        ASSERT_NE(career, nullptr);
        Handle<SwordShieldSkillHandle_5032>(Counter)->CastSkill();
        // Taken before the attacker is hidden, so that the hit carries the id of a unit that is no
        // longer on the field.
        const int id = c.self ? Avatar->Id() : attacker->Id();
        if (c.vanished) Platform::EntityManager::Instance().HideEntity(*attacker);
        HitRole(id, c.damage);
        EXPECT_EQ(Log.Of(attacker, Counter).size(), c.answered ? 1u : 0u);
        // Checked in every case: the role must not be struck by its own counter, even when it is
        // named as the attacker.
        EXPECT_EQ(Log.Of(Avatar, Counter).size(), 0u);
        // Keeps this unit out of the following cases.
        attacker->Dead = true;
        Career->Clear();
        Career.reset();
    }
}

TEST_F(SwordShieldStanceFixture, TheShockwaveComesStrictlyAfterItsCooldownAboveTheRole) {
    FakeUnit* above = Sturdy(0.0f, 1.5f);
    RoleCareerBase* career = MakeSwordShield({Counter, 5036});
    ASSERT_NE(career, nullptr);
    Handle<SwordShieldSkillHandle_5032>(Counter)->CastSkill();
    // Four frames make exactly the Cd of rune 5036, and the wave needs more than that. The fifth
    // frame, at 1.25 s, brings it.
    Run(4);  // exactly 1 s: not yet
    EXPECT_TRUE(Log.Of(above, -1).empty());
    Run(1);
    // The wave is logged under skill id -1, not under 5032 or 5036, which keeps it apart from the
    // counters.
    const auto waves = Log.Of(above, -1);
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_NEAR(waves[0].Damage, 50.0, 1e-3);  // 50 % of attack 100
    // Row 5036 names no damage type; the divine one matches the row of the stance.
    EXPECT_EQ(waves[0].Types, (std::vector<PropertyType>{P::RangeDamage, P::DivineDamage}));
}

// ---- the pull and the buffs ----

TEST_F(SwordShieldStanceFixture, ThePullNeverTakesABossAndRegainsEnergyOnlyWithItsRune) {
    for (bool rune : {false, true}) {
        SCOPED_TRACE(rune);
        Role->SkillData.clear();
        Enemies.clear();
        Events.Recovered.clear();
        FakeUnit* enemy = Sturdy(3.0f);
        // The boss stands nearer than the enemy, and both are inside the range of 4. It is
        // therefore left out for being a boss, not for its distance.
        BossUnit* boss = AddBoss(2.0f);
        std::vector<int> learned{Pull};
        if (rune) learned.push_back(5044);
        RoleCareerBase* career = MakeSwordShield(learned);
        ASSERT_NE(career, nullptr);
        career->SetLeftEnergy(50.0f);
        auto* pull = Handle<SwordShieldSkillHandle_5042>(Pull);
        ASSERT_NE(pull, nullptr);
        pull->CastSkill();
        EXPECT_EQ(pull->Pulled().Count(), 1u);
        BuffHandleBase* debuff = nullptr;
        EXPECT_TRUE(enemy->TryGetBuff(Pull, debuff));
        EXPECT_FALSE(boss->TryGetBuff(Pull, debuff));
        // The row's 20 is put on as a loss of move speed.
        EXPECT_FLOAT_EQ(enemy->GetPropertyState(P::MoveSpeed), -20.0f);
        // The rune gives 15 energy for the cast: 50 + 15 = 65.
        EXPECT_FLOAT_EQ(career->LeftEnergy(), rune ? 65.0f : 50.0f);
        Run(1);
        EXPECT_LT(PosOf(enemy).X, 3.0f);
        // An exact comparison, since the boss must not move at all.
        EXPECT_FLOAT_EQ(PosOf(boss).X, 2.0f);
        // Both units are marked dead so that the second pass finds only its own pair.
        enemy->Dead = boss->Dead = true;
        Career->Clear();
        Career.reset();
    }
}

TEST_F(SwordShieldStanceFixture, TheEnergyBuffRegainsItsValueTimesItsFloorEverySecond) {
    RoleCareerBase* career = MakeSwordShield({Energy});
    ASSERT_NE(career, nullptr);
    auto* energy = Handle<SwordShieldSkillHandle_5045>(Energy);
    ASSERT_NE(energy, nullptr);
    career->SetLeftEnergy(10.0f);
    // Each cast adds a floor to the buff, and three casts reach the BuffFloor of 3.
    for (int i = 0; i < 3; ++i) energy->CastSkill();
    // Drops whatever was recorded during the casts, so that only the ticks are checked.
    Events.Recovered.clear();
    for (int i = 0; i < 8; ++i) Avatar->Buffs.Update(0.25f);  // the avatar's own buffs, as the role updates them
    ASSERT_GE(Events.Recovered.size(), 2u);
    // Value 4 x floor 3 = 12 for each tick. Eight updates of 0.25 s make 2 s, hence at least two
    // ticks.
    for (float value : Events.Recovered) EXPECT_FLOAT_EQ(value, 12.0f);
}

TEST_F(SwordShieldStanceFixture, TheBattleBuffCarriesItsRunesAndTheRuneShortensItsCooldown) {
    RoleCareerBase* career = MakeSwordShield({Battle, 5055}, {{5096, 1}});
    ASSERT_NE(career, nullptr);
    auto* battle = Handle<SwordShieldSkillHandle_5053>(Battle);
    ASSERT_NE(battle, nullptr);
    // Rune 5096 takes 25 % off the row's 20 s: 20 x 0.75 = 15.
    EXPECT_FLOAT_EQ(battle->BaseCD(), 15.0f);
    battle->CastSkill();
    BuffHandleBase* buff = nullptr;
    EXPECT_TRUE(Avatar->TryGetBuff(Battle, buff));
    // The first two values come from the skill's own row, the last two from rune 5055. A property
    // that is not in the map makes at() throw, which fails the test.
    const BuffValues& values = *battle->Values();
    EXPECT_FLOAT_EQ(values.at(P::DamageAdd), 10.0f);
    EXPECT_FLOAT_EQ(values.at(P::HealthRate), 20.0f);
    EXPECT_FLOAT_EQ(values.at(P::DivineDamage), 15.0f);
    EXPECT_FLOAT_EQ(values.at(P::Dodge), 5.0f);
}

// ---- the passives ----

TEST_F(SwordShieldStanceFixture, TheSecondRollTouchesOnlyTheRolesUncriticalHitsOnBurningEnemies) {
    struct Case {
        const char* name;
        bool burning;
        bool critical;
        bool roleOwns;
        double damage;
    };
    // Set above the 0 of SetUp, since otherwise a second roll that succeeds would leave the damage
    // at 100 and could not be seen. With 50 it gives 100 x 1.5 = 150.
    Avatar->Base[P::CriticalDamage] = 50.0f;
    RoleCareerBase* career = MakeSwordShield({SecondRoll});
    ASSERT_NE(career, nullptr);
    // The row's SkillValues of 100 makes the second roll certain, so no case depends on chance.
    // The last three cases each change one condition of the first.
    for (const Case& c : {Case{"burning", true, false, true, 150.0}, Case{"not burning", false, false, true, 100.0},
                          Case{"already critical", true, true, true, 100.0},
                          Case{"someone else's", true, false, false, 100.0}}) {
        SCOPED_TRACE(c.name);
        FakeUnit* enemy = Sturdy(5.0f);
        if (c.burning) enemy->AddBuffState(1, BuffType::Fire, nullptr, 10.0f, 1, nullptr, std::string());
        // The id 12345 stands for an attacker other than the role.
        DamageData* data = DamageData::Create(Platform::LargeNumber(100.0), c.roleOwns ? Avatar->Id() : 12345, enemy,
                                              false, {}, c.critical, 1, false);
        enemy->DoDamage(data);
        ASSERT_EQ(enemy->Applied.size(), 1u);
        // Applied holds the damage after the passive has changed it, so the second roll has to act
        // before the damage is taken.
        EXPECT_NEAR(enemy->Applied[0], c.damage, 1e-3);
    }
}

TEST_F(SwordShieldStanceFixture, EnergySpentHealsOnceTheSumReachesTheSkillsNumber) {
    RoleCareerBase* career = MakeSwordShield({Spent});
    ASSERT_NE(career, nullptr);
    career->SetLeftEnergy(100.0f);
    // Half of the full 1000, which leaves room for a heal to show.
    career->SetRoleHealth(Platform::LargeNumber(500.0));
    career->CostEnergy(60.0f);
    // The sum is 60, still below the SkillNumber of 100, so there is no heal yet. The next 60
    // takes it to 120.
    EXPECT_NEAR(Health(), 500.0, 1e-3);
    career->CostEnergy(60.0f);
    EXPECT_NEAR(Health(), 600.0, 1e-3);  // 10 % of 1000, once
    career->CostEnergy(60.0f);           // 60 again, not 80: the excess was dropped
    EXPECT_NEAR(Health(), 600.0, 1e-3);
}

TEST_F(SwordShieldStanceFixture, TheLastStandRescuesALethalHitThenHoldsAtOneUntilItsCooldown) {
    FakeUnit* attacker = Sturdy(20.0f);
    RoleCareerBase* career = MakeSwordShield({LastStand});
    ASSERT_NE(career, nullptr);
    Run(1);
    career->SetRoleHealth(Platform::LargeNumber(200.0));
    // Health equal to the damage already counts as lethal. The hit is reduced to 0 and the role is
    // left with 1.
    HitRole(attacker->Id(), 200.0);  // exactly the health: lethal, rescued
    EXPECT_NEAR(Health(), 1.0, 1e-6);
    EXPECT_NEAR(Avatar->Applied.back(), 0.0, 1e-9);
    career->SetRoleHealth(Platform::LargeNumber(200.0));
    HitRole(attacker->Id(), 500.0);  // the floor: taken down to 1
    EXPECT_NEAR(Health(), 1.0, 1e-6);
    HitRole(attacker->Id(), 50.0);   // at 1 nothing is taken and nothing healed
    EXPECT_NEAR(Health(), 1.0, 1e-6);
    EXPECT_FALSE(career->IsDead);
    // The floor lasts 3 s and the cooldown 10 s, so at 4 s neither protects the role.
    Run(16);  // 4 s: the floor is over, the cooldown not
    career->SetRoleHealth(Platform::LargeNumber(200.0));
    HitRole(attacker->Id(), 300.0);
    EXPECT_NEAR(Avatar->Applied.back(), 300.0, 1e-6);  // not rescued: the hit goes on
    // 16 + 25 frames are 10.25 s after the rescue, just over the cooldown of 10 s, so the next
    // lethal hit is rescued again.
    Run(25);  // past the cooldown
    HitRole(attacker->Id(), 300.0);
    EXPECT_NEAR(Avatar->Applied.back(), 0.0, 1e-9);
    EXPECT_NEAR(Health(), 1.0, 1e-6);
}

TEST_F(SwordShieldStanceFixture, TheBlockBuffComesOnDodgedAndZeroedHitsOnly) {
    FakeUnit* attacker = Sturdy(20.0f);
    RoleCareerBase* career = MakeSwordShield({LastStand, Blocked});
    ASSERT_NE(career, nullptr);
    Run(1);
    BuffHandleBase* buff = nullptr;
    // A hit that deals damage and does not kill touches neither passive, so no buff may appear.
    HitRole(attacker->Id(), 10.0);
    EXPECT_FALSE(Avatar->TryGetBuff(Blocked, buff));
    HitRole(attacker->Id(), 0.0);  // dodged
    ASSERT_TRUE(Avatar->TryGetBuff(Blocked, buff));
    // Taken off so that the last check can only find a buff put on by the rescued hit.
    Avatar->RemoveBuff(Blocked);
    career->SetRoleHealth(Platform::LargeNumber(100.0));
    // This depends on the order of the two passives: the last stand has to zero the damage before
    // the block skill looks at it. The other way round it would see 500 and put on no buff.
    HitRole(attacker->Id(), 500.0);  // rescued by the last stand first: zeroed, so buffed too
    EXPECT_TRUE(Avatar->TryGetBuff(Blocked, buff));
}

}  // namespace
}  // namespace GameLogic::CareerTest
