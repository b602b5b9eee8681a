/*
 * Switches a button between its normal and its loading caption by whether an ad is available, or
 * freezes it with a message. Refresh does the switching, on enable and on each load event;
 * m_ShowTip makes it stand back until SetEnable clears the flag.
 */
#include "src/ui/framework/ADButton.h"

#include "platform/framework/EventBus.h"
#include "src/runtime/Constant.h"
#include "src/runtime/MediationRewardAD.h"

namespace GameLogic {

ADButton::~ADButton() {
    // The bus was given this object, so the subscription must not outlive it.
    if (m_Subscribed) Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::RewardADLoadCompleteEventId, this, &ADButton::Refresh);
}

void ADButton::OnEnable() {
    // Load events sent while the button was disabled did not reach it, so the state is read anew.
    Refresh();
    if (!m_Subscribed) {
        m_Subscribed = Platform::EventBus::Instance().Subscribe(Constant::GameEvent::RewardADLoadCompleteEventId, this,
                                                                &ADButton::Refresh);
    }
}

void ADButton::OnDisable() {
    if (m_Subscribed) Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::RewardADLoadCompleteEventId, this, &ADButton::Refresh);
    m_Subscribed = false;
}

void ADButton::SetLoadingText(const std::string& text) {
    if (!m_LoadingObj) return;
    if (auto* t = m_LoadingObj->GetComponentInChildren<Platform::Text>(true)) t->SetText(text);
}

void ADButton::Refresh() {
    if (m_ShowTip) return;
    // An empty HaveAD function falls back to the controller's flag.
    const bool haveAD = HaveAD ? HaveAD() : MediationRewardAD::HaveAD;
    if (m_Button) m_Button->SetInteractable(haveAD && m_EnableBtn);
    if (m_InforObj) m_InforObj->SetActive(haveAD);
    if (m_LoadingObj) m_LoadingObj->SetActive(!haveAD);
    if (!haveAD) SetLoadingText(LoadingText);
}

void ADButton::SetEnable(bool enable) {
    m_ShowTip = false;
    m_EnableBtn = enable;
    if (m_Button) m_Button->SetInteractable(enable);
}

void ADButton::ShowTip(const std::string& content) {
    SetEnable(false);
    // Set after SetEnable, which clears the flag; from here on Refresh returns at once and cannot
    // overwrite the message.
    m_ShowTip = true;
    if (m_Button) m_Button->SetInteractable(false);
    if (m_LoadingObj) m_LoadingObj->SetActive(true);
    SetLoadingText(content);
    if (m_InforObj) m_InforObj->SetActive(false);
}

}  // namespace GameLogic
