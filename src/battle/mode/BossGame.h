#pragma once
// The boss dungeon: the four bosses one after another, in random order, against the level's time
// limit. The fourth boss's death finds no boss left and wins (the boss score is recorded under the
// dungeon number); the clock at 0 or the role's death loses and saves the role. Registered as
// "GameLogic.BossGame"; it shares the classical mode's player load, close list and hit effects.
#include <vector>

#include "src/battle/mode/GameBase.h"

namespace GameLogic {

class BossGame : public GameBase {
public:
    static constexpr float BossStartDelay = 1.0f;
    static constexpr float BossSpawnRadius = 10.0f;
    // Boss dungeon n is played at level n + 179 (level id 180).
    static constexpr int DungeonLevelOffset = 179;

    void StartGame(int levelId, int level) override;
    void Update(float deltaTime) override;
    void GameOver(bool win) override;
    EquipQuality GetDropEquipQuality(EnemyEntity* /*enemy*/) override { return EquipQuality::Common; }
    void OnEnemyStateChange(EnemyEntity* enemy, bool isDead) override;

    // The bosses still to come.
    const std::vector<int>& RemainingBossIds() const { return m_BossIdsLeft; }
    // Bosses killed in this battle.
    int BossesKilled() const { return m_BossesKilled; }

private:
    Platform::Task<> SpawnBoss();

    std::vector<int> m_BossIdsLeft;
    int m_BossesKilled = 0;
};

}  // namespace GameLogic
