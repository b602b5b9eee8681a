#pragma once
// The assassin's knife ring. In knife mode a cast throws a ring of knives around the role (and,
// with an equipment rune, a second ring around the target); runes make them pierce and fly back.
// In mark mode a cast plants blade marks beside random enemies, and the role blinks from mark to
// mark every 0.2 s, striking every enemy around each mark.
#include <array>
#include <deque>

#include "src/skills/assassin/AssassinSkill.h"
#include "src/skills/ranged/RangedSkill.h"

namespace GameLogic {

class VFXEntity;

class AssassinSkillHandle_9008 : public RangedActiveSkill {
public:
    static constexpr int HitSlots = 50;
    static constexpr float BlinkInterval = 0.2f;
    static constexpr int ChainSteps = 6;  // the chain counts 0..5, then starts over
    static constexpr float KnifeLife = 0.5f;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void Clear() override;
    void CastSkill() override;

    int BulletNumber() const { return m_BulletNumber; }
    float Angle() const { return m_Angle; }
    bool IsShoot() const { return m_IsShoot; }
    float Scale() const { return m_Scale; }
    int ChainStep() const { return m_9108Number; }
    size_t Marks() const { return m_Vfxs.size(); }
    float Delay() const { return m_Delay; }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    struct Mark {
        VFXEntity* Effect = nullptr;
        int SerialId = 0;
        Platform::Vector2 Position;
    };
    Platform::Task<> CastRoutine(RoutineLife life);
    Platform::Task<> Knives(RoutineLife life);
    Platform::Task<> PlantMarks(RoutineLife life);
    void Blink();
    void _9009Rune(int skillId);
    void _9010Rune(int skillId);
    void _9011Rune(int skillId);
    void _9107Rune(int skillId);
    void _9012Rune(int skillId);
    void _9013Rune(int skillId);
    void _9014Rune(int skillId);
    void _9108Rune(int skillId);
    void _9024Rune(int skillId);
    void _9209Rune(int skillId);

    int m_BulletNumber = 0;
    bool m_Penetrate = false;
    bool m_IsBack = false;
    bool m_IsShoot = true;
    float m_Angle = 0.0f;
    const DRBullet* m_BulletConfig = nullptr;  // read once at creation
    std::deque<Mark> m_Vfxs;
    float m_Delay = 100000.0f;
    std::array<IDamage*, HitSlots> m_Hits{};
    float m_Scale = 1.0f;
    float m_9014HealthRadio = -1.0f;
    float m_9014DamageUp = 1.0f;
    float m_9024Recover = 0.0f;
    bool m_EnableEnemyShoot = false;
    float m_9108DamageUp = 0.0f;
    int m_9108Number = 0;
};

}  // namespace GameLogic
