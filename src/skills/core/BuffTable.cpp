/*
 * Keeps a bearer's buffs by id and drives them. AddBuffState creates or stacks a buff, Update
 * advances them and sweeps out the ended ones, and the removal methods take a buff out of the map
 * before releasing it. Buffs can call back into the bearer while they run, so the loops that may
 * change the map work on copies of its entries or ids.
 */
#include "src/skills/core/BuffTable.h"

#include "src/skills/core/DamageData.h"

namespace GameLogic {

BuffTable::~BuffTable() { Clear(); }

BuffHandleBase* BuffTable::AddBuffState(IDamage* bearer, int id, BuffType buffType, const BuffValues* datas,
                                        float duration, int maxFloor, SkillHandleBase* skill) {
    BuffHandleBase* buff = GetBuff(id);
    if (buff == nullptr) {
        buff = BuffHandleBase::Create(id, bearer, buffType, datas, duration, skill);
        // In the table before its first floor, so the re-aggregation AddBuff asks for counts it.
        m_Buffs.insert_or_assign(id, buff);
    } else if (datas != nullptr) {
        // Passing null when stacking keeps the values the buff already has.
        buff->SetBuffDicValues(datas);
    }
    buff->AddBuff(maxFloor);
    return buff;
}

BuffHandleBase* BuffTable::GetBuff(int id) const {
    auto found = m_Buffs.find(id);
    return found == m_Buffs.end() ? nullptr : found->second;
}

bool BuffTable::TryGetBuff(int id, BuffHandleBase*& buff) const {
    buff = GetBuff(id);
    return buff != nullptr;
}

bool BuffTable::HasBuff(std::span<const BuffType> types) const {
    for (const auto& [id, buff] : m_Buffs)
        for (BuffType type : types)
            if (buff->BuffType == type) return true;
    return false;
}

void BuffTable::RemoveBuff(int id, bool forceRemove) {
    auto found = m_Buffs.find(id);
    if (found == m_Buffs.end()) return;
    BuffHandleBase* buff = found->second;
    // Erased first: an unforced removal makes the bearer re-aggregate, and that walk must not meet
    // the buff being released.
    m_Buffs.erase(found);
    buff->RemoveBuff(forceRemove);
}

void BuffTable::RemoveBuffByType(BuffType type) {
    // The ids are collected first because RemoveBuff erases from the map, which must not happen
    // while it is being walked.
    std::vector<int> ids;
    for (const auto& [id, buff] : m_Buffs)
        if (buff->BuffType == type) ids.push_back(id);
    for (int id : ids) RemoveBuff(id);
}

void BuffTable::Clear() {
    while (!m_Buffs.empty()) RemoveBuff(m_Buffs.begin()->first);
}

void BuffTable::Update(float deltaTime) {
    std::vector<std::pair<int, BuffHandleBase*>> present;
    present.swap(m_Scratch);  // a nested update (from an action) gets a buffer of its own
    present.clear();
    for (const auto& entry : m_Buffs) present.push_back(entry);
    // Looked up again for each entry, since an earlier buff's action may have removed this one.
    for (const auto& [id, buff] : present)
        if (GetBuff(id) == buff) buff->BuffUpdate(deltaTime);
    // A separate pass, so that every update has run before anything is released here.
    for (const auto& [id, buff] : present) {
        if (GetBuff(id) != buff || buff->IsEnable) continue;
        m_Buffs.erase(id);
        buff->RemoveBuff(true);  // already ended; nothing is aggregated again
    }
    present.clear();
    // Hands the storage back so that the next update can reuse its capacity.
    m_Scratch.swap(present);
}

void BuffTable::RefreshAllBuffProperty() {
    for (const auto& [id, buff] : m_Buffs) buff->RefreshBuffProperty();
}

void BuffTable::ApplyDamageUp(DamageData& data) const {
    for (const auto& [id, buff] : m_Buffs) {
        float up = buff->BuffDamageUp();
        if (up <= 0.0f) continue;
        PropertyType limit = buff->BuffDamageUpLimit();
        if (limit != PropertyType::None && !data.HasDamageType(limit)) continue;
        // Buffs multiply one after another: damage 100 with ups of 0.2 and 0.1 becomes 120, then
        // 132.
        data.Damage *= static_cast<double>(1.0f + up);
    }
}

}  // namespace GameLogic
