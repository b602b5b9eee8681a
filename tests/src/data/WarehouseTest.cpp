// Warehouse tabs, the shared warehouse, resolving and merging: where items may go, that each move
// takes an item out of exactly one place, and what resolving and merging pay.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "src/config/ConfigRows.h"
#include "src/data/GameData.h"
#include "src/data/SettingExtension.h"
#include "src/runtime/Constant.h"
#include "tests/src/data/EquipFixture.h"

using namespace GameLogic;
using EquipTest::ItemPtr;
using Platform::LogCapture;
using Platform::LogLevel;
using P = PropertyType;
using Q = EquipQuality;

namespace {

// Counts the warehouse and backpack events and records the pickup tips while it lives.
struct WarehouseEvents {
    int House = 0;
    int Backpack = 0;
    std::vector<std::string> Tips;
    WarehouseEvents() {
        auto& bus = Platform::EventBus::Instance();
        // The lambdas hold this, so the object must not be copied or outlive its subscriptions.
        // Tags 1 to 3 give the three handlers separate keys under one owner.
        bus.Subscribe(Constant::GameEvent::OnHouseEquipChangeEventid, Platform::EventKey::Tagged(this, 1), [this]() { ++House; });
        bus.Subscribe(Constant::GameEvent::BackpackEquipChangeEventId, Platform::EventKey::Tagged(this, 2), [this]() { ++Backpack; });
        bus.Subscribe(Constant::GameEvent::OnPickupShowTipEventId, Platform::EventKey::Tagged(this, 3),
                      [this](const std::string& text) { Tips.push_back(text); });
    }
    // Removes the handlers under the same keys they were added with. A test makes one of these per
    // loop pass, and a handler left behind would count into a dead object.
    ~WarehouseEvents() {
        auto& bus = Platform::EventBus::Instance();
        bus.Unsubscribe(Constant::GameEvent::OnHouseEquipChangeEventid, Platform::EventKey::Tagged(this, 1));
        bus.Unsubscribe(Constant::GameEvent::BackpackEquipChangeEventId, Platform::EventKey::Tagged(this, 2));
        bus.Unsubscribe(Constant::GameEvent::OnPickupShowTipEventId, Platform::EventKey::Tagged(this, 3));
    }
};

// Sets just the two fields the merge tests vary; the rest of the row keeps its defaults.
DRPropData MatRow(PropType type, EquipQuality quality) {
    DRPropData row;
    row.Type = type;
    row.Quality = quality;
    return row;
}

}  // namespace

class WarehouseTest : public EquipTest::EquipFixture {
protected:
    // The health value is 100 plus the current backpack size, so items added in a row differ: the
    // first has 100, the second 101. The item goes straight into the list, without a move.
    ItemPtr InBackpack(int equipId = 101, Q quality = Q::Rare) {
        ItemPtr item = Item(equipId, quality, {{P::Health, 100.0f + static_cast<float>(Equip().BackpackItems.size())}});
        Equip().BackpackItems.push_back(item);
        return item;
    }
    // count is the total to reach, not the number to add. With one item already there and a count
    // of 5, four are added.
    void FillBackpack(size_t count) {
        while (Equip().BackpackItems.size() < count) InBackpack();
    }
    // Loads the whole record and stores it back with one field changed, so the shared items in it
    // survive.
    static void SetAccountVideos(int32_t videos) {
        GameData data = GameData::Load();
        data.ADNumber = videos;
        GameData::Store(data);
    }
    static size_t SharedCount() { return GameData::Load().EquipDatas.size(); }
    // The role as its file holds it now.
    std::shared_ptr<RoleData> Reloaded() {
        // Parses the roles from the store again, so a check on the result proves that the change
        // was saved and not just made in memory. It gives null if the role is not in the store.
        for (const auto& role : SettingExtension::GetRolesData(Store()))
            if (role->ID == Role().ID) return role;
        return nullptr;
    }
    // Indexing adds an empty tab when there is none, which would pass for an opened one. Tests on
    // tab 2 therefore open it through GetHouseEquips first.
    std::vector<ItemPtr>& Tab(int index) { return Equip().HouseEquip[index]; }
};

