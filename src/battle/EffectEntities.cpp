/*
 * Runs the battle's short effects from pooled records that say what to show, where and for how
 * long. A show hook casts its record to the expected type and, unless the effect is a still
 * sprite, starts a clip load that it doesn't await. When the load completes in the same showing,
 * the clip is played, and for all but DelayHideEntity its length or the record sets the timer. The
 * update hook counts that timer down and hides the entity when it runs out; the hide hook then
 * gives back the clip and the record and resets the timer for the next show.
 */
#include "src/battle/EffectEntities.h"

#include "platform/core/Log.h"
#include "platform/engine/Assets.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/SpriteRenderer.h"
#include "src/battle/EntityExtension.h"

namespace GameLogic {

namespace {
using Platform::ReferencePool;

// The shown test lets several places ask for a hide (a failed show, a finished load, the
// countdown) without hiding an entity that is already hidden.
void HideSelf(Platform::EntityLogic& entity) {
    if (entity.IsShown()) Platform::EntityManager::Instance().HideEntity(entity.Id());
}

// Counts a countdown down; true when this frame ran it out.
bool CountDown(float& time, float deltaTime) {
    // A time of 0 or less means that no countdown runs, so the end is reported once only. With
    // 0.05 left and frames of 0.016 the time goes 0.034, 0.018, 0.002, -0.014: the fourth frame
    // returns true and the fifth returns false.
    if (time <= 0.0f) return false;
    time -= deltaTime;
    return time <= 0.0f;
}
}  // namespace

// ---- EffectClip ----

Platform::Task<Platform::AnimationClipPtr> EffectClip::Load(Platform::ShowToken token, std::string asset) {
    // The name is passed as a copy, because it is still needed below as the key for the later
    // unload. A null result also covers a showing that has ended, so the members are written only
    // while the showing that asked is still on.
    Platform::AnimationClipPtr clip = co_await EntityExtension::LoadClipForShow(token, asset);
    if (clip) {
        m_Clip = clip;
        m_Name = std::move(asset);
    }
    co_return clip;
}

// Works from its own stored name, so it needs no record and may run after the record was released.
// A clip that never arrived left the name empty, and a second call finds it empty too, so one load
// is unloaded once.
void EffectClip::Drop() {
    if (!m_Name.empty()) Platform::Assets::Unload(m_Name);
    m_Clip.reset();
    m_Name.clear();
}

EntityPoolData* EntityPoolData::Create(Platform::Vector2 position, Platform::Quaternion rotation) {
    auto* data = ReferencePool::Acquire<EntityPoolData>();
    data->Fill(position, rotation);
    return data;
}

// Writes position, rotation, duration and clip name on each call. This matters because the
// inherited Clear does nothing: a field added here without being set would carry over from the
// record's previous use.
DelayHideEntityData* DelayHideEntityData::Create(Platform::Vector2 position, float duration,
                                                 Platform::Quaternion rotation, std::string animAsset) {
    auto* data = ReferencePool::Acquire<DelayHideEntityData>();
    data->Fill(position, rotation);
    data->m_Duration = duration;
    data->m_AnimAsset = std::move(animAsset);
    return data;
}

VFXData* VFXData::Create(std::string animAsset, float duration) {
    auto* data = ReferencePool::Acquire<VFXData>();
    data->m_AnimAssetName = std::move(animAsset);
    data->m_Duration = duration;
    return data;
}

// The position is reset neither here nor in Create, so a recycled record keeps its last one until
// the caller sets it. The duration needs no reset, since Create overwrites it.
void VFXData::Clear() {
    m_AnimAssetName.clear();
    m_Rotation = Platform::Quaternion::Identity();
}

ChildData* ChildData::Create(int parentId, std::string parentName) {
    auto* data = ReferencePool::Acquire<ChildData>();
    data->FillChild(parentId, std::move(parentName));
    return data;
}

// Parent id and name are overwritten by FillChild on the next use; the rotation is not set by
// ChildData::Create and so has to go back to identity here.
void ChildData::Clear() { m_Rotation = Platform::Quaternion::Identity(); }

// Position and rotation are relative to the parent: ChildEntity applies them as local values once
// it is attached.
ChildVFXData* ChildVFXData::CreateData(std::string assetName, int parentId, Platform::Vector2 position,
                                       Platform::Quaternion rotation, float animSpeed) {
    auto* data = ReferencePool::Acquire<ChildVFXData>();
    data->FillChild(parentId, {});
    data->m_Position = {position.X, position.Y, 0.0f};
    data->m_Rotation = rotation;
    data->m_AssetName = std::move(assetName);
    data->m_AnimSpeed = animSpeed;
    return data;
}

void ChildVFXData::Create(std::string assetName, int parentId, Platform::Vector2 position,
                          Platform::Quaternion rotation, float animSpeed) {
    ChildVFXData* data = CreateData(std::move(assetName), parentId, position, rotation, animSpeed);
    // The record passes to the show here and must not be used afterwards. The caller gets no
    // result, so it can't tell whether the effect appeared.
    Platform::Forget(EntityExtension::ShowVFXEntityAsync<ChildVFXEntity>(Platform::EntityManager::Instance(),
                                                                         EffectEntityId::Common, data),
                     "ChildVFXData.Create");
}

VFXBuffEntityData* VFXBuffEntityData::CreateData(int parentId, std::string assetName, bool isBefore,
                                                 Platform::Vector2 position, bool isAnim,
                                                 Platform::Quaternion rotation) {
    auto* data = ReferencePool::Acquire<VFXBuffEntityData>();
    data->FillChild(parentId, {});
    data->m_Position = {position.X, position.Y, 0.0f};
    data->m_Rotation = rotation;
    data->m_AssetName = std::move(assetName);
    data->m_IsBefore = isBefore;
    data->m_IsAnim = isAnim;
    return data;
}

Platform::Task<VFXBuffEntity*> VFXBuffEntityData::Create(int parentId, std::string assetName, bool isBefore,
                                                         Platform::Vector2 position, bool isAnim,
                                                         Platform::Quaternion rotation) {
    VFXBuffEntityData* data = CreateData(parentId, std::move(assetName), isBefore, position, isAnim, rotation);
    // This is no coroutine itself: the record is filled before the call returns, and the task of
    // the show is handed straight to the caller.
    return EntityExtension::ShowVFXEntityAsync<VFXBuffEntity>(Platform::EntityManager::Instance(),
                                                              EffectEntityId::BuffMarker, data);
}

// ---- VFXEntity ----

void VFXEntity::OnInit(Platform::ShowRecord* userData) {
    Entity::OnInit(userData);
    // Looked up once per object and kept across shows. Either may be null for a template without
    // that component, which is why the uses below test for it.
    m_AnimPlayer = Object().GetComponentInChildren<Platform::AnimationPlayer>(true);
    m_Render = Object().GetComponentInChildren<Platform::SpriteRenderer>(true);
}

void VFXEntity::OnShow(Platform::ShowRecord* userData) {
    Entity::OnShow(userData);
    m_Data = dynamic_cast<VFXData*>(userData);
    // Zero keeps the countdown at rest while the clip loads, so a slow load doesn't shorten the
    // effect.
    m_Duration = 0.0f;
    if (m_Data == nullptr) {
        Platform::Log::Error("VFXEntity: the record is not a VFXData.");
        HideSelf(*this);
        return;
    }
    Platform::Forget(LoadClip(Token(), m_Data->AnimAssetName()), "VFXEntity.LoadClip");
}

Platform::Task<> VFXEntity::LoadClip(Platform::ShowToken token, std::string asset) {
    Platform::AnimationClipPtr clip = co_await m_Clip.Load(token, std::move(asset));
    // Must come before any use of the members: after a hide m_Data is null, and after a re-show it
    // belongs to another showing.
    if (!token.IsAlive()) co_return;
    if (!clip) {
        // With the timer still at 0 the update would never hide the entity, so a missing clip has
        // to end the showing here.
        HideSelf(*this);
        co_return;
    }
    // A clip of 0.8 seconds that doesn't loop gives 0.8, whatever the record says; a looping one
    // with a record duration of 3 gives 3. A looping clip with a duration of 0 or less starts no
    // countdown and stays until something else hides it.
    m_Duration = clip->Loop ? m_Data->Duration() : clip->Length;
    if (m_AnimPlayer) m_AnimPlayer->Play(clip);
}

void VFXEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (CountDown(m_Duration, elapseSeconds)) HideSelf(*this);
}

