/*
 * Runs the player's avatar through its pooled shows. OnInit caches the components, OnShow rebuilds
 * what depends on the role in play and opens the role form, and OnHide gives it all up again. A
 * show is complete only when that form reports open: the career controller is then initialised,
 * the pet requested, and m_CompleteInit lets frames and hits through. In each frame the controller
 * updates first and RoleMove then sets velocity, facing and clips. Health, buffs and the target
 * are kept by the controller; the damage interface reads them there and answers zero, null or
 * false without one.
 */
#include "src/battle/PlayerEntity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/PhysicsBody.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/UIFormManager.h"
#include "src/battle/EffectEntities.h"
#include "src/battle/EnemyEntity.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/interfaces/IGame.h"
#include "src/battle/pet/PetEntity.h"
#include "src/battle/player/CameraScale.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/data/RoleRecords.h"
#include "src/data/RolePropertyManager.h"
#include "src/runtime/ClassRegistry.h"
#include "src/runtime/Constant.h"
#include "src/runtime/SoundExtension.h"
#include "src/runtime/StaticUtility.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/HitPipeline.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/role/UIRoleForm.h"

namespace GameLogic {

namespace {

using Event = Constant::GameEvent;

// A null transform reads as the world origin. RoleMove therefore tests a target's crosshair for
// null before measuring to it, or a missing one could count as within reach of a role near the
// origin.
Platform::Vector2 Planar(const Platform::Transform* transform) {
    if (transform == nullptr) return {};
    const Platform::Vector3 p = transform->Position();
    return {p.X, p.Y};
}

Platform::Joystick& Movement() { return Platform::Joystick::Get(PlayerEntity::JoystickName); }

}  // namespace

PlayerEntity::PlayerEntity() = default;

PlayerEntity::~PlayerEntity() {
    // Pooled instances die with the entity manager; leave nothing subscribed behind.
    Subscribe(false);
    SubscribeFormOpened(false);
    // Cleared only while it is still this avatar's camera, since another avatar may have put its
    // own there in the meantime. OnHide makes the same test.
    if (MainCame == m_Camera) MainCame = nullptr;
}

// ---- life cycle ----

void PlayerEntity::OnInit(Platform::ShowRecord* userData) {
    Entity::OnInit(userData);
    Platform::GameObject& object = Object();
    m_Camera = object.GetComponentInChildren<Platform::Camera>(true);
    // Kept from the template because ApplyCameraSize overwrites OrthographicSize on each show.
    // Reading the size back later would divide an already divided value.
    if (m_Camera != nullptr) m_BaseCameraSize = m_Camera->OrthographicSize;
    MainCame = m_Camera;
    m_Rigid = object.GetComponentInChildren<Platform::PhysicsBody>(true);
    m_Character = object.GetComponentInChildren<GameLogic::Character>(true);
    m_AnimController = object.GetComponentInChildren<Platform::AnimationPlayer>(true);
    m_Collider = object.GetComponentInChildren<Platform::ColliderComponent>(true);
    m_Crosshair = CachedTransform().Find("Crosshair");
    // Looked up below the object that carries the animation player, not below the root. If it is
    // missing, ShootPosition falls back to the crosshair.
    if (m_AnimController != nullptr) m_ShootTrans = m_AnimController->Owner().GetTransform().Find("ProjectileTransform");
    if (m_Character != nullptr) m_Character->Initialize();
}

void PlayerEntity::OnShow(Platform::ShowRecord* userData) {
    Entity::OnShow(userData);
    // A record of another type gives null here, which selects the branch that works out mode and
    // career without it.
    m_Data = dynamic_cast<PlayerEntityData*>(userData);
    const std::shared_ptr<RoleData>& role = PlayerData::RoleData;
    if (m_Data != nullptr) {
        m_IsBattle = m_Data->IsBattle();
        m_CareerConfig = m_Data->CareerConfig();
    } else {
        // A plain record: the running mode says where it is shown, the role in play which career.
        m_IsBattle = IGame::Instance != nullptr;
        m_CareerConfig = role ? ConfigSystem::Instance().Tables().DRCareerTable().GetOrDefault(role->Career) : nullptr;
        // Every show starts from a fresh property table, as a new record would give it.
        if (role) PlayerEntityData::BuildPropertyManager();
    }
    // Closes OnUpdate and DoDamage until OnOpenUIFormSuccess has initialised the controller. A
    // pooled instance would otherwise start with the last show's state.
    m_CompleteInit = false;
    Movement().SetEnabled(true);
    // Must come before the form is opened at the end of this method, so that the success event
    // finds its listener however soon it fires.
    SubscribeFormOpened(true);
    Subscribe(true);
    // PlayAnim ignores a type equal to the stored one. None makes the first Idle or Run of this
    // show count as a change, whatever the pooled instance played last.
    m_MoveAnimType = RoleAnimType::None;
    if (m_Character != nullptr) m_Character->SetExpression(RoleExpression::Default, false);

    m_RoleAnimData = RoleAnimData::Load();
    if (m_RoleAnimData) m_RoleAnimData->InitData();
    // Facing turns this transform and leaves the root alone; the root serves only when there is no
    // animation player. The reset undoes a left-facing turn from an earlier show and must agree
    // with m_IsFaceRight, set to true below.
    m_BodTrans = m_AnimController != nullptr ? &m_AnimController->Owner().GetTransform() : &CachedTransform();
    m_BodTrans->SetRotation(Platform::Quaternion::Identity());

    m_RoleController.reset();
    if (role) {
        // The career's value becomes part of the class name, so a new career needs a controller
        // class registered under the matching name.
        const std::string name = Platform::Format("GameLogic.{0}Career", role->Career);
        m_RoleController = ClassRegistry::Instance().Create<RoleCareerBase>(name);
    } else {
        Platform::Log::Warning("{0}: no role in play, so no career controller.", Object().Name());
    }

    m_IsFaceRight = true;
    SetColliderEnabled(true);
    // Two layers let an attack play on the upper body while the legs keep running. They are
    // fetched after the clips are loaded and before the first play, because PlayLower and
    // PlayUpper silently do nothing when either is absent.
    m_LowerLayer = m_AnimController != nullptr ? m_AnimController->GetLayer(0) : nullptr;
    m_UpperLayer = m_AnimController != nullptr ? m_AnimController->GetLayer(1) : nullptr;
    PlayLower(ClipType::Idle);
    PlayUpper(ClipType::Idle);
    ApplyCameraSize();
    // The show's setup continues in OnOpenUIFormSuccess once this form is up. Until then the
    // avatar stands idle and takes no damage.
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIRoleForm);
}

