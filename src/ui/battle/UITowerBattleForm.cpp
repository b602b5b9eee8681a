#include "src/ui/battle/UITowerBattleForm.h"

#include "src/ui/battle/BattleScreens.h"

namespace GameLogic {

void UITowerBattleForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_CountDownTxt = &Bind<Platform::Text>("m_CountDownTxt");
}

void UITowerBattleForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    m_WaveTime = 0.0f;
    m_CountDownTxt->SetText("");
}

void UITowerBattleForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    m_WaveTime -= elapseSeconds;
    // When the time runs out the text keeps its last value.
    if (m_WaveTime > 0.0f) m_CountDownTxt->SetText(BattleScreens::MinuteSecondText(m_WaveTime));
}

void UITowerBattleForm::EnterNextWave(float nextWaveTime) {
    m_WaveTime = nextWaveTime;
    m_CountDownTxt->SetText(nextWaveTime > 0.0f ? BattleScreens::MinuteSecondText(nextWaveTime) : KillAllText);
}

std::string UITowerBattleForm::CountDownText() const { return m_CountDownTxt ? m_CountDownTxt->GetText() : ""; }

}  // namespace GameLogic
