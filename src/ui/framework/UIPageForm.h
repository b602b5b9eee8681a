#pragma once
// The base of popup pages: a page fades in when it opens or is uncovered and fades out on its own
// close, and while any page is open the shared dimming mask (form 3) lies under the pages and
// closes the top one when clicked. Main thread only.
#include <any>
#include <functional>

#include "platform/engine/tween/Tween.h"
#include "src/ui/framework/UGuiForm.h"

namespace GameLogic {

class UIPageForm : public UGuiForm {
public:
    // Seconds of every page fade.
    static constexpr float FadeTime = 0.3f;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnResume() override;

    using UGuiForm::Close;
    // Click sound; then at once (ignoreFade) or after a fade to 0, when the page is still open then.
    virtual void Close(bool ignoreFade);

    Platform::CanvasGroup* PageCanvasGroup() const { return m_CanvasGroup; }

protected:
    // Kills the running fade, then moves the alpha to `value` in real time.
    void Fade(float value, float duration, std::function<void()> onComplete = {});

    Platform::CanvasGroup* m_CanvasGroup = nullptr;
    Platform::Tween m_Tween;
};

}  // namespace GameLogic
