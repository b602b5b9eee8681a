#pragma once
#include <vector>

#include "platform/core/LargeNumber.h"
#include "platform/core/OrderedMap.h"
#include "src/battle/interfaces/IGame.h"

namespace TestSupport {

using namespace GameLogic;

// A game mode that answers every question with a neutral value; tests override what they read.
class StubGame : public GameLogic::IGame {
public:
    bool IsGameOver() const override { return Over; }
    GameMode Mode() const override { return GameMode::Training; }
    void SetIsGameOver(bool value) override { Over = value; }
    bool GameStart() const override { return true; }
    bool InBossState() const override { return false; }
    int GameLevel() const override { return 1; }
    float GameLeftTime() const override { return 0.0f; }
    float GameExpAdd() const override { return 1.0f; }
    const std::vector<EnemyEntity*>& Enemies() const override { return m_Enemies; }
    PlayerEntity* Player() const override { return nullptr; }
    const DRBattleLevel* Config() const override { return nullptr; }
    const GameMonoData* MonoData() const override { return nullptr; }
    GameLogic::GameEffect GameEffect() const override { return GameLogic::GameEffect::None; }
    float DropRadioUp() const override { return 1.0f; }
    float DropCoinRadioUp() const override { return 1.0f; }
    float DropEquipRadioUp() const override { return 1.0f; }
    float DropHealthBallRadioUp() const override { return 1.0f; }
    float DropEnergyBallRadioUp() const override { return 1.0f; }
    float DropHighEquipRadioUp() const override { return 1.0f; }
    float DropSuitRadioUp() const override { return 0.0f; }
    int DropNumberUp() const override { return 1; }
    int DropCoinNumberUp() const override { return 1; }
    int DropEquipNumberUp() const override { return 1; }
    const Platform::OrderedMap<PropertyType, Platform::LargeNumber>& DamageResult() const override { return m_Damage; }
    void StartGame(int, int) override { IGame::Instance = this; }
    void GameOver(bool) override { Over = true; }
    void Update(float) override {}
    void QuitGame() override { IGame::Instance = nullptr; }
    void RecordDamage(PropertyType, const Platform::LargeNumber&) override {}
    EquipQuality GetDropEquipQuality(EnemyEntity*) override { return EquipQuality::Common; }
    EnemyEntity* GetCloseRandomEnemy() override { return nullptr; }

    bool Over = false;

private:
    std::vector<EnemyEntity*> m_Enemies;
    Platform::OrderedMap<PropertyType, Platform::LargeNumber> m_Damage;
};

}  // namespace TestSupport
