/*
 * Lets the player move peak points between property rows, then confirm, reset or rebirth. A row
 * keeps no count of its own: its buttons, input field and hold repeat write straight into the
 * role's PeakDotData, and the change event leads back through OnPeakDotChange to a redraw of every
 * row. m_LastValues holds the allotment that closing the screen returns to, so each step that
 * should last (confirm, reset, rebirth) has to take it anew with TakeLastValues. Subscribing in
 * OnOpen and unsubscribing in OnClose bracket the time in which changes reach the widgets.
 */
#include "src/ui/skill/UIPeakForm.h"

#include <charconv>
#include <memory>

#include "platform/core/EnumNames.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/UIFormManager.h"
#include "src/battle/interfaces/IGame.h"
#include "src/config/ConfigRows.h"
#include "src/data/EquipTip.h"
#include "src/data/HardLevelLock.h"
#include "src/data/PlayerData.h"
#include "src/data/RedDotUnit.h"
#include "src/data/RoleData.h"
#include "src/data/RolePropertyManager.h"
#include "src/runtime/Constant.h"
#include "src/runtime/SoundExtension.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/dungeon/LevelList.h"
#include "src/ui/framework/UIConfirmForm.h"
#include "src/ui/framework/UIExtension.h"

namespace GameLogic {

namespace {

constexpr const char* LockTip = "高难度玩法禁止此操作";

// Looked up afresh for each use instead of being kept, so a changed role is followed. Null without
// a role or without its peak data; callers check for it.
PeakDotData* Peak() {
    const auto& role = PlayerData::RoleData;
    return role && role->PeakDotData ? role->PeakDotData.get() : nullptr;
}

// Uses find, so asking for a type that has no entry gives 0 and does not add one to the map.
int32_t Points(const PeakDotData& peak, PropertyType type) {
    auto it = peak.AddPointData.find(type);
    return it == peak.AddPointData.end() ? 0 : it->second;
}

// These types show a plain decimal gain and have no limit per row; the others show a percentage
// and stop at MaxPointsCount.
bool Uncapped(PropertyType type) { return type == PropertyType::Attack || type == PropertyType::Health; }

template <class T>
T* Find(Platform::UINode& node, const char* name) {
    Platform::UINode* found = node.FindDeep(name);
    return found ? found->GetComponent<T>() : nullptr;
}

}  // namespace

// ---- Rows ----

PeakViewItem::PeakViewItem(Platform::UINode& node, PropertyType type) : UIComponent(node), m_PropertyType(type) {
    m_Value = Find<Platform::Text>(node, "m_Value");
    m_InputField = Find<Platform::InputField>(node, "m_InputField");
    m_LowBtn = Find<Platform::Button>(node, "m_LowBtn");
    m_AddBtn = Find<Platform::Button>(node, "m_AddBtn");
}

// Each call adds listeners, so it should run once per row; after a second call one click would be
// handled twice.
void PeakViewItem::Init() {
    if (m_InputField) m_InputField->OnEndEdit.AddListener([this](const std::string& text) { OnEdited(text); });
    if (m_LowBtn) m_LowBtn->OnClick.AddListener([this] { OnClickLowPoint(); });
    if (m_AddBtn) m_AddBtn->OnClick.AddListener([this] { OnClickAddPoint(); });
}

void PeakViewItem::UpdateView() {
    // The repeat in OnUpdate relies on this reset: a changed point brings a redraw, the timer
    // starts again, and the next step waits for RepeatDelay. Without it a held button would move a
    // point on every frame once past the delay.
    m_PressTime = 0.0f;
    PeakDotData* peak = Peak();
    const int32_t n = peak ? Points(*peak, m_PropertyType) : 0;
    const float gain = PeakDotData::GetPropertyValue(m_PropertyType, n);
    bool plus = true;
    if (Uncapped(m_PropertyType)) {
        if (m_Value) m_Value->SetText(StaticUtility::DecimalText(gain));
        if (m_InputField) m_InputField->SetTextWithoutNotify(std::to_string(n));
    } else {
        if (m_Value) m_Value->SetText(StaticUtility::PercentText(gain));
        // Leaving the field with this text untouched is no edit: OnEdited stops reading at the
        // slash and puts the old count back. The player has to enter a bare number.
        if (m_InputField) m_InputField->SetTextWithoutNotify(Platform::Format("{0}/{1}", n, PeakDotData::MaxPointsCount));
        plus = n < PeakDotData::MaxPointsCount;
    }
    if (m_LowBtn) m_LowBtn->SetInteractable(n > 0);
    // Adding needs a free point and, in a capped row, room below the cap. The free points are
    // shared, so this can change through an edit in another row.
    if (m_AddBtn) m_AddBtn->SetInteractable(peak && peak->GetLeftPoints() > 0 && plus);
}

void PeakViewItem::OnClickLowPoint() {
    SoundExtension::PlayUISound(1000);
    if (PeakDotData* peak = Peak()) peak->RemoveDot(m_PropertyType, 1);
}

void PeakViewItem::OnClickAddPoint() {
    SoundExtension::PlayUISound(1000);
    if (PeakDotData* peak = Peak()) peak->AddDot(m_PropertyType, 1);
}

void PeakViewItem::OnEdited(const std::string& text) {
    // Only a text that is wholly an integer counts; anything else puts the old count back.
    int32_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars skips no leading spaces and reports overflow as an error. It also stops quietly
    // at the first foreign character, so "12a" yields 12 and only the check of end against last
    // rejects it.
    auto [end, error] = std::from_chars(first, last, value);
    PeakDotData* peak = Peak();
    if (!peak || text.empty() || error != std::errc() || end != last) {
        UpdateView();
        return;
    }
    const int32_t before = Points(*peak, m_PropertyType);
    peak->SetDot(m_PropertyType, value);
    // An unchanged count sends no redraw, so the typed text would stay.
    if (Points(*peak, m_PropertyType) == before) UpdateView();
}

// Repeats a step while a button is held. With frames of 0.1 s the timer reads 0.1, 0.2, 0.3, and
// the third frame is the first one past the 0.2 s delay. If both buttons are held, adding wins.
void PeakViewItem::OnUpdate(float deltaTime) {
    const IGame* game = IGame::Instance;
    if (game && game->Mode() == GameMode::Classical && HardLevelLock::IsLocked()) return;
    PeakDotData* peak = Peak();
    const bool add = m_HoldAdd || (m_AddBtn && m_AddBtn->IsPressed());
    const bool low = m_HoldLow || (m_LowBtn && m_LowBtn->IsPressed());
    if (!peak || (!add && !low)) {
        m_PressTime = 0.0f;
        return;
    }
    m_PressTime += deltaTime;
    if (m_PressTime <= RepeatDelay) return;
    if (add) peak->AddDot(m_PropertyType, 1);
    else peak->RemoveDot(m_PropertyType, 1);
}

// ---- Screen ----

void UIPeakForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_LastValues.clear();
    m_PeakTxt = &Bind<Platform::Text>("m_PeakTxt");
    m_ConfirmBtn = &Bind<Platform::Button>("m_ConfirmBtn");
    m_ResetBtn = &Bind<Platform::Button>("m_ResetBtn");
    m_RebirthPage = &BindNode("m_RebirthPage");
    m_RebirthBtn = &Bind<Platform::Button>("m_RebirthBtn");
    m_NeedMatTxt = &Bind<Platform::Text>("m_NeedMatTxt");
    m_RebirthTxt = &Bind<Platform::Text>("m_RebirthTxt");
    m_ViewItems.clear();
    Platform::UINode& rows = BindNode("m_ViewItems");
    // The property types come from a default-constructed PeakDotData, not from the role, so the
    // rows can be bound before any role exists.
    for (const auto& [type, points] : PeakDotData().AddPointData) {
        Platform::UINode* node = rows.Find(Platform::EnumToText(type));
        if (!node) {
            Platform::Log::Error("The peak screen has no row {0}.", type);
            continue;
        }
        auto* row = node->GetComponent<PeakViewItem>();
        if (!row) row = node->AddComponent<PeakViewItem>(type);
        row->Init();
        m_ViewItems.push_back(row);
    }
    m_ConfirmBtn->OnClick.AddListener([this] { OnClickConfirm(); });
    m_ResetBtn->OnClick.AddListener([this] { OnClickReset(); });
    m_RebirthBtn->OnClick.AddListener([this] { OnClickOpenRebirthForm(); });
    Bind<Platform::Button>("m_DoRebirthBtn").OnClick.AddListener([this] { OnClickRebirth(); });
    Bind<Platform::Button>("m_RebirthCloseBtn").OnClick.AddListener([this] {
        ClickSound(1);
        m_RebirthPage->SetActive(false);
    });
    BindCloseButton(*this);
}

