#pragma once
// The offline reward page (form 5): pays the role's whole minutes away at the rate of the offline
// row of the highest dungeon level it has cleared, times the offline level's multiplier, plainly or
// after a rewarded video at twice that; sells offline levels for diamonds; lists the dungeon
// clears that raise the offline cap.
//
// A claim pays from the role's offline time at the moment it pays, so a video callback that comes
// after another claim finds nothing left. While a video claim waits both claim buttons are off.
// Main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/UIRecycled.h"
#include "platform/ui/UIWidgets.h"
#include "src/data/GameRewardMonoData.h"
#include "src/ui/framework/UIPageForm.h"
#include "src/ui/reward/UIRewardForm.h"

namespace GameLogic {

class RoleData;

// One row of the page's list: the dungeon level of an offline row, passed or locked.
class OfflineViewItem : public Platform::UIComponent {
public:
    // The row template inside the page's own layout (not the dungeon list's row).
    static constexpr const char* TemplateName = "DungeonItem";
    explicit OfflineViewItem(Platform::UINode& node) : UIComponent(node) {}

    void Init();
    void UpdateView(const OfflineRewardConfig& config, std::function<void(const OfflineRewardConfig&)> callback);
    void OnClick();

    const OfflineRewardConfig* Config() const { return m_Config; }
    const char* TypeName() const override { return "OfflineViewItem"; }

private:
    Platform::Text* m_LevelText = nullptr;
    Platform::UINode* m_PassObj = nullptr;
    Platform::UINode* m_LockObj = nullptr;
    const OfflineRewardConfig* m_Config = nullptr;
    std::function<void(const OfflineRewardConfig&)> m_Callback;
};

class UIOfflineRewardForm : public UIPageForm {
public:
    static constexpr const char* RateFormat = "每分钟可得:(<color=red>离线奖励 x{0}</color>)";
    static constexpr const char* TaskFormat = "速通{0}    <color=#B2FF5E>+1小时</color>";
    static constexpr const char* TaskPassFormat = "[Pass]速通{0}    <color=#B2FF5E>+1小时</color>";
    static constexpr const char* TooShortTip = "时间少于1分钟，不可领取";
    static constexpr const char* NoRowTip = "通关关卡后可领取离线奖励";
    static constexpr const char* MaxLevelTip = "已是最大值";
    static constexpr const char* ExpIcon = "ItemIcon_Exp";
    static constexpr float ScrollOffset = -400.0f;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    // Ends a pending video claim whose video was not shown or was left early.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void OnClickGetReward();
    void OnClickADGetReward();
    void OnClickOpenUpgrade();
    void OnClickUpgrade();
    void OnClickCloseUpgrade();
    void ShowPreview(const OfflineRewardConfig& config);
    void RefreshUpgradePanel();

    // The multiplier of the role's offline level (level clamped to 0..9).
    static int32_t Multiplier(const RoleData& role);
    // The role's offline seconds read within 0 and its cap (a saved value outside is bad data).
    static int32_t OfflineSeconds(const RoleData& role);
    // "hh:mm:ss" with the total hours (25 h is "25:00:00"); below 0 reads as 0.
    static std::string TimeText(int64_t seconds);
    // The index of the claim row for a cleared dungeon level: the highest level not above it (the
    // last of equal ones); -1 when none qualifies (levels of 0 never do).
    static int ChooseRow(const std::vector<OfflineRewardConfig>& rows, int32_t dungeonLevel);
    // The name of a dungeon level (beyond the table, the last row's name with its depth).
    static std::string LevelTitle(int32_t level);
    // Pays `minutes` of the row at multiplier m to the role: the experience, then each reward;
    // the popup entries in that order. The amounts in single precision, as the rule gives them.
    static RewardViewList Pay(RoleData& role, const OfflineRewardConfig& row, float m, int32_t minutes);

    const OfflineRewardConfig* ClaimRow() const { return m_OfflineRewardConfig; }
    int32_t OfflineMinutes() const { return m_OfflineTime; }
    bool ClaimPending() const { return m_ClaimPending; }

private:
    // Claims at multiplier m from the role's offline time now, closes the page and opens the popup.
    void Claim(float m);
    bool Refuses();
    void SetClaimButtons(bool on);
    Platform::UINode* OnGetItemByIndex(Platform::RecycledList& list, int index);

    Platform::RecycledList* m_ScrollView = nullptr;
    std::vector<Platform::Text*> m_RewardTxt;
    std::vector<Platform::UINode*> m_RewardObjs;
    Platform::Text* m_OfflineTimeTxt = nullptr;
    Platform::Text* m_OfflineMaxTimeTxt = nullptr;
    std::vector<Platform::Text*> m_TaskTxts;
    Platform::Text* m_OfflineTxt = nullptr;
    Platform::UINode* m_RewardPageObj = nullptr;
    Platform::Text* m_CurLevelTxt = nullptr;
    Platform::Text* m_NextLevelTxt = nullptr;
    Platform::Text* m_NeedDiamondTxt = nullptr;
    Platform::Button* m_GetRewardBtn = nullptr;
    Platform::Button* m_ADGetRewardBtn = nullptr;
    const OfflineRewardConfig* m_OfflineRewardConfig = nullptr;
    GameRewardMonoData m_RewardConfig;
    int32_t m_OfflineTime = 0;
    bool m_ClaimPending = false;
    int m_Opening = 0;  // counts openings, so a late video callback knows its own
};

}  // namespace GameLogic
