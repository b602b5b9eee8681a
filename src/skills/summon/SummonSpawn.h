#pragma once
// The one road by which the summoner's handles raise creatures: the record (row, lifetime, hurt
// flag, inherited share, the handle's damage factor and hit id), its place, the show (awaited or
// not), the creature's class check and the handle's table of the creatures it keeps.
//
// A missing DRSummon row or a failed show is logged and yields null; a creature of another class
// than a handle needs is logged and yields null as well, so it is neither set up nor tracked.
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Log.h"
#include "platform/framework/CodeModule.h"
#include "platform/engine/physics/Vector2.h"
#include "platform/tasks/Task.h"
#include "src/battle/summon/SummonBase.h"
#include "src/skills/ranged/RangedFrame.h"

namespace GameLogic {

class SummonData;

// What a handle passes for one creature.
struct SpawnSpec {
    int SummonId = 0;
    float Duration = -1.0f;  // -1: lives until killed
    bool EnableHurt = false;
    float Radio = 0.0f;
    float Damage = 1.0f;  // the handle's AttackAdd at the spawn (times its own factor)
    int SkillId = 0;      // the id its hits carry
    Platform::Vector2 Position;
};

namespace SummonSpawn {

// The record made and placed, or null (logged with the asking skill) for a missing row.
SummonData* Record(const SpawnSpec& spec, IDamage* owner, int askingSkill);
// Shows in group "Summon" as the row's entity and controller; completes with the creature or null.
Platform::Task<SummonBase*> ShowAsync(const SpawnSpec& spec, IDamage* owner, int askingSkill);
// The same for a record already made (a handle that counts between the record and the show).
Platform::Task<SummonBase*> ShowAsync(SummonData* data, int askingSkill);
// The same, shown now.
SummonBase* Show(const SpawnSpec& spec, IDamage* owner, int askingSkill);
// The creature shown under this serial id now, or null (an old pointer may be another show).
SummonBase* ShownById(int serialId);
// A creature that is still shown and alive.
bool Alive(SummonBase* summon);
// Hides a creature that is still shown.
void Hide(SummonBase* summon);
// Where a unit stands on the plane (zero without one).
Platform::Vector2 PositionOf(IDamage* unit);
// The row of a shown creature (0 without one).
int RowOf(SummonBase* summon);
// The creature as the class a handle sets up; null (logged as a data error) when it is another.
template <class T>
T* As(SummonBase* summon, int askingSkill) {
    if (summon == nullptr) return nullptr;
    auto* typed = dynamic_cast<T*>(summon);
    if (typed == nullptr)
        Platform::Log::Error("Skill {0}: summon row {1} is not a {2}; the creature is not set up.", askingSkill,
                             RowOf(summon), Platform::TypeFullName(typeid(T)));
    return typed;
}

}  // namespace SummonSpawn

// The creatures a handle keeps, by serial id: a pooled creature shown again is another creature.
class SummonTable {
public:
    void Add(SummonBase* summon) {
        if (SummonBase** slot = m_Table.Get(summon, summon)) *slot = summon;
    }
    bool Contains(SummonBase* summon) { return m_Table.Find(summon) != nullptr; }
    // True when it was kept (and is now dropped).
    bool Remove(SummonBase* summon) {
        if (!Contains(summon)) return false;
        m_Table.Erase(summon);
        return true;
    }
    // The kept creature of that serial id while it is shown, else null.
    SummonBase* FindById(int serialId) const {
        for (const auto& entry : m_Table.Entries())
            if (entry.first == serialId) return SummonSpawn::ShownById(serialId);
        return nullptr;
    }
    // The kept creatures still shown, in the order they were kept.
    std::vector<SummonBase*> Shown() const {
        std::vector<SummonBase*> out;
        for (const auto& entry : m_Table.Entries())
            if (SummonBase* summon = SummonSpawn::ShownById(entry.first)) out.push_back(summon);
        return out;
    }
    void Prune() { m_Table.Prune(); }
    void Clear() { m_Table.Clear(); }
    size_t Size() const { return m_Table.Size(); }
    const auto& Entries() const { return m_Table.Entries(); }

private:
    EntityTable<SummonBase*> m_Table;
};

}  // namespace GameLogic
