#pragma once
// The bearer's side of buffs: the table by buff id that the role's career controller and the enemy
// keep, with adding and stacking, the per-frame update and its sweep of ended buffs, removal, the
// re-aggregation of buff properties and the damage-up a hit receives.
//
// Ownership: the table owns its buffs; a buff is dropped from the table before it is released, so a
// released buff is never reachable from here. The update works on the buffs present when it
// starts: a buff added by an action during it is first updated next frame, and one removed by an
// action is skipped.
#include <span>
#include <utility>
#include <vector>

#include "platform/core/OrderedMap.h"
#include "src/skills/core/BuffHandleBase.h"

namespace GameLogic {

class DamageData;

class BuffTable {
public:
    BuffTable() = default;
    ~BuffTable();
    BuffTable(const BuffTable&) = delete;
    BuffTable& operator=(const BuffTable&) = delete;

    // Adds the buff of that id on the bearer, or stacks it (one more floor up to maxFloor, full time
    // again, the property values renewed from datas when given).
    BuffHandleBase* AddBuffState(IDamage* bearer, int id, BuffType buffType, const BuffValues* datas, float duration,
                                 int maxFloor, SkillHandleBase* skill);
    bool TryGetBuff(int id, BuffHandleBase*& buff) const;
    BuffHandleBase* GetBuff(int id) const;
    bool HasBuff(std::span<const BuffType> types) const;
    // Ends and releases the buff (re-aggregating the bearer unless forced); nothing when absent.
    void RemoveBuff(int id, bool forceRemove = true);
    void RemoveBuffByType(BuffType type);
    // Forced end and release of every buff (death, clear).
    void Clear();

    // Updates every buff, then drops and releases those no longer active.
    void Update(float deltaTime);
    // Lets every buff add its share again; the bearer empties its buff layer first.
    void RefreshAllBuffProperty();
    // Multiplies the hit by (1 + damage-up) for each buff whose limit is none or among the hit's types.
    void ApplyDamageUp(DamageData& data) const;

    size_t Count() const { return m_Buffs.size(); }
    const Platform::OrderedMap<int, BuffHandleBase*>& Buffs() const { return m_Buffs; }

private:
    Platform::OrderedMap<int, BuffHandleBase*> m_Buffs;
    std::vector<std::pair<int, BuffHandleBase*>> m_Scratch;
};

}  // namespace GameLogic
