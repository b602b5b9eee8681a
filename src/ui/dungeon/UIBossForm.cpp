/*
 * Runs the boss list, its rows and the tower entry, the first two on the shared list code. The
 * cleared level, the last started choice and the reward states are read from PlayerData::RoleData
 * whenever a row or the form is filled, and a claim is written there before the row and the popup
 * follow. The start button stores the chosen level in the role and hands it to the menu procedure.
 * Without a role the boss list still opens, with nothing cleared and level 1 chosen.
 */
#include "src/ui/dungeon/UIBossForm.h"

#include <algorithm>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/ProcedureData.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/dungeon/AltarLevel.h"
#include "src/ui/dungeon/UIDungeonForm.h"

namespace GameLogic {

namespace {

int ClearedBoss() { return PlayerData::RoleData ? PlayerData::RoleData->BossLevel : 0; }
// Kept at 1 or more because OpenList uses the level minus 1 as a list index; a stored 0 would give
// -1.
int LastBoss() { return PlayerData::RoleData ? std::max(1, PlayerData::RoleData->LastSelectBossLevel) : 1; }

RewardType BossReward(int level) {
    if (!PlayerData::RoleData) return RewardType::Lock;
    const auto& data = PlayerData::RoleData->BossRewardData;
    // A level without an entry counts as locked, and looking it up with find adds none.
    auto it = data.find(level);
    return it == data.end() ? RewardType::Lock : it->second;
}

}  // namespace

// ---- BossDungeonItem ----

void BossDungeonItem::Init() { BindControls("boss"); }

void BossDungeonItem::UpdateView(int level, UIBossForm& form) {
    m_Form = &form;
    m_Level = level;
    const int b = ClearedBoss();
    if (m_LevelTxt) m_LevelTxt->SetText(Platform::Format("难度{0}", level));
    // Odd and even levels differ by the same parity test that OnClickReward uses to pick the prop,
    // so icon and reward must change together.
    if (m_RewardIcon) m_RewardIcon->SetSprite(level % 2 != 0 ? "ItemIcon_GodStoneBox" : "ItemIcon_CraftStonBox");
    if (m_RwardBgImg) m_RwardBgImg->SetSprite(StaticUtility::GetQualityBg(EquipQuality::Legend));
    // Needs m_Form and m_Level from above: without a form ChosenLevel gives nothing and the toggle
    // would keep its former state.
    SyncToggle();
    // The role holds one best time for bosses, so it is shown on the last cleared level alone.
    // With none cleared, b is 0 and no row matches, as levels start at 1.
    ShowProgress(b, level == b, PlayerData::RoleData ? PlayerData::RoleData->BossBestPassTime : 0);
    UpdateRewardView();
}

void BossDungeonItem::UpdateRewardView() { ShowRewardState(BossReward(m_Level)); }

std::optional<int> BossDungeonItem::ChosenLevel() const {
    if (!m_Form) return std::nullopt;
    return m_Form->DungeonLevel();
}

void BossDungeonItem::Select() { m_Form->OnSelectDungeon(m_Level); }

void BossDungeonItem::OnClickReward() {
    const auto& role = PlayerData::RoleData;
    if (!role || !m_Form) return;
    // Locked and claimed boxes both answer with the bubble and change nothing.
    if (BossReward(m_Level) != RewardType::Unlock) {
        m_Form->ShowRewardTip(*this);
        return;
    }
    // Level 7 is odd and pays 100 GodStone; level 8 pays 300 CraftStone. The popup texts below
    // repeat these amounts and have to be kept in step.
    const bool odd = m_Level % 2 != 0;
    const PropType type = odd ? PropType::GodStone : PropType::CraftStone;
    const int64_t amount = odd ? 100 : 300;
    // Written before the refresh, which reads the state back from this map. A second click then
    // finds Claimed and gets the bubble instead of another payout.
    role->BossRewardData.insert_or_assign(m_Level, RewardType::Claimed);
    UpdateRewardView();
    role->UpdatePropCount(type, amount, false, true);
    OpenPropReward(type, odd ? "100" : "300");
}

// ---- UIBossForm ----

void UIBossForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    InitListForm(BossDungeonItem::TemplateName, "boss");
    m_DungeonLevel = LastBoss();
    // The count follows the chosen level: 20 gives 31 rows, while 295 would give 306 and is capped
    // at 300.
    m_ListView->InitListView(std::min(m_DungeonLevel + ShownAhead, MaxBossCount),
                             [this](Platform::RecycledList& list, int index) { return OnGetItemByIndex(list, index); });
}

void UIBossForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // Read again because the form instance is kept between openings; a level that was clicked but
    // not started gives way to the one stored in the role.
    m_DungeonLevel = LastBoss();
    OpenList(ClearedBoss(), std::min(m_DungeonLevel + ShownAhead, MaxBossCount));
}

Platform::UINode* UIBossForm::OnGetItemByIndex(Platform::RecycledList& list, int index) {
    if (index < 0) return nullptr;
    auto* item = NewRow<BossDungeonItem>(list);
    if (!item) return nullptr;
    item->UpdateView(index + 1, *this);
    // Named after its level like the dungeon list's rows, so that a level's row can be told apart.
    item->Node().SetName(Platform::Format("{0}_{1}", BossDungeonItem::TemplateName, index + 1));
    return &item->Node();
}

void UIBossForm::OnSelectDungeon(int level) { ChooseLevel(level, ClearedBoss()); }

void UIBossForm::ShowRewardTip(const BossDungeonItem& item) { ShowRewardTipOver(item, "道具材料"); }

void UIBossForm::OnClickStartGame() {
    ClickSound();
    // Copied before Close, so nothing after it reads a member of the form.
    const int level = m_DungeonLevel;
    Close();
    // Kept in the role and written with its next save.
    if (PlayerData::RoleData) PlayerData::RoleData->LastSelectBossLevel = level;
    // The row id stays the same while the game level moves: boss level 1 starts as game level 180
    // and boss level 5 as 184.
    StartGameFromMenu(BossLevelId, level + GameLevelOffset, ProcedureData::BossGameMode);
}

// ---- UITowerForm ----

void UITowerForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    Bind<Platform::Button>("m_StartBtn").OnClick.AddListener([this] { OnClickStartGame(); });
    BindCloseButton(*this);
}

void UITowerForm::OnClickStartGame() {
    ClickSound();
    // Read before Clear sets it to 0. A further click then ends in the branch below, so one
    // pending level is used once.
    const int level = AltarLevel::Get();
    AltarLevel::Clear();
    if (level <= 0) {
        // Nothing is pending (the entry was used meanwhile): there is no tower to start.
        Platform::Log::Warning("The tower entry has no pending altar level.");
        Close();
        return;
    }
    // LevelRow clamps to the table, so a level past its end takes the last row's Id while level
    // itself is passed on unclamped.
    if (const DRBattleLevel* row = UIDungeonForm::LevelRow(level))
        StartGameFromMenu(row->Id, level, ProcedureData::TowerGameMode);
    Close();
}

}  // namespace GameLogic
