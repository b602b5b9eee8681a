/*
 * Runs a timed battle in phases. StartGame reads the level row and starts LoadAsset, which sets
 * m_GameStart when it ends; Update does nothing before that. Each frame then advances the clock,
 * refreshes the close list, serves hit effects and either spawns enemies or works through the boss
 * state. Enemies report back over the event bus, and OnEnemyStateChange turns their deaths into
 * the live and kill counts that steer spawning and the switch to the boss. GameOver settles the
 * result once, and QuitGame must follow to release listeners, forms and the loaded asset.
 */
#include "src/runtime/setting/SettingFile.h"
#include "src/battle/mode/GameBase.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Assets.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/UIFormManager.h"
#include "src/battle/EffectEntities.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/MapEntity.h"
#include "src/battle/PlayerEntity.h"
#include "src/battle/enemy/EnemyData.h"
#include "src/battle/enemy/EnemyEntity.h"
#include "src/battle/interfaces/IBossEnemy.h"
#include "src/battle/player/PlayerEntityData.h"
#include "src/battle/mode/GameEffectRoll.h"
#include "src/config/ConfigRows.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/Constant.h"
#include "src/runtime/ProcedureBattle.h"
#include "src/runtime/SoundExtension.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/battle/UIBattleForm.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/framework/UITipForm.h"
#include "src/ui/overlay/UINormalForm.h"

