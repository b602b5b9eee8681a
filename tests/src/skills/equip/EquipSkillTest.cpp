// Equipment and shared passive skills made by the career controller from their rows: hit factors on
// announced hits and property adds at the property refresh.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/data/RolePropertyManager.h"
#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/equip/EquipHitSkillHandles.h"
#include "src/skills/equip/EquipPropertySkillHandles.h"
#include "tests/src/skills/core/CareerFixture.h"

namespace GameLogic::EquipTest {

using namespace CareerTest;
using Testing::Json;

// An active skill that announces its refresh as the career handles do, so that other handles may
// raise its ratio.
class RefreshingSkill : public ActiveSkillHandleBase {
public:
    // The base recomputes the ratio first and the announcement follows, so a listener such as the
    // 7037 handle raises a fresh value. That is why repeated refreshes do not compound.
    void UpdateSkillEffect(int level) override {
        ActiveSkillHandleBase::UpdateSkillEffect(level);
        SendSkillUpdateEffect();
    }
};

// A handle whose start fails, as one reading a bad row does.
class FailingHandle : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override {
        PassiveSkillHandleBase::InitSkill(owner, skillId, level);
        // Thrown after the base start has run, so the controller has to undo a handle that is
        // already partly set up, not one that never began.
        throw std::runtime_error("bad row");
    }
};

// Each test makes its handles through the career controller, refreshes them, then sends hits
// through Hit and compares the amount the victim applied. Handles made in one test act together on
// every hit, so tests remove one before measuring the next.
class EquipSkillTest : public CareerFixtureBase {
protected:
    // The property manager is put in place before the career is made, and the two test classes are
    // registered before any row naming them is turned into a handle.
    void SetUp() override {
        CareerFixtureBase::SetUp();
        Platform::CodeModuleBuilder module("EquipTest");
        // The registered name must equal what Equip writes into SkillHandle, which is "GameLogic."
        // plus the short name. Otherwise the controller cannot find the class for rows 7045 and
        // 7046.
        module.Add<RefreshingSkill>("GameLogic.RefreshingSkill").Derives<SkillHandleBase>();
        module.Add<FailingHandle>("GameLogic.FailingHandle").Derives<SkillHandleBase>();
        ClassRegistry::Instance().Register(module.Build());
        PlayerData::PropertyManager = std::make_shared<RolePropertyManager>();
        MakeCareer();
        Enemy = AddEnemy(1, 0);
    }
    // The base fixture is taken down while the property manager still exists, because handles
    // write to it. The reset then keeps changed properties and the critical damage cap out of the
    // next test.
    void TearDown() override {
        CareerFixtureBase::TearDown();
        PlayerData::PropertyManager.reset();
    }

