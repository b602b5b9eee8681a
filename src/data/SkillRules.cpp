// Learned skills of the skill tree: points, study and refund, pages and enhancement.
#include <algorithm>
#include <limits>
#include <vector>

#include "platform/core/Log.h"
#include "platform/framework/EventBus.h"
#include "src/data/EquipTip.h"
#include "src/data/PlayerData.h"
#include "src/data/RedDotUnit.h"
#include "src/data/RoleData.h"
#include "src/data/RolePropertyManager.h"
#include "src/data/RuleSupport.h"
#include "src/runtime/Constant.h"

namespace GameLogic {

using RuleSupport::ClampInt;
using RuleSupport::FindRow;
using RuleSupport::SendSkillChange;

namespace {

// The highest SkillGroup that the tier loops of EnableUnlockedTiers and RemoveSkill visit. Skills
// of a higher group would be neither switched on nor off by them.
constexpr int32_t TopSkillGroup = 4;

// The rows of the learned skills are read quietly here: a missing one is logged by the rule that
// needs it, and a learned skill without a row counts in no tier.
const DRSkill* QuietRow(int32_t id) {
    // Turns a failed lookup into null, so loops over the learned skills can skip one bad entry and
    // go on with the rest.
    try {
        return ConfigSystem::Instance().Tables().DRSkillTable().GetOrDefault(id);
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

// Announces that the skill stops working; a skill already off stays silent. On a page change
// IsEnable is kept, because ChangeSkillPage reads it later to decide which skills to announce
// again. Clearing it there would bring the page back with all its skills off.
void SkillData::Clear(bool isChangePage) {
    if (!IsEnable) return;
    SendSkillChange(false, SkillId, SkillLevel);
    if (!isChangePage) IsEnable = false;
}

// Skills that are switched off count too: a closed tier keeps its points spent until they are
// taken back with RemoveSkill or ResetSkill.
int32_t RoleData::GetUseSkillPoints() const {
    int64_t used = 0;
    for (const auto& [id, skill] : SkillData)
        if (skill) used += skill->SkillLevel;
    return ClampInt(used);
}

// A role has one point per level: level 30 with 27 points spent leaves 3. The result is negative
// when more is spent than the level allows, so callers should test for less than 1, not for 0.
int32_t RoleData::GetLeftSkillPoints() const { return ClampInt(static_cast<int64_t>(Level) - GetUseSkillPoints()); }

// Points spent in the groups below the given one, counting enabled skills alone. With 3 points in
// group 1 and 2 in group 2, group 3 sees 5, but just 3 while the skill in group 2 is off.
int32_t RoleData::GetBeforGroupSkillPoints(int32_t group) const {
    int64_t points = 0;
    for (const auto& [id, skill] : SkillData) {
        if (!skill || !skill->IsEnable) continue;
        const DRSkill* row = QuietRow(skill->SkillId);
        if (row && row->SkillGroup < group) points += skill->SkillLevel;
    }
    return ClampInt(points);
}

// Asks whether one more point may go into a skill and tells the player why not. It does not test
// the tier's unlock need.
bool RoleData::CanStudySkill(int32_t id) {
    const DRSkill* row = FindRow("CanStudySkill", &Tables::DRSkillTable, id);
    if (!row) return false;
    if (GetLeftSkillPoints() < 1) {
        EquipTip::ShowTip("技能点不足");
        return false;
    }
    // The number of SkillValues is the top level: with 5 values, a skill at level 5 is refused. A
    // skill not learned yet passes.
    auto it = SkillData.find(id);
    if (it != SkillData.end() && it->second && it->second->SkillLevel >= static_cast<int32_t>(row->SkillValues.size())) {
        EquipTip::ShowTip("技能已经满级");
        return false;
    }
    return true;
}

// Switches on learned skills above fromGroup whose need is now met. The groups go upwards because
// a tier switched on adds its points to the next. If group 2 needs 4 and holds 3 points, and group
// 3 needs 7, the fourth point in group 1 opens both in one call.
void RoleData::EnableUnlockedTiers(int32_t fromGroup) {
    for (int32_t g = fromGroup + 1; g <= TopSkillGroup; ++g) {
        for (const auto& [id, skill] : SkillData) {
            if (!skill || skill->IsEnable) continue;
            const DRSkill* row = QuietRow(skill->SkillId);
            // The sum covers groups below g alone, so enabling one skill of tier g does not change
            // the outcome for the others of that tier, whatever the map order.
            if (!row || row->SkillGroup != g || row->UnlockSkillNeed > GetBeforGroupSkillPoints(g)) continue;
            skill->IsEnable = true;
            SendSkillChange(true, skill->SkillId, skill->SkillLevel);
        }
    }
}

// Puts one point into a skill without testing points left or top level, so CanStudySkill must have
// agreed first.
void RoleData::StudySkill(int32_t id) {
    const DRSkill* row = FindRow("StudySkill", &Tables::DRSkillTable, id);
    if (!row) return;
    auto it = SkillData.find(id);
    if (it != SkillData.end() && it->second) {
        ++it->second->SkillLevel;
        Platform::EventBus::Instance().Send(Constant::GameEvent::OnSkillLevelChangedEventId, id, it->second->SkillLevel);
    } else {
        auto skill = std::make_shared<GameLogic::SkillData>();
        skill->SkillId = id;
        SkillData.insert_or_assign(id, std::move(skill));
        // The level 1 announced here relies on a new SkillData starting at level 1.
        SendSkillChange(true, id, 1);
    }
    // A point counts for higher groups alone, so the search can start above the skill's own group.
    EnableUnlockedTiers(row->SkillGroup);
    RuleSupport::RefreshRoleInPlay();
    ResaveData(true, false);
    RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::SKILL);
}

// Takes back one point. At level 0 the skill goes together with the skills that depend on it;
// after that the higher tiers are tested again, since they may have lost the points that kept them
// open.
void RoleData::RemoveSkill(int32_t id) {
    auto found = SkillData.find(id);
    if (found == SkillData.end() || !found->second || found->second->SkillLevel <= 0) {
        RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::SKILL);
        return;
    }
    const DRSkill* row = FindRow("RemoveSkill", &Tables::DRSkillTable, id);
    if (!row) return;
    // This second owner keeps the record alive after it is erased from the map; its state is read
    // again further down.
    std::shared_ptr<GameLogic::SkillData> removed = found->second;
    --removed->SkillLevel;
    if (removed->SkillLevel == 0) {
        // One pass: the skill, its runes, and the later runes of the same skill it modifies.
        std::vector<int32_t> collected;
        // Ids are gathered first and erased afterwards, because erasing inside this loop would
        // disturb the iteration.
        for (const auto& [otherId, skill] : SkillData) {
            if (!skill) continue;
            if (otherId == id) {
                collected.push_back(otherId);
                continue;
            }
            const DRSkill* other = QuietRow(skill->SkillId);
            if (!other) continue;
            // Takes skills that name the removed one in PreSkills or EffectSkillId. When the
            // removed skill itself modifies another, later ones with the same target go too:
            // removing 102 with EffectSkillId 100 takes 103 with the same target and a PreSkills
            // above 0, but leaves 101.
            if (other->PreSkills == id || other->EffectSkillId == id ||
                (other->PreSkills > 0 && row->EffectSkillId > 0 && other->EffectSkillId == row->EffectSkillId && otherId > id))
                collected.push_back(otherId);
        }
        for (int32_t collectedId : collected) {
            auto it = SkillData.find(collectedId);
            if (it == SkillData.end()) continue;
            if (it->second) it->second->Clear(false);
            SkillData.erase(it);
        }
    }
    // A skill removed completely was announced by Clear, which also reset IsEnable, so this event
    // is sent just for an enabled skill that still has levels.
    if (removed->IsEnable)
        Platform::EventBus::Instance().Send(Constant::GameEvent::OnSkillLevelChangedEventId, id, removed->SkillLevel);
    // Upward order lets a loss cascade: closing group 2 takes its points from the sum for group 3
    // before that group is tested. Closed skills keep their levels, and EnableUnlockedTiers can
    // open them again.
    for (int32_t g = row->SkillGroup + 1; g <= TopSkillGroup; ++g) {
        for (const auto& [otherId, skill] : SkillData) {
            if (!skill) continue;
            const DRSkill* other = QuietRow(skill->SkillId);
            if (other && other->SkillGroup == g && other->UnlockSkillNeed > GetBeforGroupSkillPoints(g)) skill->Clear(false);
        }
    }
    RuleSupport::RefreshRoleInPlay();
    ResaveData(true, false);
    RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::SKILL);
}

// With isChange true this is one step of ChangeSkillPage, which refreshes and saves after loading
// the new page; otherwise it is a full reset that does both itself.
void RoleData::ResetSkill(bool isChange) {
    for (const auto& [id, skill] : SkillData)
        if (skill) skill->Clear(isChange);
    SkillData.clear();
    if (isChange) return;
    RuleSupport::RefreshRoleInPlay();
    ResaveData(true, false);
    RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::SKILL);
}

