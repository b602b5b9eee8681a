#pragma once
// The role's avatar, in the battle and in the menu scene: it moves by the joystick "Movement",
// turns to its target or its walk, animates its two body layers (0 lower body, 1 upper body), takes
// hits and carries the paper doll, the child camera, the role form and the equipped pet. The
// fighting belongs to its career controller, made by class name ("GameLogic.<Career>Career") at each
// show; every health and buff operation of IDamage is forwarded to it.
//
// Shown in group "Role" with the game-entity id of the career row and a PlayerEntityData record (a
// plain EntityData works too: the battle flag then follows IGame::Instance and the career row the
// role in play). The record stays the caller's. Ready once the role form (form 11) has opened: only
// then does the controller run and the joystick move the avatar. Registered as
// "GameLogic.PlayerEntity". Routines started here (the hurt pose, the pet show) hold the show token
// and stop at their next step once the avatar is hidden. Main thread only.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/engine/physics/Vector2.h"
#include "platform/engine/scene/Animation.h"
#include "platform/framework/EntityManager.h"
#include "platform/tasks/Task.h"
#include "src/battle/Entity.h"
#include "src/battle/character/Character.h"
#include "src/battle/enemy/EnemyEntity.h"
#include "src/battle/interfaces/IDamage.h"
#include "src/battle/player/PlayerEntityData.h"
#include "src/battle/player/RoleAnimData.h"
#include "src/skills/core/IRoleCareer.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace Platform {
class AnimationPlayer;
class AnimationLayer;
class Camera;
class ColliderComponent;
class PhysicsBody;
struct OpenUIFormSuccessEventArgs;
}  // namespace Platform