    // Builds a skill row from two defaults and lays the given fields over them. A key present in
    // both takes the value from extra.
    static Json Equip(int id, const std::string& handle, const Json& extra) {
        Json fields = {{"SkillHandle", "GameLogic." + handle}, {"SkillType", 1}};
        for (auto& [key, value] : extra.items()) fields[key] = value;
        return SkillRow(id, fields);
    }
    // Rows 7036, 7043 and 7044 share one handle and differ only in its limits: no cap, a cap of 8,
    // and a divisor of 0. Rows 3096, 1100 and 1101 name no handle here, since other handles only
    // read their values or group.
    std::vector<Json> SkillRows() const override {
        return {
            Equip(5082, "EquipSkillHandle_5082", {{"SkillValues", {0.5}}}),
            Equip(5092, "EquipSkillHandle_5092", {{"SkillValues", {20}}, {"BaseRadio", 50}, {"SkillNumber", 3}}),
            Equip(5102, "EquipSkillHandle_5102", {{"SkillValues", {2}}, {"BaseRadio", 100}}),
            Equip(7000, "EquipSkillHandle_7000", {{"SkillValues", {5}}}),
            Equip(7041, "SkillHandle_OwnerDamageAdd", {{"SkillValues", {20}}, {"BaseRadio", 10}}),
            Equip(7042, "SkillHandle_IntervalDamageAdd", {{"SkillValues", {50}}, {"Cd", 4.0}, {"Duration", 1.0}}),
            SkillRow(3096, {{"SkillValues", {2.0, 1.5}}}),
            Equip(7039, "EquipSkillHandle_BuffElementDamageAdd",
                  {{"SkillValues", {30}}, {"BuffState", "Fire"}, {"DamageType", "FireDamage"}}),
            Equip(7038, "EquipSkillHandle_ActiveSkillDamageUp", {{"SkillValues", {40}}, {"DamageType", "FireDamage"}}),
            Equip(7040, "EquipSkillHandle_SkillGroupDamageUp", {{"SkillValues", {25}}, {"SkillNumber", 2}}),
            SkillRow(1100, {{"SkillGroup", 2}}),
            SkillRow(1101, {{"SkillGroup", 1}}),
            Equip(7036, "EquipSkillHandle_PropertyAddDamage",
                  {{"SkillValues", {2}}, {"BuffProperty", "Critical"}, {"SkillNumber", 100}, {"BaseRadio", 0}}),
            Equip(7043, "EquipSkillHandle_PropertyAddDamage",
                  {{"SkillValues", {2}}, {"BuffProperty", "Critical"}, {"SkillNumber", 100}, {"BaseRadio", 8}}),
            Equip(7044, "EquipSkillHandle_PropertyAddDamage",
                  {{"SkillValues", {2}}, {"BuffProperty", "Critical"}, {"SkillNumber", 0}}),
            Equip(7034, "EquipSkillHandle_PropertyAdd", {{"BuffProperty", "DamageAdd"}, {"BaseRadio", 10}}),
            Equip(7035, "EquipSkillHandle_CostEnergyAdd", {{"BuffProperty", "DamageAdd"}, {"BaseRadio", 20}}),
            Equip(2089, "EquipSkillHandle_2089",
                  {{"SkillValues", {3}}, {"BuffProperty", "CriticalDamage"}, {"BaseRadio", 250}}),
            Equip(7037, "EquipSkillHandle_BaseDamageAdd", {{"SkillValues", {50}}, {"EffectSkillId", 7045}}),
            Equip(7045, "RefreshingSkill", {{"SkillValues", {100}}, {"BaseRadio", 100}}),
            Equip(7046, "FailingHandle", {}),
        };
    }

    template <class H>
    H* Make(int id, int level = 1) {
        // The cast gives null both when the controller made no handle and when the row led to
        // another class, so one ASSERT_NE covers both. Tests stop using the pointer once they
        // remove its skill.
        return dynamic_cast<H*>(Career->CreateSkillHandle(id, level));
    }
    // An announced hit on the enemy (or on the role) of the given amount; returns what was applied.
    double Hit(double amount, int skillId = 1, bool own = true, PropertyType type = PropertyType::None,
               FakeUnit* target = nullptr) {
        FakeUnit* victim = target != nullptr ? target : Enemy;
        // The offset gives an owner id that belongs neither to the role nor to the enemy being
        // hit, so the hit counts as someone else's.
        const int owner = own ? Avatar->Id() : Enemy->Id() + 1000;
        DamageData* data =
            DamageData::Create(Platform::LargeNumber(amount), owner, victim, false, {}, false, skillId, false);
        if (type != PropertyType::None) data->DamageTypes.push_back(type);
        victim->DoDamage(data);
        // -1 means the victim has never applied a hit, which keeps it apart from the 0 of a dodged
        // one.
        return victim->Applied.empty() ? -1.0 : victim->Applied.back();
    }
    // Steps one handle directly, without the controller's own update. A frame is 0.25 s, so four
    // frames make one second.
    static void Frames(SkillHandleBase* handle, int frames) {
        for (int i = 0; i < frames; ++i) handle->SkillUpdate(Dt);
    }
    // The handles keep the last ratio sent, so one call holds for all later hits until the next
    // call.
    static void Energy(float ratio) {
        Platform::EventBus::Instance().Send(Constant::GameEvent::RoleEnergyChangeEventId, ratio);
    }
    // Looks the type up with find, because operator[] would insert an entry and change the map
    // under test. A missing property reads as 0.
    static float BaseProperty(PropertyType type) {
        auto& base = PlayerData::PropertyManager->BaseRoleProperty;
        auto it = base.find(type);
        return it == base.end() ? 0.0f : it->second;
    }

    FakeUnit* Enemy = nullptr;
};