namespace GameLogic {

namespace {

// A missing transform counts as the origin, so callers can measure distances and place effects
// without a null test of their own.
Platform::Vector3 PositionOf(Platform::Transform* transform) {
    return transform ? transform->Position() : Platform::Vector3{};
}

// The enemy of a hit-effect entry, when it is still the life that was hit and can be served.
bool StillServable(EnemyEntity* enemy, int serialId) {
    // The id comparison matters because a queued pointer may by now stand for a later showing of
    // the same entity object, which was never hit.
    return enemy != nullptr && enemy->IsShown() && enemy->Id() == serialId && !enemy->IsDead();
}

}  // namespace

// The flag is shared so that a waiting routine can keep its own copy and read it even after the
// mode has been destroyed.
GameBase::GameBase() : m_Alive(std::make_shared<bool>(true)) {}

GameBase::~GameBase() {
    // The procedure always quits first; this only keeps a mode dropped without a quit from being
    // reached through the bus or IGame::Instance.
    *m_Alive = false;
    UnsubscribeEvents();
    UnsubscribeFormOpened();
    if (IGame::Instance == this) IGame::Instance = nullptr;
    // The flag is cleared when QuitGame unloads, so the asset is given back once whichever of the
    // two runs first.
    if (m_MonoDataLoaded) Platform::Assets::Unload(GameMonoData::AssetName);
}

// ---- start ----

void GameBase::StartGame(int levelId, int level) {
    SoundExtension::PlayMusic(Platform::Random::Range(1001, 1004));
    // After a failed start m_Config is null, and the lines below read it.
    if (!BeginBattle(levelId, level, GameMode::Classical, StartDelay)) return;
    m_MaxEnemySpawnInterval = 0.0f;
    const int quality = m_Config->DungeonQuality;
    // The pause between spawn groups shrinks with level and dungeon quality. At quality 2 each
    // level takes off 0.044 s, so level 11 waits 0.56 s, and from level 21 on the floor of 0.15 s
    // holds.
    m_SpawnEnemyInterval =
        std::max(0.15f, 1.0f - (static_cast<float>(quality) * 0.006f + 0.032f) * static_cast<float>(m_GameLevel - 1));
    // Quality 1 gives 0, which means no elites, and quality 2 allows ten elite groups. Higher
    // qualities keep the member's starting value of -1, which SpawnRandomEnemy treats as no limit
    // because it only tests for 0.
    if (quality <= 2) m_MaxEliteCount = quality * 10 - 10;
    m_EquipDropWeights.clear();
    SetRandomGameEffect();
    // StartGame returns while this is still loading; m_GameStart holds Update back until the
    // routine has finished.
    Platform::Forget(LoadAsset(), "GameBase.LoadAsset");
}

bool GameBase::BeginBattle(int levelId, int level, GameMode mode, float startDelay) {
    SubscribeEvents();
    try {
        // The lookup throws on an unknown id, so the battle state below is touched only once the
        // row is known to exist.
        m_Config = &ConfigSystem::Instance().Tables().DRBattleLevelTable().Get(levelId);
    } catch (const std::exception& e) {
        Platform::Log::Error("The {0} battle of level id {1} cannot start: {2}", ToText(mode), levelId, e.what());
        m_Config = nullptr;
        // The listeners were registered before the lookup, so a failed start has to take them back
        // or this idle mode would go on receiving enemy events.
        UnsubscribeEvents();
        return false;
    }
    m_GameLevel = level;
    // A row with a Duration of 0 leaves the clock at 0, which TickClock reads as an untimed level.
    m_GameLeftTime = static_cast<float>(m_Config->Duration);
    IGame::Instance = this;
    m_Mode = mode;
    m_IsGameOver = false;
    m_GameStart = false;
    m_StartRebirthEnemyTime = startDelay;
    m_BattleTime = 0.0f;
    m_Enemies.clear();
    m_CloseEnemies.clear();
    m_EnemyHitEffectCache.clear();
    m_DamageResult.clear();
    m_InBossState = false;
    SetGameExpAdd();
    return true;
}

void GameBase::SetGameExpAdd() {
    // ExpUp is a percentage, and the pet's share multiplies the result instead of adding to it: an
    // ExpUp of 20 with a pet entry of 10 gives 1.2 * 1.1 = 1.32.
    m_GameExpAdd = 1.0f + static_cast<float>(m_Config ? m_Config->ExpUp : 0) / 100.0f;
    if (const std::shared_ptr<RoleData>& role = PlayerData::RoleData; role && role->PetData) {
        auto pet = role->PetData->Pets.find(role->PetData->EquipPetId);
        if (pet != role->PetData->Pets.end() && pet->second) {
            const int quality = pet->second->PetQuality;
            // Pet qualities count from 1 while the table counts from 0. The range test keeps an
            // unexpected quality from reading outside the array; such a pet leaves the factor
            // unchanged.
            if (quality >= 1 && quality <= static_cast<int>(Constant::Play::PetExpAdd.size()))
                m_GameExpAdd *= 1.0f + static_cast<float>(Constant::Play::PetExpAdd[quality - 1]) / 100.0f;
            else
                Platform::Log::Warning("The followed pet {0} has quality {1}; it adds no experience.", pet->first,
                                       quality);
        }
    }
}

// Turns the one effect drawn for this role and level into the drop factors that the getters hand
// out. Below the opening level, without a role or without a drawn effect, the factors stay as they
// were.
void GameBase::SetRandomGameEffect() {
    if (m_GameLevel < Constant::Play::EffectOpenLevel) return;
    const std::shared_ptr<RoleData>& role = PlayerData::RoleData;
    if (!role) return;
    const DRGameEffect* effect = GetIsMeeting(*role, m_GameLevel);
    if (effect == nullptr) return;
    m_GameEffect = effect->Id;
    const float value = effect->Value;
    switch (effect->Id) {
        case GameLogic::GameEffect::DropRadio: m_DropRadioUp = value; break;
        case GameLogic::GameEffect::DropNumber: m_DropNumberUp = static_cast<int>(value); break;
        case GameLogic::GameEffect::DropCoinNumber: m_DropCoinNumberUp = static_cast<int>(value); break;
        case GameLogic::GameEffect::DropCoinRadio: m_DropCoinRadioUp = value; break;
        case GameLogic::GameEffect::DropHighEquipRadio: m_DropHighEquipRadioUp = value; break;
        case GameLogic::GameEffect::DropEquipRadio: m_DropEquipRadioUp = value; break;
        // This effect takes its amount from a constant; the value in its row is not used.
        case GameLogic::GameEffect::DropEquipNumber: m_DropEquipNumberUp = Constant::Play::EffectDropEquipNumber; break;
        case GameLogic::GameEffect::DropRecoverRadio:
            m_DropHealthBallRadioUp = value;
            m_DropEnergyBallRadioUp = value;
            break;
        // The row holds a percentage here, unlike the other cases: 20 becomes 0.2.
        case GameLogic::GameEffect::DropSuitEquip: m_DropSuitRadioUp = value / 100.0f; break;
        default: break;  // read by the enemies' drops, the career controller and the battle form
    }
    // The role's own drop levels act as a floor under the effect and are not added to it, so they
    // must come after the switch. With a DropLevel of 2 the floor is 3: an effect of 2.5 is raised
    // to 3, and one of 4 stays.
    m_DropEquipRadioUp = std::max(m_DropEquipRadioUp, static_cast<float>(role->DropLevel + 1));
    m_DropHighEquipRadioUp = std::max(m_DropHighEquipRadioUp, static_cast<float>(role->DropHeighLevel + 1));
}

Platform::Task<PlayerEntity*> GameBase::ShowPlayerAsync() {
    const std::shared_ptr<RoleData> role = PlayerData::RoleData;
    if (!role) {
        Platform::Log::Error("There is no role in play to show in the battle.");
        co_return nullptr;
    }
    const DRCareer* career = nullptr;
    try {
        career = &ConfigSystem::Instance().Tables().DRCareerTable().Get(role->Career);
    } catch (const std::exception& e) {
        Platform::Log::Error("The role's career {0} has no row: {1}", role->Career, e.what());
        co_return nullptr;
    }
    // The new record is made before the old one is deleted, so a failure here leaves
    // s_PlayerRecord pointing at a live object.
    std::unique_ptr<PlayerEntityData> record = PlayerEntityData::Create(role, career, true);
    if (!record) co_return nullptr;
    // The avatar of the previous battle was hidden by the scene change that led here.
    delete s_PlayerRecord;
    // Ownership moves to the static before the wait, because the avatar refers to the record for
    // longer than this routine's frame exists.
    s_PlayerRecord = record.release();
    co_return co_await EntityExtension::ShowRoleEntityAsync<PlayerEntity>(Platform::EntityManager::Instance(),
                                                                          career->EntityId, s_PlayerRecord);
}

// The steps run strictly one after another, and m_GameStart comes last so that no frame of the
// battle runs on half-loaded state. A missing avatar or drop curve is logged and does not stop the
// battle from starting.
Platform::Task<> GameBase::LoadAsset() {
    // The copy lives in the coroutine frame. Reading m_Alive through this after a wait would touch
    // a mode that may already be gone.
    std::shared_ptr<bool> alive = m_Alive;
    co_await ShowBattlePlayer();
    if (!*alive) co_return;
    OpenBattleForm(false);
    co_await LoadMonoData();
    if (!*alive) co_return;
    m_GameStart = true;
}

Platform::Task<> GameBase::ShowBattlePlayer() {
    std::shared_ptr<bool> alive = m_Alive;
    PlayerEntity* player = co_await ShowPlayerAsync();
    if (!*alive) co_return;
    // This may be null, so code that uses m_Player has to test it, as UpdateCloseEnemies and
    // PlayerPosition do.
    m_Player = player;
    if (player == nullptr) Platform::Log::Error("The battle runs without the role's avatar: it could not be shown.");
    else ChildVFXData::Create(RebirthEffectAsset, player->Id(), Platform::Vector2{0.0f, 0.0f});
}

void GameBase::SubscribeFormOpened() {
    if (m_FormSubscribed) return;
    // The flag takes the result of Subscribe, so a registration that failed is tried again next
    // time and never unsubscribed.
    m_FormSubscribed = Platform::EventBus::Instance().Subscribe(Platform::UIFormManager::OpenUIFormSuccessEventId(), this,
                                                                &GameBase::OnOpenUIFormSuccess);
}

void GameBase::OpenBattleForm(bool training) {
    // Listening must begin before the form is requested, or its opening could be reported while
    // nobody hears it.
    SubscribeFormOpened();
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIBattleForm, std::any(training));
}

