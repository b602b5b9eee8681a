// Shop purchases, equipment boxes, sign-in and challenge rewards, the offline reward level and
// the count of completed videos.
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/framework/EventBus.h"
#include "src/config/ConfigValues.h"
#include "src/data/EquipTip.h"
#include "src/data/GameData.h"
#include "src/data/GameRewardMonoData.h"
#include "src/data/PlayerData.h"
#include "src/data/RedDotUnit.h"
#include "src/data/RoleData.h"
#include "src/data/RuleSupport.h"
#include "src/runtime/ADManager.h"
#include "src/runtime/Constant.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/reward/UIRewardForm.h"

namespace GameLogic {

using RuleSupport::FindRow;
using RuleSupport::Price;

namespace {

// Announces what a purchase gave. The records go back to the pool after the send: a listener that
// keeps or shows them makes its own.
void SendShopView(RewardViewList records) {
    Platform::EventBus::Instance().Send(Constant::GameEvent::ShopItemViewChangeEventId, records);
    for (RewardViewData* record : records) Platform::ReferencePool::Release(record);
}

// Maps a box good to the equipment type it holds. A good that is no box gives nullopt, which
// BuyEquipBox turns into a refusal before it takes payment.
std::optional<EquipType> BoxEquipType(PropType box) {
    switch (box) {
        case PropType::WeaponBox: return EquipType::Weapon;
        case PropType::SubWeaponBox: return EquipType::SubWeapon;
        case PropType::HeadBox: return EquipType::Head;
        case PropType::ArmorBox: return EquipType::Armor;
        case PropType::ShoulderBox: return EquipType::Shoulder;
        case PropType::BeltBox: return EquipType::Belt;
        case PropType::HandBox: return EquipType::Hand;
        case PropType::ShoesBox: return EquipType::Shoes;
        case PropType::RingBox: return EquipType::Ring;
        case PropType::NecklaceBox: return EquipType::Necklace;
        default: return std::nullopt;
    }
}

}  // namespace

// A good never bought reads as 0. The lookup uses find, so asking does not add an entry to the
// stored map.
int32_t ShopData::GetShopItemBuyData(int32_t id) const {
    auto it = ItemBuyData.find(id);
    return it == ItemBuyData.end() ? 0 : it->second;
}

// A first purchase starts from the 0 that operator[] inserts. The sum is taken in 64 bits and
// capped: 2147483640 bought plus 10 more is stored as 2147483647 and does not wrap to a negative
// count, which would reopen the daily limit.
void ShopData::RecordItemBuyData(int32_t id, int32_t number) {
    int32_t& bought = ItemBuyData[id];
    bought = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(bought) + number, INT32_MAX));
}

// Counts completed videos of a good, apart from the units bought in ItemBuyData. GrantVideoItem
// multiplies this count by the good's RewardAdd.
void ShopData::RecordItemADData(int32_t id) {
    int32_t& videos = ItemADDatas[id];
    if (videos < INT32_MAX) ++videos;
}

// The cap for diamonds applies on reading; the stored count keeps rising. Since the reward grows
// with the returned number, a diamond good stops growing once MaxADDiamondAdd videos are reached,
// while other goods keep growing.
int32_t ShopData::GetShopItemADData(const DRShopData& config) const {
    auto it = ItemADDatas.find(config.Id);
    const int32_t videos = it == ItemADDatas.end() ? 0 : it->second;
    return config.RewardType == PropType::Diamond ? std::min(videos, MaxADDiamondAdd) : videos;
}

