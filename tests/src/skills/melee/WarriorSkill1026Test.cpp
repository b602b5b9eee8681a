// The warrior's slam in a warrior controller: its area and scale, the pull toward the role, the
// random multiplier rolled per enemy, and the heal per kill.
#include <string>
#include <vector>

#include "src/battle/EnemyEntity.h"
#include "src/skills/melee/WarriorSkillHandle_1026.h"
#include "tests/src/skills/core/CareerFixture.h"

namespace GameLogic::CareerTest {
namespace {

// Casts the slam by hand and reads the outcome from the enemies' Applied lists, their positions
// and the role's health. A test learns its runes and places its enemies first, then calls Make,
// which builds the career and returns the handle that career created for 1026. Frames pass when
// the test calls Run.
constexpr int Slam = 1026;

class Warrior1026Fixture : public CareerFixtureBase {
protected:
    std::vector<Testing::Json> SkillRows() const override {
        // The first row is the slam itself, the others are its runes. 1027 takes 10 % of current
        // health and adds 20 % of the 1000 maximum as damage; 1028 multiplies by 4 at a chance of
        // 30 %.
        return {
            SkillRow(Slam, {{"SkillHandle", "WarriorSkillHandle_1026"}, {"SkillValues", {100}}, {"Cd", 5.0},
                            {"SkillGroup", 1}, {"SkillEntity", "Anim_Skill_1026"}}),
            SkillRow(1027, {{"BaseRadio", 10}, {"SkillValues", {20}}}),
            SkillRow(1028, {{"BaseRadio", 30}, {"SkillValues", {4}}}),
            SkillRow(1029, {{"SkillValues", {0}}, {"SkillEntity", "Anim_Skill_1029"}}),
            SkillRow(1030, {}),
        };
    }
    void SetUp() override {
        CareerFixtureBase::SetUp();
        // The damage checks below are exact, so a critical hit must add nothing.
        View.Unit->Base[P::CriticalDamage] = 0;
        StartBattle();
    }
    WarriorSkillHandle_1026* Make() {
        Learn(Slam);
        auto* career = MakeCareer<WarriorCareer>("Warrior");
        if (career == nullptr) return nullptr;
        // The career must not cast by itself during Run, or the hit counts would include casts the
        // test did not make.
        career->CanCast = false;
        career->OnPropertyChange();
        SkillHandleBase* handle = nullptr;
        // Null when the career has no handle for 1026 or one of another type, so callers assert
        // before using it.
        return Career->TryGetSkillHandle(Slam, handle) ? dynamic_cast<WarriorSkillHandle_1026*>(handle) : nullptr;
    }
    FakeUnit* Sturdy(float x) {
        FakeUnit* enemy = AddEnemy(x, 0.0f);
        enemy->Health = enemy->MaxHp = Platform::LargeNumber(1.0e9);
        return enemy;
    }
};

TEST_F(Warrior1026Fixture, TheLargerSlamReachesFurtherAndPullsTowardTheRole) {
    struct Case {
        const char* name;
        bool larger;
        size_t farHits;
        float scale;
    };
    // The scale of 1.5 turns 9 into 13.5, so the reach grows from 4.5 to 6.75 and the enemy at 5.5
    // tells the two cases apart.
    for (const Case& c : {Case{"plain", false, 0u, 1.0f}, Case{"with 1029 and 1030", true, 1u, 1.5f}}) {
        SCOPED_TRACE(c.name);
        Role->SkillData.clear();
        if (c.larger) {
            Learn(1029);
            Learn(1030);
        }
        Enemies.clear();
        FakeUnit* near = Sturdy(3.0f);
        FakeUnit* far = Sturdy(5.5f);  // beyond half of 9, within half of 13.5
        WarriorSkillHandle_1026* handle = Make();
        ASSERT_NE(handle, nullptr);
        EXPECT_FLOAT_EQ(handle->Scale(), c.scale);
        handle->CastSkill();
        EXPECT_EQ(near->Applied.size(), 1u);
        EXPECT_EQ(far->Applied.size(), c.farHits);
        // The cast deals the damage at once; the pull is looked for after a frame has run.
        Run(1);
        if (c.larger) EXPECT_LT(near->CachedTransform().Position().X, 3.0f);
        else EXPECT_FLOAT_EQ(near->CachedTransform().Position().X, 3.0f);
        near->Dead = far->Dead = true;
        Career->Clear();
        Career.reset();
    }
}

TEST_F(Warrior1026Fixture, TheMultiplierIsRolledForEachEnemy) {
    Learn(1027);
    Learn(1028);
    std::vector<FakeUnit*> enemies;
    for (int i = 0; i < 10; ++i) enemies.push_back(Sturdy(0.1f * static_cast<float>(i)));
    WarriorSkillHandle_1026* handle = Make();
    ASSERT_NE(handle, nullptr);
    int multiplied = 0;
    int hits = 0;
    for (int cast = 0; cast < 10; ++cast) {
        // A paid price would add 200 and lift a plain hit to 300, above the 150 threshold, so
        // unmultiplied hits would be counted too.
        Career->SetRoleHealth(Platform::LargeNumber(0.5));  // too little to pay the price
        handle->CastSkill();
    }
    for (FakeUnit* enemy : enemies) {
        for (double damage : enemy->Applied) {
            ++hits;
            if (damage > 150.0) ++multiplied;  // 400 against 100
        }
    }
    EXPECT_EQ(hits, 100);
    // A hundred rolls at 30 % average 30 with a standard deviation of about 4.6, so both bounds
    // lie more than three deviations away.
    EXPECT_GT(multiplied, 15);
    EXPECT_LT(multiplied, 45);
}

TEST_F(Warrior1026Fixture, ThePriceIsAShareOfTheCurrentHealthAndEachKillHeals) {
    Learn(1027);
    FakeUnit* enemy = Sturdy(1.0f);
    WarriorSkillHandle_1026* handle = Make();
    ASSERT_NE(handle, nullptr);
    Career->SetRoleHealth(Platform::LargeNumber(500.0));
    handle->CastSkill();
    ASSERT_EQ(enemy->Applied.size(), 1u);
    // The added damage follows the maximum of 1000, not the 500 the role has left.
    EXPECT_NEAR(enemy->Applied[0], 100.0 + 0.2 * 1000.0, 1e-3);
    EXPECT_NEAR(Career->RoleHealth().ToDouble(), 450.0, 1e-3);  // 10 % of 500
    auto& bus = Platform::EventBus::Instance();
    // The enemy in the event is null, so the heal has to rest on the skill id alone.
    EnemyEntity* none = nullptr;
    bus.Send(Constant::GameEvent::OnEnemyDieEventId, none, 1008, 0);  // another skill's kill
    EXPECT_NEAR(Career->RoleHealth().ToDouble(), 450.0, 1e-3);
    bus.Send(Constant::GameEvent::OnEnemyDieEventId, none, Slam, 0);
    EXPECT_NEAR(Career->RoleHealth().ToDouble(), 470.0, 1e-3);  // + 2 % of 1000
}

}  // namespace
}  // namespace GameLogic::CareerTest
