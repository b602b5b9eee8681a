#pragma once
// The little the battle screens need of the role in play: its avatar's career controller, its death
// state and its rebirth. Kept in one place so the screens do not depend on the avatar's layout, and
// replaceable so the screens can be tried without a shown avatar.
#include <functional>

#include "src/battle/PlayerEntity.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic::BattleRole {

// The avatar of the running mode; null outside a battle or before the avatar is shown.
PlayerEntity* Player();
// The avatar's career controller; null while it has none.
RoleCareerBase* Controller(PlayerEntity* player);
// False for a missing avatar.
bool IsDead(PlayerEntity* player);
// Brings the avatar back to life (logged and nothing for a missing avatar).
void Rebirth(PlayerEntity* player);

// Stand-ins for the avatar's side; an empty member keeps the avatar's own behaviour.
struct Access {
    std::function<RoleCareerBase*(PlayerEntity*)> Controller;
    std::function<bool(PlayerEntity*)> IsDead;
    std::function<void(PlayerEntity*)> Rebirth;
};
void SetAccess(Access access);

}  // namespace GameLogic::BattleRole
