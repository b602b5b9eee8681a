/*
 * Keeps the list of registered pages and drives the mask's alpha and Interactable flag from it.
 * Pages come in through OnPopupShow, from the event, the open data or the drained pending list,
 * and one that arrives by several ways is listed once. They leave through OnDependPopupClose, and
 * m_Forms stays in registration order so that its back is the page a click closes.
 */
#include "src/ui/framework/UIPopupMaskForm.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/engine/tween/Tween.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/StringId.h"
#include "src/ui/framework/UIPageForm.h"

namespace GameLogic {

int UIPopupMaskForm::PopupMaskShowEventId() {
    static const int id = Platform::StringId::Get("UIPopupMaskForm.PopupMaskShowEventId");
    return id;
}

void UIPopupMaskForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_CanvasGroup = CachedTransform().GetComponentInChildren<Platform::CanvasGroup>(true);
    // Later code uses m_CanvasGroup without a null check, so a layout that has none gets one here.
    if (!m_CanvasGroup) m_CanvasGroup = CachedTransform().AddComponent<Platform::CanvasGroup>();
    m_Forms.clear();
    if (auto* button = CachedTransform().GetComponentInChildren<Platform::Button>()) {
        button->OnClick.AddListener([this] { OnClickMask(); });
    } else {
        Platform::Log::Warning("UI form '{0}' has no mask button.", Name());
    }
}

void UIPopupMaskForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    m_Subscribed = Platform::EventBus::Instance().Subscribe(PopupMaskShowEventId(), this, &UIPopupMaskForm::OnPopupShow);
    // Zeroed before any page registers, because OnPopupShow starts the fade to 1 on this same
    // alpha.
    m_CanvasGroup->Alpha = 0.0f;
    if (const auto* page = std::any_cast<UIPageForm*>(&userData)) OnPopupShow(*page);
    // The static list is emptied before the loop, so a page queued or removed meanwhile does not
    // disturb the iteration.
    std::vector<UIPageForm*> pending = std::exchange(s_Pending, {});
    for (UIPageForm* page : pending) {
        if (page->Available()) OnPopupShow(page);
    }
}

void UIPopupMaskForm::AddPending(UIPageForm* page) {
    if (std::find(s_Pending.begin(), s_Pending.end(), page) == s_Pending.end()) s_Pending.push_back(page);
}

void UIPopupMaskForm::RemovePending(UIPageForm* page) { std::erase(s_Pending, page); }

void UIPopupMaskForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    if (m_Subscribed) Platform::EventBus::Instance().Unsubscribe(PopupMaskShowEventId(), this, &UIPopupMaskForm::OnPopupShow);
    m_Subscribed = false;
    // The fade is killed before the alpha is reset, or it could write over the 0.
    Platform::Tweens::Kill(&m_CanvasGroup->Node());
    m_Forms.clear();
    m_CanvasGroup->Alpha = 0.0f;
}

void UIPopupMaskForm::OnPopupShow(UIPageForm* page) {
    if (!page || std::find(m_Forms.begin(), m_Forms.end(), page) != m_Forms.end()) return;
    m_Forms.push_back(page);
    Platform::CanvasGroup* group = m_CanvasGroup;
    group->Interactable = false;
    Platform::Tweens::To<float>(&group->Node(), [group] { return group->Alpha; }, [group](float a) { group->Alpha = a; }, 1.0f,
                                0.5f)
        .SetUpdate(true)
        .OnComplete([group] { group->Interactable = true; });
}

void UIPopupMaskForm::OnDependPopupClose(UIPageForm* page) {
    auto it = std::find(m_Forms.begin(), m_Forms.end(), page);
    // A page that was not registered cannot close the mask.
    if (it == m_Forms.end()) return;
    m_Forms.erase(it);
    if (m_Forms.empty()) {
        Close();
        return;
    }
    // OnClickMask switched this off; without switching it back on, the pages that remain could not
    // be closed by a click.
    m_CanvasGroup->Interactable = true;
}

void UIPopupMaskForm::OnClickMask() {
    // Stays off while the page fades out, so a second click does not close the same page again.
    m_CanvasGroup->Interactable = false;
    if (!m_Forms.empty()) m_Forms.back()->Close(false);
}

}  // namespace GameLogic