void PlayerEntity::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    Entity::OnHide(isShutdown, userData);
    m_Data = nullptr;
    Subscribe(false);
    SubscribeFormOpened(false);
    if (m_RoleAnimData) m_RoleAnimData->Unload();
    m_RoleAnimData.reset();
    // The controller clears itself before it is destroyed. Code that may run after a hide has to
    // test m_RoleController again, as OnUpdate and HurtRoutine do.
    if (m_RoleController) m_RoleController->Clear();
    m_RoleController.reset();
    CloseRoleForm();
    if (m_Character != nullptr) m_Character->Clear();
    // The pet itself is hidden by the scene change with everything else; a show still under way is
    // hidden when it arrives (the request moves on).
    m_Pet = nullptr;
    ++m_PetRequest;
    m_CompleteInit = false;
    m_LowerLayer = nullptr;
    m_UpperLayer = nullptr;
    if (MainCame == m_Camera) MainCame = nullptr;
    Movement().SetEnabled(false);
}

// The member is emptied before closing, so a nested call finds nothing left to close. The form may
// already have been closed elsewhere, so the manager is asked whether the pointer is still valid
// before it is used.
void PlayerEntity::CloseRoleForm() {
    UIRoleForm* form = m_RoleForm;
    m_RoleForm = nullptr;
    if (form == nullptr) return;
    Platform::UIFormManager& manager = Platform::UIFormManager::Instance();
    if (manager.IsValidUIForm(form)) UIExtension::CloseUIForm(manager, form);
}

