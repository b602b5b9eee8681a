/*
 * Keeps the state shared by skill handles: config row, level, owner and enabled flag. InitSkill
 * loads the row and enables the handle; a refresh undoes the effect first and then updates the
 * level; Clear drops everything. The role version adds the career controller and the damage
 * interface, both found by casting the owner.
 */
#include "src/skills/core/SkillHandleBase.h"

#include "platform/core/Log.h"
#include "platform/framework/EntityManager.h"
#include "src/config/ConfigError.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/skills/core/IRoleCareer.h"

namespace GameLogic {

void SkillHandleBase::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_Owner = owner;
    try {
        Skill = &Singleton<ConfigSystem>::Instance().Tables().DRSkillTable().Get(skillId);
    } catch (const ConfigError& error) {
        Platform::Log::Error("Skill handle for skill {0} not initialised: {1}", skillId, error.what());
        Skill = nullptr;
        // SkillValue and RoleSkillLevel return nullopt while Skill is null, so a handle without a
        // row yields no values.
        IsEnable = false;
        return;
    }
    IsEnable = true;
    m_SkillLevel = level;
}

void SkillHandleBase::SkillUpdate(float /*deltaTime*/) {}

void SkillHandleBase::UpdateSkillEffect(int /*level*/) { ClearEffect(); }

void SkillHandleBase::ClearEffect() {}

void SkillHandleBase::Clear() {
    // Runs first, so an override can still read Skill, m_Owner and m_BuffDatas while it undoes its
    // effect.
    ClearEffect();
    Skill = nullptr;
    m_Owner = nullptr;
    m_BuffDatas.reset();
    IsEnable = false;
    m_SkillLevel = 0;
}

void SkillHandleBase::UpdateSkillLevel(int level) {
    if (level != 0) {
        m_SkillLevel = level;
        return;
    }
    // Level 0 asks for the stored level; if there is none, the current level stays.
    if (auto stored = RoleSkillLevel()) m_SkillLevel = *stored;
}

std::optional<float> SkillHandleBase::SkillValue(int level) const {
    if (Skill == nullptr) return std::nullopt;
    if (level < 1 || static_cast<size_t>(level) > Skill->SkillValues.size()) {
        Platform::Log::Error("DRSkill {0}: level {1} is outside SkillValues ({2} values).", Skill->Id, level,
                             static_cast<int>(Skill->SkillValues.size()));
        return std::nullopt;
    }
    // Levels count from 1: level 3 reads element 2.
    return Skill->SkillValues[static_cast<size_t>(level - 1)];
}

std::optional<int> SkillHandleBase::RoleSkillLevel() const {
    if (Skill == nullptr || PlayerData::RoleData == nullptr) return std::nullopt;
    const auto& skills = PlayerData::RoleData->SkillData;
    auto found = skills.find(Skill->Id);
    if (found == skills.end() || found->second == nullptr) return std::nullopt;
    return found->second->SkillLevel;
}

void RoleSkillHandleBase::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    SkillHandleBase::InitSkill(owner, skillId, level);
    // Both casts give null for an owner of another kind or a null owner, so users of these
    // pointers must test them.
    m_PlayerEntity = dynamic_cast<IDamage*>(owner);
    auto* careerOwner = dynamic_cast<IRoleCareerOwner*>(owner);
    m_Player = careerOwner == nullptr ? nullptr : careerOwner->RoleController();
}

void RoleSkillHandleBase::UpdateSkillEffect(int level) {
    SkillHandleBase::UpdateSkillEffect(level);
    UpdateSkillLevel(level);
}

void RoleSkillHandleBase::Clear() {
    // The base goes first because its ClearEffect call may reach an override that still needs
    // m_Player or m_PlayerEntity.
    SkillHandleBase::Clear();
    m_Player = nullptr;
    m_PlayerEntity = nullptr;
}

}  // namespace GameLogic
