#pragma once
// The base logic of every projectile, blast, beam and damaging area (entity group "Bullet"):
// flight (straight or homing), hits by line cast, bounce, penetration, the hit explosion, the
// lifetime and the loading of its clip or sprite.
//
// Queries write into fixed buffers made once per pooled instance (20 line-cast results, 20 overlap
// colliders unless a variant sizes it), so a frame of projectile updates allocates nothing.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/Animation.h"
#include "platform/tasks/Task.h"
#include "src/battle/BulletData.h"
#include "src/battle/Entity.h"

namespace Platform {
class AnimationPlayer;
class SpriteRenderer;
class TrailRenderer;
class Transform;
}  // namespace Platform

namespace GameLogic {

class DamageData;

class BulletEntityBase : public Entity {
public:
    static constexpr int HitBufferSize = 20;
    static constexpr float BounceSearchRadius = 5.0f;

    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;

    virtual void LoadAsset();
    // False when the frame ends here (hidden, re-aimed by a bounce, or a variant stops the countdown).
    virtual bool Move(float deltaTime);
    virtual void DoDamage(IDamage* target, Platform::Vector2 pos);
    // False when the projectile stops this frame.
    virtual bool EnemyDetect(float deltaTime);

    // This projectile never hits that target (callers use it right after a show).
    void EnemyExclude(IDamage* exclude);
    // The colliders in the damage capsule, written into the overlap buffer; their count.
    int ExplosionCheckNonAlloc();
    int RangeDamageCheck() { return ExplosionCheckNonAlloc(); }
    std::vector<Platform::Collider2D*> ExplosionCheck();

    Platform::SpriteRenderer* Render() const { return m_Render; }
    const BulletData* Data() const { return m_BulletData; }
    float ShowTime() const { return m_ShowTime; }
    bool IsReady() const { return m_CompleteInit; }

    // The damageable entity a collider belongs to, or null.
    static IDamage* DamageOf(const Platform::Collider2D* collider);

protected:
    Platform::Vector2 Position2D() const;
    Platform::Vector2 Right2D() const;
    void SetRight2D(Platform::Vector2 direction);
    void HideSelf();
    void PlayHitSoundOnce();
    bool HasHit(const IDamage* target) const;
    void EnsureColliderBuffer(size_t size);
    // The capsule query of the damage area into the overlap buffer.
    int QueryCapsule(Platform::Vector2 center, Platform::Vector2 size, int layerMask);
    // A record of this projectile's hit terms for the target, with both damage types applied.
    DamageData* MakeDamage(IDamage* target, const Platform::LargeNumber& amount, Platform::Vector2 pos) const;
    // Shows the hit explosion at the current position and hides this projectile.
    void ShowHitExplosion();
    // The base update after the ready check (spin, Move, lifetime).
    void BaseUpdate(float deltaTime);
    // The damageable entities of an overlap's colliders, each once however many of its colliders
    // were found, in collider order (or from the last collider to the first).
    const std::vector<IDamage*>& TargetsOf(std::span<Platform::Collider2D* const> colliders, bool lastFirst = false);
    // Counts down the lifetime of a show whose clip failed to load; hides at the end.
    void CountDownFailedLoad(float deltaTime);
    static Platform::Vector2 PositionOf(Platform::Transform* transform);
    // Loads a clip for this show; null when the load failed or the entity was hidden meanwhile (then
    // the clip is already unloaded). A loaded clip is kept in m_Clip and unloaded at hide.
    Platform::Task<Platform::AnimationClipPtr> LoadClipFor(Platform::ShowToken token, std::string name);

    Platform::SpriteRenderer* m_Render = nullptr;
    Platform::AnimationPlayer* m_AnimPlayer = nullptr;
    Platform::TrailRenderer* m_Trail = nullptr;
    BulletData* m_BulletData = nullptr;
    Platform::Vector3 m_LastPos;
    float m_ShowTime = 0.0f;
    int m_Bounce = -1;
    std::vector<IDamage*> m_HitEnemies;
    std::array<Platform::RaycastHit2D, HitBufferSize> m_Hits{};
    std::vector<Platform::Collider2D*> m_HitColliders;  // empty until needed
    std::vector<IDamage*> m_Targets;                     // scratch of TargetsOf
    Platform::AnimationClipPtr m_Clip;
    std::vector<std::string> m_LoadedClips;
    Platform::Transform* m_RenderTrasn = nullptr;
    bool m_CompleteInit = false;
    bool m_PlaySound = true;
    // The clip of this show failed to load: the projectile then ends by its lifetime.
    bool m_LoadFailed = false;

    // Loads and plays the projectile's clip for this show; its length becomes the show time when the
    // clip does not loop, or always with clipLengthIsShowTime. A failed load marks m_LoadFailed.
    Platform::Task<> LoadClipAsset(Platform::ShowToken token, std::string name, bool clipLengthIsShowTime = false);
};

}  // namespace GameLogic
