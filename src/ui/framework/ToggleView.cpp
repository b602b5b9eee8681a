/*
 * Keeps a switch's handle and images in step with its toggle. SlideSwitch finds or builds the view
 * and fills its on and off data. InitToggle then hooks the toggle, whose change event runs Apply
 * with the matching data; until it has run, the visuals do not follow the toggle.
 */
#include "src/ui/framework/ToggleView.h"

#include "platform/core/Log.h"

namespace GameLogic {

void ToggleView::InitToggle(bool value, std::function<void(bool)> callback) {
    m_HandleTrans = m_HandleImg ? &m_HandleImg->Node() : nullptr;
    Toggle = Node().GetComponent<Platform::Toggle>();
    if (!Toggle) {
        Platform::Log::Warning("Toggle view '{0}' has no toggle.", Node().Path());
        return;
    }
    // A repeated call drops the view's earlier listener first, so one change does not run Apply
    // twice.
    if (m_ViewListener) Toggle->OnValueChanged.RemoveListener(m_ViewListener);
    m_ViewListener = Toggle->OnValueChanged.AddListener([this](bool on) { Apply(on ? m_OpenData : m_CloseData); });
    Toggle->SetIsOn(value);
    if (callback) Toggle->OnValueChanged.AddListener(std::move(callback));
}

ToggleView& ToggleView::SlideSwitch(Platform::UINode& node) {
    // An existing view is returned as it is, so data set on it since the first call is kept.
    if (auto* view = node.GetComponent<ToggleView>()) return *view;
    auto& view = *node.AddComponent<ToggleView>();
    view.m_BackImg = node.GetComponent<Platform::UIImage>();
    if (Platform::UINode* handle = node.Find("Handle")) view.m_HandleImg = handle->GetComponent<Platform::UIImage>();
    const std::string back = view.m_BackImg ? view.m_BackImg->SpriteName() : std::string();
    const std::string knob = view.m_HandleImg ? view.m_HandleImg->SpriteName() : std::string();
    // Both states carry the same sprite names, so a change only moves the handle, between X 18 for
    // on and -18 for off.
    view.m_OpenData = {18.0f, knob, back};
    view.m_CloseData = {-18.0f, knob, back};
    return view;
}

void ToggleView::Apply(const ToggleData& data) {
    // Each part is optional: a switch without a handle or a back image just skips that step.
    if (m_HandleTrans) m_HandleTrans->AnchoredPosition.X = data.PosX;
    if (m_HandleImg) m_HandleImg->SetSprite(data.Handle);
    if (m_BackImg) m_BackImg->SetSprite(data.Back);
}

}  // namespace GameLogic
