// Equipment items: the roll of new items, effective values and power, refine and craft, and the
// role's equipment record: wearing, taking off, pages, the backpack, its sort order and the
// equipment skills that follow the worn items.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/core/Log.h"
#include "src/runtime/Constant.h"
#include "tests/src/data/EquipFixture.h"

using namespace GameLogic;
using EquipTest::ItemPtr;
using Platform::LogCapture;
using Platform::LogLevel;
using P = PropertyType;
using Q = EquipQuality;

namespace {

using SkillEvent = std::tuple<bool, int, int>;

// Records the skill change events in the order they are sent, from construction to destruction.
// The handler and its key both hold the address of this object, so it must not be copied or moved
// while subscribed.
struct SkillEvents {
    std::vector<SkillEvent> Sent;
    SkillEvents() {
        Platform::EventBus::Instance().Subscribe(Constant::GameEvent::SkillHandleChangeEventId,
                                                 Platform::EventKey::Tagged(this, 1),
                                                 [this](bool added, int id, int level) { Sent.emplace_back(added, id, level); });
    }
    // Unsubscribing needs the same tag and number as the subscription; otherwise the bus would go
    // on calling into a destroyed object.
    ~SkillEvents() {
        Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::SkillHandleChangeEventId,
                                                   Platform::EventKey::Tagged(this, 1));
    }
};

// Looks for the exact text among all toasts since the last EquipTip::Clear(), so a toast from an
// earlier step also counts. Clear first when the same text is expected twice.
bool Shown(const std::string& text) {
    const auto& shown = EquipTip::Shown();
    return std::find(shown.begin(), shown.end(), text) != shown.end();
}

// The range the fixture's tables give a property at a quality: [lo q, hi q].
std::pair<float, float> RangeOf(P type, Q quality) {
    // This repeats the numbers of the fixture's property table and has to change with them.
    // Critical at Epic, for example, is 3 to 7.5.
    const float q = static_cast<float>(quality);
    switch (type) {
        case P::Health: return {100 * q, 200 * q};
        case P::Attack: return {10 * q, 20 * q};
        case P::MoveSpeed: return {1 * q, 3 * q};
        case P::Critical: return {1 * q, 2.5f * q};
        case P::CD: return {1 * q, 2 * q};
        case P::DamageAdd: return {2 * q, 4 * q};
        case P::HealthRate: return {1 * q, 3 * q};
        case P::Dodge: return {1 * q, 2 * q};
        // A property without a row in the fixture's table has no range to give.
        default: return {0, 0};
    }
}

}  // namespace

class EquipItemTest : public EquipTest::EquipFixture {};

TEST_F(EquipItemTest, RolledItemsHaveTheirEntriesInRange) {
    struct Case {
        int EquipId;
        Q Quality;
        std::vector<P> Fixed;  // the entries before the drawn ones
        size_t Drawn;
    };
    // The number of drawn entries grows with the quality: 1 at Common, 2 at Rare, 3 at Epic and 4
    // at Inherit and Mythic. Shoes draw one fewer where they are listed, since MoveSpeed already
    // takes a place.
    const Case cases[] = {
        {101, Q::Common, {P::Health}, 1},
        {101, Q::Rare, {P::Health}, 2},
        {101, Q::Epic, {P::Health}, 3},
        {101, Q::Mythic, {P::Health}, 4},
        {103, Q::Common, {P::Health, P::MoveSpeed}, 0},  // Common shoes: MoveSpeed and nothing drawn
        {103, Q::Legend, {P::Health, P::MoveSpeed}, 3},
        {104, Q::Inherit, {P::Attack}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Platform::Format("{0} {1}", c.EquipId, c.Quality));
        // A single roll could land in range by luck, so each case is rolled many times.
        for (int round = 0; round < 30; ++round) {
            // Level 0 with a factor para of 50 gives the full level factor 1.
            EquipData::EquipItemData item(c.EquipId, c.Quality, 0, false);
            EXPECT_TRUE(item.IsNew);
            EXPECT_EQ(item.RefineIndex, -1);
            EXPECT_FALSE(item.ImmortalTypes.has_value());
            ASSERT_EQ(item.PropertyValues.size(), c.Fixed.size() + c.Drawn);
            // The fixed entries have to come first and in this order, because other code finds
            // them by position.
            for (size_t i = 0; i < c.Fixed.size(); ++i) EXPECT_EQ(item.GetIndexPropertyType(static_cast<int>(i)), c.Fixed[i]);
            const auto [lo, hi] = RangeOf(c.Fixed[0], c.Quality);
            const float gold = item.IsGold ? 2.0f : 1.0f;
            // The main value is a whole number, so the lower bound is cut and the upper one
            // rounded up. A gold item doubles both: an Epic helmet rolls 300 to 600, or 600 to
            // 1200 in gold.
            EXPECT_GE(item.MainPropertyValue, static_cast<int>(lo * gold));
            EXPECT_LE(item.MainPropertyValue, static_cast<int>(std::ceil(hi * gold)));
            EXPECT_FLOAT_EQ(item.PropertyValues.at(c.Fixed[0]), static_cast<float>(item.MainPropertyValue));
            // Starting at 1 skips the main entry, which is Attack on a weapon and would fail the
            // next check. The MoveSpeed of shoes is covered here along with the drawn entries.
            for (size_t i = 1; i < item.PropertyValues.size(); ++i) {
                const P type = item.GetIndexPropertyType(static_cast<int>(i));
                EXPECT_NE(type, P::Attack);  // a zero weight is never drawn
                const float v = item.PropertyValues.at(type);
                const auto [a, b] = RangeOf(type, c.Quality);
                EXPECT_GE(v, a);
                EXPECT_LE(v, b);
                // Twice the value must be whole: 2.5 passes as 5, while 2.3 would give 4.6 and
                // fail.
                EXPECT_FLOAT_EQ(v * 2.0f, std::round(v * 2.0f)) << "a half-step value at factor 1";
            }
        }
    }
}

