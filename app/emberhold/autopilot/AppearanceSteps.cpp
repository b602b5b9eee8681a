// The autopilot on the appearance screen: every costume obtained is unlocked while the gold allows
// and worn where its slot shows none; once a day a worn dyeable look gets one dye, paid with the
// video. Clicks only; the screen's rules decide.
#include <string>

#include "app/emberhold/AutopilotKit.h"
#include "platform/core/Format.h"
#include "platform/ui/UIColorPicker.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINode.h"
#include "src/battle/character/RoleView.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/ui/menu/UIMenuForm.h"

namespace GameMain {

using namespace Platform;
using namespace Pilot;

namespace {

constexpr const char* FormPath = "UIClothForm/Panel";
constexpr const char* PickerPath = "UIClothForm/m_ColorPicker";
constexpr const char* OpenButton = "UIMenuForm/m_DropDownObj/m_ClothBtn";
constexpr const char* DropDownButton = "UIMenuForm/m_DropDownBtn";
// The step runs before the upgrade screens, the pets and the shop, each of which keeps its own
// margin: a costume's bonus lasts, so the costumes obtained have the first call on the gold and keep
// none back.
constexpr int64_t UnlockGold = GameLogic::RoleData::UnlockEquipNeedGold;

std::string TabPath(int tab) { return Format("UIClothForm/Panel/m_Toggles/Tab{0}", tab); }
std::string ItemPath(int index) { return Format("UIClothForm/Panel/m_ScrollView/Content/VieItem_{0}", index + 1); }

const GameLogic::EquipType Slots[] = {GameLogic::EquipType::Head, GameLogic::EquipType::Shoulder, GameLogic::EquipType::Hand,
                                     GameLogic::EquipType::Shoes, GameLogic::EquipType::Armor, GameLogic::EquipType::Belt};

bool CanUnlock(const GameLogic::RoleData& role) {
    if (RoleGold() < UnlockGold) return false;
    for (const auto& [id, state] : role.EquipStateData)
        if (state == GameLogic::RewardType::Unlock) return true;
    return false;
}

// A slot showing no costume while one of its costumes is unlocked.
bool CanWear(const GameLogic::RoleData& role) {
    for (GameLogic::EquipType slot : Slots) {
        if (role.ClothViewData.contains(slot)) continue;
        for (const auto& [id, state] : role.EquipStateData) {
            if (state != GameLogic::RewardType::Claimed) continue;
            const GameLogic::DREquip* row = GameLogic::ConfigSystem::Instance().Tables().DREquipTable().GetOrDefault(id);
            if (row && row->EquipType == slot) return true;
        }
    }
    return false;
}

// The hair holds a record once the avatar has been drawn; a dye is due while none was used today.
bool CanDye(const GameLogic::RoleData& role) {
    return role.ToDayDyeNumber >= GameLogic::RoleData::DyeMaxNumber && role.BodyViewData.contains(GameLogic::BodyPart::Hair);
}

Task<bool> Click(const std::string& path) {
    if (!UIDriver::IsVisible(path)) co_return false;
    const bool clicked = co_await UIDriver::ClickAsync(path);
    co_await UIDriver::WaitFramesAsync(2);
    co_return clicked;
}

// Each costume tab: unlock what is ready, then wear the first unlocked costume of a bare slot.
Task<> TendCostumes() {
    const auto& role = GameLogic::PlayerData::RoleData;
    for (int tab = 0; tab < 6 && role; ++tab) {
        co_await Click(TabPath(tab));
        const GameLogic::EquipType slot = Slots[tab];
        for (int index = 0; UIDriver::IsVisible(ItemPath(index)); ++index) {
            UINode* node = UIDriver::Find(ItemPath(index));
            UINode* lock = node ? node->FindDeep("m_UnlockObj") : nullptr;
            UINode* worn = node ? node->FindDeep("m_EquipedObj") : nullptr;
            const bool ready = lock && lock->ActiveInHierarchy();
            const bool bare = !role->ClothViewData.contains(slot);
            if (!ready && !bare) continue;
            co_await Click(ItemPath(index));
            if (ready && RoleGold() >= UnlockGold &&
                co_await Click(std::string(FormPath) + "/m_UnlockObj"))
                if (!(lock && lock->ActiveInHierarchy())) Count("costumes");
            const bool wearable = UIDriver::GetText(std::string(FormPath) + "/m_EquipImg/m_EquipTxt") == "穿戴";
            if (!role->ClothViewData.contains(slot) && wearable && !(worn && worn->ActiveInHierarchy()) &&
                co_await Click(std::string(FormPath) + "/m_EquipImg"))
                Count("costumesWorn");
        }
    }
}

// One dye of the worn hair: a colour from the palette, paid with the video.
Task<> DyeHair() {
    if (!co_await Click("UIClothForm/Panel/Modes/m_BodyToggle")) co_return;
    co_await Click(TabPath(0));
    if (!UIDriver::IsInteractable(std::string(FormPath) + "/m_ColorBtn")) co_return;
    co_await Click(std::string(FormPath) + "/m_ColorBtn");
    if (!co_await WaitFor([] { return UIDriver::IsVisible(PickerPath); }, 5.0)) co_return;
    co_await Click(std::string(PickerPath) + "/Panel/Palette");
    const auto& role = GameLogic::PlayerData::RoleData;
    const int before = role ? role->ToDayDyeNumber : 0;
    const std::string pay = std::string(PickerPath) + "/Panel/m_ADColorBtn";
    if (UIDriver::IsInteractable(pay) && co_await Click(pay)) {
        // The video plays before the dye is paid; the picker closes with it.
        co_await WaitFor([] { return !UIDriver::IsVisible(PickerPath); }, 90.0);
        if (role && role->ToDayDyeNumber < before) Count("dyes");
    }
    if (UIDriver::IsVisible(PickerPath)) co_await Click(std::string(PickerPath) + "/Panel/m_CloseColorPickerBtn");
}

// The report's counts of costumes obtained and of those still waiting for their unlock, as they
// stand at the last menu visit (a count only adds, so each visit adds the change).
void ReportCostumes(const GameLogic::RoleData& role) {
    static int s_Obtained = 0, s_Waiting = 0;
    int obtained = 0, waiting = 0;
    for (const auto& [id, state] : role.EquipStateData) {
        const GameLogic::DREquip* row = GameLogic::ConfigSystem::Instance().Tables().DREquipTable().GetOrDefault(id);
        if (!row || row->Qualitys.empty() || row->Qualitys.front() < GameLogic::EquipQuality::Epic ||
            row->EquipType > GameLogic::EquipType::Belt)
            continue;
        if (state != GameLogic::RewardType::Lock) ++obtained;
        if (state == GameLogic::RewardType::Unlock) ++waiting;
    }
    Count("costumesObtained", obtained - s_Obtained);
    Count("costumesWaiting", waiting - s_Waiting);
    if (obtained != s_Obtained || waiting != s_Waiting)
        Say(Format("autopilot: costumes: {0} obtained, {1} waiting; gold {2}", obtained, waiting, RoleGold()));
    s_Obtained = obtained;
    s_Waiting = waiting;
}

Task<bool> AppearanceStep() {
    const auto& role = GameLogic::PlayerData::RoleData;
    if (!role || !MenuShown() || role->DungeonLevel < GameLogic::UIMenuForm::ClothLevel) co_return true;
    ReportCostumes(*role);
    if (!CanUnlock(*role) && !CanWear(*role) && !CanDye(*role)) co_return true;
    if (!UIDriver::IsVisible(OpenButton)) co_await Click(DropDownButton);
    if (!co_await Click(OpenButton)) co_return false;
    if (!co_await WaitFor([] { return UIDriver::IsVisible(FormPath); }, ScreenWaitSeconds)) co_return false;
    co_await TendCostumes();
    if (CanDye(*role)) co_await DyeHair();
    Shot("appearance");
    co_await CloseForm("UIClothForm");
    ReportCostumes(*role);
    co_return true;
}

const bool registered = RegisterMenuStep(20, "appearance", [] { return AppearanceStep(); });

}  // namespace
}  // namespace GameMain
