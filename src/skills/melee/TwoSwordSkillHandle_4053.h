#pragma once
// Raises the attack ratio of whole skill groups at every refresh of their handles; while it is
// learned, equipment suits grant their skills with one piece fewer.
#include <vector>

#include "src/runtime/Constant.h"
#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class TwoSwordSkillHandle_4053 : public ActiveSkillHandleBase {
public:
    static constexpr int Id = 4053;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void Clear() override;

    // 1 while the role in play has this skill learned and enabled, else 0 (also with no role).
    static int SuitNeedNumberReduce();

    const std::vector<int>& SkillGroups() const { return m_SkillGroups; }
    float DamageAdd() const { return m_DamageAdd; }

private:
    void OnSkillUpdateEffect(ActiveSkillHandleBase* handle);

    CareerRunes m_Runes;
    EventBinding<ActiveSkillHandleBase*> m_Refreshed{Constant::GameEvent::OnSkillUpdateEffectEventId};
    float m_DamageAdd = 0.0f;  // percent
    std::vector<int> m_SkillGroups;  // repeats allowed
};

}  // namespace GameLogic
