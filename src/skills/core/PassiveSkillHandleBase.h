#pragma once
// Skills that only react to hits and events: between InitSkill and Clear the handle hears every
// announced hit (OnHitEnemy), whoever the receiver is.
#include "src/skills/core/SkillHandleBase.h"

namespace GameLogic {

class DamageData;

class PassiveSkillHandleBase : public RoleSkillHandleBase {
public:
    ~PassiveSkillHandleBase() override;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;
    virtual void OnHitEnemy(IDamage* hurt, DamageData* data);

private:
    // The bus may still call a listener removed during a delivery: a cleared handle ignores it.
    void OnHitEvent(IDamage* hurt, DamageData* data);
    bool m_Subscribed = false;
};

}  // namespace GameLogic
