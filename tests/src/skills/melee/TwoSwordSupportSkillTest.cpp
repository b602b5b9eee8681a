// The two-sword support and passive skills in a two-sword controller: zones, the energy buff, the
// group raise and its suit rule, and the passives that scale the role's hits or feed its health.
#include <vector>

#include "src/skills/melee/TwoSwordSkillHandle_4009.h"
#include "src/skills/melee/TwoSwordSkillHandle_4037.h"
#include "src/skills/melee/TwoSwordSkillHandle_4042.h"
#include "src/skills/melee/TwoSwordSkillHandle_4045.h"
#include "src/skills/melee/TwoSwordSkillHandle_4053.h"
#include "src/skills/melee/TwoSwordSkillHandle_4076.h"
#include "src/skills/melee/TwoSwordSkillHandle_4083.h"
#include "src/skills/melee/TwoSwordSkillHandle_4094.h"
#include "src/skills/melee/TwoSwordSkillHandle_4108.h"
#include "tests/src/skills/melee/TwoSwordFixture.h"

namespace GameLogic::CareerTest {
namespace {

// Supplies the skill rows whose numbers the expectations below are worked out from. Rows without a
// SkillHandle, such as 4043 or 4054, have no handle of their own here and change the figures of
// another skill.
class TwoSwordSupportFixture : public TwoSwordFixture {
protected:
    std::vector<Testing::Json> SkillRows() const override {
        return {
            SkillRow(4009, {{"SkillHandle", "TwoSwordSkillHandle_4009"}, {"SkillValues", {100, 100, 100}}, {"SkillNumber", 1},
                            {"SkillEntity", "4101"}, {"Cd", 5.0}, {"SkillGroup", 1}}),
            SkillRow(9101, {{"SkillHandle", "ProbeHandle"}, {"SkillGroup", 2}}),
            SkillRow(9102, {{"SkillHandle", "ProbeHandle"}, {"SkillGroup", 0}}),
            SkillRow(4042, {{"SkillHandle", "TwoSwordSkillHandle_4042"}, {"SkillValues", {10}}, {"Range", 2.0},
                            {"Duration", 3.0}, {"BuffFloor", 1}, {"Cd", 8.0}}),
            SkillRow(4043, {{"SkillValues", {3}}}),
            SkillRow(4044, {{"SkillValues", {5}}}),
            SkillRow(4089, {{"SkillValues", {15}}, {"BuffProperty", "AttackRate"}}),
            SkillRow(4045, {{"SkillHandle", "TwoSwordSkillHandle_4045"}, {"SkillValues", {10}}, {"BuffProperty", "Critical"},
                            {"Duration", 3.0}, {"BuffFloor", 2}, {"SkillNumber", 5}, {"Cd", 10.0}}),
            SkillRow(4053, {{"SkillHandle", "TwoSwordSkillHandle_4053"}, {"SkillValues", {0}}, {"Cd", 30.0}}),
            SkillRow(4054, {{"SkillValues", {10}}}),
            SkillRow(4056, {{"SkillValues", {30}}}),
            SkillRow(4037, {{"SkillHandle", "TwoSwordSkillHandle_4037"}, {"SkillValues", {10}}, {"SkillNumber", 50}}),
            SkillRow(4052, {{"SkillHandle", "TwoSwordSkillHandle_4052"}, {"SkillValues", {20}}, {"BaseRadio", 50}}),
            SkillRow(4076, {{"SkillHandle", "TwoSwordSkillHandle_4076"}, {"SkillValues", {2}}, {"SkillNumber", 100},
                            {"BaseRadio", 10}, {"BuffProperty", "Critical"}, {"DamageType", "Attack"}}),
            SkillRow(4083, {{"SkillHandle", "TwoSwordSkillHandle_4083"}, {"SkillValues", {10}}, {"SkillNumber", 1}}),
            SkillRow(4094, {{"SkillHandle", "TwoSwordSkillHandle_4094"}, {"SkillValues", {0.1}}}),
            SkillRow(4097, {{"SkillHandle", "TwoSwordSkillHandle_4097"}, {"SkillValues", {30}}, {"BaseRadio", 20}}),
            SkillRow(4108, {{"SkillHandle", "TwoSwordSkillHandle_4108"}, {"SkillValues", {4}}, {"SkillNumber", 5}}),
        };
    }
    // Makes a separate item object on each call, so two entries can share one EquipId.
    void AddItem(int equipId, EquipQuality quality) {
        auto item = std::make_shared<EquipData::EquipItemData>();
        item->EquipId = equipId;
        item->Quality = quality;
        Role->EquipData->BackpackItems.push_back(item);
    }
};

TEST_F(TwoSwordSupportFixture, ZonesMarkEveryEnemyInThemAndBuffTheRoleOncePerTick) {
    // Both are learned before the controller is built. Their values show up in the checks below: 3
    // from 4043 as the number of zones, and 5 from 4044 as the floor limit in place of the row's
    // 1.
    Learn(4043);
    Learn(4044);
    FakeUnit* enemy = Sturdy(0.0f, 0.0f);  // under the role: inside every zone
    auto* zones = Make<TwoSwordSkillHandle_4042>(4042, {{4089, 1}});
    ASSERT_NE(zones, nullptr);
    EXPECT_EQ(zones->Number(), 3);
    EXPECT_EQ(zones->BuffFloor(), 5);
    zones->CastSkill();
    Run(5);
    ASSERT_EQ(zones->ZoneCount(), 3u);
    BuffHandleBase* mark = nullptr;
    ASSERT_TRUE(enemy->TryGetBuff(4042, mark));
    // A lower bound, because further zone ticks within these frames may add floors beyond the
    // first three.
    EXPECT_GE(mark->BuffFloor(), 3) << "marked by each zone";
    // 4042's value of 10 means 10 % more damage per floor, so three floors give 0.3.
    EXPECT_NEAR(mark->BuffDamageUp(), 0.1f * static_cast<float>(mark->BuffFloor()), 1e-5f);
    BuffHandleBase* buff = nullptr;
    ASSERT_TRUE(Avatar->TryGetBuff(4042, buff));
    // One floor although three zones are open over the role at once.
    EXPECT_EQ(buff->BuffFloor(), 1);
}

TEST_F(TwoSwordSupportFixture, TheEnergyBuffWaitsForATargetAndRegainsFloorTimesNumberEachSecond) {
    // Here the controller has to cast by itself, since the test is about when it chooses to.
    auto* charge = Make<TwoSwordSkillHandle_4045>(4045, {}, true);
    ASSERT_NE(charge, nullptr);
    Career->SetLeftEnergy(50.0f);
    Run(4);
    BuffHandleBase* buff = nullptr;
    EXPECT_FALSE(Avatar->TryGetBuff(4045, buff)) << "not cast without a target";
    Sturdy(1.0f);
    Run(1);
    ASSERT_TRUE(Avatar->TryGetBuff(4045, buff));
    charge->CastSkill();  // a second floor
    // Drops what was recorded earlier: a tick at one floor would have given 1 x 5 rather than 10.
    Events.Recovered.clear();
    // Nine steps of 0.25 s make 2.25 s, enough for two whole seconds and still inside the buff's 3
    // s.
    for (int i = 0; i < 9; ++i) Avatar->Buffs.Update(0.25f);  // the avatar's buffs run in its own update
    ASSERT_GE(Events.Recovered.size(), 2u);
    // Two floors times the SkillNumber of 5.
    for (float r : Events.Recovered) EXPECT_FLOAT_EQ(r, 10.0f);
}

TEST_F(TwoSwordSupportFixture, GroupRaiseListsEachRunesGroupsAndGivesTheLastValue) {
    Learn(4054);
    Learn(4056);
    Learn(9101);
    auto* raise = Make<TwoSwordSkillHandle_4053>(4053);
    ASSERT_NE(raise, nullptr);
    // Group 1 is listed twice. The list keeps duplicates, so code that reads it must not add the
    // raise once per entry.
    EXPECT_EQ(raise->SkillGroups(), (std::vector<int>{0, 1, 1, 2}));
    // The value of 4056 alone, not the sum 10 + 30 of both learned runes.
    EXPECT_FLOAT_EQ(raise->DamageAdd(), 30.0f);
    Learn(4009);
    // The old controller was built before 4009 was learned, so it is cleared and a new one made to
    // get a handle for 4009. The raise pointer belongs to the old controller and is not used from
    // here on.
    Career->Clear();
    Career.reset();
    MakeCareer<TwoSwordCareer>("TwoSword")->CanCast = false;
    Career->OnPropertyChange();
    auto* volley = Handle<TwoSwordSkillHandle_4009>(4009);
    ASSERT_NE(volley, nullptr);
    // Raised at each of its refreshes by 4053's latest list, never accumulated.
    volley->UpdateSkillEffect(0);
    volley->UpdateSkillEffect(0);
    // 1 + 30 %, counted once. Adding it for both entries of group 1 would give 1.6, and adding it
    // again at each refresh would raise it further.
    EXPECT_NEAR(volley->AttackAdd(), 1.3f, 1e-5f);
}

TEST_F(TwoSwordSupportFixture, SuitsNeedOnePieceFewerOnlyWhileTheRaiseIsLearnedAndEnabled) {
    struct Case {
        const char* name;
        bool learned;
        bool enabled;
        int reduce;
    };
    for (const Case& c : {Case{"not learned", false, false, 0}, Case{"learned, switched off", true, false, 0},
                          Case{"learned and enabled", true, true, 1}}) {
        SCOPED_TRACE(c.name);
        // Starts each case without skills, so that the case's own flags decide the outcome.
        Role->SkillData.clear();
        if (c.learned) Learn(4053, 1, c.enabled);
        // A static query that works from the role's data, so no controller is made in this test.
        EXPECT_EQ(TwoSwordSkillHandle_4053::SuitNeedNumberReduce(), c.reduce);
    }
    // Comes last, because the cases above need the role's skill data.
    PlayerData::RoleData.reset();
    EXPECT_EQ(TwoSwordSkillHandle_4053::SuitNeedNumberReduce(), 0) << "no role in play";
}

TEST_F(TwoSwordSupportFixture, EnergyHealDropsTheExcess) {
    auto* heal = Make<TwoSwordSkillHandle_4037>(4037);
    ASSERT_NE(heal, nullptr);
    // Starts at half of the 1000 maximum, so a heal is not cut off at the top.
    Career->SetRoleHealth(Platform::LargeNumber(500.0));
    auto recover = [](float v) { Platform::EventBus::Instance().Send(Constant::GameEvent::OnRecoverEnergyEventId, v); };
    // 30 is below the row's SkillNumber of 50, so nothing is healed yet.
    recover(30.0f);
    EXPECT_NEAR(Career->RoleHealth().ToDouble(), 500.0, 1e-3);
    // The sum of 60 passes 50 and triggers one heal of 100. The count then returns to 0 instead of
    // keeping the 10 left over.
    recover(30.0f);
    EXPECT_NEAR(Career->RoleHealth().ToDouble(), 600.0, 1e-3) << "10 % of 1000";
    EXPECT_FLOAT_EQ(heal->Recovered(), 0.0f) << "not 10";
    // 30 from a fresh start stays below 50. Since 10 + 30 would also stay below it, the check on
    // Recovered above is what shows that the excess was dropped.
    recover(30.0f);
    EXPECT_NEAR(Career->RoleHealth().ToDouble(), 600.0, 1e-3);
}

TEST_F(TwoSwordSupportFixture, PassivesScaleTheRolesHits) {
    struct Case {
        const char* name;
        int passive;
        int skillId;     // of the hit
        bool boss;
        double health;   // of the target, of 1000
        double damage;   // of a hit of 100
    };
    // Expected damage follows from the rows. 4052 gives 20 % above half health, and exactly 500 of
    // 1000 does not count as above. 4097 adds 30 % against ordinary enemies and takes 20 % off
    // against a boss. 4083 gives 10 % per level, so 4009 at level 3 raises a hit from another
    // group to 130. Skill id -1 is a tick, which 4097 raises and 4083 does not; 9999 has no row to
    // read a group from and stays at 100.
    const Case cases[] = {
        {"4052 above half health", 4052, 4009, false, 510, 120},
        {"4052 at exactly half", 4052, 4009, false, 500, 100},
        {"4097 a boss", 4097, 4009, true, 1000, 80},
        {"4097 another enemy", 4097, 4009, false, 1000, 130},
        {"4097 a tick", 4097, -1, false, 1000, 130},
        {"4083 another group", 4083, 9101, false, 1000, 130},
        {"4083 its own group", 4083, 4009, false, 1000, 100},
        {"4083 a tick", 4083, -1, false, 1000, 100},
        {"4083 a skill without a row", 4083, 9999, false, 1000, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Role->SkillData.clear();
        Learn(4009, 3);  // group 1: levels 3 for 4083
        Learn(c.passive);
        auto* career = MakeCareer<TwoSwordCareer>("TwoSword");
        ASSERT_NE(career, nullptr);
        career->CanCast = false;
        career->OnPropertyChange();
        FakeUnit* target = c.boss ? Boss(3.0f) : Sturdy(3.0f);
        // Replaces the 1e9 set by Boss or Sturdy, so that the health in the table is a share of
        // 1000.
        target->MaxHp = Platform::LargeNumber(1000.0);
        target->Health = Platform::LargeNumber(c.health);
        HitWith(c.skillId, target);
        // Exactly one entry: the controller has casting switched off and adds no hits of its own.
        ASSERT_EQ(target->Applied.size(), 1u);
        EXPECT_NEAR(target->Applied[0], c.damage, 1e-3);
        // The unit stays in Enemies for later cases; marking it dead makes the picker pass over
        // it.
        target->Dead = true;
        // Removes this case's passive before the next controller is built, so that two passives
        // never scale the same hit.
        Career->Clear();
        Career.reset();
    }
}

TEST_F(TwoSwordSupportFixture, RegainedEnergyGrowsSkillHitsWithoutACap) {
    auto* growth = Make<TwoSwordSkillHandle_4094>(4094);
    ASSERT_NE(growth, nullptr);
    // The two events add up to 150. At the row's 0.1 % per point, that makes 15 % and a skill hit
    // of 115.
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnRecoverEnergyEventId, 100.0f);
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnRecoverEnergyEventId, 50.0f);
    EXPECT_FLOAT_EQ(growth->RecoverRadio(), 150.0f);
    FakeUnit* enemy = Sturdy(3.0f);
    HitWith(4009, enemy);
    HitWith(-1, enemy);
    ASSERT_EQ(enemy->Applied.size(), 2u);
    EXPECT_NEAR(enemy->Applied[0], 100.0 * (1 + 150 * 0.001), 1e-3);
    EXPECT_NEAR(enemy->Applied[1], 100.0, 1e-3) << "ticks are not skill hits";

