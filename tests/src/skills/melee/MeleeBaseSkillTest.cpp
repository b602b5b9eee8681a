// The two-sword and sword-and-shield basic-attack handles in their own controllers: the lightning
// strike's timing and the stacking bonus of sword and shield.
#include <string>
#include <vector>

#include "src/skills/melee/SwordShieldBaseSkillHandle.h"
#include "src/skills/melee/TwoSwordBaseSkillHandle.h"
#include "src/skills/melee/WarriorBaseSkillHandle.h"
#include "tests/src/skills/core/CareerFixture.h"

namespace GameLogic::CareerTest {
namespace {

// Builds a real controller of one of three careers on the career battle field and reads its
// basic-attack handle. Basic attacks are mostly announced by hand on the event bus, so that a test
// decides how many there are and between which frames they fall.
class MeleeBaseFixture : public CareerFixtureBase {
protected:
    // In 4003 Cd is the time between lightning strikes and Duration the seconds that each basic
    // attack takes off it. In 5209 the first of SkillValues is the percentage for a stack,
    // BuffFloor the most stacks and Duration how long they last.
    std::vector<Testing::Json> SkillRows() const override {
        return {
            SkillRow(1000, {{"SkillHandle", "WarriorBaseSkillHandle"}, {"SkillValues", {100}}}),
            SkillRow(4000, {{"SkillHandle", "TwoSwordBaseSkillHandle"}, {"SkillValues", {100}}}),
            SkillRow(4003, {{"SkillValues", {50}}, {"Cd", 5.0}, {"Duration", 1.0}, {"DamageType", "LightningDamage"}}),
            SkillRow(5000, {{"SkillHandle", "SwordShieldBaseSkillHandle"}, {"SkillValues", {100}}}),
            SkillRow(5209, {{"SkillValues", {10, 90}}, {"Duration", 2.0}, {"BuffFloor", 3}}),
        };
    }
    void SetUp() override {
        CareerFixtureBase::SetUp();
        using Testing::Row;
        auto& tables = Singleton<ConfigSystem>::Instance().Tables();
        // One row for each career that Make can be asked for here. The view's Row points into this
        // table, so the table has to stay in place while a controller uses the view.
        tables.SetDRCareerTable(MakeTable<DRCareerTable>(
            {Row("DRCareerTable", {{"Career", "Warrior"}, {"EntityId", 1}, {"AttackCd", 1.0}, {"Range", 2.0}}),
             Row("DRCareerTable", {{"Career", "TwoSword"}, {"EntityId", 1}, {"AttackCd", 1.0}, {"Range", 2.0}}),
             Row("DRCareerTable", {{"Career", "SwordShield"}, {"EntityId", 1}, {"AttackCd", 1.0}, {"Range", 2.0}})}));
        // With no critical bonus a critical hit deals the same as a plain one, which keeps the
        // expected damage exact.
        View.Unit->Base[P::CriticalDamage] = 0;
        StartBattle();
    }
    template <class T>
    T* Make(RoleCareer career, const std::string& name, int basic, std::vector<std::pair<int, int>> worn = {}) {
        // The career, its table row and the learned basic skill are set before MakeCareer, because
        // the controller is built from them.
        Role->Career = career;
        View.Row = &Singleton<ConfigSystem>::Instance().Tables().DRCareerTable().Get(career);
        Learn(basic);
        T* made = MakeCareer<T>(name);
        // Worn runes go straight into the shared EquipSkillData once the controller exists.
        // OnPropertyChange then makes the controller and its handles take them into account.
        for (const auto& [id, level] : worn) EquipSkillData::Data[id] = level;
        if (made != nullptr) made->OnPropertyChange();
        return made;
    }
    // Gives null when there is no controller, when the skill has no handle, or when the handle is
    // of another type than the one asked for.
    template <class H>
    H* Handle(int id) const {
        SkillHandleBase* handle = nullptr;
        return Career && Career->TryGetSkillHandle(id, handle) ? dynamic_cast<H*>(handle) : nullptr;
    }
    // Counts hits, not type entries: a hit with several damage types adds one if lightning is
    // among them.
    static int LightningHits(const FakeUnit* unit) {
        int n = 0;
        for (const auto& types : unit->AppliedTypes)
            n += std::find(types.begin(), types.end(), P::LightningDamage) != types.end() ? 1 : 0;
        return n;
    }
};

TEST_F(MeleeBaseFixture, EachBasicHandleSetsItsSkillIdOnItsCareer) {
    struct Case {
        RoleCareer career;
        const char* name;
        int basic;
    };
    for (const Case& c : {Case{RoleCareer::Warrior, "Warrior", 1000}, Case{RoleCareer::TwoSword, "TwoSword", 4000},
                          Case{RoleCareer::SwordShield, "SwordShield", 5000}}) {
        SCOPED_TRACE(c.name);
        // Forgets the basic skill of the case before, so that only this career's own one is
        // learned.
        Role->SkillData.clear();
        RoleCareerBase* career = Make<RoleCareerBase>(c.career, c.name, c.basic);
        ASSERT_NE(career, nullptr);
        EXPECT_EQ(career->BasicAttackSkillId, c.basic);
        Career->Clear();
        // The pointer is still good here because Clear leaves the controller alive; only the reset
        // below destroys it.
        EXPECT_FLOAT_EQ(career->BasicAttackAdd, 1.0f);
        Career.reset();
    }
}

TEST_F(MeleeBaseFixture, LightningComesAtTheFirstFrameWithATargetThenEveryIntervalLessTheAttacks) {
    struct Case {
        const char* name;
        int attacks;      // basic attacks right after the first strike
        int framesToNext; // frames of 0.25 s from the first strike to the next
    };
    // The strike comes when the countdown is below 0, not at 0. Without attacks 5 s are 20 frames,
    // so it falls in the 21st. Two attacks take off 2 x 1 s, and the 3 s left are 12 frames, so it
    // falls in the 13th.
    for (const Case& c : {Case{"no attacks", 0, 21}, Case{"two attacks", 2, 13}}) {
        SCOPED_TRACE(c.name);
        Role->SkillData.clear();
        Learn(4003);
        auto* career = Make<TwoSwordCareer>(RoleCareer::TwoSword, "TwoSword", 4000);
        ASSERT_NE(career, nullptr);
        career->CanCast = false;  // no basic attacks of its own
        Run(3);                   // no target yet: the countdown runs below 0
        EXPECT_LT(Handle<TwoSwordBaseSkillHandle>(4000)->LightningLeft(), 0.0f);
        Enemies.clear();
        FakeUnit* enemy = AddEnemy(1.0f, 0.0f);
        // Enough health to live through both strikes.
        enemy->Health = enemy->MaxHp = Platform::LargeNumber(1.0e9);
        Run(1);
        ASSERT_EQ(LightningHits(enemy), 1);
        EXPECT_NEAR(enemy->Applied.back(), 50.0, 1e-3);  // 100 x 1 x 0.5
        for (int i = 0; i < c.attacks; ++i) Platform::EventBus::Instance().Send(Constant::GameEvent::OnBasicAttackEventId);
        // Stops one frame short, so that the next two checks pin the strike to a single frame.
        Run(c.framesToNext - 1);
        EXPECT_EQ(LightningHits(enemy), 1);
        Run(1);
        EXPECT_EQ(LightningHits(enemy), 2);
        enemy->Dead = true;  // out of the next case
        Career->Clear();
        Career.reset();
    }
}

TEST_F(MeleeBaseFixture, SwordShieldStacksGrowToTheCapUsingTheCountBeforeTheAttackAndLapse) {
    auto* career = Make<SwordShieldCareer>(RoleCareer::SwordShield, "SwordShield", 5000, {{5209, 2}});
    ASSERT_NE(career, nullptr);
    auto* handle = Handle<SwordShieldBaseSkillHandle>(5000);
    ASSERT_NE(handle, nullptr);
    std::vector<float> adds;
    for (int i = 0; i < 5; ++i) {
        Platform::EventBus::Instance().Send(Constant::GameEvent::OnBasicAttackEventId);
        // Read straight after Send, so the handle has to set the bonus while the event is being
        // sent. Each attack uses the stacks that were there before it: the first sees none and
        // gets 1.0, the fourth sees three and gets 1.3.
        adds.push_back(career->BasicAttackAdd);
    }
    // The first value (10 %) whatever the level; three stacks at most.
    const std::vector<float> expected{1.0f, 1.1f, 1.2f, 1.3f, 1.3f};
    for (size_t i = 0; i < adds.size(); ++i) EXPECT_NEAR(adds[i], expected[i], 1e-5f) << i;
    // Holds off the controller's own attacks, which could renew the stacks while their time runs
    // out.
    career->CanCast = false;
    Run(8);  // 2 s: not yet below 0
    EXPECT_EQ(handle->StackFloor(), 3);
    Run(1);
    // All three stacks go at once in the ninth frame, at 2.25 s; they do not lapse one by one.
    EXPECT_EQ(handle->StackFloor(), 0);
}

}  // namespace
}  // namespace GameLogic::CareerTest
