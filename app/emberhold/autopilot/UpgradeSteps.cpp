// The autopilot on the upgrade screens, as a steady player at each menu visit, by clicks only:
// enhance the slots, lowest level first, keeping one step's price in gold; raise the amplify
// entries, lowest first, and enable one active entry; later (after crafting, casting and refining)
// forge the slots and feed the spare Legend-or-better items of each slot to its enchantment (taking
// a better value of a held property), keeping gold for the dearer screens. Steps and gold
// spent per screen go into the report.
#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/emberhold/AutopilotKit.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Format.h"
#include "platform/framework/UIFormManager.h"
#include "platform/tasks/Task.h"
#include "platform/ui/UIDriver.h"
#include "src/config/ConfigRows.h"
#include "src/config/ConfigSystem.h"
#include "src/data/EquipData.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/data/RolePropertyManager.h"
#include "src/ui/equip/EquipCells.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/menu/UIMenuForm.h"
#include "src/ui/upgrade/EnchantAmplifyForms.h"
#include "src/ui/upgrade/UpgradeForms.h"

namespace GameMain {
namespace {

using namespace Platform;
using namespace Pilot;
using GameLogic::EquipQuality;
using GameLogic::EquipType;
using GameLogic::PropType;

// Steps per screen and visit, so that the battles keep most of the time.
constexpr int StepsPerVisit = 40;

std::shared_ptr<GameLogic::RoleData> Role() { return GameLogic::PlayerData::RoleData; }
int Cleared() { return Role() ? Role()->DungeonLevel : 0; }
int64_t Held(PropType type) { return Role() ? Role()->GetPropCount(type) : 0; }

// Opens a screen from the menu's drop-down; whether it came up.
Task<bool> OpenFromMenu(std::string button, std::string form) {
    if (!MenuShown()) co_return false;
    if (!UIDriver::IsVisible("UIMenuForm/m_DropDownObj")) {
        co_await UIDriver::ClickAsync("UIMenuForm/m_DropDownBtn");
        co_await UIDriver::WaitSecondsAsync(0.2f);
    }
    if (!co_await UIDriver::ClickAsync("UIMenuForm/m_DropDownObj/" + button)) co_return false;
    std::function<bool()> shown = [form] { return UIDriver::IsVisible(form); };
    const bool open = co_await WaitFor(shown, ScreenWaitSeconds);
    if (open) co_await UIDriver::WaitSecondsAsync(0.3f);
    co_return open;
}

GameLogic::EquipData::ItemPtr Worn(EquipType type) { return GameLogic::UpgradeScreens::Worn(type); }

// Gold that enchanting keeps for the dearer upgrades (enhance, cast, craft, the shop's magic stones)
// once enhancing is open: feeding every spare item at 30,000 each would leave those none.
constexpr int64_t UpgradeGoldReserve = 400000;
int64_t KeptForUpgrades() { return Cleared() >= GameLogic::UIMenuForm::EnhanceLevel ? UpgradeGoldReserve : 0; }

// Gold and steps spent on one screen, reported when the screen closes.
struct Spent {
    std::string Screen;
    int64_t GoldBefore = RoleGold();
    int Steps = 0;
    ~Spent() {
        if (Steps == 0) return;
        Count(Screen + "Steps", Steps);
        Count(Screen + "Gold", static_cast<int>(std::min<int64_t>(std::max<int64_t>(GoldBefore - RoleGold(), 0), std::numeric_limits<int>::max())));
    }
};

// ---- Forge ----

Task<bool> ForgeStep() {
    const auto role = Role();
    if (!role || !role->ForgeData || Cleared() < GameLogic::UIMenuForm::ForgeLevel) co_return true;
    // The next step of a slot that may be forged and is paid for with one more step's price left.
    auto price = [](EquipType type) -> const GameLogic::DRForge* {
        const int level = GameLogic::UpgradeScreens::ForgeLevel(type);
        if (level >= GameLogic::ForgeData::MaxForgeLevel) return nullptr;
        return GameLogic::ConfigSystem::Instance().Tables().DRForgeTable().GetOrDefault(level);
    };
    auto next = [&price]() -> std::optional<EquipType> {
        std::optional<EquipType> best;
        for (EquipType type : GameLogic::EquipData::SlotOrder) {
            const auto worn = Worn(type);
            const GameLogic::DRForge* row = price(type);
            if (!worn || worn->Quality < EquipQuality::Inherit || !row) continue;
            if (RoleGold() < 2LL * row->CostGold || Held(row->CostPropType) < row->CostPropNumber) continue;
            if (!best || GameLogic::UpgradeScreens::ForgeLevel(type) < GameLogic::UpgradeScreens::ForgeLevel(*best)) best = type;
        }
        return best;
    };
    if (!next()) co_return true;
    if (!co_await OpenFromMenu("m_ForgeBtn", "UIForgeForm")) co_return false;
    Spent spent{"forge"};
    std::optional<EquipType> shown;
    for (std::optional<EquipType> type = next(); type && spent.Steps < StepsPerVisit; type = next()) {
        if (shown != type) {
            co_await UIDriver::ClickAsync("UIForgeForm/Panel/Rows/m_ViewItems/" + ToText(*type));
            shown = type;
        }
        const int before = GameLogic::UpgradeScreens::ForgeLevel(*type);
        if (!co_await UIDriver::ClickAsync("m_InforObj/m_ForgeBtn") || GameLogic::UpgradeScreens::ForgeLevel(*type) <= before) break;
        if (spent.Steps++ == 0) Shot("forge");
    }
    co_await CloseForm("UIForgeForm");
    co_return true;
}

// ---- Enhance ----

Task<bool> EnhanceStep() {
    const auto role = Role();
    if (!role || !role->EnhanceData || Cleared() < GameLogic::UIMenuForm::EnhanceLevel) co_return true;
    // The cheapest material held that pays the slot's next step, or None.
    auto material = [](EquipType type) {
        const int level = GameLogic::UpgradeScreens::ShownEnhanceLevel(type);
        for (PropType mat : GameLogic::UpgradeScreens::EnhanceMaterials())
            if (Held(mat) >= GameLogic::EnhanceData::GetEnhanceNeedMat(mat, level)) return mat;
        return PropType::None;
    };
    auto next = [&material]() -> std::optional<EquipType> {
        std::optional<EquipType> best;
        for (EquipType type : GameLogic::EquipData::SlotOrder) {
            const auto worn = Worn(type);
            const int level = GameLogic::UpgradeScreens::ShownEnhanceLevel(type);
            if (!worn || worn->Quality < EquipQuality::Mythic || level >= GameLogic::EnhanceData::MaxEnhanceLevel) continue;
            if (RoleGold() < 2 * GameLogic::EnhanceData::GetNeedGold(level) || material(type) == PropType::None) continue;
            if (!best || level < GameLogic::UpgradeScreens::ShownEnhanceLevel(*best)) best = type;
        }
        return best;
    };
    if (!next()) co_return true;
    if (!co_await OpenFromMenu("m_EnhanceBtn", "UIEnhanceForm")) co_return false;
    Spent spent{"enhance"};
    std::optional<EquipType> shown;
    PropType chosen = PropType::None;
    for (std::optional<EquipType> type = next(); type && spent.Steps < StepsPerVisit; type = next()) {
        if (shown != type) {
            co_await UIDriver::ClickAsync("UIEnhanceForm/Panel/Rows/m_ViewItems/" + ToText(*type));
            shown = type;
        }
        const PropType mat = material(*type);
        if (mat != chosen) {
            co_await UIDriver::ClickAsync("m_InforObj/m_MatToggle");
            co_await UIDriver::WaitSecondsAsync(0.1f);
            if (!co_await UIDriver::ClickAsync("m_MatList/Mat_" + ToText(mat))) break;
            chosen = mat;
            if (spent.Steps == 0) Shot("enhance");
        }
        const int before = GameLogic::UpgradeScreens::ShownEnhanceLevel(*type);
        if (!co_await UIDriver::ClickAsync("m_InforObj/m_EnhanceBtnObj") || GameLogic::UpgradeScreens::ShownEnhanceLevel(*type) <= before) break;
        ++spent.Steps;
    }
    co_await CloseForm("UIEnhanceForm");
    co_return true;
}

// ---- Enchanting ----

// Backpack items the enchanting screen lists for a slot that a player would spare: not locked, of
// the role's career and no better than the item worn there.
bool Spare(const GameLogic::EquipData::EquipItemData& item) {
    const GameLogic::DREquip* row = GameLogic::EquipScreens::RowOf(item);
    if (!row || item.IsLock || !GameLogic::EquipScreens::FitsCareer(*row)) return false;
    if (item.Quality < EquipQuality::Legend || item.CraftLevel != 0 || item.ImmortalTypes || item.IsSuit()) return false;
    const auto worn = Worn(row->EquipType);
    return worn && worn->GetPower() >= item.GetPower();
}

int SpareCount(EquipType type) {
    const auto role = Role();
    if (!role || !role->EquipData) return 0;
    int n = 0;
    for (const auto& item : role->EquipData->BackpackItems)
        if (item && item->EquipType() == type && Spare(*item)) ++n;
    return n;
}

GameLogic::UIEnchantingForm* EnchantingForm() {
    GameLogic::UGuiForm* form = nullptr;
    GameLogic::UIExtension::TryGetUIForm(UIFormManager::Instance(), GameLogic::UIFormId::UIEnchantingForm, form);
    return dynamic_cast<GameLogic::UIEnchantingForm*>(form);
}

Task<bool> EnchantStep() {
    const auto role = Role();
    const int64_t reserve = 2LL * GameLogic::EnchantingData::EnchantingGoldNumber + KeptForUpgrades();
    if (!role || Cleared() < GameLogic::UIMenuForm::ExtractLevel || RoleGold() < reserve) co_return true;
    bool any = false;
    for (EquipType type : GameLogic::EquipData::SlotOrder) any = any || SpareCount(type) > 0;
    if (!any) co_return true;
    if (!co_await OpenFromMenu("m_ExtractBtn", "UIEnchantingForm")) co_return false;
    if (UIDriver::IsVisible("m_EnchantingFormTipObj/Box/m_TipCloseBtn")) co_await UIDriver::ClickAsync("m_EnchantingFormTipObj/Box/m_TipCloseBtn");
    Spent spent{"enchant"};
    for (EquipType type : GameLogic::EquipData::SlotOrder) {
        if (SpareCount(type) == 0 || spent.Steps >= StepsPerVisit) continue;
        co_await UIDriver::ClickAsync("Details/m_EquipTypeToggle");
        co_await UIDriver::WaitSecondsAsync(0.1f);
        co_await UIDriver::ClickAsync("m_EquipsToggles/" + ToText(type));
        co_await UIDriver::WaitSecondsAsync(0.2f);
        for (int cell = 1; spent.Steps < StepsPerVisit && RoleGold() >= reserve;) {
            GameLogic::UIEnchantingForm* form = EnchantingForm();
            if (!form) break;
            // The first listed item that is spare (the list is sorted; upgrades come first).
            const auto& listed = form->Feedable();
            while (cell <= static_cast<int>(listed.size()) && !Spare(*listed[static_cast<size_t>(cell - 1)])) ++cell;
            if (cell > static_cast<int>(listed.size())) break;
            if (!co_await UIDriver::ClickAsync(Format("Content/PackViewItemPrefab_{0}", cell))) break;
            std::function<bool()> details = [] { return UIDriver::IsVisible("UIEquipInforForm"); };
            if (!co_await WaitFor(details, 5.0)) break;
            co_await UIDriver::WaitSecondsAsync(0.3f);
            const std::string view = UIDriver::IsVisible("m_EquipInforViews/View1/m_BtnsObject/m_SelectBtn") ? "View1" : "View0";
            if (!co_await UIDriver::ClickAsync("m_EquipInforViews/" + view + "/m_BtnsObject/m_SelectBtn")) {
                co_await CloseForm("UIEquipInforForm");
                break;
            }
            std::function<bool()> closed = [] { return !UIDriver::IsVisible("UIEquipInforForm"); };
            co_await WaitFor(closed, 5.0);
            if (!UIDriver::IsInteractable("Details/m_EnchantingBtn")) break;
            const int before = BackpackSize();
            co_await UIDriver::ClickAsync("Details/m_EnchantingBtn");
            if (BackpackSize() >= before) break;
            if (spent.Steps++ == 0) Shot("enchanting");
            // A better value for a property the enchantment holds replaces it.
            form = EnchantingForm();
            if (form && form->Drawn().Property != GameLogic::PropertyType::None && !form->Drawn().IsNew) {
                Shot("enchanting_drawn");
                const auto slot = form->Page() ? form->Page()->GetData(type) : nullptr;
                if (slot && slot->PropertyValues.contains(form->Drawn().Property) &&
                    slot->PropertyValues.at(form->Drawn().Property) < form->Drawn().Value)
                    for (size_t i = 0; i < GameLogic::UIEnchantingForm::PropertyLabels; ++i)
                        if (form->ReplaceObj(i) && form->ReplaceObj(i)->ActiveInHierarchy()) {
                            co_await UIDriver::ClickAsync(Format("m_PropertyTxts/Line{0}/Replace", i));
                            Count("enchantReplaces");
                            break;
                        }
            }
        }
    }
    co_await CloseForm("UIEnchantingForm");
    co_return true;
}

// ---- Amplify ----

Task<bool> AmplifyStep() {
    const auto role = Role();
    constexpr int64_t Gold = GameLogic::UIAmplifyForm::GoldCost;
    constexpr int64_t Stones = GameLogic::UIAmplifyForm::MagicStoneCost;
    if (!role || Cleared() < GameLogic::UIMenuForm::SuitLevel) co_return true;
    auto affordable = [] { return RoleGold() >= 2 * Gold && Held(PropType::MagicStone) >= Stones; };
    const bool enable = role->AmplifySkill == 0 && !role->AmplifyData.empty();
    if (!affordable() && !enable) co_return true;
    if (!co_await OpenFromMenu("m_SuitBtn", "UIAmplifyForm")) co_return false;
    GameLogic::UGuiForm* found = nullptr;
    GameLogic::UIExtension::TryGetUIForm(UIFormManager::Instance(), GameLogic::UIFormId::UIAmplifyForm, found);
    auto* form = dynamic_cast<GameLogic::UIAmplifyForm*>(found);
    if (!form) co_return false;
    Spent spent{"amplify"};
    // The lowest entry below its cap.
    auto next = [form, &role]() -> GameLogic::AmplifyViewItem* {
        GameLogic::AmplifyViewItem* best = nullptr;
        auto level = [&role](int id) { return role->AmplifyData.contains(id) ? role->AmplifyData.at(id) : 0; };
        for (GameLogic::AmplifyViewItem* item : form->Items()) {
            const GameLogic::DRSkill* row = item->Config();
            if (!row || (row->SkillNumber > 0 && level(item->Id()) >= row->SkillNumber)) continue;
            if (!best || level(item->Id()) < level(best->Id())) best = item;
        }
        return best;
    };
    GameLogic::AmplifyViewItem* shown = nullptr;
    for (GameLogic::AmplifyViewItem* item = next(); item && affordable() && spent.Steps < StepsPerVisit; item = next()) {
        if (item != shown) {
            co_await UIDriver::ClickAsync(Format("m_Items/Amplify_{0}", item->Id()));
            shown = item;
        }
        const int before = role->AmplifyData.contains(item->Id()) ? role->AmplifyData.at(item->Id()) : 0;
        if (!co_await UIDriver::ClickAsync("m_Btns/m_UpBtn") || role->AmplifyData.at(item->Id()) <= before) break;
        if (spent.Steps++ == 0) Shot("amplify");
    }
    // One active entry fights with the role: the first raised one, once.
    if (role->AmplifySkill == 0)
        for (GameLogic::AmplifyViewItem* item : form->Items()) {
            const GameLogic::DRSkill* row = item->Config();
            if (!row || row->SkillHandle.empty() || !role->AmplifyData.contains(item->Id())) continue;
            co_await UIDriver::ClickAsync(Format("m_Items/Amplify_{0}", item->Id()));
            if (UIDriver::IsVisible("m_Btns/m_EnableBtn") && co_await UIDriver::ClickAsync("m_Btns/m_EnableBtn")) Count("amplifyEnabled");
            break;
        }
    co_await CloseForm("UIAmplifyForm");
    co_return true;
}

// The attack the equipment screen shows, once per visit, so a run's log tells what the upgrades gave.
Task<bool> AttackLine() {
    if (GameLogic::PlayerData::PropertyManager)
        Say(Format("autopilot: attack {0}", static_cast<int64_t>(GameLogic::PlayerData::PropertyManager->GetProperty(
                                                GameLogic::PropertyType::Attack, true))));
    co_return true;
}

// Forging and enchanting after enhancing, amplifying, crafting, casting and refining (31-70): their
// many cheap steps would otherwise leave the dearer ones no gold.
const bool forgeRegistered = RegisterMenuStep(72, "forge", [] { return ForgeStep(); });
const bool enhanceRegistered = RegisterMenuStep(31, "enhance", [] { return EnhanceStep(); });
const bool enchantRegistered = RegisterMenuStep(75, "enchant", [] { return EnchantStep(); });
const bool amplifyRegistered = RegisterMenuStep(33, "amplify", [] { return AmplifyStep(); });
const bool attackRegistered = RegisterMenuStep(34, "attack", [] { return AttackLine(); });

}  // namespace
}  // namespace GameMain
