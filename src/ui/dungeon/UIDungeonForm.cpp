#include "src/ui/dungeon/UIDungeonForm.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/UIFormManager.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UITweens.h"
#include "src/config/ConfigSystem.h"
#include "src/data/EquipData.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/ProcedureData.h"
#include "src/runtime/ProcedureMenu.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/reward/UIRewardForm.h"

namespace GameLogic {

namespace {

constexpr float SpinDegreesPerSecond = 90.0f;

constexpr Platform::Color FromBytes(int r, int g, int b) {
    return Platform::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                           static_cast<float>(b) / 255.0f, 1.0f);
}

constexpr Platform::Color TimeColor = FromBytes(246, 225, 156);
constexpr Platform::Color NoRebirthColor = FromBytes(247, 88, 38);
constexpr Platform::Color LockedEquipColor = FromBytes(210, 42, 56);

template <class T>
T* Find(Platform::UINode& root, const char* name) {
    Platform::UINode* node = root.FindDeep(name);
    return node ? node->GetComponent<T>() : nullptr;
}

void Show(Platform::UINode* node, bool show) {
    if (node) node->SetActive(show);
}

int ClearedLevel() { return PlayerData::RoleData ? PlayerData::RoleData->DungeonLevel : 0; }

}  // namespace

bool StartGameFromMenu(int levelId, int level, const char* gameMode) {
    auto* menu = dynamic_cast<ProcedureMenu*>(Platform::ProcedureManager::Instance().CurrentProcedure());
    if (!menu) {
        Platform::Log::Error("A battle can only start from the menu procedure ({0}).", gameMode);
        return false;
    }
    menu->StartGame(levelId, level, gameMode);
    return true;
}

std::string BestTimeText(int seconds) { return Platform::Format("最佳：{0}分{1}秒", seconds / 60, seconds % 60); }

void SpinRewardBox(Platform::UINode* box, bool spin) {
    if (!box) return;
    Platform::Tweens::Kill(box);
    box->SetActive(spin);
    if (!spin) return;
    // One turn step a second, each loop going on from where the last ended.
    Platform::UITweens::RotateZ(*box, box->LocalRotation - SpinDegreesPerSecond, 1.0f)
        .SetEase(Platform::Ease::Linear)
        .SetLoops(-1, Platform::LoopType::Incremental);
}

// ---- DungeonItem ----

void DungeonItem::Init() {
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
    m_SystemObj = root.FindDeep("m_SystemObj");
    m_SystemIcon = Find<Platform::UIImage>(root, "m_SystemIcon");
    if (!m_Toggle || !m_LevelTxt || !m_ScoreTxt || !m_RwardBgImg || !m_RewardIcon || !m_RewardFleshTrans)
        Platform::Log::Error("The dungeon row '{0}' lacks some of its controls.", root.Name());
    if (m_Toggle) m_Toggle->OnValueChanged.AddListener([this](bool on) { OnToggleValueChange(on); });
    if (m_RwardBgImg) {
        if (auto* button = m_RwardBgImg->Node().GetComponent<Platform::Button>())
            button->OnClick.AddListener([this] { OnClickReward(); });
    }
}

Platform::Vector2 DungeonItem::RewardBoxPos() const {
    return m_RewardFleshTrans ? m_RewardFleshTrans->ScreenCenter() : Node().ScreenCenter();
}

