/*
 * Carries the row and form behaviour that the dungeon and boss lists share, with helpers for
 * starting battles and showing rewards. A click on a row's toggle runs through its Select into the
 * form and ends in ChooseLevel, which stores the level and has the rows in view set their toggles
 * from it, so the form's m_DungeonLevel decides which row is on. Derived forms call InitListForm
 * before they use m_ListView, and set m_DungeonLevel before OpenList, which scrolls to it.
 */
#include "src/ui/dungeon/LevelList.h"

#include <exception>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/UIFormManager.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UITweens.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/ProcedureMenu.h"
#include "src/ui/reward/UIRewardForm.h"

namespace GameLogic {

namespace {

constexpr float SpinDegreesPerSecond = 90.0f;

void Show(Platform::UINode* node, bool show) {
    if (node) node->SetActive(show);
}

}  // namespace

bool StartGameFromMenu(int levelId, int level, const char* gameMode) {
    // The cast gives null both for another procedure and for no current one, so one check covers
    // both.
    auto* menu = dynamic_cast<ProcedureMenu*>(Platform::ProcedureManager::Instance().CurrentProcedure());
    if (!menu) {
        Platform::Log::Error("A battle can only start from the menu procedure ({0}).", gameMode);
        return false;
    }
    menu->StartGame(levelId, level, gameMode);
    return true;
}

// Whole minutes and the seconds left over: 125 gives 2 and 5.
std::string BestTimeText(int seconds) { return Platform::Format("最佳：{0}分{1}秒", seconds / 60, seconds % 60); }

void SpinRewardBox(Platform::UINode* box, bool spin) {
    if (!box) return;
    // A recycled or refreshed row may still have a spin running from an earlier call; killing it
    // first keeps two tweens from turning the same box. Stopping also hides the node.
    Platform::Tweens::Kill(box);
    box->SetActive(spin);
    if (!spin) return;
    // One turn step a second, each loop going on from where the last ended.
    Platform::UITweens::RotateZ(*box, box->LocalRotation - SpinDegreesPerSecond, 1.0f)
        .SetEase(Platform::Ease::Linear)
        .SetLoops(-1, Platform::LoopType::Incremental);
}

void BindCloseButton(UGuiForm& form) {
    if (auto* back = form.CachedTransform().FindDeep("m_CloseBtn")) {
        if (auto* button = back->GetComponent<Platform::Button>())
            button->OnClick.AddListener([&form] { form.OnClickExit(); });
    }
}

void OpenPropReward(PropType type, const std::string& amountText) {
    const DRPropData* prop = nullptr;
    // The popup opens even when the table throws or has no such row: prop stays null, the quality
    // falls back to None and the icon name is empty.
    try {
        prop = ConfigSystem::Instance().Tables().DRPropDataTable().GetOrDefault(type);
    } catch (const std::exception& e) {
        Platform::Log::Error("The prop table cannot be read: {0}", e.what());
    }
    if (!prop) Platform::Log::Warning("No prop row {0} for the reward popup.", type);
    UIRewardForm::Open({RewardViewData::Create(prop ? prop->Quality : EquipQuality::None,
                                               prop ? prop->Icon : std::string(), amountText)});
}

// ---- LevelItem ----

void LevelItem::BindControls(const char* rowKind) {
    Platform::UINode& root = Node();
    m_Toggle = root.GetComponent<Platform::Toggle>();
    m_LockObj = root.FindDeep("m_LockObj");
    m_NewObj = root.FindDeep("m_NewObj");
    m_LevelTxt = FindControl<Platform::Text>("m_LevelTxt");
    m_ScoreTxt = FindControl<Platform::Text>("m_ScoreTxt");
    m_RwardBgImg = FindControl<Platform::UIImage>("m_RwardBgImg");
    m_RewardIcon = FindControl<Platform::UIImage>("m_RewardIcon");
    m_RewardFleshTrans = root.FindDeep("m_RewardFleshTrans");
    m_ClaimedObj = root.FindDeep("m_ClaimedObj");
    // The lock, next and claimed marks may be absent without a log line, since Show accepts null.
    // A row that fails this check stays usable, as later uses test each control for null.
    if (!m_Toggle || !m_LevelTxt || !m_ScoreTxt || !m_RwardBgImg || !m_RewardIcon || !m_RewardFleshTrans)
        Platform::Log::Error("The {0} row '{1}' lacks some of its controls.", rowKind, root.Name());
    // NewRow runs Init only when it first adds the component, so a reused row gathers no second
    // listener. The listener reads m_Level when clicked and so serves whatever level the row shows
    // then.
    if (m_Toggle) m_Toggle->OnValueChanged.AddListener([this](bool on) { OnToggleValueChange(on); });
    if (m_RwardBgImg) {
        if (auto* button = m_RwardBgImg->Node().GetComponent<Platform::Button>())
            button->OnClick.AddListener([this] { OnClickReward(); });
    }
}

Platform::Vector2 LevelItem::RewardBoxPos() const {
    // Without the box node, the bubble is placed from the middle of the row itself.
    return m_RewardFleshTrans ? m_RewardFleshTrans->ScreenCenter() : Node().ScreenCenter();
}

void LevelItem::ShowProgress(int cleared, bool showBest, int bestTime) {
    // With 5 levels cleared, level 6 is marked next, 7 and up are locked, and 1 to 5 carry neither
    // mark.
    Show(m_NewObj, m_Level == cleared + 1);
    Show(m_LockObj, m_Level > cleared + 1);
    // The empty text also wipes the time a reused row showed for its former level.
    if (m_ScoreTxt) m_ScoreTxt->SetText(showBest ? BestTimeText(bestTime) : std::string());
}

void LevelItem::ShowRewardState(RewardType state) {
    SpinRewardBox(m_RewardFleshTrans, state == RewardType::Unlock);
    Show(m_ClaimedObj, state == RewardType::Claimed);
}

void LevelItem::SyncToggle() {
    if (!m_Toggle) return;
    // Set without notice, because a notice would come back through OnToggleValueChange and choose
    // the level again.
    if (const std::optional<int> chosen = ChosenLevel()) m_Toggle->SetIsOnWithoutNotify(m_Level == *chosen);
}

void LevelItem::OnToggleValueChange(bool isOn) {
    const std::optional<int> chosen = ChosenLevel();
    // A value here also means the row has its form, and for dungeon rows its config, which the
    // Select overrides use without a check of their own.
    if (!chosen) return;
    if (!isOn) {
        // The chosen row stays chosen when it is clicked again.
        if (m_Level == *chosen && m_Toggle) m_Toggle->SetIsOnWithoutNotify(true);
        return;
    }
    Select();
}

// ---- LevelListForm ----

void LevelListForm::InitListForm(const char* rowTemplate, const char* rowKind) {
    Platform::UIFormManager::Instance().SetUIFormInstanceLocked(this, true);
    m_RewardTipObj = &BindNode("m_RewardTipObj");
    m_RewardTipTrans = m_RewardTipObj;
    m_RewardTipTxt = &Bind<Platform::Text>("m_RewardTipTxt");
    m_StartGameObj = &BindNode("m_StartGameObj");
    Bind<Platform::Button>("m_StartGameObj").OnClick.AddListener([this] { OnClickStartGame(); });
    BindCloseButton(*this);
    m_ListView = &Bind<Platform::RecycledList>("m_ListView");
    auto& scroll = Bind<Platform::ScrollRect>("m_ListView");
    // NewRow asks the list for rows by this same template name.
    if (scroll.Content && !scroll.Content->Find(rowTemplate)) {
        Platform::UILayoutAsset row = Platform::UILayout::Load(rowTemplate);
        if (row.Root) scroll.Content->Adopt(std::move(row.Root));
        else Platform::Log::Error("The {0} row template '{1}' does not load.", rowKind, rowTemplate);
    }
}

// The next level can be started too: with 5 cleared, choosing 6 shows the button and 7 hides it.
void LevelListForm::ShowStart(int cleared) { Show(m_StartGameObj, m_DungeonLevel <= cleared + 1); }

void LevelListForm::OpenList(int cleared, int rowCount) {
    Show(m_RewardTipObj, false);
    // The start button follows the level chosen now, not one chosen at an earlier opening.
    ShowStart(cleared);
    // The count is set before the scroll so that the target index is in range. Levels start at 1
    // and indexes at 0, so level 12 scrolls to index 11.
    m_ListView->SetListItemCount(rowCount, false);
    m_ListView->MovePanelToItemIndex(m_DungeonLevel - 1);
    m_ListView->RefreshAllShownItem();
}

void LevelListForm::ChooseLevel(int level, int cleared) {
    // Compared before the assignment below; after it the two would be equal and no choice would
    // make a sound.
    if (level != m_DungeonLevel) ClickSound();
    // Stored before the loop, since each SyncToggle reads it back through ChosenLevel.
    m_DungeonLevel = level;
    // One row is on: the rows in view follow the choice (rows scrolled in later set it themselves).
    for (const auto& [index, node] : m_ListView->ShownItems()) {
        if (auto* item = node->GetComponent<LevelItem>()) item->SyncToggle();
    }
    ShowStart(cleared);
}

void LevelListForm::ShowRewardTipOver(const LevelItem& item, const char* text) {
    Platform::Vector2 screen = item.RewardBoxPos();
    // The rise is added in screen space, before the point is turned into the parent's local space.
    screen.Y += RewardTipRise;
    Platform::Vector2 local;
    // If the point cannot be converted, the bubble keeps its last position and is still shown.
    if (Platform::UINode* parent = m_RewardTipTrans->Parent(); parent && parent->ScreenToLocal(screen, local))
        m_RewardTipTrans->SetLocalPosition(local);
    if (text) m_RewardTipTxt->SetText(text);
    Show(m_RewardTipObj, true);
}

}  // namespace GameLogic
