#pragma once
// The scene-change loading screen (form 8): a progress bar (0 to 100) that never moves back, fed by
// CrossProgressEventId while open, and a random loading tip.
#include <any>
#include <string>
#include <vector>

#include "src/ui/framework/UGuiForm.h"

namespace GameLogic {

class UICrossForm : public UGuiForm {
public:
    static constexpr float SliderSeconds = 0.5f;
    static constexpr const char* LoadingText = "加载中... ";

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    // Moves the bar to `value` unless it is already further.
    void UpdateSliderValue(int value);

    std::vector<std::string> TipTxts{"人物的装扮也会提供属性", "副本扫荡次数0点后重置，千万别忘了"};
    Platform::Slider* ProgressSlider() const { return m_Slider; }

private:
    Platform::Slider* m_Slider = nullptr;
    Platform::Text* m_SliderValueTxt = nullptr;
    Platform::Text* m_TipTxt = nullptr;
    bool m_Subscribed = false;
};

}  // namespace GameLogic
