/*
 * Fills the dungeon list from the battle level table and the role's progress, pays out the reward
 * boxes and starts the chosen level. Levels run on past the last table row and share it, so a row
 * pointer and a level number travel together from UpdateView through OnSelectDungeon to
 * OnClickStartGame. The list rows and the form keep pointers into the table, not copies, so its
 * rows must outlive them. Both kinds of claim record Claimed in the role before the row is
 * refreshed and the popup opens.
 */
#include "src/ui/dungeon/UIDungeonForm.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "src/config/ConfigSystem.h"
#include "src/data/EquipData.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/ProcedureData.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/reward/UIRewardForm.h"

namespace GameLogic {

namespace {

// Channels run from 0 to 255 and alpha is full: 246 becomes about 0.965.
constexpr Platform::Color FromBytes(int r, int g, int b) {
    return Platform::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                           static_cast<float>(b) / 255.0f, 1.0f);
}

constexpr Platform::Color TimeColor = FromBytes(246, 225, 156);
constexpr Platform::Color NoRebirthColor = FromBytes(247, 88, 38);
constexpr Platform::Color LockedEquipColor = FromBytes(210, 42, 56);

void Show(Platform::UINode* node, bool show) {
    if (node) node->SetActive(show);
}

// Without a role this is 0, so level 1 shows as the next one.
int ClearedLevel() { return PlayerData::RoleData ? PlayerData::RoleData->DungeonLevel : 0; }

}  // namespace

// ---- DungeonItem ----

void DungeonItem::Init() {
    BindControls("dungeon");
    // These two are outside the missing-controls check in BindControls; a row without them simply
    // shows no system icon.
    m_SystemObj = Node().FindDeep("m_SystemObj");
    m_SystemIcon = FindControl<Platform::UIImage>("m_SystemIcon");
}

void DungeonItem::UpdateView(const DRBattleLevel& config, int level, UIDungeonForm& form) {
    m_Config = &config;
    m_Form = &form;
    m_Level = level;
    const int c = ClearedLevel();
    // Below MaterialQuality the name is plain text; from there on it is a format that takes the
    // level's place counted from the row's own Id. For a row with Id 50, level 53 is 3 beyond it,
    // so the name gets 4 and the odd distance picks the gem debris box.
    if (config.DungeonQuality < UIDungeonForm::MaterialQuality) {
        if (m_LevelTxt) m_LevelTxt->SetText(config.DungeonName);
        if (m_RewardIcon) m_RewardIcon->SetSprite("ItemIcon_DungeonGift");
    } else {
        const int beyond = level - config.Id;
        if (m_LevelTxt) m_LevelTxt->SetText(Platform::Format(config.DungeonName, beyond + 1));
        if (m_RewardIcon) m_RewardIcon->SetSprite(beyond % 2 != 0 ? "ItemIcon_GemDebrisBox" : "itemIcon_CoinBox");
    }
    // Comes after the form, config and level are set, because ChosenLevel gives nothing until the
    // row has both pointers.
    SyncToggle();
    if (m_RwardBgImg) m_RwardBgImg->SetSprite(StaticUtility::GetQualityBg(config.RewardQuality));
    // Switched off as well as on, since a reused row may still show the icon of its former level.
    Show(m_SystemObj, !config.SystemIcon.empty());
    if (m_SystemIcon && !config.SystemIcon.empty()) m_SystemIcon->SetSprite(config.SystemIcon);
    // The best time belongs to the last cleared level, but the row at MaxDungeonCount shows it
    // whatever the cleared level is.
    ShowProgress(c, level == c || level == UIDungeonForm::MaxDungeonCount,
                 PlayerData::RoleData ? PlayerData::RoleData->DungeonBestPassTime : 0);
    UpdateRewardView();
}

void DungeonItem::UpdateRewardView() {
    ShowRewardState(PlayerData::RoleData ? PlayerData::RoleData->GetDungeonRewardType(m_Level) : RewardType::Lock);
}

std::optional<int> DungeonItem::ChosenLevel() const {
    if (!m_Form || !m_Config) return std::nullopt;
    return m_Form->DungeonLevel();
}

void DungeonItem::Select() { m_Form->OnSelectDungeon(*m_Config, m_Level); }

