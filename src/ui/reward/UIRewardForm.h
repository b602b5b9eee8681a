#pragma once
// The reward popup (form 20): one entry per reward (quality frame, icon, count text). Every grant
// the player should see ends by opening it with an array of entries taken from the reference pool:
//
//     std::vector<RewardViewData*> rewards{RewardViewData::Create(EquipQuality::Rare, "Pet_Dog_Icon", "1")};
//     UIRewardForm::Open(std::move(rewards));
//
// The popup owns the entries it is opened with and gives each back to the pool once shown; an open
// that the form manager refuses (the popup already open or loading) gives them back at once.
// Entry rows are made on first need and reused by later openings. Main thread only.
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/ReferencePool.h"
#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigEnums.h"
#include "src/ui/framework/UIPageForm.h"

namespace GameLogic {

// One popup entry, pooled (Platform::ReferencePool).
class RewardViewData : public Platform::IReference {
public:
    EquipQuality Quality = EquipQuality::None;
    std::string Icon;  // sprite name of the icon
    std::string Dec;   // the count text, already formatted

    // A record from the pool with its three fields set.
    static RewardViewData* Create(EquipQuality quality, std::string icon, std::string dec);
    void Clear() override;
};

// The user data of the popup.
using RewardViewList = std::vector<RewardViewData*>;

// One entry row: its frame, icon and text, found by name below the row's node.
class RewardItem : public Platform::UIComponent {
public:
    explicit RewardItem(Platform::UINode& node);
    // Shows or hides the row; when shown, sets the frame and icon sprites; always sets the text.
    void UpdateView(bool show, const std::string& frameAsset, const std::string& iconAsset, const std::string& txt);

    Platform::UIImage* Frame() const { return m_Frame; }
    Platform::UIImage* Icon() const { return m_Icon; }
    Platform::Text* Txt() const { return m_Txt; }
    const char* TypeName() const override { return "RewardItem"; }

private:
    Platform::UIImage* m_Frame = nullptr;
    Platform::UIImage* m_Icon = nullptr;
    Platform::Text* m_Txt = nullptr;
};

class UIRewardForm : public UIPageForm {
public:
    // Units of the panel above the entries' container (title and margins).
    static constexpr float PanelExtraHeight = 172.0f;
    // The entries' view grows to three rows; more scroll inside it, so the title and the closing
    // hint stay on the screen however many grants come.
    static constexpr float MaxViewHeight = 3 * 140.0f + 2 * 16.0f;
    static constexpr int OpenSoundId = 1006;

    // Opens the popup with the entries; when the form manager refuses the open, the entries go back
    // to the pool. The serial id of the opened form.
    static std::optional<int> Open(RewardViewList rewards);

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // The rows made so far, the template first.
    const std::vector<RewardItem*>& RewardItems() const { return m_RewardItems; }

private:
    void Fill(RewardItem& item, RewardViewData* data);

    RewardItem* m_ItemTemplate = nullptr;
    Platform::UINode* m_ParentTrans = nullptr;
    Platform::UINode* m_ScrollView = nullptr;
    Platform::UINode* m_RewardTrans = nullptr;
    std::vector<RewardItem*> m_RewardItems;
};

}  // namespace GameLogic