// m_Listening makes repeated calls harmless: OnHide and the destructor can both switch off. An
// event added to one list must be added to the other, or the bus would keep a handler of a dead
// object.
void PlayerEntity::Subscribe(bool on) {
    Platform::EventBus& bus = Platform::EventBus::Instance();
    if (on && !m_Listening) {
        bus.Subscribe(Event::OnPetEquipStateChangeEventId, this, &PlayerEntity::OnPetEquipStateChange);
        bus.Subscribe(Event::RoleEquipChangeEventId, this, &PlayerEntity::OnEquipChange);
        bus.Subscribe(Event::OnRoleBodyViewChangeEventId, this, &PlayerEntity::OnBodyViewChange);
        bus.Subscribe(Event::OnCloseClothPageEventId, this, &PlayerEntity::OnCloseClothPage);
        bus.Subscribe(Event::OnBodyColorChangeEventId, this, &PlayerEntity::OnBodyColorChange);
        m_Listening = true;
    } else if (!on && m_Listening) {
        bus.Unsubscribe(Event::RoleEquipChangeEventId, this, &PlayerEntity::OnEquipChange);
        bus.Unsubscribe(Event::OnPetEquipStateChangeEventId, this, &PlayerEntity::OnPetEquipStateChange);
        bus.Unsubscribe(Event::OnRoleBodyViewChangeEventId, this, &PlayerEntity::OnBodyViewChange);
        bus.Unsubscribe(Event::OnCloseClothPageEventId, this, &PlayerEntity::OnCloseClothPage);
        bus.Unsubscribe(Event::OnBodyColorChangeEventId, this, &PlayerEntity::OnBodyColorChange);
        m_Listening = false;
    }
}

// Kept apart from Subscribe because it ends sooner: the listener goes as soon as the role form
// arrives, while the others last until the hide. The flag takes the bus's answer, so a failed
// subscription can be tried again.
void PlayerEntity::SubscribeFormOpened(bool on) {
    Platform::EventBus& bus = Platform::EventBus::Instance();
    if (on && !m_FormListening) {
        m_FormListening = bus.Subscribe(Platform::UIFormManager::OpenUIFormSuccessEventId(), this,
                                        &PlayerEntity::OnOpenUIFormSuccess);
    } else if (!on && m_FormListening) {
        bus.Unsubscribe(Platform::UIFormManager::OpenUIFormSuccessEventId(), this, &PlayerEntity::OnOpenUIFormSuccess);
        m_FormListening = false;
    }
}

void PlayerEntity::ApplyCameraSize() {
    if (m_Camera == nullptr) return;
    // Worked out on every show from the template's size, so a pooled avatar that served the tower
    // does not keep its size in the next mode.
    IGame* game = IGame::Instance;
    const float size = (game != nullptr && game->Mode() == GameMode::Tower) ? TowerCameraSize : m_BaseCameraSize;
    const float factor = CameraScale::HorizontalFactor();
    // Orthographic size is half the visible height, so dividing by the factor keeps the visible
    // width constant. With a size of 5 and a factor of 1.25 the result is 4, and half the width is
    // 4 x 2.222 = 8.89, the same as 5 x 1.778 on the design screen.
    m_Camera->OrthographicSize = factor > 0.0f ? size / factor : size;
    MainCame = m_Camera;
}

// The event arrives for other forms too, so anything but a UIRoleForm is passed over and the
// listener stays. The controller is initialised before its skill handles are handed to the form,
// and m_CompleteInit is set last, so no frame or hit meets a half-built role.
void PlayerEntity::OnOpenUIFormSuccess(const Platform::OpenUIFormSuccessEventArgs* e) {
    if (e == nullptr) return;
    auto* form = dynamic_cast<UIRoleForm*>(e->UIForm);
    if (form == nullptr || !IsShown()) return;
    m_RoleForm = form;
    SubscribeFormOpened(false);
    if (m_RoleController) {
        m_RoleController->InitRoleData(this);
        form->InitSkillViewItems(m_RoleController->RoleSkillHandles());
    }
    // Called directly because a pet equipped before this show raises no change event now.
    OnPetEquipStateChange();
    m_CompleteInit = true;
}

// ---- frame ----

void PlayerEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!m_CompleteInit || !m_RoleController || m_RoleController->IsDead) return;
    m_RoleController->Update(elapseSeconds);
    // The controller's update can end in death or in a hide, which resets the controller, so the
    // conditions are tested again before moving.
    if (!IsShown() || !m_RoleController || m_RoleController->IsDead) return;
    RoleMove(elapseSeconds);
}