TEST_F(EquipItemTest, SameSeedRollsTheSameItem) {
    // The same seed is set right before each roll, so the two items can differ only if the roll
    // depends on something besides this source. Comparing the serialized text covers the saved
    // fields at once, including the order of the properties.
    Platform::Random::InitState(77);
    EquipData::EquipItemData first(104, Q::Mythic, 10, false);
    Platform::Random::InitState(77);
    EquipData::EquipItemData second(104, Q::Mythic, 10, false);
    EXPECT_EQ(Platform::Json::Serialize(first), Platform::Json::Serialize(second));
}

TEST_F(EquipItemTest, GoldComesOnlyFromEpicOnAndDoublesTheMain) {
    int gold = 0;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_FALSE(EquipData::EquipItemData(101, Q::Rare, 0, true).IsGold);
        EquipData::EquipItemData epic(101, Q::Epic, 0, true);
        if (epic.IsGold) {
            ++gold;
            EXPECT_GE(epic.MainPropertyValue, 600);  // 2 x the Epic range 300..600
        }
    }
    // The bounds allow 6% to 14% of the 2000 Epic items, a band centred on 10%. The fixture seeds
    // the random sources, so the count is the same on each run unless the number or order of draws
    // changes.
    EXPECT_GT(gold, 120);
    EXPECT_LT(gold, 280);
}

TEST_F(EquipItemTest, LowLevelFactorCutsValuesButKeepsThemAtLeastOne) {
    // Level -45 with para 50 gives a level factor of 0.1.
    for (int i = 0; i < 50; ++i) {
        EquipData::EquipItemData item(103, Q::Common, -45, false);
        // A tenth of the Common Health range of 100 to 200 is 10 to 20.
        EXPECT_LE(item.MainPropertyValue, 20);
        // A tenth of the Common MoveSpeed range would be 0.1 to 0.3, so only the lower limit of
        // one lets this pass.
        EXPECT_GE(item.PropertyValues.at(P::MoveSpeed), 1.0f);
        EXPECT_LE(item.PropertyValues.at(P::MoveSpeed), 3.0f);
    }
}

