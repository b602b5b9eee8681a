#pragma once
// The classical dungeon list (form 13) and its rows. A list index i shows level i + 1, which uses
// the battle-level row min(level, row count). Each row shows whether the level is open, next or
// locked, the best time on the last cleared level and a reward box that is claimable once the level
// was won fast enough; the chosen level starts through the menu procedure. The form instance is
// locked in the form manager, so its list and rows serve every later opening. Main thread only.
#include <any>
#include <array>
#include <optional>
#include <string>

#include "platform/ui/UIRecycled.h"
#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigRows.h"
#include "src/ui/dungeon/LevelList.h"

namespace GameLogic {

class UIDungeonForm;

class DungeonItem : public LevelItem {
public:
    static constexpr const char* TemplateName = "DungeonItem";
    explicit DungeonItem(Platform::UINode& node) : LevelItem(node) {}

    // Finds the row's controls and binds its toggle and reward box.
    void Init();
    void UpdateView(const DRBattleLevel& config, int level, UIDungeonForm& form);
    void UpdateRewardView() override;
    void OnClickReward() override;

    const DRBattleLevel* Config() const { return m_Config; }
    const char* TypeName() const override { return "DungeonItem"; }

protected:
    std::optional<int> ChosenLevel() const override;
    void Select() override;

private:
    Platform::UINode* m_SystemObj = nullptr;
    Platform::UIImage* m_SystemIcon = nullptr;
    const DRBattleLevel* m_Config = nullptr;
    UIDungeonForm* m_Form = nullptr;
};

class UIDungeonForm : public LevelListForm {
public:
    static constexpr int MaxDungeonCount = 679;
    static constexpr int ShownAhead = 11;  // rows beyond the cleared level
    static constexpr int MaterialQuality = 6;  // rows of this quality and above reward materials

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;

    Platform::UINode* OnGetItemByIndex(Platform::RecycledList& list, int index);
    void OnSelectDungeon(const DRBattleLevel& config, int level);
    void UpdateTipView(const DRBattleLevel& config);
    void ShowRewardTip(const DungeonItem& item);
    void OnClickStartGame() override;

    const DRBattleLevel* SelectDungeon() const { return m_SelectDungeon; }
    int DungeonCount() const { return m_DungeonCount; }

    // The row of a level: min(level, row count); null (logged) for an empty table.
    static const DRBattleLevel* LevelRow(int level);

private:
    int RowCount() const;

    std::array<Platform::Text*, 3> m_TipTxts{};
    Platform::UINode* m_TiredObj = nullptr;
    int m_DungeonCount = 0;
    const DRBattleLevel* m_SelectDungeon = nullptr;
};

}  // namespace GameLogic
