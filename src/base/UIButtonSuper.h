#pragma once
// A screen button with a sound per pointer event, a double click, a long press and drag callbacks.
// A single click is reported at once when the button can neither long-press nor double-click;
// otherwise it waits for the double-click interval. A long press ends without a click. Only one
// finger at a time holds it. Main thread only.
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/UIWidgets.h"

namespace GameLogic {

enum class ButtonSoundType : int { Down = 0, Up = 1, Click = 2, Enter = 3, Exit = 4, Drag = 5 };
std::string ToText(ButtonSoundType type);

// The folder the sound asset comes from.
enum class ButtonSoundAssetType : int { Hotfix = 0, Native = 1 };
std::string ToText(ButtonSoundAssetType type);

struct ButtonSoundCell {
    // Fields named as their types: the types are spelled with their namespace here.
    GameLogic::ButtonSoundAssetType ButtonSoundAssetType = GameLogic::ButtonSoundAssetType::Hotfix;
    GameLogic::ButtonSoundType ButtonSoundType = GameLogic::ButtonSoundType::Click;
    std::string ButtonUISoundName = "ui_click_button";
};

class UIButtonSuper : public Platform::Button {
public:
    static constexpr int NoFinger = INT_MIN;
    static constexpr const char* SoundGroupName = "UISound";
    using Platform::Button::Button;

    // Editor-set.
    std::vector<ButtonSoundCell> m_ButtonUISounds{ButtonSoundCell{}};
    bool m_CanClick = true;
    bool m_CanDoubleClick = false;
    float m_DoubleClickIntervalTime = 0.1f;
    Platform::UIEvent<> onDoubleClick;
    bool m_CanLongPress = false;
    bool m_ResponseOnceByPress = false;
    float m_LongPressDurationTime = 1.0f;
    Platform::UIEvent<> onPress;
    std::function<void(const Platform::PointerEventData&)> onBeginDrag;
    std::function<void(const Platform::PointerEventData&)> onDrag;
    std::function<void(const Platform::PointerEventData&)> onEndDrag;

    // Run-time state.
    bool isDown = false;
    bool isPress = false;
    bool isDownExit = false;
    float downTime = 0.0f;
    int fingerId = NoFinger;
    float clickIntervalTime = 0.0f;
    int clickTimes = 0;

    void OnPointerEnter(const Platform::PointerEventData& e);
    void OnPointerExit(const Platform::PointerEventData& e);
    void OnPointerDown(const Platform::PointerEventData& e) override;
    void OnPointerUp(const Platform::PointerEventData& e) override;
    void OnPointerClick(const Platform::PointerEventData& e) override;
    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const Platform::PointerEventData& e) override;
    void OnDrag(const Platform::PointerEventData& e) override;
    void OnEndDrag(const Platform::PointerEventData& e) override;
    // The per-frame step, on the game's frame time.
    void UIUpdate(float realDelta) override;
    void Step(float deltaTime);

    // The asset a cell plays ("Assets/GameMain/AssetsHotfix/Sound/UISound/ui_click_button.mp3").
    static std::string SoundAsset(const ButtonSoundCell& cell);
    const char* TypeName() const override { return "UIButtonSuper"; }

private:
    void PlaySound(ButtonSoundType type);
};

}  // namespace GameLogic