void DungeonItem::OnClickReward() {
    const auto& role = PlayerData::RoleData;
    if (!role || !m_Config || !m_Form) return;
    if (role->GetDungeonRewardType(m_Level) != RewardType::Unlock) {
        m_Form->ShowRewardTip(*this);
        return;
    }
    if (m_Config->DungeonQuality >= UIDungeonForm::MaterialQuality) {
        // Uses the same distance from the row's Id as the icon in UpdateView. With Id 50, level 53
        // is 3 past it and pays 3000 GemDebris, while level 52 is 2 past it and pays 500000 Gold.
        const bool gems = (m_Level - m_Config->Id) % 2 != 0;
        const PropType type = gems ? PropType::GemDebris : PropType::Gold;
        const int64_t amount = gems ? 3000 : 500000;
        role->UpdateDungeonRewardType(m_Level, RewardType::Claimed);
        role->UpdatePropCount(type, amount, false, true);
        UpdateRewardView();
        OpenPropReward(type, StaticUtility::LongToString_C(amount, 3));
        return;
    }
    // The box stays claimable until the item is in the backpack: a refused add (a full
    // backpack) or a missing equipment row claims nothing.
    const bool isSuit = m_Config->RewardQuality == EquipQuality::None;
    // A RewardQuality of None marks a suit reward: the piece is drawn with the suit flag and as
    // Legend. Other rows use their own quality.
    const EquipQuality quality = isSuit ? EquipQuality::Legend : m_Config->RewardQuality;
    const DREquip* row = nullptr;
    try {
        // The draw returns a reference, so row is set whenever the code gets past the catch.
        row = &ConfigSystem::Instance().Tables().DREquipTable().GetRandomQualityEquip(role->Career, quality, isSuit);
    } catch (const std::exception& e) {
        Platform::Log::Error("No reward equipment for level {0}: {1}", m_Level, e.what());
        return;
    }
    auto item = std::make_shared<EquipData::EquipItemData>(row->Id, quality, role->Level, false);
    if (!role->AddEquipToBackpack(item, false, false)) return;
    role->UpdateDungeonRewardType(m_Level, RewardType::Claimed);
    // Called once both the item and the claimed mark are in the role, so the two are saved
    // together.
    role->ResaveData(true, false);
    UpdateRewardView();
    UIRewardForm::Open({RewardViewData::Create(quality, row->Icon, Platform::Format("{0}级", item->EquipLevel))});
}

// ---- UIDungeonForm ----

const DRBattleLevel* UIDungeonForm::LevelRow(int level) {
    try {
        const DRBattleLevelTable& table = ConfigSystem::Instance().Tables().DRBattleLevelTable();
        const int count = static_cast<int>(table.DataList().size());
        // Must return before the clamp below, whose bounds would be 1 and 0; std::clamp is
        // undefined when the upper bound is the smaller.
        if (count == 0) {
            Platform::Log::Error("The battle level table has no rows.");
            return nullptr;
        }
        // Row ids are taken to run from 1 to the row count: with 50 rows, level 53 asks for row 50
        // and level 0 for row 1.
        const DRBattleLevel* row = table.GetOrDefault(std::clamp(level, 1, count));
        if (!row) Platform::Log::Error("No battle level row {0}.", std::clamp(level, 1, count));
        return row;
    } catch (const std::exception& e) {
        Platform::Log::Error("The battle level table cannot be read: {0}", e.what());
        return nullptr;
    }
}

// With 20 cleared the list has 31 rows; from 668 cleared on, the cap of 679 is reached.
int UIDungeonForm::RowCount() const { return std::min(ClearedLevel() + ShownAhead, MaxDungeonCount); }

void UIDungeonForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    InitListForm(DungeonItem::TemplateName, "dungeon");
    // UpdateTipView fills these by position: the bonuses, the limits, then the level's own tip.
    m_TipTxts = {&Bind<Platform::Text>("m_TipTxt0"), &Bind<Platform::Text>("m_TipTxt1"),
                 &Bind<Platform::Text>("m_TipTxt2")};
    m_TiredObj = &BindNode("m_TiredObj");
    // A failed read leaves m_DungeonCount at 0 and does not stop the setup of the list.
    try {
        m_DungeonCount = static_cast<int>(ConfigSystem::Instance().Tables().DRBattleLevelTable().DataList().size());
    } catch (const std::exception& e) {
        Platform::Log::Error("The battle level table cannot be read: {0}", e.what());
    }
    m_ListView->InitListView(RowCount(), [this](Platform::RecycledList& list, int index) {
        return OnGetItemByIndex(list, index);
    });
}

void UIDungeonForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    const auto& role = PlayerData::RoleData;
    m_DungeonLevel = std::max(1, role ? role->LastSelectDungeonLevel : 1);
    // Looked up again so that row and level match; OnClickStartGame sends the Id of one together
    // with the number of the other.
    m_SelectDungeon = LevelRow(m_DungeonLevel);
    OpenList(ClearedLevel(), RowCount());
    if (m_SelectDungeon) UpdateTipView(*m_SelectDungeon);
    // Only a role with DisableTired set hides this node; with no role it is shown.
    Show(m_TiredObj, !(role && role->DisableTired));
}

Platform::UINode* UIDungeonForm::OnGetItemByIndex(Platform::RecycledList& list, int index) {
    if (index < 0) return nullptr;
    // Fetched before a row is taken from the list, so a failed lookup leaves no unfilled row
    // behind.
    const DRBattleLevel* config = LevelRow(index + 1);
    if (!config) return nullptr;
    auto* item = NewRow<DungeonItem>(list);
    if (!item) return nullptr;
    item->UpdateView(*config, index + 1, *this);
    // Each row is named after its level, so that a level's row can be told from the others.
    item->Node().SetName(Platform::Format("{0}_{1}", DungeonItem::TemplateName, index + 1));
    return &item->Node();
}

void UIDungeonForm::OnSelectDungeon(const DRBattleLevel& config, int level) {
    m_SelectDungeon = &config;
    ChooseLevel(level, ClearedLevel());
    UpdateTipView(config);
}

void UIDungeonForm::UpdateTipView(const DRBattleLevel& config) {
    m_TipTxts[0]->SetText(Platform::Format("+{0}%经验，+{1}%金币", config.ExpUp, config.GoldUp));
    // Integer division drops the rest: a Duration of 630 shows 10 minutes.
    std::string limit = Platform::Format("限时{0}分钟", config.Duration / 60);
    Platform::Color color = TimeColor;
    if (!config.Rebirth) {
        limit += ",角色不能阵亡";
        color = NoRebirthColor;
    }
    // The last check that applies sets the colour: a level that bars both rebirth and equipment
    // changes lists both limits but is tinted with LockedEquipColor.
    if (!config.ChangeEquip) {
        limit += ",禁止更换装备技能";
        color = LockedEquipColor;
    }
    m_TipTxts[1]->SetText(limit);
    m_TipTxts[1]->Tint = color;
    m_TipTxts[2]->SetText(config.LevelTip);
}

void UIDungeonForm::ShowRewardTip(const DungeonItem& item) {
    // The first match wins, so a material row gets its text whatever its suit or quality fields
    // hold. With no match text stays null and the bubble keeps its former words.
    const char* text = nullptr;
    if (const DRBattleLevel* config = item.Config()) {
        if (config->DungeonQuality >= MaterialQuality) text = "道具材料";
        else if (config->IsSuit > 0.0f) text = "随机套装装备";
        else if (config->RewardQuality == EquipQuality::Legend) text = "随机传说装备";
        else if (config->RewardQuality == EquipQuality::Epic) text = "随机史诗装备";
    }
    ShowRewardTipOver(item, text);
}

void UIDungeonForm::OnClickStartGame() {
    ClickSound();
    // Row and level are copied before Close, and the rest of the method works from the copies.
    const DRBattleLevel* config = m_SelectDungeon;
    const int level = m_DungeonLevel;
    Close();
    if (!config) {
        Platform::Log::Error("No dungeon level is chosen.");
        return;
    }
    if (PlayerData::RoleData) PlayerData::RoleData->UpdateLastPlayerDungeonLevel(level);
    // Beyond the table the two numbers part: with 50 rows, level 53 starts with the Id of row 50
    // and level 53.
    StartGameFromMenu(config->Id, level, ProcedureData::ClassicalGameMode);
}

}  // namespace GameLogic
