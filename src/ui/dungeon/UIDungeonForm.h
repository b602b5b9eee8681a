#pragma once
// The classical dungeon list (form 13) and its rows. A list index i shows level i + 1, which uses
// the battle-level row min(level, row count). Each row shows whether the level is open, next or
// locked, the best time on the last cleared level and a reward box that is claimable once the level
// was won fast enough; the chosen level starts through the menu procedure. The form instance is
// locked in the form manager, so its list and rows serve every later opening. Main thread only.
#include <any>
#include <array>
#include <string>

#include "platform/ui/UIRecycled.h"
#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigRows.h"
#include "src/ui/framework/UGuiForm.h"

namespace GameLogic {

class UIDungeonForm;

// Starts a battle through the current procedure, when that is the menu; false (logged) otherwise.
bool StartGameFromMenu(int levelId, int level, const char* gameMode);
// The "最佳：{0}分{1}秒" text of a best time in seconds.
std::string BestTimeText(int seconds);
// Spins a claimable reward box without end (90 degrees a second), or stops it.
void SpinRewardBox(Platform::UINode* box, bool spin);

class DungeonItem : public Platform::UIComponent {
public:
    static constexpr const char* TemplateName = "DungeonItem";
    explicit DungeonItem(Platform::UINode& node) : UIComponent(node) {}

    // Finds the row's controls and binds its toggle and reward box.
    void Init();
    void UpdateView(const DRBattleLevel& config, int level, UIDungeonForm& form);
    void UpdateRewardView();
    void OnClickReward();
    void OnToggleValueChange(bool isOn);
    // On exactly while the row's level is the chosen one (no notice).
    void SyncToggle();

    const DRBattleLevel* Config() const { return m_Config; }
    int Level() const { return m_Level; }
    // The reward box's position on the screen.
    Platform::Vector2 RewardBoxPos() const;
    const char* TypeName() const override { return "DungeonItem"; }

private:
    Platform::Toggle* m_Toggle = nullptr;
    Platform::UINode* m_LockObj = nullptr;
    Platform::UINode* m_NewObj = nullptr;
    Platform::Text* m_LevelTxt = nullptr;
    Platform::Text* m_ScoreTxt = nullptr;
    Platform::UIImage* m_RwardBgImg = nullptr;
    Platform::UIImage* m_RewardIcon = nullptr;
    Platform::UINode* m_RewardFleshTrans = nullptr;
    Platform::UINode* m_ClaimedObj = nullptr;
    Platform::UINode* m_SystemObj = nullptr;
    Platform::UIImage* m_SystemIcon = nullptr;
    const DRBattleLevel* m_Config = nullptr;
    UIDungeonForm* m_Form = nullptr;
    int m_Level = 0;
};

class UIDungeonForm : public UGuiForm {
public:
    static constexpr int MaxDungeonCount = 679;
    static constexpr int ShownAhead = 11;  // rows beyond the cleared level
    static constexpr float RewardTipRise = 150.0f;
    static constexpr int MaterialQuality = 6;  // rows of this quality and above reward materials

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;

    Platform::UINode* OnGetItemByIndex(Platform::RecycledList& list, int index);
    void OnSelectDungeon(const DRBattleLevel& config, int level);
    void UpdateTipView(const DRBattleLevel& config);
    void ShowRewardTip(const DungeonItem& item);
    void OnClickStartGame();

    int DungeonLevel() const { return m_DungeonLevel; }
    const DRBattleLevel* SelectDungeon() const { return m_SelectDungeon; }
    int DungeonCount() const { return m_DungeonCount; }
    Platform::RecycledList* ListView() const { return m_ListView; }

    // The row of a level: min(level, row count); null (logged) for an empty table.
    static const DRBattleLevel* LevelRow(int level);

private:
    int RowCount() const;

    std::array<Platform::Text*, 3> m_TipTxts{};
    Platform::UINode* m_RewardTipObj = nullptr;
    Platform::UINode* m_RewardTipTrans = nullptr;
    Platform::Text* m_RewardTipTxt = nullptr;
    Platform::RecycledList* m_ListView = nullptr;
    Platform::UINode* m_StartGameObj = nullptr;
    Platform::UINode* m_TiredObj = nullptr;
    int m_DungeonCount = 0;
    const DRBattleLevel* m_SelectDungeon = nullptr;
    int m_DungeonLevel = 1;
};

}  // namespace GameLogic