TEST_F(EquipItemTest, GiftItemHasBestValuesOnEveryImmortalType) {
    // This two-argument constructor makes a finished gift: Mythic, gold and with each value at the
    // top of its range.
    EquipData::EquipItemData gift(101, 0);
    EXPECT_EQ(gift.Quality, Q::Mythic);
    EXPECT_TRUE(gift.IsGold);
    EXPECT_EQ(gift.MainPropertyValue, 2400);  // 1 x 1 x 1200 x 2
    ASSERT_TRUE(gift.ImmortalTypes.has_value());
    // The four immortal types are the four entries a helmet can draw; with the main Health that
    // makes five properties.
    ASSERT_EQ(gift.ImmortalTypes->size(), 4u);
    ASSERT_EQ(gift.PropertyValues.size(), 5u);
    for (P type : *gift.ImmortalTypes) {
        EXPECT_NE(type, P::Health);
        // The stored value is the plain maximum, and the immortal bonus of one half is added only
        // when the value is read. CD is stored as 12 and read as 18.
        EXPECT_FLOAT_EQ(gift.PropertyValues.at(type), RangeOf(type, Q::Mythic).second);
        EXPECT_FLOAT_EQ(gift.GetPropertyValue(type), 1.5f * RangeOf(type, Q::Mythic).second);
    }

    // The cast keeps the id, the quality and the gold mark but loses the immortal types. Its main
    // value only has to reach the lowest Mythic gold roll, 2 x 600 = 1200, instead of the gift's
    // 2400.
    const std::optional<EquipData::EquipItemData> made = EquipData::EquipItemData::MakeCast(gift);
    ASSERT_TRUE(made.has_value());
    const EquipData::EquipItemData& cast = *made;
    EXPECT_EQ(cast.EquipId, 101);
    EXPECT_EQ(cast.Quality, Q::Mythic);
    EXPECT_TRUE(cast.IsGold);
    EXPECT_FALSE(cast.ImmortalTypes.has_value());
    EXPECT_GE(cast.MainPropertyValue, 1200);
}

TEST_F(EquipItemTest, MissingRowEndsTheRollLogged) {
    // The capture has to exist before the item is built, since the error is logged inside the
    // constructor. The constructor does not throw: it leaves an item with no properties.
    LogCapture log;
    EquipData::EquipItemData item(999, Q::Epic, 1, false);
    EXPECT_TRUE(item.PropertyValues.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be rolled"));
}

TEST_F(EquipItemTest, EffectiveValuesAndPower) {
    ItemPtr item = Item(101, Q::Legend, {{P::Health, 100}, {P::CD, 10}, {P::Attack, 8}});
    item->CraftLevel = 5;
    item->CraftTypes.emplace();
    item->CraftTypes->insert_or_assign(P::Health, 1);
    EXPECT_FLOAT_EQ(item->GetPropertyValue(P::Health), 145.0f);  // 100 + cut(25 + 20)
    // CD has no milestone, so only the five craft levels count: 25% of 10 is 2.5, cut to 2. Attack
    // on the next line gains nothing from crafting.
    EXPECT_FLOAT_EQ(item->GetPropertyValue(P::CD), 12.0f);
    EXPECT_FLOAT_EQ(item->GetPropertyValue(P::Attack), 8.0f);
    {
        LogCapture log;
        EXPECT_FLOAT_EQ(item->GetPropertyValue(P::Dodge), 0.0f);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "has no property"));
    }
    // Power is computed from the stored values 100, 10 and 8, not from the crafted 145 and 12 that
    // GetPropertyValue returns.
    const float raw = 100 * StaticUtility::GetPropertyPowerParameter(P::Health) +
                      10 * StaticUtility::GetPropertyPowerParameter(P::CD) +
                      8 * StaticUtility::GetPropertyPowerParameter(P::Attack);
    EXPECT_EQ(item->GetPower(), static_cast<int64_t>(raw + 4500.0f * 2.0f));  // Legend: skill level 2
    // At Rare the skill part of the power is gone and only the property sum is left.
    item->Quality = Q::Rare;
    EXPECT_EQ(item->GetPower(), static_cast<int64_t>(raw));
    EXPECT_EQ(item->GetQuality(item->Config()), Q::Rare);
    // A suit piece reports None here although the item itself is Mythic.
    EXPECT_EQ(Item(121, Q::Mythic)->GetQuality(Item(121, Q::Mythic)->Config()), Q::None);
}

TEST_F(EquipItemTest, RefineReplacesByPosition) {
    ItemPtr item = Item(101, Q::Epic, {{P::Health, 100}, {P::CD, 3}, {P::Critical, 2}});
    Wear(item);
    // Critical already sits at position 2, so asking for it at position 1 must not create a second
    // entry. CD stays where it is, yet the refined position is still recorded as 1.
    item->ReplaceProperty(1, P::Critical, 5);  // held already: only the value changes
    EXPECT_EQ(item->GetIndexPropertyType(1), P::CD);
    EXPECT_FLOAT_EQ(item->PropertyValues.at(P::Critical), 5.0f);
    EXPECT_EQ(item->RefineIndex, 1);
    // Dodge is new to the item, so it takes the place of CD at position 1 and Critical keeps
    // position 2.
    item->ReplaceProperty(1, P::Dodge, 4);
    EXPECT_EQ(item->GetIndexPropertyType(1), P::Dodge);
    EXPECT_EQ(item->GetIndexPropertyType(2), P::Critical);
    EXPECT_FLOAT_EQ(Show(P::Dodge), 4.0f);  // the properties were refreshed
    {
        LogCapture log;
        // The three entries have positions 0 to 2, so 3 is past the end. The call is logged and
        // changes nothing, neither the entries nor the refined position.
        item->ReplaceProperty(3, P::HealthRate, 9);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "has no property at 3"));
    }
    EXPECT_EQ(item->PropertyValues.size(), 3u);
    EXPECT_EQ(item->RefineIndex, 1);
    EXPECT_EQ(item->GetIndexPropertyType(3), P::None);

    // With a single candidate the type is certain and only the value is random, a whole number
    // from 10 to 20.
    const auto [type, value] = item->GetRefineProperty({{P::Health, 10, 20}});
    EXPECT_EQ(type, P::Health);
    EXPECT_GE(value, 10.0f);
    EXPECT_LE(value, 20.0f);
    EXPECT_FLOAT_EQ(value, std::round(value));
}