// Returns true when the good was paid for and handed over within this call. Every check that can
// refuse comes before the first change, so a false result from a check leaves balance and counts
// as they were. A video good also returns false, because GrantVideoItem settles it.
bool ShopData::BuyItem(const DRShopData& data, int32_t count) {
    std::shared_ptr<RoleData> role = PlayerData::RoleData;
    // The counts are kept in this object but the payment comes from the role in play, so both must
    // belong together. Otherwise one role would pay for another's purchase.
    if (!role || role->ShopData.get() != this) {
        Platform::Log::Error("BuyItem: shop item {0} is bought for a role not in play; nothing is changed.", data.Id);
        return false;
    }
    // Good 1000 has a second daily limit besides its own DailyLimit. It is counted in GameData,
    // and GrantVideoItem raises that count.
    if (data.Id == 1000 && GameData::GetTodayBuyDiamonNumber() >= GameData::MaxDailyDiamondNumber) {
        EquipTip::ShowTip("获取次数已达上限，请明日再来");
        return false;
    }
    // The limits come first: the shop offers a good whose day is used up with a count of 0, and the
    // player is told why.
    if (data.DailyLimit > 0 && GetShopItemBuyData(data.Id) >= data.DailyLimit) {
        EquipTip::ShowTip("今日次数已用完，请明日再来");
        return false;
    }
    if (count < 1) {
        Platform::Log::Error("BuyItem: {0} units of shop item {1} are refused.", count, data.Id);
        return false;
    }
    // The reward's row is needed for the quality shown in the announcement. It is looked up before
    // payment or video, so a missing row refuses the purchase while nothing has changed.
    const DRPropData* reward = FindRow("BuyItem", &Tables::DRPropDataTable, data.RewardType);
    if (!reward) return false;
    if (data.BuyType == BuyType::AD) {
        // The callback shares ownership of the role but holds the shop row by plain pointer, so
        // the row must stay in place until the video has ended.
        const DRShopData* row = &data;
        ADManager::ShowAD(ADType::Reward, [role, row, count] {
            if (role->ShopData) role->ShopData->GrantVideoItem(*row, count);
        });
        return false;
    }
    // The amount is worked out before the price is taken, so a product that does not fit cannot
    // leave a player who paid without the good.
    const std::optional<int64_t> amount = Price(data.Reward, count);
    if (!amount) {
        Platform::Log::Error("BuyItem: {0} × {1} of shop item {2} does not fit; nothing is changed.", data.Reward, count, data.Id);
        return false;
    }
    // A BuyType outside the three cases leaves payWith at None, and the payment block below is
    // skipped.
    PropType payWith = PropType::None;
    const char* shortTip = nullptr;
    switch (data.BuyType) {
        case BuyType::Coin: payWith = PropType::Gold, shortTip = "<color=#F75826>金币</color>不足"; break;
        case BuyType::SourceGem: payWith = PropType::SoulStone, shortTip = "魂石不足"; break;
        case BuyType::Diamond: payWith = PropType::Diamond, shortTip = "<color=#F75826>钻石</color>不足"; break;
        default: break;
    }
    if (payWith != PropType::None) {
        // The price covers the whole count: a cost of 30 for 4 units needs 120, and a balance of
        // 119 is refused with the tip of that currency.
        const std::optional<int64_t> price = Price(data.Cost, count);
        if (!price) {
            Platform::Log::Error("BuyItem: the price {0} × {1} of shop item {2} does not fit; nothing is changed.", data.Cost, count,
                                 data.Id);
            return false;
        }
        if (role->GetPropCount(payWith) < *price) {
            EquipTip::ShowTip(shortTip);
            return false;
        }
        role->UpdatePropCount(payWith, -*price, false, true);
    }
    RecordItemBuyData(data.Id, count);
    role->UpdatePropCount(data.RewardType, *amount, false, true);
    SendShopView({RewardViewData::Create(reward->Quality, data.ItemIcon, StaticUtility::LongToString_C(*amount, 3))});
    if (data.RewardType == PropType::PetCrystal || data.RewardType == PropType::HighPetCrystal)
        RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::PETEVOLUTION);
    return true;
}

// Settles a video purchase started by BuyItem. The player may have switched roles while the video
// ran, so the role in play is checked again; if it no longer owns this record, neither counts nor
// reward change.
void ShopData::GrantVideoItem(const DRShopData& data, int32_t count) {
    std::shared_ptr<RoleData> role = PlayerData::RoleData;
    if (!role || role->ShopData.get() != this) {
        Platform::Log::Error("The video of shop item {0} completed for a role not in play; nothing is granted.", data.Id);
        return;
    }
    const DRPropData* reward = FindRow("BuyItem", &Tables::DRPropDataTable, data.RewardType);
    if (!reward) return;
    role->AddTodayADNumber();
    // The video is counted before n is read, so the first one already earns the addition. With
    // Reward 100 and RewardAdd 20 the first video gives 120 and the second 140.
    RecordItemADData(data.Id);
    RecordItemBuyData(data.Id, count);
    const int64_t n = GetShopItemADData(data);
    const int64_t amount = static_cast<int64_t>(data.Reward) + static_cast<int64_t>(data.RewardAdd) * n;
    role->UpdatePropCount(data.RewardType, amount, false, true);
    // Feeds the daily count that BuyItem tests for good 1000.
    if (data.Id == 1000) GameData::UpdateBuyDiamondNumber();
    SendShopView({RewardViewData::Create(reward->Quality, data.ItemIcon, StaticUtility::LongToString_C(amount, 3))});
}

