/*
 * Carries a caught exception to an on-screen window. ErrorLogger listens for reports, formats each
 * as one text and opens ErrorLogUI with it as user data; OnRefresh shows that text and pushes it
 * on a stack, which the close button empties press by press before the window closes.
 */
#include "src/ui/framework/ErrorLogUI.h"

#include "platform/core/ExceptionReport.h"
#include "platform/core/Log.h"
#include "src/ui/framework/UISystem.h"

namespace GameLogic {

// ---- ErrorLogger ----

ErrorLogger::ErrorLogger(UISystem& system) : m_System(system) {
    // The listener captures this, so the destructor must remove it by the token kept here.
    m_Token = Platform::AddExceptionListener([this](std::string_view message, std::string_view where) { OnException(message, where); });
}

ErrorLogger::~ErrorLogger() { Platform::RemoveExceptionListener(m_Token); }

std::string ErrorLogger::Text(std::string_view message, std::string_view where) {
    std::string text = "客户端报错, ";
    text += "\n#内容#：---";
    text += message;
    text += " \n#位置#：---";
    text += where;
    return text;
}

void ErrorLogger::OnException(std::string_view message, std::string_view where) {
    // The any must hold a std::string, the exact type OnRefresh casts to.
    m_System.ShowUIAsync<ErrorLogUI>({std::any(Text(message, where))});
}

// ---- ErrorLogUI ----

void ErrorLogUI::ScriptGenerator() {
    m_TextError = FindChildComponent<Platform::Text>("m_textError");
    m_BtnClose = FindChildComponent<Platform::Button>("m_btnClose");
    if (m_BtnClose) m_BtnClose->OnClick.AddListener([this] { OnClickClose(); });
}

void ErrorLogUI::OnRefresh() {
    const std::any* data = UserData();
    // The pointer form of any_cast gives null for another type instead of throwing, so such data
    // is ignored.
    const std::string* text = data ? std::any_cast<std::string>(data) : nullptr;
    if (!text) return;
    m_ErrorTextString.push(*text);
    if (m_TextError) m_TextError->SetText(*text);
}

void ErrorLogUI::OnClickClose() { Platform::Forget(CloseStep(), "ErrorLogUI.Close"); }

Platform::Task<> ErrorLogUI::CloseStep() {
    // Each press takes the newest text off the stack and shows it; once none is left, it closes.
    if (!m_ErrorTextString.empty()) {
        std::string text = std::move(m_ErrorTextString.top());
        m_ErrorTextString.pop();
        if (m_TextError) m_TextError->SetText(text);
        co_return;
    }
    // The name is copied before the wait, so nothing is read from the window afterwards; the wait
    // moves the closing out of the click's own frame.
    const std::string name = WindowName();
    co_await Platform::NextFrame();
    UISystem::Instance().CloseUI(name);
}

void ErrorLogUI::OnDestroy() {
    m_TextError = nullptr;
    m_BtnClose = nullptr;
}

}  // namespace GameLogic