TEST_F(EquipItemTest, CraftingPaysAndPicksMilestones) {
    ItemPtr item = Item(101, Q::Epic, {{P::Health, 100}, {P::Attack, 5}});
    // The checks run in the order gold, craft stone, other material, and stop at the first one
    // that is short. The resources are therefore added one at a time to reach each refusal. The
    // balances checked further down also show that the refused calls took no gold and no craft
    // stone.
    EXPECT_FALSE(item->EquipCraft());
    EXPECT_TRUE(Shown("金币数量不足"));
    Role().PropData.insert_or_assign(PropType::Gold, 1'000'000);
    EXPECT_FALSE(item->EquipCraft());
    EXPECT_TRUE(Shown("因瑟石数量不足"));
    Role().PropData.insert_or_assign(PropType::CraftStone, 1000);
    EXPECT_FALSE(item->EquipCraft());
    EXPECT_TRUE(Shown("道具数量不足"));
    Role().PropData.insert_or_assign(PropType::GemDebris, 100000);

    // The step from 3 to 4 reaches a milestone, which raises one property of the item. It costs
    // 150000 gold, 60 craft stones and 8000 gem debris.
    item->CraftLevel = 3;
    EXPECT_EQ(item->GetCraftOtherMatNumber(), std::make_pair(PropType::GemDebris, 8000));
    EXPECT_TRUE(item->EquipCraft());
    EXPECT_EQ(item->CraftLevel, 4);
    ASSERT_TRUE(item->CraftTypes.has_value());
    EXPECT_EQ(item->CraftTypes->at(P::Health), 1);  // the only type besides Attack
    EXPECT_EQ(Role().GetPropCount(PropType::Gold), 1'000'000 - 150000);
    EXPECT_EQ(Role().GetPropCount(PropType::CraftStone), 1000 - 60);
    EXPECT_EQ(Role().GetPropCount(PropType::GemDebris), 100000 - 8000);
    // The third material depends on the level: gem debris at 3, god stone at 8.
    item->CraftLevel = 8;
    EXPECT_EQ(item->GetCraftOtherMatNumber(), std::make_pair(PropType::GodStone, 600));

    // At the top level there is no next price, so the call fails with a log entry instead of a
    // toast about missing resources.
    item->CraftLevel = EquipData::CraftMaxLevel;
    {
        LogCapture log;
        EXPECT_FALSE(item->EquipCraft());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "past the price table"));
    }

    // A reset costs 5,000,000 gold. What is left after the paid craft is too little, while
    // 6,000,000 leaves 1,000,000. The milestone map is emptied but stays set.
    item->CraftLevel = 2;
    EXPECT_FALSE(item->ResetCraft());
    Role().PropData.insert_or_assign(PropType::Gold, 6'000'000);
    EXPECT_TRUE(item->ResetCraft());
    EXPECT_EQ(item->CraftLevel, 0);
    EXPECT_TRUE(item->CraftTypes->empty());
    EXPECT_EQ(Role().GetPropCount(PropType::Gold), 1'000'000);
}