Platform::Task<> GameBase::LoadMonoData() {
    std::shared_ptr<bool> alive = m_Alive;
    Platform::JsonAssetPtr asset = co_await Platform::Assets::LoadJsonAsync(GameMonoData::AssetName);
    if (!*alive) {
        // QuitGame saw m_MonoDataLoaded still false and unloaded nothing, so an asset that arrives
        // after the quit has to be given back here.
        if (asset) Platform::Assets::Unload(GameMonoData::AssetName);
        co_return;
    }
    if (asset) {
        m_MonoData = std::make_unique<GameMonoData>(GameMonoData::FromAsset(*asset));
        m_MonoDataLoaded = true;
        // Capture-free: it reads whichever mode runs when a drop is rolled.
        EnemyEntity::RandomCurveValue = [] {
            IGame* game = IGame::Instance;
            const GameMonoData* data = game ? game->MonoData() : nullptr;
            return data ? data->GetRandomCurveValue(false) : 1.0f;
        };
    } else {
        Platform::Log::Error("'{0}' did not load; drop amounts stay unscaled.", GameMonoData::AssetName);
    }
}

void GameBase::OnOpenUIFormSuccess(const Platform::OpenUIFormSuccessEventArgs* e) {
    if (e == nullptr) return;
    // The event is raised for other forms too; the cast picks out the battle form, and listening
    // stops at the first match.
    auto* form = dynamic_cast<UIBattleForm*>(e->UIForm);
    if (form == nullptr) return;
    m_BattleForm = form;
    UnsubscribeFormOpened();
}

