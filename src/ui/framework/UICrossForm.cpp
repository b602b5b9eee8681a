/*
 * Shows loading progress as a sliding bar with a percent text and a tip. While the form is open,
 * progress events reach UpdateSliderValue, which tweens the slider; the slider's change listener
 * then writes the text. OnClose ends the subscription made in OnOpen.
 */
#include "src/ui/framework/UICrossForm.h"

#include "platform/core/Format.h"
#include "platform/core/Random.h"
#include "platform/engine/tween/Tween.h"
#include "platform/framework/EventBus.h"
#include "src/runtime/Constant.h"

namespace GameLogic {

void UICrossForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_Slider = &Bind<Platform::Slider>("m_Slider");
    m_SliderValueTxt = &Bind<Platform::Text>("m_SliderValueTxt");
    m_TipTxt = &Bind<Platform::Text>("m_TipTxt");
    // Whole percent while the bar moves: 100 only once it has arrived.
    m_Slider->OnValueChanged.AddListener([this](float value) {
        // The cast drops the fraction, so 99.9 reads as 99%.
        m_SliderValueTxt->SetText(Platform::Format("{0}{1}%", LoadingText, static_cast<int>(value)));
    });
}

void UICrossForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // The result is kept so that OnClose unsubscribes only after a subscription that succeeded.
    m_Subscribed = Platform::EventBus::Instance().Subscribe(Constant::GameEvent::CrossProgressEventId, this,
                                                            &UICrossForm::UpdateSliderValue);
    // A tween left from an earlier opening would push the bar on after the reset to 0.
    Platform::Tweens::Kill(&m_Slider->Node());
    m_Slider->SetValue(0.0f);
    if (!TipTxts.empty()) {
        // Range leaves out its upper bound, so two tips give index 0 or 1. The check for an empty
        // list above keeps the index valid.
        m_TipTxt->SetText(TipTxts[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(TipTxts.size())))]);
    }
}

void UICrossForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    if (m_Subscribed) {
        Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::CrossProgressEventId, this,
                                                   &UICrossForm::UpdateSliderValue);
    }
    m_Subscribed = false;
}

void UICrossForm::UpdateSliderValue(int value) {
    float target = static_cast<float>(value);
    // Compares with where the bar stands now, not with the running tween's target: at 40 on its
    // way to 80, a 30 is ignored and a 60 becomes the new target.
    if (m_Slider->Value() > target) return;
    Platform::UINode* node = &m_Slider->Node();
    Platform::Slider* slider = m_Slider;
    // The node is the key of the tween. Ending the old one first keeps two tweens from writing the
    // slider at once, and the new one starts from the bar's present place.
    Platform::Tweens::Kill(node);
    Platform::Tweens::To<float>(node, [slider] { return slider->Value(); }, [slider](float v) { slider->SetValue(v); },
                                target, SliderSeconds);
}

}  // namespace GameLogic