void UIPeakForm::TakeLastValues() {
    m_LastValues.clear();
    if (PeakDotData* peak = Peak())
        for (const auto& [type, points] : peak->AddPointData) m_LastValues.insert_or_assign(type, points);
}

void UIPeakForm::RedrawRows() {
    // All rows are redrawn, not just the changed one, because a point spent in one row can disable
    // the add button in the others.
    for (PeakViewItem* row : m_ViewItems) row->UpdateView();
    PeakDotData* peak = Peak();
    m_PeakTxt->SetText(std::to_string(peak ? peak->GetLeftPoints() : 0));
}

void UIPeakForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    m_RebirthPage->SetActive(false);
    PeakDotData* peak = Peak();
    const int32_t rebirths = peak ? peak->CurResetNumber : 0;
    m_RebirthBtn->Node().SetActive(rebirths < PeakDotData::MaxRebirthNumber);
    // The flag keeps a repeated OnOpen from subscribing twice.
    if (!m_Subscribed)
        m_Subscribed = Platform::EventBus::Instance().Subscribe(Constant::GameEvent::RolePeakPointChangeEventId, this, &UIPeakForm::OnPeakDotChange);
    TakeLastValues();
    m_ConfirmBtn->SetInteractable(false);
    RedrawRows();
    m_RebirthTxt->SetText(Platform::Format("至尊 {0} 转", rebirths + 1));
}

