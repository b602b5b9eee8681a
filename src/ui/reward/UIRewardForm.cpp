/*
 * Shows granted rewards as rows in a popup. Entries come from the pool through
 * RewardViewData::Create, travel to the form as its user data in a shared holder, and go back to
 * the pool in Fill once a row has taken their values. The rows outlive an opening: OnOpen refills
 * those it has, hides the surplus and clones the template for the rest. OnUpdate then fits the
 * scroll view and the panel to the rows' container.
 */
#include "src/ui/reward/UIRewardForm.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/framework/UIFormManager.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/framework/UIExtension.h"

namespace GameLogic {

RewardViewData* RewardViewData::Create(EquipQuality quality, std::string icon, std::string dec) {
    auto* data = Platform::ReferencePool::Acquire<RewardViewData>();
    data->Quality = quality;
    data->Icon = std::move(icon);
    data->Dec = std::move(dec);
    return data;
}

void RewardViewData::Clear() {
    Quality = EquipQuality::None;
    Icon.clear();
    Dec.clear();
}

RewardItem::RewardItem(Platform::UINode& node) : Platform::UIComponent(node) {
    // A child that is not found is logged and leaves its pointer null; UpdateView skips that part,
    // so the row still works with the others.
    auto find = [&node](std::string_view name) {
        Platform::UINode* found = node.Find(name);
        if (!found) Platform::Log::Warning("Reward entry '{0}' has no '{1}'.", node.Name(), std::string(name));
        return found;
    };
    if (Platform::UINode* n = find("m_Frame")) m_Frame = n->GetComponent<Platform::UIImage>();
    if (Platform::UINode* n = find("m_Icon")) m_Icon = n->GetComponent<Platform::UIImage>();
    if (Platform::UINode* n = find("m_Txt")) m_Txt = n->GetComponent<Platform::Text>();
}

void RewardItem::UpdateView(bool show, const std::string& frameAsset, const std::string& iconAsset, const std::string& txt) {
    Node().SetActive(show);
    if (show) {
        if (m_Frame) m_Frame->SetSprite(frameAsset);
        if (m_Icon) m_Icon->SetSprite(iconAsset);
    }
    if (m_Txt) m_Txt->SetText(txt);
}

std::optional<int> UIRewardForm::Open(RewardViewList rewards) {
    // The list travels in a shared holder so that a refused open can still give the entries back.
    auto holder = std::make_shared<RewardViewList>(std::move(rewards));
    // OnOpen looks for exactly this holder type with any_cast, so a change of type here must be
    // made there too, or the popup opens without rows and the entries stay out of the pool.
    std::optional<int> serial = UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIRewardForm, holder);
    if (!serial) {
        for (RewardViewData* data : *holder) {
            if (data) Platform::ReferencePool::Release(data);
        }
        holder->clear();
    }
    return serial;
}

void UIRewardForm::OnInit(const std::any& userData) {
    UIPageForm::OnInit(userData);
    Platform::UINode& templateNode = BindNode("m_ItemTemplate");
    m_ItemTemplate = templateNode.GetOrAddComponent<RewardItem>();
    m_ParentTrans = &BindNode("m_ParentTrans");
    m_ScrollView = &BindNode("m_ScrollView");
    m_RewardTrans = &BindNode("m_RewardTrans");
    m_RewardItems.clear();
    m_RewardItems.push_back(m_ItemTemplate);
}

void UIRewardForm::Fill(RewardItem& item, RewardViewData* data) {
    if (!data) {
        item.UpdateView(false, {}, {}, {});
        return;
    }
    // The release comes last because UpdateView reads Icon and Dec by reference from the entry;
    // the pointer must not be used after it.
    item.UpdateView(true, StaticUtility::GetQualityBg(data->Quality), data->Icon, data->Dec);
    Platform::ReferencePool::Release(data);
}

void UIRewardForm::OnOpen(const std::any& userData) {
    UIPageForm::OnOpen(userData);
    PlayUISound(OpenSoundId);

    RewardViewList rewards;
    if (const auto* shared = std::any_cast<std::shared_ptr<RewardViewList>>(&userData)) {
        if (*shared) rewards = std::move(**shared);
    } else if (const auto* plain = std::any_cast<RewardViewList>(&userData)) {
        rewards = *plain;
    } else if (userData.has_value()) {
        Platform::Log::Warning("UI form '{0}' opened without a reward list.", Name());
    }

    // Taken before any row is added. With 1 row and 3 rewards the first loop fills row 0 and the
    // second makes RewardItem_2 and RewardItem_3; with 5 rows and 2 rewards, rows 2 to 4 are
    // hidden.
    const size_t existing = m_RewardItems.size();
    for (size_t i = 0; i < existing; ++i) {
        if (i < rewards.size()) {
            Fill(*m_RewardItems[i], rewards[i]);
        } else {
            m_RewardItems[i]->UpdateView(false, {}, {}, {});
        }
    }
    for (size_t i = existing; i < rewards.size(); ++i) {
        Platform::UINode* copy = m_ItemTemplate->Node().Instantiate(m_ParentTrans);
        copy->SetName("RewardItem_" + std::to_string(i + 1));
        auto* item = copy->GetOrAddComponent<RewardItem>();
        m_RewardItems.push_back(item);
        Fill(*item, rewards[i]);
    }
}

void UIRewardForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UIPageForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // Read each frame, so the panel follows the container's height. A height of 300 gives a view
    // of 300 and a panel of 472; 900 is held at 452, with a panel of 624.
    const float view = std::min(m_ParentTrans->RectSize().Y, MaxViewHeight);
    m_ScrollView->SizeDelta.Y = view;
    m_RewardTrans->SizeDelta.Y = view + PanelExtraHeight;
}

}  // namespace GameLogic
