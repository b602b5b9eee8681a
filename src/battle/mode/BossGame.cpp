/*
 * Runs a battle in which bosses come one at a time in random order, and which is won when none is
 * left. Update waits out the start delay and calls SpawnBoss once; from then on each death
 * reported to OnEnemyStateChange calls the next boss. SpawnBoss takes ids from a working list and,
 * finding it empty, ends the battle as won through GameOver.
 */
#include "src/runtime/setting/SettingFile.h"
#include "src/battle/mode/BossGame.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/framework/UIFormManager.h"
#include "src/battle/enemy/EnemyEntity.h"
#include "src/config/ConfigRows.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/SoundExtension.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/battle/UIBattleForm.h"
#include "src/ui/framework/UIExtension.h"

namespace GameLogic {

void BossGame::StartGame(int levelId, int level) {
    SoundExtension::PlayMusic(Platform::Random::Range(1005, 1007));
    if (!BeginBattle(levelId, level, GameMode::Boss, BossStartDelay)) return;
    // A copy to draw from: SpawnBoss erases ids here while m_BossIds stays whole.
    m_BossIdsLeft.assign(m_BossIds.begin(), m_BossIds.end());
    m_BossesKilled = 0;
    Platform::Forget(LoadAsset(), "BossGame.LoadAsset");
}

void BossGame::Update(float deltaTime) {
    if (m_IsGameOver || !m_GameStart) return;
    // Entered only until the delay runs out; the battle clock does not tick meanwhile.
    if (m_StartRebirthEnemyTime > 0.0f) {
        m_StartRebirthEnemyTime -= deltaTime;
        if (m_StartRebirthEnemyTime <= 0.0f) Platform::Forget(SpawnBoss(), "BossGame.SpawnBoss");
        return;
    }
    if (TickClock(deltaTime)) return;
    UpdateCloseEnemies(deltaTime);
    ServeHitEffects();
}

Platform::Task<> BossGame::SpawnBoss() {
    if (m_BossIdsLeft.empty()) {
        GameOver(true);
        co_return;
    }
    // Copied before the wait: the mode may be gone when the coroutine resumes, and the shared flag
    // can still be read then.
    std::shared_ptr<bool> alive = m_Alive;
    // The upper bound is exclusive: with three ids left the pick is 0, 1 or 2.
    const size_t pick = static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(m_BossIdsLeft.size())));
    const int bossId = m_BossIdsLeft[pick];
    m_BossIdsLeft.erase(m_BossIdsLeft.begin() + static_cast<std::ptrdiff_t>(pick));
    const DREnemy* row = ConfigSystem::Instance().Tables().DREnemyTable().GetOrDefault(bossId);
    if (row == nullptr) {
        // A boss without its row is skipped so that the dungeon can still be finished.
        Platform::Log::Error("The boss {0} has no DREnemy row; the next boss comes.", bossId);
        // The id is already erased, so the list shrinks with each retry and the chain ends at the
        // latest in a win.
        co_await SpawnBoss();
        co_return;
    }
    co_await ShowSpawnMarker(*row, false, SpawnPoint(BossSpawnRadius));
    if (!*alive) co_return;
    if (BattleFormOpen()) m_BattleForm->OnGameProgressChange(1.0f);
}

void BossGame::OnEnemyStateChange(EnemyEntity* enemy, bool isDead) {
    if (enemy == nullptr) return;
    if (!isDead) {
        ListEnemy(enemy);
        return;
    }
    UnlistEnemy(enemy);
    ++m_BossesKilled;
    // The last boss's death also goes this way and finds the list empty.
    if (!m_IsGameOver) Platform::Forget(SpawnBoss(), "BossGame.SpawnBoss");
}

void BossGame::GameOver(bool win) {
    // The first result stands; later calls neither save nor open a second result screen.
    if (m_IsGameOver) return;
    m_IsGameOver = true;
    const std::shared_ptr<RoleData>& role = PlayerData::RoleData;
    if (role) {
        if (win) {
            const float duration = static_cast<float>(m_Config ? m_Config->Duration : 0);
            // The score is the time used: 300 s with 120 left gives 180. Without a config row the
            // duration is 0, and the max keeps the score from going negative.
            role->UpdateBossDungeonScore(m_GameLevel - DungeonLevelOffset, CutToInt(std::max(duration - m_GameLeftTime, 0.0f)));
        } else {
            role->ResaveData(true, false);
        }
    }
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIGameResultForm, std::any(win));
    // The battle is decided: its gains go to disk now, not at the end of the coalescing second.
    SettingFile::HandOverAll();
}

}  // namespace GameLogic
