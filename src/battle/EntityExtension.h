#pragma once
// Shows battle entities by game-entity id (the DRGameEntity row names the template asset) in the
// groups "Bullet", "Summon", "Enemy", "Map", "Other", "Role" and "VFX", and hides them.
//
// A show without a record, or of an id without a row, logs a warning and yields null; nothing is
// thrown to the caller. The asynchronous forms complete on a later frame with the shown logic.
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/framework/CodeModule.h"
#include "platform/engine/scene/Animation.h"
#include "platform/framework/EntityManager.h"
#include "platform/tasks/Task.h"
#include "src/battle/Entity.h"

namespace GameLogic {

class EntityExtension {
public:
    static constexpr const char* BulletGroup = "Bullet";
    static constexpr const char* SummonGroup = "Summon";
    static constexpr const char* EnemyGroup = "Enemy";
    static constexpr const char* MapGroup = "Map";
    static constexpr const char* OtherGroup = "Other";
    static constexpr const char* RoleGroup = "Role";
    static constexpr const char* VFXGroup = "VFX";

    // The logic class registered under a full name ("GameLogic.BulletEntityBase"); an invalid type
    // (no constructor) when the name is not registered as an Entity.
    static Platform::EntityLogicType LogicType(std::string_view fullName);
    template <class T>
    static Platform::EntityLogicType LogicType() {
        // The class's name is read from its type once, not demangled at every show.
        static const std::string name = Platform::TypeFullName(typeid(T));
        return Platform::EntityLogicType::Of<T>(name);
    }

    static Platform::Task<Entity*> ShowBulletEntityAsync(Platform::EntityManager& entity, int entityId,
                                                         Platform::EntityLogicType logicType, EntityData* data);
    static Platform::Task<Entity*> ShowSummonEntityAsync(Platform::EntityManager& entity, int entityId,
                                                         Platform::EntityLogicType logicType, EntityData* data);
    static Entity* ShowSummonEntity(Platform::EntityManager& entity, int entityId,
                                    const Platform::EntityLogicType& logicType, EntityData* data);
    static Platform::Task<Entity*> ShowEnemyEntityAsync(Platform::EntityManager& entity, int entityId,
                                                        Platform::EntityLogicType logicType, EntityData* data);

    template <class T>
    static Platform::Task<T*> ShowRoleEntityAsync(Platform::EntityManager& entity, int entityId, EntityData* data) {
        return ShowEntityAsync<T>(entity, entityId, RoleGroup, data);
    }
    template <class T>
    static Platform::Task<T*> ShowMapEntityAsync(Platform::EntityManager& entity, int entityId, EntityData* data) {
        return ShowEntityAsync<T>(entity, entityId, MapGroup, data);
    }
    template <class T>
    static Platform::Task<T*> ShowOtherEntityAsync(Platform::EntityManager& entity, int entityId, EntityData* data) {
        return ShowEntityAsync<T>(entity, entityId, OtherGroup, data);
    }
    template <class T>
    static Platform::Task<T*> ShowVFXEntityAsync(Platform::EntityManager& entity, int entityId, EntityData* data) {
        return ShowEntityAsync<T>(entity, entityId, VFXGroup, data);
    }

    // The common road of the shows with a logic-class argument.
    static Platform::Task<Entity*> ShowEntityAsync(Platform::EntityManager& entity, int entityId, std::string group,
                                                   Platform::EntityLogicType logicType, EntityData* data);
    // The common road of the typed shows.
    template <class T>
    static Platform::Task<T*> ShowEntityAsync(Platform::EntityManager& entity, int entityId, std::string group,
                                              EntityData* data) {
        Entity* shown = co_await ShowEntityAsync(entity, entityId, std::move(group), LogicType<T>(), data);
        co_return dynamic_cast<T*>(shown);
    }
    static Entity* ShowEntitySync(Platform::EntityManager& entity, int entityId, const std::string& group,
                                  const Platform::EntityLogicType& logicType, EntityData* data);
    template <class T>
    static void ShowEntity(Platform::EntityManager& entity, int entityId, const std::string& group, EntityData* data) {
        ShowEntitySync(entity, entityId, group, LogicType<T>(), data);
    }
    // Shows a template asset directly under a fresh serial id (no table lookup).
    template <class T>
    static Platform::Task<T*> ShowEntityAsync(Platform::EntityManager& entity, std::string assetName, std::string group,
                                              Platform::ShowRecord* userData) {
        Platform::EntityLogic* shown = co_await entity.ShowEntityAsync(entity.GenerateSerialId(), LogicType<T>(),
                                                                       std::move(assetName), std::move(group), userData);
        co_return dynamic_cast<T*>(shown);
    }

    static void HideEntity(Platform::EntityManager& entity, Platform::EntityLogic& logic);
    // Loads a clip for the showing the token stands for: null when it is missing, or when that
    // showing ended while it loaded (a clip that came too late is unloaded again).
    static Platform::Task<Platform::AnimationClipPtr> LoadClipForShow(Platform::ShowToken token, std::string name);
    static void AttachEntity(Platform::EntityManager& entity, Platform::EntityLogic& logic, int ownerId,
                             std::string_view parentTransformPath, Platform::ShowRecord* userData);
    static void DetachEntity(Platform::EntityManager& entity, Platform::EntityLogic* parent, int childId,
                             Platform::ShowRecord* userData);
    // The game entity of a serial id; null when none is shown.
    static Entity* GetGameEntity(Platform::EntityManager& entity, int serialId);

private:
    // A pooled record that no entity took (the show failed or was cancelled) goes back to its pool,
    // since the caller gave it up with the show.
    static void ReleaseUntaken(EntityData* data);
    // The template asset of a game-entity id, or empty (warning logged).
    static std::string AssetOf(int entityId, EntityData* data);
    // Readies the record for a show and gives the asset to show; empty (the record released) when the
    // id has no asset or the logic class is unknown.
    static std::string AssetToShow(int entityId, const Platform::EntityLogicType& logicType, EntityData* data);
};

}  // namespace GameLogic