TEST_F(WarehouseTest, SharedCapacityGrowsPastEachVideoThreshold) {
    // Both sides of a threshold are listed: 100 videos still give 5 places and 101 give 10. From
    // 4501 on the capacity stays at 50.
    const std::pair<int32_t, int32_t> cases[] = {{0, 5},    {100, 5},   {101, 10},  {300, 10},
                                                 {301, 15}, {4500, 45}, {4501, 50}, {1000000, 50}};
    for (const auto& [videos, capacity] : cases) {
        SetAccountVideos(videos);
        EXPECT_EQ(GameData::GetWarehouseNumber(), capacity) << videos << " videos";
    }
}

TEST_F(WarehouseTest, TabsOpenByTheRolesVideosAndTabOneNeedsNone) {
    // Tab 2 needs 40 and each further tab twice as many, so tab 10 needs 40 * 2^8 = 10240. Tab 40
    // would need 40 * 2^38, which does not fit an int32_t, so the need stops at the largest value.
    const std::pair<int32_t, int32_t> needs[] = {{1, 0}, {2, 40}, {3, 80}, {4, 160}, {10, 10240}, {40, 2147483647}};
    for (const auto& [tab, need] : needs) EXPECT_EQ(EquipData::GetHouseUnlockNeedAD(tab), need) << "tab " << tab;

    // 39 is one video short of tab 2, and 40 is exactly enough: the need is inclusive. Null means
    // the tab is still closed.
    Role().ADNumber = 39;
    EXPECT_NE(Equip().GetHouseEquips(1), nullptr);
    EXPECT_EQ(Equip().GetHouseEquips(2), nullptr);
    Role().ADNumber = 40;
    EXPECT_NE(Equip().GetHouseEquips(2), nullptr);
    EXPECT_EQ(Equip().GetHouseEquips(3), nullptr);
    // Tabs 1 and 2 only: asking for the closed tab 3 must not leave an empty entry, since an
    // existing entry counts as open.
    EXPECT_EQ(Equip().HouseEquip.size(), 2u);
    // The opened tab is saved with the role and stays open.
    EXPECT_TRUE(Reloaded()->EquipData->HouseEquip.contains(2));
    // The need is checked for opening a tab only. With the count back at 0, the existing tab 2 is
    // still handed out.
    Role().ADNumber = 0;
    EXPECT_NE(Equip().GetHouseEquips(2), nullptr);
}

TEST_F(WarehouseTest, MovingIntoATabAndBackLeavesThePagesAndSendsOneEventEach) {
    ItemPtr item = InBackpack();
    // The item is listed on page 2 without being worn now, which is the state that storing it has
    // to clear.
    item->OwerPage = {2};
    WarehouseEvents events;
    // The direction follows from where the item is: this call stores the backpack item, and the
    // same call further down takes it out of the tab again.
    ASSERT_TRUE(Equip().MoveEquip(1, item));
    EXPECT_TRUE(item->OwerPage.empty());
    EXPECT_FALSE(Equip().InBackpack(item));
    EXPECT_EQ(Tab(1), std::vector<ItemPtr>{item});
    EXPECT_EQ(Reloaded()->EquipData->HouseEquip[1].size(), 1u);
    ASSERT_TRUE(Equip().MoveEquip(1, item));
    EXPECT_TRUE(Tab(1).empty());
    EXPECT_TRUE(Equip().InBackpack(item));
    // Each of the two moves changes both places, so each sends one event of either kind, which
    // makes 2 and 2.
    EXPECT_EQ(events.House, 2);
    EXPECT_EQ(events.Backpack, 2);
    // Worn on page 2 once, it does not come back when page 2 is chosen again.
    ASSERT_TRUE(Role().ChangeEquipPage(2));
    EXPECT_TRUE(Equip().InBackpack(item));
}