// ---- frame ----

void GameBase::Update(float deltaTime) {
    if (m_IsGameOver || !m_GameStart) return;
    // The start delay uses up whole frames: the frame that brings it to 0 or below still returns,
    // and the level clock begins with the next one. Delay time therefore counts neither against
    // the limit nor into m_BattleTime.
    if (m_StartRebirthEnemyTime > 0.0f) {
        m_StartRebirthEnemyTime -= deltaTime;
        return;
    }
    // The battle has just been lost, so nothing more may be spawned or served in this frame.
    if (TickClock(deltaTime)) return;
    UpdateCloseEnemies(deltaTime);
    ServeHitEffects();
    if (m_InBossState) {
        UpdateBossState();
        return;
    }
    UpdateSpawning(deltaTime);
}

bool GameBase::TickClock(float deltaTime) {
    m_BattleTime += deltaTime;
    // An untimed level starts at 0 and never enters this branch, so it cannot be lost to the
    // clock. On a timed level, 0.010 s left and a frame of 0.016 s end the battle at once.
    if (m_GameLeftTime > 0.0f) {
        m_GameLeftTime -= deltaTime;
        if (m_GameLeftTime <= 0.0f) {
            GameOver(false);
            return true;
        }
    }
    return false;
}

void GameBase::ListEnemy(EnemyEntity* enemy) {
    // A boss may list itself before its own announcement; it is listed once.
    if (std::find(m_Enemies.begin(), m_Enemies.end(), enemy) == m_Enemies.end()) m_Enemies.push_back(enemy);
}

// Both lists hold plain pointers, so an enemy has to leave them together; otherwise
// GetCloseRandomEnemy could still hand out a dead one until the next refresh.
void GameBase::UnlistEnemy(EnemyEntity* enemy) {
    std::erase(m_Enemies, enemy);
    std::erase(m_CloseEnemies, enemy);
}

// Rebuilds the close list about ten times a second instead of every frame. The interval starts at
// 0, so the first frame of play already fills the list.
void GameBase::UpdateCloseEnemies(float deltaTime) {
    m_DistanceInterval -= deltaTime;
    if (m_DistanceInterval >= 0.0f) return;
    m_CloseEnemies.clear();
    m_DistanceInterval = DistanceRefresh;
    if (m_Player == nullptr) return;
    const Platform::Vector3 center = PositionOf(m_Player->Crosshair());
    for (auto it = m_Enemies.rbegin(); it != m_Enemies.rend(); ++it) {
        EnemyEntity* enemy = *it;
        if (enemy == nullptr || enemy->IsDead()) continue;
        // Both sides are squared, which saves the root: an enemy 7 units away gives 49 and is
        // close, one 8 units away gives 64 and is not.
        if ((PositionOf(enemy->Crosshair()) - center).SqrMagnitude() < CloseRange) m_CloseEnemies.push_back(enemy);
    }
}

void GameBase::ServeHitEffects(bool withHealthBar) {
    // The count is fixed before the loop because Pop shrinks the queue. With 25 entries waiting,
    // three frames serve 10, 10 and 5.
    const size_t count = std::min(m_EnemyHitEffectCache.size(), static_cast<size_t>(MaxHitEffectsPerFrame));
    UINormalForm* overlay = ProcedureBattle::NormalForm;
    for (size_t i = 0; i < count; ++i) {
        auto [enemy, serialId] = m_EnemyHitEffectCache.Pop();
        // An entry dropped here still uses up one of the frame's places.
        if (!StillServable(enemy, serialId)) continue;
        if (overlay != nullptr && withHealthBar) overlay->ShowHPBar(enemy, enemy->HealthRadio().ToFloat(), enemy->IsElite());
        VFXData* record = VFXData::Create(std::string(IGame::HitEffectAssetName), -1.0f);
        record->SetPosition(PositionOf(enemy->Crosshair()));
        record->SetRotation(Platform::Quaternion::Euler(0.0f, 0.0f, Platform::Random::Range(0.0f, 180.0f)));
        Platform::Forget(EntityExtension::ShowVFXEntityAsync<VFXEntity>(Platform::EntityManager::Instance(),
                                                                        HitEffectEntityId, record),
                         "GameBase.HitEffect");
    }
}