TEST_F(EquipItemTest, WearingChecksCareerAndMarksByQuality) {
    ItemPtr archer = Item(102, Q::Epic, {{P::Health, 10}});
    Equip().BackpackItems.push_back(archer);
    Equip().WearEquip(archer);
    EXPECT_TRUE(Shown("无法穿戴其他职业装备"));
    // An empty slot is a null entry under its key, not a missing key, which is why at() can be
    // used.
    EXPECT_EQ(Equip().EquipedData.at(EquipType::Head), nullptr);
    EXPECT_EQ(Equip().BackpackItems.size(), 1u);
    Equip().BackpackItems.clear();

    struct Case {
        Q Old, New;
        bool Marked;
    } cases[] = {{Q::Legend, Q::Legend, false}, {Q::Epic, Q::Legend, true}, {Q::Legend, Q::Epic, true}};
    // A mark appears when the new item's quality differs from the old one's, upward or downward;
    // an equal quality leaves none.
    for (const Case& c : cases) {
        ItemPtr old = Item(101, c.Old, {{P::Health, 10}});
        Wear(old);
        // Wearing the first item into the empty slot may mark something too, so the marks are
        // cleared before the swap being tested.
        RedDotMarks::Clear();
        ItemPtr next = Item(101, c.New, {{P::Health, 20}});
        Wear(next);
        EXPECT_EQ(!RedDotMarks::Marked().empty(), c.Marked);
        EXPECT_EQ(Equip().EquipedData.at(EquipType::Head), next);
        // The new item left the backpack and the old one came back to it, so the count stays at
        // one. The old item also loses its page assignment, unlike an item put away by a page
        // switch.
        ASSERT_EQ(Equip().BackpackItems.size(), 1u);
        EXPECT_EQ(Equip().BackpackItems[0], old);
        EXPECT_FALSE(old->IsEquiped);
        EXPECT_TRUE(old->OwerPage.empty());
        // The slot and the backpack are emptied so that the next case starts without a worn
        // helmet.
        Equip().RemoveWearEquip(next, false, false);
        Equip().BackpackItems.clear();
    }
}

TEST_F(EquipItemTest, BackpackFullRefusesPlainAddsAndTakingOff) {
    // Adding straight to the list bypasses the capacity check and fills the backpack to exactly
    // its limit of 110.
    for (int i = 0; i < 110; ++i) Equip().BackpackItems.push_back(Item(101, Q::Common, {{P::Health, 1}}));
    EXPECT_TRUE(Role().BackpackIsFull());
    EXPECT_EQ(Role().GetBackpackCapacity(), 110);

    EXPECT_FALSE(Role().AddEquipToBackpack(Item(101, Q::Common, {{P::Health, 1}}), false, false));
    EXPECT_TRUE(Shown("背包已满，请清理后再尝试"));
    EXPECT_EQ(Equip().BackpackItems.size(), 110u);

    // Purchases are not capacity-checked; an Epic-or-better item enters the equipment book.
    EXPECT_TRUE(Role().AddEquipToBackpack(Item(106, Q::Epic, {{P::Health, 1}}), false, true));
    EXPECT_EQ(Equip().BackpackItems.size(), 111u);
    EXPECT_EQ(Role().EquipStateData.at(106), RewardType::Unlock);

    ItemPtr worn = Item(104, Q::Rare, {{P::Attack, 5}});
    // The weapon is put into the slot directly, so that it is worn while the backpack already
    // holds 111 items.
    Equip().EquipedData.insert_or_assign(EquipType::Weapon, worn);
    // The refused add above showed the same text, so without clearing, the next check would pass
    // on the old toast.
    EquipTip::Clear();
    Equip().RemoveWearEquip(worn, false, false);
    EXPECT_TRUE(Shown("背包已满，请清理后再尝试"));
    EXPECT_EQ(Equip().EquipedData.at(EquipType::Weapon), worn);
    // Changing the page has to take the weapon off first, which a full backpack prevents, so the
    // page index stays at 0.
    EXPECT_FALSE(Role().ChangeEquipPage(1));
    EXPECT_EQ(Role().EquipPageIndex, 0);
}