// The 5082 bonus is its value times the ratio: 0.5 x 1.0 makes 100 into 150, and a ratio of 0
// leaves 100.
TEST_F(EquipSkillTest, EnergyHandlesScaleByTheLastRatioAndDrainEverySecond) {
    ASSERT_NE(Make<EquipSkillHandle_5082>(5082), nullptr);
    EXPECT_DOUBLE_EQ(Hit(100), 100.0);  // no energy event yet: ratio 0
    Energy(1.0f);
    EXPECT_NEAR(Hit(100), 150.0, 1e-3);
    Energy(0.0f);
    EXPECT_NEAR(Hit(100), 100.0, 1e-3);
    // Without this removal 5082 would also scale the hits below, and the 120 expected of 5092
    // alone would not come out.
    Career->RemoveSkillHande(5082);

    // The drain is paid to a stand-in controller that records each cost.
    FakeCareer payer;
    Avatar->Career = &payer;
    auto* drain = Make<EquipSkillHandle_5092>(5092);
    Avatar->Career = Career.get();
    ASSERT_NE(drain, nullptr);
    Career->OnPropertyChange();
    // BaseRadio 50 is a percentage, so the threshold is a ratio of 0.5. At 0.51 the value of 20
    // makes 100 into 120.
    Energy(0.5f);  // at the threshold: strictly greater is needed
    EXPECT_NEAR(Hit(100), 100.0, 1e-3);
    Energy(0.51f);
    EXPECT_NEAR(Hit(100), 120.0, 1e-3);
    EXPECT_NEAR(Hit(100, 0), 100.0, 1e-3);  // a basic attack (skill id 0) is not raised
    // The timer stands at exactly 1.0 s after four frames and must exceed it. The fifth frame
    // takes it to 1.25 s and one cost of SkillNumber, 3, is paid.
    Frames(drain, 4);  // 1 s: not yet past it
    EXPECT_TRUE(payer.Paid.empty());
    Frames(drain, 1);
    EXPECT_EQ(payer.Paid, std::vector<float>{3.0f});  // drained even while the boost is off or on
}

// Covers a speed below, at and above 100. The hit grows on both sides of 100 and is unchanged at
// exactly 100.
TEST_F(EquipSkillTest, MoveSpeedAndLooseItemFactors) {
    struct Case {
        float Speed;
        double Expected;
    };
    for (const Case& c : {Case{80, 140.0}, Case{100, 100.0}, Case{120, 115.2}}) {
        PlayerData::PropertyManager->BaseRoleProperty.insert_or_assign(PropertyType::MoveSpeed, c.Speed);
        auto* handle = Make<EquipSkillHandle_5102>(5102);
        ASSERT_NE(handle, nullptr);
        // The speed is read at the refresh, so it has to be stored before this call. Level 0
        // leaves the skill at the level it was created with.
        handle->UpdateSkillEffect(0);
        EXPECT_NEAR(Hit(100), c.Expected, 1e-3) << c.Speed;
        EXPECT_NEAR(Hit(100, 1, false), 100.0, 1e-3) << "others' hits stay";
        // Each round needs its own handle alone, or the factors of earlier rounds would multiply
        // into the later ones.
        Career->RemoveSkillHande(5102);
    }

    // Three loose items and a suit piece.
    using Testing::Row;
    // Only row 103 has a Suit. The handle tells loose items from suit pieces by these rows, so
    // every EquipId worn below needs one.
    Singleton<ConfigSystem>::Instance().Tables().SetDREquipTable(MakeTable<DREquipTable>(
        {Row("DREquipTable", {{"Id", 100}}), Row("DREquipTable", {{"Id", 101}}), Row("DREquipTable", {{"Id", 102}}),
         Row("DREquipTable", {{"Id", 103}, {"Suit", 1}})}));
    // Four different slots, so that no item replaces another in the map of worn equipment.
    const EquipType slots[] = {EquipType::Head, EquipType::Shoulder, EquipType::Hand, EquipType::Shoes};
    for (int i = 0; i < 4; ++i) {
        auto item = std::make_shared<EquipData::EquipItemData>();
        item->EquipId = 100 + i;
        Role->EquipData->EquipedData.insert_or_assign(slots[i], item);
    }
    auto* loose = Make<EquipSkillHandle_7000>(7000);
    ASSERT_NE(loose, nullptr);
    loose->UpdateSkillEffect(0);
    // Three loose items at 5 each give 15. Counting the suit piece as well would give 120.
    EXPECT_NEAR(Hit(100), 115.0, 1e-3);
    // The bonus is a factor and not an added amount, so a hit of 0 stays 0.
    EXPECT_DOUBLE_EQ(Hit(0), 0.0);
}

