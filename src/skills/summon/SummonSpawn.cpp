/*
 * Turns a SpawnSpec into a placed record, shows it as an entity and hands back the creature, or
 * null after logging why not. Both ways of showing share Record and Refuse, so they fail alike;
 * they differ in whether the caller waits. The remaining functions are lookups and guards that
 * accept null, so handles can pass on a creature that never appeared.
 */
#include "src/skills/summon/SummonSpawn.h"

#include <exception>

#include "platform/engine/scene/Transform.h"
#include "platform/framework/EntityManager.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/summon/SummonData.h"

namespace GameLogic::SummonSpawn {

namespace {

// A show that failed, or a controller that is no creature (hidden again: it would never die).
void Refuse(Entity* shown, SummonBase* summon, int askingSkill, int rowId) {
    // Callers pass every result through here, so success has to leave at once. An entity of
    // another class is hidden, and a null one is just logged.
    if (summon != nullptr) return;
    if (shown != nullptr && shown->IsShown()) EntityExtension::HideEntity(Platform::EntityManager::Instance(), *shown);
    Platform::Log::Error("Skill {0}: summon row {1} was not shown as a creature.", askingSkill, rowId);
}

}  // namespace

SummonData* Record(const SpawnSpec& spec, IDamage* owner, int askingSkill) {
    SummonData* data = nullptr;
    // A missing row surfaces as an exception from Create; caught here, it costs the caller one
    // creature instead of ending its routine.
    try {
        data = SummonData::Create(spec.SummonId, spec.Duration, spec.EnableHurt, spec.Radio, spec.Damage, owner,
                                  spec.SkillId);
    } catch (const std::exception& e) {
        Platform::Log::Error("Skill {0}: no summon row {1} ({2}); nothing is summoned.", askingSkill, spec.SummonId,
                             e.what());
        return nullptr;
    }
    data->SetPosition({spec.Position.X, spec.Position.Y, 0.0f});
    return data;
}

Platform::Task<SummonBase*> ShowAsync(const SpawnSpec& spec, IDamage* owner, int askingSkill) {
    // The record is built before the coroutine starts, so the caller's spec need not outlive this
    // call.
    return ShowAsync(Record(spec, owner, askingSkill), askingSkill);
}

Platform::Task<SummonBase*> ShowAsync(SummonData* data, int askingSkill) {
    // Record has already logged the reason, so nothing is logged twice.
    if (data == nullptr) co_return nullptr;
    const DRSummon& row = *data->Config();
    Entity* shown = co_await EntityExtension::ShowSummonEntityAsync(
        Platform::EntityManager::Instance(), row.EntityId, EntityExtension::LogicType(row.Controller), data);
    auto* summon = dynamic_cast<SummonBase*>(shown);
    Refuse(shown, summon, askingSkill, row.Id);
    co_return summon;
}

SummonBase* Show(const SpawnSpec& spec, IDamage* owner, int askingSkill) {
    SummonData* data = Record(spec, owner, askingSkill);
    if (data == nullptr) return nullptr;
    const DRSummon& row = *data->Config();
    Entity* shown = EntityExtension::ShowSummonEntity(Platform::EntityManager::Instance(), row.EntityId,
                                                      EntityExtension::LogicType(row.Controller), data);
    auto* summon = dynamic_cast<SummonBase*>(shown);
    Refuse(shown, summon, askingSkill, row.Id);
    return summon;
}

SummonBase* ShownById(int serialId) {
    // 0 is the handles' value for "no creature", so it is answered without a lookup.
    if (serialId == 0) return nullptr;
    return dynamic_cast<SummonBase*>(Platform::EntityManager::Instance().GetEntity(serialId));
}

bool Alive(SummonBase* summon) { return summon != nullptr && summon->IsShown() && !summon->IsDead(); }

void Hide(SummonBase* summon) {
    if (summon != nullptr && summon->IsShown())
        EntityExtension::HideEntity(Platform::EntityManager::Instance(), *summon);
}

Platform::Vector2 PositionOf(IDamage* unit) {
    Platform::Transform* t = unit == nullptr ? nullptr : unit->Trans();
    // The zero returned here cannot be told from a unit standing at the origin.
    if (t == nullptr) return {};
    return {t->Position().X, t->Position().Y};
}

int RowOf(SummonBase* summon) {
    if (summon == nullptr || summon->Data() == nullptr || summon->Data()->Config() == nullptr) return 0;
    return summon->Data()->Config()->Id;
}

}  // namespace GameLogic::SummonSpawn
