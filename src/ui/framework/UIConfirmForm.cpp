/*
 * Asks a yes/no question and runs one of the request's two actions. OnOpen takes the request and
 * presumes a cancel. The confirm button takes that back and runs Confirm before closing, while the
 * cancel button just closes. OnClose runs Cancel if the presumption still stands, then empties the
 * request.
 */
#include "src/ui/framework/UIConfirmForm.h"

#include "platform/core/Log.h"

namespace GameLogic {

void UIConfirmForm::OnInit(const std::any& userData) {
    UIPageForm::OnInit(userData);
    m_TextInfor = &Bind<Platform::Text>("m_TextInfor");
    Bind<Platform::Button>("m_ConfirmBtn").OnClick.AddListener([this] { OnClickConfirm(); });
    Bind<Platform::Button>("m_CancelBtn").OnClick.AddListener([this] { OnClickCancel(); });
}

void UIConfirmForm::OnOpen(const std::any& userData) {
    UIPageForm::OnOpen(userData);
    m_IsCancel = true;
    // The pointer form of any_cast gives null on another type instead of throwing. A shared
    // request stays the caller's own object, so the Clear at close empties that one too; a request
    // by value is copied.
    if (const auto* shared = std::any_cast<std::shared_ptr<UIConfirmData>>(&userData)) {
        m_Data = *shared;
    } else if (const auto* plain = std::any_cast<UIConfirmData>(&userData)) {
        m_Data = std::make_shared<UIConfirmData>(*plain);
    } else {
        m_Data = nullptr;
    }
    // A null shared pointer also ends up here. The empty request gives the text below something to
    // read.
    if (!m_Data) {
        Platform::Log::Warning("UI form '{0}' opened without a confirm request.", Name());
        m_Data = std::make_shared<UIConfirmData>();
    }
    m_TextInfor->SetText(m_Data->Infor);
}

void UIConfirmForm::OnClose(bool isShutdown, const std::any& userData) {
    UIPageForm::OnClose(isShutdown, userData);
    // The request is moved out before Cancel runs, so if Cancel opens this form again, the new
    // request in m_Data is not the one cleared below.
    std::shared_ptr<UIConfirmData> data = std::move(m_Data);
    m_Data = nullptr;
    if (!data) return;
    if (m_IsCancel && data->Cancel) data->Cancel();
    data->Clear();
}

void UIConfirmForm::OnClickConfirm() {
    ClickSound();
    m_IsCancel = false;
    // Confirm runs while the form is still open; the flag is already down, so the close that
    // follows does not run Cancel.
    if (m_Data && m_Data->Confirm) m_Data->Confirm();
    Close();
}

void UIConfirmForm::OnClickCancel() {
    ClickSound();
    m_IsCancel = true;
    Close();
}

}  // namespace GameLogic
