/*
 * Gives the ranged skills their common steps: reading rune rows, computing fan and ring
 * directions, building and showing bullets, dealing hits and buffs, finding enemies and guarding
 * coroutines. Bad rune data throws SkillDataError, and RunRefresh catches it around a whole
 * refresh, so the remaining steps are skipped. A missing bullet row or a dead target is instead
 * answered with null or an early return, which callers have to expect. Coroutines use RoutineLife
 * to learn whether their handle may still be used and RoutineSlot to keep a second run from
 * starting.
 */
#include "src/skills/ranged/RangedFrame.h"

#include <charconv>
#include <cmath>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EntityManager.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/enemy/EnemyEntity.h"
#include "src/battle/interfaces/IBossEnemy.h"
#include "src/battle/interfaces/IGame.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/BuffHandleBase.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/SkillHandleBase.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

namespace {
std::string RowText(int id) { return "DRSkill " + std::to_string(id); }
}  // namespace

// Returns false without calling apply when the rune has no level, and throws when it has a level
// but no row. The Rune is a temporary, so a callback that stores a lambda has to copy what it
// needs instead of keeping the reference.
bool RangedRunes::Apply(int id, RuneKind kind, const std::function<void(const Rune&)>& apply) const {
    std::optional<int> level = LevelOf(id, kind);
    if (!level) return false;
    const DRSkill* row = ConfigSystem::Instance().Tables().DRSkillTable().GetOrDefault(id);
    if (row == nullptr) throw SkillDataError(id, "the rune has no DRSkill row");
    apply(Rune{row, *level});
    return true;
}

float RangedRunes::Value(const Rune& rune) { return Value(*rune.Row, rune.Level); }

// Levels count from 1: with values 10, 20 and 30, level 3 gives 30, while levels 0 and 4 throw.
float RangedRunes::Value(const DRSkill& row, int level) {
    if (level < 1 || static_cast<size_t>(level) > row.SkillValues.size())
        throw SkillDataError(row.Id, RowText(row.Id) + ": level " + std::to_string(level) + " is beyond SkillValues (" +
                                         std::to_string(row.SkillValues.size()) + " values)");
    return row.SkillValues[static_cast<size_t>(level - 1)];
}

float RangedRunes::First(const DRSkill& row) { return Value(row, 1); }

// The whole text has to be a number that fits an int. "12" passes, while "12a", " 12" and an empty
// text throw, because the parser must stop exactly at the end.
int RangedRunes::EntityId(const DRSkill& row) {
    std::string_view text = row.SkillEntity;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw SkillDataError(row.Id, RowText(row.Id) + ": SkillEntity \"" + row.SkillEntity + "\" is not an integer");
    return value;
}

// Rejects only an exact zero; a negative value passes through unchanged.
float RangedRunes::Divisor(const DRSkill& row, float value, const char* column) {
    if (value == 0.0f) throw SkillDataError(row.Id, RowText(row.Id) + ": " + column + " is 0 where it divides");
    return value;
}

// Throws if the rune's own id already has an action, so two handlers cannot silently share one
// key.
void RangedRunes::AddAction(const Rune& rune, HitAction action) {
    const int id = rune.Row->Id;
    if (HasHitAction(id)) throw SkillDataError(id, RowText(id) + ": a second on-hit action under the same key");
    AddHitAction(id, std::move(action));
}

// Files the action under the rune named in EffectSkillId instead of the row's own id, and skips
// the duplicate test because that key is expected to be taken.
void RangedRunes::ReplaceAction(const Rune& rune, HitAction action) {
    const int key = rune.Row->EffectSkillId;
    if (key <= 0) throw SkillDataError(rune.Row->Id, RowText(rune.Row->Id) + ": EffectSkillId names no rune");
    AddHitAction(key, std::move(action));
}

// Steps finished before the throw keep their effect, since nothing is rolled back. Other exception
// types pass through to the caller.
bool RunRefresh(const DRSkill* skill, const std::function<void()>& steps) {
    try {
        steps();
        return true;
    } catch (const SkillDataError& e) {
        Platform::Log::Error("Skill {0}, rune {1}: {2}; the skill's refresh ends here.", skill == nullptr ? 0 : skill->Id,
                             e.RuneId, e.what());
        return false;
    }
}

namespace Volley {

// Turns counterclockwise with Y pointing up: (1, 0) turned by 90 degrees becomes (0, 1).
Platform::Vector2 Rotate(Platform::Vector2 v, float degrees) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.X * c - v.Y * s, v.X * s + v.Y * c};
}

// A vector too short to have a direction gives zero instead of a division by almost nothing.
Platform::Vector2 Unit(Platform::Vector2 v) {
    const float length = v.Magnitude();
    return length <= 0.00001f ? Platform::Vector2{} : v / length;
}

Platform::Vector2 Side(Platform::Vector2 d) { return Unit({-d.Y, d.X}); }

// Arrows at both edges leave count - 1 gaps: 60 degrees and 5 arrows give steps of 15. Fewer than
// two arrows have no gap, and the test avoids dividing by zero.
float FanStep(float totalAngle, int count) { return count < 2 ? 0.0f : totalAngle / static_cast<float>(count - 1); }

