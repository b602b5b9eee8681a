#pragma once
// The tower mode: waves of enemies, read from the asset "TowerWaveData", attack an altar that the
// role guards. A wave ends when its timer runs out or when everything it spawned is dead; the battle
// is won once the last wave's items have all spawned and every enemy is dead, and lost when the
// altar or the role falls. Registered as "GameLogic.TowerGame"; it shares the classical mode's
// player load, close list and hit effects. The altar's kind is drawn at the start.
#include <optional>
#include <string>
#include <vector>

#include "src/battle/mode/AltarEntity.h"
#include "src/battle/mode/GameBase.h"

namespace GameLogic {

class UITowerBattleForm;

struct WaveItemData {
    int Time = 0;  // seconds after the wave's start after which the item spawns
    int EnemyId = 0;
    int Number = 0;
};

struct TowerWave {
    int Type = 0;  // the wave's duration in seconds
    std::vector<WaveItemData> Value;
};

struct TowerWaveData {
    static constexpr const char* AssetName = "TowerWaveData";
    std::vector<TowerWave> WaveDatas;
    // The waves of the asset's JSON; nullopt with the reason for an empty or malformed one.
    static std::optional<TowerWaveData> FromJson(const nlohmann::json& root, std::string& error);
    // The seconds of every wave together.
    int TotalSeconds() const;
};

class TowerGame : public GameBase {
public:
    static constexpr int AltarEntityId = AltarEntity::EntityId;
    static constexpr int LoadPauseMs = 100;

    void StartGame(int levelId, int level) override;
    void Update(float deltaTime) override;
    // Decides the battle once and saves the role (no score), then opens the result form.
    void GameOver(bool win) override;
    void QuitGame() override;
    Platform::Task<> LoadAsset() override;
    void RecordDamage(PropertyType, const Platform::LargeNumber&) override {}
    EquipQuality GetDropEquipQuality(EnemyEntity* /*enemy*/) override { return EquipQuality::None; }
    void OnEnemyStateChange(EnemyEntity* enemy, bool isDead) override;

    // The next wave, or (after the last) only the form told 0.
    void EnterNextWave();
    // The tower form has opened (null: none to tell): the first wave begins and the battle starts.
    void BeginWaves(UITowerBattleForm* form);

    AltarEntity* Altar() const { return m_AltarEntity; }
    GameLogic::Altar AltarKind() const { return m_Altar; }
    // Sets the kind before the altar is shown (tests and tools choose it).
    void SetAltarKind(GameLogic::Altar kind) { m_Altar = kind; }
    int Wave() const { return m_Wave; }
    int SpawnIndex() const { return m_SpawnIndex; }
    float SpawnTime() const { return m_SpawnTime; }
    float WaveTime() const { return m_WaveTime; }
    const TowerWaveData& WaveData() const { return m_TowerData; }
    UITowerBattleForm* TowerForm() const { return m_TowerForm; }

protected:
    void OnOpenUIFormSuccess(const Platform::OpenUIFormSuccessEventArgs* e) override;
    void CloseBattleForm() override;

private:
    Platform::Task<> SpawnItem(WaveItemData item);
    bool TowerFormOpen() const;

    int m_Wave = -1;
    int m_SpawnIndex = 0;
    float m_SpawnTime = 0.0f;
    float m_WaveTime = 0.0f;
    UITowerBattleForm* m_TowerForm = nullptr;
    TowerWaveData m_TowerData;
    bool m_TowerDataLoaded = false;
    std::vector<WaveItemData> m_WaveData;
    AltarEntity* m_AltarEntity = nullptr;
    GameLogic::Altar m_Altar = GameLogic::Altar::Blood;
    // The altar's show record of the latest battle, kept as the avatar's is (see GameBase).
    static inline EntityData* s_AltarRecord = nullptr;
};

}  // namespace GameLogic