// Returns a unit vector towards the nearest living enemy, or zero to stand still. Distances are
// compared squared, so a root is taken only for the winner: an offset of (3, 4) gives 25, then
// length 5 and the direction (0.6, 0.8).
Platform::Vector2 PlayerEntity::ApproachDirection(IGame& game, Platform::Vector2 from, float reach) {
    float best = std::numeric_limits<float>::max();
    Platform::Vector2 toward{};
    for (EnemyEntity* enemy : game.Enemies()) {
        if (enemy == nullptr || enemy->IsDead()) continue;
        const Platform::Vector3 at = enemy->CachedTransform().Position();
        const Platform::Vector2 d{at.X - from.X, at.Y - from.Y};
        const float sq = d.X * d.X + d.Y * d.Y;
        if (sq < best) {
            best = sq;
            toward = d;
        }
    }
    // Stop a little inside the reach so that the target stays in range while it moves.
    const float stopAt = reach * 0.8f;
    // An unchanged best means no living enemy. With a reach of 1.5 the role stops at 1.2. An enemy
    // at exactly the same point has distance 0 and returns here too, which keeps the division
    // below from dividing by zero.
    if (best == std::numeric_limits<float>::max() || best <= stopAt * stopAt) return {};
    const float len = std::sqrt(best);
    return {toward.X / len, toward.Y / len};
}

// A positive ChargeReach of the controller goes before the career's range, and 1.5 stands in when
// neither is positive. A zero reach would make the role walk right onto its target.
float PlayerEntity::ApproachReach() const {
    if (m_RoleController && m_RoleController->ChargeReach > 0.0f) return m_RoleController->ChargeReach;
    return m_CareerConfig != nullptr && m_CareerConfig->Range > 0.0f ? m_CareerConfig->Range : 1.5f;
}

void PlayerEntity::RoleMove(float dt) {
    Platform::Joystick& stick = Movement();
    Platform::Vector2 input{stick.Horizontal(), stick.Vertical()};
    // Once the battle is decided the result screen is up: the keys no longer steer the role behind it.
    if (const IGame* game = IGame::Instance; game != nullptr && game->IsGameOver()) input = {};
    // Any tilt at all moves at full speed.
    Platform::Vector2 direction = input.Magnitude() > 0.00001f ? input.Normalized() : Platform::Vector2{};
    // Let go in a battle, the role goes for the nearest enemy by itself (the tower's role guards
    // its altar, so it waits where the player left it).
    IGame* game = IGame::Instance;
    // Exact comparison works because direction is either normalised or a literal zero. Any input
    // from the stick therefore overrides the automatic approach at once.
    if (direction == Platform::Vector2{} && m_IsBattle && game != nullptr && !game->IsGameOver() &&
        game->Player() == this && game->Mode() != GameMode::Tower) {
        const Platform::Vector3 me = CachedTransform().Position();
        const float reach = ApproachReach();
        // A target already within reach is fought where the role stands: walking on would only
        // press into the ring of enemies round it.
        IDamage* target = TargetEnemy();
        const bool fighting = target != nullptr && !target->IsDead() && target->Crosshair() != nullptr &&
                              (Planar(target->Crosshair()) - CrosshairPosition()).SqrMagnitude() <= reach * reach;
        if (!fighting) direction = ApproachDirection(*game, {me.X, me.Y}, reach);
    }
    const float multi = m_RoleController ? m_RoleController->MoveSpeedMulti : 0.0f;
    // MoveSpeedMulti is a percentage on top of the base speed: 20 gives 1.2 times m_MoveSpeed, and
    // 0 leaves it unchanged.
    const Platform::Vector2 target = direction * (m_MoveSpeed * (1.0f + multi * 0.01f));
    if (m_Rigid != nullptr) {
        const Platform::Vector2 v = m_Rigid->Velocity();
        // Closes a share of the gap to the wanted velocity on each frame. At 0.02 s the share is
        // 0.4, so a start from 0 towards 5 reaches 2 in the first frame. From 0.05 s on the clamp
        // holds it at 1, so a long frame lands on the target without overshooting.
        Platform::Vector2 next = v + (target - v) * std::clamp(dt * 20.0f, 0.0f, 1.0f);
        // Arrived: the exact velocity, so that a standing role lets the crowd round it sleep.
        if ((next - target).SqrMagnitude() < 1e-6f) next = target;
        m_Rigid->SetVelocity(next);
    }
    // Facing and clip follow the wanted velocity, not the body's real one, so a role pushed about
    // by the crowd neither turns nor starts running.
    RoleRotation(target.X);
    PlayAnim(target == Platform::Vector2{} ? RoleAnimType::Idle : RoleAnimType::Run, false);
}

