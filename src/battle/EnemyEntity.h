#pragma once
// The base of every enemy, boss and training dummy, as far as the projectiles and effects need it:
// an entity that can be hit and knows whether it is elite. The enemy actor builds on it.
#include "src/battle/Entity.h"
#include "src/battle/interfaces/IDamage.h"

namespace GameLogic {

class EnemyEntity : public Entity, public IDamage {
public:
    bool IsElite() const { return m_IsElite; }

protected:
    bool m_IsElite = false;
};

}  // namespace GameLogic
