#pragma once
// The classical mode: a dungeon level in which enemies keep spawning around the role against the
// level's time limit until its kill count is reached; then the remaining enemies die without drops,
// one boss is spawned, and the boss's death wins the level. Registered as "GameLogic.GameBase"; the
// boss, tower and training modes build on it.
//
// Ownership: the battle procedure owns the mode from its creation to QuitGame. The mode owns its
// lists, queue and maps and the loaded "GameMonoData"; it only refers to the entities (the entity
// manager owns them) and to the forms (the form manager owns them). Its routines (the asset load,
// the spawn routine) hold a liveness flag and end at their next step once the mode has quit or is
// gone, so nothing late touches it. Main thread only.
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/LargeNumber.h"
#include "platform/core/OrderedMap.h"
#include "platform/engine/scene/Vector3.h"
#include "platform/tasks/Task.h"
#include "src/battle/Entity.h"
#include "src/battle/interfaces/IGame.h"
#include "src/battle/mode/GameMonoData.h"
#include "src/config/ConfigEnums.h"

namespace Platform {
struct OpenUIFormSuccessEventArgs;
}

namespace GameLogic {

class DRBattleLevel;
class DREnemy;
class UIBattleForm;

// Enemies waiting for their hit effect, in the order hit, each with the serial id of the life that
// was hit. A count per entry answers "already waiting?" at once: a volley through a crowd asks it
// for every hit, with most of the crowd waiting.
class HitEffectQueue {
public:
    using Entry = std::pair<EnemyEntity*, int>;
    bool Contains(EnemyEntity* enemy, int serialId) const { return m_Waiting.contains({enemy, serialId}); }
    void Push(EnemyEntity* enemy, int serialId) {
        m_Order.emplace_back(enemy, serialId);
        ++m_Waiting[{enemy, serialId}];
    }
    // The oldest entry, taken off; an empty queue gives no enemy.
    Entry Pop() {
        if (m_Order.empty()) return {nullptr, 0};
        Entry entry = m_Order.front();
        m_Order.pop_front();
        if (auto it = m_Waiting.find(entry); it != m_Waiting.end() && --it->second <= 0) m_Waiting.erase(it);
        return entry;
    }
    size_t size() const { return m_Order.size(); }
    bool empty() const { return m_Order.empty(); }
    void clear() {
        m_Order.clear();
        m_Waiting.clear();
    }

private:
    struct EntryHash {
        size_t operator()(const Entry& e) const {
            return std::hash<const void*>()(e.first) ^ (std::hash<int>()(e.second) * 0x9e3779b97f4a7c15ull);
        }
    };
    std::deque<Entry> m_Order;
    std::unordered_map<Entry, int, EntryHash> m_Waiting;
};

class GameBase : public IGame {
public:
    // The level at which the tower may next be entered; 0 when none (set by a win at level 30 or
    // more, one time in ten; read and cleared by the tower entry, cleared by role select).
    static inline int AltarDungeonLevel = 0;
    // Squared distance below which an enemy counts as close to the role.
    static constexpr float CloseRange = 60.0f;
    static constexpr float StartDelay = 2.0f;
    static constexpr float DistanceRefresh = 0.1f;
    static constexpr int MaxHitEffectsPerFrame = 10;
    static constexpr int TeachEnemyId = 1004;
    static constexpr int SpawnMarkerEntityId = 5002;
    static constexpr int HitEffectEntityId = 2001;
    static constexpr int BossMusicId = 1004;
    static constexpr int BossLossSoundId = 1023;
    static constexpr float BossLossSoundPitch = 1.5f;
    static constexpr const char* RebirthEffectAsset = "Anim_Role_Rebirth";

    GameBase();
    ~GameBase() override;
    GameBase(const GameBase&) = delete;
    GameBase& operator=(const GameBase&) = delete;

