#pragma once
// What the dungeon and boss lists share. A row holds a toggle that chooses its level, the next and
// locked marks, the level and best-time texts and a reward box with its claimed mark. A list form is
// locked in the form manager and holds a recycled list of such rows, the start button of the chosen
// level and a reward bubble shown over a row's box. Main thread only.
#include <any>
#include <optional>
#include <string>

#include "platform/ui/UIRecycled.h"
#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigEnums.h"
#include "src/data/RoleRecords.h"
#include "src/ui/framework/UGuiForm.h"

namespace GameLogic {

// Starts a battle through the current procedure, when that is the menu; false (logged) otherwise.
bool StartGameFromMenu(int levelId, int level, const char* gameMode);
// The "最佳：{0}分{1}秒" text of a best time in seconds.
std::string BestTimeText(int seconds);
// Spins a claimable reward box without end (90 degrees a second), or stops it.
void SpinRewardBox(Platform::UINode* box, bool spin);

// Binds the form's "m_CloseBtn", where it has one, to OnClickExit.
void BindCloseButton(UGuiForm& form);
// Opens the reward popup for a granted prop: its quality and icon from the prop table, and amountText.
void OpenPropReward(PropType type, const std::string& amountText);

class LevelItem : public Platform::UIComponent {
public:
    explicit LevelItem(Platform::UINode& node) : UIComponent(node) {}

    virtual void UpdateRewardView() = 0;
    virtual void OnClickReward() = 0;
    void OnToggleValueChange(bool isOn);
    // On exactly while the row's level is the chosen one (no notice).
    void SyncToggle();

    int Level() const { return m_Level; }
    // The reward box's position on the screen.
    Platform::Vector2 RewardBoxPos() const;

protected:
    // Finds the shared controls and binds the toggle and the reward box; rowKind names the row in the log.
    void BindControls(const char* rowKind);
    // The next and locked marks of the row's level against the cleared one, and the best time when showBest.
    void ShowProgress(int cleared, bool showBest, int bestTime);
    // Spins a claimable box and marks a claimed one.
    void ShowRewardState(RewardType state);
    // The level chosen in the row's form; none before the row was first shown.
    virtual std::optional<int> ChosenLevel() const = 0;
    // Makes the row's level the chosen one.
    virtual void Select() = 0;

    template <class T>
    T* FindControl(const char* name) const {
        Platform::UINode* node = Node().FindDeep(name);
        return node ? node->GetComponent<T>() : nullptr;
    }

    Platform::Toggle* m_Toggle = nullptr;
    Platform::UINode* m_LockObj = nullptr;
    Platform::UINode* m_NewObj = nullptr;
    Platform::Text* m_LevelTxt = nullptr;
    Platform::Text* m_ScoreTxt = nullptr;
    Platform::UIImage* m_RwardBgImg = nullptr;
    Platform::UIImage* m_RewardIcon = nullptr;
    Platform::UINode* m_RewardFleshTrans = nullptr;
    Platform::UINode* m_ClaimedObj = nullptr;
    int m_Level = 0;
};

class LevelListForm : public UGuiForm {
public:
    static constexpr float RewardTipRise = 150.0f;

    virtual void OnClickStartGame() = 0;

    int DungeonLevel() const { return m_DungeonLevel; }
    Platform::RecycledList* ListView() const { return m_ListView; }

protected:
    // Locks the instance, binds the bubble, the start and close buttons and the list, and puts the
    // row template under the list when its layout lacks it; rowKind names the row in the log.
    void InitListForm(const char* rowTemplate, const char* rowKind);
    // Hides the bubble, shows the start button while the chosen level is open, and shows rowCount
    // rows with the chosen one in view.
    void OpenList(int cleared, int rowCount);
    // Makes level the chosen one (a click sound when it changes) for the shown rows and the start button.
    void ChooseLevel(int level, int cleared);
    // The bubble over the row's box, with text (null: the text it had).
    void ShowRewardTipOver(const LevelItem& item, const char* text);

    // A row of the list, made and bound on first use; null when the list gives none.
    template <class Item>
    static Item* NewRow(Platform::RecycledList& list) {
        Platform::UINode* node = list.NewListViewItem(Item::TemplateName);
        if (!node) return nullptr;
        auto* item = node->GetComponent<Item>();
        if (!item) {
            item = node->AddComponent<Item>();
            item->Init();
        }
        return item;
    }

    Platform::UINode* m_RewardTipObj = nullptr;
    Platform::UINode* m_RewardTipTrans = nullptr;
    Platform::Text* m_RewardTipTxt = nullptr;
    Platform::RecycledList* m_ListView = nullptr;
    Platform::UINode* m_StartGameObj = nullptr;
    int m_DungeonLevel = 1;

private:
    void ShowStart(int cleared);
};

}  // namespace GameLogic
