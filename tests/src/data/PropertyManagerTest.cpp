// The property table of the role in play: the stacking rule, the two layers, and the base layer
// rebuilt from skills, worn equipment, suits, enchantments, forge, enhance and amplify.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "src/runtime/Constant.h"
#include "tests/src/data/EquipFixture.h"

using namespace GameLogic;
using EquipTest::ItemPtr;
using Platform::LogCapture;
using Platform::LogLevel;

namespace {

// Counts how often a property refresh was announced. The handler holds this, so the counter must
// not be copied or moved while it is subscribed.
struct RefreshEvents {
    int Count = 0;
    RefreshEvents() {
        Platform::EventBus::Instance().Subscribe(Constant::GameEvent::RolePropertyChangeEventId,
                                                 Platform::EventKey::Tagged(this, 1), [this]() { ++Count; });
    }
    // Unsubscribes with the key of the constructor; otherwise the next refresh would increment a
    // counter that is gone.
    ~RefreshEvents() {
        Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::RolePropertyChangeEventId,
                                                   Platform::EventKey::Tagged(this, 1));
    }
};

}  // namespace

// PropertyTool has two forms. The map form changes the stored value in place; the other returns
// the step to add to a current value and changes nothing. They agree for each type here except
// FireDamageUp.
TEST(PropertyStackingTest, MapAndIncrementFormsFollowTheTypeSets) {
    struct Case {
        PropertyType Type;
        float Cur, Add, MapResult, Increment;
    };
    // A reduce-type scales the addition by what is left up to 100: 20 + 20 * (1 - 0.20) = 36. An
    // up-type scales it by what is already there: 50 + 50 * (1 + 0.50) = 125. The sign of the
    // addition does not matter: -10 * 1.5 = -15, which takes 50 to 35. FireDamageUp gets 10 * 1.5
    // = 15 in a map but a step of plain 10.
    const Case cases[] = {
        {PropertyType::CD, 20, 20, 36, 16},                   // reduce-type shrinks
        {PropertyType::ToxinDamageReduce, 100, 30, 100, 0},   // at 100 it no longer moves
        {PropertyType::DamageAdd, 50, 50, 125, 75},           // up-type grows
        {PropertyType::CostEnergy, 50, -10, 35, -15},         // a negative share by the same rule
        {PropertyType::AllDamageReduce, 20, 20, 40, 20},      // plain, though named a reduction
        {PropertyType::FireDamageUp, 50, 10, 65, 10},         // up-type only in a map
        {PropertyType::Attack, 5, 7, 12, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Platform::EnumToText(c.Type));
        // A new map for each case, holding just the type under test, so no earlier result can leak
        // in.
        Platform::OrderedMap<PropertyType, float> map{{c.Type, c.Cur}};
        StaticUtility::PropertyTool(map, c.Type, c.Add);
        EXPECT_FLOAT_EQ(map.at(c.Type), c.MapResult);
        // Starts from c.Cur again, not from the map the line above has already changed.
        EXPECT_FLOAT_EQ(StaticUtility::PropertyTool(c.Type, c.Cur, c.Add), c.Increment);
    }
}

class PropertyManagerTest : public EquipTest::EquipFixture {
protected:
    void Refresh() { Properties().RefreshProperty(); }
    // Writes the base layer directly, past the stacking rule. Call it after Refresh, since a
    // refresh builds that layer anew from the role.
    void SetBase(PropertyType type, float value) { Properties().BaseRoleProperty.insert_or_assign(type, value); }
};

// With nothing learned or worn, the totals come from the role's level and the default values
// alone.
TEST_F(PropertyManagerTest, BareRoleHasLevelGrowthAndDefaults) {
    Refresh();
    // Pins the number of entries a rebuild leaves in the base layer, so a type added to or dropped
    // from the defaults is noticed here.
    EXPECT_EQ(Properties().BaseRoleProperty.size(), 47u);
    EXPECT_FLOAT_EQ(Show(PropertyType::Health), 10.0f * 100.0f);
    EXPECT_FLOAT_EQ(Show(PropertyType::Attack), 12.0f * 3.0f);
    EXPECT_FLOAT_EQ(Show(PropertyType::AttackSpeed), 100.0f);
    EXPECT_FLOAT_EQ(Show(PropertyType::CriticalDamage), 100.0f);
    EXPECT_FLOAT_EQ(Show(PropertyType::HealthRecover), 2.0f);
    EXPECT_FLOAT_EQ(Show(PropertyType::CD), 0.0f);

    // Setting the level changes no property by itself; the refresh after it does. Ten more levels
    // lift health from 1000 to 1250 and attack from 36 to 72.
    Role().Level = 11;
    Refresh();
    EXPECT_FLOAT_EQ(Show(PropertyType::Health), 10.0f * 125.0f);
    EXPECT_FLOAT_EQ(Show(PropertyType::Attack), 12.0f * 6.0f);
}

