#pragma once
// Marks boss actors: a boss may appear in the boss state and targets the player, not the altar.
namespace GameLogic {

class IBossEnemy {
public:
    virtual ~IBossEnemy() = default;
};

}  // namespace GameLogic
