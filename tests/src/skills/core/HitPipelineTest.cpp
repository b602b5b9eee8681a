/*
 * Follows a hit from DoDamage to its end: an announcing receiver first publishes the record on the
 * event bus, where listeners may change it, then applies it, and the record goes back to the pool
 * even if applying throws. Delivery is synchronous, so a listener can send further hits that
 * finish before the first one is applied. The remaining tests cover damage raised by buffs and the
 * elite terms, which look up the attacker by entity id.
 */
#include "src/skills/core/HitPipeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "src/runtime/Constant.h"
#include "tests/src/skills/core/CombatFixture.h"

namespace GameLogic::CombatTest {
namespace {

// Hit listeners as the bus sees skill handles: they run in subscription order.
struct Listener {
    std::function<void(IDamage*, DamageData*)> Body;
    void OnHit(IDamage* hurt, DamageData* data) { Body(hurt, data); }
};

class HitPipelineTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        Owner = ShowUnit("Role");
        Target = ShowUnit();
        Other = ShowUnit();
    }
    // The bus is given the listener's address, so the object must stay alive and in place for as
    // long as hits are sent.
    void Listen(Listener& listener) {
        Platform::EventBus::Instance().Subscribe(Constant::GameEvent::OnHitEventId, &listener, &Listener::OnHit);
    }
    // Dodge and critical are settled when the record is created, so properties that affect them
    // must be set before this call. DoDamage takes the record over and releases it; the caller
    // must not use it afterwards.
    DamageData* Hit(double amount, int skillId = 1) {
        return DamageData::Create(Platform::LargeNumber(amount), Owner, Target, false, {}, skillId);
    }
    FakeUnit* Owner = nullptr;
    FakeUnit* Target = nullptr;
    FakeUnit* Other = nullptr;
};

// The second listener sees 200 rather than 100, which proves that both work on one shared record.
// The receiver then takes 200 from 1000 and keeps 800.
TEST_F(HitPipelineTest, ListenersScaleTheHitInPlaceInTheirOrderBeforeTheReceiverApplies) {
    std::vector<std::string> seen;
    Listener doubler{[&](IDamage* hurt, DamageData* data) {
        seen.push_back("double " + std::to_string(static_cast<int>(data->Damage.ToDouble())));
        if (hurt == Target) data->Damage *= 2.0;
    }};
    Listener zeroOthers{[&](IDamage* hurt, DamageData* data) {
        seen.push_back("second " + std::to_string(static_cast<int>(data->Damage.ToDouble())));
        if (hurt != Target) data->Damage = Platform::LargeNumber::Zero();
    }};
    Listen(doubler);
    Listen(zeroOthers);

    Target->DoDamage(Hit(100));
    EXPECT_EQ(seen, (std::vector<std::string>{"double 100", "second 200"}));
    EXPECT_EQ(Target->Applied, (std::vector<double>{200.0}));
    EXPECT_DOUBLE_EQ(Target->Health.ToDouble(), 800.0);
    EXPECT_EQ(HitsInUse(), 0);

    // A silent receiver (a summon) applies without announcing.
    seen.clear();
    // Both listeners are still subscribed. Had this hit been announced, the second would have set
    // it to 0, so an applied 50 confirms that the bus was bypassed.
    Other->Announces = false;
    Other->DoDamage(DamageData::Create(Platform::LargeNumber(50.0), Owner, Other, false, {}, 1));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Other->Applied, (std::vector<double>{50.0}));
    EXPECT_EQ(HitsInUse(), 0);
}

TEST_F(HitPipelineTest, AListenersOwnHitAndAKillRunInsideTheFirstDelivery) {
    std::vector<std::string> order;
    // On a hit of skill 1 on the target: a follow-up hit of skill 2 on another unit, then a killing
    // blow (skill 3) on the target itself, both delivered before the first hit is applied.
    Listener chain{[&](IDamage* hurt, DamageData* data) {
        order.push_back("announce " + std::to_string(data->SkillId));
        // The nested hits reach this same listener, so the guard is what ends the recursion:
        // skills 2 and 3 are noted and go no further.
        if (data->SkillId != 1 || hurt != Target) return;
        Other->DoDamage(DamageData::Create(Platform::LargeNumber(30.0), Owner, Other, false, {}, 2));
        order.push_back("after follow-up");
        Target->DoDamage(DamageData::Create(Platform::LargeNumber(5000.0), Owner, Target, false, {}, 3));
        order.push_back("after kill");
        EXPECT_TRUE(Target->IsDead());
        EXPECT_EQ(data->SkillId, 1);  // the first record is still the first hit's
    }};
    Listen(chain);

    Target->DoDamage(Hit(100));
    EXPECT_EQ(order, (std::vector<std::string>{"announce 1", "announce 2", "after follow-up", "announce 3",
                                               "after kill"}));
    EXPECT_EQ(Other->Applied, (std::vector<double>{30.0}));
    // The kill came first; the first hit then finds its receiver dead and changes nothing.
    EXPECT_EQ(Target->Applied, (std::vector<double>{5000.0, 100.0}));
    EXPECT_DOUBLE_EQ(Target->Health.ToDouble(), -4000.0);
    EXPECT_EQ(HitsInUse(), 0);
}