// The second argument of GetProperty picks the view: false combines the base and battle layers and
// applies the cap, true reads the base layer alone without the cap.
TEST_F(PropertyManagerTest, BattleLayerRatesCapsAndGroups) {
    Refresh();
    SetBase(PropertyType::Attack, 100);
    SetBase(PropertyType::AttackRate, 20);
    Properties().BattleTempProperty.insert_or_assign(PropertyType::Attack, 10.0f);
    Properties().BattleTempProperty.insert_or_assign(PropertyType::AttackRate, 5.0f);
    // Values and rates are summed across the layers before they are multiplied: (100 + 10) * (1 +
    // (20 + 5) / 100) = 137.5. The base layer alone gives 100 * 1.20 = 120.
    EXPECT_FLOAT_EQ(Properties().GetProperty(PropertyType::Attack, false), 137.5f);
    EXPECT_FLOAT_EQ(Properties().GetProperty(PropertyType::Attack, true), 120.0f);

    SetBase(PropertyType::CriticalDamage, 350);
    // The cap limits what is read and not what is stored, so the base view below still gives 350.
    Properties().MaxCriticalDamage = 300;
    EXPECT_FLOAT_EQ(Properties().GetProperty(PropertyType::CriticalDamage, false), 300.0f);
    EXPECT_FLOAT_EQ(Properties().GetProperty(PropertyType::CriticalDamage, true), 350.0f);

    SetBase(PropertyType::FireDamage, 5);
    SetBase(PropertyType::ElementDamage, 3);
    Properties().BattleTempProperty.insert_or_assign(PropertyType::ElementDamage, 2.0f);
    // A single element also takes the group value ElementDamage from both layers: 5 + 3 + 2 = 10.
    // Without the battle part it is 8.
    EXPECT_FLOAT_EQ(Properties().GetProperty(PropertyType::FireDamage, false), 10.0f);
    EXPECT_FLOAT_EQ(Properties().GetProperty(PropertyType::FireDamage, true), 8.0f);
}

TEST_F(PropertyManagerTest, UpdatePropertyAddsIncrementsToTheBattleLayer) {
    Refresh();
    SetBase(PropertyType::CD, 50);
    // The step is worked out against the current value of 50 and then stored, so the battle layer
    // receives 10 * (1 - 0.50) = 5 and not 10. A read can then simply add the layers: 50 + 5 = 55.
    Properties().UpdateProperty(PropertyType::CD, 10);
    EXPECT_FLOAT_EQ(Properties().BattleTempProperty.at(PropertyType::CD), 5.0f);
    EXPECT_FLOAT_EQ(Properties().GetProperty(PropertyType::CD, false), 55.0f);

    SetBase(PropertyType::FireDamageUp, 50);
    // UpdateProperty uses the increment form, where FireDamageUp counts as plain: 10 is stored,
    // not the 15 that the map form would add.
    Properties().UpdateProperty(PropertyType::FireDamageUp, 10);
    EXPECT_FLOAT_EQ(Properties().BattleTempProperty.at(PropertyType::FireDamageUp), 10.0f);

    // A refresh empties the battle layer.
    Refresh();
    // Temporary battle values therefore do not survive a change that refreshes the role, such as
    // wearing an item.
    EXPECT_TRUE(Properties().BattleTempProperty.empty());
}

