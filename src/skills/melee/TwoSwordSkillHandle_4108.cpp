/*
 * Takes a snapshot of the backpack in InitSkill and scales the role's own hits by the number of
 * items found. Items gained or lost later change nothing until InitSkill runs again.
 */
#include "src/skills/melee/TwoSwordSkillHandle_4108.h"

#include <algorithm>
#include <vector>

#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

void TwoSwordSkillHandle_4108::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_Count = 0;
    if (Skill == nullptr) return;
    std::optional<float> value = SkillValue(m_SkillLevel);
    m_DamageUp = (value ? *value : 0.0f) * 0.01f;
    if (PlayerData::RoleData == nullptr || PlayerData::RoleData->EquipData == nullptr) return;
    const auto& items = PlayerData::RoleData->EquipData->BackpackItems;
    std::vector<int32_t> counted;
    // SkillNumber is the cap, and the walk stops as soon as it is reached. With a cap of 5, seven
    // different items count as 5.
    for (auto it = items.rbegin(); it != items.rend() && m_Count < Skill->SkillNumber; ++it) {
        const auto& item = *it;
        if (item == nullptr || item->Quality <= EquipQuality::Rare) continue;
        // Copies share an EquipId, so a second copy of the same item adds nothing.
        if (std::find(counted.begin(), counted.end(), item->EquipId) != counted.end()) continue;
        counted.push_back(item->EquipId);
        ++m_Count;
    }
}

void TwoSwordSkillHandle_4108::OnHitEnemy(IDamage* /*hurt*/, DamageData* data) {
    if (!SkillHit::IsOwnHit(m_Owner, data)) return;
    // A value of 4 and a count of 5 give a factor of 1 + 0.04 * 5 = 1.2.
    data->Damage *= Platform::LargeNumber(1.0f + m_DamageUp * static_cast<float>(m_Count));
}

}  // namespace GameLogic