// Called every frame of the boss state. It kills one listed enemy per frame and spawns the boss
// once the list is empty: with three enemies left, the boss marker starts on the fourth frame.
void GameBase::UpdateBossState() {
    if (m_LiveEnemyCount < 0) return;  // the boss is out
    if (!m_Enemies.empty()) {
        EnemyEntity* last = m_Enemies.back();
        // The enemy must be taken off here, because OnEnemyStateChange returns early in the boss
        // state and would not unlist it; the same enemy would then be picked again on every frame.
        m_Enemies.pop_back();
        std::erase(m_CloseEnemies, last);
        if (last != nullptr) last->Dead(false, -1, 0);
        return;
    }
    // The count of -1 marks the boss as sent and is set before anything that can fail, so later
    // frames stop at the first line and no second boss or music start follows.
    m_LiveEnemyCount = -1;
    SoundExtension::PlayMusic(BossMusicId);
    const int bossId = StaticUtility::GetArrayRandomValue(m_BossIds);
    try {
        const DREnemy& row = ConfigSystem::Instance().Tables().DREnemyTable().Get(bossId);
        Platform::Forget(ShowSpawnMarker(row, false, SpawnPoint(5.0f)), "GameBase.SpawnBoss");
    } catch (const std::exception& e) {
        Platform::Log::Error("The boss {0} cannot be spawned: {1}", bossId, e.what());
    }
}

void GameBase::UpdateSpawning(float deltaTime) {
    const std::shared_ptr<RoleData>& role = PlayerData::RoleData;
    // A role that has not killed anything yet meets one tutorial enemy at a time, and the normal
    // spawns wait until its first kill is recorded.
    if (role && role->KillEnemyNumber == 0) {
        if (m_LiveEnemyCount == 0) Platform::Forget(SpawnRandomEnemy(true), "GameBase.SpawnTeachEnemy");
        return;
    }
    // MaxEnemy sets the density as well as the kill goal. With 40, fewer than 10 live enemies
    // bring a new group as soon as the last routine ends, 10 to 13 bring one after more than 2 s
    // gathered in that band, and 14 or more bring none.
    const float most = static_cast<float>(m_Config ? m_Config->MaxEnemy : 0);
    const float live = static_cast<float>(m_LiveEnemyCount);
    if (live < 0.25f * most) {
        // A spawn under way would end the new routine at once: none is started every frame meanwhile.
        if (!m_IsSpawningEnemy) Platform::Forget(SpawnRandomEnemy(false), "GameBase.SpawnRandomEnemy");
    } else if (live < 0.35f * most) {
        m_MaxEnemySpawnInterval += deltaTime;
        if (m_MaxEnemySpawnInterval > 2.0f) {
            m_MaxEnemySpawnInterval = 0.0f;
            Platform::Forget(SpawnRandomEnemy(false), "GameBase.SpawnRandomEnemy");
        }
    }
}

// ---- spawning ----

Platform::Vector3 GameBase::PlayerPosition() const {
    return m_Player ? PositionOf(m_Player->Trans()) : Platform::Vector3{};
}

Platform::Vector3 GameBase::SpawnPoint(float radius) const {
    SpawnZone* zone = BattleMapEntity::Zone;
    const Platform::Vector3 center = PlayerPosition();
    if (zone == nullptr) {
        Platform::Log::Error("The battle map has no spawn zone; the enemy appears at the role.");
        return {center.X, center.Y, 0.0f};
    }
    // A radius of 0 or less asks for a point anywhere in the zone.
    Platform::Vector2 point = radius > 0.0f ? zone->GetRandomRadiuPoint({center.X, center.Y}, radius) : zone->GetRandomPoint();
    return {point.X, point.Y, 0.0f};
}

// The position is taken by value so that the coroutine frame keeps its own copy across the wait.
Platform::Task<> GameBase::ShowSpawnMarker(const DREnemy& row, bool isElite, Platform::Vector3 position) {
    EnemySpawnData* record = EnemySpawnData::Create(row, isElite, position);
    co_await EntityExtension::ShowOtherEntityAsync<SpawnEnemyEntity>(Platform::EntityManager::Instance(),
                                                                      SpawnMarkerEntityId, record);
}

