/*
 * Converts a role between its live form and the plain record that is serialized into its save
 * file. Both directions run through one field-by-field copy, so saving and loading cover the same
 * fields. On the way out the copy is only completed with a union id. On the way in the numbers are
 * first brought into range, then objects that the text stored twice are joined again, and last the
 * null sub-records are filled.
 */
#include "src/data/RoleTempData.h"

#include <limits>

#include "platform/core/Log.h"
#include "platform/framework/Settings.h"
#include "src/data/RoleData.h"

namespace GameLogic {

namespace {

// Copies every field that both records hold by the same name; the four maps that each side owns
// are values here already, the sub-records are shared pointers.
template <class To, class From>
void CopyFields(To& to, const From& from) {
    // A field added to both records must be added here as well. Otherwise it keeps its default in
    // the target, on saving as on loading, with no error.
    to.UnionId = from.UnionId;
    to.ID = from.ID;
    to.Career = from.Career;
    to.CreateTime = from.CreateTime;
    to.Level = from.Level;
    to.RoleEXP = from.RoleEXP;
    to.DungeonLevel = from.DungeonLevel;
    to.BossLevel = from.BossLevel;
    to.DungeonBestPassTime = from.DungeonBestPassTime;
    to.BossBestPassTime = from.BossBestPassTime;
    to.KillEnemyNumber = from.KillEnemyNumber;
    to.PropData = from.PropData;
    to.DungeonRewardData = from.DungeonRewardData;
    to.BossRewardData = from.BossRewardData;
    to.SuitData = from.SuitData;
    to.AmplifyData = from.AmplifyData;
    to.AmplifySkill = from.AmplifySkill;
    to.LastLoginTime = from.LastLoginTime;
    to.OfflineTime = from.OfflineTime;
    to.OfflineTimeLimite = from.OfflineTimeLimite;
    to.OfflineLevel = from.OfflineLevel;
    to.DisableTired = from.DisableTired;
    to.RewardLevel = from.RewardLevel;
    to.EXPLevel = from.EXPLevel;
    to.DropLevel = from.DropLevel;
    to.DropHeighLevel = from.DropHeighLevel;
    to.OnLineTime = from.OnLineTime;
    to.TodayGameEffectNumber = from.TodayGameEffectNumber;
    to.LastSelectDungeonLevel = from.LastSelectDungeonLevel;
    to.LastSelectBossLevel = from.LastSelectBossLevel;
    to.ADNumber = from.ADNumber;
    to.GetMonthReward = from.GetMonthReward;
    // From here on many values are pointers: both sides then refer to the same object, and a
    // change through one shows in the other.
    to.EquipData = from.EquipData;
    to.PetData = from.PetData;
    to.SkillEnhanceData = from.SkillEnhanceData;
    to.SkillData = from.SkillData;
    to.PageSkillData = from.PageSkillData;
    to.PeakDotData = from.PeakDotData;
    to.GemData = from.GemData;
    to.ShopData = from.ShopData;
    to.RewardData = from.RewardData;
    to.ForgeData = from.ForgeData;
    to.EnhanceData = from.EnhanceData;
    to.EnchantingData = from.EnchantingData;
    to.AllEnchantings = from.AllEnchantings;
    to.IndexOfEnchantingData = from.IndexOfEnchantingData;
    to.EquipPageIndex = from.EquipPageIndex;
    to.SkillPageIndex = from.SkillPageIndex;
    to.BodyViewData = from.BodyViewData;
    to.ClothViewData = from.ClothViewData;
    to.EquipStateData = from.EquipStateData;
    to.UnlockBodyData = from.UnlockBodyData;
    to.ToDayDyeNumber = from.ToDayDyeNumber;
}

}  // namespace

// The result still refers to the role's live sub-records, so it is no snapshot: SaveRoleData
// serializes it at once, before the role can change.
RoleTempData RoleTempData::ToRoleTempData(const RoleData& role) {
    RoleTempData temp;
    CopyFields(temp, role);
    if (temp.UnionId.empty()) {
        Platform::SettingStore& store = Platform::SettingStore::Instance();
        // Only the mirror gets the id, the role itself stays as it is. With both ids empty the
        // save carries none, and GetRolesData then accepts it under whichever account is signed
        // in.
        if (!store.VorlixUnionId.empty()) temp.UnionId = store.VorlixUnionId;
    }
    return temp;
}

namespace {

// A value outside what the rules can work with (a damaged or edited file) is brought into range
// with a warning, so that the role's screens open.
template <class T>
void Bound(T& value, T low, T high, const char* name, const RoleData& role) {
    // NaN fails both comparisons and so goes on to be replaced.
    if (value >= low && value <= high) return;
    // The nearer bound is taken, and NaN, the one value unequal to itself, becomes the low one:
    // experience -5 or NaN gives 0, infinity gives the largest finite float.
    const T fixed = value < low || value != value ? low : high;
    Platform::Log::Warning("Role {0} {1}: the saved {2} {3} lies outside {4}..{5}; {6} is used.", role.Career, role.ID, name, value, low,
                           high, fixed);
    value = fixed;
}

// Needs Career and ID already copied, because the warnings name the role by them.
void BoundValues(RoleData& role) {
    // As an upper bound this lets every int32_t through, so those fields change only when they are
    // too small.
    constexpr int32_t most = std::numeric_limits<int32_t>::max();
    Bound(role.Level, 1, RoleData::MaxLevel, "level", role);
    Bound(role.RoleEXP, 0.0f, std::numeric_limits<float>::max(), "experience", role);
    Bound(role.DungeonLevel, 0, most, "dungeon level", role);
    Bound(role.BossLevel, 0, most, "boss level", role);
    Bound(role.OfflineLevel, 0, static_cast<int32_t>(RoleData::OfflineLevelData.size()) - 1, "offline level", role);
    Bound(role.OfflineTime, 0, most, "offline time", role);
    Bound(role.OfflineTimeLimite, 0, most, "offline time limit", role);
    Bound(role.LastSelectDungeonLevel, 1, most, "last dungeon level", role);
    Bound(role.LastSelectBossLevel, 1, most, "last boss level", role);
    // Five pages give 0..4: a saved 7 becomes 4, a saved -1 becomes 0.
    Bound(role.IndexOfEnchantingData, 0, static_cast<int32_t>(role.AllEnchantings.size()) - 1, "enchanting page", role);
    Bound(role.EquipPageIndex, 0, most, "equipment page", role);
    Bound(role.SkillPageIndex, 0, most, "skill page", role);
    Bound(role.ToDayDyeNumber, 0, most, "dyes left today", role);
}

}  // namespace

std::shared_ptr<RoleData> RoleTempData::ToRoleDate() const {
    auto role = std::make_shared<RoleData>();
    CopyFields(*role, *this);
    // Must come before the lookups below, which use the corrected page indexes.
    BoundValues(*role);
    // The applied page and its entry among the pages are one object; the text holds it twice.
    const int index = role->IndexOfEnchantingData;
    if (index >= 0 && index < static_cast<int>(role->AllEnchantings.size()) && role->AllEnchantings[static_cast<size_t>(index)] &&
        role->EnchantingData) {
        // The applied page wins over the stored copy. Left as two objects, later changes to the
        // applied page would not reach its entry, and the next save would write two differing
        // versions.
        role->AllEnchantings[static_cast<size_t>(index)] = role->EnchantingData;
    }
    // The current skill page's stored list holds the learned skills themselves once the page was
    // left and entered again; the text holds each twice.
    if (auto page = role->PageSkillData.find(role->SkillPageIndex); page != role->PageSkillData.end()) {
        // Taken by reference, so that the assignment below replaces the pointer in the list
        // itself.
        for (std::shared_ptr<GameLogic::SkillData>& stored : page->second) {
            if (!stored) continue;
            auto learned = role->SkillData.find(stored->SkillId);
            // A stored skill that is not among the learned ones keeps its own object.
            if (learned == role->SkillData.end() || !learned->second) continue;
            const GameLogic::SkillData& a = *stored;
            const GameLogic::SkillData& b = *learned->second;
            // Only equal copies are joined. A page that stored level 3 of a skill now learned at
            // level 5 keeps its separate record, and with it the 3.
            if (a.SkillId == b.SkillId && a.SkillLevel == b.SkillLevel && a.IsEnable == b.IsEnable) stored = learned->second;
        }
    }
    // A reading may leave a sub-record null ("null" in the text); the rules rely on each existing.
    if (!role->EquipData) role->EquipData = std::make_shared<GameLogic::EquipData>();
    // Only the role is filled, the mirror keeps its null. Null entries inside AllEnchantings,
    // SkillData and PageSkillData stay null.
    if (!role->PetData) role->PetData = std::make_shared<GameLogic::PetData>();
    if (!role->PeakDotData) role->PeakDotData = std::make_shared<GameLogic::PeakDotData>();
    if (!role->GemData) role->GemData = std::make_shared<GameLogic::GemData>();
    if (!role->ShopData) role->ShopData = std::make_shared<GameLogic::ShopData>();
    if (!role->RewardData) role->RewardData = std::make_shared<GameLogic::RewardData>();
    if (!role->ForgeData) role->ForgeData = std::make_shared<GameLogic::ForgeData>();
    if (!role->EnhanceData) role->EnhanceData = std::make_shared<GameLogic::EnhanceData>();
    if (!role->EnchantingData) role->EnchantingData = std::make_shared<GameLogic::EnchantingData>();
    return role;
}

}  // namespace GameLogic
