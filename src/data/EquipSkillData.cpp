#include "src/data/EquipSkillData.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/core/Log.h"
#include "platform/framework/EventBus.h"
#include "src/config/ConfigSystem.h"
#include "src/data/RoleData.h"
#include "src/runtime/Constant.h"
#include "src/runtime/StaticUtility.h"

namespace GameLogic {

Platform::OrderedMap<int32_t, int32_t> EquipSkillData::Compute(const RoleData& role) {
    Tables& tables = ConfigSystem::Instance().Tables();
    Platform::OrderedMap<int32_t, int32_t> result;
    std::vector<int32_t> wornIds;
    struct SuitEntry {
        int32_t Count = 0;
        int32_t SkillId = 0;
    };
    Platform::OrderedMap<int32_t, SuitEntry> suits;

    if (role.EquipData) {
        for (const auto& [type, item] : role.EquipData->EquipedData) {
            if (!item) continue;
            wornIds.push_back(item->EquipId);
            const DREquip& row = tables.DREquipTable().Get(item->EquipId);
            const int32_t skill = StaticUtility::GetEquipSkillId(row, role.Career);
            if (skill <= 0) continue;
            if (row.Suit <= 0) {
                result.insert({skill, item->SkillLevel()});
            } else if (auto it = suits.find(row.Suit); it == suits.end()) {
                suits.insert({row.Suit, SuitEntry{1, skill}});
            } else {
                ++it->second.Count;
            }
        }
    }
    for (const auto& [suit, entry] : suits) {
        int32_t skill = entry.SkillId;
        while (skill > 0) {
            const DRSkill& row = tables.DRSkillTable().Get(skill);
            if (entry.Count < row.UnlockSkillNeed - SuitNeedNumberReduce) break;
            result.insert({skill, 1});
            skill = row.PreSkills;
        }
    }
    if (role.EnchantingData) {
        for (const auto& [type, slot] : role.EnchantingData->EnchantingDatas) {
            if (!slot || slot->EquipId <= 0) continue;
            if (std::find(wornIds.begin(), wornIds.end(), slot->EquipId) != wornIds.end()) continue;
            const int32_t skill = StaticUtility::GetEquipSkillId(tables.DREquipTable().Get(slot->EquipId), role.Career);
            if (skill > 0) result.insert({skill, slot->Level + 1});
        }
    }
    return result;
}

bool EquipSkillData::Refresh(const RoleData& role) {
    Platform::OrderedMap<int32_t, int32_t> next;
    try {
        next = Compute(role);
    } catch (const std::exception& e) {
        Platform::Log::Error("The equipment skills cannot be recomputed: {0}", e.what());
        return false;
    }
    Platform::OrderedMap<int32_t, int32_t> previous = std::move(Data);
    Data = next;
    Platform::EventBus& bus = Platform::EventBus::Instance();
    for (const auto& [skill, level] : previous) {
        if (!next.contains(skill)) bus.Send(Constant::GameEvent::SkillHandleChangeEventId, false, skill, level);
    }
    for (const auto& [skill, level] : next) {
        auto it = previous.find(skill);
        if (it == previous.end() || it->second != level)
            bus.Send(Constant::GameEvent::SkillHandleChangeEventId, true, skill, level);
    }
    return true;
}

}  // namespace GameLogic