void RoleData::ChangeSkillPage(int32_t pageIndex) {
    if (pageIndex < 0) {
        Platform::Log::Error("ChangeSkillPage: there is no skill page {0}; nothing is changed.", pageIndex);
        return;
    }
    if (pageIndex == SkillPageIndex) return;
    // The list shares ownership of the records, so they outlive the clearing of SkillData. It must
    // be stored under the old index before ResetSkill empties the map.
    std::vector<std::shared_ptr<GameLogic::SkillData>> current;
    for (const auto& [id, skill] : SkillData) current.push_back(skill);
    PageSkillData.insert_or_assign(SkillPageIndex, std::move(current));
    ResetSkill(true);
    SkillPageIndex = pageIndex;
    // A page without a stored list leaves the tree empty. Loaded records are shared with that
    // list, and skills that were off when the page was left come back off and unannounced.
    if (auto stored = PageSkillData.find(pageIndex); stored != PageSkillData.end()) {
        for (const auto& skill : stored->second) {
            if (!skill) continue;
            SkillData.insert_or_assign(skill->SkillId, skill);
            if (skill->IsEnable) SendSkillChange(true, skill->SkillId, skill->SkillLevel);
        }
    }
    RuleSupport::RefreshRoleInPlay();
    ResaveData(true, false);
    RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::SKILL);
}

