#include "src/ui/dungeon/UIBossForm.h"

#include <algorithm>
#include <exception>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/framework/UIFormManager.h"
#include "platform/ui/UILayout.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/ProcedureData.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/dungeon/AltarLevel.h"
#include "src/ui/dungeon/UIDungeonForm.h"
#include "src/ui/reward/UIRewardForm.h"

namespace GameLogic {

namespace {

template <class T>
T* Find(Platform::UINode& root, const char* name) {
    Platform::UINode* node = root.FindDeep(name);
    return node ? node->GetComponent<T>() : nullptr;
}

void Show(Platform::UINode* node, bool show) {
    if (node) node->SetActive(show);
}

int ClearedBoss() { return PlayerData::RoleData ? PlayerData::RoleData->BossLevel : 0; }
int LastBoss() { return PlayerData::RoleData ? std::max(1, PlayerData::RoleData->LastSelectBossLevel) : 1; }

RewardType BossReward(int level) {
    if (!PlayerData::RoleData) return RewardType::Lock;
    const auto& data = PlayerData::RoleData->BossRewardData;
    auto it = data.find(level);
    return it == data.end() ? RewardType::Lock : it->second;
}

}  // namespace

// ---- BossDungeonItem ----

void BossDungeonItem::Init() {
    Platform::UINode& root = Node();
    m_Toggle = root.GetComponent<Platform::Toggle>();
    m_LockObj = root.FindDeep("m_LockObj");
    m_NewObj = root.FindDeep("m_NewObj");
    m_LevelTxt = Find<Platform::Text>(root, "m_LevelTxt");
    m_ScoreTxt = Find<Platform::Text>(root, "m_ScoreTxt");
    m_RwardBgImg = Find<Platform::UIImage>(root, "m_RwardBgImg");
    m_RewardIcon = Find<Platform::UIImage>(root, "m_RewardIcon");
    m_RewardFleshTrans = root.FindDeep("m_RewardFleshTrans");
    m_ClaimedObj = root.FindDeep("m_ClaimedObj");
    if (!m_Toggle || !m_LevelTxt || !m_ScoreTxt || !m_RwardBgImg || !m_RewardIcon || !m_RewardFleshTrans)
        Platform::Log::Error("The boss row '{0}' lacks some of its controls.", root.Name());
    if (m_Toggle) m_Toggle->OnValueChanged.AddListener([this](bool on) { OnToggleValueChange(on); });
    if (m_RwardBgImg) {
        if (auto* button = m_RwardBgImg->Node().GetComponent<Platform::Button>())
            button->OnClick.AddListener([this] { OnClickReward(); });
    }
}

Platform::Vector2 BossDungeonItem::RewardBoxPos() const {
    return m_RewardFleshTrans ? m_RewardFleshTrans->ScreenCenter() : Node().ScreenCenter();
}

void BossDungeonItem::UpdateView(int level, UIBossForm& form) {
    m_Form = &form;
    m_Level = level;
    const int b = ClearedBoss();
    if (m_LevelTxt) m_LevelTxt->SetText(Platform::Format("难度{0}", level));
    if (m_RewardIcon) m_RewardIcon->SetSprite(level % 2 != 0 ? "ItemIcon_GodStoneBox" : "ItemIcon_CraftStonBox");
    if (m_RwardBgImg) m_RwardBgImg->SetSprite(StaticUtility::GetQualityBg(EquipQuality::Legend));
    SyncToggle();
    Show(m_NewObj, level == b + 1);
    Show(m_LockObj, level > b + 1);
    if (m_ScoreTxt) {
        const int time = PlayerData::RoleData ? PlayerData::RoleData->BossBestPassTime : 0;
        m_ScoreTxt->SetText(level == b ? BestTimeText(time) : std::string());
    }
    UpdateRewardView();
}

void BossDungeonItem::UpdateRewardView() {
    const RewardType state = BossReward(m_Level);
    SpinRewardBox(m_RewardFleshTrans, state == RewardType::Unlock);
    Show(m_ClaimedObj, state == RewardType::Claimed);
}

void BossDungeonItem::SyncToggle() {
    if (m_Toggle && m_Form) m_Toggle->SetIsOnWithoutNotify(m_Level == m_Form->DungeonLevel());
}

void BossDungeonItem::OnToggleValueChange(bool isOn) {
    if (!m_Form) return;
    if (!isOn) {
        if (m_Level == m_Form->DungeonLevel() && m_Toggle) m_Toggle->SetIsOnWithoutNotify(true);
        return;
    }
    m_Form->OnSelectDungeon(m_Level);
}

void BossDungeonItem::OnClickReward() {
    const auto& role = PlayerData::RoleData;
    if (!role || !m_Form) return;
    if (BossReward(m_Level) != RewardType::Unlock) {
        m_Form->ShowRewardTip(*this);
        return;
    }
    const bool odd = m_Level % 2 != 0;
    const PropType type = odd ? PropType::GodStone : PropType::CraftStone;
    const int64_t amount = odd ? 100 : 300;
    role->BossRewardData.insert_or_assign(m_Level, RewardType::Claimed);
    UpdateRewardView();
    role->UpdatePropCount(type, amount, false, true);
    const DRPropData* prop = nullptr;
    try {
        prop = ConfigSystem::Instance().Tables().DRPropDataTable().GetOrDefault(type);
    } catch (const std::exception& e) {
        Platform::Log::Error("The prop table cannot be read: {0}", e.what());
    }
    if (!prop) Platform::Log::Warning("No prop row {0} for the reward popup.", type);
    UIRewardForm::Open({RewardViewData::Create(prop ? prop->Quality : EquipQuality::None,
                                               prop ? prop->Icon : std::string(), odd ? "100" : "300")});
}

// ---- UIBossForm ----

void UIBossForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    Platform::UIFormManager::Instance().SetUIFormInstanceLocked(this, true);
    m_RewardTipObj = &BindNode("m_RewardTipObj");
    m_RewardTipTrans = m_RewardTipObj;
    m_RewardTipTxt = &Bind<Platform::Text>("m_RewardTipTxt");
    m_StartGameObj = &BindNode("m_StartGameObj");
    Bind<Platform::Button>("m_StartGameObj").OnClick.AddListener([this] { OnClickStartGame(); });
    if (auto* back = CachedTransform().FindDeep("m_CloseBtn")) {
        if (auto* button = back->GetComponent<Platform::Button>()) button->OnClick.AddListener([this] { OnClickExit(); });
    }
    m_DungeonLevel = LastBoss();
    m_ListView = &Bind<Platform::RecycledList>("m_ListView");
    auto& scroll = Bind<Platform::ScrollRect>("m_ListView");
    if (scroll.Content && !scroll.Content->Find(BossDungeonItem::TemplateName)) {
        Platform::UILayoutAsset row = Platform::UILayout::Load(BossDungeonItem::TemplateName);
        if (row.Root) scroll.Content->Adopt(std::move(row.Root));
        else Platform::Log::Error("The boss row template '{0}' does not load.", BossDungeonItem::TemplateName);
    }
    m_ListView->InitListView(std::min(m_DungeonLevel + ShownAhead, MaxBossCount),
                             [this](Platform::RecycledList& list, int index) { return OnGetItemByIndex(list, index); });
}

void UIBossForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    m_DungeonLevel = LastBoss();
    Show(m_RewardTipObj, false);
    Show(m_StartGameObj, m_DungeonLevel <= ClearedBoss() + 1);
    m_ListView->SetListItemCount(std::min(m_DungeonLevel + ShownAhead, MaxBossCount), false);
    m_ListView->MovePanelToItemIndex(m_DungeonLevel - 1);
    m_ListView->RefreshAllShownItem();
}

Platform::UINode* UIBossForm::OnGetItemByIndex(Platform::RecycledList& list, int index) {
    if (index < 0) return nullptr;
    Platform::UINode* node = list.NewListViewItem(BossDungeonItem::TemplateName);
    if (!node) return nullptr;
    auto* item = node->GetComponent<BossDungeonItem>();
    if (!item) {
        item = node->AddComponent<BossDungeonItem>();
        item->Init();
    }
    item->UpdateView(index + 1, *this);
    return node;
}

void UIBossForm::OnSelectDungeon(int level) {
    if (level != m_DungeonLevel) ClickSound();
    m_DungeonLevel = level;
    for (const auto& [index, node] : m_ListView->ShownItems()) {
        if (auto* item = node->GetComponent<BossDungeonItem>()) item->SyncToggle();
    }
    Show(m_StartGameObj, level <= ClearedBoss() + 1);
}

void UIBossForm::ShowRewardTip(const BossDungeonItem& item) {
    Platform::Vector2 screen = item.RewardBoxPos();
    screen.Y += UIDungeonForm::RewardTipRise;
    Platform::Vector2 local;
    if (Platform::UINode* parent = m_RewardTipTrans->Parent(); parent && parent->ScreenToLocal(screen, local))
        m_RewardTipTrans->SetLocalPosition(local);
    m_RewardTipTxt->SetText("道具材料");
    Show(m_RewardTipObj, true);
}

void UIBossForm::OnClickStartGame() {
    ClickSound();
    const int level = m_DungeonLevel;
    Close();
    // Kept in the role and written with its next save.
    if (PlayerData::RoleData) PlayerData::RoleData->LastSelectBossLevel = level;
    StartGameFromMenu(BossLevelId, level + GameLevelOffset, ProcedureData::BossGameMode);
}

// ---- UITowerForm ----

void UITowerForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    Bind<Platform::Button>("m_StartBtn").OnClick.AddListener([this] { OnClickStartGame(); });
    if (auto* back = CachedTransform().FindDeep("m_CloseBtn")) {
        if (auto* button = back->GetComponent<Platform::Button>()) button->OnClick.AddListener([this] { OnClickExit(); });
    }
}

void UITowerForm::OnClickStartGame() {
    ClickSound();
    const int level = AltarLevel::Get();
    AltarLevel::Clear();
    if (level <= 0) {
        // Nothing is pending (the entry was used meanwhile): there is no tower to start.
        Platform::Log::Warning("The tower entry has no pending altar level.");
        Close();
        return;
    }
    if (const DRBattleLevel* row = UIDungeonForm::LevelRow(level))
        StartGameFromMenu(row->Id, level, ProcedureData::TowerGameMode);
    Close();
}

}  // namespace GameLogic
