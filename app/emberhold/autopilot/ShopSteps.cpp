// The autopilot in the shop, as a steady player, by clicks: the video goods while they are offered,
// what gold buys (common materials, and magic stones for the next amplify step) within the day's
// limits keeping a reserve; for diamonds the prop that raises the followed pet's quality when none is
// left, the skill stones the next skill enhancement lacks, and with what is left above a reserve
// (the first offline level's price until it is bought) bags of gold; and equipment boxes
// for soul stones for the weakest slot while the backpack has room.
#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/emberhold/AutopilotKit.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/Camera.h"
#include "platform/ui/UIDriver.h"
#include "src/config/ConfigSystem.h"
#include "src/data/GameData.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/MediationRewardAD.h"
#include "src/ui/menu/UIMenuForm.h"
#include "src/ui/upgrade/EnchantAmplifyForms.h"

namespace GameMain {
namespace {

using namespace Platform;
using namespace Pilot;
using GameLogic::BuyType;
using GameLogic::DRShopData;
using GameLogic::PropType;

constexpr const char* ShopForm = "UIShopForm";
constexpr const char* BuyPage = "UIShopForm/m_BuyPage";
constexpr const char* CountPath = "m_BuyPage/Panel/m_ItemNumber";
constexpr const char* RemovePath = "m_BuyPage/Panel/m_RemoveBtn";
constexpr const char* AddPath = "m_BuyPage/Panel/m_AddBtn";
constexpr const char* ConfirmPath = "m_BuyPage/Panel/m_BuyBtn";
// The touch of the taps beside a popup, apart from the mouse and the UI driver's own.
constexpr int TapPointer = 8;
// Gold kept back for the upgrades and pet levels.
constexpr int64_t GoldReserve = 200000;
// Boxes bought at one visit, and the backpack they may fill to (the equipment step clears above 80
// at the next visit; the dungeon refuses from 110).
constexpr int BoxesPerVisit = 5;
constexpr int BoxBackpackLimit = 95;
// Goods that gold buys for a steady player.
constexpr PropType GoldGoods[] = {PropType::CommonMat, PropType::MagicStone};
// Diamonds kept once the first offline levels are bought (none: they buy gold); bags of gold
// bought per visit at most.
constexpr int64_t DiamondReserve = 0;
constexpr int CheapOfflineLevels = 1;
constexpr int GoldBagsPerVisit = 20;
constexpr int SkillStonePacksPerVisit = 10;
// The box of each slot, in the shop table's order from 2000.
constexpr GameLogic::EquipType BoxSlots[] = {
    GameLogic::EquipType::Weapon, GameLogic::EquipType::SubWeapon, GameLogic::EquipType::Head, GameLogic::EquipType::Armor,
    GameLogic::EquipType::Shoulder, GameLogic::EquipType::Belt, GameLogic::EquipType::Hand, GameLogic::EquipType::Shoes,
    GameLogic::EquipType::Ring, GameLogic::EquipType::Necklace};
constexpr int FirstBoxId = 2000;

std::vector<const DRShopData*> Rows() {
    std::vector<const DRShopData*> rows;
    try {
        for (const DRShopData* row : GameLogic::ConfigSystem::Instance().Tables().DRShopDataTable().DataList())
            if (row && row->Id < FirstBoxId) rows.push_back(row);
    } catch (const std::exception& e) {
        Log::Warning("Autopilot: the shop table cannot be read: {0}", e.what());
    }
    return rows;
}

const DRShopData* BoxRow(int id) {
    try {
        return GameLogic::ConfigSystem::Instance().Tables().DRShopDataTable().GetOrDefault(id);
    } catch (const std::exception&) {
        return nullptr;
    }
}

int Bought(int id) {
    const auto& role = GameLogic::PlayerData::RoleData;
    return role && role->ShopData ? role->ShopData->GetShopItemBuyData(id) : 0;
}

int64_t Held(PropType type) {
    const auto& role = GameLogic::PlayerData::RoleData;
    return role ? role->GetPropCount(type) : 0;
}

int LeftToday(const DRShopData& row) { return row.DailyLimit > 0 ? row.DailyLimit - Bought(row.Id) : 20; }

bool VideoOffered(const DRShopData& row) {
    if (row.BuyType != BuyType::AD || LeftToday(row) <= 0) return false;
    return row.Id != 1000 || GameLogic::GameData::GetTodayBuyDiamonNumber() < GameLogic::GameData::MaxDailyDiamondNumber;
}

// Packs of a good that make up `need` of it.
int64_t PacksFor(int64_t need, const DRShopData& row) { return row.Reward > 0 && need > 0 ? (need + row.Reward - 1) / row.Reward : 0; }

// How many of a gold good to buy now: within the day's limit and the gold above the reserve; magic
// stones only once amplify is open and only what its next step lacks.
int GoldCount(const DRShopData& row) {
    if (row.BuyType != BuyType::Coin || row.Cost <= 0) return 0;
    if (std::find(std::begin(GoldGoods), std::end(GoldGoods), row.RewardType) == std::end(GoldGoods)) return 0;
    const int64_t spare = RoleGold() - GoldReserve;
    if (spare < row.Cost) return 0;
    int64_t wanted = 20;
    if (row.RewardType == PropType::MagicStone) {
        const auto& role = GameLogic::PlayerData::RoleData;
        if (!role || role->DungeonLevel < GameLogic::UIMenuForm::SuitLevel) return 0;
        wanted = PacksFor(GameLogic::UIAmplifyForm::MagicStoneCost - Held(PropType::MagicStone), row);
    }
    return static_cast<int>(std::min<int64_t>({spare / row.Cost, LeftToday(row), wanted}));
}

// Whether to buy one of a diamond good now: the prop that raises the followed pet's quality, while
// none is held and the pet is below the top quality. One a visit: the pet step spends what arrives
// before the next.
int DiamondCount(const DRShopData& row) {
    if (row.BuyType != BuyType::Diamond || row.Cost <= 0 || row.Reward <= 0) return 0;
    const auto& role = GameLogic::PlayerData::RoleData;
    const GameLogic::PetData::PetItemData* pet = role && role->PetData ? role->PetData->FollowingPet() : nullptr;
    if (!pet || pet->PetQuality >= GameLogic::PetData::MaxPetQuality) return 0;
    const GameLogic::DRPet* petRow = nullptr;
    try {
        petRow = GameLogic::ConfigSystem::Instance().Tables().DRPetTable().GetOrDefault(pet->PetId);
    } catch (const std::exception&) {
        return 0;
    }
    if (!petRow || petRow->UpgradeProp != row.RewardType || Held(row.RewardType) > 0) return 0;
    return LeftToday(row) > 0 && Held(PropType::Diamond) >= row.Cost ? 1 : 0;
}

// Skill stones for diamonds: what the cheapest next skill enhancement lacks, from the diamonds the
// pet's prop leaves.
int SkillStoneCount(const DRShopData& row, int64_t diamonds) {
    if (row.BuyType != BuyType::Diamond || row.RewardType != PropType::SkillStone || row.Cost <= 0) return 0;
    const int64_t packs = PacksFor(NextSkillEnhanceCost() - Held(PropType::SkillStone), row);
    return static_cast<int>(std::clamp<int64_t>(std::min<int64_t>(packs, diamonds / row.Cost), 0, SkillStonePacksPerVisit));
}

// The diamonds a steady player keeps: the first offline level's price until it is bought, else the
// reserve.
int64_t KeptDiamonds() {
    const auto& role = GameLogic::PlayerData::RoleData;
    if (role && role->OfflineLevel >= 0 && role->OfflineLevel < CheapOfflineLevels)
        return GameLogic::RoleData::OfflineNeedDiamond[static_cast<size_t>(role->OfflineLevel)];
    return DiamondReserve;
}

// Every purchase of this visit by row: the gold goods; for diamonds the pet's prop first, then
// skill stones, then bags of gold with the rest above the kept diamonds.
std::map<int, int> PurchasePlan(const std::vector<const DRShopData*>& rows) {
    std::map<int, int> plan;
    int64_t diamonds = Held(PropType::Diamond);
    for (const DRShopData* row : rows)
        if (const int n = row->BuyType == BuyType::Diamond ? DiamondCount(*row) : GoldCount(*row); n > 0) {
            plan[row->Id] = n;
            if (row->BuyType == BuyType::Diamond) diamonds -= n * row->Cost;
        }
    // While the next enhancement lacks stones, the diamonds are kept for them: bags of gold bought
    // with the change below a pack's price left the stones short for good, piling up unspent.
    bool stonesShort = false;
    for (const DRShopData* row : rows) {
        if (row->BuyType != BuyType::Diamond || row->RewardType != PropType::SkillStone || row->Cost <= 0) continue;
        const int n = SkillStoneCount(*row, diamonds);
        if (n > 0) {
            plan[row->Id] = n;
            diamonds -= n * row->Cost;
        }
        stonesShort = stonesShort || Held(PropType::SkillStone) + static_cast<int64_t>(n) * row->Reward < NextSkillEnhanceCost();
    }
    const int64_t spare = stonesShort ? 0 : diamonds - KeptDiamonds();
    for (const DRShopData* row : rows)
        if (row->BuyType == BuyType::Diamond && row->RewardType == PropType::Gold && row->Cost > 0 && spare >= row->Cost) {
            plan[row->Id] = static_cast<int>(std::min<int64_t>(spare / row->Cost, GoldBagsPerVisit));
            break;
        }
    return plan;
}

// The box of the slot worn weakest (empty first), and how many of it to buy now.
std::pair<int, int> BoxChoice() {
    const auto& role = GameLogic::PlayerData::RoleData;
    if (!role || !role->EquipData) return {0, 0};
    int best = -1;
    int weakest = INT_MAX;
    for (int i = 0; i < static_cast<int>(std::size(BoxSlots)); ++i) {
        auto it = role->EquipData->EquipedData.find(BoxSlots[i]);
        const int quality = it == role->EquipData->EquipedData.end() || !it->second ? -1 : static_cast<int>(it->second->Quality);
        if (quality < weakest) {
            weakest = quality;
            best = i;
        }
    }
    const DRShopData* row = best < 0 ? nullptr : BoxRow(FirstBoxId + best);
    if (!row || row->Cost <= 0) return {0, 0};
    const int64_t affordable = Held(PropType::SoulStone) / row->Cost;
    const int room = BoxBackpackLimit - BackpackSize();
    return {row->Id, static_cast<int>(std::max<int64_t>(0, std::min<int64_t>({affordable, room, BoxesPerVisit})))};
}

int ShownCount() {
    const std::string text = UIDriver::GetText(CountPath);
    return text.empty() ? -1 : std::atoi(text.c_str());
}

// Brings the buy page's count to n with its remove and add buttons (a good without a daily limit
// opens at one).
Task<bool> CountTo(int n) {
    for (int i = 0; i < 40 && ShownCount() > n && UIDriver::IsInteractable(RemovePath); ++i) co_await UIDriver::ClickAsync(RemovePath);
    for (int i = 0; i < 40 && ShownCount() >= 0 && ShownCount() < n && UIDriver::IsInteractable(AddPath); ++i) co_await UIDriver::ClickAsync(AddPath);
    co_return ShownCount() == n;
}

// A tap on the dimming mask at the screen's left edge, beside the popup's panel (which takes the
// clicks at the centre).
Task<> TapBesidePopup() {
    const Vector2 at{12.0f, static_cast<float>(Screen::Height()) * 0.5f};
    Input::Instance().TouchDown(TapPointer, at);
    co_await UIDriver::WaitFramesAsync(2);
    Input::Instance().TouchUp(TapPointer, at);
    co_await UIDriver::WaitFramesAsync(2);
}

// The reward popup of a purchase, closed by a tap on its mask.
Task<> ClosePopup() {
    std::function<bool()> shown = [] { return UIDriver::IsVisible("UIRewardForm"); };
    if (!co_await WaitFor(shown, 5.0)) co_return;
    co_await UIDriver::WaitSecondsAsync(0.5f);
    Shot("shoppopup");
    co_await TapBesidePopup();
    std::function<bool()> gone = [] { return !UIDriver::IsVisible("UIRewardForm"); };
    co_await WaitFor(gone, 5.0);
}

// One good on the buy page: opened, counted down to n, confirmed; whether the day's count rose.
Task<bool> BuyOnPage(std::string button, int id, int n, bool box) {
    if (!co_await UIDriver::ClickAsync(button)) co_return false;
    std::function<bool()> page = [] { return UIDriver::IsVisible(BuyPage); };
    if (!co_await WaitFor(page, 5.0)) co_return false;
    const bool counted = co_await CountTo(n);
    Shot(box ? "shopboxbuy" : "shopbuy");
    if (!counted) {
        co_await UIDriver::ClickAsync("m_BuyPage/Panel/m_BuyPageCloseBtn");
        co_return false;
    }
    const int before = box ? BackpackSize() : Bought(id);
    co_await UIDriver::ClickAsync(ConfirmPath);
    std::function<bool()> done = [box, id, before] { return (box ? BackpackSize() : Bought(id)) > before; };
    const bool ok = co_await WaitFor(done, 5.0);
    if (ok) co_await ClosePopup();
    co_return ok;
}

bool HasWork() {
    const std::vector<const DRShopData*> rows = Rows();
    for (const DRShopData* row : rows)
        if (VideoOffered(*row)) return true;
    return !PurchasePlan(rows).empty() || BoxChoice().second > 0;
}

Task<bool> ShopStep() {
    if (!GameLogic::PlayerData::RoleData || !HasWork()) co_return true;
    if (!co_await UIDriver::ClickAsync("UIMenuForm/BottomBar/m_ShopBtn")) co_return false;
    std::function<bool()> open = [] { return UIDriver::IsVisible("UIShopForm/Panel"); };
    if (!co_await WaitFor(open, ScreenWaitSeconds)) co_return false;
    co_await UIDriver::WaitSecondsAsync(0.3f);
    Shot("shop");
    int videos = 0, buys = 0, boxes = 0;

    // Videos, each watched to its end (the reward comes then).
    for (const DRShopData* row : Rows()) {
        for (int tries = 0; VideoOffered(*row) && tries < row->DailyLimit + 2; ++tries) {
            std::function<bool()> loaded = [] { return GameLogic::MediationRewardAD::HaveAD; };
            if (!co_await WaitFor(loaded, 15.0)) break;
            const int before = Bought(row->Id);
            if (!co_await UIDriver::ClickAsync(Format("ShopItem_{0}/m_Button", row->Id))) break;
            std::function<bool()> paid = [id = row->Id, before] { return Bought(id) > before; };
            if (!co_await WaitFor(paid, 30.0)) break;
            ++videos;
            co_await ClosePopup();
        }
    }
    // Gold and diamond goods, the whole count at once.
    for (const auto& [id, n] : PurchasePlan(Rows())) {
        const int64_t diamonds = Held(PropType::Diamond);
        if (co_await BuyOnPage(Format("ShopItem_{0}/m_Button", id), id, n, false)) {
            ++buys;
            if (diamonds > Held(PropType::Diamond)) Count("shopDiamondsSpent", static_cast<int>(diamonds - Held(PropType::Diamond)));
        }
    }
    // Boxes for the weakest slot.
    const std::pair<int, int> box = BoxChoice();
    const int boxId = box.first, boxCount = box.second;
    if (boxCount > 0 && co_await UIDriver::ClickAsync("UIShopForm/Panel/m_Toggles/Tab_2")) {
        co_await UIDriver::WaitSecondsAsync(0.3f);
        Shot("shopboxes");
        if (co_await BuyOnPage(Format("EquipBox_{0}/m_Button", boxId), boxId, boxCount, true)) boxes += boxCount;
    }
    Count("shopVideos", videos);
    Count("shopPurchases", buys);
    Count("shopBoxes", boxes);
    Say(Format("autopilot: shop: {0} videos, {1} purchases, {2} boxes; gold {3}, diamonds {4}, soul stones {5}", videos, buys, boxes,
               RoleGold(), Held(PropType::Diamond), Held(PropType::SoulStone)));
    co_await CloseForm(ShopForm);
    co_return true;
}

// Magic stones for the next amplify step, bought before amplifying (33) from the gold that step and
// one more need: at the shop's own turn (100) forging and enchanting had taken the gold, and the
// stones an hour brings (100-400) never made up a 500-stone step.
int MagicStoneTopUp(const DRShopData& row) {
    const auto& role = GameLogic::PlayerData::RoleData;
    if (!role || role->DungeonLevel < GameLogic::UIMenuForm::SuitLevel) return 0;
    if (row.BuyType != BuyType::Coin || row.RewardType != PropType::MagicStone || row.Cost <= 0) return 0;
    const int64_t packs = PacksFor(GameLogic::UIAmplifyForm::MagicStoneCost - Held(PropType::MagicStone), row);
    const int64_t gold = RoleGold() - 2 * static_cast<int64_t>(GameLogic::UIAmplifyForm::GoldCost);
    return static_cast<int>(std::clamp<int64_t>(std::min<int64_t>({packs, gold / row.Cost, LeftToday(row)}), 0, 20));
}

Task<bool> MagicStoneStep() {
    const DRShopData* row = nullptr;
    int n = 0;
    for (const DRShopData* r : Rows())
        if ((n = MagicStoneTopUp(*r)) > 0) {
            row = r;
            break;
        }
    if (!row) co_return true;
    if (!co_await UIDriver::ClickAsync("UIMenuForm/BottomBar/m_ShopBtn")) co_return false;
    std::function<bool()> open = [] { return UIDriver::IsVisible("UIShopForm/Panel"); };
    if (!co_await WaitFor(open, ScreenWaitSeconds)) co_return false;
    co_await UIDriver::WaitSecondsAsync(0.3f);
    if (co_await BuyOnPage(Format("ShopItem_{0}/m_Button", row->Id), row->Id, n, false)) Count("shopPurchases");
    co_await CloseForm(ShopForm);
    co_return true;
}

const bool registered = RegisterMenuStep(100, "shop", [] { return ShopStep(); });
const bool magicRegistered = RegisterMenuStep(32, "magic stones", [] { return MagicStoneStep(); });

}  // namespace

namespace Pilot {

int64_t NextSkillEnhanceCost() {
    const auto& role = GameLogic::PlayerData::RoleData;
    if (!role) return 0;
    int64_t cheapest = 0;
    try {
        for (const GameLogic::DRSkill* skill : GameLogic::ConfigSystem::Instance().Tables().DRSkillTable().DataList()) {
            if (!skill || skill->CareerLimit != role->Career || skill->SkillType != 0 || skill->SkillGroup >= 3) continue;
            if (!role->SkillData.contains(skill->Id)) continue;
            const int level = role->SkillEnhanceData.contains(skill->Id) ? role->SkillEnhanceData.at(skill->Id) : 0;
            if (level < 0 || level >= GameLogic::SkillData::MaxEnhanceLevel) continue;
            const int64_t cost = GameLogic::SkillData::EnhanceSkillCost[static_cast<size_t>(level)];
            if (cheapest == 0 || cost < cheapest) cheapest = cost;
        }
    } catch (const std::exception& e) {
        Log::Warning("Autopilot: the skill table cannot be read: {0}", e.what());
    }
    return cheapest;
}

}  // namespace Pilot
}  // namespace GameMain