// A target decides the facing, even when the role walks away from it, and during an attack the
// facing is held. Without a target the sign of inputX decides, and 0 keeps the present side.
void PlayerEntity::RoleRotation(float inputX) {
    bool faceRight = m_IsFaceRight;
    IDamage* target = TargetEnemy();
    if (target != nullptr) {
        if (IsAttacking()) return;
        faceRight = Planar(target->Crosshair()).X > Planar(&CachedTransform()).X;
    } else {
        if (inputX == 0.0f) return;
        faceRight = inputX > 0.0f;
    }
    if (faceRight == m_IsFaceRight) return;
    m_IsFaceRight = faceRight;
    if (m_BodTrans != nullptr)
        m_BodTrans->SetLocalRotation(faceRight ? Platform::Quaternion::Identity()
                                               : Platform::Quaternion::Euler(0.0f, 180.0f, 0.0f));
}

// ---- animation ----

RoleCareer PlayerEntity::Career() const {
    const std::shared_ptr<RoleData>& role = PlayerData::RoleData;
    return role ? role->Career : RoleCareer::None;
}

// The upper body's clip is looked up by career as well as type; PlayLower asks by type alone.
void PlayerEntity::PlayUpper(ClipType type) {
    if (m_UpperLayer == nullptr || !m_RoleAnimData) return;
    m_UpperLayer->Play(m_RoleAnimData->GetClip(Career(), type, true));
}

void PlayerEntity::PlayLower(ClipType type) {
    if (m_LowerLayer == nullptr || !m_RoleAnimData) return;
    m_LowerLayer->Play(m_RoleAnimData->GetClip(type));
}

void PlayerEntity::PlayAnim(RoleAnimType animType, bool justUppber) {
    // RoleMove calls this on each frame, so an unchanged type must return or the clip would
    // restart every time. justUppber skips this test in order to refresh the upper layer alone.
    if (animType == m_MoveAnimType && !justUppber) return;
    m_MoveAnimType = animType;
    // Death goes past the attack check below, so it replaces an attack pose that is still playing.
    if (animType == RoleAnimType::Dead) {
        PlayUpper(ClipType::Idle);
        PlayLower(ClipType::Death);
        return;
    }
    if (!justUppber && animType != RoleAnimType::None)
        PlayLower(animType == RoleAnimType::Run ? ClipType::Run : ClipType::Idle);
    // A running attack keeps the upper layer; only the legs change under it.
    if (!IsAttacking()) PlayUpper(m_IsBattle ? ClipType::Ready : ClipType::Idle);
}

// Returns how long the pose lasts, in seconds. A clip longer than the interval is sped up to fit:
// 0.8 s with an attackCD of 0.4 plays at speed 2 and returns 0.4. A shorter clip is not stretched:
// with an attackCD of 1 it plays at speed 1 and returns 0.8.
float PlayerEntity::PlayAttackAnim(float attackCD) {
    // An input of 0 means that only a target can turn the role here. RoleRotation refuses the turn
    // if the role already counts as attacking.
    RoleRotation(0.0f);
    Platform::AnimationClipPtr clip = m_RoleAnimData ? m_RoleAnimData->GetClip(Career(), ClipType::Attack, true) : nullptr;
    if (!clip || clip->Length <= 0.0f) {
        // Without an attack clip the attack still lands: the pose takes the attack interval.
        return attackCD > 0.0f && attackCD < 1.0f ? attackCD : 0.5f;
    }
    float speed = 1.0f;
    if (attackCD > 0.0f && attackCD < clip->Length) speed = clip->Length / attackCD;
    if (m_UpperLayer != nullptr) m_UpperLayer->Play(clip, speed);
    return clip->Length / speed;
}

void PlayerEntity::SetAngry(bool angry) {
    if (m_Character != nullptr) m_Character->SetExpression(angry ? RoleExpression::Angry : RoleExpression::Default, false);
}

// The body carries the facing, so the root's rotation would not show a turn to the left. The root
// is used only before a first show has set m_BodTrans.
Platform::Quaternion PlayerEntity::RoleFaceRotation() const {
    return m_BodTrans != nullptr ? m_BodTrans->Rotation() : CachedTransform().Rotation();
}

// ---- hits, death and rebirth ----

