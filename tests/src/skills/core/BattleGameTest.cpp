/*
 * Checks that IBattleGame::Current() follows the shared IGame::Instance pointer: it gives the
 * battle mode set there, and null when the pointer is null or names another kind of game. The stub
 * sets the pointer in StartGame and clears it in QuitGame. The games are locals of the test, so
 * the pointer has to be cleared before they go out of scope.
 */
#include "src/battle/interfaces/IGame.h"

#include <gtest/gtest.h>

namespace GameLogic {
namespace {

// A mode that only answers what the test reads.
class StubMode : public IBattleGame {
public:
    bool IsGameOver() const override { return m_Over; }
    GameMode Mode() const override { return GameMode::Training; }
    void SetIsGameOver(bool value) override { m_Over = value; }
    bool GameStart() const override { return true; }
    bool InBossState() const override { return false; }
    int GameLevel() const override { return 1; }
    float GameLeftTime() const override { return 0.0f; }
    float GameExpAdd() const override { return 1.0f; }
    // Returned by reference, so the list is a member and lives as long as the mode.
    const std::vector<EnemyEntity*>& Enemies() const override { return m_Enemies; }
    PlayerEntity* Player() const override { return nullptr; }
    const DRBattleLevel* Config() const override { return nullptr; }
    const GameMonoData* MonoData() const override { return nullptr; }
    // Inside the class the method hides the type of the same name, hence the namespace on both
    // uses.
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
    // Both arguments are ignored; starting does nothing but publish this object as the running
    // game.
    void StartGame(int, int) override { IGame::Instance = this; }
    // The argument is ignored, so true and false both leave the game over.
    void GameOver(bool) override { m_Over = true; }
    void Update(float) override {}
    void QuitGame() override { IGame::Instance = nullptr; }
    void RecordDamage(PropertyType, const Platform::LargeNumber&) override {}
    EquipQuality GetDropEquipQuality(EnemyEntity*) override { return EquipQuality::Common; }
    EnemyEntity* GetCloseRandomEnemy() override { return nullptr; }

private:
    bool m_Over = false;
    std::vector<EnemyEntity*> m_Enemies;
    Platform::OrderedMap<PropertyType, Platform::LargeNumber> m_Damage;
};

// Implements IGame but not IBattleGame, so it can be the running game without being a battle.
class SavedStateOnly : public IGame {
public:
    bool IsGameOver() const override { return false; }
};

TEST(BattleGameTest, TheRunningModeIsSeenOnlyBetweenStartAndQuit) {
    // The pointer outlives a single test, so the starting state is set here and not assumed.
    IGame::Instance = nullptr;
    EXPECT_EQ(IBattleGame::Current(), nullptr);  // the menu: no battle
    StubMode mode;
    mode.StartGame(1, 1);
    EXPECT_EQ(IBattleGame::Current(), &mode);
    EXPECT_EQ(IGame::Instance, &mode);
    mode.QuitGame();
    EXPECT_EQ(IBattleGame::Current(), nullptr);

    SavedStateOnly other;  // a running game that is not a battle mode is not taken for one
    IGame::Instance = &other;
    EXPECT_EQ(IBattleGame::Current(), nullptr);
    // The local it names is about to be destroyed.
    IGame::Instance = nullptr;
}

}  // namespace
}  // namespace GameLogic