void VFXEntity::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    Entity::OnHide(isShutdown, userData);
    // The member is cleared before the release, so the entity holds no pointer to a record that
    // the pool may hand out again. It is null when the show got a record of the wrong type.
    VFXData* data = m_Data;
    m_Data = nullptr;
    m_Clip.Drop();
    if (data) ReferencePool::Release(data);
    // Otherwise the object's next show would start with the last picture of this one while its own
    // clip loads.
    if (m_Render) m_Render->ClearSprite();
    m_Duration = 0.0f;
}

// ---- ChildEntity ----

void ChildEntity::OnShow(Platform::ShowRecord* userData) {
    Entity::OnShow(userData);
    // Set before the attach below, because OnAttachTo reads the pose from it. Parent id 0 means no
    // parent: the entity stays where Entity::OnShow placed it.
    m_ChildData = dynamic_cast<ChildData*>(userData);
    if (m_ChildData == nullptr || m_ChildData->ParentId() == 0) return;
    // A parent hidden before this show completed leaves nothing to attach to: a marker would
    // otherwise float where it was left, for ever.
    if (!Platform::EntityManager::Instance().AttachEntity(Id(), m_ChildData->ParentId(), m_ChildData->ParentName(),
                                                          userData))
        HideSelf(*this);
}

void ChildEntity::OnAttachTo(Platform::EntityLogic& parent, Platform::Transform& parentTransform,
                             Platform::ShowRecord* userData) {
    Entity::OnAttachTo(parent, parentTransform, userData);
    if (m_ChildData == nullptr) return;
    // Entity::OnShow wrote the same values before there was a parent. Writing them again after the
    // attach makes them an offset from the parent transform.
    CachedTransform().SetLocalPosition(m_ChildData->Position());
    CachedTransform().SetLocalRotation(m_ChildData->Rotation());
}

