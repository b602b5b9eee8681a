// The warrior's blade-storm zones in a warrior controller: each strike of a zone grows up to its
// cap, and the bleed ticks every second from the same base, as a skill-less hit.
#include <vector>

#include "src/skills/melee/WarriorSkillHandle_1031.h"
#include "tests/src/skills/melee/WarriorFixture.h"

namespace GameLogic::CareerTest {
namespace {

// Strikes one zone directly through StrikeZone, so no cast or zone timing enters the numbers. The
// enemy's Applied list gives the damage of strikes and bleed ticks in order, while a listener on
// the hit event notes which skill id each hit carried.
constexpr int Storm = 1031;

// The listener is a plain function with no fixture to write to, so the ids sit in a static list
// that outlives a test and has to be emptied in SetUp.
std::vector<int>& HitSkillIds() {
    static std::vector<int> ids;
    return ids;
}
void RecordHit(IDamage*, DamageData* data) {
    if (data != nullptr) HitSkillIds().push_back(data->SkillId);
}

class Warrior1031Fixture : public WarriorFixtureBase {
protected:
    std::vector<Testing::Json> SkillRows() const override {
        return {
            SkillRow(Storm, {{"SkillHandle", "WarriorSkillHandle_1031"}, {"SkillValues", {100}}, {"Cd", 50.0},
                             {"SkillGroup", 2}, {"SkillEntity", "Anim_Skill_1031"}}),
            SkillRow(1032, {{"BaseRadio", 10}, {"SkillValues", {3}}}),
            SkillRow(1033, {{"SkillValues", {20}}, {"BuffFloor", 2}, {"Duration", 3.0}, {"BuffState", "Blood"}}),
            SkillRow(1034, {{"SkillValues", {0}}, {"SkillEntity", "Anim_Skill_1034"}}),
            SkillRow(1035, {{"SkillValues", {120}}}),
        };
    }
    void SetUp() override {
        WarriorFixtureBase::SetUp();
        StartBattle();
        HitSkillIds().clear();
        // The bus is shared by the whole process. TearDown passes the same function pointer to
        // take the listener off before the base fixture is torn down.
        Platform::EventBus::Instance().Subscribe(Constant::GameEvent::OnHitEventId, &RecordHit);
    }
    void TearDown() override {
        Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::OnHitEventId, &RecordHit);
        WarriorFixtureBase::TearDown();
    }
};

TEST_F(Warrior1031Fixture, EachStrikeOfAZoneGrowsUpToTheCube) {
    Learn(1034);
    Learn(1035);
    FakeUnit* enemy = Sturdy(1.0f);
    WarriorSkillHandle_1031* handle = Make<WarriorSkillHandle_1031>(Storm);
    ASSERT_NE(handle, nullptr);
    for (int i = 0; i < 5; ++i) handle->StrikeZone({0.0f, -1.0f});
    // 1035 multiplies by 1.2 for each earlier strike, up to three times: 100 x 1.2 x 1.2 x 1.2 =
    // 172.8, and the fifth strike stays there.
    const std::vector<double> expected{100.0, 120.0, 144.0, 172.8, 172.8};
    ASSERT_EQ(enemy->Applied.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(enemy->Applied[i], expected[i], 1e-2) << i;
}

TEST_F(Warrior1031Fixture, TheBleedTicksEverySecondForItsFloorsAsASkillLessHit) {
    Learn(1032);
    Learn(1033);
    // Set before Make, so the handle is built with the bleed bonus already in place.
    View.Unit->Base[P::BloodDamageUp] = 50;
    FakeUnit* enemy = Sturdy(1.0f);
    WarriorSkillHandle_1031* handle = Make<WarriorSkillHandle_1031>(Storm);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->Number(), 3);
    handle->StrikeZone({0.0f, -1.0f});
    handle->StrikeZone({0.0f, -1.0f});  // the second floor
    ASSERT_EQ(enemy->Applied.size(), 2u);
    // Drops the ids of the two strikes, leaving the tick's id alone in the list.
    HitSkillIds().clear();
    // Slightly over a second makes one tick due without reaching the second one, and stays within
    // the bleed's 3 seconds.
    enemy->Buffs.Update(1.01f);  // one second
    ASSERT_EQ(enemy->Applied.size(), 3u);
    // 20 % x ratio 1 x attack 100 x floor 2, raised by half for the bleed damage-up.
    EXPECT_NEAR(enemy->Applied[2], 60.0, 1e-3);
    // With -1 as its id, a tick does not look like a hit of 1031 to listeners that compare skill
    // ids.
    EXPECT_EQ(HitSkillIds(), std::vector<int>{-1});
}

}  // namespace
}  // namespace GameLogic::CareerTest
