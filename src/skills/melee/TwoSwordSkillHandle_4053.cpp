/*
 * Collects skill groups from three talent runes and hands one percentage to other skill handles of
 * those groups when the refresh event names them. The event binding lives from InitSkill to Clear,
 * and ClearEffect empties what UpdateSkillEffect gathers.
 */
#include "src/skills/melee/TwoSwordSkillHandle_4053.h"

#include <algorithm>

#include "src/data/EquipSkillData.h"

namespace GameLogic {

int TwoSwordSkillHandle_4053::SuitNeedNumberReduce() { return EquipSkillData::SuitNeedNumberReduce(); }

void TwoSwordSkillHandle_4053::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_Refreshed.Bind([this](ActiveSkillHandleBase* handle) { OnSkillUpdateEffect(handle); });
    ActiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_SkillGroups.clear();
}

void TwoSwordSkillHandle_4053::Clear() {
    m_Refreshed.Unbind();
    ActiveSkillHandleBase::Clear();
    m_SkillGroups.clear();
}

void TwoSwordSkillHandle_4053::ClearEffect() {
    ActiveSkillHandleBase::ClearEffect();
    m_DamageAdd = 0.0f;
    m_SkillGroups.clear();
}

void TwoSwordSkillHandle_4053::UpdateSkillEffect(int level) {
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    struct GroupRune {
        int Id;
        int First;
        int Second;
    };
    // Each rune covers two of the groups 0, 1 and 2. With 4054 and 4056 both applied the list is
    // 0, 1, 1, 2, and the value of 4056, applied later, counts for all of them.
    for (const GroupRune& rune : {GroupRune{4054, 0, 1}, GroupRune{4055, 0, 2}, GroupRune{4056, 1, 2}}) {
        m_Runes.ApplyValue(rune.Id, RuneKind::Talent, [this, rune](const DRSkill&, float v) {
            m_DamageAdd = v;
            m_SkillGroups.push_back(rune.First);
            m_SkillGroups.push_back(rune.Second);
        });
    }
}

void TwoSwordSkillHandle_4053::OnSkillUpdateEffect(ActiveSkillHandleBase* handle) {
    if (!IsEnable || handle == nullptr || handle->Skill == nullptr) return;
    // A group listed twice still raises the handle just once, because the search stops at the
    // first match.
    if (std::find(m_SkillGroups.begin(), m_SkillGroups.end(), handle->Skill->SkillGroup) != m_SkillGroups.end())
        handle->UpdateAttackAdd(m_DamageAdd);
}

}  // namespace GameLogic
