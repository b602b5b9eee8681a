/*
 * Turns a game entity id and a class name into a shown entity. The id is looked up in the config
 * table for its asset, the name in the class registry for a factory, and both must succeed before
 * the entity manager is asked to show anything. Throughout, the record has one owner: these
 * functions release it when a show fails before an entity took it, and afterwards it is the
 * entity's. So a caller must not release a pooled record itself after passing it in.
 */
#include "src/battle/EntityExtension.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/engine/Assets.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/ClassRegistry.h"

namespace GameLogic {

Platform::EntityLogicType EntityExtension::LogicType(std::string_view fullName) {
    Platform::EntityLogicType type;
    type.Name = std::string(fullName);
    const Platform::ClassInfo* info = ClassRegistry::Instance().Find(fullName);
    // A class that is unknown, can't be constructed or is no Entity gives a type with a name but
    // no factory. AssetToShow rejects it later and uses the name in its warning.
    if (info == nullptr || !info->CanConstruct() || !info->CanHoldAs<Entity>()) return type;
    type.Create = [info]() -> std::unique_ptr<Platform::EntityLogic> { return info->New<Entity>(); };
    return type;
}

void EntityExtension::ReleaseUntaken(EntityData* data) {
    // Needs m_Taken to be current: AssetToShow resets it and Entity::OnShow sets it.
    if (data != nullptr && !data->m_Taken) ReleaseEntityData(data);
}

std::string EntityExtension::AssetOf(int entityId, EntityData* data) {
    if (data == nullptr) {
        Platform::Log::Warning("Data is invalid.");
        return {};
    }
    const DRGameEntity* row = nullptr;
    try {
        row = ConfigSystem::Instance().Tables().DRGameEntityTable().GetOrDefault(entityId);
    } catch (const std::exception& e) {
        // A table that fails to load is logged and then treated like a missing row, so the
        // exception doesn't reach the caller and the record is still released.
        Platform::Log::Error("DRGameEntityTable: {0}", e.what());
    }
    if (row == nullptr) {
        Platform::Log::Warning("Can not load entity id '{0}' from data table.", entityId);
        return {};
    }
    return row->AssetName;
}

std::string EntityExtension::AssetToShow(int entityId, const Platform::EntityLogicType& logicType,
                                         EntityData* data) {
    // Pooled records come back with the flag of their last show. Left set, it would make a failed
    // show look taken, and the record would never be released.
    if (data != nullptr) data->m_Taken = false;
    std::string asset = AssetOf(entityId, data);
    // Warns about the logic only when the asset was found, as AssetOf has already logged the other
    // failure.
    if (!asset.empty() && !logicType.Valid())
        Platform::Log::Warning("Can not find entity logic '{0}' for entity id '{1}'.", logicType.Name, entityId);
    if (asset.empty() || !logicType.Valid()) {
        // An empty result therefore means the record has been dealt with, and callers return
        // without touching it.
        ReleaseUntaken(data);
        return {};
    }
    return asset;
}

Platform::Task<Entity*> EntityExtension::ShowBulletEntityAsync(Platform::EntityManager& entity, int entityId,
                                                               Platform::EntityLogicType logicType, EntityData* data) {
    return ShowEntityAsync(entity, entityId, BulletGroup, std::move(logicType), data);
}

Platform::Task<Entity*> EntityExtension::ShowSummonEntityAsync(Platform::EntityManager& entity, int entityId,
                                                               Platform::EntityLogicType logicType, EntityData* data) {
    return ShowEntityAsync(entity, entityId, SummonGroup, std::move(logicType), data);
}

Entity* EntityExtension::ShowSummonEntity(Platform::EntityManager& entity, int entityId,
                                          const Platform::EntityLogicType& logicType, EntityData* data) {
    return ShowEntitySync(entity, entityId, SummonGroup, logicType, data);
}

Platform::Task<Entity*> EntityExtension::ShowEnemyEntityAsync(Platform::EntityManager& entity, int entityId,
                                                              Platform::EntityLogicType logicType, EntityData* data) {
    return ShowEntityAsync(entity, entityId, EnemyGroup, std::move(logicType), data);
}

Platform::Task<Entity*> EntityExtension::ShowEntityAsync(Platform::EntityManager& entity, int entityId,
                                                         std::string group, Platform::EntityLogicType logicType,
                                                         EntityData* data) {
    // Has to run before the move of logicType below, since it checks the type and may log its
    // name.
    std::string asset = AssetToShow(entityId, logicType, data);
    if (asset.empty()) co_return nullptr;
    int serialId = entity.GenerateSerialId();
    Platform::EntityLogic* shown =
        co_await entity.ShowEntityAsync(serialId, std::move(logicType), std::move(asset), std::move(group), data);
    // A null result doesn't tell whether the entity got as far as its show hook; the taken flag
    // does, and a taken record is left alone here.
    if (shown == nullptr) ReleaseUntaken(data);
    co_return dynamic_cast<Entity*>(shown);
}

Entity* EntityExtension::ShowEntitySync(Platform::EntityManager& entity, int entityId, const std::string& group,
                                        const Platform::EntityLogicType& logicType, EntityData* data) {
    std::string asset = AssetToShow(entityId, logicType, data);
    if (asset.empty()) return nullptr;
    Platform::EntityLogic* shown = entity.ShowEntity(entity.GenerateSerialId(), logicType, asset, group, data);
    if (shown == nullptr) ReleaseUntaken(data);
    return dynamic_cast<Entity*>(shown);
}

Platform::Task<Platform::AnimationClipPtr> EntityExtension::LoadClipForShow(Platform::ShowToken token,
                                                                            std::string name) {
    Platform::AnimationClipPtr clip = co_await Platform::Assets::LoadClipAsync(name);
    // The token is checked after the wait because the showing may have ended meanwhile. Nobody
    // would then keep the clip, so it is unloaded here. The caller sees null both for this and for
    // a missing clip, and must ask the token to tell them apart.
    if (!token.IsAlive()) {
        if (clip) Platform::Assets::Unload(name);
        co_return nullptr;
    }
    co_return clip;
}

void EntityExtension::HideEntity(Platform::EntityManager& entity, Platform::EntityLogic& logic) {
    entity.HideEntity(logic.Id());
}

void EntityExtension::AttachEntity(Platform::EntityManager& entity, Platform::EntityLogic& logic, int ownerId,
                                   std::string_view parentTransformPath, Platform::ShowRecord* userData) {
    entity.AttachEntity(logic.Id(), ownerId, parentTransformPath, userData);
}

void EntityExtension::DetachEntity(Platform::EntityManager& entity, Platform::EntityLogic* /*parent*/, int childId,
                                   Platform::ShowRecord* userData) {
    // The child's id is enough to detach it, so the parent argument is ignored.
    entity.DetachEntity(childId, userData);
}

Entity* EntityExtension::GetGameEntity(Platform::EntityManager& entity, int serialId) {
    // An entity whose logic isn't derived from the game's Entity comes back as null, so callers
    // must test the result even for an id that is in use.
    return dynamic_cast<Entity*>(entity.GetEntity(serialId));
}

}  // namespace GameLogic
