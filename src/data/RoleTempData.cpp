#include "src/data/RoleTempData.h"

#include "platform/framework/Settings.h"
#include "src/data/RoleData.h"

namespace GameLogic {

namespace {

// Copies every field that both records hold by the same name; the four maps that each side owns
// are values here already, the sub-records are shared pointers.
template <class To, class From>
void CopyFields(To& to, const From& from) {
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

RoleTempData RoleTempData::ToRoleTempData(const RoleData& role) {
    RoleTempData temp;
    CopyFields(temp, role);
    if (temp.UnionId.empty()) {
        Platform::SettingStore& store = Platform::SettingStore::Instance();
        if (!store.VorlixUnionId.empty()) temp.UnionId = store.VorlixUnionId;
    }
    return temp;
}

std::shared_ptr<RoleData> RoleTempData::ToRoleDate() const {
    auto role = std::make_shared<RoleData>();
    CopyFields(*role, *this);
    // The applied page and its entry among the pages are one object; the text holds it twice.
    const int index = role->IndexOfEnchantingData;
    if (index >= 0 && index < static_cast<int>(role->AllEnchantings.size()) && role->AllEnchantings[static_cast<size_t>(index)] &&
        role->EnchantingData) {
        role->AllEnchantings[static_cast<size_t>(index)] = role->EnchantingData;
    }
    // The current skill page's stored list holds the learned skills themselves once the page was
    // left and entered again; the text holds each twice.
    if (auto page = role->PageSkillData.find(role->SkillPageIndex); page != role->PageSkillData.end()) {
        for (std::shared_ptr<GameLogic::SkillData>& stored : page->second) {
            if (!stored) continue;
            auto learned = role->SkillData.find(stored->SkillId);
            if (learned == role->SkillData.end() || !learned->second) continue;
            const GameLogic::SkillData& a = *stored;
            const GameLogic::SkillData& b = *learned->second;
            if (a.SkillId == b.SkillId && a.SkillLevel == b.SkillLevel && a.IsEnable == b.IsEnable) stored = learned->second;
        }
    }
    // A reading may leave a sub-record null ("null" in the text); the rules rely on each existing.
    if (!role->EquipData) role->EquipData = std::make_shared<GameLogic::EquipData>();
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
