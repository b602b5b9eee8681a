/*
 * Checks how a damage record gets its final number: the formula run by DamageData::Create, then
 * the bonus and reduction that GetDamageType applies for each damage type. Two Create overloads
 * are covered, one taking the owner unit and one taking just an owner id with the critical result
 * already decided. Records come from a shared pool, so a test releases each one it creates, and
 * one test checks that a reused record carries nothing over.
 */
#include "src/skills/core/DamageData.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/src/skills/core/CombatFixture.h"

namespace GameLogic::CombatTest {
namespace {

using P = PropertyType;

// Owner and Target start with no properties, so a record created between them keeps its input
// amount until a test sets some.
class DamageDataTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        Owner = ShowUnit("Role");
        Target = ShowUnit();
    }
    FakeUnit* Owner = nullptr;
    FakeUnit* Target = nullptr;
};

// One row of the formula table: properties for both sides, and the damage and critical flag
// expected from an input of 100.
struct FormulaCase {
    const char* Name;
    std::map<P, float> OwnerProps;
    std::map<P, float> TargetProps;
    double Expected;
    bool Critical;
};

// The last case traces the whole chain: 100 with damage add 50 gives 150, critical damage 50 gives
// 225, reduction 20 gives 180, and armour 3500 halves that to 90. Chances of 101 or 0 take the
// luck out of the critical and dodge rolls, so the expected numbers are exact.
TEST_F(DamageDataTest, TheOwnerFormulaAppliesItsTermsInOrder) {
    const FormulaCase cases[] = {
        {"plain", {}, {}, 100.0, false},
        {"damage add", {{P::DamageAdd, 50}}, {}, 150.0, false},
        {"critical always above 100", {{P::Critical, 101}, {P::CriticalDamage, 100}}, {}, 200.0, true},
        {"critical never at 0", {{P::Critical, 0}, {P::CriticalDamage, 100}}, {}, 100.0, false},
        {"reduction", {}, {{P::DamageReduce, 20}}, 80.0, false},
        {"armour 3500 halves", {}, {{P::Armor, 3500}}, 50.0, false},
        {"negative armour is ignored", {}, {{P::Armor, -10}}, 100.0, false},
        {"dodge above 100 gives 0 and no critical", {{P::Critical, 101}}, {{P::Dodge, 101}}, 0.0, false},
        {"all together",
         {{P::DamageAdd, 50}, {P::Critical, 101}, {P::CriticalDamage, 50}},
         {{P::DamageReduce, 20}, {P::Armor, 3500}},
         90.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Assigning the whole map drops the properties of the previous case, since the same two
        // units serve all cases.
        Owner->Base = c.OwnerProps;
        Target->Base = c.TargetProps;
        DamageData* data = DamageData::Create(Platform::LargeNumber(100.0), Owner, Target, true, {1.0f, 2.0f}, 7);
        EXPECT_NEAR(data->Damage.ToDouble(), c.Expected, 1e-3);
        EXPECT_EQ(data->IsCritical, c.Critical);
        EXPECT_EQ(data->OwnerID, Owner->Id());
        EXPECT_EQ(data->SkillId, 7);
        EXPECT_TRUE(data->IsElite);
        EXPECT_FLOAT_EQ(data->HitPos.Y, 2.0f);
        Platform::ReferencePool::Release(data);
    }
}

TEST_F(DamageDataTest, TheOwnerIdFormulaSkipsOwnerTermsAndRealDamageSkipsEverything) {
    // DamageAdd and Critical sit on the target on purpose: they are attacker terms and must not be
    // read from the unit being hit. Only reduction and armour count, so 100 becomes 80 and then
    // 40.
    Target->Base = {{P::DamageReduce, 20}, {P::Armor, 3500}, {P::DamageAdd, 50}, {P::Critical, 101}};
    DamageData* plain = DamageData::Create(Platform::LargeNumber(100.0), 42, Target, false, {}, true, 3, false);
    EXPECT_NEAR(plain->Damage.ToDouble(), 40.0, 1e-3);
    EXPECT_TRUE(plain->IsCritical);  // settled by the projectile, kept as given
    EXPECT_EQ(plain->OwnerID, 42);

    // The same certain dodge zeroes an ordinary hit but not the real one, whose last argument is
    // true. Real damage also ignores GetDamageType, which neither changes the amount nor records
    // the type.
    Target->Base[P::Dodge] = 101;
    DamageData* dodged = DamageData::Create(Platform::LargeNumber(100.0), -1, Target, false, {}, false, 3, false);
    EXPECT_TRUE(dodged->Damage.IsZero());
    DamageData* real = DamageData::Create(Platform::LargeNumber(100.0), -1, Target, false, {}, false, 3, true);
    EXPECT_DOUBLE_EQ(real->Damage.ToDouble(), 100.0);
    real->GetDamageType(P::FireDamage, Owner, Target);
    EXPECT_TRUE(real->DamageTypes.empty());
    EXPECT_DOUBLE_EQ(real->Damage.ToDouble(), 100.0);
    for (DamageData* d : {plain, dodged, real}) Platform::ReferencePool::Release(d);
}

// The roll happens inside Create, so each record is one sample. For 4000 samples at 30 percent the
// standard deviation is about 0.007, which puts the tolerance of 0.03 at roughly four deviations.
TEST_F(DamageDataTest, TheDodgeRollMatchesTheDodgeChance) {
    Target->Base[P::Dodge] = 30;
    int dodged = 0;
    for (int i = 0; i < 4000; ++i) {
        DamageData* data = DamageData::Create(Platform::LargeNumber(10.0), Owner, Target, false, {}, 1);
        if (data->Damage.IsZero()) ++dodged;
        Platform::ReferencePool::Release(data);
    }
    EXPECT_NEAR(dodged / 4000.0, 0.30, 0.03);
}

TEST_F(DamageDataTest, DamageTypesApplyBonusAndReductionOnceEach) {
    Owner->Base = {{P::FireDamage, 50}, {P::ElementDamage, 10}, {P::MeleeDamage, 100}};
    Target->Base = {{P::FireDamageReduce, 20}, {P::MeleeDamageReduce, 50}};
    // Fire: 100 x 1.5 x 0.8 = 120.
    DamageData* data = DamageData::Create(Platform::LargeNumber(100.0), Owner, Target, false, {}, 1);
    data->GetDamageType(P::FireDamage, Owner, Target);
    EXPECT_NEAR(data->Damage.ToDouble(), 120.0, 1e-3);
    // The same type named again counts once.
    data->GetDamageType(P::FireDamage, Owner, Target);
    EXPECT_NEAR(data->Damage.ToDouble(), 120.0, 1e-3);
    // No reduction property: only the owner's bonus.
    data->GetDamageType(P::ElementDamage, Owner, Target);
    EXPECT_NEAR(data->Damage.ToDouble(), 132.0, 1e-3);
    // None is neither applied nor recorded, as the type list checked at the end shows.
    data->GetDamageType(P::None, Owner, Target);
    // Hurter only: the reduction without the owner's bonus.
    data->GetDamageType(P::MeleeDamage, Target);
    // 132 x 0.5 = 66; had the owner's melee bonus of 100 been used as well, the result would be
    // 132 again.
    EXPECT_NEAR(data->Damage.ToDouble(), 66.0, 1e-3);
    EXPECT_EQ(data->DamageTypes, (std::vector<P>{P::FireDamage, P::ElementDamage, P::MeleeDamage}));
    Platform::ReferencePool::Release(data);
}

TEST_F(DamageDataTest, ReductionsAreFoundByName) {
    // ElementDamage and Attack have no matching reduction, and the lookup answers None for them
    // instead of failing.
    const std::pair<P, P> table[] = {
        {P::RangeDamage, P::RangeDamageReduce},   {P::RemoteDamage, P::RemoteDamageReduce},
        {P::MeleeDamage, P::MeleeDamageReduce},   {P::PhysicalDamage, P::PhysicalDamageReduce},
        {P::FireDamage, P::FireDamageReduce},     {P::IceDamage, P::IceDamageReduce},
        {P::LightningDamage, P::LightningDamageReduce}, {P::DivineDamage, P::DivineDamageReduce},
        {P::ToxinDamage, P::ToxinDamageReduce},   {P::ElementDamage, P::None},
        {P::Attack, P::None},
    };
    for (const auto& [type, reduce] : table) EXPECT_EQ(DamageData::ReduceTypeOf(type), reduce) << ToText(type);
}

TEST_F(DamageDataTest, AReleasedRecordComesBackClean) {
    // The critical, elite and buff flags, a damage type and a skill id are all set to non-default
    // values first, so a field missed by the reset would show up in the next user's record.
    Owner->Base[P::Critical] = 101;
    DamageData* data = DamageData::Create(Platform::LargeNumber(100.0), Owner, Target, true, {}, 9);
    data->GetDamageType(P::FireDamage, Owner, Target);
    data->IsBuffDamage = true;
    const std::vector<P>* list = &data->DamageTypes;
    Platform::ReferencePool::Release(data);
    DamageData* again = Platform::ReferencePool::Acquire<DamageData>();
    // The pool hands back the record just released. The old pointer is only compared here, not
    // read through.
    EXPECT_EQ(again, data);
    EXPECT_EQ(&again->DamageTypes, list);
    EXPECT_TRUE(again->DamageTypes.empty());
    EXPECT_TRUE(again->Damage.IsZero());
    EXPECT_EQ(again->SkillId, -1);
    EXPECT_FALSE(again->IsCritical || again->IsElite || again->IsRealy || again->IsBuffDamage);
    Platform::ReferencePool::Release(again);
}

// Create still returns a record in both cases, so the caller has to release it as usual. Without a
// target the damage is 0; without an owner the amount stays at 100 and the owner id is -1. Each
// case logs one error.
TEST_F(DamageDataTest, AMissingTargetOrOwnerIsLoggedNotACrash) {
    Platform::LogCapture log;
    DamageData* noTarget = DamageData::Create(Platform::LargeNumber(100.0), Owner, nullptr, false, {}, 5);
    EXPECT_TRUE(noTarget->Damage.IsZero());
    DamageData* noOwner = DamageData::Create(Platform::LargeNumber(100.0), nullptr, Target, false, {}, 5);
    EXPECT_EQ(noOwner->OwnerID, -1);
    EXPECT_DOUBLE_EQ(noOwner->Damage.ToDouble(), 100.0);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 2u);
    Platform::ReferencePool::Release(noTarget);
    Platform::ReferencePool::Release(noOwner);
}

}  // namespace
}  // namespace GameLogic::CombatTest
