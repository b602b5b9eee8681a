// The autopilot on the item upgrade screens, as a steady player, by clicks: cast spare Legend and
// Inherit items while god stones allow, refine the weakest property of a worn level-50 item and
// keep a better roll, craft the worn Mythic items of level 50 and more. Each keeps gold for one
// more step in reserve and counts its steps and the gold it spent for the report.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "app/emberhold/AutopilotKit.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/engine/input/Input.h"
#include "platform/framework/UIFormManager.h"
#include "platform/ui/UIDriver.h"
#include "src/config/ConfigRows.h"
#include "src/config/ConfigSystem.h"
#include "src/data/EquipData.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/Constant.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/menu/UIMenuForm.h"
#include "src/ui/upgrade/UICastForm.h"
#include "src/ui/upgrade/UIRefineForm.h"

namespace GameMain {
namespace {

using namespace Platform;
using namespace Pilot;
using GameLogic::EquipQuality;
using GameLogic::PropType;
using ItemPtr = GameLogic::EquipData::ItemPtr;

constexpr const char* CastForm = "UICastForm";
constexpr const char* CraftForm = "UICraftForm";
constexpr const char* RefineForm = "UIRefineForm";
constexpr const char* RewardForm = "UIRewardForm";
// Steps per visit at most, so the battles go on.
constexpr int CastsPerVisit = 10;
constexpr int RollsPerVisit = 3;
// A property this near the top of its range is not worth more gold.
constexpr float GoodEnoughShare = 0.9f;
constexpr int CraftsPerItem = 3;
// Craft takes Mythic items of this level and more.
constexpr int CraftableLevel = 50;

GameLogic::RoleData* Role() { return GameLogic::PlayerData::RoleData.get(); }
int64_t Held(PropType type) { return Role() ? Role()->GetPropCount(type) : 0; }

template <class T>
T* OpenedForm(GameLogic::UIFormId id) {
    GameLogic::UGuiForm* form = nullptr;
    return GameLogic::UIExtension::TryGetUIForm(UIFormManager::Instance(), id, form) ? dynamic_cast<T*>(form) : nullptr;
}

// Opens a screen by its button in the menu's drop-down list.
Task<bool> OpenFromMenu(std::string button, std::string form) {
    if (!MenuShown()) co_return false;
    if (!UIDriver::IsVisible("UIMenuForm/m_DropDownObj")) {
        co_await UIDriver::ClickAsync("UIMenuForm/m_DropDownBtn");
        co_await UIDriver::WaitSecondsAsync(0.3f);
    }
    if (!co_await UIDriver::ClickAsync("UIMenuForm/m_DropDownObj/" + button)) co_return false;
    std::function<bool()> open = [form] { return UIDriver::IsVisible(form); };
    if (!co_await WaitFor(open, ScreenWaitSeconds)) co_return false;
    co_await UIDriver::WaitSecondsAsync(0.4f);
    co_return true;
}

// Closes the screen and folds the menu's drop-down list back, as it was before the step.
Task<> Leave(std::string form) {
    co_await CloseForm(form);
    if (UIDriver::IsVisible("UIMenuForm/m_DropDownObj")) {
        co_await UIDriver::ClickAsync("UIMenuForm/m_DropDownBtn");
        co_await UIDriver::WaitSecondsAsync(0.2f);
    }
}

// The reward popup closes when its mask is touched beside the popup's panel.
Task<> CloseReward() {
    std::function<bool()> shown = [] { return UIDriver::IsVisible(RewardForm) && UIDriver::IsVisible("UIPopupMaskForm/m_MaskBtn"); };
    if (!co_await WaitFor(shown, 3.0)) co_return;
    co_await UIDriver::WaitSecondsAsync(0.5f);
    const UINode* mask = UIDriver::Find("UIPopupMaskForm/m_MaskBtn");
    if (!mask) co_return;
    const Vector2 beside = mask->ScreenRect().Min() + Vector2{20.0f, 20.0f};
    Input::Instance().TouchDown(11, beside);
    co_await UIDriver::WaitFramesAsync(2);
    Input::Instance().TouchUp(11, beside);
    std::function<bool()> gone = [] { return !UIDriver::IsVisible(RewardForm); };
    if (!co_await WaitFor(gone, 3.0)) Log::Warning("Autopilot: the reward popup after a cast did not close.");
}

Task<bool> ClickCell(std::string form, int n) {
    const bool clicked = co_await UIDriver::ClickAsync(Format("{0}/Panel/BagArea/m_ScrollView/Content/PackViewItemPrefab_Refine_{1}", form, n));
    co_await UIDriver::WaitSecondsAsync(0.2f);
    co_return clicked;
}

// The grid cell showing candidate `index` (new items sit below the cells in view).
Task<const Platform::UINode*> ScrollToCell(std::string form, const GameLogic::ItemPickForm& pick, int index) {
    return ScrollToShown(Format("{0}/Panel/BagArea/m_ScrollView", form), pick.ScrollView(), index);
}

// ---- Cast ----

// A spare item worth casting: one the role can wear (another career's Mythic would be of no use).
bool Castable(const ItemPtr& item) {
    return item && !item->IsLock && (item->Quality == EquipQuality::Legend || item->Quality == EquipQuality::Inherit) &&
           FitsRole(*item);
}

bool HasCastCandidate() {
    if (!Role() || !Role()->EquipData) return false;
    return std::any_of(Role()->EquipData->BackpackItems.begin(), Role()->EquipData->BackpackItems.end(), Castable);
}

bool CanPayCast() {
    return Held(PropType::GodStone) >= GameLogic::Constant::Play::CastNeedNumber &&
           Held(PropType::Gold) >= 2 * static_cast<int64_t>(GameLogic::Constant::Play::CastNeedGold);
}

Task<bool> CastStep() {
    if (!Role() || Role()->DungeonLevel < GameLogic::UIMenuForm::CastLevel || !CanPayCast() || !HasCastCandidate()) co_return true;
    if (!co_await OpenFromMenu("m_CastBtn", CastForm)) co_return false;
    auto* form = OpenedForm<GameLogic::UICastForm>(GameLogic::UIFormId::UICastForm);
    int casts = 0;
    while (form && casts < CastsPerVisit && CanPayCast()) {
        // A spare item of level 50 first (its Mythic can be crafted and refined), then the strongest:
        // its cast is the Mythic most likely worth wearing. New items sit at the list's end, out of
        // view below the first cells, so the grid is scrolled to the one chosen.
        const auto& list = form->Candidates();
        auto better = [](const ItemPtr& a, const ItemPtr& b) {
            const bool a50 = a->EquipLevel >= CraftableLevel, b50 = b->EquipLevel >= CraftableLevel;
            return a50 != b50 ? a50 : a->GetPower() > b->GetPower();
        };
        auto next = list.end();
        for (auto it = list.begin(); it != list.end(); ++it)
            if (Castable(*it) && (next == list.end() || better(*it, *next))) next = it;
        if (next == list.end()) break;
        const ItemPtr chosen = *next;
        const Platform::UINode* cell = co_await ScrollToCell(CastForm, *form, static_cast<int>(next - list.begin()));
        if (!cell || !co_await UIDriver::ClickAsync(cell->Path())) break;
        co_await UIDriver::WaitSecondsAsync(0.2f);
        if (form->SelectEquip() != chosen) break;
        Shot("cast");
        const int64_t gold = RoleGold();
        const size_t before = form->Candidates().size();
        co_await UIDriver::ClickAsync("UICastForm/Panel/Details/m_InforObj/m_CastBtn");
        if (form->Candidates().size() >= before) break;
        ++casts;
        Count("castSteps");
        Count("castGold", static_cast<int>(gold - RoleGold()));
        co_await CloseReward();
    }
    if (casts > 0) Say(Format("autopilot: {0} items cast, {1} god stones left", casts, Held(PropType::GodStone)));
    co_await Leave(CastForm);
    co_return true;
}

// ---- Refine ----

// Where a value sits in its property's range at the item's quality: 0 at the bottom, 1 at the top.
std::optional<float> Share(GameLogic::PropertyType type, float value, EquipQuality quality) {
    const GameLogic::DRProperty* row =
        GameLogic::ConfigSystem::Instance().Tables().DRPropertyTable().GetOrDefault(GameLogic::UIRefineForm::GetProperty(type));
    if (!row) return std::nullopt;
    auto it = row->RandomMinMax.find(quality);
    if (it == row->RandomMinMax.end() || it->second.size() < 2 || it->second[1] <= it->second[0]) return std::nullopt;
    return (value - it->second[0]) / (it->second[1] - it->second[0]);
}

bool IsImmortal(const GameLogic::EquipData::EquipItemData& item, GameLogic::PropertyType type) {
    return item.ImmortalTypes && std::find(item.ImmortalTypes->begin(), item.ImmortalTypes->end(), type) != item.ImmortalTypes->end();
}

bool CanPayRoll() { return Held(PropType::Gold) >= 2 * GameLogic::EquipData::RefineNeedGold; }

Task<bool> RefineStep() {
    static int visits = 0;
    if (!Role() || Role()->DungeonLevel < GameLogic::UIMenuForm::RefineLevel || !CanPayRoll()) co_return true;
    const std::vector<ItemPtr> candidates = GameLogic::UIRefineForm::BuildCandidates();
    std::vector<int> worn;
    for (size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i]->IsEquiped) worn.push_back(static_cast<int>(i));
    if (worn.empty()) co_return true;
    if (!co_await OpenFromMenu("m_RefineBtn", RefineForm)) co_return false;
    auto* form = OpenedForm<GameLogic::UIRefineForm>(GameLogic::UIFormId::UIRefineForm);
    // The worn items take turns, one per visit.
    const int cell = worn[static_cast<size_t>(visits++) % worn.size()] + 1;
    if (!form || !co_await ClickCell(RefineForm, cell) || !form->SelectEquip()) {
        co_await Leave(RefineForm);
        co_return form != nullptr;
    }
    const ItemPtr item = form->SelectEquip();
    // The weakest shown property, unless the item is bound to its position already.
    int label = -1;
    float weakest = 2.0f;
    for (size_t i = 0; i < form->LabelPositions().size(); ++i) {
        const int position = form->LabelPositions()[i];
        const GameLogic::PropertyType type = item->GetIndexPropertyType(position);
        if (IsImmortal(*item, type)) continue;
        const std::optional<float> share = Share(type, item->PropertyValues.at(type), item->Quality);
        const bool pick = item->RefineIndex >= 0 ? position == item->RefineIndex : share && *share < weakest;
        if (pick) {
            label = static_cast<int>(i);
            weakest = share.value_or(0.0f);
        }
    }
    if (label >= 0 && item->RefineIndex < 0) {
        co_await UIDriver::ClickAsync(Format("UIRefineForm/Panel/Details/m_PropertiesTxt/Property{0}", label));
        co_await UIDriver::WaitSecondsAsync(0.2f);
    }
    if (label < 0 || form->PropertyIndex() < 0 || form->RandomTypes().empty()) {
        co_await Leave(RefineForm);
        co_return true;
    }
    Shot("refine_candidates");
    int rolls = 0;
    int saves = 0;
    while (rolls < RollsPerVisit && CanPayRoll() && weakest < GoodEnoughShare) {
        const int64_t gold = RoleGold();
        co_await UIDriver::ClickAsync("UIRefineForm/Panel/Details/m_BtnsObj/m_RefineBtn");
        co_await UIDriver::WaitSecondsAsync(0.2f);
        if (!form->NewProperty() || RoleGold() >= gold) break;
        ++rolls;
        Count("refineSteps");
        Count("refineGold", static_cast<int>(gold - RoleGold()));
        Shot("refine_result");
        const auto [type, value] = *form->NewProperty();
        const std::optional<float> share = Share(type, value, item->Quality);
        if (share && *share > weakest) {
            co_await UIDriver::ClickAsync("UIRefineForm/Panel/Details/m_BtnsObj/m_SaveObj");
            co_await UIDriver::WaitSecondsAsync(0.2f);
            weakest = *share;
            ++saves;
            Count("refineSaves");
        }
    }
    if (rolls > 0) Say(Format("autopilot: {0} refine rolls, {1} kept", rolls, saves));
    co_await Leave(RefineForm);
    co_return true;
}

// ---- Craft ----

Task<bool> CraftStep() {
    if (!Role() || Role()->DungeonLevel < GameLogic::UIMenuForm::CraftLevel) co_return true;
    const std::vector<ItemPtr> candidates = GameLogic::UICraftForm::BuildCandidates();
    auto affordable = [](const ItemPtr& item) {
        const int level = item->CraftLevel;
        if (level < 0 || level >= GameLogic::EquipData::CraftMaxLevel) return false;
        const auto step = static_cast<size_t>(level);
        const auto [mat, need] = item->GetCraftOtherMatNumber();
        // One more step's gold stays in reserve.
        return Held(PropType::Gold) >= 2 * GameLogic::EquipData::CraftNeedGold[step] &&
               Held(PropType::CraftStone) >= GameLogic::EquipData::CraftNeedStone[step] && Held(mat) >= need;
    };
    // The worn items first; with none of them craftable, the strongest spare Mythic the role can
    // wear (crafted, it may outgrow what is worn: cast Mythics often stay in the bag otherwise).
    bool worn = false;
    for (const ItemPtr& item : candidates) worn = worn || (item->IsEquiped && affordable(item));
    ItemPtr spare;
    if (!worn)
        for (const ItemPtr& item : candidates)
            if (!item->IsEquiped && FitsRole(*item) && affordable(item) && (!spare || item->GetPower() > spare->GetPower()))
                spare = item;
    if (!worn && !spare) co_return true;
    if (!co_await OpenFromMenu("m_CraftBtn", CraftForm)) co_return false;
    auto* form = OpenedForm<GameLogic::UICraftForm>(GameLogic::UIFormId::UICraftForm);
    int steps = 0;
    for (size_t i = 0; form && i < form->Candidates().size(); ++i) {
        const ItemPtr item = form->Candidates()[i];
        if (!affordable(item) || (spare ? item != spare : !item->IsEquiped)) continue;
        const Platform::UINode* cell = co_await ScrollToCell(CraftForm, *form, static_cast<int>(i));
        if (!cell || !co_await UIDriver::ClickAsync(cell->Path())) continue;
        co_await UIDriver::WaitSecondsAsync(0.2f);
        if (form->SelectEquip() != item) continue;
        Shot("craft");
        for (int n = 0; n < CraftsPerItem && affordable(item); ++n) {
            const int level = item->CraftLevel;
            const int64_t gold = RoleGold();
            co_await UIDriver::ClickAsync("UICraftForm/Panel/Details/m_BtnsObj/m_CraftObj");
            co_await UIDriver::WaitSecondsAsync(0.2f);
            if (item->CraftLevel != level + 1) break;
            ++steps;
            Count("craftSteps");
            Count("craftGold", static_cast<int>(gold - RoleGold()));
        }
    }
    if (steps > 0) Say(Format("autopilot: {0} craft steps", steps));
    co_await Leave(CraftForm);
    co_return true;
}

// After enhancing and amplifying (31, 33), before forging and enchanting (72, 75); casting before
// crafting, whose dear steps would otherwise take all the gold and leave the god stones unspent.
const bool castRegistered = RegisterMenuStep(35, "cast", [] { return CastStep(); });
const bool craftRegistered = RegisterMenuStep(36, "craft", [] { return CraftStep(); });
const bool refineRegistered = RegisterMenuStep(50, "refine", [] { return RefineStep(); });

}  // namespace
}  // namespace GameMain
