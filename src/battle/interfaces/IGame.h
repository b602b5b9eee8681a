#pragma once
// The running game mode: set as Instance by the mode's StartGame and cleared by its QuitGame, so the
// battle, the saved-state rules and the screens all see the one running mode (null outside a battle).
//
// Ownership: the mode owns its lists and loaded assets until QuitGame; pointers it hands out
// (Enemies, Player, Config, MonoData) are valid only while it runs.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/LargeNumber.h"
#include "platform/core/OrderedMap.h"
#include "src/battle/interfaces/GameMode.h"
#include "src/config/ConfigEnums.h"

namespace GameLogic {

class EnemyEntity;
class PlayerEntity;
class DRBattleLevel;
class GameMonoData;

class IGame {
public:
    virtual ~IGame() = default;

    // The running game mode; null outside a battle. Not owned.
    static inline IGame* Instance = nullptr;

    // Whether the battle is decided (won or lost); the role in play is then saved again.
    virtual bool IsGameOver() const = 0;

    // The clip of the hit effect shown on hit enemies; role select sets it per career at each start.
    static inline std::string HitEffectAssetName = "Anim_HitEffect";

    // The running mode when it is a battle mode; null outside a battle (test it before use).

    virtual GameMode Mode() const = 0;
    // IsGameOver() (read) comes from IGame; once set the mode's update does nothing.
    virtual void SetIsGameOver(bool value) = 0;
    virtual bool GameStart() const = 0;
    virtual bool InBossState() const = 0;
    virtual int GameLevel() const = 0;
    virtual float GameLeftTime() const = 0;
    virtual float GameExpAdd() const = 0;
    virtual const std::vector<EnemyEntity*>& Enemies() const = 0;
    virtual PlayerEntity* Player() const = 0;
    // Null in the training mode, which reads no level row.
    virtual const DRBattleLevel* Config() const = 0;
    virtual const GameMonoData* MonoData() const = 0;
    virtual GameLogic::GameEffect GameEffect() const = 0;
    virtual float DropRadioUp() const = 0;
    virtual float DropCoinRadioUp() const = 0;
    virtual float DropEquipRadioUp() const = 0;
    virtual float DropHealthBallRadioUp() const = 0;
    virtual float DropEnergyBallRadioUp() const = 0;
    virtual float DropHighEquipRadioUp() const = 0;
    virtual float DropSuitRadioUp() const = 0;
    virtual int DropNumberUp() const = 0;
    virtual int DropCoinNumberUp() const = 0;
    virtual int DropEquipNumberUp() const = 0;
    virtual const Platform::OrderedMap<PropertyType, Platform::LargeNumber>& DamageResult() const = 0;

    // Called once right after creation; sets IGame::Instance to this mode.
    virtual void StartGame(int levelId, int level) = 0;
    // Ends the battle and opens the result screen.
    virtual void GameOver(bool win) = 0;
    // Every frame, also after the end; does nothing while IsGameOver or before GameStart.
    virtual void Update(float deltaTime) = 0;
    // Once, when the battle procedure is left; sets IGame::Instance back to null.
    virtual void QuitGame() = 0;
    virtual void RecordDamage(PropertyType damageType, const Platform::LargeNumber& damage) = 0;
    virtual EquipQuality GetDropEquipQuality(EnemyEntity* enemy) = 0;
    // A random enemy near the role, else any live enemy, else null.
    virtual EnemyEntity* GetCloseRandomEnemy() = 0;
};


}  // namespace GameLogic