TEST_F(PropertyManagerTest, LearnedSkillsStackByType) {
    struct Case {
        int First, Second;
        PropertyType Type;
        float Expected;
    };
    // Both skills of a pair carry the same value: 20 for CD, 50 for DamageAdd and 20 for
    // AllDamageReduce. The expected totals are the three stacking rules again: 20 + 16, 50 + 75
    // and 20 + 20.
    const Case cases[] = {
        {6001, 6002, PropertyType::CD, 36},
        {6003, 6004, PropertyType::DamageAdd, 125},
        {6005, 6006, PropertyType::AllDamageReduce, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Platform::EnumToText(c.Type));
        // Drops the pair of the previous case, whose skills would otherwise still count.
        Role().SkillData.clear();
        // The braces give level 1, the skill id and the enabled flag, in that order.
        Role().SkillData.insert_or_assign(c.First, std::make_shared<SkillData>(SkillData{1, c.First, true}));
        Role().SkillData.insert_or_assign(c.Second, std::make_shared<SkillData>(SkillData{1, c.Second, true}));
        Refresh();
        EXPECT_FLOAT_EQ(Show(c.Type), c.Expected);
        // A disabled skill counts nothing.
        Role().SkillData.at(c.Second)->IsEnable = false;
        // Changing IsEnable is not noticed until the next refresh.
        Refresh();
        // What remains is the first skill's own value, unscaled, because it stacks onto zero.
        EXPECT_FLOAT_EQ(Show(c.Type), c.Type == PropertyType::DamageAdd ? 50.0f : 20.0f);
    }
}

