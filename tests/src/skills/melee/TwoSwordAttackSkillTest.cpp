// The two-sword attack skills in a two-sword controller: the volley and its automatic fire, the
// whirl and its sword zones, the rising blade with its vortex and fire fan, and the stance.
#include <algorithm>
#include <cmath>
#include <vector>

#include "src/skills/melee/TwoSwordSkillHandle_4009.h"
#include "src/skills/melee/TwoSwordSkillHandle_4016.h"
#include "src/skills/melee/TwoSwordSkillHandle_4027.h"
#include "src/skills/melee/TwoSwordSkillHandle_4031.h"
#include "tests/src/skills/melee/TwoSwordFixture.h"

namespace GameLogic::CareerTest {
namespace {

// Supplies the rows for the four attack skills and their runes. Shots are collected in
// ShotProbe::Shots, a static list that outlives a volley or a controller, so the tests clear it
// before they count anew.
class TwoSwordAttackFixture : public TwoSwordFixture {
protected:
    // Returns a freshly built list on each call. Some tests rely on that: they take it, change or
    // replace single rows and hand the result to SetSkills, without touching what the next test
    // gets.
    std::vector<Testing::Json> SkillRows() const override {
        return {
            SkillRow(4009, {{"SkillHandle", "TwoSwordSkillHandle_4009"}, {"SkillValues", {100}}, {"SkillNumber", 3},
                            {"SkillEntity", "4101"}, {"Cd", 5.0}, {"SkillGroup", 1}}),
            SkillRow(4010, {{"SkillValues", {5}}, {"SkillEntity", "4102"}}),
            SkillRow(4011, {{"SkillValues", {20}}}),
            SkillRow(4012, {{"SkillValues", {3}}, {"Duration", 1.0}}),
            SkillRow(4013, {{"SkillValues", {10}}, {"Cd", 0.5}, {"Duration", 4.0}}),
            SkillRow(4014, {{"SkillValues", {5}}, {"BaseRadio", 2}, {"Duration", 3.0}, {"BuffFloor", 4}}),
            SkillRow(4015, {{"SkillValues", {50}}, {"Cd", 2.0}}),
            SkillRow(4105, {{"SkillValues", {1}}}),
            SkillRow(4208, {{"SkillValues", {10}}, {"BuffFloor", 5}}),
            SkillRow(4016, {{"SkillHandle", "TwoSwordSkillHandle_4016"}, {"SkillValues", {100}}, {"Cd", 20.0},
                            {"Duration", 2.0}, {"SkillEntity", "Anim_Whirl"}, {"SkillGroup", 1}}),
            SkillRow(4017, {{"SkillValues", {10}}, {"Duration", 3.0}, {"BuffFloor", 2}}),
            SkillRow(4020, {{"SkillValues", {50}}, {"SkillEntity", "4103"}, {"SkillNumber", 2}}),
            SkillRow(4027, {{"SkillHandle", "TwoSwordSkillHandle_4027"}, {"SkillValues", {100}}, {"Cd", 6.0},
                            {"Range", 4.0}, {"SkillEntity", "4104"}, {"SkillGroup", 2}}),
            SkillRow(4028, {{"SkillValues", {20}}, {"BuffProperty", "MoveSpeed"}, {"Duration", 2.0}, {"BuffFloor", 1},
                            {"SkillEntity", "Anim_Vortex"}}),
            SkillRow(4029, {{"SkillValues", {3}}, {"BaseRadio", 10}}),
            SkillRow(4030, {{"SkillValues", {20}}, {"Range", 5.0}, {"Duration", 4.0}, {"BuffFloor", 5},
                            {"SkillEntity", "Anim_Fan"}}),
            SkillRow(4031, {{"SkillHandle", "TwoSwordSkillHandle_4031"}, {"SkillValues", {100}}, {"Cd", 10.0},
                            {"Duration", 2.0}, {"BuffFloor", 1}, {"SkillNumber", 2}, {"SkillEntity", "4105"},
                            {"SkillGroup", 2}}),
            SkillRow(4073, {{"SkillValues", {50}}}),
            SkillRow(4034, {{"SkillValues", {5}}, {"BuffProperty", "MoveSpeed"}}),
        };
    }
    static std::vector<double> Damages() {
        std::vector<double> out;
        for (const ShotRecord& s : ShotProbe::Shots) out.push_back(s.Damage);
        return out;
    }
};

// Rune 4010 sets the count to its own 5 in place of the skill's 3 and swaps projectile row 4101
// for 4102. 4011 adds 20 % of the base per shot already fired, so shot 5 deals 100 x (1 + 4 x 0.2)
// = 180.
TEST_F(TwoSwordAttackFixture, VolleyGrowsShotByShotAndDropsTheRestWhenTheEnemiesAreGone) {
    Learn(4010);
    Learn(4011);
    FakeUnit* a = Sturdy(3.0f);
    FakeUnit* b = Sturdy(4.0f, 1.0f);
    auto* volley = Make<TwoSwordSkillHandle_4009>(4009);
    ASSERT_NE(volley, nullptr);
    EXPECT_EQ(volley->BulletNumber(), 5);
    volley->CastSkill();
    Run(12);
    ASSERT_EQ(ShotProbe::Shots.size(), 5u);
    const double expected[] = {100, 120, 140, 160, 180};
    for (size_t i = 0; i < 5; ++i) {
        const ShotRecord& shot = ShotProbe::Shots[i];
        EXPECT_NEAR(shot.Damage, expected[i], 1e-3) << i;
        EXPECT_EQ(shot.Row, 4102) << "4010 names the projectile";
        EXPECT_EQ(shot.SkillId, 4009);
        EXPECT_EQ(shot.DamageType, P::MeleeDamage);
        EXPECT_FLOAT_EQ(shot.Duration, 2.0f);
        // Shots leave one at a time over several frames. The order matters for the second half of
        // the test, which needs a moment at which two shots are out and three are still waiting.
        if (i > 0) {
            EXPECT_GT(shot.Frame, ShotProbe::Shots[i - 1].Frame) << "one after another";
        }
    }
    // The first shot appears on the enemy at X 3 and the second on the one at X 4, so successive
    // shots go to different targets while there is more than one.
    EXPECT_EQ(ShotProbe::Shots[0].Pos.X, 3.0f);  // shown on its target
    EXPECT_EQ(ShotProbe::Shots[1].Pos.X, 4.0f);

    // The enemies die after the second shot of the next volley: the rest goes at once.
    ShotProbe::Shots.clear();
    volley->SetLeftCDTime(0.0f);
    volley->CastSkill();
    Run(2);
    ASSERT_GE(ShotProbe::Shots.size(), 1u);
    while (ShotProbe::Shots.size() < 2) Run(1);
    // Both enemies die with three shots still to come. The volley must drop them instead of
    // waiting for a new enemy; otherwise LeftNumber would stay above zero and the skill could not
    // be cast again.
    a->Dead = b->Dead = true;
    Run(3);
    EXPECT_EQ(ShotProbe::Shots.size(), 2u);
    EXPECT_EQ(volley->LeftNumber(), 0);
    volley->SetLeftCDTime(0.0f);
    // The earlier enemies are dead, so a new one is added and cooldown and casting flag are set
    // right. What could still keep SkillReady false is a remainder of the broken volley.
    Sturdy(2.0f);
    Career->CanCast = true;
    EXPECT_TRUE(volley->SkillReady()) << "free to cast again";
}

TEST_F(TwoSwordAttackFixture, ABadRuneIsSkippedAndAMissingProjectileRowFailsOnlyTheCast) {
    struct Case {
        const char* name;
        const char* volleyEntity;  // the skill's projectile
        const char* runeEntity;    // 4010's
        size_t shots;
        int row;
    };
    // An unreadable entity in 4010 discards the whole rune, its count included, so 3 shots of row
    // 4101 are fired and not 5. In the second case no shot is recorded, so the row of 0 is never
    // compared.
    for (const Case& c : {Case{"4010 names no number: skipped, the skill's own count and row", "4101", "four", 3, 4101},
                          Case{"no row for the projectile: nothing fired", "4999", "", 0, 0}}) {
        SCOPED_TRACE(c.name);
        Role->SkillData.clear();
        ShotProbe::Shots.clear();
        // The rows are changed on a copy and set before Make, so the handle already sees the
        // altered projectile when it is built.
        SetSkills([&] {
            auto rows = SkillRows();
            for (auto& r : rows) {
                if (r["Id"] == 4009) r["SkillEntity"] = c.volleyEntity;
                if (r["Id"] == 4010) r["SkillEntity"] = c.runeEntity;
            }
            return rows;
        }());
        // An empty text means that the case leaves 4010 unlearned, so the skill's own projectile
        // number is the one that gets used.
        if (*c.runeEntity != '\0') Learn(4010);
        Sturdy(3.0f);
        auto* volley = Make<TwoSwordSkillHandle_4009>(4009);
        ASSERT_NE(volley, nullptr);
        volley->CastSkill();
        Run(8);
        ASSERT_EQ(ShotProbe::Shots.size(), c.shots);
        for (const ShotRecord& shot : ShotProbe::Shots) EXPECT_EQ(shot.Row, c.row);
        // The cooldown is 5 s and 8 frames take 2 s, so it is still running if the cast started
        // it. Nothing may be left in LeftNumber, even though no shot could be made.
        EXPECT_GT(volley->LeftCDTime(), 0.0f) << "the cast itself went through";
        EXPECT_EQ(volley->LeftNumber(), 0);
        Career->Clear();
        Career.reset();
        // Enemies is not emptied between the cases. Marking the last one dead keeps it from being
        // a target when the next case adds its own.
        Enemies.back()->Dead = true;
    }
}

TEST_F(TwoSwordAttackFixture, AutomaticFireNeedsMoreEnergyThanTheCostAndPausesWhenItRunsLow) {
    struct Case {
        const char* name;
        float energy;
        size_t shots;
        bool paused;
    };
    // A shot needs more than 10 energy. From 35 the stock goes 25, 15, 5: three shots, and then 5
    // is below the cost and starts the pause. From 20 it goes to 10, which equals the cost: too
    // little for a shot, yet not low enough for the pause.
    for (const Case& c : {Case{"35 energy: three shots, then the pause", 35.0f, 3, true},
                          Case{"20 energy: the second shot would meet equal energy", 20.0f, 1, false}}) {
        SCOPED_TRACE(c.name);
        Role->SkillData.clear();
        ShotProbe::Shots.clear();
        Learn(4013);
        Sturdy(3.0f);
        auto* fire = Make<TwoSwordSkillHandle_4009>(4009);
        ASSERT_NE(fire, nullptr);
        EXPECT_FALSE(fire->SkillReady()) << "never through the base cast";
        Career->SetLeftEnergy(c.energy);
        // Costs noted while the controller was being built are thrown away, so that the number of
        // entries can be compared with the number of shots.
        Events.Costs.clear();
        Run(12);
        EXPECT_EQ(ShotProbe::Shots.size(), c.shots);
        EXPECT_EQ(Events.Costs.size(), c.shots);
        for (float cost : Events.Costs) EXPECT_FLOAT_EQ(cost, 10.0f);
        for (size_t i = 1; i < ShotProbe::Shots.size(); ++i)
            EXPECT_EQ(ShotProbe::Shots[i].Frame - ShotProbe::Shots[i - 1].Frame, 3) << "0.5 s at 0.25 s a frame";
        EXPECT_EQ(fire->LeftCDTime() > 0.0f, c.paused);
        Career->Clear();
        Career.reset();
        Enemies.back()->Dead = true;
    }
}

TEST_F(TwoSwordAttackFixture, TheCooldownPropertyShortensTheFireIntervalAndEmpoweredShotsComeEveryInterval) {
    Learn(4013);
    Learn(4014);
    Learn(4015);
    // A CD property of 100 % divides the interval by 1 + 1, which turns 0.5 s into 0.25 s.
    View.Unit->Base[P::CD] = 100;          // interval 0.5 / 2
    View.Unit->Base[P::CostEnergy] = -50;  // 5 a shot: the energy lasts the run
    Sturdy(3.0f);
    auto* fire = Make<TwoSwordSkillHandle_4009>(4009, {{4105, 1}});
    ASSERT_NE(fire, nullptr);
    EXPECT_NEAR(fire->AutoInterval(), 0.25f, 1e-6f);
    Career->SetLeftEnergy(100.0f);
    Run(24);  // 6 s
    ASSERT_GE(ShotProbe::Shots.size(), 10u);
    std::vector<int> empowered;
    for (const ShotRecord& shot : ShotProbe::Shots) {
        // Two amounts are possible: 100 for a plain shot and 150 for one empowered by the 50 % of
        // 4015. The limit of 120 below merely separates the two.
        ASSERT_TRUE(std::fabs(shot.Damage - 100.0) < 1e-3 || std::fabs(shot.Damage - 150.0) < 1e-3) << shot.Damage;
        if (shot.Damage > 120.0) empowered.push_back(shot.Frame);
    }
    // One empowered shot falls due every 2 s, or 8 frames. The first cannot come before frame 8
    // and the second not before frame 16, so a run of 24 frames has to show exactly two.
    ASSERT_EQ(empowered.size(), 2u);
    EXPECT_GE(empowered[0], 8) << "due 2 s after the rune was applied";
    EXPECT_GE(empowered[1] - empowered[0], 8) << "at most one per 2 s";
    BuffHandleBase* buff = nullptr;
    ASSERT_TRUE(Avatar->TryGetBuff(4014, buff));
    EXPECT_EQ(buff->BuffFloor(), 4) << "each shot stacks the self buff up to its cap";
}

TEST_F(TwoSwordAttackFixture, EveryThirdHitOfAVolleyCutsTheCooldownAndAZeroCountNeverDoes) {
    struct Case {
        float count;
        float cooldownAfterSixHits;
    };
    // With a count of 3, six hits reach it twice, and each time 4012 takes its Duration of 1 s
    // off: 5 - 2 = 3. A count of 0 must switch the rune off, since a division or remainder by an
    // integer zero is undefined in C++.
    for (const Case& c : {Case{3.0f, 5.0f - 2.0f}, Case{0.0f, 5.0f}}) {
        SCOPED_TRACE(c.count);
        Role->SkillData.clear();
        SetSkills([&] {
            auto rows = SkillRows();
            // The stock row of 4012 is removed before the changed one is added, so there is just
            // one row with that id.
            std::erase_if(rows, [](const Testing::Json& r) { return r["Id"] == 4012; });
            rows.push_back(SkillRow(4012, {{"SkillValues", {c.count}}, {"Duration", 1.0}}));
            return rows;
        }());
        Learn(4010);
        Learn(4011);
        Learn(4012);
        FakeUnit* enemy = Sturdy(3.0f);
        auto* volley = Make<TwoSwordSkillHandle_4009>(4009);
        ASSERT_NE(volley, nullptr);
        volley->SetLeftCDTime(5.0f);
        for (int i = 0; i < 6; ++i) HitWith(4009, enemy);
        HitWith(4000, enemy);  // another skill's hit counts for nothing
        EXPECT_NEAR(volley->LeftCDTime(), c.cooldownAfterSixHits, 1e-5f);
        Career->Clear();
        Career.reset();
        enemy->Dead = true;
    }
}

TEST_F(TwoSwordAttackFixture, TheMarkRaisesEachLaterHitOneStepUpToItsFloor) {
    FakeUnit* enemy = Sturdy(3.0f);
    ASSERT_NE(Make<TwoSwordSkillHandle_4009>(4009, {{4208, 1}}), nullptr);
    // The mark is placed after the damage of a hit is worked out, so the first hit deals a plain
    // 100 and the second is the first to gain 10 %. The mark stops at five floors, so the sixth
    // and seventh hits both deal 150.
    for (int i = 0; i < 7; ++i) HitWith(4009, enemy);
    const std::vector<double> expected{100, 110, 120, 130, 140, 150, 150};
    ASSERT_EQ(enemy->Applied.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(enemy->Applied[i], expected[i], 1e-3) << i;
}

TEST_F(TwoSwordAttackFixture, TheWhirlTicksInTheFrameOfItsCastInAWideCapsuleAboveTheCrosshair) {
    std::vector<Platform::Vector2> centres;
    // This query stands in for the physics lookup. It notes the centre it is asked for and returns
    // living enemies within the radius, writing no more of them than the span can hold, as a real
    // query has to.
    RoleCareerBase::SetDamageQuery([&](Platform::Vector2 c, float r, int, std::span<IDamage*> out) {
        centres.push_back(c);
        int n = 0;
        for (FakeUnit* enemy : Enemies)
            if (!enemy->IsDead() && (PosOf(enemy) - c).Magnitude() <= r && static_cast<size_t>(n) < out.size()) out[n++] = enemy;
        return n;
    });
    FakeUnit* enemy = Sturdy(2.0f, 0.5f);
    auto* whirl = Make<TwoSwordSkillHandle_4016>(4016, {}, true);
    ASSERT_NE(whirl, nullptr);
    EXPECT_GT(whirl->WhirlSize().X, whirl->WhirlSize().Y);
    Run(1);
    ASSERT_EQ(enemy->Applied.size(), 1u) << "first tick in the cast's frame";
    ASSERT_FALSE(centres.empty());
    EXPECT_NEAR(centres.back().Y, 0.7f, 1e-5f);
    EXPECT_NE(std::find(enemy->AppliedTypes[0].begin(), enemy->AppliedTypes[0].end(), P::FireDamage),
              enemy->AppliedTypes[0].end());
    EXPECT_EQ(std::count(View.Sounds.begin(), View.Sounds.end(), 1004), 0) << "sounds go through the sound system";
    BuffHandleBase* self = nullptr;
    EXPECT_FALSE(Avatar->TryGetBuff(4016, self)) << "no self buff without properties";
    // Ticks fall in frames 1, 3, 5 and 7, because 0.3 s is not over after one frame of 0.25 s but
    // is after two. Frame 9 lies at 2.25 s, past the whirl's 2 s, so the total stays at four.
    Run(8);  // 2 s: a tick every 0.3 s is every second frame of 0.25 s
    EXPECT_EQ(enemy->Applied.size(), 4u);
    EXPECT_LE(whirl->LeftTime(), 0.0f);
    const size_t ticks = enemy->Applied.size();
    Run(2);
    EXPECT_EQ(enemy->Applied.size(), ticks) << "the whirl is over";
}

TEST_F(TwoSwordAttackFixture, OneZoneLaunchesAtATimeAndTheMarkFollowsItsSwords) {
    Learn(4020);
    Learn(4017);
    FakeUnit* enemy = Sturdy(3.0f);
    auto* zones = Make<TwoSwordSkillHandle_4016>(4016);
    ASSERT_NE(zones, nullptr);
    EXPECT_FALSE(zones->IsFollow());
    EXPECT_FLOAT_EQ(zones->DamageInterval(), 1.0f);
    // CastSkill is called twice in a row without regard to the 20 s cooldown, which puts two zones
    // down together. Both then fall due at the same time, the situation in which one has to wait
    // for the other.
    zones->CastSkill();
    zones->CastSkill();
    Run(2);
    ASSERT_EQ(zones->ZoneCount(), 2u);
    Run(1);
    // Both zones were due at once; the swords of one of them are shown first.
    ASSERT_FALSE(ShotProbe::Shots.empty());
    for (const ShotRecord& sword : ShotProbe::Shots) {
        EXPECT_EQ(sword.Row, 4103);
        EXPECT_TRUE(sword.Penetrate);
        EXPECT_TRUE(sword.Follow);
        EXPECT_EQ(sword.Target, enemy);
        EXPECT_FLOAT_EQ(sword.Duration, 1.0f);
        EXPECT_NEAR(sword.Damage, 50.0, 1e-3);
        EXPECT_LE(sword.Dir.Magnitude(), 1.0f + 1e-5f);
    }
    Run(6);
    const size_t launched = ShotProbe::Shots.size();
    // Each launch is two swords, the SkillNumber of 4020. An even total means that no launch is
    // half done, and at least four swords mean that more than one launch took place.
    EXPECT_EQ(launched % 2, 0u) << "two swords a launch";
    EXPECT_GE(launched, 4u);
    std::vector<int> frames;
    for (const ShotRecord& sword : ShotProbe::Shots) frames.push_back(sword.Frame);
    // Never four swords in one frame: the second zone waits for the first's last sword.
    for (int f : frames) EXPECT_LE(std::count(frames.begin(), frames.end(), f), 2) << f;
    // The hit carries the whirl's own skill id, which is what places the mark of 4017. One hit
    // gives one floor, so the damage raise is 10 %, or 0.1.
    HitWith(4016, enemy);
    BuffHandleBase* mark = nullptr;
    ASSERT_TRUE(enemy->TryGetBuff(4017, mark));
    EXPECT_FLOAT_EQ(mark->BuffDamageUp(), 0.1f);
}

TEST_F(TwoSwordAttackFixture, TheFanWinsOverTheVortexAndItsBurnTicksByFloor) {
    Learn(4028);
    Learn(4030);
    FakeUnit* enemy = Sturdy(3.0f);
    std::vector<Platform::Vector2> ends;
    // The replaced query reports the same enemy for each ray, wherever it points. That separates
    // two questions: the recorded ends show the shape of the fan, and the hits show that rays are
    // not merged per enemy.
    SkillShots::SetLineQuery([&](Platform::Vector2, Platform::Vector2 end, std::span<IDamage*> out) {
        ends.push_back(end);
        out[0] = enemy;  // every ray crosses it
        return 1;
    });
    auto* blade = Make<TwoSwordSkillHandle_4027>(4027);
    ASSERT_NE(blade, nullptr);
    Run(1);  // the target is chosen
    blade->CastSkill();
    // The three rays are cast inside CastSkill, so no frame has to run before they are counted.
    // They point 45 degrees to either side of the target and straight at it.
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_NEAR(ends[1].X, 5.0f, 1e-4f);  // the middle ray at the target, 4030's range long
    EXPECT_NEAR(ends[0].Y, -ends[2].Y, 1e-4f);
    EXPECT_NEAR(std::atan2(ends[2].Y, ends[2].X), 3.14159265f / 4.0f, 1e-4f);
    EXPECT_EQ(blade->Pulled().Count(), 0u) << "no vortex";
    ASSERT_EQ(enemy->Applied.size(), 3u) << "crossed by three rays, hit three times";
    BuffHandleBase* burn = nullptr;
    ASSERT_TRUE(enemy->TryGetBuff(4030, burn));
    // Each of the three hits adds one floor to the burn, well below its cap of 5.
    EXPECT_EQ(burn->BuffFloor(), 3);
    // A tick at floor 3: 3 x 100 x 1 x 0.2, raised by 50 % fire damage up.
    View.Unit->Base[P::FireDamageUp] = 50;
    enemy->Applied.clear();
    enemy->Buffs.Update(0.1f);
    ASSERT_EQ(enemy->Applied.size(), 1u);
    EXPECT_NEAR(enemy->Applied[0], 3 * 100 * 0.2 * 1.5, 1e-3);
}

TEST_F(TwoSwordAttackFixture, TheVortexPullsAllButBossesAndThrowsItsBladesApart) {
    Learn(4028);
    Learn(4029);
    FakeUnit* near = Sturdy(3.0f);
    TwoSwordBoss* boss = Boss(2.0f);
    auto* blade = Make<TwoSwordSkillHandle_4027>(4027);
    ASSERT_NE(blade, nullptr);
    // 4029's value of 3 is the number of blades, and its BaseRadio of 10 is the growth in percent
    // from one blade to the next, which gives 100, 110 and 120 in the loop below.
    EXPECT_EQ(blade->SpawnNumber(), 3);
    Run(1);
    blade->CastSkill();
    // The pull and the slow are in place as soon as CastSkill returns. The boss stands nearer than
    // the other enemy and so within reach; it is left out for being a boss, not for its distance.
    EXPECT_EQ(blade->Pulled().Count(), 1u);
    EXPECT_TRUE(blade->Pulled().Contains(near));
    EXPECT_FALSE(blade->Pulled().Contains(boss));
    BuffHandleBase* slow = nullptr;
    EXPECT_TRUE(near->TryGetBuff(4028, slow));
    EXPECT_FALSE(boss->TryGetBuff(4028, slow));
    Run(1);
    EXPECT_LT(PosOf(near).X, 3.0f) << "drawn toward the role";
    EXPECT_FLOAT_EQ(PosOf(boss).X, 2.0f);
    Run(8);
    ASSERT_EQ(ShotProbe::Shots.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(ShotProbe::Shots[i].Damage, 100.0 * (1.0 + 0.1 * static_cast<double>(i)), 1e-3) << i;
        EXPECT_EQ(ShotProbe::Shots[i].Dir.Y, 1.0f);
        // Blades are 300 ms apart. One frame covers only 250 ms, so at least two frames lie
        // between them.
        if (i > 0) {
            EXPECT_GE(ShotProbe::Shots[i].Frame - ShotProbe::Shots[i - 1].Frame, 2) << "300 ms apart";
        }
    }
}

TEST_F(TwoSwordAttackFixture, SideShotsComeOnlyDuringTheStanceFromTenUnitsAside) {
    Learn(4034);
    FakeUnit* enemy = Sturdy(1.5f);
    auto* stance = Make<TwoSwordSkillHandle_4031>(4031, {{4073, 1}});
    ASSERT_NE(stance, nullptr);
    // The skill learns the energy share through this event, so the test can set it without
    // changing the controller's energy. The share is put to 0 first to get a plain 100 as the base
    // amount.
    Platform::EventBus::Instance().Send(Constant::GameEvent::RoleEnergyChangeEventId, 0.0f);
    Run(1);
    auto basicAttack = [] { Platform::EventBus::Instance().Send(Constant::GameEvent::OnBasicAttackEventId); };
    // The first attack event comes before the stance and has to be ignored. Four frames are given
    // so that a delayed shot would show up as well.
    basicAttack();
    Run(4);
    EXPECT_TRUE(ShotProbe::Shots.empty()) << "no stance yet";
    stance->CastSkill();
    BuffHandleBase* buff = nullptr;
    ASSERT_TRUE(Avatar->TryGetBuff(4031, buff));
    basicAttack();
    Run(4);
    ASSERT_EQ(ShotProbe::Shots.size(), 2u);
    for (const ShotRecord& shot : ShotProbe::Shots) {
        // The enemy stands at X 1.5, so the two shots start at X -8.5 and X 11.5 and fly inward
        // through it.
        EXPECT_NEAR(std::fabs(shot.Pos.X - 1.5f), 10.0f, 1e-4f);
        EXPECT_NEAR(shot.Dir.X, shot.Pos.X < 1.5f ? 1.0f : -1.0f, 1e-6f) << "across the target";
        EXPECT_EQ(shot.Target, enemy);
        EXPECT_NEAR(shot.Damage, 100.0, 1e-3) << "no energy bonus at zero energy";
    }
    // Half the energy gives half of 4073's 50 %, so the shots rise by 25 % to 125. The stance is
    // already running, which shows that the bonus follows the latest event and is not fixed at the
    // cast.
    Platform::EventBus::Instance().Send(Constant::GameEvent::RoleEnergyChangeEventId, 0.5f);
    ShotProbe::Shots.clear();
    basicAttack();
    Run(4);
    ASSERT_EQ(ShotProbe::Shots.size(), 2u);
    EXPECT_NEAR(ShotProbe::Shots[0].Damage, 100.0 * (1.0 + 0.5 * 0.5), 1e-3);
    // Eight frames have run since the cast, which is the stance's whole 2 s; these eight take the
    // test well past its end. The attack event sent afterwards must again produce nothing.
    Run(8);  // the stance is over
    ShotProbe::Shots.clear();
    basicAttack();
    Run(4);
    EXPECT_TRUE(ShotProbe::Shots.empty());
}

}  // namespace
}  // namespace GameLogic::CareerTest
