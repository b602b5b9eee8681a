/*
 * Runs the cooldown of the healing vial: Press starts it and heals, Update counts it down and
 * redraws the widgets, and Reset clears it at once. A new press is refused until the count has
 * reached zero.
 */
#include "src/ui/battle/HealthVial.h"

#include <algorithm>

#include "platform/core/LargeNumber.h"
#include "platform/core/Log.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/career/RoleCareerBase.h"
#include "src/ui/battle/BattleRole.h"
#include "src/ui/battle/BattleScreens.h"
#include "src/ui/framework/UGuiForm.h"
#include "src/ui/framework/UITipForm.h"

namespace GameLogic {

namespace {
constexpr float Interval = static_cast<float>(Constant::Play::BloodVialInterval);
}

void HealthVial::Reset() {
    m_CountDown = 0.0f;
    if (m_Fill) m_Fill->FillAmount = 0.0f;
    if (m_Text) m_Text->SetText("");
}

void HealthVial::Update(float elapseSeconds) {
    if (m_CountDown <= 0.0f) return;
    m_CountDown -= elapseSeconds;
    // The last step can overshoot below zero, so the fill is clamped; half the interval left gives
    // 0.5.
    if (m_Fill) m_Fill->FillAmount = std::max(m_CountDown, 0.0f) / Interval;
    if (m_Text) m_Text->SetText(m_CountDown > 0.0f ? BattleScreens::CooldownText(m_CountDown) : std::string());
}

void HealthVial::Press(UGuiForm& form) {
    if (m_CountDown > 0.0f) return;
    RoleCareerBase* controller = BattleRole::Controller(BattleRole::Player());
    if (controller == nullptr) {
        Platform::Log::Warning("The healing vial was pressed without a role in battle.");
        return;
    }
    // Returns before the cooldown is set, so a press at full health does not use up the vial.
    if (controller->IsFullHealth()) {
        form.ClickSound();
        UITipForm::ShowTip(FullHealthTip);
        return;
    }
    form.ClickSound(PotionSound);
    m_CountDown = Interval;
    controller->DoHealthRecover(Platform::LargeNumber(0.0), true, false);
}

}  // namespace GameLogic
