/*
 * Wires the buttons of the review page and of the home screen; the review button runs a
 * replaceable prompt function and then closes its page.
 */
#include "src/ui/menu/UIReviewForm.h"

#include "platform/core/Log.h"
#include "platform/framework/UIFormManager.h"
#include "src/ui/framework/UIExtension.h"

namespace GameLogic {

// The function is a local static handed out by reference, so assigning to the result replaces the
// prompt for every later click.
std::function<void()>& UIReviewForm::ReviewPrompt() {
    static std::function<void()> prompt = [] { Platform::Log::Info("Store review prompt requested."); };
    return prompt;
}

void UIReviewForm::OnInit(const std::any& userData) {
    UIPageForm::OnInit(userData);
    Bind<Platform::Button>("m_ReviewBtn").OnClick.AddListener([this] { OnClickGoToReview(); });
    Bind<Platform::Button>("m_CloseBtn").OnClick.AddListener([this] { Close(false); });
}

void UIReviewForm::OnClickGoToReview() {
    ClickSound();
    // An empty function may have been assigned, and calling one would throw
    // std::bad_function_call.
    if (ReviewPrompt()) ReviewPrompt()();
    // The click already sounded: the plain close, not the page's own (which clicks again).
    UGuiForm::Close();
}

void UIHomeForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    Bind<Platform::Button>("m_StartBtn").OnClick.AddListener([this] { ClickSound(); });
    Bind<Platform::Button>("m_CustomStarBtn").OnClick.AddListener([this] { ClickSound(); });
    Bind<Platform::Button>("m_SettingBtn").OnClick.AddListener([this] {
        ClickSound();
        UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UISettingForm);
    });
}

}  // namespace GameLogic
