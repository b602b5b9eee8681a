// The warrior's whirling blows in a warrior controller: the blows of a cast and their heal, the
// gain at low health, and the fire explosions where its victims die, which set off no others.
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "src/skills/core/HitPipeline.h"
#include "src/skills/melee/WarriorSkillHandle_1015.h"
#include "tests/src/skills/core/CareerFixture.h"
#include "tests/src/skills/melee/WarriorFixture.h"

namespace GameLogic::CareerTest {
namespace {

// Covers the blows of 1015, first the timing and health effects of one cast, then its gain at low
// health, then the explosions of its victims. Make() from the shared fixture returns the handle of
// a controller that does not cast by itself, so each blow stems from a CastSkill call in the test.
// Sturdy enemies serve for counting hits, while the explosion test needs enemies that really die.
constexpr int Whirl = 1015;

class Warrior1015Fixture : public WarriorFixtureBase {
protected:
    std::vector<Testing::Json> SkillRows() const override {
        return {
            SkillRow(Whirl, {{"SkillHandle", "WarriorSkillHandle_1015"}, {"SkillValues", {100}}, {"Range", 1.2},
                             {"Cd", 50.0}, {"SkillGroup", 1}, {"SkillEntity", "Anim_Skill_1015"},
                             {"DamageType", "PhysicalDamage"}}),
            SkillRow(1016, {{"BaseRadio", 10}, {"SkillValues", {20}}}),
            SkillRow(1017, {{"SkillValues", {2}}}),
            SkillRow(1018, {{"SkillValues", {2}}}),
            SkillRow(1063, {{"BaseRadio", 1}, {"SkillValues", {40}}}),
            SkillRow(1019, {{"SkillValues", {0}}, {"DamageType", "FireDamage"}, {"SkillEntity", "Anim_Skill_1019"}}),
            SkillRow(1020, {{"SkillValues", {10}}, {"Duration", 5.0}, {"BuffFloor", 3}}),
            SkillRow(1021, {{"SkillValues", {50}}}),
        };
    }
    void SetUp() override {
        WarriorFixtureBase::SetUp();
        StartBattle();
    }
};

TEST_F(Warrior1015Fixture, ACastBlowsThreeTimesApartAndEachBlowHealsPerEnemyStruck) {
    Learn(1016);
    Learn(1017);
    std::vector<FakeUnit*> five;
    // Placed at 0 to 0.8, all within the range of 1.2, so each blow strikes all five.
    for (int i = 0; i < 5; ++i) five.push_back(Sturdy(0.2f * static_cast<float>(i)));
    WarriorSkillHandle_1015* handle = Make<WarriorSkillHandle_1015>(Whirl);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->CastNumber(), 3);
    Career->SetRoleHealth(Platform::LargeNumber(600.0));
    handle->CastSkill();
    // The first blow at once: it pays 10 % of max health, then heals 5 % of the missing health.
    EXPECT_EQ(five[0]->Applied.size(), 1u);
    EXPECT_NEAR(five[0]->Applied[0], 100.0 + 0.2 * 1000.0, 1e-3);
    // The order of paying and healing shows in the result: 600 - 100 = 500, then 5 % of the
    // missing 500 gives 525. Healing first would end at 520.
    EXPECT_NEAR(Career->RoleHealth().ToDouble(), 500.0 + 0.05 * 500.0, 1e-2);
    Run(1);  // 250 ms: the next blow is not due yet
    EXPECT_EQ(five[0]->Applied.size(), 1u);
    // By 1.25 s in total the other two blows have landed, and the exact count rules out a fourth.
    Run(4);
    for (FakeUnit* enemy : five) EXPECT_EQ(enemy->Applied.size(), 3u);
}

TEST_F(Warrior1015Fixture, TheLowHealthGainFollowsTheHealthRatioAndItsThreshold) {
    struct Case {
        const char* name;
        bool threshold;  // rune 1063 (threshold 0.4)
        float ratio;
        float factor;
    };
    // 1018's value 2 is the full gain. Without 1063 it grows with the missing health: 1 + 2 x 0.75
    // = 2.5 at a ratio of 0.25. With 1063 it is granted whole below 0.4, hence 3.0, while at 0.5
    // the gradual rule still holds: 1 + 2 x 0.5 = 2.0.
    for (const Case& c : {Case{"without 1063", false, 0.25f, 2.5f}, Case{"with 1063, below", true, 0.25f, 3.0f},
                          Case{"with 1063, above", true, 0.5f, 2.0f}}) {
        SCOPED_TRACE(c.name);
        // Learned and worn runes outlast a controller, so both are emptied before the next case.
        Role->SkillData.clear();
        Worn.clear();
        Learn(1016);
        Learn(1017);
        Learn(1018);
        if (c.threshold) Worn[1063] = 1;
        WarriorSkillHandle_1015* handle = Make<WarriorSkillHandle_1015>(Whirl);
        ASSERT_NE(handle, nullptr);
        HealthRatioIs(c.ratio);
        EXPECT_FLOAT_EQ(handle->LowHealthFactor(), c.factor);
        Career->Clear();
        Career.reset();
    }
}

TEST_F(Warrior1015Fixture, AVictimOfABlowExplodesAsARangedHitAndAVictimOfAnExplosionDoesNot) {
    Learn(1019);
    Learn(1020);
    Learn(1021);
    auto& entities = Platform::EntityManager::Instance();
    QuietEnemy* struck = QuietEnemy::Show(1.0f, 1.0);     // dies of the blow (range 1.2)
    QuietEnemy* caught = QuietEnemy::Show(1.5f, 1.0);     // beyond the blow, within 1 of the first victim
    // It stands 0.9 from the second victim but 1.4 from the first, so only a chained explosion
    // could reach it.
    QuietEnemy* spared = QuietEnemy::Show(2.4f, 1000.0);  // within 1 of the second victim only
    ASSERT_TRUE(struck && caught && spared);
    const std::vector<QuietEnemy*> field{struck, caught, spared};
    // Stands in for the usual enemy search, so that blow and explosion both look among these
    // three. The dead are left out, which keeps an explosion from striking the victim it starts
    // from.
    RoleCareerBase::SetDamageQuery([&](Platform::Vector2 c, float r, int, std::span<IDamage*> out) {
        int n = 0;
        for (QuietEnemy* e : field) {
            const auto p = e->CachedTransform().Position();
            if (!e->IsDead() && (p.X - c.X) * (p.X - c.X) + p.Y * p.Y <= r * r) out[n++] = e;
        }
        return n;
    });
    std::vector<std::pair<IDamage*, std::vector<PropertyType>>> landed;
    // Records each landed hit with its damage types, which is how the blow and the explosion are
    // told apart later.
    HitPipeline::LandedObserver = [&](IDamage* receiver, const DamageData& data, const Platform::LargeNumber&) {
        landed.emplace_back(receiver, data.DamageTypes);
    };
    WarriorSkillHandle_1015* handle = Make<WarriorSkillHandle_1015>(Whirl);
    ASSERT_NE(handle, nullptr);
    handle->CastSkill();
    EXPECT_TRUE(struck->IsDead());
    // The explosion is queued by the death and not carried out inside the cast; it goes off once
    // time runs.
    EXPECT_EQ(handle->PendingExplosions(), 1u);
    Run(2);
    // The observer is shared by all hits and refers to a local list, so it is removed before an
    // ASSERT can end the test.
    HitPipeline::LandedObserver = nullptr;
    EXPECT_TRUE(caught->IsDead());
    EXPECT_FALSE(spared->IsDead());
    EXPECT_EQ(handle->PendingExplosions(), 0u);
    // One blow on the first victim and one explosion on the second. A chain would have added a
    // third hit, on the spared enemy, even without killing it.
    ASSERT_EQ(landed.size(), 2u);
    EXPECT_EQ(landed[1].first, caught);
    const auto& types = landed[1].second;
    EXPECT_NE(std::find(types.begin(), types.end(), PropertyType::RangeDamage), types.end());
    // The explosion does not inherit the melee type of the blow that caused it; it counts as
    // ranged and takes its fire type from 1019.
    EXPECT_EQ(std::find(types.begin(), types.end(), PropertyType::MeleeDamage), types.end());
    EXPECT_NE(std::find(types.begin(), types.end(), PropertyType::FireDamage), types.end());
    for (QuietEnemy* e : field) entities.HideEntity(e->Id());
}

}  // namespace
}  // namespace GameLogic::CareerTest
