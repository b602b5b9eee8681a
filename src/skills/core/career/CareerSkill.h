#pragma once
// What every career skill handle shares: its runes (the skill-tree nodes and the skills granted by
// equipment) looked up at their levels, the on-hit actions the runes add, the hit, tick and buff
// shapes of a skill, the pull of enemies toward a point and the role's health ratio. A handle keeps
// one CareerRunes and holds only what makes it different.
//
// A refresh runs: the base reset (ClearEffect, which empties the runes' actions), the handle's fixed
// settings, the root runes through Apply (a rune applies its children inside its own Apply, so a
// rune that does not apply skips its subtree), then SendSkillUpdateEffect.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/LargeNumber.h"
#include "platform/framework/EventBus.h"
#include "platform/engine/physics/Vector2.h"
#include "platform/engine/scene/Vector3.h"
#include "platform/framework/EventBus.h"
#include "platform/tasks/Task.h"
#include "src/battle/interfaces/IDamage.h"
#include "src/config/ConfigRows.h"
#include "src/skills/core/BuffHandleBase.h"

namespace Platform {
class EntityLogic;
class Transform;
}

namespace GameLogic {

class ActiveSkillHandleBase;
class DamageData;
class DRCareer;
class RoleCareerBase;
class VFXEntity;
class IRoleCareer;
class SkillHandleBase;

enum class RuneKind {
    Talent,     // an enabled entry of the role's skill data, at its level
    Equipment,  // an entry of the equipment skills, at the level stored there
};

struct Rune {
    const DRSkill* Row = nullptr;
    int Level = 0;
};

class CareerRunes {
public:
    using HitAction = std::function<void(IDamage* hurt, DamageData* data)>;

    // The rune's level when the role has it now (talent: learned and enabled), else nullopt.
    static std::optional<int> LevelOf(int id, RuneKind kind);
    // The rune when it applies now; a missing row is logged with the id and gives nullopt.
    static std::optional<Rune> Find(int id, RuneKind kind);
    // SkillValues element level - 1; a level outside the row is logged with the row id.
    static std::optional<float> Value(const DRSkill& row, int level);
    static std::optional<float> Value(const Rune& rune) { return Value(*rune.Row, rune.Level); }
    // SkillEntity read as an integer; text that is not one is logged with the row id.
    static std::optional<int> EntityNumber(const DRSkill& row);
    // A divisor from a column: zero is logged with the row id and the column and gives nullopt.
    static std::optional<float> Divisor(const DRSkill& row, float value, const char* column);

    // Runs apply when the rune applies; apply does the rune's work and then its children's Apply.
    bool Apply(int id, RuneKind kind, const std::function<void(const Rune&)>& apply) const;
    // As Apply, handing over the rune's row and value; a rune without a value at its level is
    // skipped with its subtree (logged).
    template <class F>
    bool ApplyValue(int id, RuneKind kind, F&& apply) const {
        bool applied = false;
        Apply(id, kind, [&](const Rune& rune) {
            if (std::optional<float> v = Value(rune)) {
                apply(*rune.Row, *v);
                applied = true;
            }
        });
        return applied;
    }

