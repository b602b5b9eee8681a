#include "app/emberhold/Steering.h"

#include <cmath>
#include <limits>

#include "platform/engine/input/Input.h"
#include "platform/engine/scene/Transform.h"
#include "src/base/Singleton.h"
#include "src/battle/EnemyEntity.h"
#include "src/battle/PlayerEntity.h"
#include "src/battle/interfaces/IGame.h"
#include "src/battle/mode/TowerGame.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"

namespace GameMain {

using namespace Platform;

namespace {

void PushStick(Vector2 axes) {
    InputEvent e;
    e.Type = InputEvent::Kind::GamepadStick;
    e.Position = axes;
    Input::Instance().Push(e);
}

// The role's reach; a melee role walks up to its enemies, a ranged one keeps them at its range.
float AttackReach() {
    const GameLogic::RoleData* role = GameLogic::PlayerData::RoleData.get();
    if (role == nullptr) return 1.5f;
    const auto* row = GameLogic::Singleton<GameLogic::ConfigSystem>::Instance().Tables().DRCareerTable().GetOrDefault(
        role->Career);
    return row == nullptr || row->Range <= 0.0f ? 1.5f : row->Range;
}

}  // namespace

void Steering::Begin() {
    if (m_Began) return;
    m_Began = true;
    InputEvent e;
    e.Type = InputEvent::Kind::GamepadConnected;
    e.Connected = true;
    Input::Instance().Push(e);
}

// The tower guard: it stays within GuardRadius of the altar and goes for the enemy nearest to the
// role among those near the altar; with none near, it walks back to the altar.
static bool GuardAltar(GameLogic::IGame& game, Vector2& want) {
    auto* tower = dynamic_cast<GameLogic::TowerGame*>(&game);
    if (tower == nullptr || tower->Altar() == nullptr || !tower->Altar()->IsShown()) return false;
    constexpr float GuardRadius = 3.0f;
    const float reach = AttackReach();
    const Vector3 a = tower->Altar()->CachedTransform().Position();
    const Vector3 me = game.Player()->CachedTransform().Position();
    const Vector2 altar{a.X, a.Y};
    const Vector2 role{me.X, me.Y};
    float best = std::numeric_limits<float>::max();
    Vector2 goal = altar;
    bool found = false;
    for (GameLogic::EnemyEntity* enemy : game.Enemies()) {
        if (enemy == nullptr || enemy->IsDead()) continue;
        const Vector3 e = enemy->CachedTransform().Position();
        const Vector2 at{e.X, e.Y};
        if ((at - altar).Magnitude() > GuardRadius + reach + 2.0f) continue;
        const float sq = (at - role).SqrMagnitude();
        if (sq < best) {
            best = sq;
            goal = at;
            found = true;
        }
    }
    // The point to stand on: within the guard radius of the altar.
    Vector2 fromAltar = goal - altar;
    if (fromAltar.Magnitude() > GuardRadius) goal = altar + fromAltar.Normalized() * GuardRadius;
    const Vector2 to = goal - role;
    const float stopAt = found ? reach * 0.8f : 1.0f;
    if (to.Magnitude() > stopAt) want = to.Normalized();
    return true;
}

void Steering::Update() {
    GameLogic::IGame* game = GameLogic::IGame::Instance;
    Vector2 want{};
    if (game != nullptr && !game->IsGameOver() && game->Player() != nullptr &&
        game->Mode() == GameLogic::GameMode::Tower && GuardAltar(*game, want)) {
        // guarded
    } else if (game != nullptr && !game->IsGameOver() && game->Player() != nullptr) {
        const Vector3 me = game->Player()->CachedTransform().Position();
        want = GameLogic::PlayerEntity::ApproachDirection(*game, {me.X, me.Y}, game->Player()->ApproachReach());
    }
    if (want.X == m_Last.X && want.Y == m_Last.Y) return;
    m_Last = want;
    PushStick(want);
}

void Steering::End() {
    if (m_Last.X != 0.0f || m_Last.Y != 0.0f) PushStick({});
    m_Last = {};
}

}  // namespace GameMain
