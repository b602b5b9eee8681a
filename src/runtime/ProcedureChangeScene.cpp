/*
 * Runs the loading screen between the menu and a battle. OnEnter reads the target from the
 * procedure data and opens the loading form; the form's success event starts RunLoad, a coroutine
 * that shows the entities of the battle or the menu and then sets m_CompleteLoad. OnUpdate waits
 * for that flag and changes the procedure, and OnLeave closes the form. A load can outlive the
 * visit that started it, so it checks IsCurrentLoad after each wait before it touches the
 * procedure again.
 */
#include "src/runtime/ProcedureChangeScene.h"

#include <any>
#include <exception>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/assets/PackageArt.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/SoundManager.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/MapEntity.h"
#include "src/battle/player/PlayerEntityData.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/ProcedureBattle.h"
#include "src/runtime/ProcedureData.h"
#include "src/runtime/ProcedureMenu.h"
#include "src/ui/framework/UICrossForm.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/framework/UITipForm.h"

namespace GameLogic {

namespace {
constexpr const char* BattleLoadFailedTip = "战斗加载失败，已返回主城";
}

void ProcedureChangeScene::OnEnter() {
    ProcedureBase::OnEnter();
    // The same object serves every visit, so the results of the last one are reset first; a
    // leftover true would make OnUpdate leave at once.
    m_CompleteLoad = false;
    m_Progress = 0;
    m_IsEnterBattle = GetData<bool>(ProcedureData::IsBattle);
    m_GameMode = GetData<std::string>(ProcedureData::GameMode);
    // Raised before the form is opened, because the load started by the form's event carries this
    // number.
    ++m_Visit;
    if (!m_Subscribed) {
        // Subscribed before OpenUIForm, so an event sent from inside that call is not missed.
        m_Subscribed = Platform::EventBus::Instance().Subscribe(Platform::UIFormManager::OpenUIFormSuccessEventId(), this,
                                                               &ProcedureChangeScene::OnOpenUIFormSuccess);
    }
    // The sound manager starts its sounds at once, so stopping the playing ones covers both.
    Platform::SoundManager::Instance().StopAllLoadedSounds();
    // The user data must be exactly a ProcedureChangeScene pointer: the handler's any_cast matches
    // the stored type and ignores anything else.
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UICrossForm, this);
    Platform::EntityManager::Instance().HideAll();
    // Freed only after HideAll, since the entities were given raw pointers to these records.
    m_Records.clear();
    Platform::Time::SetTimeScale(1.0f);
}

void ProcedureChangeScene::OnOpenUIFormSuccess(const Platform::OpenUIFormSuccessEventArgs* e) {
    if (e == nullptr || e->UserData == nullptr) return;
    // The pointer form of any_cast gives null for another type instead of throwing, so forms
    // opened by others pass through here harmlessly.
    ProcedureChangeScene* const* owner = std::any_cast<ProcedureChangeScene*>(e->UserData);
    // With the current m_Visit passed in, the visit test always holds; what counts here is that
    // this procedure is still the machine's current one.
    if (owner == nullptr || *owner != this || !IsCurrentLoad(m_Life, this, m_Visit)) return;
    m_CrossForm = dynamic_cast<UICrossForm*>(e->UIForm);
    Platform::Forget(RunLoad(m_Life, m_Visit, m_IsEnterBattle), "ProcedureChangeScene.Load");
    // Runs while the load waits for its first delay.
    SetProgress(Platform::Random::Range(30, 60));
}

// The life token is tested first, as self may be read only while it has not expired. The visit
// number catches a return to this procedure: a load of visit 3 that wakes during visit 4 finds the
// procedure current again, but 3 is not 4, so it stops.
bool ProcedureChangeScene::IsCurrentLoad(const Life& life, const ProcedureChangeScene* self, uint64_t visit) {
    if (life.expired()) return false;
    return visit == self->m_Visit && self->Owner() != nullptr && self->Owner()->CurrentProcedure() == self;
}

void ProcedureChangeScene::SetProgress(int value) {
    m_Progress = value;
    // The form manager is asked first because the form may have been closed while the load was
    // waiting.
    if (m_CrossForm != nullptr && Platform::UIFormManager::Instance().IsValidUIForm(m_CrossForm))
        m_CrossForm->UpdateSliderValue(value);
}

