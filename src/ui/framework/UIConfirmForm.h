#pragma once
// The yes/no dialog (form 7). Its user data is the request: a std::shared_ptr<UIConfirmData> (or a
// UIConfirmData by value). Any close but the confirm button counts as a cancel; the actions are
// dropped at close, so a request is used once.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "src/ui/framework/UIPageForm.h"

namespace GameLogic {

struct UIConfirmData {
    std::string Infor;
    std::function<void()> Confirm;
    std::function<void()> Cancel;
    void Clear() {
        Confirm = nullptr;
        Cancel = nullptr;
    }
};

class UIConfirmForm : public UIPageForm {
public:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void OnClickConfirm();
    void OnClickCancel();

private:
    Platform::Text* m_TextInfor = nullptr;
    std::shared_ptr<UIConfirmData> m_Data;
    bool m_IsCancel = true;
};

}  // namespace GameLogic
