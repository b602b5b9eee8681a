// Peak points and rebirths.
#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "platform/framework/EventBus.h"
#include "src/data/EquipTip.h"
#include "src/data/HardLevelLock.h"
#include "src/data/PlayerData.h"
#include "src/data/PropertySources.h"
#include "src/data/RedDotUnit.h"
#include "src/data/RoleData.h"
#include "src/data/RolePropertyManager.h"
#include "src/data/RuleSupport.h"
#include "src/runtime/Constant.h"

namespace GameLogic {

namespace {

// These are the types for which PropertySources::PeakPropertyValue gives a bonus; keep the two
// lists in step, or points could be spent on a type that yields 0.
bool IsPointProperty(PropertyType type) {
    switch (type) {
        case PropertyType::Attack:
        case PropertyType::Health:
        case PropertyType::CD:
        case PropertyType::Critical:
        case PropertyType::CriticalDamage:
        case PropertyType::DamageAdd:
        case PropertyType::DamageReduce:
        case PropertyType::ElementDamage:
            return true;
        default:
            return false;
    }
}

}  // namespace

using RuleSupport::ClampInt;
using RuleSupport::RefreshRoleInPlay;

// The pointer is borrowed from PlayerData. Null has been logged already under the rule's name, so
// a caller only has to stop.
RoleData* RuleSupport::RoleInPlay(const char* rule) {
    RoleData* role = PlayerData::RoleData.get();
    if (!role) Platform::Log::Error("{0}: there is no role in play; nothing is changed.", rule);
    return role;
}

void RuleSupport::RefreshRoleInPlay() {
    if (PlayerData::PropertyManager) PlayerData::PropertyManager->RefreshProperty();
}

void RuleSupport::SendSkillChange(bool added, int32_t skillId, int32_t level) {
    Platform::EventBus::Instance().Send(Constant::GameEvent::SkillHandleChangeEventId, added, skillId, level);
}

// Summed in 64 bits so that large records cannot overflow. Peak level 10 with 7 points spent
// leaves 3; a record that spends more than its level gives a negative result, which SetDot allows
// for.
int32_t PeakDotData::GetLeftPoints() const {
    int64_t used = 0;
    for (const auto& [type, points] : AddPointData) used += points;
    return ClampInt(static_cast<int64_t>(PeakLevel) - used);
}

void PeakDotData::SetDot(PropertyType type, int32_t value) {
    if (!IsPointProperty(type)) {
        Platform::Log::Error("SetDot: {0} takes no peak points.", type);
        return;
    }
    // Creates the entry at 0 on first use; the reference is also what the new value is written
    // through.
    int32_t& points = AddPointData[type];
    if (value == points) return;
    if (HardLevelLock::IsLocked()) {
        EquipTip::ShowTip("高难度玩法禁止此操作");
        return;
    }
    // A type may keep its own points and take all the free ones: at level 10 with Attack 4 and
    // Health 3, 3 are free and Attack may reach 7. Types other than Attack and Health are also
    // held to MaxPointsCount.
    int64_t most = static_cast<int64_t>(points) + GetLeftPoints();
    if (type != PropertyType::Attack && type != PropertyType::Health) most = std::min<int64_t>(most, MaxPointsCount);
    // The inner max keeps the upper bound from falling below 0 in an overspent record, since
    // std::clamp needs its bounds in order.
    points = ClampInt(std::clamp<int64_t>(value, 0, std::max<int64_t>(most, 0)));
    Platform::EventBus::Instance().Send(Constant::GameEvent::RolePeakPointChangeEventId);
}

// Looks the type up without creating an entry, so a type SetDot refuses leaves no trace. The sum
// is made in 64 bits and clamped to the int range before SetDot applies its limits.
void PeakDotData::AddDot(PropertyType type, int32_t value) {
    auto it = AddPointData.find(type);
    SetDot(type, ClampInt(static_cast<int64_t>(it == AddPointData.end() ? 0 : it->second) + value));
}

// Taking away more than is there ends at 0 through SetDot's lower bound.
void PeakDotData::RemoveDot(PropertyType type, int32_t value) {
    auto it = AddPointData.find(type);
    SetDot(type, ClampInt(static_cast<int64_t>(it == AddPointData.end() ? 0 : it->second) - value));
}

// Takes the rebirth count from the role in play, not from this record, and counts 0 without a
// role; level is the number of points to value.
float PeakDotData::GetPropertyValue(PropertyType property, int32_t level) {
    const RoleData* role = PlayerData::RoleData.get();
    const int32_t n = role && role->PeakDotData ? role->PeakDotData->CurResetNumber : 0;
    return PropertySources::PeakPropertyValue(property, level, n);
}

void PeakDotData::Reset() {
    // The entries stay in the map at 0, which makes the full peak level free again in
    // GetLeftPoints.
    for (auto& [type, points] : AddPointData) points = 0;
    RefreshRoleInPlay();
    if (PlayerData::RoleData) PlayerData::RoleData->ResaveData(true, false);
    RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::PEAK);
}

// The price grows with each rebirth: the first costs 1 times RebirthNeedGold, and after 2 rebirths
// the next costs 3 times.
int64_t PeakDotData::RebirthGold() const {
    return (static_cast<int64_t>(std::max(CurResetNumber, 0)) + 1) * RebirthNeedGold;
}

bool PeakDotData::ResetPeakLevel() {
    const int32_t n = CurResetNumber;
    if (n >= MaxRebirthNumber) return false;
    if (n < 0) {
        Platform::Log::Error("ResetPeakLevel: the record holds {0} rebirths; nothing is changed.", n);
        return false;
    }
    RoleData* role = RuleSupport::RoleInPlay("ResetPeakLevel");
    if (!role) return false;
    // Fixed before CurResetNumber rises, or the price of the following rebirth would be charged.
    const int64_t gold = RebirthGold();
    if (role->GetPropCount(PropType::Gold) < gold) {
        EquipTip::ShowTip("金币数量不足");
        return false;
    }
    CurResetNumber = n + 1;
    role->RoleEXP = 0.0f;
    PeakLevel = 1;
    // With the level back at 1, points left standing would make GetLeftPoints negative.
    for (auto& [type, points] : AddPointData) points = 0;
    role->UpdatePropCount(PropType::Gold, -gold, false, true);
    RefreshRoleInPlay();
    RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::PEAK);
    return true;
}

// Level 50 with 2 rebirths gives 50 * 3 * 100 = 15000.
int64_t PeakDotData::GetPower() const {
    return static_cast<int64_t>(PeakLevel) * (static_cast<int64_t>(CurResetNumber) + 1) * 100;
}

}  // namespace GameLogic