void ChildEntity::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    Entity::OnHide(isShutdown, userData);
    ChildData* data = m_ChildData;
    m_ChildData = nullptr;
    // The one release for all child entities. Derived classes keep a second, typed pointer to the
    // same record and must only clear it, or the record would go back to the pool twice.
    if (data) ReferencePool::Release(data);
}

// ---- ChildVFXEntity ----

void ChildVFXEntity::OnInit(Platform::ShowRecord* userData) {
    ChildEntity::OnInit(userData);
    m_AnimPlayer = Object().GetComponentInChildren<Platform::AnimationPlayer>(true);
}

void ChildVFXEntity::OnShow(Platform::ShowRecord* userData) {
    ChildEntity::OnShow(userData);
    m_Data = dynamic_cast<ChildVFXData*>(userData);
    m_Duration = 0.0f;
    if (m_Data == nullptr) {
        Platform::Log::Error("ChildVFXEntity: the record is not a ChildVFXData.");
        HideSelf(*this);
        return;
    }
    Platform::Forget(LoadClip(Token(), m_Data->AssetName(), m_Data->AnimSpeed()), "ChildVFXEntity.LoadClip");
}

// The play time is passed by value, so the record isn't needed after the wait. A clip of 2 seconds
// with a play time of 0.5 plays at speed 4; one of 0.4 seconds with a play time of 1 keeps speed
// 1, as clips are never slowed down.
Platform::Task<> ChildVFXEntity::LoadClip(Platform::ShowToken token, std::string asset, float animSpeed) {
    Platform::AnimationClipPtr clip = co_await m_Clip.Load(token, std::move(asset));
    if (!token.IsAlive()) co_return;
    if (!clip) {
        HideSelf(*this);
        co_return;
    }
    m_Duration = clip->Length;
    // A clip longer than the play time is sped up to end within it; a play time of 0 or less would
    // divide by zero, so the clip then plays at its own speed.
    float speed = (animSpeed > 0.0f && clip->Length > animSpeed) ? clip->Length / animSpeed : 1.0f;
    if (m_AnimPlayer) m_AnimPlayer->Play(clip, speed);
}

void ChildVFXEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ChildEntity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (CountDown(m_Duration, elapseSeconds)) HideSelf(*this);
}

void ChildVFXEntity::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    // The base releases the record that m_Data points to, so nothing after this call may read
    // through m_Data.
    ChildEntity::OnHide(isShutdown, userData);
    m_Clip.Drop();
    m_Data = nullptr;
    m_Duration = 0.0f;
}

// ---- VFXBuffEntity ----