void PlayerEntity::DoDamage(DamageData* data) {
    if (data == nullptr) return;
    if (!m_CompleteInit || !m_RoleController) {
        // The controller has no health yet: a hit now would kill a role that never stood.
        HitPipeline::Release(data);
        return;
    }
    bool taken = false;
    // The callback writes taken through a reference to this frame, so it has to run before Receive
    // returns. If the callback is not reached, taken stays false and no hit reaction follows.
    HitPipeline::Receive(this, data, false, [this, &taken](DamageData& hit) {
        // The reduction comes before the announcement, so the announced hit carries the reduced
        // damage. The controller is tested again afterwards, and a hit with no damage left stops
        // before it touches health.
        HitPipeline::ApplyEliteReduce(*this, hit);
        HitPipeline::Announce(this, &hit);
        if (hit.Damage.IsZero() || !m_RoleController) return;
        const bool wasDead = m_RoleController->IsDead;
        taken = m_RoleController->DoDamage(hit.Damage, false);
        // A blow that kills is reported as landed even if the controller's DoDamage returns false.
        // wasDead keeps a hit on a role that was already dead from counting as a kill.
        if (taken || (!wasDead && m_RoleController->IsDead)) HitPipeline::Landed(this, hit, hit.Damage);
    });
    if (!taken || !IsShown()) return;

    VFXData* effect = VFXData::Create(std::string(IGame::HitEffectAssetName), -1.0f);
    const Platform::Transform* crosshair = Crosshair();
    effect->SetPosition(crosshair != nullptr ? crosshair->Position() : CachedTransform().Position());
    effect->SetRotation(Platform::Quaternion::Euler(0.0f, 0.0f, Platform::Random::Range(0.0f, 180.0f)));
    Platform::Forget(EntityExtension::ShowVFXEntityAsync<VFXEntity>(Platform::EntityManager::Instance(),
                                                                     HitEffectEntityId, effect),
                     "PlayerEntity.HitEffect");
    StaticUtility::DoVibration();
    SoundExtension::PlaySound(HitSoundId);

    // The hit clip would cut off the attack pose on the same layer, so an attacking role gets only
    // the effect, the vibration and the sound.
    if (IsAttacking()) return;
    if (m_Character != nullptr) m_Character->SetExpression(RoleExpression::Hurt, false);
    if (m_UpperLayer != nullptr && m_RoleAnimData) m_UpperLayer->Play(m_RoleAnimData->GetClip(ClipType::Hit));
    Platform::Forget(HurtRoutine(Token()), "PlayerEntity.Hurt");
}

// Ends the hurt pose after a short wait. The token is checked first because the pooled avatar may
// have been hidden or shown anew meanwhile. An attack or a death that began during the wait owns
// the pose by then and is left alone.
Platform::Task<> PlayerEntity::HurtRoutine(Platform::ShowToken token) {
    co_await Platform::Delay(100);
    if (!token.IsAlive() || !m_RoleController) co_return;
    if (m_RoleController->IsAttacking || m_RoleController->IsDead) co_return;
    PlayUpper(ClipType::Ready);
    if (m_Character != nullptr) m_Character->SetExpression(RoleExpression::Default, false);
}

// The push needs no counterforce: on the following frames RoleMove draws the velocity back to the
// wanted one.
void PlayerEntity::DoRepel(Platform::Vector2 repel) {
    static constexpr std::array<BuffType, 1> Immune{BuffType::ImmunePullRepel};
    if (m_RoleController && m_RoleController->GetBuffState(Immune)) return;
    if (m_Rigid != nullptr) m_Rigid->AddForce(repel);
}

// OnUpdate skips a dead role, so RoleMove can no longer brake it. The velocity is zeroed here, or
// the body would keep sliding.
void PlayerEntity::PlayerDead() {
    Movement().SetEnabled(false);
    if (m_Rigid != nullptr) m_Rigid->SetVelocity({});
    SetColliderEnabled(false);
    if (m_Character != nullptr) m_Character->SetExpression(RoleExpression::Dead, false);
    PlayAnim(RoleAnimType::Dead, false);
}

// Takes back what PlayerDead switched off and puts the role at the world origin, facing right. No
// clip is started here: the stored type is still Dead, so the next Idle or Run from RoleMove
// counts as a change and plays.
void PlayerEntity::PlayerRebirth() {
    if (m_Character != nullptr) m_Character->SetExpression(RoleExpression::Default, false);
    Movement().SetEnabled(true);
    Platform::Transform& transform = CachedTransform();
    transform.SetPosition(Platform::Vector3::Zero());
    transform.SetRotation(Platform::Quaternion::Identity());
    if (m_BodTrans != nullptr) m_BodTrans->SetLocalRotation(Platform::Quaternion::Identity());
    m_IsFaceRight = true;
    SetColliderEnabled(true);
    if (m_RoleController) m_RoleController->Rebirth();
}