    // No maximum energy: logged, and the energy adds nothing.
    View.Unit->Base[P::EnergyMaxAdd] = -100;
    // Lets the controller take in the lowered base before the next energy event arrives.
    Career->OnPropertyChange();
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnRecoverEnergyEventId, 50.0f);
    // Stays at 150 instead of rising to 200: the earlier gain is kept and the new energy is
    // ignored.
    EXPECT_FLOAT_EQ(growth->RecoverRadio(), 150.0f);
}

TEST_F(TwoSwordSupportFixture, PropertyConversionAddsPerFullStepAboveTheThreshold) {
    auto* convert = Make<TwoSwordSkillHandle_4076>(4076);
    ASSERT_NE(convert, nullptr);
    struct Case {
        float property;
        float bonus;
    };
    // The threshold is 100, the step 10 and the gain 2 per step. 135 is 35 above, which holds
    // three full steps and gives 6; 110 holds exactly one and gives 2. At or below the threshold
    // the bonus is 0 and never negative.
    for (const Case& c : {Case{135.0f, 6.0f}, Case{100.0f, 0.0f}, Case{90.0f, 0.0f}, Case{110.0f, 2.0f}})
        EXPECT_FLOAT_EQ(convert->Bonus(c.property), c.bonus) << c.property;
    SetSkills({SkillRow(4076, {{"SkillHandle", "TwoSwordSkillHandle_4076"}, {"SkillValues", {2}},
                               {"SkillNumber", 100}, {"BaseRadio", 0}})});
    // SetSkills has replaced the table, so the handle is pointed at the new row before Bonus reads
    // it again.
    convert->Skill = &Singleton<ConfigSystem>::Instance().Tables().DRSkillTable().Get(4076);
    EXPECT_FLOAT_EQ(convert->Bonus(135.0f), 0.0f) << "a zero step adds nothing";
}

