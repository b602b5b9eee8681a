#pragma once
// The show records of an enemy and of its blinking spawn marker, and the clip types an enemy plays.
//
// Both records are pooled: taken with Create, released once by the entity that showed them, in its
// hide hook.
#include <cstdint>
#include <vector>

#include "platform/core/EnumNames.h"
#include "platform/framework/ReferencePool.h"
#include "src/battle/Entity.h"

namespace GameLogic {

class DREnemy;
class DREnemySkill;

enum class EnemyAnimType : int32_t { None = 0, Idle = 1, Walk = 2, Attack = 3, Die = 4 };
EMBERHOLD_ENUM_NAMES(EnemyAnimType, None, Idle, Walk, Attack, Die)

class EnemyData : public EntityData, public Platform::IReference {
public:
    // Fills a pooled record; with a game running, the drop chances take the mode's multipliers, and an
    // elite gets better coin and equipment chances and three distinct elite skills.
    static EnemyData* Create(const DREnemy& config, Platform::Quaternion rotation, bool isElite);

    const DREnemy* Config() const { return m_Config; }
    int Id() const { return m_Id; }
    float CoinDropRate() const { return m_CoinDropRate; }
    float EquipDropRate() const { return m_EquipDropRate; }
    float HealthBallDropRate() const { return m_HealthBallDropRate; }
    float EnergyBallDropRate() const { return m_EnergyBallDropRate; }
    bool IsElite() const { return m_IsElite; }
    std::vector<const DREnemySkill*>& Skills() { return m_EliteEffects; }

    // Keeps the chances of the last life on purpose: only the row and the skills are dropped.
    void Clear() override;

    // Picks up to count distinct rows by weight. Rows of weight 0 or less are never picked.
    static std::vector<const DREnemySkill*> PickEliteSkills(std::vector<const DREnemySkill*> rows, int count);

private:
    const DREnemy* m_Config = nullptr;
    int m_Id = 0;
    float m_CoinDropRate = 0.0f;
    float m_EquipDropRate = 0.0f;
    float m_HealthBallDropRate = 0.0f;
    float m_EnergyBallDropRate = 0.0f;
    bool m_IsElite = false;
    std::vector<const DREnemySkill*> m_EliteEffects;
};

class EnemySpawnData : public EntityData, public Platform::IReference {
public:
    static EnemySpawnData* Create(const DREnemy& enemy, bool isElite, Platform::Vector3 position);
    const DREnemy* Config() const { return m_EnemyConfig; }
    bool IsElite() const { return m_IsElite; }
    void Clear() override;

private:
    const DREnemy* m_EnemyConfig = nullptr;
    bool m_IsElite = false;
};

}  // namespace GameLogic
