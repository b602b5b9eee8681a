/*
 * Drives the tower HUD from two sides: bus events move the health, energy and altar bars, while
 * OnUpdate counts down the wave, fades the red flash and advances the vial. The bus subscription
 * lasts from OnOpen to OnClose, guarded by a flag, and the destructor ends it if the form goes
 * away while still open. EnterNextWave restarts the wave clock, and its text stays in place
 * whenever no time is left. OnInit has to run first, since the other steps use the widgets it
 * binds.
 */
#include "src/ui/battle/UITowerBattleForm.h"

#include <algorithm>

#include "platform/framework/EventBus.h"
#include "src/runtime/Constant.h"
#include "src/ui/battle/BattleScreens.h"

namespace GameLogic {

UITowerBattleForm::UITowerBattleForm() = default;
UITowerBattleForm::~UITowerBattleForm() { Unsubscribe(); }

void UITowerBattleForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_WarningCanvas = &Bind<Platform::CanvasGroup>("m_WarningCanvas");
    m_CountDownTxt = &Bind<Platform::Text>("m_CountDownTxt");
    m_AltarHealthObj = &BindNode("m_AltarHealth");
    m_AltarHealth = EntityBar::FromNode(*m_AltarHealthObj);
    m_HealthSlider = &Bind<Platform::Slider>("m_HealthSlider");
    m_PowerSlider = &Bind<Platform::Slider>("m_PowerSlider");
    m_Vial = HealthVial(&Bind<Platform::UIImage>("m_GreenVialImg"), &Bind<Platform::Text>("m_GreenVialTxt"));
    Bind<Platform::Button>("m_GreenVialBtn").OnClick.AddListener([this] { OnClickDoRecover(); });
    Bind<Platform::Button>("m_QuitBtn").OnClick.AddListener([this] { OnClickQuiteGame(); });
}

// The flag makes a repeated call harmless, so no handler is registered twice. Every event added
// here needs its counterpart in Unsubscribe, because the bus is given `this`.
void UITowerBattleForm::Subscribe() {
    if (m_Subscribed) return;
    auto& bus = Platform::EventBus::Instance();
    bus.Subscribe(Constant::GameEvent::RoleHealthChangeEventId, this, &UITowerBattleForm::OnRoleHealthChange);
    bus.Subscribe(Constant::GameEvent::RoleEnergyChangeEventId, this, &UITowerBattleForm::OnEnergyChange);
    bus.Subscribe(Constant::GameEvent::OnAltarHealthChangeEventId, this, &UITowerBattleForm::UpdateAltarHealthBar);
    m_Subscribed = true;
}

void UITowerBattleForm::Unsubscribe() {
    if (!m_Subscribed) return;
    auto& bus = Platform::EventBus::Instance();
    bus.Unsubscribe(Constant::GameEvent::RoleHealthChangeEventId, this, &UITowerBattleForm::OnRoleHealthChange);
    bus.Unsubscribe(Constant::GameEvent::RoleEnergyChangeEventId, this, &UITowerBattleForm::OnEnergyChange);
    bus.Unsubscribe(Constant::GameEvent::OnAltarHealthChangeEventId, this, &UITowerBattleForm::UpdateAltarHealthBar);
    m_Subscribed = false;
}

void UITowerBattleForm::OnOpen(const std::any& userData) {
    Subscribe();
    UGuiForm::OnOpen(userData);
    m_WarningCanvas->Alpha = 0.0f;
    m_WaveTime = 0.0f;
    m_CountDownTxt->SetText("");
    // The form is reused, so the vial must not carry its state over from the last battle.
    m_Vial.Reset();
    // The instance is kept between battles: an altar that fell in the last one hid its bar.
    m_AltarHealthObj->SetActive(true);
    // Back to a full bar, which is also the value the first altar hit is compared with in
    // UpdateAltarHealthBar.
    m_AltarHealth.InitDate(1.0f);
    m_HealthSlider->SetValue(1.0f);
    m_PowerSlider->SetValue(1.0f);
}

void UITowerBattleForm::OnClose(bool isShutdown, const std::any& userData) {
    // Events stop before the base class closes the form, the mirror of OnOpen, which subscribes
    // before the base opens it.
    Unsubscribe();
    UGuiForm::OnClose(isShutdown, userData);
}

void UITowerBattleForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // Not clamped: the value runs on below zero between waves, and only its sign matters until
    // EnterNextWave sets it again.
    m_WaveTime -= elapseSeconds;
    // Scaled by the elapsed time, so the fade does not depend on the frame rate: an update of 0.1
    // seconds takes 0.3 off the alpha.
    m_WarningCanvas->Alpha = std::max(m_WarningCanvas->Alpha - FlashFadePerSecond * elapseSeconds, 0.0f);
    // When the time runs out the text keeps its last value.
    if (m_WaveTime > 0.0f) m_CountDownTxt->SetText(BattleScreens::MinuteSecondText(m_WaveTime));
    m_Vial.Update(elapseSeconds);
}

// A time of 0 shows the kill-all text, and it stays, because OnUpdate writes the clock only while
// the time is above zero. A flash still fading from the last wave is cut off.
void UITowerBattleForm::EnterNextWave(float nextWaveTime) {
    m_WaveTime = nextWaveTime;
    m_WarningCanvas->Alpha = 0.0f;
    m_CountDownTxt->SetText(nextWaveTime > 0.0f ? BattleScreens::MinuteSecondText(nextWaveTime) : KillAllText);
}

void UITowerBattleForm::OnRoleHealthChange(float ratio) { m_HealthSlider->SetValue(ratio); }
void UITowerBattleForm::OnEnergyChange(float ratio) { m_PowerSlider->SetValue(ratio); }

void UITowerBattleForm::UpdateAltarHealthBar(float radio) {
    // Only an exact 0 hides the bar. It returns before the flash and the update, so the bar keeps
    // its last value until OnOpen resets it.
    if (radio == 0.0f) {
        m_AltarHealthObj->SetActive(false);
        return;
    }
    // Must come before UpdateRadio, which moves the slider this compares with. From 0.8, a ratio
    // of 0.6 flashes, while 0.8 or 0.9 only updates the bar.
    if (radio < m_AltarHealth.SliderValue()) m_WarningCanvas->Alpha = 1.0f;
    m_AltarHealth.UpdateRadio(radio);
}

void UITowerBattleForm::OnClickDoRecover() { m_Vial.Press(*this); }

void UITowerBattleForm::OnClickQuiteGame() {
    ClickSound();
    BattleScreens::QuitBattle(false);
}

// This getter and the next also work before OnInit has bound the widgets, giving 0 and an empty
// text.
float UITowerBattleForm::WarningAlpha() const { return m_WarningCanvas ? m_WarningCanvas->Alpha : 0.0f; }

std::string UITowerBattleForm::CountDownText() const { return m_CountDownTxt ? m_CountDownTxt->GetText() : ""; }

}  // namespace GameLogic