// Looks for the first learned skill that competes with the asked one. It may be the asked skill
// itself if that is learned, so callers must compare ids.
const DRSkill* RoleData::StudiedSimilarSkill(int32_t skillId) const {
    const DRSkill* asked = FindRow("StudiedSimilarSkill", &Tables::DRSkillTable, skillId);
    if (!asked) return nullptr;
    for (const auto& [id, skill] : SkillData) {
        if (!skill) continue;
        const DRSkill* row = QuietRow(skill->SkillId);
        if (!row) continue;
        // Two skills of SkillType 0 compete when they share a group. Any other pair competes when
        // both have the same PreSkills above 0.
        if (asked->SkillType == 0 && row->SkillType == 0) {
            if (row->SkillGroup == asked->SkillGroup) return row;
        } else if (asked->PreSkills > 0 && asked->PreSkills == row->PreSkills) {
            return row;
        }
    }
    return nullptr;
}

// Enhance levels live in their own map: the skill need not be learned, and ResetSkill does not
// touch them.
bool RoleData::SkillEnhance(int32_t skillId, int32_t cost) {
    if (!FindRow("SkillEnhance", &Tables::DRSkillTable, skillId)) return false;
    auto it = SkillEnhanceData.find(skillId);
    const int32_t level = it == SkillEnhanceData.end() ? 0 : it->second;
    // A negative cost is refused because it is negated for the payment and would hand out stones.
    if (level >= GameLogic::SkillData::MaxEnhanceLevel || level < 0 || cost < 0) {
        Platform::Log::Error("SkillEnhance: skill {0} at enhance level {1} for {2} stones is refused.", skillId, level, cost);
        return false;
    }
    if (GetPropCount(PropType::SkillStone) < cost) {
        EquipTip::ShowTip("道具数量不足");
        return false;
    }
    SkillEnhanceData.insert_or_assign(skillId, level + 1);
    UpdatePropCount(PropType::SkillStone, -static_cast<int64_t>(cost), false, true);
    return true;
}

}  // namespace GameLogic