void DungeonItem::UpdateView(const DRBattleLevel& config, int level, UIDungeonForm& form) {
    m_Config = &config;
    m_Form = &form;
    m_Level = level;
    const int c = ClearedLevel();
    if (config.DungeonQuality < UIDungeonForm::MaterialQuality) {
        if (m_LevelTxt) m_LevelTxt->SetText(config.DungeonName);
        if (m_RewardIcon) m_RewardIcon->SetSprite("ItemIcon_DungeonGift");
    } else {
        const int beyond = level - config.Id;
        if (m_LevelTxt) m_LevelTxt->SetText(Platform::Format(config.DungeonName, beyond + 1));
        if (m_RewardIcon) m_RewardIcon->SetSprite(beyond % 2 != 0 ? "ItemIcon_GemDebrisBox" : "itemIcon_CoinBox");
    }
    SyncToggle();
    if (m_RwardBgImg) m_RwardBgImg->SetSprite(StaticUtility::GetQualityBg(config.RewardQuality));
    Show(m_NewObj, level == c + 1);
    Show(m_LockObj, level > c + 1);
    Show(m_SystemObj, !config.SystemIcon.empty());
    if (m_SystemIcon && !config.SystemIcon.empty()) m_SystemIcon->SetSprite(config.SystemIcon);
    if (m_ScoreTxt) {
        const bool best = level == c || level == UIDungeonForm::MaxDungeonCount;
        const int time = PlayerData::RoleData ? PlayerData::RoleData->DungeonBestPassTime : 0;
        m_ScoreTxt->SetText(best ? BestTimeText(time) : std::string());
    }
    UpdateRewardView();
}

void DungeonItem::UpdateRewardView() {
    const RewardType state = PlayerData::RoleData ? PlayerData::RoleData->GetDungeonRewardType(m_Level) : RewardType::Lock;
    SpinRewardBox(m_RewardFleshTrans, state == RewardType::Unlock);
    Show(m_ClaimedObj, state == RewardType::Claimed);
}

void DungeonItem::SyncToggle() {
    if (m_Toggle && m_Form) m_Toggle->SetIsOnWithoutNotify(m_Level == m_Form->DungeonLevel());
}

void DungeonItem::OnToggleValueChange(bool isOn) {
    if (!m_Form || !m_Config) return;
    if (!isOn) {
        // The chosen row stays chosen when it is clicked again.
        if (m_Level == m_Form->DungeonLevel() && m_Toggle) m_Toggle->SetIsOnWithoutNotify(true);
        return;
    }
    m_Form->OnSelectDungeon(*m_Config, m_Level);
}

void DungeonItem::OnClickReward() {
    const auto& role = PlayerData::RoleData;
    if (!role || !m_Config || !m_Form) return;
    if (role->GetDungeonRewardType(m_Level) != RewardType::Unlock) {
        m_Form->ShowRewardTip(*this);
        return;
    }
    RewardViewData* entry = nullptr;
    if (m_Config->DungeonQuality < UIDungeonForm::MaterialQuality) {
        // The box stays claimable until the item is in the backpack: a refused add (a full
        // backpack) or a missing equipment row claims nothing.
        const bool isSuit = m_Config->RewardQuality == EquipQuality::None;
        const EquipQuality quality = isSuit ? EquipQuality::Legend : m_Config->RewardQuality;
        const DREquip* row = nullptr;
        try {
            row = &ConfigSystem::Instance().Tables().DREquipTable().GetRandomQualityEquip(role->Career, quality, isSuit);
        } catch (const std::exception& e) {
            Platform::Log::Error("No reward equipment for level {0}: {1}", m_Level, e.what());
            return;
        }
        auto item = std::make_shared<EquipData::EquipItemData>(row->Id, quality, role->Level, false);
        if (!role->AddEquipToBackpack(item, false, false)) return;
        role->UpdateDungeonRewardType(m_Level, RewardType::Claimed);
        role->ResaveData(true, false);
        entry = RewardViewData::Create(quality, row->Icon, Platform::Format("{0}级", item->EquipLevel));
    } else {
        const bool gems = (m_Level - m_Config->Id) % 2 != 0;
        const PropType type = gems ? PropType::GemDebris : PropType::Gold;
        const int64_t amount = gems ? 3000 : 500000;
        role->UpdateDungeonRewardType(m_Level, RewardType::Claimed);
        role->UpdatePropCount(type, amount, false, true);
        const DRPropData* prop = nullptr;
        try {
            prop = ConfigSystem::Instance().Tables().DRPropDataTable().GetOrDefault(type);
        } catch (const std::exception& e) {
            Platform::Log::Error("The prop table cannot be read: {0}", e.what());
        }
        if (!prop) Platform::Log::Warning("No prop row {0} for the reward popup.", type);
        entry = RewardViewData::Create(prop ? prop->Quality : EquipQuality::None, prop ? prop->Icon : std::string(),
                                       StaticUtility::LongToString_C(amount, 3));
    }
    UpdateRewardView();
    UIRewardForm::Open({entry});
}