TEST_F(EquipItemTest, PickupsMayBeResolvedByThePet) {
    // The pet resolves picked-up Common items, but with the last flag set it does so only when the
    // slot already holds something stronger. The same helmet is therefore kept once and resolved
    // once below.
    Role().PetData->EquipPetId = 1001;
    Role().PetData->ResolveQualities = {Q::Common};
    Role().PetData->DontSelectHighScoreEquip = true;
    // An empty slot of the type keeps the item.
    EXPECT_TRUE(Role().AddEquipToBackpack(Item(101, Q::Common, {{P::Health, 5}}), true, false));
    EXPECT_EQ(Equip().BackpackItems.size(), 1u);
    // A stronger worn item lets the pet resolve it: 7 CommonMat, nothing kept.
    Equip().EquipedData.insert_or_assign(EquipType::Head, Item(101, Q::Common, {{P::Health, 500}}));
    // The result is true although nothing was stored: a resolved pickup counts as handled.
    EXPECT_TRUE(Role().AddEquipToBackpack(Item(101, Q::Common, {{P::Health, 5}}), true, false));
    EXPECT_EQ(Equip().BackpackItems.size(), 1u);
    EXPECT_EQ(Role().GetPropCount(PropType::CommonMat), 7);

    // The all-resolve skill spares immortal items unless the pet rule takes them.
    EquipSkillData::AllResolve = true;
    // Without a pet only the all-resolve skill is left to act, and it takes the plain Mythic
    // helmet while the immortal one is kept. The resolved helmet yields 7 LegendMat and 1
    // GodStone.
    Role().PetData->EquipPetId = 0;
    ItemPtr immortal = Item(101, Q::Mythic, {{P::Health, 5}});
    immortal->ImmortalTypes = std::vector<P>{P::Health};
    EXPECT_TRUE(Role().AddEquipToBackpack(immortal, true, false));
    EXPECT_EQ(Equip().BackpackItems.size(), 2u);
    EXPECT_TRUE(Role().AddEquipToBackpack(Item(101, Q::Mythic, {{P::Health, 5}}), true, false));
    EXPECT_EQ(Equip().BackpackItems.size(), 2u);
    EXPECT_EQ(Role().GetPropCount(PropType::LegendMat), 7);
    EXPECT_EQ(Role().GetPropCount(PropType::GodStone), 1);
}

TEST_F(EquipItemTest, ComparerPutsUpgradesFirstThenByKeys) {
    Equip().EquipedData.insert_or_assign(EquipType::Head, Item(101, Q::Legend, {{P::Health, 1}}));
    Equip().EquipedData.insert_or_assign(EquipType::Weapon, Item(104, Q::Epic, {{P::Attack, 50}}));
    ItemPtr strongHelmet = Item(101, Q::Mythic, {{P::Health, 100000}});          // below a worn Legend
    ItemPtr weakWeapon = Item(104, Q::Common, {{P::Attack, 1}});                 // below the worn weapon
    ItemPtr ring = Item(105, Q::Rare, {{P::Health, 10}});                        // empty slot: upgrade
    ItemPtr immortalRing = Item(105, Q::Rare, {{P::Health, 10}});
    immortalRing->ImmortalTypes = std::vector<P>{P::Health};
    ItemPtr twoImmortal = Item(105, Q::Common, {{P::Health, 10}});
    twoImmortal->ImmortalTypes = std::vector<P>{P::Health, P::CD};
    ItemPtr suitHand = Item(121, Q::Rare, {{P::Health, 10}});
    ItemPtr shoulder = Item(106, Q::Rare, {{P::Health, 10}});
    ItemPtr epicShoulder = Item(106, Q::Epic, {{P::Health, 10}});

    std::vector<ItemPtr> list = {strongHelmet, weakWeapon, ring, shoulder, suitHand, epicShoulder, twoImmortal, immortalRing};
    // std::sort gives no order to equal elements, so each pair in the list has to differ in some
    // key. The expected order shows that the immortal count goes before quality, as a Common ring
    // with two types leads a Rare one with one, and that the Epic shoulder then comes before the
    // Rare items.
    std::sort(list.begin(), list.end(), EquipItemComparer());
    const std::vector<ItemPtr> expected = {twoImmortal, immortalRing, epicShoulder, suitHand, shoulder, ring, strongHelmet, weakWeapon};
    ASSERT_EQ(list.size(), expected.size());
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i], expected[i]) << "position " << i;
}

TEST_F(EquipItemTest, PagesKeepTheirItems) {
    ItemPtr helmet = Item(101, Q::Rare, {{P::Health, 100}});
    ItemPtr shoes = Item(103, Q::Rare, {{P::Health, 50}});
    Wear(helmet);
    EXPECT_EQ(helmet->OwerPage, std::vector<int32_t>{0});

    // The switch puts the helmet into the backpack but leaves its page number on it, and that
    // number is how page 0 finds it again.
    EXPECT_TRUE(Role().ChangeEquipPage(1));
    EXPECT_FALSE(helmet->IsEquiped);
    EXPECT_EQ(helmet->OwerPage, std::vector<int32_t>{0});  // still assigned to the page left
    Wear(shoes);
    // A bare role shows 1000 Health here. The shoes add 50, and the helmet of the other page must
    // not count.
    EXPECT_FLOAT_EQ(Show(P::Health), 1050.0f);

    EXPECT_TRUE(Role().ChangeEquipPage(0));
    EXPECT_EQ(Equip().EquipedData.at(EquipType::Head), helmet);
    EXPECT_EQ(Equip().EquipedData.at(EquipType::Shoes), nullptr);
    EXPECT_EQ(shoes->OwerPage, std::vector<int32_t>{1});
    // Back on page 0 the helmet adds 100 and the shoes nothing.
    EXPECT_FLOAT_EQ(Show(P::Health), 1100.0f);
    ASSERT_EQ(Equip().BackpackItems.size(), 1u);
    EXPECT_EQ(Equip().BackpackItems[0], shoes);
}

