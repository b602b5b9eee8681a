#pragma once
// The HUD of the tower mode, opened by the mode once its battle assets are loaded and closed by its
// quit. It counts down the time left of the current wave and, once the last wave's time has run out,
// orders that every enemy be killed.
#include <any>

#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigEnums.h"
#include "src/ui/framework/UGuiForm.h"

namespace GameLogic {

class UITowerBattleForm : public UGuiForm {
public:
    static constexpr UIFormId FormId = UIFormId::UITowerBattleForm;
    static constexpr const char* KillAllText = "消灭所有敌人";

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // A new wave of that many seconds, or 0 when no wave follows.
    void EnterNextWave(float nextWaveTime);

    float WaveTime() const { return m_WaveTime; }
    std::string CountDownText() const;

private:
    Platform::Text* m_CountDownTxt = nullptr;
    float m_WaveTime = 0.0f;
};

}  // namespace GameLogic