namespace GameLogic {

class DRBodyView;
class IGame;
class DREquip;
class PetEntity;
class UIRoleForm;

enum class RoleAnimType : int32_t { None = 0, Idle = 1, Run = 2, Dead = 3 };
EMBERHOLD_ENUM_NAMES(RoleAnimType, None, Idle, Run, Dead)

class PlayerEntity : public Entity,
                     public IDamage,
                     public IRoleCareerOwner,
                     public ICareerView,
                     public IAvatarLevelUp {
public:
    static constexpr const char* JoystickName = "Movement";
    static constexpr int HitEffectEntityId = 2001;
    static constexpr int LevelUpEntityId = 2001;
    static constexpr int HitSoundId = 1000;
    static constexpr int FollowPetEntityId = 5003;
    static constexpr int BattlePetEntityId = 5006;
    static constexpr int BattlePetId = 1009;
    static constexpr float TowerCameraSize = 15.0f;

    // The camera of the shown avatar; the battle screens map world points to the screen through it.
    // Null while no avatar is shown.
    static inline Platform::Camera* MainCame = nullptr;

    PlayerEntity();
    ~PlayerEntity() override;

    // Entity hooks.
    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;

    // IProperty / IDamage.
    float GetPropertyState(PropertyType type) override;
    void UpdateProperty(PropertyType type, float value) override;
    Platform::Transform* Crosshair() override;
    Platform::Transform* Trans() override;
    // Dead, or no longer shown.
    bool IsDead() override;
    Platform::LargeNumber HealthRadio() override;
    Platform::LargeNumber MaxHealth() override;
    // Elite reduction, the announcement on OnHitEventId (also for a hit of 0), then the controller's
    // health; the record is released before it returns. Hits before the avatar is ready are dropped.
    void DoDamage(DamageData* data) override;
    void DoRepel(Platform::Vector2 repel) override;
    bool HasBuff(std::span<const BuffType> types) override;
    bool TryGetBuff(int id, BuffHandleBase*& buff) override;
    void RemoveBuff(int id) override;
    void RefreshAllBuffProperty() override;
    BuffHandleBase* AddBuffState(int id, BuffType buffType, const BuffValues* datas, float duration, int maxfloor,
                                 SkillHandleBase* skill, const std::string& icon) override;

    // IRoleCareerOwner: the career controller (null before the first show and after a hide).
    IRoleCareer* RoleController() override { return m_RoleController.get(); }
    RoleCareerBase* CareerController() const { return m_RoleController.get(); }
    // The career controller's current target; null when it has none.
    virtual IDamage* TargetEnemy();

    // ICareerView (what the controller asks of its avatar).
    Platform::EntityLogic* ViewLogic() override { return this; }
    IDamage* ViewDamage() override { return this; }
    Platform::Vector2 ViewPosition() override;
    Platform::Vector2 CrosshairPosition() override;
    Platform::Vector2 ShootPosition() override;
    void SetViewPosition(Platform::Vector2 position) override;
    int RoleFace() override { return m_IsFaceRight ? 1 : -1; }
    const DRCareer* CareerConfig() override { return m_CareerConfig; }
    float PlayAttackAnim(float attackCD) override;
    void PlayIdle() override { PlayAnim(RoleAnimType::Idle, true); }
    void SetAngry(bool angry) override;
    void PlayerDead() override;
    void ShowRecoverVFX() override;
    void ShowChildEffect(const std::string& assetName, Platform::Vector2 localPosition, Platform::Vector3 eulerAngles,
                         float speed) override;
    void PlaySound(int soundId) override;
    Platform::SpriteRenderer* ArrowSprite() override {
        return m_Character != nullptr ? m_Character->ArrowRender() : nullptr;
    }

    // Enemies' and bosses' drop code, when a kill raised the role's level.
    void LevelUp() override;
    // The battle form's rebirth button.
    void PlayerRebirth();
    // Re-shows the equipped pet (also on OnPetEquipStateChangeEventId).
    void OnPetEquipStateChange();
    void OnOpenUIFormSuccess(const Platform::OpenUIFormSuccessEventArgs* e);

    void PlayAnim(RoleAnimType animType, bool justUppber);
    void RoleMove(float dt);
    void RoleRotation(float inputX);
    // The way from `from` to the nearest live enemy of the battle (a boss out of reach included)
    // while it is farther than a little inside `reach`; zero otherwise. A role nobody steers walks
    // this way, so a battle cannot stall with the role and its target each out of the other's reach.
    static Platform::Vector2 ApproachDirection(IGame& game, Platform::Vector2 from, float reach);
    // How close the role goes to its enemies, steered or not: its weapon's reach, or a charge's
    // while one runs.
    float ApproachReach() const;

    // Read-only state.
    PlayerEntityData* Infor() const { return m_Data; }
    bool IsBattle() const { return m_IsBattle; }
    bool IsAttacking() const { return m_RoleController && m_RoleController->IsAttacking; }
    bool IsFaceRight() const { return m_IsFaceRight; }
    // The world rotation of the body (skills orient effects by it).
    Platform::Quaternion RoleFaceRotation() const;
    bool CompleteInit() const { return m_CompleteInit; }
    RoleAnimType MoveAnimType() const { return m_MoveAnimType; }
    UIRoleForm* RoleForm() const { return m_RoleForm; }
    PetEntity* Pet() const { return m_Pet; }
    GameLogic::Character* Character() const { return m_Character; }
    Platform::Transform* ShootTrans() const { return m_ShootTrans; }
    Platform::Transform* BodyTransform() const { return m_BodTrans; }
    Platform::PhysicsBody* RigidBody() const { return m_Rigid; }
    Platform::Camera* Camera() const { return m_Camera; }
    float MoveSpeed() const { return m_MoveSpeed; }
    const RoleAnimData* AnimData() const { return m_RoleAnimData.get(); }

private:
    void Subscribe(bool on);
    void SubscribeFormOpened(bool on);
    void SetColliderEnabled(bool enabled);
    void PlayUpper(ClipType type);
    void PlayLower(ClipType type);
    void ApplyCameraSize();
    void CloseRoleForm();
    RoleCareer Career() const;
    Platform::Task<> HurtRoutine(Platform::ShowToken token);
    Platform::Task<> PetRoutine(Platform::ShowToken token, uint64_t request, int petId);
    void OnEquipChange(const DREquip* equip, EquipType type);
    void OnBodyViewChange(const DRBodyView* body);
    void OnCloseClothPage();
    void OnBodyColorChange(BodyPart part, Platform::Color color);

    PlayerEntityData* m_Data = nullptr;
    float m_MoveSpeed = 5.0f;
    Platform::PhysicsBody* m_Rigid = nullptr;
    Platform::ColliderComponent* m_Collider = nullptr;
    Platform::Transform* m_BodTrans = nullptr;
    Platform::AnimationPlayer* m_AnimController = nullptr;
    bool m_IsFaceRight = true;
    std::unique_ptr<RoleAnimData> m_RoleAnimData;
    Platform::AnimationLayer* m_LowerLayer = nullptr;
    Platform::AnimationLayer* m_UpperLayer = nullptr;
    RoleAnimType m_MoveAnimType = RoleAnimType::None;
    std::unique_ptr<RoleCareerBase> m_RoleController;
    UIRoleForm* m_RoleForm = nullptr;
    Platform::Transform* m_Crosshair = nullptr;
    GameLogic::Character* m_Character = nullptr;
    Platform::Transform* m_ShootTrans = nullptr;
    Platform::Camera* m_Camera = nullptr;
    PetEntity* m_Pet = nullptr;
    bool m_CompleteInit = false;

    bool m_IsBattle = false;
    const DRCareer* m_CareerConfig = nullptr;
    float m_BaseCameraSize = 0.0f;  // the template's size, before the mode and the screen adapt it
    bool m_Listening = false;
    bool m_FormListening = false;
    uint64_t m_PetRequest = 0;  // moved on by every pet change: an older show that completes is hidden
};

}  // namespace GameLogic