// Life is taken by value so that the coroutine keeps its own copy across the waits.
Platform::Task<> ProcedureChangeScene::RunLoad(Life life, uint64_t visit, bool battle) {
    if (battle) {
        bool loaded = false;
        try {
            // C++ allows no co_await in a catch handler, so a failure is carried out of the try
            // block as loaded staying false, and the menu load follows outside it.
            loaded = co_await LoadBattle(life, visit);
        } catch (const std::exception& e) {
            Platform::Log::Error("The battle load failed: {0}", e.what());
        }
        // LoadBattle returns false both for a failure and for an outdated load; this check
        // separates them, and an outdated one ends without a tip or any change.
        if (!IsCurrentLoad(life, this, visit) || loaded) co_return;
        // A battle that cannot load must not keep the player on the loading screen: back to the menu.
        Platform::Log::Error("The battle of mode '{0}' could not be loaded; going back to the menu.", m_GameMode);
        UITipForm::ShowTip(BattleLoadFailedTip);
        // The member steers OnUpdate to the menu, while the data entry is what a later OnEnter
        // reads.
        m_IsEnterBattle = false;
        SetData(ProcedureData::IsBattle, false);
        Platform::EntityManager::Instance().HideAll();
    }
    try {
        co_await LoadMenu(life, visit);
    } catch (const std::exception& e) {
        Platform::Log::Error("The menu load failed: {0}", e.what());
    }
    // LoadMenu sets m_CompleteLoad right after opening the menu form, so the flag keeps the form
    // from being opened twice; it is still false here when an exception cut the load short.
    if (IsCurrentLoad(life, this, visit) && !m_CompleteLoad) {
        // Whatever failed in the menu load is logged; the menu still opens so the player is not stuck.
        UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIMenuForm);
        m_CompleteLoad = true;
    }
}

Platform::Task<bool> ProcedureChangeScene::LoadBattle(Life life, uint64_t visit) {
    co_await Platform::Delay(LoadDelayMs);
    if (!IsCurrentLoad(life, this, visit)) co_return false;

    Platform::EntityManager& entities = Platform::EntityManager::Instance();
    int mapId = m_GameMode == ProcedureData::TowerGameMode ? TowerMapEntityId
                                                            : BattleMapEntityIds[Platform::Random::Range(0, 2)];
    // The ground's theme follows the mode, and in the classical mode the level's region.
    const int levelId = GetData<int>(ProcedureData::BattleConfigID);
    const char* place = m_GameMode == ProcedureData::TowerGameMode      ? "Tower"
                        : m_GameMode == ProcedureData::BossGameMode     ? "Boss"
                        : m_GameMode == ProcedureData::TrainingGameMode ? "Training"
                                                                        : "Classical";
    // Theme and level are class-wide values set ahead of the show, as the plain EntityData passed
    // to it is given neither.
    BattleMapEntity::NextTheme = Platform::PackageArt::GroundTheme(place, levelId);
    BattleMapEntity::NextLevel = levelId;
    // Records belong to the procedure and not to this coroutine, because the entities stay shown
    // after the load has ended. Growing the vector moves only the owning pointers, so the raw ones
    // handed out stay valid.
    m_Records.push_back(std::make_unique<EntityData>());
    BattleMapEntity* map =
        co_await EntityExtension::ShowMapEntityAsync<BattleMapEntity>(entities, mapId, m_Records.back().get());
    if (!IsCurrentLoad(life, this, visit)) co_return false;
    if (map == nullptr) {
        Platform::Log::Error("The battle map {0} could not be shown.", mapId);
        co_return false;
    }
    SetProgress(MapShownProgress);

    // Shown only to load and pool them: an enemy shown outside a battle hides itself at once.
    const auto& enemies = Singleton<ConfigSystem>::Instance().Tables().DREnemyTable().DataList();
    std::vector<Platform::Task<Entity*>> shows;
    for (auto it = enemies.rbegin(); it != enemies.rend(); ++it) {
        const DREnemy& row = **it;
        Platform::EntityLogicType controller = EntityExtension::LogicType(row.EnemyController);
        if (!controller.Valid()) {
            // Only this row cannot be pooled ahead; a mode that spawns it fails that spawn alone.
            Platform::Log::Error("Enemy {0}: its controller class '{1}' is not registered.", row.Id, row.EnemyController);
            continue;
        }
        m_Records.push_back(std::make_unique<EntityData>());
        shows.push_back(EntityExtension::ShowEnemyEntityAsync(entities, row.Entity, std::move(controller),
                                                              m_Records.back().get()));
    }
    // A null result is normal here (the enemy hid itself once shown); the shows only have to finish.
    for (auto& show : shows) {
        co_await show;
        if (!IsCurrentLoad(life, this, visit)) co_return false;
    }

    SetProgress(LoadedProgress);
    co_await Platform::Delay(LoadDelayMs);
    if (!IsCurrentLoad(life, this, visit)) co_return false;
    // Comes last: from here the next OnUpdate may leave for the battle.
    m_CompleteLoad = true;
    co_return true;
}