// ---- UIDungeonForm ----

const DRBattleLevel* UIDungeonForm::LevelRow(int level) {
    try {
        const DRBattleLevelTable& table = ConfigSystem::Instance().Tables().DRBattleLevelTable();
        const int count = static_cast<int>(table.DataList().size());
        if (count == 0) {
            Platform::Log::Error("The battle level table has no rows.");
            return nullptr;
        }
        const DRBattleLevel* row = table.GetOrDefault(std::clamp(level, 1, count));
        if (!row) Platform::Log::Error("No battle level row {0}.", std::clamp(level, 1, count));
        return row;
    } catch (const std::exception& e) {
        Platform::Log::Error("The battle level table cannot be read: {0}", e.what());
        return nullptr;
    }
}

int UIDungeonForm::RowCount() const { return std::min(ClearedLevel() + ShownAhead, MaxDungeonCount); }

void UIDungeonForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    Platform::UIFormManager::Instance().SetUIFormInstanceLocked(this, true);
    m_TipTxts = {&Bind<Platform::Text>("m_TipTxt0"), &Bind<Platform::Text>("m_TipTxt1"),
                 &Bind<Platform::Text>("m_TipTxt2")};
    m_RewardTipObj = &BindNode("m_RewardTipObj");
    m_RewardTipTrans = m_RewardTipObj;
    m_RewardTipTxt = &Bind<Platform::Text>("m_RewardTipTxt");
    m_StartGameObj = &BindNode("m_StartGameObj");
    m_TiredObj = &BindNode("m_TiredObj");
    Bind<Platform::Button>("m_StartGameObj").OnClick.AddListener([this] { OnClickStartGame(); });
    if (auto* back = CachedTransform().FindDeep("m_CloseBtn")) {
        if (auto* button = back->GetComponent<Platform::Button>()) button->OnClick.AddListener([this] { OnClickExit(); });
    }
    try {
        m_DungeonCount = static_cast<int>(ConfigSystem::Instance().Tables().DRBattleLevelTable().DataList().size());
    } catch (const std::exception& e) {
        Platform::Log::Error("The battle level table cannot be read: {0}", e.what());
    }

    m_ListView = &Bind<Platform::RecycledList>("m_ListView");
    auto& scroll = Bind<Platform::ScrollRect>("m_ListView");
    if (scroll.Content && !scroll.Content->Find(DungeonItem::TemplateName)) {
        Platform::UILayoutAsset row = Platform::UILayout::Load(DungeonItem::TemplateName);
        if (row.Root) scroll.Content->Adopt(std::move(row.Root));
        else Platform::Log::Error("The dungeon row template '{0}' does not load.", DungeonItem::TemplateName);
    }
    m_ListView->InitListView(RowCount(), [this](Platform::RecycledList& list, int index) {
        return OnGetItemByIndex(list, index);
    });
}

void UIDungeonForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    const auto& role = PlayerData::RoleData;
    const int c = ClearedLevel();
    m_DungeonLevel = std::max(1, role ? role->LastSelectDungeonLevel : 1);
    m_SelectDungeon = LevelRow(m_DungeonLevel);
    Show(m_RewardTipObj, false);
    // The start button follows the level chosen now, not one chosen at an earlier opening.
    Show(m_StartGameObj, m_DungeonLevel <= c + 1);
    m_ListView->SetListItemCount(RowCount(), false);
    m_ListView->MovePanelToItemIndex(m_DungeonLevel - 1);
    m_ListView->RefreshAllShownItem();
    if (m_SelectDungeon) UpdateTipView(*m_SelectDungeon);
    Show(m_TiredObj, !(role && role->DisableTired));
}