TEST_F(TwoSwordSupportFixture, BackpackCountTakesDistinctEpicItemsUpToItsCap) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, EquipQuality>> items;
        int count;
    };
    using Q = EquipQuality;
    // The cap is the row's SkillNumber of 5, so seven epics count as five. Items are told apart by
    // EquipId: id 1 as Legend and as Mythic counts once, and id 2 makes two. Qualities above Epic
    // count as well, while Common and Rare do not.
    const Case cases[] = {
        {"seven distinct epics", {{1, Q::Epic}, {2, Q::Epic}, {3, Q::Epic}, {4, Q::Epic}, {5, Q::Epic}, {6, Q::Epic}, {7, Q::Epic}}, 5},
        {"the same item twice", {{1, Q::Legend}, {1, Q::Mythic}, {2, Q::Inherit}}, 2},
        {"common and rare", {{1, Q::Common}, {2, Q::Rare}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Role->SkillData.clear();
        Role->EquipData->BackpackItems.clear();
        // The backpack is filled before Make, because Count is read straight after it.
        for (const auto& [id, quality] : c.items) AddItem(id, quality);
        auto* pack = Make<TwoSwordSkillHandle_4108>(4108);
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(pack->Count(), c.count);
        FakeUnit* enemy = Sturdy(3.0f);
        HitWith(-1, enemy);
        ASSERT_EQ(enemy->Applied.size(), 1u);
        // 4 % for each counted item, so five items give 120. The hit carries skill id -1, which
        // shows that ticks are raised too.
        EXPECT_NEAR(enemy->Applied[0], 100.0 * (1 + 0.04 * c.count), 1e-3) << "every own hit";
        enemy->Dead = true;
        Career->Clear();
        Career.reset();
    }
}

}  // namespace
}  // namespace GameLogic::CareerTest