    // ---- IGame: members ----
    GameMode Mode() const override { return m_Mode; }
    bool IsGameOver() const override { return m_IsGameOver; }
    void SetIsGameOver(bool value) override { m_IsGameOver = value; }
    bool GameStart() const override { return m_GameStart; }
    bool InBossState() const override { return m_InBossState; }
    int GameLevel() const override { return m_GameLevel; }
    float GameLeftTime() const override { return m_GameLeftTime; }
    float GameExpAdd() const override { return m_GameExpAdd; }
    const std::vector<EnemyEntity*>& Enemies() const override { return m_Enemies; }
    PlayerEntity* Player() const override { return m_Player; }
    const DRBattleLevel* Config() const override { return m_Config; }
    const GameMonoData* MonoData() const override { return m_MonoData.get(); }
    GameLogic::GameEffect GameEffect() const override { return m_GameEffect; }
    float DropRadioUp() const override { return m_DropRadioUp; }
    float DropCoinRadioUp() const override { return m_DropCoinRadioUp; }
    float DropEquipRadioUp() const override { return m_DropEquipRadioUp; }
    float DropHealthBallRadioUp() const override { return m_DropHealthBallRadioUp; }
    float DropEnergyBallRadioUp() const override { return m_DropEnergyBallRadioUp; }
    float DropHighEquipRadioUp() const override { return m_DropHighEquipRadioUp; }
    float DropSuitRadioUp() const override { return m_DropSuitRadioUp; }
    int DropNumberUp() const override { return m_DropNumberUp; }
    int DropCoinNumberUp() const override { return m_DropCoinNumberUp; }
    int DropEquipNumberUp() const override { return m_DropEquipNumberUp; }
    const Platform::OrderedMap<PropertyType, Platform::LargeNumber>& DamageResult() const override {
        return m_DamageResult;
    }

    // ---- IGame: operations, in this class's slot order ----
    // Music, listeners, level row, timers, game effect, then the asset load. A level id without a
    // row is logged and starts nothing (IGame::Instance stays as it was).
    void StartGame(int levelId, int level) override;
    void Update(float deltaTime) override;
    // Decides the battle once: a later call, or one after a quit was asked, changes nothing.
    void GameOver(bool win) override;
    void QuitGame() override;
    // Shows the player, its rebirth effect and the battle form, loads "GameMonoData", then starts
    // the battle (GameStart). Started and forgotten.
    virtual Platform::Task<> LoadAsset();

    void RecordDamage(PropertyType damageType, const Platform::LargeNumber& damage) override;
    EquipQuality GetDropEquipQuality(EnemyEntity* enemy) override;
    EnemyEntity* GetCloseRandomEnemy() override;

    // ---- event handlers ----
    virtual void OnEnemyStateChange(EnemyEntity* enemy, bool isDead);
    // Queues the enemy's hit effect once until it is served (the training queues every hit).
    virtual void OnEnemyHited(EnemyEntity* enemy);

    // ---- read by the battle screens and tests ----
    int KilledCount() const { return m_KilledCount; }
    int LiveEnemyCount() const { return m_LiveEnemyCount; }
    float SpawnEnemyInterval() const { return m_SpawnEnemyInterval; }
    int MaxEliteCount() const { return m_MaxEliteCount; }
    bool IsSpawningEnemy() const { return m_IsSpawningEnemy; }
    float StartRebirthEnemyTime() const { return m_StartRebirthEnemyTime; }
    UIBattleForm* BattleForm() const { return m_BattleForm; }
    const std::vector<EnemyEntity*>& CloseEnemies() const { return m_CloseEnemies; }
    size_t HitEffectQueueLength() const { return m_EnemyHitEffectCache.size(); }
    const std::array<int, 4>& BossIds() const { return m_BossIds; }
    // Seconds the battle has run since its start delay ended.
    float BattleTime() const { return m_BattleTime; }
    // The whole seconds a win records: the clock's used time, or the run time of an untimed level.
    int UsedSeconds() const;

    // The weighted pick of the classical spawns over the rows (walked from the last): rows of
    // weight 0 or less are never picked; null when no row has a weight.
    static const DREnemy* PickEnemyRow(const std::vector<const DREnemy*>& rows, float random01);

protected:
    // The asset load's first steps: makes the player's record and shows the avatar; completes with
    // it (null when the show failed).
    virtual Platform::Task<PlayerEntity*> ShowPlayerAsync();

