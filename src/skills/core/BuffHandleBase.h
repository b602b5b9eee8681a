#pragma once
// A timed, stackable state on a damageable entity: property values per floor, a damage-up, a
// periodic action and an attached visual effect. One class serves every buff; the granting skill
// passes in what the buff does.
//
// Ownership: a pooled record (Platform::ReferencePool). Its bearer keeps it in a buff table
// (BuffTable) and releases it (RemoveBuff) only after dropping it from that table, so a released
// buff is never reachable. A buff granted by a skill applies that skill's own property map, read
// while the handle lives, so a skill that recomputes its map changes the buff at the next
// aggregation; a buff without a granting skill keeps a copy of the values it was given. Its visual effect completes later:
// the routine checks that this buff is still the one it started for and that the bearer is still
// shown, and hides a late effect instead of attaching it to a recycled buff.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/physics/Vector2.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/ReferencePool.h"
#include "platform/tasks/Task.h"
#include "src/battle/interfaces/IDamage.h"

namespace GameLogic {

class SkillHandleBase;

class BuffHandleBase : public Platform::IReference {
public:
    using BuffAction = std::function<void(IDamage* bearer, int floor)>;
    // Shows a buff effect entity under the bearer entity (parentId) and completes with it, or null.
    using EffectShower = std::function<Platform::Task<Platform::EntityLogic*>(
        int parentId, std::string assetName, bool isBefore, Platform::Vector2 pos, bool isAnim)>;

    // How buff effects are shown: the battle's buff markers unless replaced (null shows none).
    static void SetEffectShower(EffectShower shower);

    // Takes a buff from the pool, inactive (floor 0) until AddBuff, and starts its type's effect.
    // datas may be null; with a skill it must be that handle's own map (it is not copied).
    static BuffHandleBase* Create(int id, IDamage* owner, BuffType buffType, const BuffValues* datas, float duration,
                                  SkillHandleBase* skill);

    virtual void AddBuff(int maxFloor);
    virtual void BuffUpdate(float deltaTime);
    // Ends the buff (re-aggregating the bearer unless forced) and releases it to the pool. Only for a
    // buff its bearer has just dropped from its table.
    virtual void RemoveBuff(bool forceRemove);
    void Clear() override;

    void SetAction(float actionTime, BuffAction action);
    int UpdateFloor(int add);
    void SetDamageUpValue(float value, PropertyType type);
    void DoBuffAction();
    // Adds value x floor of each property to the bearer, while active and its granting skill is enabled.
    void RefreshBuffProperty();
    void ShowBuffEffect(const std::string& assetName, bool isBefore, Platform::Vector2 pos, bool isAnim);
    // Replaces the property values (shared with the granting skill, else copied). Null drops them.
    void SetBuffDicValues(const BuffValues* datas);

    bool IsEnable = false;
    GameLogic::BuffType BuffType = GameLogic::BuffType::None;

    int Id() const { return m_Id; }
    IDamage* Owner() const { return m_Owner; }
    Platform::EntityLogic* BuffEntity() const;
    // The values per floor; none once the granting skill's handle is gone.
    const BuffValues* BuffDicValues() const;
    int BuffFloor() const { return m_BuffFloor; }
    int MaxFloor() const { return m_MaxFloor; }
    float Duration() const { return m_Duration; }
    float LeftTime() const { return m_LeftTime; }
    float BuffDamageUp() const { return m_BuffDamageUp; }
    PropertyType BuffDamageUpLimit() const { return m_BuffDamageUpLimit; }
    // Remaining over full time; 0 for a permanent buff.
    float GetLeftTimeRadio() const { return m_Duration > 0.0f ? m_LeftTime / m_Duration : 0.0f; }
    // The granting skill exists and is enabled.
    bool OwnerSkillEnabled() const;

private:
    void End(bool forceRemove);
    void HideEffect();
    static Platform::Task<> ShowEffectRoutine(std::weak_ptr<BuffHandleBase* const> self, uint64_t generation,
                                              Platform::ShowToken bearer, std::string assetName, bool isBefore,
                                              Platform::Vector2 pos, bool isAnim);

    IDamage* m_Owner = nullptr;
    int m_Id = 0;
    float m_Duration = 0.0f;
    float m_LeftTime = 0.0f;
    int m_BuffFloor = 0;
    int m_MaxFloor = 0;
    SkillHandleBase* m_OwnerSkill = nullptr;
    std::weak_ptr<const void> m_OwnerSkillLife;  // expires when the handle is destroyed
    bool m_HasOwnerSkill = false;
    std::optional<BuffValues> m_BuffDicValues;     // a copy: no granting skill to share with
    const BuffValues* m_SkillValues = nullptr;     // the granting skill's map, valid while it lives
    float m_ActionTime = 0.0f;
    BuffAction m_BuffAction;
    Platform::EntityLogic* m_Entity = nullptr;
    Platform::ShowToken m_EntityToken;
    std::string m_EntityAssetName;
    float m_BuffDamageUp = 0.0f;
    PropertyType m_BuffDamageUpLimit = PropertyType::None;
    float m_ActionInterval = 0.0f;
    uint64_t m_Generation = 0;  // grows at every Clear, so late completions can tell a recycled buff
    // Expires with the record itself (a pool may destroy waiting records).
    std::shared_ptr<BuffHandleBase* const> m_Self = std::make_shared<BuffHandleBase* const>(this);
};

}  // namespace GameLogic
