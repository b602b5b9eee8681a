#pragma once
// The pause page. It has no form id of its own, so it is opened by its asset name "UIPauseForm" in
// the "Page" group directly through the form manager.
#include "src/ui/framework/UIPageForm.h"

namespace GameLogic {

class UIPauseForm : public UIPageForm {
public:
    static constexpr const char* AssetName = "UIPauseForm";
    static constexpr const char* GroupName = "Page";

    void OnInit(const std::any& userData) override;
    using UIPageForm::Close;
    // The page starts closing, then the click sound plays.
    void Close(bool ignoreFade) override;
    // Asks, then leaves the battle for the menu (refused before the first cleared level).
    void OnClickQuitGame();
};

}  // namespace GameLogic