// Two worn items grant skill 3001; taking one off keeps the skill at the level the other grants.
TEST_F(EquipItemTest, EquipSkillsFollowEverySourceStillWorn) {
    SkillEvents events;
    ItemPtr weapon = Item(111, Q::Legend, {{P::Attack, 1}});  // skill level 2
    ItemPtr ring = Item(112, Q::Common, {{P::Health, 1}});    // skill level 1
    // The ring goes on first, so the later weapon has to change a skill that is already active
    // from level 1 to 2.
    Wear(ring);
    Wear(weapon);
    // The weapon comes first in slot order, so its level wins.
    EXPECT_EQ(EquipSkillData::Data.size(), 1u);
    EXPECT_EQ(EquipSkillData::Data.at(3001), 2);

    // The ring still grants the skill, so taking off the weapon lowers it to level 1 instead of
    // removing it.
    Equip().RemoveWearEquip(weapon, false, false);
    ASSERT_TRUE(EquipSkillData::Data.contains(3001));
    EXPECT_EQ(EquipSkillData::Data.at(3001), 1);

    Equip().RemoveWearEquip(ring, false, false);
    EXPECT_TRUE(EquipSkillData::Data.empty());
    // A change of level is sent as another added event with the new level. The single removal
    // comes when the last source is gone and carries the level held at that point.
    const std::vector<SkillEvent> expected = {{true, 3001, 1}, {true, 3001, 2}, {true, 3001, 1}, {false, 3001, 1}};
    EXPECT_EQ(events.Sent, expected);

    // An enchant slot of an item that is not worn grants its skill at slot level + 1, after worn items.
    auto slot = std::make_shared<EnchantingData::EnchantingItemData>();
    slot->EquipId = 112;
    // Slot level 2 gives skill level 3. While the weapon is worn its level 2 still wins, so the
    // order of the sources decides and not the higher level.
    slot->Level = 2;
    Role().EnchantingData->EnchantingDatas.insert_or_assign(EquipType::Ring, slot);
    Wear(weapon);
    EXPECT_EQ(EquipSkillData::Data.at(3001), 2);
    Equip().RemoveWearEquip(weapon, false, false);
    EXPECT_EQ(EquipSkillData::Data.at(3001), 3);

    ItemPtr found;
    // The skill is active through the enchant slot alone, but this search looks only at worn items
    // and so finds none until the ring is back on.
    EXPECT_FALSE(Equip().TryGetEquipItemWithSkillId(3001, found));
    Wear(ring);
    EXPECT_TRUE(Equip().TryGetEquipItemWithSkillId(3001, found));
    EXPECT_EQ(found, ring);
}

TEST_F(EquipItemTest, SuitSkillsComeAndGoWithThePieces) {
    // The pieces are worn one by one: one gives nothing, three give only 5001, and the fourth adds
    // 5002, which needs four.
    ItemPtr a = Item(121, Q::Mythic), b = Item(122, Q::Mythic), c = Item(123, Q::Mythic);
    Wear(a);
    EXPECT_TRUE(EquipSkillData::Data.empty());
    Wear(b);
    Wear(c);
    EXPECT_EQ(EquipSkillData::Data.size(), 1u);
    // Suit skills stay at level 1 even though the pieces are Mythic.
    EXPECT_EQ(EquipSkillData::Data.at(5001), 1);
    Wear(Item(124, Q::Mythic));
    EXPECT_EQ(EquipSkillData::Data.size(), 2u);
    EXPECT_TRUE(EquipSkillData::Data.contains(5002));
    // Taking off two of the four leaves two pieces, enough for 5001 but not for 5002. Taking off a
    // third ends the suit.
    Equip().RemoveWearEquip(a, false, false);
    Equip().RemoveWearEquip(b, false, false);
    EXPECT_EQ(EquipSkillData::Data.size(), 1u);
    Equip().RemoveWearEquip(c, false, false);
    EXPECT_TRUE(EquipSkillData::Data.empty());
}

