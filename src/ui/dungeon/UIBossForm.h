#pragma once
// The boss list (form 44) and its rows: boss level i + 1 at index i, started on the one boss level
// row as game level level + 179; and the tower entry (form 37), which takes the pending altar level.
// The boss form instance is locked in the form manager like the dungeon list. Main thread only.
#include <any>
#include <optional>

#include "platform/ui/UIRecycled.h"
#include "platform/ui/UIWidgets.h"
#include "src/ui/dungeon/LevelList.h"

namespace GameLogic {

class UIBossForm;

class BossDungeonItem : public LevelItem {
public:
    static constexpr const char* TemplateName = "BossDungeonItem";
    explicit BossDungeonItem(Platform::UINode& node) : LevelItem(node) {}

    void Init();
    void UpdateView(int level, UIBossForm& form);
    void UpdateRewardView() override;
    void OnClickReward() override;

    const char* TypeName() const override { return "BossDungeonItem"; }

protected:
    std::optional<int> ChosenLevel() const override;
    void Select() override;

private:
    UIBossForm* m_Form = nullptr;
};

class UIBossForm : public LevelListForm {
public:
    static constexpr int MaxBossCount = 300;
    static constexpr int ShownAhead = 11;
    static constexpr int BossLevelId = 180;  // the level row of every boss level
    static constexpr int GameLevelOffset = 179;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;

    Platform::UINode* OnGetItemByIndex(Platform::RecycledList& list, int index);
    void OnSelectDungeon(int level);
    void ShowRewardTip(const BossDungeonItem& item);
    void OnClickStartGame() override;
    void UpdateBossRewardView() {}
    void OnClickAD() {}
};

class UITowerForm : public UGuiForm {
public:
    void OnInit(const std::any& userData) override;
    void OnClickStartGame();
};

}  // namespace GameLogic