TEST_F(HitPipelineTest, ADodgedHitIsAnnouncedWithZeroAndChangesNothing) {
    // A dodge chance of 101 always succeeds, so the record already holds 0 when it is announced.
    // Listeners still hear of the hit and must cope with zero damage.
    Target->Base[PropertyType::Dodge] = 101;
    std::vector<double> announced;
    Listener watch{[&](IDamage*, DamageData* data) { announced.push_back(data->Damage.ToDouble()); }};
    Listen(watch);
    Target->DoDamage(Hit(100));
    EXPECT_EQ(announced, (std::vector<double>{0.0}));
    EXPECT_DOUBLE_EQ(Target->Health.ToDouble(), 1000.0);
}

TEST_F(HitPipelineTest, AFailingStepStillReleasesTheRecordAndLogs) {
    Platform::LogCapture log;
    // The exception does not leave DoDamage: the pipeline logs it with the skill id and releases
    // the record.
    Target->ThrowOnApply = true;
    Target->DoDamage(Hit(100, 77));
    EXPECT_EQ(HitsInUse(), 0);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Hit of skill 77"));

    // A listener that throws is logged by the bus; the hit goes on and is applied.
    Target->ThrowOnApply = false;
    Listener bad{[](IDamage*, DamageData*) { throw std::runtime_error("listener failed"); }};
    Listen(bad);
    Target->DoDamage(Hit(100));
    EXPECT_EQ(Target->Applied, (std::vector<double>{100.0}));
    EXPECT_EQ(HitsInUse(), 0);
    Target->DoDamage(nullptr);  // nothing to take
}

// Adding id 50 three times stacks one buff to its limit of 3 and keeps the first handle valid, so
// 0.1 per layer becomes 0.3. The fire hit rises from 100 to 130, while the untyped hit stays at
// 100.
TEST_F(HitPipelineTest, BuffDamageUpRaisesMatchingHitsOnly) {
    BuffHandleBase* buff = Target->AddBuffState(50, BuffType::Fire, nullptr, 5.0f, 3, nullptr, "");
    Target->AddBuffState(50, BuffType::Fire, nullptr, 5.0f, 3, nullptr, "");
    Target->AddBuffState(50, BuffType::Fire, nullptr, 5.0f, 3, nullptr, "");
    buff->SetDamageUpValue(0.1f, PropertyType::FireDamage);
    EXPECT_FLOAT_EQ(buff->BuffDamageUp(), 0.3f);

    DamageData* fire = Hit(100);
    // The type has to be on the record before delivery, since the buff matches against the types
    // it finds there. The owner has no fire bonus, so this call leaves the amount at 100.
    fire->GetDamageType(PropertyType::FireDamage, Owner, Target);
    Target->DoDamage(fire);
    Target->DoDamage(Hit(100));
    ASSERT_EQ(Target->Applied.size(), 2u);
    EXPECT_NEAR(Target->Applied[0], 130.0, 1e-3);
    EXPECT_NEAR(Target->Applied[1], 100.0, 1e-3);
}

// The steps are called directly to see each on its own: reduction 20 turns 100 into 80, and the
// owner's bonus of 50 turns 80 into 120.
TEST_F(HitPipelineTest, EliteTermsFindTheOwnerByItsEntityId) {
    Owner->Base[PropertyType::EliteDamageAdd] = 50;
    Target->Base[PropertyType::EliteDamageReduce] = 20;
    DamageData* data = Hit(100);
    EXPECT_EQ(HitPipeline::FindOwner(*data), Owner);
    HitPipeline::ApplyEliteReduce(*Target, *data);  // not an elite's hit
    EXPECT_NEAR(data->Damage.ToDouble(), 100.0, 1e-3);
    data->IsElite = true;
    HitPipeline::ApplyEliteReduce(*Target, *data);
    EXPECT_NEAR(data->Damage.ToDouble(), 80.0, 1e-3);
    HitPipeline::ApplyEliteDamageAdd(*data);
    EXPECT_NEAR(data->Damage.ToDouble(), 120.0, 1e-3);

    // An owner that is gone adds nothing.
    Platform::EntityManager::Instance().HideEntity(*Owner);
    EXPECT_EQ(HitPipeline::FindOwner(*data), nullptr);
    HitPipeline::ApplyEliteDamageAdd(*data);
    EXPECT_NEAR(data->Damage.ToDouble(), 120.0, 1e-3);
    // This record never went through DoDamage, so the test has to release it.
    HitPipeline::Release(data);
}

}  // namespace
}  // namespace GameLogic::CombatTest