TEST_F(WarehouseTest, AFullTabOrAFullBackpackRefusesWithItsToast) {
    // Items are pushed straight into the tab, up to its limit, so the next move is the first one
    // that cannot fit.
    for (int i = 0; i < EquipData::MaxHouseCount; ++i) Tab(1).push_back(Item(101, Q::Common));
    ItemPtr item = InBackpack();
    WarehouseEvents events;
    EXPECT_FALSE(Equip().MoveEquip(1, item));
    EXPECT_EQ(EquipTip::Shown(), std::vector<std::string>{"仓库已满，请清理后再尝试"});
    EXPECT_TRUE(Equip().InBackpack(item));

    // Shown collects toasts until it is cleared, so without this the second comparison would also
    // see the tab's message.
    EquipTip::Clear();
    // The refused item is still in the backpack, so this only tops it up to its capacity.
    FillBackpack(EquipData::BackpackCapacity);
    ItemPtr stored = Tab(1).front();
    EXPECT_FALSE(Equip().MoveEquip(1, stored));
    EXPECT_EQ(EquipTip::Shown(), std::vector<std::string>{"背包已满，请清理后再尝试"});
    // The refusal must come before the item leaves the tab; otherwise it would be in neither
    // place.
    EXPECT_EQ(Tab(1).front(), stored);
    EXPECT_EQ(Equip().BackpackItems.size(), static_cast<size_t>(EquipData::BackpackCapacity));
    // The counters have lived through both refusals, so this covers the two of them.
    EXPECT_EQ(events.House + events.Backpack, 0);
}

// An item that is not where a rule expects is refused with a logged error: nothing paid or moved,
// so no item can end up in two places.
TEST_F(WarehouseTest, ItemsOutsideTheBackpackOrTabAreRefused) {
    // 40 videos are what tab 2 needs, and the call below opens it, so the item put there lies in a
    // real tab.
    Role().ADNumber = 40;
    ASSERT_NE(Equip().GetHouseEquips(2), nullptr);
    ItemPtr worn = Item(101, Q::Epic, {{P::Health, 300.0f}});
    Wear(worn);
    ItemPtr inTab2 = Item(104, Q::Mythic, {{P::Attack, 30.0f}});
    Tab(2).push_back(inTab2);
    // Built but put nowhere: not worn, not in the backpack and not in a tab.
    ItemPtr nowhere = Item(105, Q::Rare, {{P::Health, 30.0f}});
    ItemPtr kept = InBackpack();
    // The text is taken after the whole setup, so any later difference comes from a refused call.
    const std::string before = SavedText(Role());

    // Run wraps calls with different arguments as one bool function, so every refusal goes through
    // the same checks. The lambdas refer to the test's locals and run while those still exist.
    struct Case {
        const char* Name;
        std::function<bool()> Run;
    } cases[] = {
        {"worn into a tab", [&] { return Equip().MoveEquip(1, worn); }},
        {"another tab's item", [&] { return Equip().MoveEquip(1, inTab2); }},
        {"an item of no place", [&] { return Equip().MoveEquip(1, nowhere); }},
        {"a tab that does not exist", [&] { return Equip().MoveEquip(7, kept); }},
        {"worn into the shared warehouse", [&] { return Role().MoveEquipToSharedBackpack(worn); }},
        {"a tab's item into the shared warehouse", [&] { return Role().MoveEquipToSharedBackpack(inTab2); }},
        {"resolving a worn item", [&] { return Role().ResolveEquip(worn, false); }},
        {"resolving a tab's item", [&] { return Role().ResolveEquip(inTab2, true); }},
        {"resolving no item", [&] { return Role().ResolveEquip(nullptr, false); }},
    };
    // The log and event counters are made anew on each pass, so exactly one error is required per
    // case and none carries over.
    for (const Case& c : cases) {
        LogCapture log;
        WarehouseEvents events;
        EXPECT_FALSE(c.Run()) << c.Name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.Name;
        EXPECT_EQ(events.House + events.Backpack, 0) << c.Name;
        EXPECT_TRUE(events.Tips.empty()) << c.Name;
        EXPECT_EQ(SavedText(Role()), before) << c.Name;
        // The shared warehouse belongs to the account record and not to the role, so the role's
        // text would not show an item added there.
        EXPECT_EQ(SharedCount(), 0u) << c.Name;
    }
    // These refusals go to the log alone; a toast is kept for refusals such as a full tab or
    // backpack.
    EXPECT_TRUE(EquipTip::Shown().empty());
}