// Draws a row with a chance proportional to its weight. For weights 50, 30 and 20 and a random01
// of 0.5, r starts at 50; the last row takes off 20, and the remaining 30 fits the middle row,
// which is returned.
const DREnemy* GameBase::PickEnemyRow(const std::vector<const DREnemy*>& rows, float random01) {
    double total = 0.0;
    for (const DREnemy* row : rows)
        if (row != nullptr && row->Weight > 0) total += row->Weight;
    if (total <= 0.0) return nullptr;
    double r = static_cast<double>(random01) * total;
    const DREnemy* lastWeighted = nullptr;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const DREnemy* row = *it;
        if (row == nullptr || row->Weight <= 0) continue;
        lastWeighted = row;
        if (r <= row->Weight) return row;
        r -= row->Weight;
    }
    // Only rounding leaves r above the last weight; that row is the one the draw reached.
    return lastWeighted;
}

Platform::Task<> GameBase::SpawnRandomEnemy(bool isTeach) {
    // One routine runs at a time. The flag is set before the first wait and cleared after the
    // closing pause, so calls made in between end here.
    if (m_IsSpawningEnemy) co_return;
    m_IsSpawningEnemy = true;
    std::shared_ptr<bool> alive = m_Alive;
    Tables& tables = ConfigSystem::Instance().Tables();

    if (isTeach) {
        const DREnemy* row = tables.DREnemyTable().GetOrDefault(TeachEnemyId);
        if (row == nullptr) {
            Platform::Log::Error("The tutorial enemy {0} has no row.", TeachEnemyId);
        } else {
            // Counted before the marker is shown, because UpdateSpawning reads the count every
            // frame and would otherwise see room for more enemies while this one is still on its
            // way.
            m_LiveEnemyCount += 1;
            co_await ShowSpawnMarker(*row, false, SpawnPoint(5.0f));
            if (!*alive) co_return;
        }
    } else if (const DREnemy* row = PickEnemyRow(tables.DREnemyTable().DataList(), Platform::Random::Value())) {
        // Up to level 10 every group appears near the role; above that, 55 percent do and the rest
        // may appear anywhere in the zone.
        const bool nearRole = Platform::Random::Value() < 0.55f || m_GameLevel <= 10;
        // Level adds 0.36 points of percentage per step, up to 40. At level 51 a row with 0.05
        // reaches 0.05 + 0.18 = 0.23; the cap takes hold from level 113.
        const float eliteChance =
            row->IsEliteRadio + std::min(static_cast<float>(m_GameLevel - 1) * 0.0036f, 0.4f);
        const bool isElite = Platform::Random::Value() < eliteChance && m_MaxEliteCount != 0;
        // The whole group shares one elite roll and uses up one place of the limit, however many
        // enemies it has.
        if (isElite) m_MaxEliteCount -= 1;
        m_LiveEnemyCount += row->NumberOne;
        for (int i = 0; i < row->NumberOne; ++i) {
            co_await ShowSpawnMarker(*row, isElite, SpawnPoint(nearRole ? 10.0f : 0.0f));
            if (!*alive) co_return;
            // The kill goal may be reached while a marker is showing; the rest of the group is
            // then dropped so that no further enemies arrive ahead of the boss.
            if (m_InBossState) {
                m_IsSpawningEnemy = false;
                co_return;
            }
            if (!m_IsSpawningEnemy) co_return;
        }
    }
    // The flag stays set during this pause, which makes m_SpawnEnemyInterval the shortest gap
    // between two groups.
    co_await Platform::WaitForSeconds(m_SpawnEnemyInterval);
    if (!*alive) co_return;
    m_IsSpawningEnemy = false;
}

// ---- events ----

void GameBase::OnEnemyStateChange(EnemyEntity* enemy, bool isDead) {
    if (enemy == nullptr) return;
    if (!isDead) {
        ListEnemy(enemy);
        return;
    }
    // Deaths in the boss state, including those caused by UpdateBossState, must not move the
    // counts: lowering or raising them would disturb the -1 that marks the boss as sent.
    if (m_InBossState) return;
    UnlistEnemy(enemy);
    m_KilledCount += 1;
    const int most = m_Config ? m_Config->MaxEnemy : 0;
    if (BattleFormOpen())
        m_BattleForm->OnGameProgressChange(most > 0 ? static_cast<float>(m_KilledCount) / static_cast<float>(most) : 1.0f);
    m_LiveEnemyCount -= 1;
    if (UINormalForm* overlay = ProcedureBattle::NormalForm) {
        const Platform::Vector3 at = enemy->CachedTransform().Position();
        overlay->ShowFlyPoint(at.X, at.Y);
    }
    // Kills decide the switch, not the live count: with a MaxEnemy of 40 the fortieth kill starts
    // the boss state, even with other enemies still standing.
    if (m_KilledCount >= most) {
        m_InBossState = true;
        if (BattleFormOpen()) m_BattleForm->ShowBossWarningTip();
    }
}

