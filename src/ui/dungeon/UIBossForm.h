#pragma once
// The boss list (form 44) and its rows: boss level i + 1 at index i, started on the one boss level
// row as game level level + 179; and the tower entry (form 37), which takes the pending altar level.
// The boss form instance is locked in the form manager like the dungeon list. Main thread only.
#include <any>
#include <string>

#include "platform/ui/UIRecycled.h"
#include "platform/ui/UIWidgets.h"
#include "src/ui/framework/UGuiForm.h"

namespace GameLogic {

class UIBossForm;

class BossDungeonItem : public Platform::UIComponent {
public:
    static constexpr const char* TemplateName = "BossDungeonItem";
    explicit BossDungeonItem(Platform::UINode& node) : UIComponent(node) {}

    void Init();
    void UpdateView(int level, UIBossForm& form);
    void UpdateRewardView();
    void OnClickReward();
    void OnToggleValueChange(bool isOn);
    // On exactly while the row's level is the chosen one (no notice).
    void SyncToggle();

    int Level() const { return m_Level; }
    Platform::Vector2 RewardBoxPos() const;
    const char* TypeName() const override { return "BossDungeonItem"; }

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
    UIBossForm* m_Form = nullptr;
    int m_Level = 0;
};

class UIBossForm : public UGuiForm {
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
    void OnClickStartGame();
    void UpdateBossRewardView() {}
    void OnClickAD() {}

    int DungeonLevel() const { return m_DungeonLevel; }
    Platform::RecycledList* ListView() const { return m_ListView; }

private:
    Platform::UINode* m_RewardTipObj = nullptr;
    Platform::UINode* m_RewardTipTrans = nullptr;
    Platform::Text* m_RewardTipTxt = nullptr;
    Platform::RecycledList* m_ListView = nullptr;
    Platform::UINode* m_StartGameObj = nullptr;
    int m_DungeonLevel = 1;
};

class UITowerForm : public UGuiForm {
public:
    void OnInit(const std::any& userData) override;
    void OnClickStartGame();
};

}  // namespace GameLogic