TEST_F(WarehouseTest, TheSharedWarehouseTakesABackpackItemWithoutItsPagesUntilFull) {
    ItemPtr item = InBackpack(104, Q::Epic);
    // Two pages are set so that there is something to clear: a stored item must not point at pages
    // of the role it left.
    item->OwerPage = {0, 2};
    ASSERT_TRUE(Role().MoveEquipToSharedBackpack(item));
    EXPECT_FALSE(Equip().InBackpack(item));
    EXPECT_TRUE(Reloaded()->EquipData->BackpackItems.empty());
    const GameData record = GameData::Load();
    ASSERT_EQ(record.EquipDatas.size(), 1u);
    EXPECT_TRUE(record.EquipDatas[0]->OwerPage.empty());
    EXPECT_EQ(record.EquipDatas[0]->EquipId, 104);

    // One item is stored already, so four more reach the capacity of 5 that an account with up to
    // 100 videos has.
    for (int i = 1; i < 5; ++i) ASSERT_TRUE(Role().MoveEquipToSharedBackpack(InBackpack()));
    ItemPtr sixth = InBackpack();
    sixth->OwerPage = {1};
    EXPECT_FALSE(Role().MoveEquipToSharedBackpack(sixth));
    EXPECT_EQ(EquipTip::Shown(), std::vector<std::string>{"仓库已满, 需要清理"});
    EXPECT_TRUE(Equip().InBackpack(sixth));
    // The capacity is checked before the pages are cleared, so a refused item keeps them.
    EXPECT_EQ(sixth->OwerPage, std::vector<int32_t>{1});
    EXPECT_EQ(SharedCount(), 5u);
}

// The shared warehouse is read afresh each time, so a withdrawal finds its entry by value.
TEST_F(WarehouseTest, TakingOutFindsTheEntryByValueAndTakesItExactlyOnce) {
    ItemPtr a = InBackpack(104, Q::Epic);
    ItemPtr twin = InBackpack(104, Q::Epic);
    // The helper gave the two items health 100 and 101. Copying the values makes them equal, so a
    // search by value cannot tell them apart.
    twin->PropertyValues = a->PropertyValues;
    ItemPtr other = InBackpack(105, Q::Rare);
    for (const ItemPtr& item : {a, twin, other}) ASSERT_TRUE(Role().MoveEquipToSharedBackpack(item));

    // What a screen holds is a copy it read earlier, never the stored object.
    const EquipData::EquipItemData shown = *GameData::Load().EquipDatas[0];
    // Each call removes one matching entry, not all of them: three entries become 2, then 1. The
    // third call finds only the item with id 105 left and is refused.
    ASSERT_TRUE(GameData::RemoveEquipItem(shown));
    EXPECT_EQ(SharedCount(), 2u);
    ASSERT_TRUE(GameData::RemoveEquipItem(shown));
    EXPECT_EQ(SharedCount(), 1u);
    {
        LogCapture log;
        EXPECT_FALSE(GameData::RemoveEquipItem(shown));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "not in the shared warehouse"));
    }
    ASSERT_EQ(Equip().BackpackItems.size(), 2u);
    // These are pointers, so the check is that the equal twins came back as two objects and not as
    // one listed twice.
    EXPECT_NE(Equip().BackpackItems[0], Equip().BackpackItems[1]);
    EXPECT_EQ(GameData::Load().EquipDatas[0]->EquipId, 105);
    EXPECT_EQ(Reloaded()->EquipData->BackpackItems.size(), 2u);

    // Filled up from the two withdrawn items. The entry must then stay in the shared warehouse,
    // because there is no place to put it.
    FillBackpack(EquipData::BackpackCapacity);
    EXPECT_FALSE(GameData::RemoveEquipItem(*GameData::Load().EquipDatas[0]));
    EXPECT_EQ(EquipTip::Shown(), std::vector<std::string>{"背包已满，请清理后再尝试"});
    EXPECT_EQ(SharedCount(), 1u);
}