void GameBase::OnEnemyHited(EnemyEntity* enemy) {
    if (enemy == nullptr) return;
    const int serialId = enemy->Id();
    // The pair is compared, not just the pointer, so an enemy object shown again under a new id
    // gets its own entry even while an old one waits.
    if (m_EnemyHitEffectCache.Contains(enemy, serialId)) return;
    m_EnemyHitEffectCache.Push(enemy, serialId);
}

bool GameBase::BattleFormOpen() const {
    // The pointer alone proves nothing, since the form manager may have closed the form in the
    // meantime; the manager is asked before each use.
    return m_BattleForm != nullptr && Platform::UIFormManager::Instance().IsValidUIForm(m_BattleForm);
}

void GameBase::SubscribeEvents() {
    // The flag makes repeated calls harmless, so a failed start, QuitGame and the destructor can
    // each unsubscribe without knowing what ran before.
    if (m_EventsSubscribed) return;
    auto& bus = Platform::EventBus::Instance();
    bus.Subscribe(Constant::GameEvent::OnEnemyStateChangeEventId, this, &GameBase::OnEnemyStateChange);
    bus.Subscribe(Constant::GameEvent::OnShowEnemyHitEffectEventId, this, &GameBase::OnEnemyHited);
    m_EventsSubscribed = true;
}

void GameBase::UnsubscribeEvents() {
    if (!m_EventsSubscribed) return;
    auto& bus = Platform::EventBus::Instance();
    bus.Unsubscribe(Constant::GameEvent::OnEnemyStateChangeEventId, this, &GameBase::OnEnemyStateChange);
    bus.Unsubscribe(Constant::GameEvent::OnShowEnemyHitEffectEventId, this, &GameBase::OnEnemyHited);
    m_EventsSubscribed = false;
}

void GameBase::UnsubscribeFormOpened() {
    if (!m_FormSubscribed) return;
    Platform::EventBus::Instance().Unsubscribe(Platform::UIFormManager::OpenUIFormSuccessEventId(), this,
                                               &GameBase::OnOpenUIFormSuccess);
    m_FormSubscribed = false;
}

// ---- end ----

int GameBase::UsedSeconds() const {
    // An untimed level has no clock to subtract from: its clear time is the time it ran.
    const float used = (m_Config && m_Config->Duration > 0) ? static_cast<float>(m_Config->Duration) - m_GameLeftTime
                                                            : m_BattleTime;
    // With a Duration of 300 and 120.5 s left, 179.5 s were used before the cut to whole seconds.
    // The lower bound keeps the result from going negative.
    return CutToInt(std::max(used, 0.0f));
}

void GameBase::GameOver(bool win) {
    if (m_IsGameOver) return;
    // Set before the work below, so a call that comes back here from the role, sound or form code
    // returns at once.
    m_IsGameOver = true;
    const std::shared_ptr<RoleData>& role = PlayerData::RoleData;
    if (win) {
        if (role) role->UpdateBeseDungeonScore(m_GameLevel, UsedSeconds());
        if (m_GameLevel >= 30 && Platform::Random::Value() < 0.1f) AltarDungeonLevel = m_GameLevel;
    } else {
        if (m_InBossState) SoundExtension::PlaySoundPitch(BossLossSoundId, BossLossSoundPitch);
        if (role) role->ResaveData(true, false);
    }
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIGameResultForm, std::any(win));
    // The battle is decided: its gains go to disk now, not at the end of the coalescing second.
    SettingFile::HandOverAll();
}

// Ends the mode for good: the liveness flag is not set again, so LoadAsset would stop after its
// first wait and another battle needs a new object. The flag falls first, before any cleanup that
// waiting routines could run into.
void GameBase::QuitGame() {
    *m_Alive = false;
    UnsubscribeEvents();
    UnsubscribeFormOpened();
    Platform::UIFormManager& ui = Platform::UIFormManager::Instance();
    // This needs m_BattleForm, so it has to run before the pointer is cleared further down.
    CloseBattleForm();
    UIExtension::CloseUIForm(ui, UIFormId::UIGameResultForm);
    UITipForm::HideItemTips();  // the battle's pickups are not news in the menu
    if (m_MonoDataLoaded) {
        Platform::Assets::Unload(GameMonoData::AssetName);
        m_MonoDataLoaded = false;
    }
    m_MonoData.reset();
    // The hook is static and would outlive the mode, so it is removed together with the curve data
    // it reads.
    EnemyEntity::RandomCurveValue = nullptr;
    m_BattleForm = nullptr;
    if (IGame::Instance == this) IGame::Instance = nullptr;
    m_Enemies.clear();
    m_Enemies.shrink_to_fit();
    m_CloseEnemies.clear();
    m_CloseEnemies.shrink_to_fit();
    m_Config = nullptr;
    m_Player = nullptr;
    m_IsSpawningEnemy = false;
    m_EnemyHitEffectCache.clear();
}