void VFXBuffEntity::OnInit(Platform::ShowRecord* userData) {
    ChildEntity::OnInit(userData);
    m_Render = Object().GetComponentInChildren<Platform::SpriteRenderer>(true);
    m_AnimPlayer = Object().GetComponentInChildren<Platform::AnimationPlayer>(true);
}

void VFXBuffEntity::OnShow(Platform::ShowRecord* userData) {
    ChildEntity::OnShow(userData);
    m_Data = dynamic_cast<VFXBuffEntityData*>(userData);
    // A negative time means no limit. It stays so for still sprites, looping clips and failed
    // loads, which all remain until the marker is hidden from elsewhere.
    m_ShowTime = -1.0f;
    if (m_Data == nullptr) {
        Platform::Log::Error("VFXBuffEntity: the record is not a VFXBuffEntityData.");
        HideSelf(*this);
        return;
    }
    if (m_Render) m_Render->SetSortingOrder(m_Data->IsBefore() ? 201 : 199);
    // For a still marker the asset name is that of a sprite, not of a clip; m_Clip stays empty and
    // no load is started.
    if (!m_Data->IsAnim()) {
        SwitchSprite(m_Data->AssetName());
        return;
    }
    Platform::Forget(LoadClip(Token(), m_Data->AssetName()), "VFXBuffEntity.LoadClip");
}

Platform::Task<> VFXBuffEntity::LoadClip(Platform::ShowToken token, std::string asset) {
    Platform::AnimationClipPtr clip = co_await m_Clip.Load(token, std::move(asset));
    if (!token.IsAlive()) co_return;
    if (!clip) co_return;  // shows nothing and stays until its owner hides it
    // Only a clip that ends by itself limits the marker's life: one of 1.5 seconds hides it 1.5
    // seconds after the load, not after the show.
    if (!clip->Loop) m_ShowTime = clip->Length;
    if (m_AnimPlayer) m_AnimPlayer->Play(clip);
}

void VFXBuffEntity::SwitchSprite(const std::string& assetName) {
    if (m_Render) m_Render->SetSpriteByName(assetName);
}

void VFXBuffEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ChildEntity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (CountDown(m_ShowTime, elapseSeconds)) HideSelf(*this);
}

void VFXBuffEntity::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    ChildEntity::OnHide(isShutdown, userData);
    m_Clip.Drop();
    if (m_Render) m_Render->ClearSprite();
    m_Data = nullptr;
    m_ShowTime = -1.0f;
}

// ---- DelayHideEntity ----

void DelayHideEntity::OnInit(Platform::ShowRecord* userData) {
    Entity::OnInit(userData);
    m_AnimPlayer = Object().GetComponentInChildren<Platform::AnimationPlayer>(true);
}

void DelayHideEntity::OnShow(Platform::ShowRecord* userData) {
    Entity::OnShow(userData);
    m_Data = dynamic_cast<DelayHideEntityData*>(userData);
    if (m_Data == nullptr) {
        Platform::Log::Error("DelayHideEntity: the record is not a DelayHideEntityData.");
        m_Duration = 0.0f;
        HideSelf(*this);
        return;
    }
    // The time runs from the show, before the clip is there, so loading counts against it: with a
    // duration of 2 and a load of 0.5 seconds the clip is seen for 1.5. A duration of 0 or less
    // never hides the entity by itself.
    m_Duration = m_Data->Duration();
    Platform::Forget(LoadClip(Token(), m_Data->AnimAsset()), "DelayHideEntity.LoadClip");
}

Platform::Task<> DelayHideEntity::LoadClip(Platform::ShowToken token, std::string asset) {
    Platform::AnimationClipPtr clip = co_await m_Clip.Load(token, std::move(asset));
    if (!token.IsAlive()) co_return;
    if (!clip) co_return;  // shows nothing; still hides after its duration
    if (m_AnimPlayer) m_AnimPlayer->Play(clip);
}

void DelayHideEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (CountDown(m_Duration, elapseSeconds)) HideSelf(*this);
}

void DelayHideEntity::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    Entity::OnHide(isShutdown, userData);
    DelayHideEntityData* data = m_Data;
    m_Data = nullptr;
    if (data) ReferencePool::Release(data);
    m_Clip.Drop();
    m_Duration = 0.0f;
}

}  // namespace GameLogic
