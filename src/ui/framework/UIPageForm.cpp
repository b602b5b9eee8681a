/*
 * Takes a page from open to close: it fades in, hands itself to the shared mask, and is withdrawn
 * from the mask in OnClose. The mask learns of the page through the show event, through the user
 * data of its own opening, or through the pending list. Fades in and out share m_Tween, so
 * starting one kills the other.
 */
#include "src/ui/framework/UIPageForm.h"

#include "platform/framework/EventBus.h"
#include "platform/framework/UIFormManager.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/framework/UIPopupMaskForm.h"

namespace GameLogic {

void UIPageForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_CanvasGroup = CachedTransform().GetOrAddComponent<Platform::CanvasGroup>();
}

void UIPageForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    m_CanvasGroup->Alpha = 0.0f;
    Fade(1.0f, FadeTime);
    // An open mask hears this and registers the page; a closed one is opened with the page below.
    Platform::EventBus::Instance().Send(UIPopupMaskForm::PopupMaskShowEventId(), this);
    auto& ui = Platform::UIFormManager::Instance();
    // The any has to hold exactly a UIPageForm*, because the mask's any_cast does not convert
    // between pointer types.
    if (!UIExtension::OpenUIForm(ui, UIFormId::UIPopupMaskForm, std::any(static_cast<UIPageForm*>(this)))) {
        UGuiForm* mask = nullptr;
        if (!UIExtension::TryGetUIForm(ui, UIFormId::UIPopupMaskForm, mask)) UIPopupMaskForm::AddPending(this);
    }
}

void UIPageForm::OnResume() {
    UGuiForm::OnResume();
    m_CanvasGroup->Alpha = 0.0f;
    Fade(1.0f, FadeTime);
}

void UIPageForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    m_Tween.Kill();
    m_Tween = {};
    // The page may be waiting in the pending list or registered with an open mask, so both are
    // cleared; a pointer left behind would be used after the page has closed.
    UIPopupMaskForm::RemovePending(this);
    UGuiForm* mask = nullptr;
    if (UIExtension::TryGetUIForm(Platform::UIFormManager::Instance(), UIFormId::UIPopupMaskForm, mask)) {
        if (auto* popup = dynamic_cast<UIPopupMaskForm*>(mask)) popup->OnDependPopupClose(this);
    }
}

void UIPageForm::Close(bool ignoreFade) {
    ClickSound();
    if (ignoreFade) {
        Platform::UIFormManager::Instance().CloseUIForm(this);
        return;
    }
    Fade(0.0f, FadeTime, [this] {
        // A page closed meanwhile by other means is not closed twice.
        if (Available()) Platform::UIFormManager::Instance().CloseUIForm(this);
    });
}

void UIPageForm::Fade(float value, float duration, std::function<void()> onComplete) {
    m_Tween.Kill();
    Platform::CanvasGroup* group = m_CanvasGroup;
    m_Tween = Platform::Tweens::To<float>(
                  &group->Node(), [group] { return group->Alpha; }, [group](float a) { group->Alpha = a; }, value,
                  duration)
                  .SetUpdate(true)
                  .OnComplete([this, onComplete = std::move(onComplete)] {
                      // The handle is dropped before the callback, which may close the page and so
                      // reach the Kill in OnClose while this tween is still completing.
                      m_Tween = {};
                      if (onComplete) onComplete();
                  });
}

}  // namespace GameLogic
