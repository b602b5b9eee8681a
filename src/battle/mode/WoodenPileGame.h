#pragma once
// The training mode: one to five training dummies that the player adds and removes from the battle
// form's panel; no clock, no spawning, no result (the role's death ends nothing). The dummies can be
// hit only while the panel's test switch is on. Registered as "GameLogic.WoodenPileGame"; it reads
// no level row (Config stays null) and no "GameMonoData".
#include <array>

#include "src/battle/mode/GameBase.h"
#include "src/ui/battle/UIBattleForm.h"

namespace GameLogic {

class WoodenPileGame : public GameBase, public IWoodenPileGame {
public:
    static constexpr int WoodenPileEnemyId = 1021;
    static constexpr int MaxWoodenPiles = 5;
    // Hit effects waiting past this many drop the oldest first.
    static constexpr size_t MaxQueuedHitEffects = 100;
    static constexpr Platform::Vector3 FirstPosition{2.0f, 0.0f, 0.0f};
    // Where the next dummy stands, by the number already listed (1 to 4).
    static constexpr std::array<Platform::Vector3, 4> NextPositions = {
        Platform::Vector3{2.0f, 4.0f, 0.0f}, Platform::Vector3{5.0f, 0.0f, 0.0f}, Platform::Vector3{5.0f, 4.0f, 0.0f},
        Platform::Vector3{3.5f, 2.0f, 0.0f}};

    ~WoodenPileGame() override;

    void StartGame(int levelId, int level) override;
    void Update(float deltaTime) override;
    void GameOver(bool /*win*/) override {}
    void QuitGame() override;
    Platform::Task<> LoadAsset() override;
    void RecordDamage(PropertyType, const Platform::LargeNumber&) override {}
    EquipQuality GetDropEquipQuality(EnemyEntity* /*enemy*/) override { return EquipQuality::None; }
    EnemyEntity* GetCloseRandomEnemy() override;
    void OnEnemyHited(EnemyEntity* enemy) override;

    // IWoodenPileGame.
    void SpawnWoodenPile() override;
    void RemoveWoodenPile() override;
    void SetOpenTest(bool value) override { m_OpenTest = value; }
    bool OpenTest() const { return m_OpenTest; }

private:
    Platform::Task<> ShowWoodenPile(Platform::Vector3 position);

    bool m_OpenTest = false;
    bool m_HitSubscribed = false;
};

}  // namespace GameLogic