    // On-hit actions run in the order they were added; a rune adding again replaces its own.
    void AddHitAction(int runeId, HitAction action);
    bool HasHitAction(int runeId) const;
    // Only hits with damage above 0: a dodged hit runs nothing.
    void RunHitActions(IDamage* hurt, DamageData* data) const;
    void ClearHitActions() { m_HitActions.clear(); }

private:
    std::vector<std::pair<int, HitAction>> m_HitActions;
};

// The hit shapes of a skill.
namespace SkillHit {

// A direct hit: amount from the role, the general type (melee strike or shot), then the skill's
// own type, extra factors, DoDamage. Nothing on a null or dead target.
void Direct(IDamage* role, IDamage* target, const Platform::LargeNumber& amount, PropertyType general,
            PropertyType own, int skillId, float extraFactor = 1.0f, Platform::Vector2 hitPos = {});
// A damage-over-time tick: attack x factor x floor of the element, raised by the element's
// damage-up property in percent (not raised with None); skill id -1 so that it triggers no on-hit
// action.
void Tick(IDamage* role, IDamage* bearer, float factor, int floor, PropertyType element, PropertyType elementUp);

// A self buff at a cast: id and timings of the row, the handle's map, icon from the row.
BuffHandleBase* SelfBuff(IDamage* role, const DRSkill& row, const BuffValues* values, SkillHandleBase* skill);
// A mark: the target takes more damage, perFloor per floor, of one type or every type (None).
BuffHandleBase* Mark(IDamage* target, const DRSkill& row, float perFloor, PropertyType type);
// A damage-over-time buff granted by the handle, ticking every second.
BuffHandleBase* OverTime(IDamage* target, const DRSkill& row, BuffType type, SkillHandleBase* skill,
                         BuffHandleBase::BuffAction tick);

// A cast that pays its energy and starts its cooldown without announcing itself.
void PayQuietly(ActiveSkillHandleBase& handle, IRoleCareer* career);

// An effect entity that lasts one play of its clip; completes with it, or null when it was not shown.
Platform::Task<VFXEntity*> ShowEffect(int entityId, std::string clip, Platform::Vector3 position,
                                      Platform::Quaternion rotation);
// The rotation of an effect as the role faces: mirrored about the vertical axis when facing left.
Platform::Quaternion FaceRotation(int face);

// The plane position of a transform; the origin without one.
Platform::Vector2 PositionOf(Platform::Transform* transform);

// The career row of the role in play, or null (logged).
const DRCareer* RoleCareerRow();
// A hit of the basic attack of that career, with damage (a dodged hit has none).
bool IsBasicAttackHit(const RoleCareerBase* career, const DamageData* data);
// A hit the owner entity dealt (any of its skills, its basic attacks, its ticks).
bool IsOwnHit(const Platform::EntityLogic* owner, const DamageData* data);
// A hit that takes health: its damage is above 0 (a dodged hit carries 0).
bool HasDamage(const DamageData* data);
// An own hit that takes health.
bool IsOwnDamage(const Platform::EntityLogic* owner, const DamageData* data);
// A hit the role takes: its victim is the role's own entity.
bool IsHitTaken(const IDamage* role, const IDamage* hurt);
// Multiplies the hit's damage by factor in place (1 leaves it as it is).
void Scale(DamageData* data, float factor);

// Adds value to the role's base property table by the property's stacking rule, as a property
// refresh does. Nothing without a role in play (logged).
void AddRoleProperty(PropertyType type, float value);

}  // namespace SkillHit

// Enemies drawn toward a point for a while: bosses are never pulled, the dead drop out, and the
// role's death empties the list.
class PullIn {
public:
    void Add(IDamage* enemy);
    void Start(float time) { m_LeftTime = time; }
    // One smooth-damp step of every living enemy toward target while the pull time lasts.
    void Update(float deltaTime, Platform::Vector2 target, float smoothTime, bool roleDead);
    void Clear() { m_Pulled.clear(); m_LeftTime = 0.0f; }
    size_t Count() const { return m_Pulled.size(); }
    bool Contains(IDamage* enemy) const;

private:
    std::vector<std::pair<IDamage*, Platform::Vector2>> m_Pulled;  // enemy, its velocity
    float m_LeftTime = 0.0f;
};

// One event a handle listens to with one of its methods while it is in use (Listen(true) at its
// start, Listen(false) at its end); it stops listening when destroyed.
template <class Owner, class... Args>
class EventHook {
public:
    using Method = void (Owner::*)(Args...);
    EventHook(int eventId, Owner* owner, Method method) : m_Id(eventId), m_Owner(owner), m_Method(method) {}
    ~EventHook() { Off(); }
    EventHook(const EventHook&) = delete;
    EventHook& operator=(const EventHook&) = delete;
    void On() {
        if (!m_On) m_On = Platform::EventBus::Instance().Subscribe(m_Id, m_Owner, m_Method);
    }
    // Only unsubscribes, so a destructor needs no complete payload types.
    void Off() {
        if (m_On) Platform::EventBus::Instance().Unsubscribe(m_Id, m_Owner, m_Method);
        m_On = false;
    }
    void Listen(bool on) { on ? On() : Off(); }

private:
    int m_Id;
    Owner* m_Owner;
    Method m_Method;
    bool m_On = false;
};

// A handle's listener for one more bus event: while bound, each send of the event calls the
// handler with its payload; unbound by Unbind or when the hook goes.
template <class... Args>
class EventBinding {
public:
    explicit EventBinding(int eventId) : m_EventId(eventId) {}
    ~EventBinding() { Unbind(); }
    EventBinding(const EventBinding&) = delete;
    EventBinding& operator=(const EventBinding&) = delete;
    void Bind(std::function<void(Args...)> handler) {
        m_Handler = std::move(handler);
        if (!m_Bound) m_Bound = Platform::EventBus::Instance().Subscribe(m_EventId, this, &EventBinding::On);
    }
    void Unbind() {
        if (m_Bound) Platform::EventBus::Instance().Unsubscribe(m_EventId, this, &EventBinding::On);
        m_Bound = false;
        m_Handler = nullptr;
    }

private:
    void On(Args... args) {
        if (m_Handler) m_Handler(args...);
    }
    int m_EventId;
    bool m_Bound = false;
    std::function<void(Args...)> m_Handler;
};

// A timer that fires once it falls below 0 and then starts again from its restart value.
class Countdown {
public:
    explicit Countdown(float start = 0.0f) : m_Left(start) {}
    // Counts dt down; true when the timer went below 0, and then it restarts from restart.
    bool Tick(float deltaTime, float restart) {
        m_Left -= deltaTime;
        if (m_Left >= 0.0f) return false;
        m_Left = restart;
        return true;
    }
    void Set(float left) { m_Left = left; }
    float Left() const { return m_Left; }

private:
    float m_Left;
};

// The role's health over its maximum, 0 until the first health event.
class HealthRatio {
public:
    HealthRatio();
    ~HealthRatio();
    HealthRatio(const HealthRatio&) = delete;
    HealthRatio& operator=(const HealthRatio&) = delete;
    float Value() const { return m_Value; }
    // A health event came since it was made.
    bool Received() const { return m_Received; }

private:
    void OnHealth(float value) {
        m_Value = value;
        m_Received = true;
    }
    float m_Value = 0.0f;
    bool m_Received = false;
};

}  // namespace GameLogic

namespace GameLogic {

// A basic-attack handle's link to its career's basic attack: the handle casts on every
// OnBasicAttackEventId while bound and enabled.
class BasicAttackHook {
public:
    BasicAttackHook() = default;
    ~BasicAttackHook() { Unbind(); }
    BasicAttackHook(const BasicAttackHook&) = delete;
    BasicAttackHook& operator=(const BasicAttackHook&) = delete;
    void Bind(std::function<void()> cast);
    void Unbind();
    // The handle's start: bound, the active base start, its property map made.
    void Init(ActiveSkillHandleBase& handle, Platform::EntityLogic* owner, int skillId, int level,
              std::unique_ptr<BuffValues>& buffDatas);
    // The handle's end: unbound, the active base end, the career's ratio back to 1.
    void Release(ActiveSkillHandleBase& handle, RoleCareerBase* career);
    // The career fields every basic-attack handle owns, back to their defaults (no skill id yet).
    static void ResetCareer(RoleCareerBase& career);

private:
    void OnBasicAttack() {
        if (m_Cast) m_Cast();
    }
    std::function<void()> m_Cast;
    bool m_Bound = false;
};

}  // namespace GameLogic