int FanCenter(int count) { return (count + 1) / 2; }

// The arrow at index center - 1 flies straight. With 5 arrows the center is 3, so a step of 15
// gives -30, -15, 0, 15 and 30. With 4 arrows the center is 2, and one more arrow lies on the
// positive side than on the negative.
float FanTurn(float step, int index, int center) { return step * static_cast<float>(index - center + 1); }

// Divides by count, not count - 1, because the last place on a full circle would fall on the
// first. Four places from 45 degrees lie at 45, 135, 225 and 315.
Platform::Vector2 RingDir(int index, int count, float startAngle, Platform::Vector2 axis) {
    const float step = count <= 0 ? 0.0f : 360.0f / static_cast<float>(count);
    return Rotate(axis, startAngle + step * static_cast<float>(index));
}

}  // namespace Volley

namespace Shot {

namespace {
// Keeps the argument order for the five kinds of record in one place, so a new ShotSpec field has
// to be passed on here. The enemy layer mask is fixed for them all.
template <class R, class Create>
R* Make(Create create, const DRBullet& row, IDamage* owner, const ShotSpec& spec) {
    return create(row, spec.Start, spec.Damage, spec.Dir, Constant::Layer::EnemyLayerMask, owner, spec.Target,
                  spec.Type, spec.Duration, spec.SkillId);
}
}  // namespace

// Logs a missing row and returns null, so callers must test the result before building a record.
const DRBullet* Row(int bulletId, int skillId) {
    const DRBullet* row = ConfigSystem::Instance().Tables().DRBulletTable().GetOrDefault(bulletId);
    if (row == nullptr) Platform::Log::Error("Skill {0}: no DRBullet row {1}; the shot is skipped.", skillId, bulletId);
    return row;
}

BulletData* Straight(const DRBullet& row, IDamage* owner, const ShotSpec& spec) {
    return Make<BulletData>(
        [](auto&&... a) { return BulletData::Create(a...); }, row, owner, spec);
}
AroundBulletData* Orbit(const DRBullet& row, IDamage* owner, const ShotSpec& spec) {
    return Make<AroundBulletData>([](auto&&... a) { return AroundBulletData::CreateAroundData(a...); }, row, owner,
                                  spec);
}
TargetPosBulletData* Falling(const DRBullet& row, IDamage* owner, const ShotSpec& spec) {
    return Make<TargetPosBulletData>([](auto&&... a) { return TargetPosBulletData::CreateTargetPosData(a...); }, row,
                                     owner, spec);
}
RangeBulletData* Area(const DRBullet& row, IDamage* owner, const ShotSpec& spec) {
    return Make<RangeBulletData>([](auto&&... a) { return RangeBulletData::CreateRangeBullet(a...); }, row, owner,
                                 spec);
}
FollowBulletData* Homing(const DRBullet& row, IDamage* owner, const ShotSpec& spec) {
    return Make<FollowBulletData>([](auto&&... a) { return FollowBulletData::CreateFollowBullet(a...); }, row, owner,
                                  spec);
}

// The coroutine holds a reference to the row, not a copy, so the row must still exist when the
// body reads it.
Platform::Task<Entity*> FireAndWait(const DRBullet& row, BulletData* record) {
    co_return co_await EntityExtension::ShowBulletEntityAsync(Platform::EntityManager::Instance(), row.BulletEntity,
                                                              EntityExtension::LogicType(row.Controller), record);
}

void Fire(const DRBullet& row, BulletData* record) { Platform::Forget(FireAndWait(row, record), "Shot.Fire"); }

}  // namespace Shot