// Each case wears its items, compares one total, takes them off and expects the bare total back,
// so a bonus that outlives its item is caught as well.
TEST_F(PropertyManagerTest, WearingAndTakingOffChangesTheTotals) {
    using P = PropertyType;
    using Q = EquipQuality;
    struct Case {
        const char* Name;
        std::vector<ItemPtr> Items;
        P Type;
        float Worn;
        float Bare;
    };
    // The craft bonus is added to the rolled values: 45 on top of the 100 health, and 2 on top of
    // the 10 CD, though only Health is listed in CraftTypes.
    auto crafted = [] {
        ItemPtr item = Item(101, Q::Epic, {{P::Health, 100}, {P::CD, 10}});
        item->CraftLevel = 5;
        // CraftTypes starts without a value, so the map has to be created before anything is
        // inserted through the arrow.
        item->CraftTypes.emplace();
        item->CraftTypes->insert_or_assign(P::Health, 1);
        return item;
    };
    auto immortal = [] {
        ItemPtr item = Item(106, Q::Mythic, {{P::Health, 100}, {P::Critical, 4}});
        // Critical is listed as an immortal type, which raises the rolled 4 to 6.
        item->ImmortalTypes = std::vector<P>{P::Critical};
        return item;
    };
    auto craftedWeapon = [] {
        ItemPtr item = Item(104, Q::Epic, {{P::Attack, 100}});
        // Level 8 is set so that a craft bonus on attack would show up; the expected total is the
        // bare 36 plus the rolled 100.
        item->CraftLevel = 8;
        return item;
    };
    // The rate applies to the role and the item together: (1000 + 500) * 1.10 = 1650. Two CD items
    // stack by the reduce rule, 20 + 20 * 0.80 = 36. The Legend item reads 20 from its skill,
    // where a Common one reads 10. AllDamageAdd is rolled on the ring but read through
    // MeleeDamage.
    const Case cases[] = {
        {"plain health", {Item(101, Q::Rare, {{P::Health, 500}})}, P::Health, 1500, 1000},
        {"two CD sources stack", {Item(101, Q::Rare, {{P::CD, 20}}), Item(106, Q::Rare, {{P::CD, 20}})}, P::CD, 36, 0},
        {"rate multiplies", {Item(101, Q::Rare, {{P::Health, 500}, {P::HealthRate, 10}})}, P::Health, 1650, 1000},
        {"craft milestone on health", {crafted()}, P::Health, 1000 + 100 + 45, 1000},
        {"craft levels on another type", {crafted()}, P::CD, 12, 0},
        {"immortal bonus", {immortal()}, P::Critical, 6, 0},
        {"attack gets no craft bonus", {craftedWeapon()}, P::Attack, 36 + 100, 36},
        {"item skill at Legend level", {Item(111, Q::Legend, {{P::Attack, 1}})}, P::CD, 20, 0},
        {"damage group adds to the single types", {Item(105, Q::Rare, {{P::AllDamageAdd, 7}})}, P::MeleeDamage, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Created anew in each case, so the count starts at zero and covers this case's Wear calls
        // only.
        RefreshEvents events;
        for (const ItemPtr& item : c.Items) Wear(item);
        EXPECT_FLOAT_EQ(Show(c.Type), c.Worn);
        // Wearing an item announces one refresh, so two items make two events. The check stands
        // before the removal, which is not part of the count.
        EXPECT_EQ(events.Count, static_cast<int>(c.Items.size()));
        for (const ItemPtr& item : c.Items) EXPECT_TRUE(item->IsEquiped);
        EXPECT_TRUE(Equip().BackpackItems.empty());
        // Taking an item off must put it back in the backpack and restore the totals even with
        // both flags false.
        for (const ItemPtr& item : c.Items) Equip().RemoveWearEquip(item, false, false);
        EXPECT_FLOAT_EQ(Show(c.Type), c.Bare);
        EXPECT_EQ(Equip().BackpackItems.size(), c.Items.size());
        for (const ItemPtr& item : c.Items) EXPECT_FALSE(item->IsEquiped);
        // The next case expects an empty backpack after wearing, so the returned items have to go.
        Equip().BackpackItems.clear();
    }
}

// A suit grants a chain of skills, each with its own piece count. Items 121 to 123 belong to one
// suit: three pieces give the first skill's 50 attack but not yet the second skill's 500 health.
TEST_F(PropertyManagerTest, SuitChainsNeedTheirPieceCounts) {
    Wear(Item(121, EquipQuality::Mythic));
    EXPECT_FLOAT_EQ(Show(PropertyType::Attack), 36.0f);  // one piece: nothing yet
    Wear(Item(122, EquipQuality::Mythic));
    Wear(Item(123, EquipQuality::Mythic));
    EXPECT_FLOAT_EQ(Show(PropertyType::Attack), 36.0f + 50.0f);
    EXPECT_FLOAT_EQ(Show(PropertyType::Health), 1000.0f);
    // The three pieces share one entry, since the data is kept for the suit and not for each
    // piece.
    EXPECT_EQ(EquipSkillData::Data.size(), 1u);

    // The two-sword skill lowers every need by one: three pieces reach the second skill.
    auto reduce = std::make_shared<SkillData>();
    // The rebuild recognises this skill by its id; it counts only when it is learned and enabled.
    reduce->SkillId = EquipSkillData::SuitReduceSkillId;
    reduce->SkillLevel = 1;
    reduce->IsEnable = true;
    PlayerData::RoleData->SkillData[reduce->SkillId] = reduce;
    Properties().RefreshProperty();
    // Attack stays at 86: lowering the needs opens the next skill and does not apply the first one
    // twice.
    EXPECT_FLOAT_EQ(Show(PropertyType::Attack), 36.0f + 50.0f);
    EXPECT_FLOAT_EQ(Show(PropertyType::Health), 1500.0f);
}

TEST_F(PropertyManagerTest, EnchantSkillCountsOnlyWhenItsItemIsNotWorn) {
    // The slot carries two things: property values of its own, and the id of an item whose skill
    // it lends.
    auto slot = std::make_shared<EnchantingData::EnchantingItemData>();
    slot->Level = 1;
    slot->EquipId = 111;
    slot->PropertyValues.insert_or_assign(PropertyType::Critical, 3.0f);
    // Stored under Weapon, the slot in which item 111 is worn further down.
    Role().EnchantingData->EnchantingDatas.insert_or_assign(EquipType::Weapon, slot);
    Properties().RefreshProperty();
    EXPECT_FLOAT_EQ(Show(PropertyType::Critical), 3.0f);
    // Slot level 1 reads the second value of skill 3001, which is 20.
    EXPECT_FLOAT_EQ(Show(PropertyType::CD), 20.0f);  // the skill at slot level + 1

    // Wearing the same item id turns off the lent skill but not the slot's own values, so Critical
    // stays at 3. If both skills counted, CD would be 20 + 10 * 0.80 = 28 instead of 10.
    Wear(Item(111, EquipQuality::Common));
    EXPECT_FLOAT_EQ(Show(PropertyType::Critical), 3.0f);
    EXPECT_FLOAT_EQ(Show(PropertyType::CD), 10.0f);  // the worn item's own level only
}

// Forge and enhance levels belong to the slot, not the item. Whether they count depends on the
// quality of what is worn there.
TEST_F(PropertyManagerTest, ForgeAndEnhanceNeedTheirQualities) {
    Role().ForgeData->EquipForgeData.insert_or_assign(EquipType::Weapon, 1);
    Role().ForgeData->EquipForgeData.insert_or_assign(EquipType::Head, 1);
    Role().EnhanceData->EquipEnhanceData.insert_or_assign(EquipType::Weapon, 10);
    // The items carry no rolled values, so any difference from the bare 36 attack and 1000 health
    // comes from forge or enhance.
    Wear(Item(104, EquipQuality::Legend));
    Wear(Item(101, EquipQuality::Inherit));
    EXPECT_FLOAT_EQ(Show(PropertyType::Attack), 36.0f);             // Legend: no forge bonus
    EXPECT_FLOAT_EQ(Show(PropertyType::Health), 1000.0f + 400.0f);  // Inherit helmet: forged health
    EXPECT_FLOAT_EQ(Show(PropertyType::DamageAdd), 0.0f);

    // Takes the place of the Legend weapon in the same slot. The slot levels are untouched, and
    // now both bonuses apply: 40 attack from forge level 1 and 5 DamageAdd from enhance level 10.
    Wear(Item(104, EquipQuality::Mythic));
    EXPECT_FLOAT_EQ(Show(PropertyType::Attack), 36.0f + 40.0f);
    EXPECT_FLOAT_EQ(Show(PropertyType::DamageAdd), 5.0f);  // enhance only on Mythic
}

TEST_F(PropertyManagerTest, AmplifyAndEquipmentBook) {
    // Level 3 of 7001 gives 3 Critical.
    Role().AmplifyData.insert_or_assign(7001, 3);
    Role().AmplifyData.insert_or_assign(7002, 5);  // has a handle: acts in battle only
    // Only the claimed book entry counts and brings the 30 health; 106 is merely unlocked and adds
    // nothing.
    Role().EquipStateData.insert_or_assign(101, RewardType::Claimed);
    Role().EquipStateData.insert_or_assign(106, RewardType::Unlock);
    Properties().RefreshProperty();
    EXPECT_FLOAT_EQ(Show(PropertyType::Critical), 3.0f);
    EXPECT_FLOAT_EQ(Show(PropertyType::Health), 1030.0f);
    EXPECT_FLOAT_EQ(Show(PropertyType::Attack), 36.0f);
}

// A source that cannot be read is logged and skipped, and the rebuild still runs to its end and
// announces itself.
TEST_F(PropertyManagerTest, AMissingOrShortRowSkipsOnlyItsSource) {
    LogCapture log;
    RefreshEvents events;
    Properties().RefreshProperty();
    // Taken before the bad skill is added, as the value the role must keep.
    const float health = Show(PropertyType::Health);
    ASSERT_EQ(events.Count, 1);
    Role().SkillData.insert_or_assign(9999, std::make_shared<SkillData>(SkillData{1, 9999, true}));
    Properties().RefreshProperty();
    // The second event shows that the rebuild with the bad skill reached its end instead of
    // stopping partway.
    EXPECT_EQ(events.Count, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Skill 9999: no skill row"));
    EXPECT_EQ(Show(PropertyType::Health), health) << "the rest of the role keeps its properties";
    events.Count = 0;

    // A skill row too short for the learned level is skipped the same way: the role keeps its
    // attack and health, and the log names the row and the level.
    const float attack = Show(PropertyType::Attack);
    // Guards the comparison below: if attack were zero here, equal values would prove nothing.
    ASSERT_GT(attack, 0.0f);
    // Removes 9999, so the short row is the only bad source left.
    Role().SkillData.clear();
    Role().SkillData.insert_or_assign(6001, std::make_shared<SkillData>(SkillData{3, 6001, true}));
    Properties().RefreshProperty();
    EXPECT_EQ(events.Count, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Skill 6001: no value for level 3"));
    EXPECT_EQ(Show(PropertyType::Attack), attack);
    EXPECT_EQ(Show(PropertyType::Health), health);
    // The skill is dropped as a whole; the value of a lower level is not used in its place.
    EXPECT_EQ(Show(PropertyType::CD), 0.0f);
}

// A bad table row behind a worn item, a suit chain, a gem or the equipment book skips only its own
// source: the rebuild finishes, with everything else counted, and says what it skipped.
TEST_F(PropertyManagerTest, ABadRowOfAnEquipmentSourceSkipsOnlyThatSource) {
    using GameLogic::Testing::FileOf;
    using GameLogic::Testing::TableBytes;
    // Suit 7's chain names 5002, which the table no longer has.
    m_Files[FileOf("DRSkillTable")] =
        TableBytes("DRSkillTable", {EquipTest::SkillRow(3001, {"CD"}, {10, 20, 30, 40}),
                                    EquipTest::SkillRow(5001, {"Attack"}, {50}, 2, 5002)});
    // A table with no rows, so the gem placed below cannot find its property.
    m_Files[FileOf("DRGemPropertyTable")] = TableBytes("DRGemPropertyTable", {});
    // The source is not set again, so the test relies on it serving the entries just changed in
    // m_Files.
    GameLogic::ConfigSystem::Instance().Load();
    // Four pieces of suit 7, enough to take the chain past 5001 to the link that has no row.
    for (int id : {121, 122, 123, 124}) Wear(Item(id, EquipQuality::Common));
    Wear(Item(111, EquipQuality::Common));
    // Placed in the map directly instead of through Wear, so no refresh runs until the one under
    // test.
    Equip().EquipedData.insert_or_assign(EquipType::Shoes, Item(999, EquipQuality::Common, {{PropertyType::Dodge, 4.0f}}));
    auto gem = std::make_shared<GemData::PosGemData>();
    gem->RoleProperty = PropertyType::Critical;  // no gem row in this table
    // A gem belongs to a slot, so its list is stored under the equipment type.
    Role().GemData->EquipGemDatas.insert_or_assign(EquipType::Head, std::vector<std::shared_ptr<GemData::PosGemData>>{gem});
    Role().EquipStateData.insert_or_assign(998, RewardType::Claimed);

    LogCapture log;
    // Starts after the Wear calls, whose own refreshes would otherwise be counted too.
    RefreshEvents events;
    Properties().RefreshProperty();
    // One event for one refresh, although four sources failed in it.
    EXPECT_EQ(events.Count, 1);
    EXPECT_FLOAT_EQ(Show(PropertyType::Attack), 36.0f + 50.0f);  // the chain up to its dangling link
    EXPECT_FLOAT_EQ(Show(PropertyType::CD), 10.0f);              // the good item's skill
    // The rolled values are stored in the item itself, so they count even when its table row is
    // missing.
    EXPECT_FLOAT_EQ(Show(PropertyType::Dodge), 4.0f);            // the bad item's own saved values
    EXPECT_FLOAT_EQ(Show(PropertyType::Critical), 0.0f);
    EXPECT_EQ(Show(PropertyType::Health), 1000.0f);
    // Each skipped source leaves its own message, so one failure does not hide another.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Suit 7: skill 5002 has no DRSkill row"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Worn item 999 has no DREquip row"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no DRGemProperty row"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Equipment book entry 998 has no DREquip row"));
}

TEST_F(PropertyManagerTest, RolledItemWornAndTakenOff) {
    // A fixed seed, set before the item is rolled, makes the run repeatable.
    Platform::Random::InitState(4242);
    auto item = std::make_shared<EquipData::EquipItemData>(101, EquipQuality::Mythic, 0, false);
    ASSERT_EQ(item->PropertyValues.size(), 5u);
    // A property that was not rolled reads as 0, so the expectations below hold for whichever five
    // were picked.
    auto value = [&](PropertyType type) {
        auto it = item->PropertyValues.find(type);
        return it == item->PropertyValues.end() ? 0.0f : it->second;
    };
    Properties().RefreshProperty();
    const float health = Show(PropertyType::Health);
    Wear(item);
    // The rolled health is added to the role's before the rolled rate multiplies both: 1000 with a
    // roll of 500 and a rate of 10 would give 1650.
    EXPECT_FLOAT_EQ(Show(PropertyType::Health), (health + value(PropertyType::Health)) *
                                                    (1.0f + value(PropertyType::HealthRate) * 0.01f));
    // These three are zero on a bare role, so a single source must appear with exactly its rolled
    // value; the stacking rule has nothing to scale by.
    for (PropertyType type : {PropertyType::Critical, PropertyType::CD, PropertyType::DamageAdd})
        EXPECT_FLOAT_EQ(Show(type), value(type)) << Platform::EnumToText(type);
    Equip().RemoveWearEquip(item, false, false);
    // The total must return to the value measured before wearing, with no trace of the rate left.
    EXPECT_FLOAT_EQ(Show(PropertyType::Health), health);
    EXPECT_FLOAT_EQ(Show(PropertyType::Critical), 0.0f);
}
