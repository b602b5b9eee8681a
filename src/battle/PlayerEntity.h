#pragma once
// The role's avatar, as far as the projectiles need it: an entity that can be hit and the enemy its
// career controller currently targets. The avatar builds on it.
#include "src/battle/Entity.h"
#include "src/battle/interfaces/IDamage.h"

namespace GameLogic {

class PlayerEntity : public Entity, public IDamage {
public:
    // The career controller's current target; null when it has none.
    virtual IDamage* TargetEnemy() { return nullptr; }
};

}  // namespace GameLogic
