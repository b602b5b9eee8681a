#pragma once
// What the saved-state rules see of the running game mode. The battle's game modes implement it
// and set Instance while a battle runs.
namespace GameLogic {

class IGame {
public:
    virtual ~IGame() = default;

    // The running game mode; null outside a battle. Not owned.
    static inline IGame* Instance = nullptr;

    // Whether the battle is decided (won or lost); the role in play is then saved again.
    virtual bool IsGameOver() const = 0;
};

}  // namespace GameLogic
