#pragma once
// The warrior's battle aura: while it lasts, every second it strikes the enemies around the role
// for a share of the role's max health and marks them. Runes make the role's hits grow with the
// health lost during the aura, raise the mark's floors and give energy per pulse.
#include <array>
#include <memory>
#include <optional>

#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class RoleCareerBase;

class WarriorSkillHandle_1041 : public ActiveSkillHandleBase {
public:
    static constexpr int HitSlots = 50;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void Clear() override;
    void CastSkill() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    float AuraTime() const { return m_Duration; }
    float AllCostHealth() const { return m_AllCostHealth; }
    int Pulses() const { return m_Pulses; }

private:
    RoleCareerBase* Career() const;
    Platform::Task<> ShowAura(std::weak_ptr<const void> life);
    void HideAura();
    void Pulse();
    void OnRoleHealthChange(float radio);
    void _1042Rune(int skillId);
    void _1043Rune(int skillId);
    void _1089Rune(int skillId);

    CareerRunes m_Runes;
    float m_DamageUpValue = 0.0f;
    float m_Duration = 0.0f;
    int m_ViewEntity = 0;  // serial id of the aura visual; 0 when none
    bool m_ViewLoading = false;
    float m_1042DamageUp = 0.0f;
    float m_AllCostHealth = 0.0f;
    std::optional<float> m_1042Radio;  // none when the rune's step is 0
    float m_LastHealthRadio = 0.0f;
    int m_BuffFloor = 0;
    float m_DamageTime = 0.0f;
    std::array<IDamage*, HitSlots> m_Hits{};
    int m_EnergyRecover = 0;
    float m_CurHealthRadio = 0.0f;
    const Platform::Vector2 m_Size{10.0f, 6.0f};
    int m_Pulses = 0;
    EventHook<WarriorSkillHandle_1041, float> m_Listener{Constant::GameEvent::RoleHealthChangeEventId, this,
                                  &WarriorSkillHandle_1041::OnRoleHealthChange};
};

}  // namespace GameLogic
