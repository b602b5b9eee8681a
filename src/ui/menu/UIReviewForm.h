#pragma once
// The review page (form 41), opened by the menu once per installation: its button asks the store
// for a review and closes the page; the page's own close dismisses it.
#include <any>
#include <functional>

#include "src/ui/framework/UIPageForm.h"

namespace GameLogic {

class UIReviewForm : public UIPageForm {
public:
    void OnInit(const std::any& userData) override;
    void OnClickGoToReview();

    // The store's review prompt (no argument, no result). The default logs the request; the store
    // client replaces it.
    static std::function<void()>& ReviewPrompt();
};

// The unused home screen (form 1): start and custom only click; setting opens the settings.
class UIHomeForm : public UGuiForm {
public:
    void OnInit(const std::any& userData) override;
};

}  // namespace GameLogic
