// Pets: getting, following, levels and qualities, and the pet list order.
#include <algorithm>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/framework/EventBus.h"
#include "src/data/EquipTip.h"
#include "src/data/PlayerData.h"
#include "src/data/RedDotUnit.h"
#include "src/data/RoleData.h"
#include "src/data/RolePropertyManager.h"
#include "src/data/RuleSupport.h"
#include "src/runtime/Constant.h"
#include "src/ui/reward/UIRewardForm.h"

namespace GameLogic {

using RuleSupport::FindRow;

using RuleSupport::RefreshRoleInPlay;
using RuleSupport::SendSkillChange;

bool PetData::HasPet(int32_t petId) const { return Pets.contains(petId); }

// Null when no pet follows (EquipPetId 0) or when the id is not among the owned pets. The record
// stays owned by Pets.
const PetData::PetItemData* PetData::FollowingPet() const {
    auto it = Pets.find(EquipPetId);
    return it == Pets.end() ? nullptr : it->second.get();
}

// Adds a pet at most once. A purchase also pays, opens the reward popup and saves; with isBuy
// false the pet is only added, and saving is left to the caller. All checks come before the
// insertion, so a refused purchase changes nothing.
bool PetData::GetPet(int32_t petId, bool isBuy) {
    if (HasPet(petId)) return false;
    const DRPet* row = FindRow("GetPet", &Tables::DRPetTable, petId);
    if (!row) return false;
    RoleData* role = PlayerData::RoleData.get();
    if (isBuy) {
        if (!role) {
            Platform::Log::Error("GetPet: a pet is bought without a role in play; it is not added.");
            return false;
        }
        // A price of 0 or less makes the purchase free; the payment below uses the same test.
        if (row->UnlockNeed > 0 && role->GetPropCount(row->UnlockPropType) < row->UnlockNeed) {
            EquipTip::ShowTip("道具不足");
            return false;
        }
    }
    auto pet = std::make_shared<PetItemData>();
    pet->PetId = petId;
    Pets.insert_or_assign(petId, std::move(pet));
    if (!isBuy) return true;
    // The role is set from here on, as a purchase without one has returned above.
    if (row->UnlockNeed > 0) role->UpdatePropCount(row->UnlockPropType, -static_cast<int64_t>(row->UnlockNeed), false, false);
    UIRewardForm::Open({RewardViewData::Create(row->Quality, Platform::Format("Pet_{0}_Icon", row->AssetName), "1")});
    role->ResaveData(true, false);
    return true;
}

// Works as a switch and returns whether a pet follows afterwards, not whether the call succeeded.
// With pet 3 following, choosing 3 again sets 0 and returns false; choosing 5 removes the skill of
// 3, adds that of 5 and returns true. Choosing an unowned pet changes nothing and still returns
// true, because 3 follows on.
bool PetData::SetFollowPet(int32_t petId) {
    if (!HasPet(petId)) {
        Platform::Log::Error("SetFollowPet: pet {0} is not owned; nothing is changed.", petId);
        return EquipPetId > 0;
    }
    const DRPet* row = FindRow("SetFollowPet", &Tables::DRPetTable, petId);
    if (!row) return EquipPetId > 0;
    // Cannot throw, because HasPet has passed.
    const PetItemData& pet = *Pets.at(petId);
    if (petId == EquipPetId) {
        EquipPetId = 0;
        SendSkillChange(false, row->SkillId, 0);
    } else {
        // The old skill is removed while EquipPetId still names its pet, and before the new one is
        // added.
        if (EquipPetId > 0) {
            // A following pet without a row has no skill handle to remove.
            if (const DRPet* old = FindRow("SetFollowPet", &Tables::DRPetTable, EquipPetId)) SendSkillChange(false, old->SkillId, 0);
        }
        EquipPetId = petId;
        // The skill's level is the pet's quality; PetUpgrade sends the same number when the
        // quality rises.
        SendSkillChange(true, row->SkillId, pet.PetQuality);
    }
    RefreshRoleInPlay();
    if (PlayerData::RoleData) PlayerData::RoleData->ResaveData(true, false);
    RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::PETFOLLOW);
    return EquipPetId > 0;
}

void PetData::UpdateResolveSetting(EquipQuality quality, bool value) {
    // None is no quality to resolve here: it selects the separate DontSelectHighScoreEquip switch.
    if (quality == EquipQuality::None) {
        DontSelectHighScoreEquip = value;
    } else {
        // The list holds a quality at most once through this method: adding a present one or
        // removing an absent one leaves it as it is.
        auto it = std::find(ResolveQualities.begin(), ResolveQualities.end(), quality);
        if (value && it == ResolveQualities.end()) ResolveQualities.push_back(quality);
        else if (!value && it != ResolveQualities.end()) ResolveQualities.erase(it);
    }
    if (PlayerData::RoleData) PlayerData::RoleData->ResaveData(true, false);
}