// The row holds two separate rates: SkillValues (20) for hits the role deals and BaseRadio (10)
// for hits it takes. Each hit gets only the rate of its own direction.
TEST_F(EquipSkillTest, OwnerDamageAddRaisesOwnHitsAndHitsTakenButNotDodgedOnes) {
    ASSERT_NE(Make<SkillHandle_OwnerDamageAdd>(7041), nullptr);
    Career->OnPropertyChange();
    EXPECT_NEAR(Hit(100), 120.0, 1e-3);
    EXPECT_NEAR(Hit(100, 1, false, PropertyType::None, Avatar), 110.0, 1e-3);
    EXPECT_DOUBLE_EQ(Hit(0), 0.0);
    EXPECT_DOUBLE_EQ(Hit(0, 1, false, PropertyType::None, Avatar), 0.0);
}

// With Cd 4 and Duration 1, frame 1 opens the window and it is closed by frame 5. Sixteen frames
// after the opening the countdown is exactly 0, so it takes frame 18 to open the next one.
TEST_F(EquipSkillTest, IntervalWindowsOpenOnTheFirstFrameAndTakeTheirCycleFromSkill3096) {
    auto* handle = Make<SkillHandle_IntervalDamageAdd>(7042);
    ASSERT_NE(handle, nullptr);
    Career->OnPropertyChange();
    // The refresh loads the bonus but opens no window. Only SkillUpdate does that.
    EXPECT_NEAR(Hit(100), 100.0, 1e-3);  // before the first frame
    Frames(handle, 1);
    EXPECT_NEAR(Hit(100), 150.0, 1e-3);
    Frames(handle, 4);  // 1.25 s: the 1 s window has closed
    EXPECT_NEAR(Hit(100), 100.0, 1e-3);
    Frames(handle, 12);  // 4.25 s: the countdown is at 0, not yet below it
    EXPECT_NEAR(Hit(100), 100.0, 1e-3);
    Frames(handle, 1);
    EXPECT_NEAR(Hit(100), 150.0, 1e-3);

    // Level 2 of skill 3096 selects the second of its values, 2.0 and 1.5. This is set after the
    // timing checks because the new cycle would replace the 4 s they count on.
    EquipSkillData::Data.insert_or_assign(3096, 2);
    handle->UpdateSkillEffect(0);
    EXPECT_FLOAT_EQ(handle->CycleLength(), 1.5f);
}

TEST_F(EquipSkillTest, TypeBuffAndGroupConditions) {
    ASSERT_NE(Make<EquipSkillHandle_BuffElementDamageAdd>(7039), nullptr);
    EXPECT_NEAR(Hit(100, 1, true, PropertyType::FireDamage), 100.0, 1e-3);  // no burning yet
    BuffValues none;
    // An empty value set gives the enemy the burning state without changing any property, so the
    // 130 comes from the handle alone.
    Enemy->AddBuffState(99, BuffType::Fire, &none, 10.0f, 1, nullptr, "");
    EXPECT_NEAR(Hit(100, 1, true, PropertyType::FireDamage), 130.0, 1e-3);
    EXPECT_NEAR(Hit(100, 1, true, PropertyType::IceDamage), 100.0, 1e-3);
    // The enemy goes on burning, so 7039 would still raise the fire hits measured next.
    Career->RemoveSkillHande(7039);

    ASSERT_NE(Make<EquipSkillHandle_ActiveSkillDamageUp>(7038), nullptr);
    EXPECT_NEAR(Hit(100, 1, true, PropertyType::FireDamage), 140.0, 1e-3);
    EXPECT_NEAR(Hit(100, 0, true, PropertyType::FireDamage), 100.0, 1e-3);  // basic attacks stay
    EXPECT_NEAR(Hit(100, 1, true, PropertyType::IceDamage), 100.0, 1e-3);
    Career->RemoveSkillHande(7038);

    ASSERT_NE(Make<EquipSkillHandle_SkillGroupDamageUp>(7040), nullptr);
    // The group comes from the row of the hitting skill: 1100 is in group 2, which matches
    // SkillNumber, and 1101 is in group 1.
    EXPECT_NEAR(Hit(100, 1100), 125.0, 1e-3);
    EXPECT_NEAR(Hit(100, 1101), 100.0, 1e-3);
    EXPECT_NEAR(Hit(100, 424242), 100.0, 1e-3);  // a hit of a skill without a row: unscaled, no throw
}