Platform::UINode* UIDungeonForm::OnGetItemByIndex(Platform::RecycledList& list, int index) {
    if (index < 0) return nullptr;
    const DRBattleLevel* config = LevelRow(index + 1);
    if (!config) return nullptr;
    Platform::UINode* node = list.NewListViewItem(DungeonItem::TemplateName);
    if (!node) return nullptr;
    auto* item = node->GetComponent<DungeonItem>();
    if (!item) {
        item = node->AddComponent<DungeonItem>();
        item->Init();
    }
    item->UpdateView(*config, index + 1, *this);
    // Each row is named after its level, so that a level's row can be told from the others.
    node->SetName(Platform::Format("{0}_{1}", DungeonItem::TemplateName, index + 1));
    return node;
}

void UIDungeonForm::OnSelectDungeon(const DRBattleLevel& config, int level) {
    if (level != m_DungeonLevel) ClickSound();
    m_SelectDungeon = &config;
    m_DungeonLevel = level;
    // One row is on: the rows in view follow the choice (rows scrolled in later set it themselves).
    for (const auto& [index, node] : m_ListView->ShownItems()) {
        if (auto* item = node->GetComponent<DungeonItem>()) item->SyncToggle();
    }
    Show(m_StartGameObj, level <= ClearedLevel() + 1);
    UpdateTipView(config);
}

void UIDungeonForm::UpdateTipView(const DRBattleLevel& config) {
    m_TipTxts[0]->SetText(Platform::Format("+{0}%经验，+{1}%金币", config.ExpUp, config.GoldUp));
    std::string limit = Platform::Format("限时{0}分钟", config.Duration / 60);
    Platform::Color color = TimeColor;
    if (!config.Rebirth) {
        limit += ",角色不能阵亡";
        color = NoRebirthColor;
    }
    if (!config.ChangeEquip) {
        limit += ",禁止更换装备技能";
        color = LockedEquipColor;
    }
    m_TipTxts[1]->SetText(limit);
    m_TipTxts[1]->Tint = color;
    m_TipTxts[2]->SetText(config.LevelTip);
}

void UIDungeonForm::ShowRewardTip(const DungeonItem& item) {
    Platform::Vector2 screen = item.RewardBoxPos();
    screen.Y += RewardTipRise;
    Platform::Vector2 local;
    if (Platform::UINode* parent = m_RewardTipTrans->Parent(); parent && parent->ScreenToLocal(screen, local))
        m_RewardTipTrans->SetLocalPosition(local);
    if (const DRBattleLevel* config = item.Config()) {
        if (config->DungeonQuality >= MaterialQuality) m_RewardTipTxt->SetText("道具材料");
        else if (config->IsSuit > 0.0f) m_RewardTipTxt->SetText("随机套装装备");
        else if (config->RewardQuality == EquipQuality::Legend) m_RewardTipTxt->SetText("随机传说装备");
        else if (config->RewardQuality == EquipQuality::Epic) m_RewardTipTxt->SetText("随机史诗装备");
    }
    Show(m_RewardTipObj, true);
}

void UIDungeonForm::OnClickStartGame() {
    ClickSound();
    const DRBattleLevel* config = m_SelectDungeon;
    const int level = m_DungeonLevel;
    Close();
    if (!config) {
        Platform::Log::Error("No dungeon level is chosen.");
        return;
    }
    if (PlayerData::RoleData) PlayerData::RoleData->UpdateLastPlayerDungeonLevel(level);
    StartGameFromMenu(config->Id, level, ProcedureData::ClassicalGameMode);
}

}  // namespace GameLogic
