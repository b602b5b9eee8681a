#pragma once
// Places zones on the ground; every second each zone marks the enemies in it, and the role standing
// in one is buffed (once a second however many zones it stands in).
#include <array>
#include <memory>
#include <vector>

#include "platform/framework/EntityManager.h"
#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class VFXEntity;

class TwoSwordSkillHandle_4042 : public ActiveSkillHandleBase {
public:
    static constexpr int HitSlots = 30;
    static constexpr const char* ZoneClip = "Anim_Skill4042";

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void Clear() override;
    void CastSkill() override;

    size_t ZoneCount() const { return m_Entities.size(); }
    int Number() const { return m_Number; }
    int BuffFloor() const { return m_BuffFloor; }

private:
    struct Zone {
        VFXEntity* Entity = nullptr;
        Platform::ShowToken Token;
    };
    Platform::Task<> PlaceRoutine(std::weak_ptr<const void> life);
    void Tick();
    void _4043Rune(int skillId);
    void _4044Rune(int skillId);
    void _4089Rune(int skillId);

    CareerRunes m_Runes;
    std::vector<Zone> m_Entities;
    float m_Interval = 0.0f;  // 10 while zones are placed
    std::array<IDamage*, HitSlots> m_CloseEnemies{};
    int m_BuffFloor = 0;
    float m_DamageValue = 0.0f;
    int m_Number = 1;
};

}  // namespace GameLogic
