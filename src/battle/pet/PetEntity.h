#pragma once
// The role's pets: PetEntity follows its owner (the avatar) and plays its idle and walk clips;
// BotPetEntity (pet 1009) also fights in a battle: it explodes around itself every skill cooldown
// and shoots at an enemy in reach every 0.3 s. A preview (the pet screen) never follows anybody.
//
// Both are shown in group "Role" (the preview in "Other") with a PetEntityData; the record stays
// the caller's: the pet copies it when shown. The owner is reached through its show token, so a pet
// whose owner was hidden stands still. Registered as "GameLogic.PetEntity" and
// "GameLogic.BotPetEntity". Main thread only.
#include <array>
#include <string>

#include "platform/core/OrderedMap.h"
#include "platform/engine/scene/Animation.h"
#include "platform/framework/EntityManager.h"
#include "src/battle/Entity.h"
#include "src/battle/interfaces/IDamage.h"

namespace Platform {
class AnimationPlayer;
class Collider2D;
class SpriteRenderer;
}  // namespace Platform

namespace GameLogic {

class DRBullet;
class DRSkill;
class PlayerEntity;

class PetEntityData : public EntityData {
public:
    PetEntityData() = default;
    // owner may be null (a preview); the owner's current show is remembered.
    PetEntityData(int petId, bool isShow, PlayerEntity* owner);

    int m_PetId = 0;
    bool m_IsShow = false;
    PlayerEntity* m_Owner = nullptr;
    Platform::ShowToken m_OwnerToken;
};

class PetEntity : public Entity {
public:
    static constexpr float FollowSpeed = 5.0f;
    static constexpr float StartWalkSqrDistance = 10.0f;
    static constexpr float StopWalkSqrDistance = 5.0f;

    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;

    int PetId() const { return m_PetData.m_PetId; }
    bool IsIdle() const { return m_IsIdle; }
    bool CompleteInit() const { return m_CompleteInit; }
    // The owner while its show lasts, else null.
    PlayerEntity* Owner() const;

protected:
    virtual void LoadAnimAsset();
    virtual void PlayAnim(bool isIdle);
    // One step of following the owner.
    void FollowOwner(float dt);
    void FaceTowards(float x);
    Platform::AnimationClipPtr LoadPetClip(const std::string& assetName, const char* name, std::string& loadedName);

    Platform::AnimationPlayer* m_AnimPlayer = nullptr;
    PetEntityData m_PetData;
    bool m_HasData = false;
    Platform::AnimationClipPtr m_IdleClip;
    Platform::AnimationClipPtr m_WalkClip;
    std::string m_IdleClipName;
    std::string m_WalkClipName;
    bool m_CompleteInit = false;
    bool m_IsIdle = true;
};

class BotPetEntity : public PetEntity, public IDamage {
public:
    static constexpr size_t HitSlots = 30;
    static constexpr float ShootInterval = 0.3f;
    static constexpr float ShootSqrRange = 64.0f;
    static constexpr float ExplosionRadius = 1.0f;
    static constexpr float BulletDuration = 0.7f;
    static constexpr int ExplodingSortingOrder = 201;
    static constexpr int RestingSortingOrder = 200;

    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;

    // IProperty: the owner's values copied by the last refresh; changes are ignored.
    float GetPropertyState(PropertyType type) override;
    void UpdateProperty(PropertyType, float) override {}
    // IDamage: a pet that cannot be hurt (a hit is released and nothing else).
    Platform::Transform* Crosshair() override;
    Platform::Transform* Trans() override { return &CachedTransform(); }
    bool IsDead() override { return false; }
    Platform::LargeNumber HealthRadio() override { return Platform::LargeNumber::Zero(); }
    Platform::LargeNumber MaxHealth() override { return Platform::LargeNumber::Zero(); }
    void DoDamage(DamageData* data) override;
    void DoRepel(Platform::Vector2) override {}
    bool HasBuff(std::span<const BuffType>) override { return false; }
    bool TryGetBuff(int, BuffHandleBase*& buff) override {
        buff = nullptr;
        return false;
    }
    void RemoveBuff(int) override {}
    // In a battle: copies the owner's attack values (nothing in the menu).
    void RefreshAllBuffProperty() override;
    BuffHandleBase* AddBuffState(int, BuffType, const BuffValues*, float, int, SkillHandleBase*,
                                 const std::string&) override {
        return nullptr;
    }

    float SkillValue() const { return m_SkillValue; }
    float ExplosionTime() const { return m_ExplosionTime; }
    float LeftExplosionTime() const { return m_LeftExplosionTime; }
    float ShootTime() const { return m_ShootTime; }
    bool InBattle() const { return m_IsBattle; }

protected:
    void LoadAnimAsset() override;
    void PlayAnim(bool isIdle) override;

private:
    void Explode();
    void Shoot();
    void SetSortingOrder(int order);

    Platform::Transform* m_Crosshair = nullptr;
    Platform::OrderedMap<PropertyType, float> m_PropertyDatas;
    float m_ExplosionTime = 0.0f;
    const DRSkill* m_SkillConfig = nullptr;
    const DRBullet* m_BulletConfig = nullptr;
    float m_SkillValue = 0.0f;
    Platform::AnimationClipPtr m_ExplosionClip;
    std::string m_ExplosionClipName;
    std::array<Platform::Collider2D*, HitSlots> m_Hits{};
    float m_ShootTime = 0.0f;
    Platform::SpriteRenderer* m_Sprite = nullptr;
    bool m_IsBattle = false;
    float m_LeftExplosionTime = -1.0f;
};

}  // namespace GameLogic
