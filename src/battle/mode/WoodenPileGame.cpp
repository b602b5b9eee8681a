/*
 * Runs a training field around one list, m_Enemies, which ShowWoodenPile extends and
 * RemoveWoodenPile shortens. StartGame resets the state and launches LoadAsset, which shows the
 * player, opens the battle form and shows the first dummy; only then does Update begin to serve
 * hit effects. Hits arrive as bus events and are queued by OnEnemyHited until Update takes them.
 */
#include "src/battle/mode/WoodenPileGame.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/UIFormManager.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/enemy/EnemyData.h"
#include "src/battle/enemy/EnemyEntity.h"
#include "src/config/ConfigRows.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/Constant.h"
#include "src/runtime/SoundExtension.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/framework/UIExtension.h"

namespace GameLogic {

// Covers a mode destroyed without QuitGame; the bus would otherwise keep calling into a dead
// object.
WoodenPileGame::~WoodenPileGame() {
    if (m_HitSubscribed)
        Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::OnShowEnemyHitEffectEventId, this,
                                                   &GameBase::OnEnemyHited);
}

void WoodenPileGame::StartGame(int /*levelId*/, int /*level*/) {
    SoundExtension::PlayMusic(Platform::Random::Range(1001, 1004));
    IGame::Instance = this;
    m_Mode = GameMode::Training;
    // The flag keeps a second StartGame from subscribing twice, which would queue each hit twice.
    if (!m_HitSubscribed) {
        m_HitSubscribed = Platform::EventBus::Instance().Subscribe(Constant::GameEvent::OnShowEnemyHitEffectEventId,
                                                                   this, &GameBase::OnEnemyHited);
    }
    m_Enemies.clear();
    m_EnemyHitEffectCache.clear();
    m_IsGameOver = false;
    m_GameStart = false;
    m_OpenTest = false;
    m_GameExpAdd = 0.0f;
    Platform::Forget(LoadAsset(), "WoodenPileGame.LoadAsset");
}

Platform::Task<> WoodenPileGame::LoadAsset() {
    std::shared_ptr<bool> alive = m_Alive;
    co_await ShowBattlePlayer();
    if (!*alive) co_return;
    OpenBattleForm(true);
    co_await ShowWoodenPile(FirstPosition);
    if (!*alive) co_return;
    m_GameStart = true;
}

Platform::Task<> WoodenPileGame::ShowWoodenPile(Platform::Vector3 position) {
    const DREnemy* row = ConfigSystem::Instance().Tables().DREnemyTable().GetOrDefault(WoodenPileEnemyId);
    if (row == nullptr) {
        Platform::Log::Error("The training dummy {0} has no DREnemy row.", WoodenPileEnemyId);
        co_return;
    }
    // Copied before the wait, because m_Enemies may only be touched afterwards if the mode still
    // runs.
    std::shared_ptr<bool> alive = m_Alive;
    EnemyData* record = EnemyData::Create(*row, Platform::Quaternion::Identity(), false);
    record->SetPosition(position);
    Entity* shown = co_await EntityExtension::ShowEnemyEntityAsync(Platform::EntityManager::Instance(), row->Entity,
                                                                   EntityExtension::LogicType(row->EnemyController),
                                                                   record);
    if (!*alive) co_return;
    // A dummy that failed to show or was hidden meanwhile is not listed, so its place stays free
    // for the next one.
    if (auto* dummy = dynamic_cast<EnemyEntity*>(shown); dummy != nullptr && dummy->IsShown()) m_Enemies.push_back(dummy);
}

void WoodenPileGame::Update(float /*deltaTime*/) {
    if (m_IsGameOver || !m_GameStart) return;
    ServeHitEffects(false);
}

void WoodenPileGame::OnEnemyHited(EnemyEntity* enemy) {
    if (enemy == nullptr) return;
    // Every hit is served, but a flood of them keeps only the latest.
    if (m_EnemyHitEffectCache.size() >= MaxQueuedHitEffects) m_EnemyHitEffectCache.Pop();
    m_EnemyHitEffectCache.Push(enemy, enemy->Id());
}

EnemyEntity* WoodenPileGame::GetCloseRandomEnemy() { return StaticUtility::GetListRandomValue(m_Enemies); }

void WoodenPileGame::SpawnWoodenPile() {
    const size_t n = m_Enemies.size();
    if (n >= static_cast<size_t>(MaxWoodenPiles)) {
        Platform::Log::Warning("The training field holds {0} dummies already; none is added.", n);
        return;
    }
    // One listed dummy gives index 0, the place (2, 4); four give index 3, the place (3.5, 2). The
    // limit check above keeps the index inside the array.
    const Platform::Vector3 position = n == 0 ? FirstPosition : NextPositions[n - 1];
    Platform::Forget(ShowWoodenPile(position), "WoodenPileGame.SpawnWoodenPile");
}

// The newest dummy goes first, which keeps the list's length in step with the places in
// NextPositions.
void WoodenPileGame::RemoveWoodenPile() {
    if (m_Enemies.empty()) return;
    EnemyEntity* last = m_Enemies.back();
    // Off the list before it dies, so that GetCloseRandomEnemy can no longer pick it.
    m_Enemies.pop_back();
    if (last != nullptr) last->Dead(false, -1, 0);
}

// Does its whole teardown itself, without the base version. The alive flag falls first, so a dummy
// still loading is not added to the list afterwards.
void WoodenPileGame::QuitGame() {
    *m_Alive = false;
    if (m_HitSubscribed) {
        Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::OnShowEnemyHitEffectEventId, this,
                                                   &GameBase::OnEnemyHited);
        m_HitSubscribed = false;
    }
    UnsubscribeFormOpened();
    CloseBattleForm();
    m_BattleForm = nullptr;
    // Only cleared while it still points here; another mode that has taken over keeps its place.
    if (IGame::Instance == this) IGame::Instance = nullptr;
    m_Enemies.clear();
    m_Enemies.shrink_to_fit();
    m_Config = nullptr;
    m_Player = nullptr;
    m_EnemyHitEffectCache.clear();
}

}  // namespace GameLogic
