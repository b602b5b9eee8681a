#pragma once
// Three reward pages of the menu: the daily sign-in (form 4), the dungeon-progress rewards (form 6,
// a free and a video reward per level) and the month card (form 36: its diamonds once per account
// a day, the rest of its bundle once per role a day). Each reads the state again when it opens and
// changes it only through the player-data rules; every claim ends in the reward popup and marks
// its red dot. Main thread only.
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UIRecycled.h"
#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigRows.h"
#include "src/data/GameRewardMonoData.h"
#include "src/data/RoleRecords.h"
#include "src/ui/framework/UIPageForm.h"

namespace GameLogic {

class RoleData;

// Shared by the reward entries: icon, name and count text of a prop; the claimed marker and glow.
class RewardEntryView : public Platform::UIComponent {
public:
    explicit RewardEntryView(Platform::UINode& node) : UIComponent(node) {}

protected:
    void BindEntry(const char* kind);
    // The prop's icon and name (and frame, where the entry has one) and the count text.
    void ShowProp(PropType type, int64_t amount);
    // Claimable: the button on and the glow shown; claimed: the marker shown.
    void ShowState(bool claimable, bool claimed);

    Platform::Button* m_Btn = nullptr;
    Platform::UIImage* m_Icon = nullptr;
    Platform::UIImage* m_Frame = nullptr;
    Platform::Text* m_ValueTxt = nullptr;
    Platform::Text* m_NameTxt = nullptr;
    Platform::UINode* m_RewardObj = nullptr;
    Platform::UINode* m_FlashObj = nullptr;
};

// One sign-in day.
class DailyViewItem : public RewardEntryView {
public:
    explicit DailyViewItem(Platform::UINode& node) : RewardEntryView(node) {}

    // A day without an entry in the asset (config null) offers nothing and is hidden.
    void InitView(int day, const SignInRewardConfig* config, std::function<void()> call);
    void OnClickReward();

    int Day() const { return m_Day; }
    const char* TypeName() const override { return "DailyViewItem"; }

private:
    std::optional<SignInRewardConfig> m_Config;
    int m_Day = 0;
    std::function<void()> m_Action;
    bool m_Bound = false;
};

class UIDailyBonusForm : public UGuiForm {
public:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    const std::vector<DailyViewItem*>& Items() const { return m_Items; }

private:
    void ShowTakenMark();

    std::vector<DailyViewItem*> m_Items;
    Platform::UINode* m_RewardObj = nullptr;
    std::optional<GameRewardMonoData> m_RewardConfig;
};

// The free (not ad) or the video (ad) reward of one challenge row.
class ChallengeRewardViewItem : public RewardEntryView {
public:
    explicit ChallengeRewardViewItem(Platform::UINode& node) : RewardEntryView(node) {}

    void InitView(int32_t dungeonLevel, const ChallengeRewardData& data, bool isAD, UGuiForm& form);
    void OnClickReward();

    RewardType State() const { return m_State; }
    bool IsAD() const { return m_IsAD; }
    const char* TypeName() const override { return "ChallengeRewardViewItem"; }

    // The state of a reward for the role: claimed, open (level cleared, and for a video reward 250
    // videos watched) or locked.
    static RewardType StateOf(const RoleData& role, int32_t dungeonLevel, bool isAD);

private:
    ChallengeRewardData m_Data;
    RewardType m_State = RewardType::Lock;
    bool m_IsAD = false;
    int32_t m_DungeonLevel = 0;
    UGuiForm* m_Form = nullptr;
    bool m_Bound = false;
};

class ChallengeViewItem : public Platform::UIComponent {
public:
    static constexpr const char* TemplateName = "RewardItem";
    explicit ChallengeViewItem(Platform::UINode& node) : UIComponent(node) {}

    void Init();
    void UpdateView(const DRChallengeReward& rewardConfig, UGuiForm& form);

    const std::array<ChallengeRewardViewItem*, 2>& Items() const { return m_Items; }
    const char* TypeName() const override { return "ChallengeViewItem"; }

private:
    Platform::Text* m_LevelTxt = nullptr;
    std::array<ChallengeRewardViewItem*, 2> m_Items{};
};

class UIChallengeRewardForm : public UGuiForm {
public:
    static constexpr const char* ProgressFormat = "<color=red>{0}</color>/{1}自动解锁";

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;

    Platform::RecycledList* ScrollView() const { return m_ScrollView; }
    // The row scrolled into view at the last opening; -1 when none.
    int FocusedRow() const { return m_Focused; }

private:
    Platform::UINode* OnGetItemByIndex(Platform::RecycledList& list, int index);

    Platform::RecycledList* m_ScrollView = nullptr;
    Platform::UINode* m_ADObj = nullptr;
    Platform::Text* m_ADPropgressTxt = nullptr;
    Platform::UINode* m_HightObj = nullptr;
    std::vector<const DRChallengeReward*> m_Data;
    int m_Focused = -1;
};

class UIMonthRewardForm : public UIPageForm {
public:
    static constexpr const char* StoreKey = "Links.MonthCardStore";
    // The address the game ships with is a placeholder, not a store.
    static constexpr const char* DefaultStore = "https://emberhold.example/monthcard";
    static constexpr const char* DaysFormat = "剩余:<color=#B2FF5E>{0}天</color>";
    static constexpr const char* ClaimCaption = "领取";
    static constexpr const char* TakenCaption = "明日再来";
    static constexpr const char* LockedLine = "尚未开通月卡";
    // Without a store the card's days come only from gift codes: the lock line says so.
    static constexpr const char* LockedByCodeLine = "尚未开通月卡，可用礼包码开通";

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;

    void OnClickGetReward();
    // Opens the store that sells the card; the button is hidden while no real store is set.
    void OnClickGoVorlix();
    // The configured store's address, or "" when there is none.
    static std::string StoreAddress();

    const std::vector<Platform::UINode*>& RewardTips() const { return GetRewardTip; }

private:
    Platform::Text* m_LeftDayTxt = nullptr;
    Platform::Button* m_GetRewardBtn = nullptr;
    Platform::Text* m_UnlockTipTxt = nullptr;
    Platform::UINode* m_LockTip = nullptr;
    Platform::Text* m_LockTipTxt = nullptr;
    Platform::UINode* m_GoVorlixBtn = nullptr;
    std::vector<Platform::UINode*> GetRewardTip;
};

}  // namespace GameLogic
