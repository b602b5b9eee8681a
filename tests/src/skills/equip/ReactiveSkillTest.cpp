// Equipment and shared passive skills that react to the battle: the basic-attack weakening, energy
// on a timer, the buff that grows with health lost and the element weakness.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "src/skills/equip/ReactiveSkillHandles.h"
#include "tests/src/skills/ranged/RangedFixture.h"

namespace GameLogic::ReactiveTest {

using namespace RangedTest;
using Testing::Json;

class ReactiveSkillTest : public RangedFixture {
protected:
    void SetUp() override {
        RangedFixture::SetUp();
        MakeCareer("Archer");
        Career->CanCast = false;
        Enemy = Sturdy(1.0f);
    }
    static Json Row(int id, const std::string& handle, const Json& extra) {
        Json fields = {{"SkillHandle", "GameLogic." + handle}, {"SkillType", 1}};
        for (auto& [key, value] : extra.items()) fields[key] = value;
        return SkillRow(id, fields);
    }
    std::vector<Json> SkillRows() const override {
        return {
            Row(7060, "BaseAttack_WeakenEnemy", {{"SkillValues", {10}}, {"BuffFloor", 3}, {"Duration", 5.0}}),
            Row(7061, "IntervalRecoverEnergy", {{"SkillValues", {3.7}}, {"Cd", 1.0}}),
            Row(7062, "EquipSkillHandle_OnLossHealthAddBuff",
                {{"SkillValues", {5}}, {"BaseRadio", 10.0}, {"BuffProperty", "DamageAdd"}, {"BuffFloor", 1}}),
            Row(7063, "EquipSkillHandle_OnLossHealthAddBuff",
                {{"SkillValues", {5}}, {"BaseRadio", 0.0}, {"BuffProperty", "DamageAdd"}, {"BuffFloor", 1}}),
            Row(7064, "SkillHandle_ElementWeakness", {{"SkillValues", {20}}, {"BuffFloor", 3}, {"Duration", 5.0}}),
        };
    }
    template <class H>
    H* Make(int id, int level = 1) {
        return dynamic_cast<H*>(Career->CreateSkillHandle(id, level));
    }
    double Strike(double amount, int skillId, std::vector<PropertyType> types = {}) {
        Hit(Enemy, amount, skillId, false, std::move(types));
        return Enemy->Applied.empty() ? -1.0 : Enemy->Applied.back();
    }
    static void Health(float ratio) {
        Platform::EventBus::Instance().Send(Constant::GameEvent::RoleHealthChangeEventId, ratio);
    }
    int Floors(int id) {
        BuffHandleBase* buff = nullptr;
        return Enemy->TryGetBuff(id, buff) && buff != nullptr ? buff->BuffFloor() : 0;
    }

    FakeUnit* Enemy = nullptr;
};

TEST_F(ReactiveSkillTest, BasicAttackHitsWeakenTheirVictimFromTheFirstHitOn) {
    Career->BasicAttackSkillId = 1000;
    ASSERT_NE(Make<BaseAttack_WeakenEnemy>(7060), nullptr);
    EXPECT_NEAR(Strike(100, 5), 100.0, 1e-3);  // not a basic attack: no weakening yet
    for (double expected : {110.0, 120.0, 130.0, 130.0}) EXPECT_NEAR(Strike(100, 1000), expected, 1e-3);
    EXPECT_NEAR(Strike(100, 5), 130.0, 1e-3);  // every hit on the weakened enemy is raised
}

TEST_F(ReactiveSkillTest, IntervalEnergyComesOnTheFirstFrameThenEveryCd) {
    Career->CostEnergy(50.0f);
    auto* handle = Make<IntervalRecoverEnergy>(7061);
    ASSERT_NE(handle, nullptr);
    Events.Recovered.clear();
    handle->SkillUpdate(Dt);
    EXPECT_EQ(Events.Recovered, std::vector<float>{3.0f});  // v truncated
    for (int i = 0; i < 4; ++i) handle->SkillUpdate(Dt);
    EXPECT_EQ(Events.Recovered.size(), 1u);
    handle->SkillUpdate(Dt);
    EXPECT_EQ(Events.Recovered.size(), 2u);
}

TEST_F(ReactiveSkillTest, HealthLossBuffGrowsPerStepAndIgnoresDeathAndAZeroStep) {
    auto* handle = Make<EquipSkillHandle_OnLossHealthAddBuff>(7062);
    ASSERT_NE(handle, nullptr);
    BuffHandleBase* buff = nullptr;
    EXPECT_TRUE(Avatar->TryGetBuff(7062, buff));
    Health(0.75f);
    EXPECT_FLOAT_EQ(handle->Value(), 10.0f);  // two steps of 10 %
    Health(0.0f);
    EXPECT_FLOAT_EQ(handle->Value(), 10.0f);
    Health(1.0f);
    EXPECT_FLOAT_EQ(handle->Value(), 0.0f);
    Career->RemoveSkillHande(7062);

    auto* broken = Make<EquipSkillHandle_OnLossHealthAddBuff>(7063);
    ASSERT_NE(broken, nullptr);
    Health(0.5f);
    EXPECT_FLOAT_EQ(broken->Value(), 0.0f);
}

TEST_F(ReactiveSkillTest, ElementWeaknessCountsDistinctElements) {
    ASSERT_NE(Make<SkillHandle_ElementWeakness>(7064), nullptr);
    struct Case {
        std::vector<PropertyType> Types;
        double Expected;
        int FloorsAfter;
    };
    const Case cases[] = {
        {{P::RemoteDamage, P::FireDamage}, 100.0, 1},  // lays the weakness
        {{P::RemoteDamage, P::FireDamage}, 120.0, 1},  // the same element again
        {{P::RemoteDamage, P::IceDamage}, 120.0, 2},
        {{P::RemoteDamage}, 140.0, 2},  // one type: scaled, nothing recorded
        {{P::RemoteDamage, P::ToxinDamage}, 140.0, 3},
        {{P::RemoteDamage, P::LightningDamage}, 160.0, 3},  // at the floor limit
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NEAR(Strike(100, 5, cases[i].Types), cases[i].Expected, 1e-3) << i;
        EXPECT_EQ(Floors(7064), cases[i].FloorsAfter) << i;
    }
}

}  // namespace GameLogic::ReactiveTest
