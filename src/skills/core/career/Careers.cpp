/*
 * Keeps the share of each property type that summons inherit, as a fraction, and empties it before
 * the base setup runs on a new role.
 */
#include "src/skills/core/career/Careers.h"

namespace GameLogic {

void SummonCareer::InitRoleData(ICareerView* view) {
    m_InheritRadio.clear();
    RemoteCareer::InitRoleData(view);
}

void SummonCareer::UpdateInheritRadio(PropertyType type, float value) {
    auto it = m_InheritRadio.find(type);
    if (it == m_InheritRadio.end()) {
        m_InheritRadio.insert({type, value * 0.01f});
    } else {
        // Grants add up: 20 and then 30 give 0.5.
        it->second += value * 0.01f;
    }
}

float SummonCareer::GetInheritRadio(PropertyType type) const {
    auto it = m_InheritRadio.find(type);
    return it == m_InheritRadio.end() ? 0.0f : it->second;
}

}  // namespace GameLogic
