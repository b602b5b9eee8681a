/*
 * Draws the amplify board and the suit screen from the role's saved levels and lets the player
 * raise them. Choosing a board entry makes it the target of the raise and enable buttons; a click
 * and a held button both end in UpdateAmplifyData, which checks cap and costs, stores the level
 * and redraws. On the suit screen, opening gives each entry a suit of the role's career, its add
 * button picks backpack pieces and its confirm button trades them in. PlayerData::RoleData is the
 * state both screens share; it may be null, so the code tests it before use.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/ui/UITweens.h"
#include "src/config/ConfigRows.h"
#include "src/config/ConfigSystem.h"
#include "src/data/EquipTip.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/data/RolePropertyManager.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/dungeon/LevelList.h"
#include "src/ui/framework/ButtonUpDown.h"
#include "src/ui/framework/NumberHighlight.h"
#include "src/ui/upgrade/EnchantAmplifyForms.h"
#include "src/ui/upgrade/UpgradeForms.h"

namespace GameLogic {

using EquipScreens::Find;

namespace {

constexpr int ClickSoundId = 1000;
constexpr int LevelSoundId = 1007;

// A null node is skipped, which lets a layout leave out optional children that are looked up with
// FindDeep.
void Show(Platform::UINode* node, bool on) {
    if (node) node->SetActive(on);
}

using UpgradeScreens::Plain;

// Gives 0 without a role and also for an id with no record; IsRaised is what tells a stored level
// 0 from no record.
int SavedLevel(int id) {
    const auto& role = PlayerData::RoleData;
    if (!role) return 0;
    auto it = role->AmplifyData.find(id);
    return it == role->AmplifyData.end() ? 0 : it->second;
}

bool IsRaised(int id) {
    const auto& role = PlayerData::RoleData;
    return role && role->AmplifyData.contains(id);
}

// Flat-property entries step without a percent sign.
bool StepsWithoutPercent(int id) { return id == 7053 || id == 7054; }

}  // namespace

// ---- Board entries ----

AmplifyViewItem::AmplifyViewItem(Platform::UINode& node, int id) : UIComponent(node), m_Id(id) {
    m_LevelTxt = Find<Platform::Text>(node, "m_LevelTxt");
    m_EnableObj = node.FindDeep("m_EnableObj");
}

void AmplifyViewItem::OnInit() {
    try {
        // A failed table read and an unknown id both leave m_Config null. The entry then stays on
        // the board with a blank level, and selecting it hides both buttons.
        m_Config = ConfigSystem::Instance().Tables().DRSkillTable().GetOrDefault(m_Id);
    } catch (const std::exception& e) {
        Platform::Log::Error("Amplify board: the skill table cannot be read: {0}", e.what());
    }
    if (!m_Config) Platform::Log::Error("Amplify board: there is no skill row {0}; its entry stays empty.", m_Id);
}

bool AmplifyViewItem::UpdateView() {
    const auto& role = PlayerData::RoleData;
    Show(m_EnableObj, role && role->AmplifySkill == m_Id);
    if (!m_Config) {
        if (m_LevelTxt) m_LevelTxt->SetText("");
        return false;
    }
    // False here does not mean that the cap is reached. Redraw ignores the result, and
    // UpdateAmplifyData reads it only after it has stored a level, so an entry without a record
    // never decides the raise button.
    if (!IsRaised(m_Id)) {
        if (m_LevelTxt) m_LevelTxt->SetText("");
        return false;
    }
    const int level = SavedLevel(m_Id);
    // A SkillNumber of 0 or less means no cap. With SkillNumber 10, level 9 shows "9" and returns
    // true, while 10 or more shows "MAX" and returns false.
    if (m_Config->SkillNumber > 0 && level >= m_Config->SkillNumber) {
        if (m_LevelTxt) m_LevelTxt->SetText("MAX");
        return false;
    }
    if (m_LevelTxt) m_LevelTxt->SetText(std::to_string(level));
    return true;
}

// ---- Amplify board ----

void UIAmplifyForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_Content = &BindNode("m_Content");
    m_Flash = &BindNode("m_Flash");
    m_Items.clear();
    // Entries are named "Amplify_<skill id>".
    for (const auto& child : BindNode("m_Items").Children()) {
        const std::string& name = child->Name();
        const size_t at = name.rfind('_');
        // Takes the digits after the last underscore: "Amplify_7053" gives 7053. A name without an
        // underscore, or with no number after it, gives 0 and is refused below.
        const int id = at == std::string::npos ? 0 : std::atoi(name.c_str() + at + 1);
        if (id <= 0) {
            Platform::Log::Error("Amplify board: the entry '{0}' names no skill id; it is left out.", name);
            continue;
        }
        auto* item = child->GetComponent<AmplifyViewItem>();
        if (!item) item = child->AddComponent<AmplifyViewItem>(id);
        item->OnInit();
        if (auto* button = child->GetComponent<Platform::Button>()) button->OnClick.AddListener([this, item] { OnSelectItem(*item); });
        m_Items.push_back(item);
    }
    m_InforPage = &BindNode("m_InforPage");
    m_InforTxt = &Bind<Platform::Text>("m_InforTxt");
    m_EnableBtn = &Bind<Platform::Button>("m_EnableBtn");
    m_EnableBtn->OnClick.AddListener([this] { OnClickEnable(); });
    // The raise button is swapped for a ButtonUpDown because OnUpdate must ask whether it is being
    // held, besides the normal click.
    m_UpBtn = ButtonUpDown::Replace(BindNode("m_UpBtn"));
    m_UpBtn->OnClick.AddListener([this] { OnClickUp(); });
    m_GoldTxt = &Bind<Platform::Text>("m_GoldTxt");
    m_MagicStoneTxt = &Bind<Platform::Text>("m_MagicStoneTxt");
    if (Platform::UINode* zoom = CachedTransform().FindDeep("m_ZoomSlider"))
        if (auto* slider = zoom->GetComponent<Platform::Slider>())
            slider->OnValueChanged.AddListener([this](float value) { OnSliderValueChange(value); });
    BindCloseButton(*this);
}

AmplifyViewItem* UIAmplifyForm::Item(int id) const {
    for (AmplifyViewItem* item : m_Items)
        if (item->Id() == id) return item;
    return nullptr;
}

// All entries are redrawn, not just the chosen one, because enabling an entry must also clear the
// mark on the one enabled before.
void UIAmplifyForm::Redraw() {
    for (AmplifyViewItem* item : m_Items) item->UpdateView();
}

void UIAmplifyForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    Redraw();
    // The glow turns on without end, each turn going on from the last, and breathes in scale.
    Platform::Tweens::Kill(m_Flash);
    // Each one-second loop takes a further 30 off the rotation: 0, -30, -60 and so on. Both tweens
    // loop without end, so their handles are kept for OnClose to kill.
    m_Turn = Platform::UITweens::RotateZ(*m_Flash, m_Flash->LocalRotation - 30.0f, 1.0f)
                 .SetEase(Platform::Ease::Linear)
                 .SetLoops(-1, Platform::LoopType::Incremental);
    m_Pulse = Platform::UITweens::Scale(*m_Flash, 0.9f, 1.0f).SetLoops(-1, Platform::LoopType::Yoyo);
    m_PressTime = FirstDelay;
    UpdatePropTxt();
}

void UIAmplifyForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    m_Turn.Kill();
    m_Pulse.Kill();
    // The board asks for the property refresh once, on closing, rather than after each raise or
    // enable.
    if (PlayerData::PropertyManager) PlayerData::PropertyManager->RefreshProperty();
}

void UIAmplifyForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // A hidden button (the cap) counts as released; a release pauses the countdown.
    const bool held = m_UpBtn && m_UpBtn->Node().ActiveInHierarchy() && m_UpBtn->IsPress();
    // With frames of 0.3 seconds the first delay runs 1.0, 0.7, 0.4, 0.1, -0.2, so the fourth held
    // frame takes the step. UpdateAmplifyData sets a new positive delay on every path, which arms
    // the countdown again while the button stays down.
    if (m_PressTime > 0.0f && held) {
        m_PressTime -= realElapseSeconds;
        if (m_PressTime < 0.0f) UpdateAmplifyData();
    }
}

void UIAmplifyForm::OnSliderValueChange(float value) {
    if (m_Content) m_Content->LocalScale = {value, value};
}

void UIAmplifyForm::OnSelectItem(AmplifyViewItem& item) {
    PlayUISound(ClickSoundId);
    UpdateInforView(item);
}

void UIAmplifyForm::OnClickUp() {
    PlayUISound(ClickSoundId);
    UpdateAmplifyData();
}

void UIAmplifyForm::OnClickEnable() {
    PlayUISound(ClickSoundId);
    const auto& role = PlayerData::RoleData;
    if (!role || !m_Item) return;
    // AmplifySkill holds a single id, so this replaces the entry enabled before. It must be set
    // before the redraws: Redraw moves the mark, and UpdateInforView hides the enable button
    // because this entry is now the enabled one.
    role->AmplifySkill = m_Item->Id();
    role->ResaveData(true, false);
    Redraw();
    UpdateInforView(*m_Item);
}

void UIAmplifyForm::UpdatePropTxt() {
    const auto& role = PlayerData::RoleData;
    m_GoldTxt->SetText(StaticUtility::LongToString_C(role ? role->GetPropCount(PropType::Gold) : 0, 3));
    m_MagicStoneTxt->SetText(StaticUtility::LongToString_C(role ? role->GetPropCount(PropType::MagicStone) : 0, 3));
}

// Keeps the level between 0 and the cap for display only; the saved value is not changed. A saved
// 12 with SkillNumber 10 shows as 10.
int UIAmplifyForm::ShownLevel(const DRSkill& row) {
    const int level = std::max(SavedLevel(row.Id), 0);
    return row.SkillNumber > 0 ? std::min(level, row.SkillNumber) : level;
}

void UIAmplifyForm::UpdateInforView(AmplifyViewItem& item) {
    // The entry is remembered even when it has no row, which is why UpdateAmplifyData tests
    // Config() again before taking a step.
    m_Item = &item;
    Show(m_InforPage, true);
    const DRSkill* row = item.Config();
    if (!row) {
        m_InforTxt->SetText("");
        m_EnableBtn->Node().SetActive(false);
        m_UpBtn->Node().SetActive(false);
        return;
    }
    const int n = ShownLevel(*row);
    const bool active = !row->SkillHandle.empty();
    const float first = row->SkillValues.empty() ? 0.0f : row->SkillValues[0];
    if (row->SkillValues.empty()) Platform::Log::Error("Amplify board: skill {0} has no SkillValues; its step is 0.", row->Id);
    // An entry with a SkillHandle is active: it starts at its first SkillValue and grows by
    // BaseRadio per level. One without starts at 0 and grows by its first SkillValue. First value
    // 10 and BaseRadio 1.5 at level 2 give 10 + 1.5 * 2 = 13; a passive entry with first value 2
    // at level 3 gives 6.
    const float s = active ? row->BaseRadio : first;
    const float b = active ? first : 0.0f;
    const auto& role = PlayerData::RoleData;
    // Only an active entry that has been raised at least once and is not already the enabled one
    // can be enabled.
    m_EnableBtn->Node().SetActive(n > 0 && active && !(role && role->AmplifySkill == row->Id));
    const bool capped = row->SkillNumber > 0 && n >= row->SkillNumber;
    m_UpBtn->Node().SetActive(!capped);
    const std::string now = Plain(b + s * static_cast<float>(n));
    // Below the cap the next level's gain follows the value in brackets; at the cap the value
    // stands alone. The result fills the placeholder in the row's SkillDec text.
    const std::string value =
        capped ? now : Platform::Format(StepsWithoutPercent(row->Id) ? "{0}(下一级+{1})" : "{0}(下一级+{1}%)", now, Plain(s));
    m_InforTxt->SetText(NumberHighlight::Apply(Platform::Format(row->SkillDec, value)));
}

void UIAmplifyForm::UpdateAmplifyData() {
    // The long delay is set first so that every early return leaves it in place, and a held button
    // does not repeat the same tip frame after frame. Only a completed step replaces it with the
    // short delay at the end.
    m_PressTime = RefusedDelay;
    const auto& role = PlayerData::RoleData;
    if (!role || !m_Item || !m_Item->Config()) return;
    const DRSkill& row = *m_Item->Config();
    // An entry at its cap takes no step, also from a held button or a saved level above the cap.
    if (row.SkillNumber > 0 && SavedLevel(row.Id) >= row.SkillNumber) {
        m_UpBtn->Node().SetActive(false);
        return;
    }
    // Both balances are checked before anything changes, so a refusal costs nothing and leaves the
    // level as it was.
    if (role->GetPropCount(PropType::Gold) < GoldCost) {
        EquipTip::ShowTip("金币不足");
        return;
    }
    if (role->GetPropCount(PropType::MagicStone) < MagicStoneCost) {
        EquipTip::ShowTip("魔能石不足");
        return;
    }
    PlayUISound(LevelSoundId);
    // The first raise stores level 1 and later ones add 1, so a saved 4 becomes 5. The store comes
    // before the redraws below, which read the level back from the role.
    role->AmplifyData.insert_or_assign(row.Id, IsRaised(row.Id) ? SavedLevel(row.Id) + 1 : 1);
    role->UpdatePropCount(PropType::Gold, -GoldCost, false, false);
    role->UpdatePropCount(PropType::MagicStone, -MagicStoneCost, false, true);
    UpdatePropTxt();
    UpdateInforView(*m_Item);
    // UpdateView refreshes the entry's level text and returns false once the cap is reached. That
    // hides the button, and OnUpdate then treats it as released, which ends a held run of steps.
    m_UpBtn->Node().SetActive(m_Item->UpdateView());
    m_PressTime = RepeatDelay;
}

// ---- Suit entries ----

SuitViewItem::SuitViewItem(Platform::UINode& node) : UIComponent(node) {
    m_NameTxt = Find<Platform::Text>(node, "m_NameTxt");
    m_PropertyTxt = Find<Platform::Text>(node, "m_PropertyTxt");
    m_AddBtn = Find<Platform::Button>(node, "m_AddBtn");
    m_ConfirmBtn = Find<Platform::Button>(node, "m_ConfirmBtn");
    m_Flash = node.FindDeep("m_Flash");
    // The slot cells are named after their slot.
    if (Platform::UINode* cells = node.FindDeep("m_EquipItems"))
        for (const auto& child : cells->Children()) {
            EquipType type{};
            if (!Platform::EnumFromText(child->Name(), type)) continue;
            auto* cell = child->GetComponent<EquipViewItem>();
            if (!cell) cell = child->AddComponent<EquipViewItem>(type);
            m_EquipItems.push_back(cell);
        }
}

// Each call adds another pair of listeners, so it must run once per entry; a second call would
// handle every click twice.
void SuitViewItem::Init(UGuiForm& form) {
    m_Form = &form;
    if (m_AddBtn) m_AddBtn->OnClick.AddListener([this] { OnClickAddEquips(); });
    if (m_ConfirmBtn) m_ConfirmBtn->OnClick.AddListener([this] { OnClickConfirm(); });
}

EquipViewItem* SuitViewItem::Cell(EquipType type) const {
    for (EquipViewItem* cell : m_EquipItems)
        if (cell->EquipType() == type) return cell;
    return nullptr;
}

void SuitViewItem::ShowLevel() {
    const auto& role = PlayerData::RoleData;
    int level = 0;
    if (role)
        if (auto it = role->SuitData.find(m_SuitId); it != role->SuitData.end()) level = it->second;
    // Both bonuses grow in step with the suit level: level 3 gives three times SuitAttack and
    // three times SuitHealth.
    m_PropertyTxt->SetText(level != 0 ? Platform::Format("攻击+{0} 生命+{1}", level * RoleData::SuitAttack, level * RoleData::SuitHealth)
                                      : std::string("攻击+0 生命+0"));
}

void SuitViewItem::ShowCells() {
    for (EquipViewItem* cell : m_EquipItems) {
        // A slot with no picked piece gets a null item, so its cell is redrawn as well and does
        // not keep showing an earlier piece.
        auto it = m_Equips.find(cell->EquipType());
        cell->UpdateView(it == m_Equips.end() ? nullptr : it->second, m_Form);
    }
}

void SuitViewItem::UpdateView(int suitId, const std::string& name) {
    // A suit id of 0 or less hides the entry; the suit screen uses this for entries it has no suit
    // for.
    Node().SetActive(suitId > 0);
    Show(m_Flash, false);
    if (suitId <= 0) {
        m_SuitId = 0;
        return;
    }
    m_Equips.clear();
    m_SuitId = suitId;
    m_NameTxt->SetText(name);
    m_ConfirmBtn->SetInteractable(false);
    m_AddBtn->SetInteractable(true);
    ShowLevel();
    ShowCells();
}

void SuitViewItem::OnClickAddEquips() {
    if (m_Form) m_Form->PlayUISound(ClickSoundId);
    Show(m_Flash, false);
    const auto& role = PlayerData::RoleData;
    if (role && role->EquipData && m_SuitId > 0)
        for (const EquipData::ItemPtr& item : role->EquipData->BackpackItems) {
            // Locked pieces are passed over, so they cannot be sacrificed from here.
            if (!item || item->IsLock || item->Quality != EquipQuality::Mythic) continue;
            const DREquip* row = EquipScreens::RowOf(*item);
            if (!row || row->Suit != m_SuitId) continue;
            // try_emplace keeps the first match for a slot: with two fitting weapons in the
            // backpack, the earlier one is picked and the later one stays. Picking only fills
            // m_Equips; the pieces remain in the backpack until confirmed.
            m_Equips.try_emplace(row->EquipType, item);
        }
    ShowCells();
    // Exactly one of the two buttons is usable afterwards: add when nothing was found, confirm
    // when at least one piece is waiting.
    m_AddBtn->SetInteractable(m_Equips.empty());
    m_ConfirmBtn->SetInteractable(!m_Equips.empty());
}

void SuitViewItem::OnClickConfirm() {
    if (m_Form) m_Form->PlayUISound(ClickSoundId);
    const auto& role = PlayerData::RoleData;
    if (!role || !role->EquipData || m_Equips.empty()) return;
    Show(m_Flash, true);
    std::vector<EquipData::ItemPtr> chosen;
    for (const auto& [type, item] : m_Equips)
        if (role->EquipData->InBackpack(item)) chosen.push_back(item);
    // One batch removal, then one backpack-change event so the role form and open item screens update.
    role->EquipData->RemoveEquipItem(chosen);
    role->UpdateSuitLevel(m_SuitId, static_cast<int32_t>(chosen.size()));
    m_Equips.clear();
    ShowCells();
    m_ConfirmBtn->SetInteractable(false);
    m_AddBtn->SetInteractable(true);
    // Runs after UpdateSuitLevel because it reads the level back from the role.
    ShowLevel();
}

// ---- Suit screen ----

void UISuitForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_Items.clear();
    for (const auto& child : BindNode("m_Items").Children()) {
        auto* item = child->GetComponent<SuitViewItem>();
        if (!item) item = child->AddComponent<SuitViewItem>();
        item->Init(*this);
        m_Items.push_back(item);
    }
    BindCloseButton(*this);
}

void UISuitForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    std::vector<std::pair<std::string, int32_t>> suits;
    if (const auto& role = PlayerData::RoleData) try {
            suits = ConfigSystem::Instance().Tables().DREquipTable().GetSuitData(role->Career);
        } catch (const std::exception& e) {
            Platform::Log::Error("Suit screen: the equipment table cannot be read: {0}", e.what());
        }
    // Suits fill the entries in table order and the remaining entries are hidden: four suits on
    // six entries hide the last two. Without a role, or when the table cannot be read, the list is
    // empty and every entry is hidden.
    for (size_t i = 0; i < m_Items.size(); ++i) {
        if (i < suits.size()) m_Items[i]->UpdateView(suits[i].second, suits[i].first);
        else m_Items[i]->UpdateView(0, "");
    }
}

}  // namespace GameLogic