void UIPeakForm::Restore(const Platform::OrderedMap<PropertyType, int32_t>& values) {
    PeakDotData* peak = Peak();
    if (!peak) return;
    // Pass 0 applies the entries that go down, pass 1 the rest. Say A=3, B=0 was saved, the data
    // now holds A=0, B=3 and no point is free: pass 0 sets B to 0, which frees three points, and
    // pass 1 can then set A to 3.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& [type, points] : values) {
            const bool lowers = Points(*peak, type) > points;
            if ((pass == 0) == lowers) peak->SetDot(type, points);
        }
}

void UIPeakForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    // Has to come before Restore, whose SetDot calls would otherwise enable the confirm button and
    // redraw the rows of a closing screen.
    if (m_Subscribed) Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::RolePeakPointChangeEventId, this, &UIPeakForm::OnPeakDotChange);
    m_Subscribed = false;
    Restore(m_LastValues);
    m_LastValues.clear();
}

void UIPeakForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    for (PeakViewItem* row : m_ViewItems) row->OnUpdate(elapseSeconds);
}

void UIPeakForm::OnPeakDotChange() {
    // There is no comparison with m_LastValues, so moving a point and taking it back also leaves
    // the confirm button enabled.
    m_ConfirmBtn->SetInteractable(true);
    RedrawRows();
}

void UIPeakForm::OnClickConfirm() {
    ClickSound();
    m_ConfirmBtn->SetInteractable(false);
    // From here on OnClose restores the new allotment, which is what makes the confirmed points
    // stay.
    TakeLastValues();
    if (PlayerData::PropertyManager) PlayerData::PropertyManager->RefreshProperty();
    if (const auto& role = PlayerData::RoleData) role->ResaveData(true, false);
    RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::PEAK);
}

void UIPeakForm::OnClickReset() {
    ClickSound();
    if (HardLevelLock::IsLocked()) {
        EquipTip::ShowTip(LockTip);
        return;
    }
    auto confirm = std::make_shared<UIConfirmData>();
    confirm->Infor = "确认重置所有点数?";
    confirm->Confirm = [this] {
        // The data is looked up when the player agrees, not when the question is opened.
        if (PeakDotData* peak = Peak()) peak->Reset();
        // Comes after Reset, so that a change event sent during it cannot leave the button
        // enabled.
        m_ConfirmBtn->SetInteractable(false);
        TakeLastValues();
        RedrawRows();
    };
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIConfirmForm, confirm);
}

void UIPeakForm::OnClickOpenRebirthForm() {
    ClickSound();
    PeakDotData* peak = Peak();
    if (!peak || peak->PeakLevel != PeakDotData::MaxLevel) {
        EquipTip::ShowTip("至尊等级不足");
        return;
    }
    m_RebirthPage->SetActive(true);
    m_NeedMatTxt->SetText(Platform::Format("[Gold]x{0}", StaticUtility::LongToString_C(peak->RebirthGold(), 3)));
}

void UIPeakForm::OnClickRebirth() {
    ClickSound();
    if (HardLevelLock::IsLocked()) {
        EquipTip::ShowTip(LockTip);
        return;
    }
    PeakDotData* peak = Peak();
    // A refused rebirth leaves the panel open and the texts as they were.
    if (!peak || !peak->ResetPeakLevel()) return;
    m_RebirthPage->SetActive(false);
    m_RebirthBtn->Node().SetActive(peak->CurResetNumber < PeakDotData::MaxRebirthNumber);
    m_ConfirmBtn->SetInteractable(false);
    // The old allotment must not survive a rebirth, or OnClose would write it back into the data.
    TakeLastValues();
    RedrawRows();
    m_RebirthTxt->SetText(Platform::Format("至尊 {0} 转", peak->CurResetNumber + 1));
    PlayUISound(1008);
    Platform::EventBus::Instance().Send(Constant::GameEvent::ExpChangeEventId, 0.0f);
}

// Null for a type whose node was not found in OnInit.
PeakViewItem* UIPeakForm::Row(PropertyType type) const {
    for (PeakViewItem* row : m_ViewItems)
        if (row->Type() == type) return row;
    return nullptr;
}

}  // namespace GameLogic
