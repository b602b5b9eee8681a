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
    if (m_ViewListener) Toggle->OnValueChanged.RemoveListener(m_ViewListener);
    m_ViewListener = Toggle->OnValueChanged.AddListener([this](bool on) { Apply(on ? m_OpenData : m_CloseData); });
    Toggle->SetIsOn(value);
    if (callback) Toggle->OnValueChanged.AddListener(std::move(callback));
}

void ToggleView::Apply(const ToggleData& data) {
    if (m_HandleTrans) m_HandleTrans->AnchoredPosition.X = data.PosX;
    if (m_HandleImg) m_HandleImg->SetSprite(data.Handle);
    if (m_BackImg) m_BackImg->SetSprite(data.Back);
}

}  // namespace GameLogic
