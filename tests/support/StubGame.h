/*
 * Stands in for a running game: a test sets the public fields and the getters hand them back,
 * while the other queries answer with constants. Over links three calls, since SetIsGameOver and
 * GameOver write it and IsGameOver reads it. StartGame puts the object into Instance and QuitGame
 * takes it out again. Update and RecordDamage do nothing, so LeftTime and Result change only when
 * something writes the fields.
 */
#pragma once
// A game mode that answers every question with a neutral value from its public fields; tests
// derive from it and override what they observe.
#include <vector>

#include "platform/core/LargeNumber.h"
#include "platform/core/OrderedMap.h"
#include "src/battle/interfaces/IGame.h"

namespace TestSupport {

class StubGame : public GameLogic::IGame {
public:
    bool Over = false;
    GameLogic::GameMode ModeValue = GameLogic::GameMode::Classical;
    float LeftTime = 0.0f;
    // Plain pointers, like Avatar: the stub frees none of them, so the test must keep them alive
    // while code under test may use them.
    std::vector<GameLogic::EnemyEntity*> EnemyList;
    GameLogic::PlayerEntity* Avatar = nullptr;
    Platform::OrderedMap<GameLogic::PropertyType, Platform::LargeNumber> Result;

    bool IsGameOver() const override { return Over; }
    GameLogic::GameMode Mode() const override { return ModeValue; }
    void SetIsGameOver(bool value) override { Over = value; }
    bool GameStart() const override { return true; }
    bool InBossState() const override { return false; }
    int GameLevel() const override { return 1; }
    float GameLeftTime() const override { return LeftTime; }
    float GameExpAdd() const override { return 1.0f; }
    const std::vector<GameLogic::EnemyEntity*>& Enemies() const override { return EnemyList; }
    GameLogic::PlayerEntity* Player() const override { return Avatar; }
    const GameLogic::DRBattleLevel* Config() const override { return nullptr; }
    const GameLogic::GameMonoData* MonoData() const override { return nullptr; }
    GameLogic::GameEffect GameEffect() const override { return GameLogic::GameEffect::None; }
    float DropRadioUp() const override { return 1.0f; }
    float DropCoinRadioUp() const override { return 1.0f; }
    float DropEquipRadioUp() const override { return 1.0f; }
    float DropHealthBallRadioUp() const override { return 1.0f; }
    float DropEnergyBallRadioUp() const override { return 1.0f; }
    float DropHighEquipRadioUp() const override { return 1.0f; }
    // The one drop value here that is 0 and not 1.
    float DropSuitRadioUp() const override { return 0.0f; }
    int DropNumberUp() const override { return 1; }
    int DropCoinNumberUp() const override { return 1; }
    int DropEquipNumberUp() const override { return 1; }
    const Platform::OrderedMap<GameLogic::PropertyType, Platform::LargeNumber>& DamageResult() const override {
        return Result;
    }
    void StartGame(int, int) override { Instance = this; }
    // The argument is dropped: after GameOver(true) and GameOver(false) alike, IsGameOver gives
    // true.
    void GameOver(bool) override { Over = true; }
    void Update(float) override {}
    void QuitGame() override {
        // Clears only its own entry: if a second stub was started since, Instance points to that
        // one and stays.
        if (Instance == this) Instance = nullptr;
    }
    void RecordDamage(GameLogic::PropertyType, const Platform::LargeNumber&) override {}
    GameLogic::EquipQuality GetDropEquipQuality(GameLogic::EnemyEntity*) override {
        return GameLogic::EquipQuality::Common;
    }
    GameLogic::EnemyEntity* GetCloseRandomEnemy() override { return nullptr; }
};

}  // namespace TestSupport
