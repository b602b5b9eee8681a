/*
 * Fills and clears the pooled records behind an enemy and its spawn marker. An enemy's drop
 * chances and elite skills are settled here, once per record, and EnemyEntity later only rolls
 * against them.
 */
#include "src/battle/enemy/EnemyData.h"

#include "platform/core/Random.h"
#include "src/battle/interfaces/IGame.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/Constant.h"

namespace GameLogic {

EnemyData* EnemyData::Create(const DREnemy& config, Platform::Quaternion rotation, bool isElite) {
    auto* data = Platform::ReferencePool::Acquire<EnemyData>();
    data->m_Config = &config;
    data->m_Rotation = rotation;
    // Copied because Clear drops the row pointer but leaves the id.
    data->m_Id = config.Id;
    if (const IGame* game = IGame::Instance) {
        float up = game->DropRadioUp();
        // Table rates are percentages and become fractions: a rate of 5 with multipliers 1.5 and 2
        // gives 0.05 * 1.5 * 2 = 0.15, the chance that EnemyEntity::DoDrop rolls against.
        data->m_HealthBallDropRate = static_cast<float>(config.HealthballDropRate) * 0.01f * game->DropHealthBallRadioUp() * up;
        data->m_EnergyBallDropRate = static_cast<float>(config.EnergyballDropRate) * 0.01f * game->DropEnergyBallRadioUp() * up;
        data->m_CoinDropRate = static_cast<float>(config.CoinDropRate) * 0.01f * game->DropCoinRadioUp() * up;
        data->m_EquipDropRate = static_cast<float>(config.EquipDropRate) * 0.01f * game->DropEquipRadioUp() * up;
    }
    data->m_IsElite = isElite;
    if (isElite) {
        data->m_CoinDropRate *= Constant::Play::EliteDropMultiple;
        data->m_EquipDropRate *= Constant::Play::EliteDropMultiple;
        const auto& rows = ConfigSystem::Instance().Tables().DREnemySkillTable().DataList();
        data->m_EliteEffects = PickEliteSkills(std::vector<const DREnemySkill*>(rows.begin(), rows.end()), 3);
    }
    return data;
}

std::vector<const DREnemySkill*> EnemyData::PickEliteSkills(std::vector<const DREnemySkill*> rows, int count) {
    // A zero-weight row would match a draw of exactly 0; it is meant to be out of the draw.
    std::erase_if(rows, [](const DREnemySkill* row) { return row == nullptr || row->Weight <= 0; });
    std::vector<const DREnemySkill*> picked;
    for (int n = 0; n < count && !rows.empty(); ++n) {
        float sum = 0.0f;
        for (const DREnemySkill* row : rows) sum += static_cast<float>(row->Weight);
        float v = Platform::Random::Value() * sum;
        size_t chosen = 0;
        // Walks from the last row down. With weights 10, 30, 60 and a draw of 65, the 60 is passed
        // and leaves 5, which falls within the 30, so index 1 is chosen.
        for (size_t i = rows.size(); i-- > 0;) {
            float weight = static_cast<float>(rows[i]->Weight);
            // Set before the test, so a remainder left by float rounding still ends on row 0.
            chosen = i;
            if (v <= weight) break;
            v -= weight;
        }
        picked.push_back(rows[chosen]);
        // Removing the row keeps the picks distinct, and the next round sums the remaining weights
        // afresh.
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(chosen));
    }
    return picked;
}

void EnemyData::Clear() {
    m_Config = nullptr;
    m_EliteEffects.clear();
}

EnemySpawnData* EnemySpawnData::Create(const DREnemy& enemy, bool isElite, Platform::Vector3 position) {
    auto* data = Platform::ReferencePool::Acquire<EnemySpawnData>();
    data->m_EnemyConfig = &enemy;
    data->m_IsElite = isElite;
    data->m_Position = position;
    data->m_Rotation = Platform::Quaternion::Identity();
    return data;
}

void EnemySpawnData::Clear() {
    m_EnemyConfig = nullptr;
    m_IsElite = false;
}

}  // namespace GameLogic
