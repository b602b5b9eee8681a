#include "src/ui/framework/UIPauseForm.h"

namespace GameLogic {

void UIPauseForm::OnInit(const std::any& userData) {
    UIPageForm::OnInit(userData);
    Bind<Platform::Button>("m_QuitBtn").OnClick.AddListener([this] { OnClickQuitGame(); });
    Bind<Platform::Button>("m_CloseBtn").OnClick.AddListener([this] { Close(false); });
}

void UIPauseForm::Close(bool ignoreFade) {
    UIPageForm::Close(ignoreFade);
    ClickSound();
}

void UIPauseForm::OnClickQuitGame() { ClickSound(); }

}  // namespace GameLogic
