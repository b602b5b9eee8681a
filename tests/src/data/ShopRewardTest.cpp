// Shop purchases, boxes, rewards and the offline level over small tables.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "src/config/ConfigValues.h"
#include "src/data/GameData.h"
#include "src/data/GameRewardMonoData.h"
#include "src/runtime/ADManager.h"
#include "src/ui/reward/UIRewardForm.h"
#include "tests/src/data/ProgressionFixture.h"

namespace {

using GameLogic::BuyType;
using GameLogic::DRShopData;
using GameLogic::GameData;
using GameLogic::PropType;

// Reward and cost are per unit, so a purchase of n pays n times cost and grants n times amount.
// The row's icon is built from its id ("Icon_1001"), which lets a test tell from a view record
// which row produced it.
DRShopData ShopRow(int id, PropType reward, int amount, BuyType buy, int cost, int limit = 0, int rewardAdd = 0) {
    DRShopData row;
    row.Id = id;
    row.RewardType = reward;
    row.Reward = amount;
    row.BuyType = buy;
    row.Cost = cost;
    row.DailyLimit = limit;
    row.RewardAdd = rewardAdd;
    row.ItemIcon = "Icon_" + std::to_string(id);
    return row;
}

class ShopRewardTest : public ProgressionTest::ProgressionFixture {
protected:
    GameLogic::ShopData& Shop() { return *Role().ShopData; }
    std::vector<std::string> Views;
    void SetUp() override {
        ProgressionFixture::SetUp();
        // The bus hands over raw record pointers, so the handler copies icon and text into a
        // string at once instead of keeping the pointers for the checks.
        Platform::EventBus::Instance().Subscribe(
            GameLogic::Constant::GameEvent::ShopItemViewChangeEventId, Platform::EventKey::Tagged(this, 4),
            [this](GameLogic::RewardViewList records) {
                for (auto* r : records) Views.push_back(r->Icon + ":" + r->Dec);
            });
        // The no-ads prop completes every video at once.
        GameData::UpdatePropCount(PropType::NoAD, 1);
    }
    // The handler captures this fixture while the bus is a singleton that outlives it. Without the
    // unsubscribe, under the same tagged key as in SetUp, a later test's event would call into a
    // destroyed object.
    void TearDown() override {
        Platform::EventBus::Instance().Unsubscribe(GameLogic::Constant::GameEvent::ShopItemViewChangeEventId,
                                                   Platform::EventKey::Tagged(this, 4));
        ProgressionFixture::TearDown();
    }
};

TEST_F(ShopRewardTest, PaidItemsCheckThePriceAndTheDailyLimit) {
    DRShopData gold = ShopRow(1001, PropType::CommonMat, 10, BuyType::Coin, 1500, 3);
    // Four units at 1500 cost 6000, so 5999 is one short. Give sets the count and does not add to
    // it: after the second Give a purchase of 6000 leaves exactly 0.
    Give(PropType::Gold, 5999);
    EXPECT_FALSE(Shop().BuyItem(gold, 4));
    EXPECT_EQ(LastTip(), "<color=#F75826>金币</color>不足");
    Give(PropType::Gold, 6000);
    EXPECT_TRUE(Shop().BuyItem(gold, 4));
    EXPECT_EQ(Count(PropType::Gold), 0);
    EXPECT_EQ(Count(PropType::CommonMat), 40);
    // A purchase of several units is announced as one record with the total, 4 * 10 = 40, and the
    // refused attempt before it announced nothing.
    EXPECT_EQ(Views, (std::vector<std::string>{"Icon_1001:40"}));
    // Past the limit by one purchase, then refused.
    Give(PropType::Gold, 100000);
    // The limit of 3 is compared with the count before the purchase, not with the count after it:
    // at 0 a purchase of 4 still passes and leaves 4, and from there even a single unit is
    // refused.
    EXPECT_EQ(Shop().GetShopItemBuyData(1001), 4);
    EXPECT_FALSE(Shop().BuyItem(gold, 1));
    EXPECT_EQ(LastTip(), "今日次数已用完，请明日再来");
    Role().DailyReset();
    // After the reset the same rule shows again: 2 bought is below 3, so 5 more pass and the count
    // ends at 7. The price of 10 keeps gold from being the reason for any result here.
    EXPECT_TRUE(Shop().BuyItem(ShopRow(1001, PropType::CommonMat, 10, BuyType::Coin, 10, 3), 2));
    EXPECT_TRUE(Shop().BuyItem(ShopRow(1001, PropType::CommonMat, 10, BuyType::Coin, 10, 3), 5));
    EXPECT_EQ(Shop().GetShopItemBuyData(1001), 7);

    struct Case {
        BuyType Buy;
        PropType Pay;
        const char* Tip;
    };
    // Each currency is one short of the price of 100. The refusal has to name the right currency
    // and leave the 99 untouched.
    for (const Case& c : {Case{BuyType::SourceGem, PropType::SoulStone, "魂石不足"},
                          Case{BuyType::Diamond, PropType::Diamond, "<color=#F75826>钻石</color>不足"}}) {
        Give(c.Pay, 99);
        EXPECT_FALSE(Shop().BuyItem(ShopRow(1005, PropType::RareMat, 1, c.Buy, 100), 1));
        EXPECT_EQ(LastTip(), c.Tip);
        EXPECT_EQ(Count(c.Pay), 99);
    }
}

TEST_F(ShopRewardTest, BadCountsAndOverflowingPricesAreRefused) {
    Platform::LogCapture log;
    Give(PropType::Gold, 1'000'000);
    // A count of zero or below would make the total price zero or negative, so it is refused with
    // a logged error before anything is paid, although there is plenty of gold.
    EXPECT_FALSE(Shop().BuyItem(ShopRow(1001, PropType::CommonMat, 10, BuyType::Coin, 10), 0));
    EXPECT_FALSE(Shop().BuyItem(ShopRow(1001, PropType::CommonMat, 10, BuyType::Coin, 10), -3));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "BuyItem"));
    // 2e9 × 2e9 is priced in 64 bits: no wrap makes it cheap.
    const DRShopData dear = ShopRow(1001, PropType::CommonMat, 2'000'000'000, BuyType::Coin, 2'000'000'000);
    // The total is 4,000,000,000,000,000,000, which still fits a signed 64-bit count, while each
    // factor fits 32 bits. One gold less is refused and the exact sum is taken down to 0, so the
    // price is neither wrapped nor rounded.
    Give(PropType::Gold, 4'000'000'000'000'000'000 - 1);
    EXPECT_FALSE(Shop().BuyItem(dear, 2'000'000'000));
    Give(PropType::Gold, 4'000'000'000'000'000'000);
    EXPECT_TRUE(Shop().BuyItem(dear, 2'000'000'000));
    EXPECT_EQ(Count(PropType::Gold), 0);
    EXPECT_EQ(Count(PropType::CommonMat), 4'000'000'000'000'000'000);
}

TEST_F(ShopRewardTest, VideoItemsGrowWithTheirVideosWithinADay) {
    DRShopData gold = ShopRow(1002, PropType::Gold, 100, BuyType::AD, 0, 0, 10);
    EXPECT_FALSE(Shop().BuyItem(gold, 1)) << "a video item is granted later";
    // The video that is being watched counts already: the first grants 100 + 1 * 10 = 110, the
    // second 100 + 2 * 10 = 120. The reward has arrived although BuyItem returned false, because
    // the no-ads prop finishes the video within the call.
    EXPECT_EQ(Count(PropType::Gold), 110);
    Shop().BuyItem(gold, 1);
    EXPECT_EQ(Count(PropType::Gold), 110 + 120);
    EXPECT_EQ(Role().ADNumber, 2);
    // Each video is counted twice, in the role and in the game data that is loaded back here.
    EXPECT_EQ(GameData::Load().ADNumber, 2);
    DRShopData diamonds = ShopRow(1000, PropType::Diamond, 100, BuyType::AD, 0, 0, 10);
    // With 30 videos behind it the next one would add 31 * 10 = 310, but the check expects 250:
    // the growth of this diamond reward is capped.
    Shop().ItemADDatas.insert_or_assign(1000, 30);
    const int64_t before = Count(PropType::Diamond);
    Shop().BuyItem(diamonds, 1);
    EXPECT_EQ(Count(PropType::Diamond) - before, 100 + 250);
    EXPECT_EQ(GameData::GetTodayBuyDiamonNumber(), 1);
    // One diamond purchase is counted already, so 17 more bring the day to 18, where the next one
    // is refused.
    for (int i = 1; i < 18; ++i) GameData::UpdateBuyDiamondNumber();
    EXPECT_FALSE(Shop().BuyItem(diamonds, 1));
    EXPECT_EQ(LastTip(), "获取次数已达上限，请明日再来");
    // This reset belongs to the game data and frees the diamond purchases. The growth per item is
    // held by the role and is cleared by the role's own reset further down.
    GameData::DailyReset(1);
    Shop().BuyItem(diamonds, 1);
    EXPECT_EQ(GameData::GetTodayBuyDiamonNumber(), 1);

    // A new day of the role starts each item's count again: a video reward never grows without end.
    Role().DailyReset();
    const int64_t gold0 = Count(PropType::Gold);
    Shop().BuyItem(gold, 1);
    EXPECT_EQ(Count(PropType::Gold) - gold0, 110);
    EXPECT_EQ(Shop().GetShopItemADData(gold), 1);
}

TEST_F(ShopRewardTest, BoxesAreDrawnBeforeTheyArePaid) {
    DRShopData box = ShopRow(2000, PropType::WeaponBox, 1, BuyType::SourceGem, 100);
    // Four places are left free for five boxes. The full check looks at the backpack as it is
    // before the purchase, so all five items go in and it ends one above its capacity; the next
    // single box is then refused.
    for (int i = 0; i < GameLogic::EquipData::BackpackCapacity - 4; ++i) Equip().BackpackItems.push_back(Item(101, GameLogic::EquipQuality::Common));
    Give(PropType::SoulStone, 500);
    Shop().BuyEquipBox(box, 5);
    EXPECT_EQ(Count(PropType::SoulStone), 0);
    EXPECT_EQ(Equip().BackpackItems.size(), static_cast<size_t>(GameLogic::EquipData::BackpackCapacity + 1));
    // Boxes are announced one by one, unlike BuyItem, which sends a single record for the whole
    // count.
    EXPECT_EQ(Views.size(), 5u);
    for (size_t i = Equip().BackpackItems.size() - 5; i < Equip().BackpackItems.size(); ++i) {
        EXPECT_EQ(Equip().BackpackItems[i]->EquipId, 150);
        EXPECT_GE(Equip().BackpackItems[i]->Quality, GameLogic::EquipQuality::Legend);
    }
    Give(PropType::SoulStone, 500);
    Shop().BuyEquipBox(box, 1);
    EXPECT_EQ(LastTip(), "背包已满");
    // A box whose slot has no rows fails the whole purchase.
    Equip().BackpackItems.clear();
    Platform::LogCapture log;
    // The 500 stones given above are still there, so this check covers both refusals: neither the
    // full backpack nor the failed draw took any payment.
    Shop().BuyEquipBox(ShopRow(2001, PropType::HeadBox, 1, BuyType::SourceGem, 100), 2);
    EXPECT_EQ(Count(PropType::SoulStone), 500);
    EXPECT_TRUE(Equip().BackpackItems.empty());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "BuyEquipBox"));
}

TEST_F(ShopRewardTest, SignInChallengeAndOfflineLevel) {
    auto& reward = *Role().RewardData;
    EXPECT_TRUE(reward.GetSignInReward({PropType::Gold, 500}));
    EXPECT_FALSE(reward.GetSignInReward({PropType::Gold, 500}));
    EXPECT_EQ(Count(PropType::Gold), 500);
    // The claim above lets the first reset move day 4 to day 5. Nothing is claimed on day 5, so
    // the other two resets leave it there.
    reward.SignInDay = 4;
    reward.DailyReset();
    reward.DailyReset();
    reward.DailyReset();
    EXPECT_EQ(reward.SignInDay, 5) << "an unclaimed day waits";

    const GameLogic::ChallengeRewardData gems{PropType::GemDebris, 300};
    EXPECT_TRUE(reward.GetChallengeReward(false, 5, gems));
    EXPECT_FALSE(reward.GetChallengeReward(false, 5, gems)) << "a challenge reward is granted once";
    // The flag is part of what identifies a claim: number 5 is granted once with false and once
    // with true, 2 * 300 = 600 in all.
    EXPECT_TRUE(reward.GetChallengeReward(true, 5, gems));
    EXPECT_EQ(Count(PropType::GemDebris), 600);

    Role().OfflineLevel = 2;
    // The step from offline level 2 to 3 costs 4400 diamonds, so 4399 is one short.
    Give(PropType::Diamond, 4399);
    EXPECT_FALSE(Role().UpgradeOfflineRewardLevel());
    EXPECT_EQ(LastTip(), "道具数量不足");
    Give(PropType::Diamond, 4400);
    EXPECT_TRUE(Role().UpgradeOfflineRewardLevel());
    EXPECT_EQ(Role().OfflineLevel, 3);
    EXPECT_EQ(Count(PropType::Diamond), 0);
    Give(PropType::Diamond, 1'000'000);
    // Level 9 is the top, and 10 and -1 are levels no step starts from. All three are refused
    // before payment, as the untouched million shows after the loop.
    for (int level : {9, 10, -1}) {
        Role().OfflineLevel = level;
        EXPECT_FALSE(Role().UpgradeOfflineRewardLevel());
        EXPECT_EQ(Role().OfflineLevel, level);
    }
    EXPECT_EQ(Count(PropType::Diamond), 1'000'000);
}

TEST_F(ShopRewardTest, RewardAssetEntries) {
    // A type may be given by name or by number. The entry with the unknown name is logged and left
    // out, so three entries become two and the one with number 13 moves up to index 1; index 2 is
    // then past the end and gives null.
    const GameLogic::Testing::Json root = {
        {"m_SignInConfigData", {{{"Type", "Gold"}, {"Number", 5}}, {{"Type", "Nope"}, {"Number", 1}}, {{"Type", 13}, {"Number", 7}}}},
        {"m_OfflineRewardData", {{{"DungeonLevel", 1}, {"Exp", 20}, {"Rewards", {{{"Type", "Gold"}, {"Value", 50}}}}}}},
        {"m_OfflineTimeTask", {3, 4}}};
    SettingTest::WriteBytes(Platform::Assets::Root() / "GameRewardMonoData.json", root.dump());
    Platform::Assets::Reset();
    Platform::Assets::SetRoot(Platform::Assets::Root());
    Platform::LogCapture log;
    const auto data = GameLogic::GameRewardMonoData::Load();
    ASSERT_EQ(data.m_SignInConfigData.size(), 2u);
    EXPECT_EQ(data.GetSignInConfig(1)->Type, PropType::Diamond);
    EXPECT_EQ(data.GetSignInConfig(1)->Number, 7);
    EXPECT_EQ(data.GetSignInConfig(2), nullptr);
    ASSERT_EQ(data.OfflineRewardCount(), 1);
    EXPECT_EQ(data.GetOfflineRewardConfig(0)->Rewards.front().Value, 50);
    EXPECT_EQ(data.OfflineTimeTask(), (std::vector<int32_t>{3, 4}));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Nope"));
}

}  // namespace
