/*
 * Works out which skills a role gains from worn equipment, suits and enchanting slots, and
 * announces what changed. Visit walks these three sources and hands each finding to optional
 * callbacks. Compute uses it to collect skill ids with their levels, and Refresh stores that
 * result in Data and sends an event per difference.
 */
#include "src/data/EquipSkillData.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/core/Log.h"
#include "platform/framework/EventBus.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/Constant.h"
#include "src/runtime/StaticUtility.h"

namespace GameLogic {

// Gives 1 only while the role in play holds the skill enabled; the role passed to Visit is not
// consulted.
int32_t EquipSkillData::SuitNeedNumberReduce() {
    if (PlayerData::RoleData == nullptr) return 0;
    const auto& skills = PlayerData::RoleData->SkillData;
    auto found = skills.find(SuitReduceSkillId);
    return found != skills.end() && found->second != nullptr && found->second->IsEnable ? 1 : 0;
}

void EquipSkillData::Visit(const RoleData& role, const EquipSkillSources& sources) {
    Tables& tables = ConfigSystem::Instance().Tables();
    auto skill = [&](int32_t id, int32_t level) {
        if (sources.Skill) sources.Skill(id, level);
    };
    std::vector<int32_t> wornIds;
    struct SuitEntry {
        int32_t Count = 0;
        int32_t SkillId = 0;
    };
    Platform::OrderedMap<int32_t, SuitEntry> suits;

    if (role.EquipData) {
        for (const auto& [type, item] : role.EquipData->EquipedData) {
            if (!item) continue;
            // Recorded before the row lookup, so an enchanting slot with this id is passed over
            // below even when the worn item yields no skill.
            wornIds.push_back(item->EquipId);
            if (sources.WornItem) sources.WornItem(*item);
            // A bad row skips only this item's skill; the rest of the rebuild goes on.
            const DREquip* row = tables.DREquipTable().GetOrDefault(item->EquipId);
            if (row == nullptr) {
                Platform::Log::Error("Worn item {0} has no DREquip row; its skill is skipped.", item->EquipId);
                continue;
            }
            const int32_t id = StaticUtility::GetEquipSkillId(*row, role.Career);
            if (id <= 0) continue;
            if (row->Suit <= 0) {
                skill(id, item->SkillLevel());
            } else if (auto it = suits.find(row->Suit); it == suits.end()) {
                // The first piece met supplies the skill that starts the suit's chain; later
                // pieces only raise the count.
                suits.insert({row->Suit, SuitEntry{1, id}});
            } else {
                ++it->second.Count;
            }
        }
    }
    for (const auto& [suit, entry] : suits) {
        int32_t id = entry.SkillId;
        while (id > 0) {
            const DRSkill* row = tables.DRSkillTable().GetOrDefault(id);
            if (row == nullptr) {
                Platform::Log::Error("Suit {0}: skill {1} has no DRSkill row; the chain stops there.", suit, id);
                break;
            }
            // Each step has its own piece count. With 3 pieces and needs of 2, 4 and 6, only the
            // first skill is granted; a reduction of 1 makes the needs 1, 3 and 5, which grants
            // the second too.
            if (entry.Count < row->UnlockSkillNeed - SuitNeedNumberReduce()) break;
            skill(id, 1);
            id = row->PreSkills;
        }
    }
    if (role.EnchantingData) {
        for (const auto& [type, slot] : role.EnchantingData->EnchantingDatas) {
            if (!slot) continue;
            if (sources.EnchantSlot) sources.EnchantSlot(*slot);
            if (slot->EquipId <= 0) continue;
            // A worn item with the same id has already been handled above, so the slot adds no
            // second skill entry.
            if (std::find(wornIds.begin(), wornIds.end(), slot->EquipId) != wornIds.end()) continue;
            const DREquip* row = tables.DREquipTable().GetOrDefault(slot->EquipId);
            if (row == nullptr) {
                Platform::Log::Error("Enchanted item {0} has no DREquip row; its skill is skipped.", slot->EquipId);
                continue;
            }
            const int32_t id = StaticUtility::GetEquipSkillId(*row, role.Career);
            // Slot levels start at 0 here, so level 0 gives skill level 1.
            if (id > 0) skill(id, slot->Level + 1);
        }
    }
}

Platform::OrderedMap<int32_t, int32_t> EquipSkillData::Compute(const RoleData& role) {
    Platform::OrderedMap<int32_t, int32_t> result;
    EquipSkillSources sources;
    sources.Skill = [&](int32_t id, int32_t level) { result.insert({id, level}); };
    Visit(role, sources);
    return result;
}

// Computes into a local first: an exception leaves Data as it was, sends nothing and returns
// false.
bool EquipSkillData::Refresh(const RoleData& role) {
    Platform::OrderedMap<int32_t, int32_t> next;
    try {
        next = Compute(role);
    } catch (const std::exception& e) {
        Platform::Log::Error("The equipment skills cannot be recomputed: {0}", e.what());
        return false;
    }
    // Data is replaced before any event goes out, so handlers see the new skills. The loops walk
    // local maps, which a handler changing Data cannot disturb.
    Platform::OrderedMap<int32_t, int32_t> previous = std::move(Data);
    Data = next;
    Platform::EventBus& bus = Platform::EventBus::Instance();
    for (const auto& [skill, level] : previous) {
        if (!next.contains(skill)) bus.Send(Constant::GameEvent::SkillHandleChangeEventId, false, skill, level);
    }
    // Removals go first. A changed level is sent only as an addition: from {5:1, 7:2} to {7:3}
    // sends false for 5 at level 1, then true for 7 at level 3.
    for (const auto& [skill, level] : next) {
        auto it = previous.find(skill);
        if (it == previous.end() || it->second != level)
            bus.Send(Constant::GameEvent::SkillHandleChangeEventId, true, skill, level);
    }
    return true;
}

}  // namespace GameLogic