    // The start every mode with a level row shares: listeners, the level row (false, logged, when it
    // is missing: the start fails and IGame::Instance stays as it was), the clock, the lists and the
    // experience factor.
    bool BeginBattle(int levelId, int level, GameMode mode, float startDelay);
    // The experience factor of the level row and the followed pet.
    void SetGameExpAdd();
    // The asset load's shared steps: the avatar with its rebirth effect; the battle form (boxed
    // training flag); "GameMonoData" and the drop curve.
    Platform::Task<> ShowBattlePlayer();
    void OpenBattleForm(bool training);
    // Listens for the mode's form to report its opening (OnOpenUIFormSuccess), once.
    void SubscribeFormOpened();
    Platform::Task<> LoadMonoData();
    // Closes the mode's own battle form at quit.
    virtual void CloseBattleForm();
    void SetRandomGameEffect();
    Platform::Task<> SpawnRandomEnemy(bool isTeach);
    // Shows the blinking marker of one enemy of the row and waits for it.
    Platform::Task<> ShowSpawnMarker(const DREnemy& row, bool isElite, Platform::Vector3 position);
    // A point of the map's spawn zone: within radius of the role, or anywhere (radius <= 0).
    Platform::Vector3 SpawnPoint(float radius) const;
    Platform::Vector3 PlayerPosition() const;
    // The level's clock: true once it has run out this frame (the battle is then lost).
    bool TickClock(float deltaTime);
    // The enemy lists: listed once when it appears, dropped from both when it dies.
    void ListEnemy(EnemyEntity* enemy);
    void UnlistEnemy(EnemyEntity* enemy);
    void UpdateCloseEnemies(float deltaTime);
    // Up to ten queued hit effects a frame; the health bar on the overlay with each unless told not.
    void ServeHitEffects(bool withHealthBar = true);
    void UpdateBossState();
    void UpdateSpawning(float deltaTime);
    bool BattleFormOpen() const;
    virtual void OnOpenUIFormSuccess(const Platform::OpenUIFormSuccessEventArgs* e);
    void SubscribeEvents();
    void UnsubscribeEvents();
    void UnsubscribeFormOpened();

    // Mode members.
    GameMode m_Mode = GameMode::Classical;
    bool m_IsGameOver = false;
    bool m_GameStart = false;
    bool m_InBossState = false;
    int m_GameLevel = 0;
    float m_GameLeftTime = 0.0f;
    float m_GameExpAdd = 1.0f;
    std::vector<EnemyEntity*> m_Enemies;
    PlayerEntity* m_Player = nullptr;
    const DRBattleLevel* m_Config = nullptr;
    std::unique_ptr<GameMonoData> m_MonoData;
    bool m_MonoDataLoaded = false;
    GameLogic::GameEffect m_GameEffect = GameLogic::GameEffect::None;
    float m_DropRadioUp = 1.0f;
    float m_DropCoinRadioUp = 1.0f;
    float m_DropEquipRadioUp = 1.0f;
    float m_DropHealthBallRadioUp = 1.0f;
    float m_DropEnergyBallRadioUp = 1.0f;
    float m_DropHighEquipRadioUp = 1.0f;
    float m_DropSuitRadioUp = 0.0f;
    int m_DropNumberUp = 1;
    int m_DropCoinNumberUp = 1;
    int m_DropEquipNumberUp = 1;
    Platform::OrderedMap<PropertyType, Platform::LargeNumber> m_DamageResult;

    // Classical state.
    int m_KilledCount = 0;
    int m_LiveEnemyCount = 0;
    float m_StartRebirthEnemyTime = StartDelay;
    UIBattleForm* m_BattleForm = nullptr;
    float m_MaxEnemySpawnInterval = 0.0f;
    float m_SpawnEnemyInterval = 1.0f;
    float m_DistanceInterval = 0.0f;
    bool m_IsSpawningEnemy = false;
    int m_MaxEliteCount = -1;
    // Enemies hit since they were last served, with the serial id of the life that was hit.
    HitEffectQueue m_EnemyHitEffectCache;
    std::vector<EnemyEntity*> m_CloseEnemies;
    Platform::OrderedMap<EquipQuality, float> m_EquipDropWeights;
    std::array<int, 4> m_BossIds = {1020, 1022, 1023, 1024};
    float m_BattleTime = 0.0f;

    // True from StartGame to QuitGame (and while the object lives); the routines test it after
    // every wait.
    std::shared_ptr<bool> m_Alive;
    // The avatar's show record of the latest battle. It outlives the mode (the avatar keeps it until
    // the scene change hides it, before the next battle replaces it) and is left to the process
    // exit rather than destroyed among the statics while an avatar may still be shown.
    static inline EntityData* s_PlayerRecord = nullptr;
    bool m_EventsSubscribed = false;
    bool m_FormSubscribed = false;
};

}  // namespace GameLogic
