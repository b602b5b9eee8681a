#pragma once
// The pieces every ranged and caster skill handle is built from: strict rune reads whose data
// errors end the handle's refresh, the on-hit action list, the shapes of a volley (spaced shots,
// fans, rings), projectile records and their shows, the hit paths (follow-up hits, damage ticks),
// buffs and marks on targets, timed routines that stop with their handle, and tables of entities
// keyed by serial id. The handle bases that use them are in RangedSkill.h.
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/LargeNumber.h"
#include "platform/engine/physics/Vector2.h"
#include "platform/tasks/Task.h"
#include "src/battle/BulletData.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class Entity;
class RoleCareerBase;
class SkillHandleBase;

// Bad table data met while a handle refreshes (a missing rune row, a level beyond SkillValues, a
// non-integer SkillEntity, a zero divisor, two actions under one key). The handle's refresh stops
// where it was thrown and logs the skill and the rune; the other handles refresh on.
class SkillDataError : public std::runtime_error {
public:
    SkillDataError(int runeId, const std::string& what) : std::runtime_error(what), RuneId(runeId) {}
    int RuneId;
};

// Runes read strictly: every data error throws SkillDataError.
class RangedRunes : public CareerRunes {
public:
    // Runs apply when the role has the rune (talent: learned and enabled; equipment: worn) and its
    // row exists; apply runs the rune's children itself, so a rune that does not apply skips them.
    bool Apply(int id, RuneKind kind, const std::function<void(const Rune&)>& apply) const;
    bool Talent(int id, const std::function<void(const Rune&)>& apply) const {
        return Apply(id, RuneKind::Talent, apply);
    }
    bool Equipment(int id, const std::function<void(const Rune&)>& apply) const {
        return Apply(id, RuneKind::Equipment, apply);
    }

    // The value column at the rune's level.
    static float Value(const Rune& rune);
    // The value column at a level of a row (a handle's own row at its level).
    static float Value(const DRSkill& row, int level);
    // The first entry of the value column, whatever the level.
    static float First(const DRSkill& row);
    // SkillEntity as an integer (a projectile or effect row).
    static int EntityId(const DRSkill& row);
    // A column value that divides: zero is an error.
    static float Divisor(const DRSkill& row, float value, const char* column);

    // An on-hit action under the rune's own id; a second action under one id is an error.
    void AddAction(const Rune& rune, HitAction action);
    // An action stored under the rune named in the row's EffectSkillId: it takes the place of the
    // action stored there, or goes last when there is none.
    void ReplaceAction(const Rune& rune, HitAction action);
};

// Runs a handle's refresh steps; a data error is logged with the skill and the rune and ends them.
// Returns false when it stopped on an error.
bool RunRefresh(const DRSkill* skill, const std::function<void()>& steps);

// The geometry of volleys. Angles are degrees, counter-clockwise for positive values.
namespace Volley {
Platform::Vector2 Rotate(Platform::Vector2 v, float degrees);
// v / |v|, or zero for a length of 0.00001 or less.
Platform::Vector2 Unit(Platform::Vector2 v);
// The unit perpendicular (-y, x) / |d|, zero for a near-zero d: the side of a line of fire.
Platform::Vector2 Side(Platform::Vector2 d);
// The angle between two shots of a fan spread over totalAngle: 0 for a fan of fewer than two.
float FanStep(float totalAngle, int count);
// The middle shot of a fan, counted from 1: ceil(count / 2).
int FanCenter(int count);
// The turn of shot index (from 0) of a fan whose middle shot is center.
float FanTurn(float step, int index, int center);
// Shot index of a ring of count shots, starting at startAngle, around the axis direction.
Platform::Vector2 RingDir(int index, int count, float startAngle, Platform::Vector2 axis);
}  // namespace Volley

// What a shot is made of: the caller fills these, the record adds the owner's bonuses.
struct ShotSpec {
    Platform::Vector2 Start;
    Platform::Vector2 Dir{1.0f, 0.0f};
    Platform::LargeNumber Damage;
    PropertyType Type = PropertyType::RemoteDamage;
    float Duration = BulletData::BulletDuration;
    IDamage* Target = nullptr;
    int SkillId = -1;
};

// Projectile records on the enemy layers, owned by the role, and their shows.
namespace Shot {
// The DRBullet row, or null (logged with the skill id asking for it).
const DRBullet* Row(int bulletId, int skillId);
BulletData* Straight(const DRBullet& row, IDamage* owner, const ShotSpec& spec);
AroundBulletData* Orbit(const DRBullet& row, IDamage* owner, const ShotSpec& spec);
TargetPosBulletData* Falling(const DRBullet& row, IDamage* owner, const ShotSpec& spec);
RangeBulletData* Area(const DRBullet& row, IDamage* owner, const ShotSpec& spec);
FollowBulletData* Homing(const DRBullet& row, IDamage* owner, const ShotSpec& spec);
// Shows the record by the row's entity and controller, without waiting.
void Fire(const DRBullet& row, BulletData* record);
// The same for a routine that waits for the show; completes with the shown entity or null.
Platform::Task<Entity*> FireAndWait(const DRBullet& row, BulletData* record);
}  // namespace Shot

