#pragma once
// The bases of every skill handle: the config row, level and owner (SkillHandleBase), and the role's
// career controller and player entity (RoleSkillHandleBase).
//
// Ownership: the career controller owns its handles (made by class name from DRSkill.SkillHandle)
// and calls, in order: InitSkill once, UpdateSkillEffect(0) at every property refresh, SkillUpdate
// every battle frame, UpdateSkillLevel when the level changes, Clear once. A cleared handle is not
// reused. A refresh resets to the config values (ClearEffect) before anything is re-applied, so
// refreshes never accumulate.
#include <memory>
#include <optional>

#include "src/battle/interfaces/IDamage.h"
#include "src/config/ConfigRows.h"

namespace Platform {
class EntityLogic;
}

namespace GameLogic {

class IRoleCareer;

class SkillHandleBase {
public:
    SkillHandleBase() = default;
    virtual ~SkillHandleBase() = default;
    SkillHandleBase(const SkillHandleBase&) = delete;
    SkillHandleBase& operator=(const SkillHandleBase&) = delete;

    // A skill id without a DRSkill row is logged with the id and leaves the handle disabled.
    virtual void InitSkill(Platform::EntityLogic* owner, int skillId, int level);
    virtual void SkillUpdate(float deltaTime);
    virtual void UpdateSkillEffect(int level);
    virtual void ClearEffect();
    virtual void Clear();

    // Stores the level (0: the level in the role's skill data, if the skill is there); recomputes nothing.
    void UpdateSkillLevel(int level);

    int SkillLevel() const { return m_SkillLevel; }
    int SkillId() const { return Skill == nullptr ? 0 : Skill->Id; }
    // Expires when the handle is destroyed: holders that outlive it (buffs) test it first.
    std::weak_ptr<const void> LifeToken() const { return m_Life; }

    const DRSkill* Skill = nullptr;  // null before InitSkill and after Clear
    bool IsEnable = false;           // routines a handle starts end when it turns false

protected:
    // SkillValues element level - 1; a level outside the row is logged with the row id and gives nullopt.
    std::optional<float> SkillValue(int level) const;
    // The level of this skill in the role's skill data, or nullopt.
    std::optional<int> RoleSkillLevel() const;

    Platform::EntityLogic* m_Owner = nullptr;
    int m_SkillLevel = 0;
    std::unique_ptr<BuffValues> m_BuffDatas;  // values granted through buffs; the buffs copy them

private:
    std::shared_ptr<const void> m_Life = std::make_shared<int>(0);
};

class RoleSkillHandleBase : public SkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void UpdateSkillEffect(int level) override;
    void Clear() override;

protected:
    IRoleCareer* m_Player = nullptr;     // the role's career controller
    IDamage* m_PlayerEntity = nullptr;   // the player entity, for its properties and crosshair
};

}  // namespace GameLogic