void PetData::ChangeResolveSkillState(bool value) {
    OnlyResolveSkillState = value;
    if (PlayerData::RoleData) PlayerData::RoleData->ResaveData(true, false);
}

// Only the following pet counts; the other owned pets add nothing.
int64_t PetData::GetPetPower() const {
    const PetItemData* pet = FollowingPet();
    return pet ? pet->GetPower() : 0;
}

// Level 10 at quality 2 gives 50000 + 20000 = 70000.
int64_t PetData::PetItemData::GetPower() const {
    return static_cast<int64_t>(PetLevel) * 5000 + static_cast<int64_t>(PetQuality) * 10000;
}

// Raises the pet by one level for gold of the role in play. Every refusal comes before the
// payment, so gold and level change together or not at all.
bool PetData::PetItemData::LevelUp() {
    RoleData* role = RuleSupport::RoleInPlay("PetLevelUp");
    if (!role) return false;
    if (!role->PetData || !role->PetData->HasPet(PetId)) {
        Platform::Log::Error("PetLevelUp: pet {0} is not owned by the role in play; nothing is changed.", PetId);
        return false;
    }
    // A pet may reach the role's level but not pass it: with the role at 20, a pet at 19 may rise
    // and one at 20 may not.
    if (PetLevel >= role->Level) {
        EquipTip::ShowTip("宠物等级不能高于角色等级");
        return false;
    }
    // The next level needs its own row too, or the pet's bonus would be lost.
    const DRPetUpgrade* row = FindRow("PetLevelUp", &Tables::DRPetUpgradeTable, PetLevel);
    if (!row || !FindRow("PetLevelUp", &Tables::DRPetUpgradeTable, PetLevel + 1)) return false;
    // A negative cost would add gold when it is negated for the payment.
    if (row->Cost < 0) {
        Platform::Log::Error("PetLevelUp: level {0} costs {1}; nothing is changed.", PetLevel, row->Cost);
        return false;
    }
    if (role->GetPropCount(PropType::Gold) < row->Cost) {
        EquipTip::ShowTip("<color=#F75826>金币</color> 不足");
        return false;
    }
    // The cost is that of the level being left, so going from 5 to 6 pays the Cost of row 5. The
    // save below comes after the level has risen and so holds the new level.
    role->UpdatePropCount(PropType::Gold, -static_cast<int64_t>(row->Cost), false, true);
    ++PetLevel;
    role->ResaveData(true, false);
    RefreshRoleInPlay();
    return true;
}

// Spends one UpgradeProp for each quality step, up to MaxPetQuality. A record with a quality below
// 1 is refused as broken.
bool PetData::PetItemData::PetUpgrade() {
    if (PetQuality >= MaxPetQuality) return false;
    RoleData* role = RuleSupport::RoleInPlay("PetUpgrade");
    if (!role) return false;
    if (!role->PetData || !role->PetData->HasPet(PetId) || PetQuality < 1) {
        Platform::Log::Error("PetUpgrade: pet {0} at quality {1} is not an owned pet of the role in play; nothing is changed.",
                             PetId, PetQuality);
        return false;
    }
    const DRPet* row = FindRow("PetUpgrade", &Tables::DRPetTable, PetId);
    if (!row) return false;
    if (role->GetPropCount(row->UpgradeProp) <= 0) {
        // This row is needed only for the prop's name in the tip; without it the call fails with
        // no tip.
        const DRPropData* prop = FindRow("PetUpgrade", &Tables::DRPropDataTable, row->UpgradeProp);
        if (!prop) return false;
        EquipTip::ShowTip(Platform::Format("<color=#F75826>{0}</color> 不足", prop->Name));
        return false;
    }
    role->UpdatePropCount(row->UpgradeProp, -1, false, true);
    ++PetQuality;
    role->ResaveData(true, false);
    // Only the following pet had its skill added, so only then is the new level announced. It is
    // sent after the quality has risen and carries the new value.
    if (role->PetData->EquipPetId == PetId)
        Platform::EventBus::Instance().Send(Constant::GameEvent::OnSkillLevelChangedEventId, row->SkillId, PetQuality);
    RefreshRoleInPlay();
    return true;
}

// Sorts the following pet first, then the owned ones, then by lower Quality; 0 means that none of
// these tells the two apart. Without m_Pets the following id is 0 and no pet counts as owned.
int PetComparer::Compare(const DRPet& x, const DRPet& y) const {
    const int32_t follow = m_Pets ? m_Pets->EquipPetId : 0;
    const bool xf = x.Id == follow, yf = y.Id == follow;
    if (xf != yf) return xf ? -1 : 1;
    const bool xo = m_Pets && m_Pets->HasPet(x.Id), yo = m_Pets && m_Pets->HasPet(y.Id);
    if (xo != yo) return xo ? -1 : 1;
    if (x.Quality != y.Quality) return x.Quality < y.Quality ? -1 : 1;
    return 0;
}

}  // namespace GameLogic