void PlayerEntity::LevelUp() {
    if (m_RoleController) {
        m_RoleController->DoHealthRecover(Platform::LargeNumber::Zero(), false, true);
        m_RoleController->DoEnergyRecover(0, false, true);
    }
    // The position is read once, one unit above the root, at the moment of the level-up.
    const Platform::Vector2 position = Planar(&CachedTransform()) + Platform::Vector2{0.0f, 1.0f};
    DelayHideEntityData* record =
        DelayHideEntityData::Create(position, 1.0f, Platform::Quaternion::Identity(), "Anim_LevelUp");
    Platform::Forget(EntityExtension::ShowOtherEntityAsync<DelayHideEntity>(Platform::EntityManager::Instance(),
                                                                             LevelUpEntityId, record),
                     "PlayerEntity.LevelUp");
}

void PlayerEntity::ShowRecoverVFX() {
    ChildVFXData::Create("Anim_VFX_Recover", Id(), {0.0f, 0.0f}, Platform::Quaternion::Identity(), 1.0f);
}

void PlayerEntity::ShowChildEffect(const std::string& assetName, Platform::Vector2 localPosition,
                                   Platform::Vector3 eulerAngles, float speed) {
    ChildVFXData::Create(assetName, Id(), localPosition, Platform::Quaternion::Euler(eulerAngles), speed);
}

void PlayerEntity::PlaySound(int soundId) { SoundExtension::PlaySound(soundId); }

void PlayerEntity::SetColliderEnabled(bool enabled) {
    if (m_Collider != nullptr) m_Collider->SetEnabled(enabled);
}

// ---- pet ----

void PlayerEntity::OnPetEquipStateChange() {
    const std::shared_ptr<RoleData>& role = PlayerData::RoleData;
    const int petId = role && role->PetData ? role->PetData->EquipPetId : 0;
    Platform::EntityManager& entities = Platform::EntityManager::Instance();
    // The pet may have been hidden by someone else, such as a scene change, so a stale pointer is
    // dropped before it is compared or hidden.
    if (m_Pet != nullptr && !m_Pet->IsShown()) m_Pet = nullptr;
    if (petId <= 0) {
        ++m_PetRequest;  // a show under way is no longer wanted
        if (m_Pet != nullptr) EntityExtension::HideEntity(entities, *m_Pet);
        m_Pet = nullptr;
        return;
    }
    // Only a pet that has arrived can match. While a show is still under way m_Pet is null, so a
    // repeated event starts a new request that replaces the first.
    if (m_Pet != nullptr && m_Pet->PetId() == petId) return;
    if (m_Pet != nullptr) {
        EntityExtension::HideEntity(entities, *m_Pet);
        m_Pet = nullptr;
    }
    // The newest number wins. If request 5 is still loading when a change starts request 6, the
    // first pet arrives, finds 5 != 6 and is hidden again by PetRoutine.
    Platform::Forget(PetRoutine(Token(), ++m_PetRequest, petId), "PlayerEntity.OnPetEquipStateChange");
}

Platform::Task<> PlayerEntity::PetRoutine(Platform::ShowToken token, uint64_t request, int petId) {
    // The record is a local of the coroutine, so it stays alive across the wait and its address
    // remains valid while the pet is being shown.
    PetEntityData record(petId, false, this);
    Platform::Transform& transform = CachedTransform();
    // Two units against the root's right axis, so the pet appears beside the role and not on top
    // of it.
    record.SetPosition(transform.Position() - transform.Right() * 2.0f);
    Platform::EntityManager& entities = Platform::EntityManager::Instance();
    PetEntity* pet = nullptr;
    if (petId == BattlePetId) {
        pet = co_await EntityExtension::ShowRoleEntityAsync<BotPetEntity>(entities, BattlePetEntityId, &record);
    } else {
        pet = co_await EntityExtension::ShowRoleEntityAsync<PetEntity>(entities, FollowPetEntityId, &record);
    }
    if (pet == nullptr) co_return;
    // Superseded by a later change, or the avatar is gone: this pet is a stray.
    if (!token.IsAlive() || request != m_PetRequest) {
        // The pet may have been hidden before the routine resumed, so only one still on show is
        // hidden here.
        if (pet->IsShown()) EntityExtension::HideEntity(entities, *pet);
        co_return;
    }
    m_Pet = pet;
}