// Hits, buffs and tests on targets.
namespace RangedHit {
// A uniform draw strictly below percent / 100 (a fraction with Roll).
bool Chance(float percent);
bool Roll(float fraction);
// The serial id of the entity behind a damageable unit, 0 when it is none.
int EntityIdOf(IDamage* unit);
// A share of a hit dealt again: no owner terms, only the target's dodge, reduction and armour;
// skill id -1 so that it runs no on-hit action.
void FollowUp(int ownerId, IDamage* target, const Platform::LargeNumber& amount, PropertyType element);
// One damage tick of a buff: the direct path with skill id -1 and the listed types in order.
void Tick(IDamage* role, IDamage* bearer, const Platform::LargeNumber& amount, std::initializer_list<PropertyType> types,
          bool isBuffDamage);
// A buff added or stacked on a living target; null on a null or dead one.
BuffHandleBase* BuffOn(IDamage* target, int id, BuffType type, const BuffValues* values, float duration, int floors,
                       SkillHandleBase* skill = nullptr, const std::string& icon = {});
// A buff added or stacked on the role through its career (which shows its icon); null without one.
BuffHandleBase* OnRole(RoleCareerBase* career, int id, BuffType type, const BuffValues* values, float duration,
                       int floors, SkillHandleBase* skill, const std::string& icon);
// A mark: the target takes perFloor x floors more damage of one type (None: every type).
BuffHandleBase* MarkOn(IDamage* target, int id, float duration, int floors, float perFloor, PropertyType type);
// Floors of buff id on the target, 0 without it.
int FloorsOf(IDamage* target, int id);
bool HasAny(IDamage* target, std::initializer_list<BuffType> types);
// Pushes the target away from a point by force along the unit direction to its crosshair.
void Repel(IDamage* target, Platform::Vector2 from, float force);
// The plane position of a unit's crosshair (its root when it has none).
Platform::Vector2 AimOf(IDamage* unit);
}  // namespace RangedHit

// The running game mode's enemies as the handles see them: all of them in the mode's order, and a
// random one near the role (else any, else null). Tests may replace the source.
namespace ModeEnemies {
using ListSource = std::function<void(std::vector<IDamage*>& out)>;
using PickSource = std::function<IDamage*()>;
// Null sources put back the running mode's.
void SetSource(ListSource list, PickSource closeRandom);
void All(std::vector<IDamage*>& out);
IDamage* CloseRandom();
bool IsBoss(IDamage* unit);
}  // namespace ModeEnemies

// The handle a timed routine was started for, checked after every wait: the routine goes on only
// while the handle exists and is enabled, so Clear stops it at its next step.
class RoutineLife {
public:
    explicit RoutineLife(const SkillHandleBase& handle);
    bool Alive() const;

private:
    std::weak_ptr<const void> m_Token;
    const SkillHandleBase* m_Handle;
};

// Starts a routine that nobody awaits; a failure is logged with origin.
void StartRoutine(Platform::Task<>&& routine, std::string_view origin);

// One routine of a kind that a handle starts from SkillUpdate: a frame tests Running() (or Due work)
// first and starts a coroutine only when nothing of the kind runs, so the frames in between create
// none. The slot may die before its routine ends: the routine then only drops its mark.
class RoutineSlot {
public:
    bool Running() const { return *m_Running; }
    // Makes and starts the routine unless one of this slot runs (tasks start when made, so the
    // slot makes it only then); false when it was not started.
    bool Start(const std::function<Platform::Task<>()>& make, std::string_view origin);

private:
    static Platform::Task<> Guarded(Platform::Task<> routine, std::shared_ptr<bool> running);
    std::shared_ptr<bool> m_Running = std::make_shared<bool>(false);
};

// Values a handle keeps per enemy or creature, keyed by the entity's serial id: entities are pooled,
// so an address may come back as another enemy, and an enemy hidden without a kill sends no death.
template <class T>
class EntityTable {
public:
    // The entry of the unit, or null.
    T* Find(IDamage* unit) { return FindId(RangedHit::EntityIdOf(unit)); }
    T* FindId(int id) {
        for (auto& [key, value] : m_Entries)
            if (key == id) return &value;
        return nullptr;
    }
    // The entry of the unit, made with fresh when it has none; null for a unit that is no entity.
    T* Get(IDamage* unit, T fresh = T{}) {
        if (T* found = Find(unit)) return found;
        const int key = RangedHit::EntityIdOf(unit);
        if (key == 0) return nullptr;
        m_Entries.emplace_back(key, std::move(fresh));
        return &m_Entries.back().second;
    }
    void Erase(IDamage* unit) { EraseId(RangedHit::EntityIdOf(unit)); }
    void EraseId(int id) {
        std::erase_if(m_Entries, [id](const auto& e) { return e.first == id; });
    }
    // Drops the entries of entities no longer shown.
    void Prune();
    void Clear() { m_Entries.clear(); }
    size_t Size() const { return m_Entries.size(); }
    const std::vector<std::pair<int, T>>& Entries() const { return m_Entries; }

private:
    std::vector<std::pair<int, T>> m_Entries;
};

bool EntityShown(int serialId);

template <class T>
void EntityTable<T>::Prune() {
    std::erase_if(m_Entries, [](const auto& e) { return !EntityShown(e.first); });
}

}  // namespace GameLogic
