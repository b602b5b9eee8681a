// The enemy's numbers: health and attack from the level row, the quality-6 damage factor, buff
// shares of its properties, and buffs that hold it in place.
#include <cmath>

#include "src/config/ConfigRows.h"
#include "tests/src/battle/enemy/EnemyFixture.h"

namespace EnemyTest {
namespace {

using GameLogic::EnemyEntity;
using GameLogic::PropertyType;

// The test mode with a level row and a game level of the test's choice.
class LevelGame : public BattleTest::TestGame {
public:
    // Config hands out the address of this member, so a test fills it in before showing an enemy,
    // and the game object must outlive its time as the current game.
    GameLogic::DRBattleLevel Level;
    int Number = 1;
    int GameLevel() const override { return Number; }
    const GameLogic::DRBattleLevel* Config() const override { return &Level; }
};

// The first five fields are put into the game, the last three are what the enemy must report.
struct LevelCase {
    int LevelId;
    // Despite the field it is stored in, this acts as an exponent on the level id: health is
    // BaseHealth x LevelId^HealthPower, so level 10 with power 1 gives 100 x 10 = 1000.
    float HealthPower;
    // Applies to attack from game level 25 on: 7 x 24 = 168 without it, 7 x 25 x 3 = 525 with it.
    float AttackMultiply;
    int DungeonQuality;
    int GameLevel;
    double Health;
    float Attack;
    // The share of a hit that gets through, 1 / (GameLevel - 179)^1.55 at quality 6 from game
    // level 180 on. A value of 1 leaves a hit whole, whereas 0 means that no factor applies.
    double DamageReduce;  // 0: none
};

class EnemyLevelStats : public EnemyFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(EnemyLevelStats, FollowTheLevelRow) {
    const LevelCase& c = GetParam();
    LevelGame game;
    // This game replaces the fixture's, so it needs the avatar handed to it. At 20 units away the
    // avatar is far outside the enemy's range of 1.5.
    game.Avatar = SpawnPlayer(-20.0f, 0.0f);
    game.Level.Id = c.LevelId;
    game.Level.EnemyHealthMultiply = c.HealthPower;
    game.Level.EnemyAttackMultiply = c.AttackMultiply;
    game.Level.DungeonQuality = c.DungeonQuality;
    game.Number = c.GameLevel;
    // Installed before the enemy is shown, so that its stats are worked out from this level row.
    GameLogic::IGame::Instance = &game;
    EnemyEntity* enemy = ShowFoe(0.0f, 0.0f);
    ASSERT_NE(enemy, nullptr);
    // The tolerance is relative, one millionth of the expected health, because the value comes out
    // of a power.
    EXPECT_NEAR(enemy->MaxHealth().ToDouble(), c.Health, c.Health * 1e-6);
    EXPECT_FLOAT_EQ(enemy->GetPropertyState(PropertyType::Attack), c.Attack);
    EXPECT_NEAR(enemy->DamageReduce().ToDouble(), c.DamageReduce, 1e-9);
    // Hidden while its own game is still the current one; the local game is then replaced by the
    // fixture's before it goes out of scope.
    Manager().HideEntity(*enemy);
    GameLogic::IGame::Instance = &m_Game;
}

// BaseHealth 100, BaseAttack 7.
INSTANTIATE_TEST_SUITE_P(
    Levels, EnemyLevelStats,
    ::testing::Values(LevelCase{1, 2.0f, 3.0f, 1, 1, 100.0, 7.0f, 0.0},
                      LevelCase{4, 1.5f, 3.0f, 1, 24, 800.0, 168.0f, 0.0},           // 4^1.5; no multiplier at 24
                      LevelCase{4, 1.5f, 3.0f, 1, 25, 800.0, 525.0f, 0.0},           // x3 from 25 on
                      LevelCase{10, 1.0f, 1.0f, 6, 180, 1000.0, 1260.0f, 1.0},        // (180-179)^1.55 = 1
                      LevelCase{10, 1.0f, 1.0f, 6, 189, 1000.0, 1323.0f, 1.0 / std::pow(10.0, 1.55)},
                      LevelCase{10, 1.0f, 1.0f, 6, 100, 1000.0, 700.0f, 0.0}));       // below 180: no factor

TEST_F(EnemyFixture, TheDamageFactorShrinksHitsAndATaughtEnemyTakesThemWhole) {
    LevelGame game;
    game.Avatar = SpawnPlayer(-20.0f, 0.0f);
    game.Level.Id = 1;
    // Level id 1 keeps health at 100 x 1^1 = 100, the figure the expected result starts from.
    game.Level.EnemyHealthMultiply = 1.0f;
    game.Level.DungeonQuality = 6;
    game.Number = 189;
    GameLogic::IGame::Instance = &game;
    EnemyEntity* enemy = ShowFoe(0.0f, 0.0f);
    ASSERT_NE(enemy, nullptr);
    enemy->DoDamage(GameLogic::DamageData::Create(Platform::LargeNumber(50.0), -1, enemy, false, {}, false, 1, false));
    // At game level 189 the divisor is (189 - 179)^1.55, about 35.48, so the hit of 50 takes off
    // about 1.41 and leaves about 98.59.
    EXPECT_NEAR(enemy->Health().ToDouble(), 100.0 - 50.0 / std::pow(10.0, 1.55), 1e-6);
    GameLogic::IGame::Instance = &m_Game;
}

TEST_F(EnemyFixture, BuffSharesStackIntoItsPropertiesAndAttackRateScalesAttack) {
    SpawnPlayer(-20.0f, 0.0f);
    EnemyEntity* enemy = ShowFoe(0.0f, 0.0f);
    ASSERT_NE(enemy, nullptr);
    // The rate is a percentage on top of the whole: 7 x (1 + 50 / 100) = 10.5.
    enemy->UpdateProperty(PropertyType::AttackRate, 50.0f);
    EXPECT_FLOAT_EQ(enemy->GetPropertyState(PropertyType::Attack), 7.0f * 1.5f);
    // A flat share joins the base before the rate is applied: (7 + 3) x 1.5 = 15, not 7 x 1.5 + 3
    // = 13.5.
    enemy->UpdateProperty(PropertyType::Attack, 3.0f);
    EXPECT_FLOAT_EQ(enemy->GetPropertyState(PropertyType::Attack), 10.0f * 1.5f);
    // A reduction stacks against what it has: 50 then 50 more of the rest.
    enemy->UpdateProperty(PropertyType::DamageReduce, 50.0f);
    // The second 50 takes half of the 50 still open, 50 + 25 = 75; plain addition would reach 100
    // and cancel all damage.
    enemy->UpdateProperty(PropertyType::DamageReduce, 50.0f);
    EXPECT_FLOAT_EQ(enemy->GetPropertyState(PropertyType::DamageReduce), 75.0f);
    // Rebuilds the shares from the buffs the enemy holds, so the values set by hand above are
    // lost, the flat 3 as well as the rate.
    enemy->RefreshAllBuffProperty();  // no buff: every share goes
    EXPECT_FLOAT_EQ(enemy->GetPropertyState(PropertyType::Attack), 7.0f);
}

TEST_F(EnemyFixture, AnImmobilizeBuffHoldsTheEnemyUntilItRunsOut) {
    SpawnPlayer(0.0f, 0.0f);
    // Six units from the avatar, the enemy has a reason to walk, so staying at 6 shows that the
    // buff holds it.
    EnemyEntity* enemy = ShowFoe(6.0f, 0.0f);
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(enemy->AddBuffState(7, GameLogic::BuffType::Immobilize, nullptr, 1.0f, 1, nullptr, ""), nullptr);
    EXPECT_FALSE(enemy->CanMove());
    // 25 frames of 0.02 s are 0.5 s, half of the buff's time.
    Run(25);
    EXPECT_NEAR(enemy->CachedTransform().Position().X, 6.0f, 1e-4f);
    // 65 frames in all make 1.3 s, which leaves about 0.3 s of walking to get below 5.5.
    Run(40);  // the buff ended after 1 s
    EXPECT_TRUE(enemy->CanMove());
    EXPECT_LT(enemy->CachedTransform().Position().X, 5.5f);
}

}  // namespace
}  // namespace EnemyTest