// The result tells whether the map and the avatar were both shown, not whether the menu opened. A
// role whose career has no row gets the map and the menu form, yet the result is false.
Platform::Task<bool> ProcedureChangeScene::LoadMenu(Life life, uint64_t visit) {
    co_await Platform::Delay(LoadDelayMs);
    if (!IsCurrentLoad(life, this, visit)) co_return false;

    Platform::EntityManager& entities = Platform::EntityManager::Instance();
    std::vector<Platform::Task<Entity*>> shows;
    m_Records.push_back(std::make_unique<EntityData>());
    shows.push_back(EntityExtension::ShowEntityAsync(entities, MenuMapEntityId, EntityExtension::MapGroup,
                                                     EntityExtension::LogicType<MapEntity>(), m_Records.back().get()));

    bool ok = true;
    // This raw pointer is used only up to the next co_await, so a role replaced during a wait is
    // not read through it.
    const RoleData* role = PlayerData::RoleData.get();
    const DRCareer* career =
        role != nullptr ? Singleton<ConfigSystem>::Instance().Tables().DRCareerTable().GetOrDefault(role->Career) : nullptr;
    if (career == nullptr) {
        Platform::Log::Error("The menu is loaded without the role's avatar: {0}.",
                             role == nullptr ? "no role is in play" : "the role's career has no row");
        ok = false;
    } else {
        // The avatar stands at the origin with no rotation, with the menu record of the role in play.
        m_Records.push_back(PlayerEntityData::Create(PlayerData::RoleData, career, false));
        shows.push_back(EntityExtension::ShowEntityAsync(entities, career->EntityId, EntityExtension::RoleGroup, EntityExtension::LogicType("GameLogic.PlayerEntity"), m_Records.back().get()));
    }
    for (auto& show : shows) {
        Entity* shown = co_await show;
        if (!IsCurrentLoad(life, this, visit)) co_return false;
        // Unlike the enemies of a battle, a null entity counts as a failure here, but the
        // remaining shows are still awaited.
        if (shown == nullptr) ok = false;
    }

    SetProgress(LoadedProgress);
    co_await Platform::Delay(LoadDelayMs);
    if (!IsCurrentLoad(life, this, visit)) co_return false;
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIMenuForm);
    m_CompleteLoad = true;
    co_return ok;
}

// The load never changes the procedure itself; it only sets the flag, and the change is made here
// within the machine's update.
void ProcedureChangeScene::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!m_CompleteLoad) return;
    if (m_IsEnterBattle) ChangeState<ProcedureBattle>();
    else ChangeState<ProcedureMenu>();
}

// A load still waiting is not cancelled; it finds itself outdated at its next check. The records
// are kept until the next OnEnter, since the entities just shown go on using them in the following
// procedure.
void ProcedureChangeScene::OnLeave(bool isShutdown) {
    if (m_Subscribed) {
        Platform::EventBus::Instance().Unsubscribe(Platform::UIFormManager::OpenUIFormSuccessEventId(), this,
                                                   &ProcedureChangeScene::OnOpenUIFormSuccess);
        m_Subscribed = false;
    }
    if (m_CrossForm != nullptr) {
        if (Platform::UIFormManager::Instance().IsValidUIForm(m_CrossForm))
            UIExtension::CloseUIForm(Platform::UIFormManager::Instance(), m_CrossForm);
        m_CrossForm = nullptr;
    }
    ProcedureBase::OnLeave(isShutdown);
}

}  // namespace GameLogic
