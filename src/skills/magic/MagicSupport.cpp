#include "src/skills/magic/MagicSupport.h"

#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

std::span<IDamage*> AllEnemiesQuery::Find(Platform::Vector2 center, float radius) {
    if (m_Buffer.empty()) m_Buffer.resize(32);
    for (;;) {
        const int found = RoleCareerBase::QueryDamages(center, radius, Constant::Layer::EnemyLayerMask,
                                                       std::span<IDamage*>(m_Buffer.data(), m_Buffer.size()));
        if (found < 0) return {};
        if (static_cast<size_t>(found) < m_Buffer.size()) return {m_Buffer.data(), static_cast<size_t>(found)};
        // A full buffer may have cut the answer short: ask again with room for more.
        m_Buffer.resize(m_Buffer.size() * 2);
    }
}

}  // namespace GameLogic