TEST_F(EquipItemTest, ImmortalDropsNeedAHighLevelBattle) {
    EquipTest::FakeBattle battle;
    // The instance points at a local object, so it has to be reset before the test returns and the
    // battle is destroyed.
    IGame::Instance = &battle;
    Role().DropHeighLevel = 99;  // chance 0.01 x 100: every draw below 1 succeeds
    battle.Level = 179;
    // Level 179 is one below the limit, so no item may become immortal even at the full chance.
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(EquipData::EquipItemData(101, Q::Mythic, 0, true).ImmortalTypes.has_value());
    battle.Level = 180;
    int immortal = 0;
    for (int i = 0; i < 20; ++i) {
        EquipData::EquipItemData item(101, Q::Mythic, 0, true);
        // The same roll with the last argument false never makes an immortal item, even at level
        // 180.
        EXPECT_FALSE(EquipData::EquipItemData(101, Q::Mythic, 0, false).ImmortalTypes.has_value());
        if (!item.ImmortalTypes) continue;
        ++immortal;
        EXPECT_TRUE(item.IsGold);
        EXPECT_GE(item.ImmortalTypes->size(), 1u);
        EXPECT_LE(item.ImmortalTypes->size(), 4u);
        // An immortal type gets the top of its range as the stored value, as on the gift item.
        for (P type : *item.ImmortalTypes) EXPECT_FLOAT_EQ(item.PropertyValues.at(type), RangeOf(type, Q::Mythic).second);
    }
    EXPECT_GE(immortal, 19);  // only U = 1 exactly fails
    IGame::Instance = nullptr;
}

TEST_F(EquipItemTest, BattlePickupsAreWornIntoEmptySlotsWhereTheLevelAllows) {
    EquipTest::FakeBattle battle;
    IGame::Instance = &battle;
    // Only Row is changed, since the permission to change equipment is read from the config row.
    // The pointer leads into the loaded tables and is valid only until they are loaded again.
    battle.Row = ConfigSystem::Instance().Tables().DRBattleLevelTable().GetOrDefault(2);
    ItemPtr first = Item(101, Q::Rare, {{P::Health, 10}});
    // The pickup succeeds although it is not worn: the helmet goes to the backpack and the slot
    // stays empty.
    EXPECT_TRUE(Role().AddEquipToBackpack(first, true, false));
    EXPECT_EQ(Equip().EquipedData.at(EquipType::Head), nullptr);  // the level forbids changing

    battle.Row = ConfigSystem::Instance().Tables().DRBattleLevelTable().GetOrDefault(1);
    ItemPtr shoes = Item(103, Q::Rare, {{P::Health, 10}});
    EXPECT_TRUE(Role().AddEquipToBackpack(shoes, true, false));
    EXPECT_EQ(Equip().EquipedData.at(EquipType::Shoes), shoes);
    EXPECT_TRUE(Role().AddEquipToBackpack(Item(102, Q::Rare, {{P::Health, 10}}), true, false));  // Archer only
    EXPECT_EQ(Equip().EquipedData.at(EquipType::Head), nullptr);
    // These are the helmet from the forbidden level and the one for Archers. The shoes went
    // straight to their slot, and the first helmet was not put on later, since only the item being
    // picked up is considered.
    EXPECT_EQ(Equip().BackpackItems.size(), 2u);
    IGame::Instance = nullptr;
}

TEST_F(EquipItemTest, PageSwitchNeedsRoomForEveryWornItem) {
    // The ten ids cover each slot once. With 101 items in the backpack, taking them off would need
    // 111 places, one more than the 110 there are.
    for (int id : {101, 103, 104, 105, 106, 107, 121, 122, 123, 124}) Wear(Item(id, Q::Rare, {{P::Health, 1}}));
    for (int i = 0; i < 101; ++i) Equip().BackpackItems.push_back(Item(101, Q::Common, {{P::Health, 1}}));
    // Even a switch to the same page takes all ten off first.
    EXPECT_FALSE(Role().ChangeEquipPage(0));
    EXPECT_TRUE(Shown("背包已满，请清理后再尝试"));
    // With one item fewer, 100 + 10 just fits.
    Equip().BackpackItems.pop_back();
    EXPECT_TRUE(Role().ChangeEquipPage(0));
    for (EquipType slot : EquipData::SlotOrder) EXPECT_NE(Equip().EquipedData.at(slot), nullptr);
    // The ten items return to their slots after the switch, so the backpack is back at 100.
    EXPECT_EQ(Equip().BackpackItems.size(), 100u);
}
