#pragma once
// The in-game error window: ErrorLogger hears the exceptions caught where the frame loop calls
// into the game and shows each in ErrorLogUI, which keeps them as a stack the close button walks
// back through.
#include <stack>
#include <string>
#include <string_view>

#include "platform/tasks/Task.h"
#include "src/ui/framework/UIWindow.h"

namespace GameLogic {

class UISystem;

class ErrorLogger {
public:
    explicit ErrorLogger(UISystem& system);
    ~ErrorLogger();
    ErrorLogger(const ErrorLogger&) = delete;
    ErrorLogger& operator=(const ErrorLogger&) = delete;

    // The window's text for an exception and where it was caught.
    static std::string Text(std::string_view message, std::string_view where);

private:
    void OnException(std::string_view message, std::string_view where);
    UISystem& m_System;
    int m_Token = 0;
};

class ErrorLogUI : public UIWindow {
public:
    void ScriptGenerator() override;
    void OnRefresh() override;
    void OnDestroy() override;

    // The texts still waiting under the one shown.
    size_t Waiting() const { return m_ErrorTextString.size(); }
    const Platform::Text* TextError() const { return m_TextError; }
    void OnClickClose();

private:
    Platform::Task<> CloseStep();
    std::stack<std::string> m_ErrorTextString;
    Platform::Text* m_TextError = nullptr;
    Platform::Button* m_BtnClose = nullptr;
};

}  // namespace GameLogic