void ShopData::BuyEquipBox(const DRShopData& data, int32_t count) {
    if (count < 1) {
        Platform::Log::Error("BuyEquipBox: {0} boxes of shop item {1} are refused.", count, data.Id);
        return;
    }
    std::shared_ptr<RoleData> role = PlayerData::RoleData;
    if (!role || role->ShopData.get() != this) {
        Platform::Log::Error("BuyEquipBox: boxes are bought for a role not in play; nothing is changed.");
        return;
    }
    if (role->BackpackIsFull()) {
        EquipTip::ShowTip("背包已满");
        return;
    }
    const std::optional<int64_t> price = Price(data.Cost, count);
    if (!price) {
        Platform::Log::Error("BuyEquipBox: the price {0} × {1} does not fit; nothing is changed.", data.Cost, count);
        return;
    }
    // Boxes are paid in soul stones here; the BuyType of the row is not consulted.
    if (role->GetPropCount(PropType::SoulStone) < *price) {
        EquipTip::ShowTip("魂石不足");
        return;
    }
    const std::optional<EquipType> type = BoxEquipType(data.RewardType);
    if (!type) {
        Platform::Log::Error("BuyEquipBox: shop item {0} gives {1}, not an equipment box; nothing is changed.", data.Id,
                             data.RewardType);
        return;
    }
    // Every box is drawn before anything is paid, so a box without rows fails the whole purchase.
    struct Draw {
        // One drawn box, held between the draw and the payment. Row points into the equipment
        // table, so a draw copies no table data.
        EquipQuality Quality;
        const DREquip* Row;
    };
    std::vector<Draw> draws;
    // The reservation is capped so that a huge count does not claim its memory at once. The vector
    // still grows past it when more boxes are drawn.
    draws.reserve(static_cast<size_t>(std::min(count, GameLogic::EquipData::BackpackCapacity * 10)));
    try {
        const DREquipTable& equips = ConfigSystem::Instance().Tables().DREquipTable();
        for (int32_t i = 0; i < count; ++i) {
            // The quality is rolled anew for each box from the weights of SoulStoneBox; then a row
            // of that quality, the box's type and the role's career is picked.
            const EquipQuality quality = StaticUtility::GetRandomItemWeightDic(Constant::Play::SoulStoneBox);
            draws.push_back({quality, &equips.GetRandomQualityEquipTypeEquip(role->Career, quality, *type)});
        }
    } catch (const std::exception& e) {
        Platform::Log::Error("BuyEquipBox: a box of shop item {0} has no equipment to give ({1}); nothing is paid.", data.Id,
                             e.what());
        return;
    }
    role->UpdatePropCount(PropType::SoulStone, -*price, false, false);
    RewardViewList records;
    for (const Draw& draw : draws) {
        // The item is created with the role's level at the moment of purchase. Ten boxes make ten
        // items and ten records of "1", not one record of "10".
        auto item = std::make_shared<GameLogic::EquipData::EquipItemData>(draw.Row->Id, draw.Quality, role->Level, false);
        role->AddEquipToBackpack(item, false, true);
        records.push_back(RewardViewData::Create(draw.Quality, draw.Row->Icon, "1"));
    }
    SendShopView(std::move(records));
}

// False means either that the reward was taken already or that no role is in play. In the second
// case the flag stays unset, so the reward can still be claimed later.
bool RewardData::GetSignInReward(const SignInRewardConfig& config) {
    if (SignInReward) return false;
    RoleData* role = RuleSupport::RoleInPlay("GetSignInReward");
    if (!role) return false;
    SignInReward = true;
    role->UpdatePropCount(config.Type, config.Number, false, true);
    return true;
}

// Rewards claimed with and without a video are kept in separate lists, so one dungeon level can be
// claimed once in each: level 5 taken without a video still leaves its video reward open.
bool RewardData::GetChallengeReward(bool isAD, int32_t dungeonLevel, const ChallengeRewardData& data) {
    std::vector<int32_t>& claimed = isAD ? ADChallengeReward : ChallengeReward;
    if (std::find(claimed.begin(), claimed.end(), dungeonLevel) != claimed.end()) return false;
    RoleData* role = RuleSupport::RoleInPlay("GetChallengeReward");
    if (!role) return false;
    claimed.push_back(dungeonLevel);
    role->UpdatePropCount(data.Type, data.Value, false, true);
    return true;
}

bool RoleData::UpgradeOfflineRewardLevel() {
    // The entry at a level is the price of leaving it, so the top level is the last index. With 5
    // entries, levels 0 to 3 can be raised and 4 is refused. The size is made signed before
    // subtracting 1, so an empty list gives -1 and refuses every level.
    if (OfflineLevel < 0 || OfflineLevel >= static_cast<int32_t>(OfflineNeedDiamond.size()) - 1) {
        Platform::Log::Error("UpgradeOfflineRewardLevel: offline level {0} cannot be raised.", OfflineLevel);
        return false;
    }
    const int64_t price = OfflineNeedDiamond[static_cast<size_t>(OfflineLevel)];
    if (GetPropCount(PropType::Diamond) < price) {
        EquipTip::ShowTip("道具数量不足");
        return false;
    }
    ++OfflineLevel;
    UpdatePropCount(PropType::Diamond, -price, false, true);
    return true;
}

// Raises the role's own count and the one in GameData, then marks the pass bonus for a new check.
// The role's count stops at INT32_MAX.
void RoleData::AddTodayADNumber() {
    if (ADNumber < INT32_MAX) ++ADNumber;
    GameData::AddADNumber();
    RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::PASSBONUS);
}

}  // namespace GameLogic
