// The autopilot on the pet screen, as a steady player, by clicks: the best owned pet followed and
// levelled while the gold allows (keeping a reserve), its quality raised while the prop is held,
// and the pets' auto-resolve switched on for common and rare pickups.
#include <algorithm>
#include <functional>
#include <string>
#include <tuple>

#include "app/emberhold/AutopilotKit.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"

namespace GameMain {
namespace {

using namespace Platform;
using namespace Pilot;
using GameLogic::EquipQuality;
using GameLogic::PetData;

constexpr const char* PetForm = "UIPetForm";
constexpr const char* Details = "UIPetForm/Panel/Details";
// The dungeon level whose first clear opens the pets.
constexpr int PetOpenLevel = 10;
// Gold kept back for the upgrades (the shop keeps more back: pet levels come first).
constexpr int64_t GoldReserve = 50000;
// Levelable refuses a pet at this level, and the levelling loop in PetStep uses the same number as
// its bound on clicks.
constexpr int MaxPetLevel = 50;
// ResolveSet wants both of these present; PetStep ticks the matching two toggles by name, so a
// quality added here needs its toggle there too.
constexpr EquipQuality ResolvedQualities[] = {EquipQuality::Common, EquipQuality::Rare};

// Null stands for both an id without a row and a table that throws, so callers need only one test.
const GameLogic::DRPet* PetRow(int id) {
    try {
        return GameLogic::ConfigSystem::Instance().Tables().DRPetTable().GetOrDefault(id);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// A borrowed pointer: the role keeps ownership, and null means there is no role or no pet data.
PetData* Pets() {
    const auto& role = GameLogic::PlayerData::RoleData;
    return role ? role->PetData.get() : nullptr;
}

// The owned pet a steady player follows: the best row quality, then stars, then level.
PetData::PetItemData* BestPet() {
    PetData* pets = Pets();
    if (!pets) return nullptr;
    PetData::PetItemData* best = nullptr;
    // Reads the row without a null test, so it may only be called for pets that passed the PetRow
    // check in the loop below. Tuples compare left to right, and the negated id settles full ties
    // for the lower id: with ids 4 and 7 otherwise equal, -4 beats -7 and pet 4 wins whatever the
    // map order.
    auto rank = [](const PetData::PetItemData& pet) {
        const GameLogic::DRPet* row = PetRow(pet.PetId);
        return std::make_tuple(static_cast<int>(row->Quality), pet.PetQuality, pet.PetLevel, -pet.PetId);
    };
    for (auto& [id, pet] : pets->Pets) {
        if (!pet || !PetRow(id)) continue;
        if (!best || rank(*pet) > rank(*best)) best = pet.get();
    }
    return best;
}

// The cost is looked up by the pet's current level. -1 marks a missing row or an unreadable table,
// which Levelable rejects, so it is never taken for a price.
int64_t LevelCost(int level) {
    try {
        const GameLogic::DRPetUpgrade* row = GameLogic::ConfigSystem::Instance().Tables().DRPetUpgradeTable().GetOrDefault(level);
        return row ? row->Cost : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

// The pet must stay below the role's own level, and the reserve must survive the payment: at a
// cost of 3000, 53000 gold is enough and 52999 is not.
bool Levelable(const PetData::PetItemData& pet) {
    const auto& role = GameLogic::PlayerData::RoleData;
    const int64_t cost = LevelCost(pet.PetLevel);
    return role && pet.PetLevel < MaxPetLevel && pet.PetLevel < role->Level && cost >= 0 && RoleGold() - cost >= GoldReserve;
}

// One held prop is enough to pass. The tests run in this order so that role and row are known to
// be non-null before they are read.
bool Upgradable(const PetData::PetItemData& pet) {
    const auto& role = GameLogic::PlayerData::RoleData;
    const GameLogic::DRPet* row = PetRow(pet.PetId);
    return role && row && pet.PetQuality < PetData::MaxPetQuality && role->GetPropCount(row->UpgradeProp) > 0;
}

// Without pet data this answers true, meaning there is nothing to switch on.
bool ResolveSet() {
    const PetData* pets = Pets();
    if (!pets) return true;
    for (EquipQuality q : ResolvedQualities)
        if (std::find(pets->ResolveQualities.begin(), pets->ResolveQualities.end(), q) == pets->ResolveQualities.end()) return false;
    return true;
}

// The grid cell that shows the pet (by its icon); empty when it is not shown.
std::string CellOf(int petId) {
    const GameLogic::DRPet* row = PetRow(petId);
    if (!row) return {};
    const std::string icon = Format("Pet_{0}_Icon", row->AssetName);
    // Cells count from 1, and the first missing one ends the search, so at most 16 are looked at.
    for (int n = 1; n <= 16; ++n) {
        const std::string cell = Format("m_ScrollView/Content/PetItem_{0}", n);
        UINode* node = UIDriver::Find(cell + "/m_Icon");
        if (!node) break;
        if (auto* image = node->GetComponent<UIImage>(); image && image->SpriteName() == icon) return cell;
    }
    return {};
}

Task<bool> OpenPetScreen() {
    const std::string button = "UIMenuForm/m_DropDownObj/m_PetBtn";
    if (!UIDriver::IsVisible(button)) {
        co_await UIDriver::ClickAsync("UIMenuForm/m_DropDownBtn");
        co_await UIDriver::WaitSecondsAsync(0.3f);
    }
    if (!co_await UIDriver::ClickAsync(button)) co_return false;
    // The condition is a named local so that it lives in the coroutine's frame for the whole wait.
    std::function<bool()> open = [] { return UIDriver::IsVisible("UIPetForm/Panel"); };
    co_return co_await WaitFor(open, ScreenWaitSeconds);
}

// Returns true when there was nothing to do or the visit ran to its end, false when the screen did
// not open or the pet's cell could not be clicked.
Task<bool> PetStep() {
    const auto& role = GameLogic::PlayerData::RoleData;
    if (!role || role->DungeonLevel < PetOpenLevel || !Pets()) co_return true;
    // This pointer into the role's pet data is kept across the awaits below, so each check after a
    // click reads the current level and quality through it. It relies on the pet's entry staying
    // in place during the visit.
    PetData::PetItemData* best = BestPet();
    if (!best) co_return true;
    const int bestId = best->PetId;
    const bool follow = Pets()->EquipPetId != bestId;
    // Decided from data alone, before any click, so a visit with no work never opens the screen.
    if (!follow && !Levelable(*best) && !Upgradable(*best) && ResolveSet()) co_return true;
    if (!co_await OpenPetScreen()) co_return false;
    co_await UIDriver::WaitSecondsAsync(0.3f);
    Shot("pets");

    // The pet's cell is clicked before any button under Details, because everything below is
    // judged by this pet's numbers.
    const std::string cell = CellOf(bestId);
    if (cell.empty() || !co_await UIDriver::ClickAsync(cell)) {
        Log::Warning("Autopilot: pet {0} is not shown on the pet screen.", bestId);
        co_await CloseForm(PetForm);
        co_return false;
    }
    co_await UIDriver::WaitSecondsAsync(0.2f);
    if (Pets()->EquipPetId != bestId) {
        co_await UIDriver::ClickAsync(Format("{0}/m_FollowObj/m_FollowBtnImg", Details));
        // The click alone proves nothing; the follow is counted only once the data names this pet.
        if (Pets()->EquipPetId == bestId) {
            Count("petFollows");
            Say(Format("autopilot: pets: following pet {0}", bestId));
        }
    }
    int levels = 0;
    // Levelable is asked again each round because gold and level change with each success. A pet
    // at 12 under a role at 15, with ample gold, gives three rounds and stops at 15.
    for (int i = 0; i < MaxPetLevel && Levelable(*best); ++i) {
        const int before = best->PetLevel;
        // A click that fails or leaves the level unchanged ends the loop, so a refusal is not
        // clicked again and again.
        if (!co_await UIDriver::ClickAsync(Format("{0}/m_LevelUpBtn", Details)) || best->PetLevel <= before) break;
        ++levels;
    }
    int ups = 0;
    // The order of the test matters: the upgrade page is opened only when a quality step is
    // possible, and the close click below then belongs to an opened page.
    if (Upgradable(*best) && co_await UIDriver::ClickAsync(Format("{0}/m_UpgradeObj/m_OpenUpgradeBtn", Details))) {
        co_await UIDriver::WaitSecondsAsync(0.2f);
        Shot("petquality");
        for (int i = 0; i < PetData::MaxPetQuality && Upgradable(*best); ++i) {
            const int before = best->PetQuality;
            if (!co_await UIDriver::ClickAsync("UIPetForm/m_UpgradePageObj/Panel/m_UpgradeBtn") || best->PetQuality <= before) break;
            ++ups;
        }
        co_await UIDriver::ClickAsync("UIPetForm/m_UpgradePageObj/Panel/m_UpgradePageObjCloseBtn");
    }
    if (!ResolveSet() && co_await UIDriver::ClickAsync(Format("{0}/m_OpenResolveBtn", Details))) {
        co_await UIDriver::WaitSecondsAsync(0.2f);
        for (const char* toggle : {"m_CommonToggle", "m_RareToggle"}) {
            const std::string path = Format("UIPetForm/m_AutoResolvePage/Panel/{0}", toggle);
            // A click flips the toggle, so one already ticked is left alone; clicking it would
            // switch that quality off.
            if (!UIDriver::IsVisible(path + "/Check")) co_await UIDriver::ClickAsync(path);
        }
        Shot("petresolve");
        // Counted from the stored qualities, not from the ticks on the page.
        if (ResolveSet()) Count("petResolveSwitches");
        co_await UIDriver::ClickAsync("UIPetForm/m_AutoResolvePage/Panel/m_AutoResolvePageCloseBtn");
    }
    Count("petLevels", levels);
    Count("petQualityUps", ups);
    Say(Format("autopilot: pets: pet {0} at level {1}, quality {2} ({3} levels, {4} stars this visit)", bestId, best->PetLevel,
               best->PetQuality, levels, ups));
    co_await CloseForm(PetForm);
    co_return true;
}

// The initializer registers the step during static initialization, so nothing here calls PetStep
// directly. Its 90 lies between the gem step's 40 and the settings step's 500.
const bool registered = RegisterMenuStep(90, "pets", [] { return PetStep(); });

}  // namespace
}  // namespace GameMain
