#pragma once
// The HUD of the tower mode, opened by the mode once its battle assets are loaded and closed by its
// quit: the role's health and energy, the altar's health with a red flash whenever the altar is hit,
// the time left of the current wave (and, once the last wave's time has run out, the order to kill
// every enemy), the healing vial and the quit button. The mode keeps the instance and calls
// EnterNextWave on it at the start of every wave.
#include <any>
#include <string>

#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigEnums.h"
#include "src/ui/battle/HealthVial.h"
#include "src/ui/battle/UIBattleForm.h"
#include "src/ui/framework/UGuiForm.h"

namespace GameLogic {

class UITowerBattleForm : public UGuiForm {
public:
    static constexpr UIFormId FormId = UIFormId::UITowerBattleForm;
    static constexpr const char* KillAllText = "消灭所有敌人";
    // A full flash fades out in a third of a second.
    static constexpr float FlashFadePerSecond = 3.0f;

    UITowerBattleForm();
    ~UITowerBattleForm() override;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    // A new wave of that many seconds, or 0 when the last wave's time has run out with enemies left.
    void EnterNextWave(float nextWaveTime);

    // Event handlers (RoleHealthChangeEventId, RoleEnergyChangeEventId, OnAltarHealthChangeEventId).
    void OnRoleHealthChange(float ratio);
    void OnEnergyChange(float ratio);
    // 0 hides the altar bar; a drop below the bar's value flashes the warning.
    void UpdateAltarHealthBar(float radio);

    // Buttons.
    void OnClickDoRecover();
    void OnClickQuiteGame();

    // Read by tests and tools.
    float WaveTime() const { return m_WaveTime; }
    float RecoverCountDown() const { return m_Vial.CountDown(); }
    float WarningAlpha() const;
    std::string CountDownText() const;
    EntityBar& AltarHealth() { return m_AltarHealth; }

private:
    void Subscribe();
    void Unsubscribe();

    Platform::CanvasGroup* m_WarningCanvas = nullptr;
    Platform::Text* m_CountDownTxt = nullptr;
    EntityBar m_AltarHealth;
    Platform::UINode* m_AltarHealthObj = nullptr;
    Platform::Slider* m_HealthSlider = nullptr;
    Platform::Slider* m_PowerSlider = nullptr;
    HealthVial m_Vial;
    float m_WaveTime = 0.0f;
    bool m_Subscribed = false;
};

}  // namespace GameLogic