TEST_F(WarehouseTest, ResolvingOneItemPaysItsQualitysYield) {
    struct Case {
        Q Quality;
        std::vector<std::pair<PropType, int64_t>> Gains;
    } cases[] = {
        {Q::Common, {{PropType::CommonMat, 7}}},
        {Q::Rare, {{PropType::RareMat, 7}}},
        {Q::Epic, {{PropType::EpicMat, 7}}},
        {Q::Legend, {{PropType::LegendMat, 7}}},
        {Q::Inherit, {{PropType::LegendMat, 7}}},
        {Q::Mythic, {{PropType::LegendMat, 7}, {PropType::GodStone, 1}}},
    };
    for (const Case& c : cases) {
        // Legend, Inherit and Mythic all pay LegendMat. Without clearing, the counts would add up
        // to 7, 14 and 21.
        Role().PropData.clear();
        ItemPtr item = InBackpack(101, c.Quality);
        WarehouseEvents events;
        ASSERT_TRUE(Role().ResolveEquip(item, false));
        EXPECT_FALSE(Equip().InBackpack(item));
        EXPECT_EQ(events.Backpack, 1);
        // One tip per kind of material gained, so a Mythic item, which also pays a GodStone, shows
        // two.
        EXPECT_EQ(events.Tips.size(), c.Gains.size());
        for (const auto& [type, gain] : c.Gains) EXPECT_EQ(Role().GetPropCount(type), gain) << static_cast<int>(c.Quality);
        EXPECT_EQ(Reloaded()->GetPropCount(c.Gains[0].first), c.Gains[0].second);
    }
}

TEST_F(WarehouseTest, ResolvingAllMarkedItemsPaysOneBonusedTotalPerMaterialAndSkipsLockedOnes) {
    Role().RewardLevel = 2;  // x1.1 on each payment, cut: 21 -> 23, but 7 -> 7 per item
    std::vector<ItemPtr> marked;
    // The qualities are mixed on purpose: items of one quality are not neighbours, yet their
    // yields must end up in a single payment.
    for (Q q : {Q::Mythic, Q::Common, Q::Mythic, Q::Common, Q::Mythic}) marked.push_back(InBackpack(101, q));
    for (const ItemPtr& item : marked) item->CanResolve(true);
    ItemPtr locked = InBackpack(101, Q::Epic);
    locked->CanResolve(true);
    // The lock is set after the mark, so the item carries both, and the lock has to win.
    locked->IsLock = true;
    ItemPtr unmarked = InBackpack(105, Q::Rare);

    WarehouseEvents events;
    Role().ResolveEquips();
    // The items left over keep their order.
    EXPECT_EQ(Equip().BackpackItems, (std::vector<ItemPtr>{locked, unmarked}));
    // Two Common items give 14, and 14 * 1.1 = 15.4 is cut to 15. Paid one by one they would give
    // 7 + 7 = 14, so 15 proves that the bonus is applied to the total.
    EXPECT_EQ(Role().GetPropCount(PropType::CommonMat), 15);
    EXPECT_EQ(Role().GetPropCount(PropType::LegendMat), 23);
    // Three stones with the bonus are 3.3, cut to 3.
    EXPECT_EQ(Role().GetPropCount(PropType::GodStone), 3);
    EXPECT_EQ(Role().GetPropCount(PropType::EpicMat), 0);
    // One tip per material with the bonused total, Common first although a Mythic item was marked
    // first.
    EXPECT_EQ(events.Tips, (std::vector<std::string>{"普通材料 <color=white>x15</color>", "传说材料 <color=white>x23</color>",
                                                      "神石 <color=white>x3</color>"}));
    // One event for the whole batch, not one for each of the five items.
    EXPECT_EQ(events.Backpack, 1);
    EXPECT_NE(std::find(RedDotMarks::Marked().begin(), RedDotMarks::Marked().end(), RedDotUnit::EQUIP), RedDotMarks::Marked().end());
    auto reloaded = Reloaded();
    EXPECT_EQ(reloaded->EquipData->BackpackItems.size(), 2u);
    EXPECT_EQ(reloaded->GetPropCount(PropType::LegendMat), 23);
    // The save keeps only the visible mark: the locked item comes back unmarked.
    reloaded->EquipData->BackpackItems[0]->IsLock = false;
    EXPECT_FALSE(reloaded->EquipData->BackpackItems[0]->CanResolve());
}

