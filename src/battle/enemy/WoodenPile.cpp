/*
 * Turns hits on the dummy into damage figures on its model without touching health. DoDamage does
 * the counting inside the hit pipeline's callback and rewrites the texts; OnUpdate runs down two
 * timers, one bounding the per-second window, the other blanking the texts once hits stop. The
 * lifecycle overrides call the base class first, and OnShow and OnUpdate then test IsShown(),
 * because the base may have hidden the entity.
 */
#include "src/battle/enemy/WoodenPile.h"

#include "platform/core/Format.h"
#include "platform/engine/scene/EditorComponent.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/TextRenderer.h"
#include "platform/framework/EventBus.h"
#include "src/battle/interfaces/IGame.h"
#include "src/battle/enemy/ScaleSpring.h"
#include "src/battle/mode/WoodenPileGame.h"
#include "src/runtime/Constant.h"
#include "src/runtime/StaticUtility.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/HitPipeline.h"
#include "src/ui/overlay/UINormalForm.h"

namespace GameLogic {

void WoodenPile::OnInit(Platform::ShowRecord* userData) {
    EnemyEntity::OnInit(userData);
    // Fields are matched to readouts by position alone, so the order of the text fields in the
    // model decides which number appears where.
    m_DamageTxt = Object().GetComponentsInChildren<Platform::TextRenderer>(true);
    m_Spring = Object().GetComponentInChildren<ScaleSpring>(true);
    if (m_Spring == nullptr) {
        // The model describes its spring in the template; the dummy makes the component from it.
        if (const Platform::EditorComponent* source = Platform::EditorComponent::Find(Object(), "ScaleSpring", true)) {
            // The spring goes on the object that owns the template entry, because it scales the
            // object it sits on.
            m_Spring = source->Owner().AddComponent<ScaleSpring>();
            m_Spring->Configure(*source);
        }
    }
    // Reached by a found spring and a newly configured one alike; m_Spring stays null when the
    // model has neither.
    if (m_Spring != nullptr) m_Spring->OnInit();
}

void WoodenPile::OnShow(Platform::ShowRecord* userData) {
    EnemyEntity::OnShow(userData);
    // Null in any other mode, which keeps the colliders off in OnUpdate.
    m_Game = dynamic_cast<WoodenPileGame*>(IGame::Instance);
    if (!IsShown()) return;  // the enemy show hid it (no battle, no record)
    if (m_Spring != nullptr) m_Spring->OnShow();
    m_SecondTime = 0.0f;
    m_ResetTime = 0.0f;
    ClearReadouts();
}

void WoodenPile::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    EnemyEntity::OnHide(isShutdown, userData);
    m_Game = nullptr;
}

void WoodenPile::ClearReadouts() {
    m_AllDamage = 0.0;
    m_SecondDamage = 0.0;
    m_LastDamage = 0.0;
    const std::string zero = Platform::LargeNumber(0.0).ToString();
    const char* forms[] = {LastHitText, SecondText, TotalText};
    // Bounded by the fields found as well as by the three forms, so a model with fewer fields just
    // shows fewer readouts.
    for (size_t i = 0; i < m_DamageTxt.size() && i < 3; ++i) m_DamageTxt[i]->Text = Platform::Format(forms[i], zero);
    m_ReadoutsClear = true;
}

std::vector<std::string> WoodenPile::Readouts() const {
    std::vector<std::string> texts;
    for (size_t i = 0; i < m_DamageTxt.size() && i < 3; ++i) texts.push_back(m_DamageTxt[i]->Text);
    return texts;
}

void WoodenPile::WriteTexts() {
    auto text = [](const Platform::LargeNumber& n) { return StaticUtility::LargeNumberToString_C(n, 3, 0); };
    // Same order as the forms below; the two arrays are paired by index.
    const std::string values[] = {text(m_LastDamage), text(m_SecondDamage), text(m_AllDamage)};
    const char* forms[] = {LastHitText, SecondText, TotalText};
    for (size_t i = 0; i < m_DamageTxt.size() && i < 3; ++i) m_DamageTxt[i]->Text = Platform::Format(forms[i], values[i]);
    m_ReadoutsClear = false;
}

void WoodenPile::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EnemyEntity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!IsShown()) return;
    m_SecondTime -= elapseSeconds;
    m_ResetTime -= elapseSeconds;
    if (m_ResetTime < 0.0f && !m_ReadoutsClear) ClearReadouts();
    // Only the training mode's switch makes the dummies hittable.
    SetCollidersEnabled(m_Game != nullptr && IGame::Instance == m_Game && m_Game->OpenTest());
}

void WoodenPile::PlayAnim(EnemyAnimType animType) {
    if (animType == EnemyAnimType::Die) HideSelf();
}

BuffHandleBase* WoodenPile::AddBuffState(int id, BuffType buffType, const BuffValues* datas, float duration,
                                         int maxfloor, SkillHandleBase* skill, const std::string& icon) {
    return EnemyEntity::AddBuffState(id, buffType, datas, duration, maxfloor, skill, icon);
}

void WoodenPile::DoDamage(DamageData* data) {
    HitPipeline::Receive(this, data, true, [this](DamageData& hit) {
        m_BuffHandles.ApplyDamageUp(hit);
        // Tested after the buffs have acted on the hit; a zero hit changes no readout and does not
        // put off the reset.
        if (hit.Damage.IsZero() || IsDead()) return;
        Platform::LargeNumber n = hit.Damage;
        if (m_IsElite) {
            // The bonus is in percent: 25 makes the factor 1.25, so a hit of 200 counts as 250.
            // Without an owner the hit counts unchanged.
            if (IDamage* owner = HitPipeline::FindOwner(hit))
                n *= static_cast<double>(1.0f + owner->GetPropertyState(PropertyType::EliteDamageAdd) * 0.01f);
        }
        // A window is opened by a hit, not by the clock. Hits at 0, 0.4 and 0.9 s add up; one at
        // 1.2 s starts a new sum, and until then the old sum stays on display.
        if (m_SecondTime < 0.0f) {
            m_SecondDamage = 0.0;
            m_SecondTime = 1.0f;
        }
        m_SecondDamage += n;
        m_AllDamage += n;
        m_LastDamage = n;
        HitPipeline::Landed(this, hit, n);
        WriteTexts();
        UINormalForm::ShowDamageText(this, n, hit.IsCritical);
        WoodenPile* self = this;
        Platform::EventBus::Instance().Send(Constant::GameEvent::OnShowEnemyHitEffectEventId,
                                            static_cast<EnemyEntity*>(self));
        m_ResetTime = ResetSeconds;
    });
}

}  // namespace GameLogic