// The add is critical / SkillNumber x value, here 500 / 100 x 2 = 10. BaseRadio 8 cuts it to 8,
// while BaseRadio 0 means no cap. A SkillNumber of 0 adds nothing.
TEST_F(EquipSkillTest, PropertyAddDamageIsCappedUncappedOrSkippedOnAZeroDivisor) {
    Avatar->Base[P::Critical] = 500;
    struct Case {
        int Id;
        float Expected;
    };
    for (const Case& c : {Case{7036, 10.0f}, Case{7043, 8.0f}, Case{7044, 0.0f}}) {
        // The handle adds to the stored value, so each round has to start from 0 again.
        PlayerData::PropertyManager->BaseRoleProperty.insert_or_assign(P::DamageAdd, 0.0f);
        auto* handle = Make<EquipSkillHandle_PropertyAddDamage>(c.Id);
        ASSERT_NE(handle, nullptr);
        handle->UpdateSkillEffect(0);
        EXPECT_FLOAT_EQ(BaseProperty(P::DamageAdd), c.Expected) << c.Id;
        // Dividing by the 0 of row 7044 would give infinity, which would then stay in the shared
        // property map.
        EXPECT_TRUE(std::isfinite(BaseProperty(P::DamageAdd)));
        Career->RemoveSkillHande(c.Id);
    }
}

TEST_F(EquipSkillTest, TwoAddsOnDamageAddStackInTableOrder) {
    PlayerData::PropertyManager->BaseRoleProperty.insert_or_assign(P::DamageAdd, 0.0f);
    Make<EquipSkillHandle_PropertyAdd>(7034);
    Make<EquipSkillHandle_CostEnergyAdd>(7035);
    // One refresh through the controller runs both handles on the same stored value. The first
    // leaves DamageAdd at 10, and that 10 percent turns the second add of 20 into 22.
    Career->OnPropertyChange();
    // The second add is raised by the first: 10 + 20 x 1.1.
    EXPECT_FLOAT_EQ(BaseProperty(P::DamageAdd), 32.0f);
}

// A critical of 10 x 3 adds 30 to the stored 50, giving 80, well under the cap. The cap itself is
// set when the handle is created, before any refresh, and goes with its removal.
TEST_F(EquipSkillTest, CriticalDamageCapHoldsWhileWornAndLiftsOnClear) {
    Avatar->Base[P::Critical] = 10;
    PlayerData::PropertyManager->BaseRoleProperty.insert_or_assign(P::CriticalDamage, 50.0f);
    ASSERT_NE(Make<EquipSkillHandle_2089>(2089), nullptr);
    EXPECT_FLOAT_EQ(PlayerData::PropertyManager->MaxCriticalDamage, 250.0f);
    Career->OnPropertyChange();
    EXPECT_FLOAT_EQ(BaseProperty(P::CriticalDamage), 80.0f);
    Career->RemoveSkillHande(2089);
    EXPECT_FLOAT_EQ(PlayerData::PropertyManager->MaxCriticalDamage, RolePropertyManager::NoCriticalDamageCap);
}

TEST_F(EquipSkillTest, BaseDamageAddRaisesItsSkillOncePerRefresh) {
    // Skill 7045 does not exist yet when this handle is made, so the raise has to happen when the
    // skill announces its refresh.
    auto* raise = Make<EquipSkillHandle_BaseDamageAdd>(7037);
    auto* skill = Make<RefreshingSkill>(7045);
    ASSERT_NE(raise, nullptr);
    ASSERT_NE(skill, nullptr);
    skill->UpdateSkillEffect(0);
    const float once = skill->AttackAdd();
    skill->UpdateSkillEffect(0);
    // A raise that built on the previous one would stand at 1.5 x 1.5 = 2.25 times the plain ratio
    // by now.
    EXPECT_FLOAT_EQ(skill->AttackAdd(), once);
    Career->RemoveSkillHande(7037);
    skill->UpdateSkillEffect(0);
    // With the raising handle gone, a refresh gives the plain ratio again, so the quotient is the
    // factor from the value of 50.
    EXPECT_NEAR(once / skill->AttackAdd(), 1.5f, 1e-4);
}

TEST_F(EquipSkillTest, AHandleThatFailsToStartIsLeftOutAndTheOthersKept) {
    ASSERT_NE(Make<SkillHandle_OwnerDamageAdd>(7041), nullptr);
    // The exception must not leave the controller: the caller gets null, and the skill id is not
    // kept as a handle.
    EXPECT_EQ(Career->CreateSkillHandle(7046, 1), nullptr);
    SkillHandleBase* handle = nullptr;
    EXPECT_FALSE(Career->TryGetSkillHandle(7046, handle));
    EXPECT_TRUE(Career->TryGetSkillHandle(7041, handle));
    Career->OnPropertyChange();
    EXPECT_NEAR(Hit(100), 120.0, 1e-3);  // the failed one does not listen
}

}  // namespace GameLogic::EquipTest
