/*
 * Sends questions about the avatar to a replaceable callback first and, where that is empty, to
 * the entity itself; Player() always reads the running game.
 */
#include "src/ui/battle/BattleRole.h"

#include <utility>

#include "platform/core/Log.h"
#include "src/battle/interfaces/IGame.h"

namespace GameLogic::BattleRole {

namespace {
Access& Current() {
    // Built on first use, so SetAccess works even during static initialisation.
    static Access access;
    return access;
}
}  // namespace

void SetAccess(Access access) { Current() = std::move(access); }

PlayerEntity* Player() { return IGame::Instance ? IGame::Instance->Player() : nullptr; }

RoleCareerBase* Controller(PlayerEntity* player) {
    // The callback is asked before any null check, so it receives a null player too.
    if (Current().Controller) return Current().Controller(player);
    return player ? player->CareerController() : nullptr;
}

bool IsDead(PlayerEntity* player) {
    if (Current().IsDead) return Current().IsDead(player);
    return player != nullptr && player->IsDead();
}

void Rebirth(PlayerEntity* player) {
    if (Current().Rebirth) {
        Current().Rebirth(player);
        return;
    }
    if (player == nullptr) {
        Platform::Log::Warning("No avatar to bring back to life.");
        return;
    }
    player->PlayerRebirth();
}

}  // namespace GameLogic::BattleRole