namespace RangedHit {

// Takes a percentage while Roll takes a fraction: Chance(30) and Roll(0.3) have the same odds.
bool Chance(float percent) { return Platform::Random::Value() < percent * 0.01f; }
bool Roll(float fraction) { return Platform::Random::Value() < fraction; }

// Gives 0 both for a null unit and for one that is not an entity.
int EntityIdOf(IDamage* unit) {
    auto* entity = dynamic_cast<Platform::EntityLogic*>(unit);
    return entity == nullptr ? 0 : entity->Id();
}

// The element must be set before DoDamage receives the record. Nothing happens for a null or dead
// target.
void FollowUp(int ownerId, IDamage* target, const Platform::LargeNumber& amount, PropertyType element) {
    if (target == nullptr || target->IsDead()) return;
    DamageData* data = DamageData::Create(amount, ownerId, target, false, {}, false, -1, false);
    if (data == nullptr) return;
    data->GetDamageType(element, target);
    target->DoDamage(data);
}

void Tick(IDamage* role, IDamage* bearer, const Platform::LargeNumber& amount, std::initializer_list<PropertyType> types,
          bool isBuffDamage) {
    if (role == nullptr || bearer == nullptr || bearer->IsDead()) return;
    DamageData* data = DamageData::Create(amount, role, bearer, false, {}, -1);
    if (data == nullptr) return;
    data->IsBuffDamage = isBuffDamage;
    // The types all go onto one record, so the bearer takes a single hit however many are given.
    for (PropertyType type : types) data->GetDamageType(type, role, bearer);
    bearer->DoDamage(data);
}

// Returns null for a missing or dead target, so a caller that configures the buff has to test the
// result.
BuffHandleBase* BuffOn(IDamage* target, int id, BuffType type, const BuffValues* values, float duration, int floors,
                       SkillHandleBase* skill, const std::string& icon) {
    if (target == nullptr || target->IsDead()) return nullptr;
    return target->AddBuffState(id, type, values, duration, floors, skill, icon);
}

BuffHandleBase* OnRole(RoleCareerBase* career, int id, BuffType type, const BuffValues* values, float duration,
                       int floors, SkillHandleBase* skill, const std::string& icon) {
    if (career == nullptr || career->IsDead) return nullptr;
    return career->AddBuff(id, type, values, duration, floors, skill, icon);
}

BuffHandleBase* MarkOn(IDamage* target, int id, float duration, int floors, float perFloor, PropertyType type) {
    BuffHandleBase* buff = BuffOn(target, id, BuffType::None, nullptr, duration, floors);
    if (buff != nullptr) buff->SetDamageUpValue(perFloor, type);
    return buff;
}

// A missing buff counts as 0 floors, so callers can use the number without a separate test.
int FloorsOf(IDamage* target, int id) {
    BuffHandleBase* buff = nullptr;
    if (target == nullptr || !target->TryGetBuff(id, buff) || buff == nullptr) return 0;
    return buff->BuffFloor();
}

bool HasAny(IDamage* target, std::initializer_list<BuffType> types) {
    // The span points into the list's temporary array, so it is valid only during this call.
    return target != nullptr && target->HasBuff(std::span<const BuffType>(types.begin(), types.size()));
}

// Prefers the crosshair and falls back to the unit's own transform. A null unit gives the default
// vector.
Platform::Vector2 AimOf(IDamage* unit) {
    if (unit == nullptr) return {};
    Platform::Transform* t = unit->Crosshair();
    if (t == nullptr) t = unit->Trans();
    return SkillHit::PositionOf(t);
}

void Repel(IDamage* target, Platform::Vector2 from, float force) {
    if (target == nullptr || target->IsDead()) return;
    // The direction is normalised first, so the push is equally strong at any distance. A target
    // exactly at the given point has no direction and gets a zero push.
    target->DoRepel(Volley::Unit(AimOf(target) - from) * force);
}

}  // namespace RangedHit

namespace ModeEnemies {

namespace {
// A static inside a function is built on first use, so SetSource works even from another file's
// static initialisation.
ListSource& List() {
    static ListSource source;
    return source;
}
PickSource& Pick() {
    static PickSource source;
    return source;
}
}  // namespace

// Passing empty sources brings back the lookup through IGame.
void SetSource(ListSource list, PickSource closeRandom) {
    List() = std::move(list);
    Pick() = std::move(closeRandom);
}

// The list is emptied first, so without a source or a game the caller gets no enemies instead of
// old ones.
void All(std::vector<IDamage*>& out) {
    out.clear();
    if (List()) {
        List()(out);
        return;
    }
    if (IGame::Instance == nullptr) return;
    for (EnemyEntity* enemy : IGame::Instance->Enemies()) out.push_back(enemy);
}

IDamage* CloseRandom() {
    if (Pick()) return Pick()();
    return IGame::Instance == nullptr ? nullptr : IGame::Instance->GetCloseRandomEnemy();
}

bool IsBoss(IDamage* unit) { return dynamic_cast<IBossEnemy*>(unit) != nullptr; }

}  // namespace ModeEnemies

RoutineLife::RoutineLife(const SkillHandleBase& handle) : m_Token(handle.LifeToken()), m_Handle(&handle) {}

// The token must be tested first: once it has expired the handle pointer may dangle, and the &&
// keeps it from being read. A living but disabled handle also counts as not alive.
bool RoutineLife::Alive() const { return !m_Token.expired() && m_Handle->IsEnable; }

void StartRoutine(Platform::Task<>&& routine, std::string_view origin) { Platform::Forget(std::move(routine), origin); }

bool RoutineSlot::Start(const std::function<Platform::Task<>()>& make, std::string_view origin) {
    if (*m_Running || !make) return false;
    *m_Running = true;
    // The flag is already up when make() runs. Raised afterwards, it would stay up for good if the
    // routine ended without suspending.
    Platform::Forget(Guarded(make(), m_Running), origin);
    return true;
}

// The destructor of Mark lowers the flag on a normal end, on an exception and when the frame is
// destroyed. The shared pointer keeps the flag valid even if the slot goes first.
Platform::Task<> RoutineSlot::Guarded(Platform::Task<> routine, std::shared_ptr<bool> running) {
    struct Mark {
        std::shared_ptr<bool> Flag;
        ~Mark() { *Flag = false; }
    } mark{std::move(running)};
    co_await routine;
}

// Asks by id, so callers need not hold a pointer to an entity that may have been hidden.
bool EntityShown(int serialId) { return Platform::EntityManager::Instance().HasEntity(serialId); }

}  // namespace GameLogic
