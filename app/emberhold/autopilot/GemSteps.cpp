// The gem screen as a steady player takes it: every empty socket of an unlocked type filled while
// the debris pays for it (the gem the page offers first), then the lowest gem raised while the
// debris pays for its next level. By clicks only; counts "gemsSocketed" and "gemsUpgraded".
#include <optional>
#include <string>
#include <vector>

#include "app/emberhold/AutopilotKit.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/tasks/Task.h"
#include "platform/ui/UIDriver.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/ui/menu/UIMenuForm.h"

namespace GameMain {
namespace {

using Platform::Format;
using Platform::Task;
using Platform::UIDriver;
using GameLogic::EquipType;
using GameLogic::GemData;
using GameLogic::PropType;

constexpr const char* GemForm = "UIGemForm";
constexpr int MaxUpgradesAVisit = 40;

struct Socket {
    EquipType Type = EquipType::Head;
    int Index = 0;
    int Count = 0;
};

int64_t Debris() {
    const auto& role = GameLogic::PlayerData::RoleData;
    return role ? role->GetPropCount(PropType::GemDebris) : 0;
}

// The sockets of the types the role has unlocked, in the screen's list order.
std::vector<Socket> UnlockedSockets() {
    std::vector<Socket> out;
    const auto& role = GameLogic::PlayerData::RoleData;
    if (!role || !role->GemData) return out;
    for (const auto& [type, sockets] : role->GemData->EquipGemDatas) {
        const GameLogic::DREquipTypeGem* row = nullptr;
        try {
            row = GameLogic::ConfigSystem::Instance().Tables().DREquipTypGemTable().GetOrDefault(type);
        } catch (const std::exception& e) {
            Platform::Log::Error("Autopilot: the gem socket table cannot be read: {0}", e.what());
        }
        if (!row || role->DungeonLevel < row->UnlockLevel) continue;
        for (size_t i = 0; i < sockets.size(); ++i) out.push_back({type, static_cast<int>(i), static_cast<int>(sockets.size())});
    }
    return out;
}

const GemData::PosGemData* GemAt(const Socket& s) {
    const auto& role = GameLogic::PlayerData::RoleData;
    if (!role || !role->GemData) return nullptr;
    auto it = role->GemData->EquipGemDatas.find(s.Type);
    if (it == role->GemData->EquipGemDatas.end() || s.Index >= static_cast<int>(it->second.size())) return nullptr;
    return it->second[static_cast<size_t>(s.Index)].get();
}

std::optional<Socket> FirstEmpty() {
    for (const Socket& s : UnlockedSockets())
        if (!GemAt(s)) return s;
    return std::nullopt;
}

std::optional<Socket> LowestGem() {
    std::optional<Socket> lowest;
    for (const Socket& s : UnlockedSockets()) {
        const GemData::PosGemData* gem = GemAt(s);
        if (gem && gem->GemLevel < GemData::MaxGemLevel && (!lowest || gem->GemLevel < GemAt(*lowest)->GemLevel)) lowest = s;
    }
    return lowest;
}

bool CanSocket() { return FirstEmpty() && Debris() >= GemData::GetGemCost; }

bool CanUpgrade() {
    std::optional<Socket> s = LowestGem();
    if (!s) return false;
    return Debris() >= GemData::UpgradeGemCost[static_cast<size_t>(GemAt(*s)->GemLevel - 1)];
}

// The slot that shows a socket: three sockets in slots 0, 1 and 3, two in slots 0 and 2.
std::string SlotPath(const Socket& s) {
    const int slot = s.Count >= 3 ? (s.Index == 2 ? 3 : s.Index) : (s.Index == 1 ? 2 : 0);
    return Format("UIGemForm/Panel/Sockets/m_GemItems/GemSlot{0}_Socket{1}", slot, s.Index);
}

// Each co_await stands alone in its statement: the compiler mishandles temporaries of awaits
// inside a short-circuit condition.
Task<bool> Click(std::string path) {
    const bool clicked = co_await UIDriver::ClickAsync(std::move(path));
    co_await UIDriver::WaitSecondsAsync(0.1f);
    co_return clicked;
}

Task<bool> Choose(Socket s) {
    const bool type = co_await Click(Format("UIGemForm/Panel/m_EquipScroll/Content/EquipGem_{0}", Platform::EnumToText(s.Type)));
    if (!type) co_return false;
    co_return co_await Click(SlotPath(s));
}

Task<bool> OpenGemScreen() {
    if (!UIDriver::IsVisible("UIMenuForm/m_DropDownObj/m_GemBtn")) co_await Click("UIMenuForm/m_DropDownBtn");
    const bool clicked = co_await Click("UIMenuForm/m_DropDownObj/m_GemBtn");
    if (!clicked) co_return false;
    co_return co_await Pilot::WaitFor([] { return UIDriver::IsVisible("UIGemForm/Panel"); }, Pilot::ScreenWaitSeconds);
}

// Fills the first empty unlocked socket with the page's first offer; whether it was filled.
Task<bool> SocketOne() {
    const Socket s = *FirstEmpty();
    const bool chosen = co_await Choose(s);
    if (!chosen) co_return false;
    const bool page = co_await Click("UIGemForm/Panel/Sockets/m_AddGemObj/m_AddGemBtn");
    if (!page) co_return false;
    Pilot::Shot("gempage");
    co_await Click("UIGemForm/m_GemsPage/Panel/m_ConfirmAddGemBtn");
    co_return GemAt(s) != nullptr;
}

// Raises the lowest gem one level; whether it rose.
Task<bool> UpgradeOne() {
    const Socket s = *LowestGem();
    const int before = GemAt(s)->GemLevel;
    const bool chosen = co_await Choose(s);
    if (!chosen) co_return false;
    const bool page = co_await Click("UIGemForm/Panel/Sockets/m_GemBtnsObj/m_OpenUpgradeBtn");
    if (!page) co_return false;
    Pilot::Shot("gemupgrade");
    co_await Click("UIGemForm/m_UpgradePage/Panel/m_UpgradeGemBtn");
    const bool rose = GemAt(s) && GemAt(s)->GemLevel > before;
    // The page hides itself at the top level; otherwise it is closed for the next gem.
    if (UIDriver::IsVisible("UIGemForm/m_UpgradePage")) co_await Click("UIGemForm/m_UpgradePage/Panel/m_UpgradePageCloseBtn");
    co_return rose;
}

Task<bool> TendGems() {
    const auto& role = GameLogic::PlayerData::RoleData;
    if (!role || role->DungeonLevel < GameLogic::UIMenuForm::GemLevel || !Pilot::MenuShown()) co_return true;
    if (!CanSocket() && !CanUpgrade()) co_return true;
    const bool open = co_await OpenGemScreen();
    if (!open) co_return false;
    co_await UIDriver::WaitSecondsAsync(0.3f);
    Pilot::Shot("gem");
    int socketed = 0, upgraded = 0;
    while (CanSocket()) {
        const bool done = co_await SocketOne();
        if (!done) break;
        ++socketed;
    }
    for (int i = 0; i < MaxUpgradesAVisit && CanUpgrade(); ++i) {
        const bool done = co_await UpgradeOne();
        if (!done) break;
        ++upgraded;
    }
    // A page left open by a refusal is closed with the screen.
    if (UIDriver::IsVisible("UIGemForm/m_GemsPage")) co_await Click("UIGemForm/m_GemsPage/Panel/m_GemsPageCloseBtn");
    if (UIDriver::IsVisible("UIGemForm/m_UpgradePage")) co_await Click("UIGemForm/m_UpgradePage/Panel/m_UpgradePageCloseBtn");
    Pilot::Count("gemsSocketed", socketed);
    Pilot::Count("gemsUpgraded", upgraded);
    int filled = 0;
    const std::vector<Socket> unlocked = UnlockedSockets();
    for (const Socket& s : unlocked) filled += GemAt(s) ? 1 : 0;
    Pilot::Say(Format("autopilot: gems {0} socketed, {1} upgraded; {2} of {3} unlocked sockets filled, {4} debris left", socketed, upgraded,
                      filled, unlocked.size(), Debris()));
    co_await Pilot::CloseForm(GemForm);
    co_return true;
}

const bool registered = Pilot::RegisterMenuStep(40, "gems", [] { return TendGems(); });

}  // namespace
}  // namespace GameMain
