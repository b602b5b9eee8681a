#pragma once
// A button usable only while a rewarded ad is loaded (and its owner allows it), or fixed in a
// disabled state with a message. It refreshes when shown and on RewardADLoadCompleteEventId.
#include <functional>
#include <string>

#include "platform/ui/UIWidgets.h"

namespace GameLogic {

class ADButton : public Platform::UIComponent {
public:
    static constexpr const char* LoadingText = "加载中";
    using Platform::UIComponent::UIComponent;
    ~ADButton() override;

    // Whether a rewarded ad is loaded; none (the default) reads the rewarded-video controller's flag.
    static inline std::function<bool()> HaveAD;

    Platform::UINode* m_LoadingObj = nullptr;  // the loading caption (with a text)
    Platform::UINode* m_InforObj = nullptr;    // the normal caption
    Platform::Button* m_Button = nullptr;
    bool m_EnableBtn = true;
    bool m_ShowTip = false;
    Platform::Button* Button() const { return m_Button; }

    void Refresh();
    void ShowTip(const std::string& content);
    void SetEnable(bool enable);
    const char* TypeName() const override { return "ADButton"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetLoadingText(const std::string& text);
    bool m_Subscribed = false;
};

}  // namespace GameLogic