// ---- appearance events ----

void PlayerEntity::OnEquipChange(const DREquip* equip, EquipType type) {
    if (m_Character != nullptr) m_Character->Equip(equip, type);
}

// SetBody takes the row by reference, so a null row has to be stopped here.
void PlayerEntity::OnBodyViewChange(const DRBodyView* body) {
    if (m_Character != nullptr && body != nullptr) m_Character->SetBody(*body, std::nullopt);
}

void PlayerEntity::OnCloseClothPage() {
    if (m_Character != nullptr) m_Character->RecoverView();
}

void PlayerEntity::OnBodyColorChange(BodyPart part, Platform::Color color) {
    if (m_Character != nullptr) m_Character->SetBodyColor(part, color);
}

// ---- IDamage / IProperty ----

float PlayerEntity::GetPropertyState(PropertyType type) { return PlayerEntityData::GetProperty(type); }

void PlayerEntity::UpdateProperty(PropertyType type, float value) {
    // Without a property manager, before a role is set up, the change is dropped.
    if (PlayerData::PropertyManager) PlayerData::PropertyManager->UpdateProperty(type, value);
}

// Falls back to the root, so callers aiming at the player get a transform even when the template
// has no crosshair.
Platform::Transform* PlayerEntity::Crosshair() { return m_Crosshair != nullptr ? m_Crosshair : &CachedTransform(); }
Platform::Transform* PlayerEntity::Trans() { return &CachedTransform(); }

// A hidden avatar counts as dead, so it is no longer a target. A shown one without a controller
// counts as alive, though DoDamage discards its hits until the setup is complete.
bool PlayerEntity::IsDead() { return !IsShown() || (m_RoleController && m_RoleController->IsDead); }

Platform::LargeNumber PlayerEntity::HealthRadio() {
    // Also guards the division: the maximum may still be 0 before the controller is initialised.
    // Otherwise 30 of 120 health gives 0.25.
    if (!m_RoleController || m_RoleController->RoleMaxHealth <= 0.0f) return Platform::LargeNumber::Zero();
    return m_RoleController->RoleHealth() / Platform::LargeNumber(m_RoleController->RoleMaxHealth);
}

Platform::LargeNumber PlayerEntity::MaxHealth() {
    return m_RoleController ? Platform::LargeNumber(m_RoleController->RoleMaxHealth) : Platform::LargeNumber::Zero();
}

bool PlayerEntity::HasBuff(std::span<const BuffType> types) {
    return m_RoleController && m_RoleController->GetBuffState(types);
}

bool PlayerEntity::TryGetBuff(int id, BuffHandleBase*& buff) {
    // Cleared first, so a caller that ignores a false result does not go on with an old pointer.
    buff = nullptr;
    return m_RoleController && m_RoleController->TryGetBuff(id, buff);
}

void PlayerEntity::RemoveBuff(int id) {
    if (m_RoleController) m_RoleController->RemoveBuffWithId(id, false);
}

void PlayerEntity::RefreshAllBuffProperty() {
    if (m_RoleController) m_RoleController->RefreshAllBuffProperty();
}

BuffHandleBase* PlayerEntity::AddBuffState(int id, BuffType buffType, const BuffValues* datas, float duration,
                                           int maxfloor, SkillHandleBase* skill, const std::string& icon) {
    // Without a controller the buff is not added and the caller gets null, so the result needs a
    // test before use.
    return m_RoleController ? m_RoleController->AddBuff(id, buffType, datas, duration, maxfloor, skill, icon) : nullptr;
}

IDamage* PlayerEntity::TargetEnemy() { return m_RoleController ? m_RoleController->TargetEnemy() : nullptr; }

Platform::Vector2 PlayerEntity::ViewPosition() { return Planar(&CachedTransform()); }
Platform::Vector2 PlayerEntity::CrosshairPosition() { return Planar(Crosshair()); }
Platform::Vector2 PlayerEntity::ShootPosition() { return Planar(m_ShootTrans != nullptr ? m_ShootTrans : Crosshair()); }

// Moves the root in the plane only; its Z is read back and kept, so the depth does not change.
void PlayerEntity::SetViewPosition(Platform::Vector2 position) {
    Platform::Transform& transform = CachedTransform();
    transform.SetPosition({position.X, position.Y, transform.Position().Z});
}

}  // namespace GameLogic
