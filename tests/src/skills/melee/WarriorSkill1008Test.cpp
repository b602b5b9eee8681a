// The warrior's cleaving blow in a warrior controller: recast stacks, the count of struck enemies
// with a boss, the health price at its edge, and the pull of the struck enemies.
#include <string>
#include <vector>

#include "src/battle/interfaces/IBossEnemy.h"
#include "src/skills/melee/WarriorSkillHandle_1008.h"
#include "tests/src/skills/core/CareerFixture.h"

namespace GameLogic::CareerTest {
namespace {

// Checks the blow 1008 by casting it by hand in a controller that never acts by itself. Make()
// learns the skill, builds the controller and refreshes it; Cast() then steps time around one
// cast. The health ratio reaches the handle as an event, apart from the health set on the
// controller, so a test sets both to decide whether a cast costs health. Damage recorded on the
// enemies shows the stacks, the enemy count and the price.
constexpr int Blow = 1008;

// The IBossEnemy base sets it apart from the other enemies, both for the count and for the pull.
class BossUnit : public AvatarUnit, public IBossEnemy {};

class Warrior1008Fixture : public CareerFixtureBase {
protected:
    std::vector<Testing::Json> SkillRows() const override {
        return {
            SkillRow(Blow, {{"SkillHandle", "WarriorSkillHandle_1008"}, {"SkillValues", {100}}, {"Range", 3.0},
                            {"Cd", 5.0}, {"SkillGroup", 1}, {"SkillEntity", "Anim_Skill_1008"}}),
            SkillRow(1009, {{"BaseRadio", 50}, {"SkillValues", {20}}}),
            SkillRow(1010, {{"SkillValues", {10}}, {"Duration", 2.0}, {"BuffFloor", 3}}),
            SkillRow(1011, {{"SkillValues", {5}}, {"SkillNumber", 6}}),
            SkillRow(1012, {{"SkillValues", {0}}}),
            SkillRow(1013, {{"SkillValues", {10}}, {"SkillNumber", 5}, {"BuffProperty", "MoveSpeed"}, {"BaseRadio", 20},
                            {"BuffState", "LowMoveSpeed"}, {"Duration", 1.0}, {"BuffFloor", 1}}),
        };
    }
    void SetUp() override {
        CareerFixtureBase::SetUp();
        View.Unit->Base[P::CriticalDamage] = 0;
        StartBattle();
    }
    WarriorSkillHandle_1008* Make() {
        // Runes must be learned before Make() is called, since the refresh inside it is what
        // applies them.
        Learn(Blow);
        auto* career = MakeCareer<WarriorCareer>("Warrior");
        if (career == nullptr) return nullptr;
        career->CanCast = false;  // neither basic attacks nor casts of its own
        career->OnPropertyChange();
        SkillHandleBase* handle = nullptr;
        return Career->TryGetSkillHandle(Blow, handle) ? dynamic_cast<WarriorSkillHandle_1008*>(handle) : nullptr;
    }
    FakeUnit* Sturdy(float x) {
        FakeUnit* enemy = AddEnemy(x, 0.0f);
        enemy->Health = enemy->MaxHp = Platform::LargeNumber(1.0e9);
        return enemy;
    }
    BossUnit* Boss(float x) {
        auto& entities = Platform::EntityManager::Instance();
        auto* boss = dynamic_cast<BossUnit*>(entities.ShowEntity(
            entities.GenerateSerialId(), Platform::EntityLogicType::Of<BossUnit>("Test.BossUnit"), "Unit", "Enemy",
            nullptr));
        boss->CachedTransform().SetPosition({x, 0.0f, 0.0f});
        boss->Health = boss->MaxHp = Platform::LargeNumber(1.0e9);
        // This unit does not come from AddEnemy, so it has to enter the list itself to be found by
        // the blow.
        Enemies.push_back(boss);
        return boss;
    }
    void Cast(WarriorSkillHandle_1008* handle) {
        Run(1);  // the target is chosen
        // Called directly, so the 5 s cooldown of the row does not hold it back. Each Cast takes
        // two steps of 0.25 s, which puts casts half a second apart and well inside the 2 s window
        // of 1010.
        handle->CastSkill();
        Run(1);
    }
    static void HealthRatioIs(float ratio) {
        Platform::EventBus::Instance().Send(Constant::GameEvent::RoleHealthChangeEventId, ratio);
    }
};

TEST_F(Warrior1008Fixture, RecastsStackUpToTheCapAndAPauseStartsAgain) {
    Learn(1009);
    Learn(1010);
    FakeUnit* enemy = Sturdy(2.0f);
    WarriorSkillHandle_1008* handle = Make();
    ASSERT_NE(handle, nullptr);
    HealthRatioIs(0.0f);  // no price
    for (int i = 0; i < 5; ++i) Cast(handle);
    Run(12);  // 3 s: longer than the 2 s window
    Cast(handle);
    // Each stack of 1010 adds 10 %, and a cast profits only from the stacks before it: 0, 1, 2, 3,
    // then 3 again at the cap. After the pause the count is back at 0, so the sixth cast deals
    // 100.
    const std::vector<double> expected{100, 110, 120, 130, 130, 100};
    ASSERT_EQ(enemy->Applied.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(enemy->Applied[i], expected[i], 1e-3) << i;
}

TEST_F(Warrior1008Fixture, ABossSetsTheCountAndIsStruckButNotPulledAndDeathEndsThePull) {
    for (int id : {1009, 1010, 1011, 1012, 1013}) Learn(id);
    FakeUnit* first = Sturdy(2.0f);
    BossUnit* boss = Boss(4.0f);
    FakeUnit* third = Sturdy(4.5f);
    WarriorSkillHandle_1008* handle = Make();
    ASSERT_NE(handle, nullptr);
    // Half health leaves room for the heal, which is 5 % of 1000, to show.
    Career->SetRoleHealth(Platform::LargeNumber(500.0));
    HealthRatioIs(0.0f);  // no price
    Cast(handle);
    // c = 1, then the boss's 5, then 6: x (1 + 0.1 c)
    ASSERT_EQ(first->Applied.size(), 1u);
    ASSERT_EQ(boss->Applied.size(), 1u);
    ASSERT_EQ(third->Applied.size(), 1u);
    // A boss sets the count to 5 instead of adding 5, otherwise it would take 160 here. 1010 adds
    // nothing, as this is the first cast.
    EXPECT_NEAR(first->Applied[0], 110.0, 1e-3);
    EXPECT_NEAR(boss->Applied[0], 150.0, 1e-3);
    EXPECT_NEAR(third->Applied[0], 160.0, 1e-3);
    EXPECT_NEAR(Career->RoleHealth().ToDouble(), 550.0, 1e-3);  // final c 6 reaches 1011's 6: + 5 %
    BuffHandleBase* debuff = nullptr;
    EXPECT_TRUE(third->TryGetBuff(1013, debuff));
    // Pulled toward 2.5 units beyond the crosshair in the cast direction.
    EXPECT_EQ(handle->Pulled().Count(), 2u);
    EXPECT_LT(third->CachedTransform().Position().X, 4.5f);
    EXPECT_GT(first->CachedTransform().Position().X, 2.0f);
    EXPECT_FLOAT_EQ(boss->CachedTransform().Position().X, 4.0f);
    EXPECT_GT(handle->StackFloor(), 0.0f);
    Career->IsDead = true;
    // One update after the death is enough to release the pulled enemies and clear the stacks.
    handle->SkillUpdate(Dt);
    EXPECT_EQ(handle->Pulled().Count(), 0u);
    EXPECT_FLOAT_EQ(handle->StackFloor(), 0.0f);
}

TEST_F(Warrior1008Fixture, ThePriceIsPaidOnlyAboveItsRatio) {
    struct Case {
        const char* name;
        float ratio;
        double damage;
        double health;
    };
    // The percent of 1009 turned into a ratio in float, because this case stands on the exact
    // edge: a ratio equal to the price does not pay.
    const float price = 50 * 0.01f;
    const Case cases[] = {
        {"exactly the price", price, 100.0, 1000.0},
        {"above the price", 0.6f, 100.0 + 0.2 * 1000.0, 500.0},
    };
    Learn(1009);
    FakeUnit* enemy = Sturdy(2.0f);
    WarriorSkillHandle_1008* handle = Make();
    ASSERT_NE(handle, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restored for each case, as a paid price would carry over into the next.
        Career->SetRoleHealth(Platform::LargeNumber(1000.0));
        HealthRatioIs(c.ratio);
        enemy->Applied.clear();
        Cast(handle);
        ASSERT_EQ(enemy->Applied.size(), 1u);
        EXPECT_NEAR(enemy->Applied[0], c.damage, 1e-3);
        EXPECT_NEAR(Career->RoleHealth().ToDouble(), c.health, 1e-3);
    }
}

}  // namespace
}  // namespace GameLogic::CareerTest
