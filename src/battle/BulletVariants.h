#pragma once
// The projectile logic variants a DRBullet row picks by its Controller name: orbiting, seeking,
// returning, falling, resting, circling areas, beams, blasts, the boss's wind column, chain
// lightning and the slowing field. What a variant does not say is the base behaviour.
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/scene/Material.h"
#include "src/battle/BulletEntityBase.h"
#include "src/battle/interfaces/IDamage.h"

namespace Platform {
class LineRenderer;
}

namespace GameLogic {

class PlayerEntity;
class DREnemySkill;

// Orbits its owner while homing is on (else a straight shot); hits one enemy per 0.5 s.
class AroundBullet : public BulletEntityBase {
public:
    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;
    bool Move(float deltaTime) override;

private:
    AroundBulletData* m_Data = nullptr;
    float m_Angle = 0.0f;
    float m_DamageInterval = 0.0f;
};

// A boss's wind column: a start clip, then it blows along a fixed direction, hitting each target
// in it once per second.
class BossWindBullet : public BulletEntityBase {
public:
    static constexpr float DamageInterver = 1.0f;
    static constexpr const char* StartClipName = "Anim_BossSkill_Wind_Start";

    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void LoadAsset() override;
    bool Move(float deltaTime) override;

private:
    Platform::Task<> LoadClips(Platform::ShowToken token, std::string mainClip);

    Platform::AnimationClipPtr m_StartClip;
    float m_StartTime = 0.0f;
    float m_DamageInterver = 0.0f;
    Platform::Vector3 m_Dir;
};

// An area that flies through enemies and may come back to the record's target.
class RangeFlyBullet : public BulletEntityBase {
public:
    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    bool EnemyDetect(float deltaTime) override;

    // False while shown, true once hidden: firing code polls it for a returning projectile.
    bool CompleteBack = false;

protected:
    RangeBulletData* m_Data = nullptr;
    bool m_IsBack = false;
};

// Sweeps an area while circling; every enemy may be hit again after half the lifetime and then
// after each full lifetime.
class CircleRangeBullet : public RangeFlyBullet {
public:
    void OnShow(Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    bool Move(float deltaTime) override;

private:
    float m_ClearTime = 0.0f;
};

// A blast that damages once (after the row's SpecialData seconds) and lives as long as its clip.
class ExplosionEntity : public BulletEntityBase {
public:
    static constexpr int ColliderBufferSize = 30;

    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void LoadAsset() override;
    bool Move(float /*deltaTime*/) override { return true; }

private:
    Platform::Task<> LoadClip(Platform::ShowToken token, std::string name);
    void Damage();

    float m_DamageTime = 0.0f;
};

// Flies out and, when its lifetime ends, flies back for one second towards the player's target.
class FocusBackBullet : public BulletEntityBase {
public:
    void OnShow(Platform::ShowRecord* userData) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    bool Move(float deltaTime) override;

    void SetIsBack(bool isBack, PlayerEntity* player);

private:
    bool m_CanBack = false;
    Platform::Vector3 m_EndPos;
    bool m_IsBacking = false;
    DamageRef m_Player;
};

// A seeker that grinds through enemies, hitting each at most once per frequency; it never ends on
// a hit, only by its lifetime.
class FollowBullet : public BulletEntityBase {
public:
    static constexpr float ContactRadius = 0.7f;

    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;
    bool Move(float deltaTime) override;
    bool EnemyDetect(float deltaTime) override;

private:
    struct CheckTime {
        DamageRef Enemy;
        float Time = 0.0f;
    };
    std::vector<CheckTime> m_Enemies;  // the enemies hit lately and the time until each may be hit again
    float m_SoundInterval = 0.0f;      // kept across shows
    FollowBulletData* m_Data = nullptr;
};

// A beam that sweeps forward and strikes everyone on its line once, in one frame.
class LaserRayBullet : public BulletEntityBase {
public:
    static constexpr float PerSecondMove = 8.0f;

    void OnShow(Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void LoadAsset() override;

private:
    float m_StartShootTime = 0.0f;
    Platform::Vector3 m_EntPos;
};

// Chain lightning from the player to up to 8 enemies within 10 units; a 0.5 s flash.
class LightningchaninBullet : public Entity {
public:
    static constexpr int MaxEnemyNumber = 8;
    static constexpr float Reach = 10.0f;

    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    int EnemyNumber() const { return m_EnemyNumber; }

private:
    struct Point {
        Platform::Transform* Trans = nullptr;
        DamageRef Holder;
        Platform::Vector3 Last;
        Platform::Vector3 Position();
    };
    BulletData* m_BulletData = nullptr;
    Platform::LineRenderer* m_Line = nullptr;
    Platform::MaterialPtr m_Mat;
    float m_Interval = 0.0f;
    int m_Index = 0;
    float m_ShowTime = 0.0f;
    std::array<Point, MaxEnemyNumber + 1> m_Points{};
    int m_EnemyNumber = 0;
};

// An elite enemy's slowing field: slows whoever stands in it, re-applied every 0.07 s.
class LowSpeedEntity : public Entity {
public:
    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    Platform::Task<> LoadClip(Platform::ShowToken token, std::string name);
    void HideSelf();

    BulletData* m_Data = nullptr;
    Platform::AnimationPlayer* m_AnimPlayer = nullptr;
    float m_Duration = 0.0f;
    std::vector<Platform::Collider2D*> m_Hits;
    const DREnemySkill* m_SkillConfig = nullptr;
    float m_InterverTime = -1.0f;
    Platform::AnimationClipPtr m_Clip;
    std::string m_ClipName;
    bool m_CompleteInit = false;
    bool m_LoadFailed = false;
    BuffValues m_BuffDatas;
};

// A resting area that pulses every SpecialData seconds.
class NotMoveBullet : public BulletEntityBase {
public:
    void OnShow(Platform::ShowRecord* userData) override;
    bool Move(float deltaTime) override;

private:
    float m_IntervalTime = 0.0f;
};

// Falls onto the spot where its target stood when shown; the impact lingers half a second.
class TargetPosBulletEntity : public BulletEntityBase {
public:
    void OnShow(Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    float m_DelayHideTime = 0.0f;
    Platform::Vector2 m_TargetPos;
    float m_FallTime = 0.0f;  // a faller that never lands ends after its lifetime
};

// Falls and ends with an impact clip, sometimes with a big explosion.
class TargetPosBulletEndAnimEntity : public BulletEntityBase {
public:
    static constexpr int NoBigExplosionRow = 2009;

    void OnShow(Platform::ShowRecord* userData) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    bool Move(float deltaTime) override;

private:
    void Land();
    void PlayEndClip(const std::string& name);

    Platform::Vector2 m_EndPos;
    float m_HideDelay = -1.0f;
    TargetPosBulletData* m_Data = nullptr;
    float m_FallTime = 0.0f;  // a faller that never lands ends after its lifetime
};

}  // namespace GameLogic
