/*
 * Adds up the levels of the enabled skills of one group when the handle is set up, and keeps the
 * outcome as a single factor for later hits. Levels gained afterwards count only at the next
 * InitSkill.
 */
#include "src/skills/melee/TwoSwordSkillHandle_4083.h"

#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

void TwoSwordSkillHandle_4083::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    // The neutral factor is set first, so the early return below leaves hits unchanged.
    m_DamageUp = 1.0f;
    if (Skill == nullptr || PlayerData::RoleData == nullptr) return;
    const auto& table = ConfigSystem::Instance().Tables().DRSkillTable();
    int sum = 0;
    for (const auto& [id, data] : PlayerData::RoleData->SkillData) {
        if (data == nullptr || !data->IsEnable) continue;
        const DRSkill* row = table.GetOrDefault(id);
        if (row != nullptr && row->SkillGroup == Skill->SkillNumber) sum += data->SkillLevel;
    }
    std::optional<float> value = SkillValue(m_SkillLevel);
    // Levels 3 and 5 with a value of 2 give 1 + 8 * 2 * 0.01 = 1.16.
    m_DamageUp = 1.0f + static_cast<float>(sum) * (value ? *value : 0.0f) * 0.01f;
}

void TwoSwordSkillHandle_4083::OnHitEnemy(IDamage* /*hurt*/, DamageData* data) {
    if (Skill == nullptr || !SkillHit::IsOwnHit(m_Owner, data) || data->SkillId <= 0 ||
        data->Damage <= Platform::LargeNumber::Zero())
        return;
    // An id without a row leaves the hit as it is: nothing may throw inside a hit announcement.
    const DRSkill* row = ConfigSystem::Instance().Tables().DRSkillTable().GetOrDefault(data->SkillId);
    // Skills of the counted group feed the bonus but do not receive it.
    if (row != nullptr && row->SkillGroup != Skill->SkillNumber) data->Damage *= Platform::LargeNumber(m_DamageUp);
}

}  // namespace GameLogic