void GameBase::CloseBattleForm() {
    Platform::UIFormManager& ui = Platform::UIFormManager::Instance();
    if (BattleFormOpen()) UIExtension::CloseUIForm(ui, m_BattleForm);
    else UIExtension::CloseUIForm(ui, UIFormId::UIBattleForm);  // opened but not yet reported
}

// ---- queries ----

void GameBase::RecordDamage(PropertyType damageType, const Platform::LargeNumber& damage) {
    // The first damage of a type creates its entry, so the result lists only the types that were
    // recorded.
    m_DamageResult[damageType] += damage;
}

EquipQuality GameBase::GetDropEquipQuality(EnemyEntity* enemy) {
    m_EquipDropWeights.clear();
    if (m_Config == nullptr) return EquipQuality::Common;
    // Refilled from the row on every call, because the scaling below changes the weights in place
    // and would otherwise build up from drop to drop.
    for (const auto& [quality, weight] : m_Config->EquipDropRate) m_EquipDropWeights[quality] = weight;
    const bool isBoss = dynamic_cast<IBossEnemy*>(enemy) != nullptr;
    const bool isElite = enemy != nullptr && enemy->IsElite();
    // An enemy that is neither boss nor elite has a bonus of 0, which wipes out the weights
    // multiplied by it below: the qualities scaled that way come only from bosses and elites. An
    // enemy that is both gets the sum.
    const float bonus = ((isBoss ? Constant::Play::BossDropMultiple : 0.0f) +
                         (isElite ? Constant::Play::EliteDropMultiple : 0.0f)) *
                        m_DropHighEquipRadioUp;
    auto scale = [this](EquipQuality quality, float factor) {
        auto it = m_EquipDropWeights.find(quality);
        if (it == m_EquipDropWeights.end()) {
            Platform::Log::Error("Level {0} has no equipment weight of {1}.", m_Config->Id, quality);
            return false;
        }
        it->second *= factor;
        return true;
    };
    auto legend = m_EquipDropWeights.find(EquipQuality::Legend);
    if (legend == m_EquipDropWeights.end()) {
        Platform::Log::Error("Level {0} has no equipment weight of {1}.", m_Config->Id, EquipQuality::Legend);
        return EquipQuality::Common;
    }
    bool complete = true;
    if (legend->second > 0.0f) {
        // Legend keeps its base weight without a bonus: 10 stays 10 at a bonus of 0 and becomes 21
        // at a bonus of 2.
        legend->second *= 1.0f + 0.55f * bonus;
        complete = scale(EquipQuality::Inherit, bonus) && scale(EquipQuality::Mythic, bonus);
    } else {
        // On levels without a legend weight, Epic is the top quality and takes the bonus instead.
        complete = scale(EquipQuality::Epic, bonus);
    }
    if (!complete) return EquipQuality::Common;

    float total = 0.0f;
    for (const auto& entry : m_EquipDropWeights) total += std::max(entry.second, 0.0f);
    // The draw walks the weights in map order. With 60, 30 and 10 and a random value of 0.75, r is
    // 75; the first entry takes off 60, and the remaining 15 falls within the second. If no weight
    // is positive, the walk finds nothing and the result is Common.
    float r = Platform::Random::Value() * total;
    for (const auto& [quality, weight] : m_EquipDropWeights) {
        if (weight <= 0.0f) continue;  // a quality without weight is never drawn
        if (r <= weight) return quality;
        r -= weight;
    }
    return EquipQuality::Common;
}

EnemyEntity* GameBase::GetCloseRandomEnemy() {
    // Enemies near the role are preferred; the full list serves only when none is close.
    if (!m_CloseEnemies.empty()) return StaticUtility::GetListRandomValue(m_CloseEnemies);
    return StaticUtility::GetListRandomValue(m_Enemies);
}

}  // namespace GameLogic