TEST_F(WarehouseTest, MergingPaysTheTierPriceOrRefuses) {
    // Two Legend materials cost all 60 Epic ones, so the price is 30 each and an exact stock is
    // enough.
    Role().PropData.insert_or_assign(PropType::EpicMat, 60);
    ASSERT_TRUE(Role().MatMerge(MatRow(PropType::EpicMat, Q::Epic), 2));
    EXPECT_EQ(Role().GetPropCount(PropType::EpicMat), 0);
    EXPECT_EQ(Role().GetPropCount(PropType::LegendMat), 2);
    EXPECT_EQ(Reloaded()->GetPropCount(PropType::LegendMat), 2);

    // The lower tier is cheaper: 12 - 2 = 10 for two Rare materials, which is 5 each.
    Role().PropData.insert_or_assign(PropType::CommonMat, 12);
    ASSERT_TRUE(Role().MatMerge(MatRow(PropType::CommonMat, Q::Common), 2));
    EXPECT_EQ(Role().GetPropCount(PropType::CommonMat), 2);
    EXPECT_EQ(Role().GetPropCount(PropType::RareMat), 2);

    // One short of the 60 needed. The whole merge is refused; it does not fall back to the one
    // piece that 59 would pay for.
    Role().PropData.insert_or_assign(PropType::EpicMat, 59);
    EXPECT_FALSE(Role().MatMerge(MatRow(PropType::EpicMat, Q::Epic), 2));
    EXPECT_EQ(EquipTip::Shown(), std::vector<std::string>{"材料数量不足"});
    EXPECT_EQ(Role().GetPropCount(PropType::EpicMat), 59);
    EXPECT_EQ(Role().GetPropCount(PropType::LegendMat), 2);
}

TEST_F(WarehouseTest, MergingAnythingButTheThreeLowerMaterialsOrBelowOneIsRefused) {
    // Stocks of 1000 rule out a shortage as the reason for a refusal.
    Role().PropData.insert_or_assign(PropType::LegendMat, 1000);
    Role().PropData.insert_or_assign(PropType::GemDebris, 1000);
    Role().PropData.insert_or_assign(PropType::CommonMat, 1000);
    const std::string before = SavedText(Role());
    // The last two rows use a material that can be merged, so only the amount is wrong. At 5 each,
    // -3 would cost -15, which a stock check alone would let pass.
    const std::pair<DRPropData, int32_t> cases[] = {
        {MatRow(PropType::LegendMat, Q::Legend), 1}, {MatRow(PropType::GemDebris, Q::Common), 1},
        {MatRow(PropType::None, Q::Common), 1},      {MatRow(PropType::CommonMat, Q::Common), 0},
        {MatRow(PropType::CommonMat, Q::Common), -3},
    };
    for (const auto& [row, value] : cases) {
        LogCapture log;
        EXPECT_FALSE(Role().MatMerge(row, value)) << static_cast<int>(row.Type) << " x" << value;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << static_cast<int>(row.Type) << " x" << value;
        EXPECT_EQ(SavedText(Role()), before);
    }
    // No shortage toast either: these calls are turned down before the stock matters.
    EXPECT_TRUE(EquipTip::Shown().empty());
}
