#pragma once
// Short-lived pictures of the battle: timed effects at a point (VFXEntity), effects attached to
// another entity (ChildVFXEntity), buff markers (VFXBuffEntity) and clips that hide after a fixed
// time (DelayHideEntity), with their pooled show records.
//
// Every record comes from the reference pool through its Create and is released exactly once by the
// entity that showed it, in its hide hook. Clip loads complete on a later frame: each checks the
// show token it started with, so a load that completes after a hide (or a re-show) only unloads.
#include <string>

#include "platform/engine/physics/Vector2.h"
#include "platform/engine/scene/Animation.h"
#include "platform/tasks/Task.h"
#include "src/battle/Entity.h"

namespace Platform {
class AnimationPlayer;
class SpriteRenderer;
}  // namespace Platform

namespace GameLogic {

// Game-entity ids of the effect templates.
struct EffectEntityId {
    static constexpr int Common = 2001;      // generic effect; the record names the clip
    static constexpr int BuffMarker = 2002;
    static constexpr int SkillA = 2003;
    static constexpr int SkillB = 2004;
    static constexpr int BloodOnGround = 5001;
};

class EntityPoolData : public EntityData, public Platform::IReference {
public:
    static EntityPoolData* Create(Platform::Vector2 position, Platform::Quaternion rotation);
    void Clear() override {}

protected:
    void Fill(Platform::Vector2 position, Platform::Quaternion rotation) {
        m_Position = {position.X, position.Y, 0.0f};
        m_Rotation = rotation;
    }
};

class DelayHideEntityData : public EntityPoolData {
public:
    static DelayHideEntityData* Create(Platform::Vector2 position, float duration, Platform::Quaternion rotation,
                                       std::string animAsset);
    float Duration() const { return m_Duration; }
    const std::string& AnimAsset() const { return m_AnimAsset; }

private:
    float m_Duration = 0.0f;
    std::string m_AnimAsset;
};

class VFXData : public EntityData, public Platform::IReference {
public:
    // The caller sets position and rotation and shows it (game-entity 2001, group "VFX").
    static VFXData* Create(std::string animAsset, float duration);
    const std::string& AnimAssetName() const { return m_AnimAssetName; }
    float Duration() const { return m_Duration; }
    void Clear() override;

private:
    std::string m_AnimAssetName;
    float m_Duration = 0.0f;  // for looping clips only
};

class ChildData : public EntityData, public Platform::IReference {
public:
    static ChildData* Create(int parentId, std::string parentName);
    int ParentId() const { return m_ParentId; }
    const std::string& ParentName() const { return m_ParentName; }
    void Clear() override;

protected:
    void FillChild(int parentId, std::string parentName) {
        m_ParentId = parentId;
        m_ParentName = std::move(parentName);
    }
    int m_ParentId = 0;
    std::string m_ParentName;
};

class ChildVFXData : public ChildData {
public:
    // Shows the effect under the parent at once (started and not awaited).
    static void Create(std::string assetName, int parentId, Platform::Vector2 position,
                       Platform::Quaternion rotation = Platform::Quaternion::Identity(), float animSpeed = 1.0f);
    // The record alone, for callers that show it themselves (tests).
    static ChildVFXData* CreateData(std::string assetName, int parentId, Platform::Vector2 position,
                                    Platform::Quaternion rotation, float animSpeed);
    const std::string& AssetName() const { return m_AssetName; }
    float AnimSpeed() const { return m_AnimSpeed; }

private:
    std::string m_AssetName;
    float m_AnimSpeed = 1.0f;  // the longest play time in seconds
};

class VFXBuffEntity;

class VFXBuffEntityData : public ChildData {
public:
    // Shows the marker under the parent; completes with the marker (null when it could not be shown).
    static Platform::Task<VFXBuffEntity*> Create(int parentId, std::string assetName, bool isBefore,
                                                 Platform::Vector2 position, bool isAnim,
                                                 Platform::Quaternion rotation = Platform::Quaternion::Identity());
    static VFXBuffEntityData* CreateData(int parentId, std::string assetName, bool isBefore,
                                         Platform::Vector2 position, bool isAnim, Platform::Quaternion rotation);
    const std::string& AssetName() const { return m_AssetName; }
    bool IsBefore() const { return m_IsBefore; }
    bool IsAnim() const { return m_IsAnim; }

private:
    std::string m_AssetName;
    bool m_IsBefore = false;
    bool m_IsAnim = false;
};

// The clip an effect plays, loaded for one showing and unloaded when the entity hides.
class EffectClip {
public:
    // Loads the clip and keeps it. Completes with null when it is missing, or when the showing the
    // token stands for ended meanwhile (the clip is then unloaded at once and not kept).
    Platform::Task<Platform::AnimationClipPtr> Load(Platform::ShowToken token, std::string asset);
    // Unloads the kept clip (nothing when none) and forgets it.
    void Drop();

private:
    Platform::AnimationClipPtr m_Clip;
    std::string m_Name;
};

class VFXEntity : public Entity {
public:
    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;

    float RemainingTime() const { return m_Duration; }

private:
    Platform::Task<> LoadClip(Platform::ShowToken token, std::string asset);

    Platform::AnimationPlayer* m_AnimPlayer = nullptr;
    Platform::SpriteRenderer* m_Render = nullptr;
    VFXData* m_Data = nullptr;
    EffectClip m_Clip;
    float m_Duration = 0.0f;
};

class ChildEntity : public Entity {
public:
    void OnShow(Platform::ShowRecord* userData) override;
    void OnAttachTo(Platform::EntityLogic& parent, Platform::Transform& parentTransform,
                    Platform::ShowRecord* userData) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;

protected:
    ChildData* m_ChildData = nullptr;
};

class ChildVFXEntity : public ChildEntity {
public:
    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;

    float RemainingTime() const { return m_Duration; }

private:
    Platform::Task<> LoadClip(Platform::ShowToken token, std::string asset, float animSpeed);

    Platform::AnimationPlayer* m_AnimPlayer = nullptr;
    ChildVFXData* m_Data = nullptr;
    EffectClip m_Clip;
    float m_Duration = 0.0f;
};

class VFXBuffEntity : public ChildEntity {
public:
    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;

    // Replaces the marker's sprite by the sprite of that name.
    void SwitchSprite(const std::string& assetName);
    float ShowTime() const { return m_ShowTime; }

private:
    Platform::Task<> LoadClip(Platform::ShowToken token, std::string asset);

    VFXBuffEntityData* m_Data = nullptr;
    Platform::SpriteRenderer* m_Render = nullptr;
    Platform::AnimationPlayer* m_AnimPlayer = nullptr;
    EffectClip m_Clip;
    float m_ShowTime = -1.0f;
};

class DelayHideEntity : public Entity {
public:
    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;

    float RemainingTime() const { return m_Duration; }

private:
    Platform::Task<> LoadClip(Platform::ShowToken token, std::string asset);

    DelayHideEntityData* m_Data = nullptr;
    Platform::AnimationPlayer* m_AnimPlayer = nullptr;
    float m_Duration = 0.0f;
    EffectClip m_Clip;
};

}  // namespace GameLogic
