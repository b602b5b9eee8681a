/*
 * Creates a role, moves it forward and writes it back to its save file. Most changes end in
 * ResaveData, which holds back an unforced write while a battle is undecided, so the new values
 * then stay in memory until a later save. Experience runs from AddExp through GetNextExp to
 * LevelUp, which raises the level or, at its cap, the peak level. A dungeon clear feeds back into
 * that path, because GetNextExp also depends on DungeonLevel. Login times are kept as local text
 * and must pass ParseLoginTime before offline time is counted from them.
 */
#include "src/data/RoleData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/Settings.h"
#include "src/config/ConfigSystem.h"
#include "src/data/CustomSettingHelper.h"
#include "src/data/EquipSkillData.h"
#include "src/data/EquipTip.h"
#include "src/data/GameData.h"
#include "src/data/GameRewardMonoData.h"
#include "src/battle/interfaces/IGame.h"
#include "src/data/PlayerData.h"
#include "src/data/RedDotUnit.h"
#include "src/data/RolePropertyManager.h"
#include "src/data/SettingExtension.h"
#include "src/runtime/Constant.h"

namespace GameLogic {

// The limits are tested before the cast because casting an out-of-range float to an integer is
// undefined behaviour. 2147483648.0f is exactly 2 to the power 31, while the int32 maximum has no
// exact float form. So 3e9 gives 2147483647 and -2.7 gives -2.
int32_t CutToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

namespace {

int32_t ClampToInt(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Compares against the room left before adding, since signed overflow is undefined. The int64
// maximum plus 5 stays at the maximum instead of wrapping to a negative count.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    if (b > 0 && a > std::numeric_limits<int64_t>::max() - b) return std::numeric_limits<int64_t>::max();
    if (b < 0 && a < std::numeric_limits<int64_t>::min() - b) return std::numeric_limits<int64_t>::min();
    return a + b;
}

// A UTC time is converted to local time. Any other kind keeps its clock reading and is only
// relabelled as local.
Platform::DateTime AsLocal(const Platform::DateTime& time) {
    return time.Kind() == Platform::DateTimeKind::Utc ? time.ToLocalTime() : time.WithKind(Platform::DateTimeKind::Local);
}

}  // namespace

// Gives null when the career is None, the store is not started, the list cannot be read, the id
// cannot be freed or the file cannot be written. Both the list and the role's file are written
// here on success, so the caller gets a role that is already saved.
std::shared_ptr<RoleData> RoleData::CreateRole(RoleCareer career, const Platform::DateTime& now) {
    if (career == RoleCareer::None) {
        Platform::Log::Error("A role needs a career; none is made.");
        return nullptr;
    }
    Platform::SettingStore& store = Platform::SettingStore::Instance();
    if (!store.IsStarted()) {
        Platform::Log::Error("The settings store is not started; no role is made.");
        return nullptr;
    }
    std::vector<RoleCareer> careers;
    if (!SettingExtension::TryGetRoleList(store, careers)) {
        // Replacing a list that cannot be read would lose every role in it.
        Platform::Log::Error("The role list cannot be read; no role is added to it.");
        return nullptr;
    }
    auto role = std::make_shared<RoleData>();
    // Ids are one-based positions in the role list: with three careers stored, the new role gets
    // id 4.
    role->ID = static_cast<int32_t>(careers.size()) + 1;
    role->Career = career;
    role->CreateTime = now;
    role->LastLoginTime = LoginTimeToText(now);
    if (!store.VorlixUnionId.empty()) role->UnionId = store.VorlixUnionId;
    // A file left on disk at the new id belongs to some other role: it is moved aside, never
    // written over.
    if (!SettingExtension::FreeRoleId(store, role->ID)) {
        Platform::Log::Error("The id {0} of the new role is held by a save file that cannot be moved; no role is made.", role->ID);
        return nullptr;
    }
    // The role containers must stand for the list before the new one joins them.
    if (CustomSettingHelper* helper = SettingExtension::Helper(store); helper && helper->RoleSettingCount() != static_cast<int>(careers.size())) {
        SettingExtension::GetRolesData(store);
    }
    // The role's file first, then the list naming it: a crash in between leaves a file that the
    // next start takes back, never a listed role without a file.
    const bool hadList = store.HasSetting(CustomSettingHelper::RoleDataListKey);
    // Kept as text so that a failed write further down can put the previous list back.
    const std::string oldList = hadList ? store.GetString(CustomSettingHelper::RoleDataListKey) : std::string();
    careers.push_back(career);
    store.SetObject(CustomSettingHelper::RoleDataListKey, careers);
    if (!SettingExtension::SaveRoleData(store, *role)) {
        Platform::Log::Error("The save file of the new role cannot be written; no role is made.");
        if (hadList) store.SetString(CustomSettingHelper::RoleDataListKey, oldList);
        else store.RemoveSetting(CustomSettingHelper::RoleDataListKey);
        // careers already holds the new role here, so size() - 1 is both the old role count and
        // the zero-based index of the new role's container. The container is removed only if it
        // was really added.
        if (CustomSettingHelper* helper = SettingExtension::Helper(store); helper && helper->RoleSettingCount() > static_cast<int>(careers.size()) - 1) {
            helper->RemoveRoleSetting(static_cast<int>(careers.size()) - 1);
        }
        return nullptr;
    }
    store.Save();
    return role;
}

// save gives way to a running, undecided battle, while force does not. In that case the method
// returns false without logging, so false alone does not mean that a write failed.
bool RoleData::ResaveData(bool save, bool force) {
    const bool write = force || (save && (IGame::Instance == nullptr || IGame::Instance->IsGameOver()));
    if (!write) return false;
    if (!SettingExtension::SaveRoleData(Platform::SettingStore::Instance(), *this)) {
        Platform::Log::Error("The save file of role {0} {1} was not written.", Career, ID);
        return false;
    }
    return true;
}

int64_t RoleData::GetPropCount(PropType type) const {
    if (GameData::IsAccountProp(type)) return GameData::GetPropCount(type);
    auto it = PropData.find(type);
    return it == PropData.end() ? 0 : it->second;
}

// Account props return early, so the fatigue cut, the reward factor and the tip do not touch them.
// For the role's own props the order is fatigue first, then the factor, then the tip showing the
// final amount, so the announced number is the one added.
void RoleData::UpdatePropCount(PropType type, int64_t change, bool showTip, bool save) {
    if (GameData::IsAccountProp(type)) {
        GameData::UpdatePropCount(type, change);
        ResaveData(save, false);
        return;
    }
    // A tired gain is cut to 13 percent with a floor of 1, so a small pickup still counts: 5 gives
    // 0.65, which is cut to 0 and raised to 1.
    if (!DisableTired && showTip && change > 0 && OnLineTime > TiredOnLineTime)
        change = std::max(1, CutToInt(FatigueBenefit * static_cast<float>(change)));
    if (showTip && change != 0) {
        const DRPropData* row = nullptr;
        // An unreadable table or a missing row must not cost the player the gain. The tip then
        // falls back to the enum's name and the count is still changed.
        try {
            row = ConfigSystem::Instance().Tables().DRPropDataTable().GetOrDefault(type);
        } catch (const std::exception& e) {
            Platform::Log::Error("The prop table cannot be read: {0}", e.what());
        }
        if (!row) Platform::Log::Error("There is no prop row for {0}.", type);
        if (change > 0) {
            // The bonuses are summed, not multiplied: 5 percent for each reward level and 1
            // percent for each point of PickupNumberAdd. At RewardLevel 4 without that property
            // the factor is 1.2, so 13 becomes 15.6 and is cut to 15. CutToInt also caps the
            // result at the int32 maximum.
            const float factor = RewardRadio * static_cast<float>(RewardLevel) + 1.0f +
                                 0.01f * PlayerData::GetProperty(PropertyType::PickupNumberAdd);
            change = CutToInt(factor * static_cast<float>(change));
        }
        Platform::EventBus::Instance().Send(
            Constant::GameEvent::OnPickupShowTipEventId,
            Platform::Format("{0} <color=white>x{1}</color>", row ? row->Name : Platform::EnumToText(type), change));
    }
    int64_t& count = PropData[type];
    count = SaturatingAdd(count, change);
    ResaveData(save, false);
}

// Tests for at least the capacity, not equality, because pickups and purchases skip the capacity
// check and can take the backpack past it.
bool RoleData::BackpackIsFull() const {
    return EquipData && static_cast<int32_t>(EquipData->BackpackItems.size()) >= GameLogic::EquipData::BackpackCapacity;
}

// True means the item was dealt with, not that it was stored: a resolved pickup also returns true,
// but its materials are paid and the item itself is never added. Only a plain add can be refused
// for lack of space.
bool RoleData::AddEquipToBackpack(const std::shared_ptr<GameLogic::EquipData::EquipItemData>& item, bool isPickUp, bool isBuy) {
    if (!item || !EquipData) {
        Platform::Log::Error("AddEquipToBackpack: there is no item.");
        return false;
    }
    if (!isPickUp && !isBuy) {
        if (BackpackIsFull()) {
            EquipTip::ShowTip("背包已满，请清理后再尝试");
            ResaveData(true, false);
            return false;
        }
    } else {
        if (isPickUp && !isBuy) {
            bool resolve = false;
            // AllResolve works regardless of quality and needs no pet. An item with ImmortalTypes
            // set is spared by this branch but still goes on to the pet's quality rule below.
            if (EquipSkillData::AllResolve && !item->ImmortalTypes) {
                Platform::EventBus::Instance().Send(Constant::GameEvent::OnResolveEquipEventId);
                resolve = true;
            } else if (PetData && PetData->EquipPetId >= 1 &&
                       std::find(PetData->ResolveQualities.begin(), PetData->ResolveQualities.end(), item->Quality) !=
                           PetData->ResolveQualities.end()) {
                // With DontSelectHighScoreEquip set, the item is resolved only if the worn item of
                // the same type has strictly greater power. Equal power or an empty slot keeps it.
                resolve = !PetData->DontSelectHighScoreEquip;
                if (!resolve) {
                    auto worn = EquipData->EquipedData.find(item->EquipType());
                    resolve = worn != EquipData->EquipedData.end() && worn->second && worn->second->GetPower() > item->GetPower();
                }
            }
            if (resolve) {
                // The yield is paid with showTip on, so fatigue and the reward bonus apply to it
                // as to any other pickup.
                for (const auto& [type, gain] : GameLogic::EquipData::GetResolveYield(item->Quality))
                    UpdatePropCount(type, gain, true, true);
                return true;
            }
        }
        const DREquip* row = item->Config();
        Platform::EventBus::Instance().Send(
            Constant::GameEvent::OnPickupShowTipEventId,
            Platform::Format("{0} <color=white>x1</color>", row ? row->Name : std::to_string(item->EquipId)));
    }
    EquipData->AddEquipItem(item, isPickUp, false);
    if (item->Quality >= EquipQuality::Epic) {
        // The equipment book learns the item; a claimed entry stays claimed.
        auto it = EquipStateData.find(item->EquipId);
        if (it == EquipStateData.end()) EquipStateData.insert_or_assign(item->EquipId, RewardType::Unlock);
        else if (it->second != RewardType::Claimed) it->second = RewardType::Unlock;
    }
    ResaveData(true, false);
    return true;
}

bool RoleData::ChangeEquipPage(int32_t index) {
    if (index < 0 || PlayerData::RoleData.get() != this || !EquipData) {
        Platform::Log::Error("ChangeEquipPage: page {0} of a role {1}.", index,
                             PlayerData::RoleData.get() == this ? "in play" : "not in play");
        return false;
    }
    GameLogic::EquipData& equip = *EquipData;
    // The worn items are copied out first, so that taking them off later does not disturb a walk
    // over EquipedData.
    std::vector<GameLogic::EquipData::ItemPtr> worn;
    for (const auto& [slot, item] : equip.EquipedData)
        if (item) worn.push_back(item);
    // Room is required for the whole set before the first item comes off, so a refusal leaves the
    // page and the worn items as they were. With 3 free places and 4 worn items the switch is
    // refused, even if some of the 4 also belong to the new page.
    if (GetBackpackCapacity() - static_cast<int32_t>(equip.BackpackItems.size()) < static_cast<int32_t>(worn.size())) {
        EquipTip::ShowTip("背包已满，请清理后再尝试");
        return false;
    }
    EquipPageIndex = index;
    for (auto it = worn.rbegin(); it != worn.rend(); ++it) equip.RemoveWearEquip(*it, false, true);
    std::vector<GameLogic::EquipData::ItemPtr> collected;
    // Runs after the old page is taken off, so an item that belongs to both pages can be found
    // again and put back on. Collecting from the back and then walking the result backwards wears
    // the items in backpack order.
    for (auto it = equip.BackpackItems.rbegin(); it != equip.BackpackItems.rend(); ++it)
        if (*it && std::find((*it)->OwerPage.begin(), (*it)->OwerPage.end(), index) != (*it)->OwerPage.end()) collected.push_back(*it);
    for (auto it = collected.rbegin(); it != collected.rend(); ++it) equip.WearEquip(*it);
    if (PlayerData::PropertyManager) PlayerData::PropertyManager->RefreshProperty();
    ResaveData(true, false);
    return true;
}

// The need is Level to the power 1.6, times 10, raised by ExpUp percent and by 120 percent for
// each peak reset. At level 1 with ExpUp 50 and one reset that is 10 * 1.5 * 2.2 = 33. If the
// table is unreadable or empty the result is infinity, which no experience total can reach, so
// AddExp keeps the gain without levelling.
float RoleData::GetNextExp() const {
    const DRBattleLevelTable* table = nullptr;
    try {
        table = &ConfigSystem::Instance().Tables().DRBattleLevelTable();
    } catch (const std::exception& e) {
        Platform::Log::Error("The battle level table cannot be read: {0}", e.what());
        return std::numeric_limits<float>::infinity();
    }
    const auto& rows = table->DataList();
    if (rows.empty()) {
        Platform::Log::Error("The battle level table has no rows; no experience need can be given.");
        return std::numeric_limits<float>::infinity();
    }
    const int64_t last = static_cast<int64_t>(rows.size()) - 1;
    // The row is picked by its position in the list, one past the highest cleared dungeon level,
    // and the last row serves every level beyond the table. With 30 rows and DungeonLevel 30,
    // position 31 becomes 29.
    const int64_t position = std::clamp<int64_t>(static_cast<int64_t>(DungeonLevel) + 1, 0, last);
    const int32_t expUp = rows[static_cast<size_t>(position)]->ExpUp;
    const int32_t resets = PeakDotData ? PeakDotData->CurResetNumber : 0;
    // Level stops at MaxLevel, so peak levels do not raise this part; past the cap only the
    // dungeon row and the resets change the need.
    const float power = static_cast<float>(std::pow(static_cast<double>(static_cast<float>(Level)), static_cast<double>(1.6f)));
    return power * 10.0f * (1.0f + 0.01f * static_cast<float>(expUp)) * (1.0f + 1.2f * static_cast<float>(resets));
}

// Returns true when at least one level or peak level was gained. A role already at the peak cap
// returns at once, without an event or a save. PeakDotData must not be null.
bool RoleData::AddExp(float add, bool isOffline) {
    if (PeakDotData->PeakLevel >= GameLogic::PeakDotData::MaxLevel) return false;
    // An infinite or NaN gain would stay in RoleEXP and spoil every later comparison and the saved
    // value.
    if (!std::isfinite(add)) {
        Platform::Log::Error("An experience gain of {0} is refused.", add);
        return false;
    }
    if (!DisableTired && !isOffline && OnLineTime > TiredOnLineTime) add = std::max(FatigueBenefit * add, 1.0f);
    RoleEXP += add * (EXPRadio * static_cast<float>(EXPLevel) + 1.0f);
    bool levelGained = false;
    for (;;) {
        // Read again on each pass because LevelUp changes it. With ExpUp 0 and no resets, 45
        // experience at level 1 pays 10, then about 30.3 at level 2, and leaves about 4.7 at level
        // 3.
        const float need = GetNextExp();
        // Subtracting a zero or negative need would never bring RoleEXP below it, and the loop
        // would not end.
        if (std::isnan(need) || need <= 0.0f) {
            Platform::Log::Error("The experience need {0} of level {1} is not positive; levelling stops.", need, Level);
            break;
        }
        // Written as a negated comparison so that a NaN RoleEXP also leaves the loop.
        if (!(RoleEXP >= need)) break;
        // The test at the top catches a role that starts at the cap; this one catches a gain that
        // reaches it partway. With 250 left and a need of 100, 50 remains.
        if (Level >= MaxLevel && PeakDotData->PeakLevel >= GameLogic::PeakDotData::MaxLevel) {
            // At the cap every further need is subtracted for nothing: keep what repeated
            // subtraction would leave, without looping over a huge gain.
            RoleEXP = std::fmod(RoleEXP, need);
            break;
        }
        RoleEXP -= need;
        LevelUp();
        levelGained = true;
    }
    // The share is taken against the need after levelling, not the one the gain started from. An
    // infinite need sends 0.
    Platform::EventBus::Instance().Send(Constant::GameEvent::ExpChangeEventId, RoleEXP / GetNextExp());
    ResaveData(true, false);
    return levelGained;
}

// Neither subtracts experience nor saves: AddExp takes off the need beforehand and saves once
// after its loop, however many levels were gained.
void RoleData::LevelUp() {
    if (Level < MaxLevel) {
        ++Level;
        if (PlayerData::PropertyManager) PlayerData::PropertyManager->RefreshProperty();
        RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::SKILL);
    } else {
        PeakDotData->PeakLevelAdd();
    }
}

std::string RoleData::GetLevel() const {
    if (Level < MaxLevel) return Platform::Format("{0} 级", Level);
    // CurResetNumber starts at 0 but is shown from 1, so a role without a reset reads as 1转.
    return Platform::Format("至尊 <color=#FF5500>{0}转</color> {1} 级", PeakDotData->CurResetNumber + 1, PeakDotData->PeakLevel);
}

// radio is a fraction of the current level, not a percentage: 0.256 is shown as 25.6%.
std::string RoleData::GetExpProgress(float radio) const {
    const std::string percent = Platform::Format("{0:F1}%", radio * 100.0f);
    if (Level < MaxLevel) return percent;
    return Platform::Format("<color=#4AACF7>至尊 <color=#FF5500>{0}转</color> {1}</color> {2}", PeakDotData->CurResetNumber + 1,
                            PeakDotData->PeakLevel, percent);
}

void RoleData::RecordOfflineTime(const Platform::DateTime& now, bool reset, bool fromNetwork) {
    // A reset only clears the gathered time in memory. LastLoginTime stays as it is and nothing is
    // saved.
    if (reset) {
        OfflineTime = 0;
        return;
    }
    std::string text = LastLoginTime;
    Platform::SettingStore& store = Platform::SettingStore::Instance();
    // A role without a login time of its own falls back to the one kept in the shared settings.
    if (text.empty() && store.IsStarted()) text = store.GetString(Constant::Play::LastLoginTime, "");
    const Platform::DateTime localNow = AsLocal(now);
    int64_t seconds = 0;
    if (std::optional<Platform::DateTime> last = ParseLoginTime(text)) {
        const double elapsed = (localNow - *last).TotalSeconds();
        if (elapsed < 0.0) {
            Platform::Log::Warning("The clock of role {0} ran backwards ({1} s); no offline time is counted.", ID, elapsed);
            // Leaving before LastLoginTime is rewritten keeps the later time as the starting
            // point. A network time is accepted as the new starting point instead, though it still
            // adds nothing.
            if (!fromNetwork) return;
        } else {
            // The bound keeps the conversion from double within the int64 range.
            seconds = static_cast<int64_t>(std::min(elapsed, 9.0e15));
        }
    } else {
        // seconds stays 0, but the code below still stores the present time, so the next call has
        // a readable starting point.
        Platform::Log::Warning("The last login time '{0}' of role {1} cannot be read; no offline time is counted.", text, ID);
    }
    // Added in 64 bits so that the sum cannot wrap before it is clamped. With 3000 s stored, 1200
    // s elapsed and a limit of 3600, the sum is 4200 and ends as 3600.
    OfflineTime = ClampToInt(static_cast<int64_t>(OfflineTime) + seconds);
    LastLoginTime = LoginTimeToText(localNow);
    if (OfflineTime > OfflineTimeLimite) OfflineTime = OfflineTimeLimite;
    ResaveData(true, false);
}

void RoleData::UpdateLastLoginTime(const Platform::DateTime& loginTime) {
    LastLoginTime = LoginTimeToText(loginTime);
    ResaveData(true, false);
}

// Each listed level with an entry in DungeonRewardData adds one hour, whatever the state of that
// entry, so claiming a reward does not lower the limit. Two such levels give 3600 + 7200 = 10800
// s. Saving is left to the caller.
void RoleData::UpdateMaxOfflineTime() {
    const GameRewardMonoData data = GameRewardMonoData::Load();
    int64_t tasks = 0;
    for (int32_t level : data.OfflineTimeTask())
        if (DungeonRewardData.contains(level)) ++tasks;
    OfflineTimeLimite = ClampToInt(BaseOfflineTimeLimite + 3600 * tasks);
}

void RoleData::DailyReset() {
    TodayGameEffectNumber = 0.0f;
    ToDayDyeNumber = DyeMaxNumber;
    ShopData->DailyReset();
    RewardData->DailyReset();
    GetMonthReward = false;
    // Also ends the tired state, since AddExp and UpdatePropCount compare this value with
    // TiredOnLineTime.
    OnLineTime = 0.0f;
    Platform::Log::Info("角色-{0}，每日刷新", ID);
    // Forced, so the reset reaches the file even during a battle.
    ResaveData(true, true);
}

void RoleData::UpdateBeseDungeonScore(int32_t dungeonLevel, int32_t useTime) {
    if (dungeonLevel < 1 || useTime < 0) {
        Platform::Log::Error("A dungeon score of level {0} in {1} s is refused.", dungeonLevel, useTime);
        return;
    }
    if (dungeonLevel > DungeonLevel) {
        // Must be taken before DungeonLevel changes, because GetNextExp reads that field;
        // KeepExpShare needs both the old and the new need.
        const float needBefore = GetNextExp();
        DungeonLevel = dungeonLevel;
        DungeonBestPassTime = useTime;
        KeepExpShare(needBefore);
        if (dungeonLevel == 10) {
            PetData->GetPet(1001, false);
            // The second pet is granted as soon as one listed role owns it, and the break keeps it
            // to a single grant.
            for (const auto& role : SettingExtension::GetRolesData(Platform::SettingStore::Instance())) {
                if (role->PetData && role->PetData->HasPet(1005)) {
                    PetData->GetPet(1005, false);
                    break;
                }
            }
        }
        RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::PASSBONUS);
    } else if (dungeonLevel == DungeonLevel && useTime < DungeonBestPassTime) {
        DungeonBestPassTime = useTime;
    }
    // This applies to any clear within 60 s, the limit included, not only to a new best. Testing
    // for Lock keeps a claimed reward from being opened again. The new entry can count towards the
    // offline limit, so that is recomputed before the save.
    if (useTime <= 60 && GetDungeonRewardType(dungeonLevel) == RewardType::Lock) {
        UpdateDungeonRewardType(dungeonLevel, RewardType::Unlock);
        UpdateMaxOfflineTime();
    }
    ResaveData(true, false);
}

void RoleData::KeepExpShare(float needBefore) {
    // The need of the next level grows with the highest cleared level, so a clear would shrink
    // the share of the level already gathered and the bar would run back while nothing was lost.
    // The experience is carried over to the new need as the same share instead.
    const float needAfter = GetNextExp();
    // Experience is left alone when there is none, when either need is not finite or when the need
    // did not grow. The negated comparisons also return on NaN.
    if (!(RoleEXP > 0.0f) || !std::isfinite(needBefore) || !std::isfinite(needAfter) || !(needBefore > 0.0f) ||
        !(needAfter > needBefore))
        return;
    const float share = RoleEXP / needBefore;
    // With 50 gathered of a need of 100 and a new need of 150, this gives 75, still half the
    // level. The product is formed in double to limit rounding.
    float carried = static_cast<float>(static_cast<double>(RoleEXP) * needAfter / needBefore);
    // Rounding must neither show a smaller share nor reach the need itself.
    while (carried / needAfter < share && carried < needAfter) carried = std::nextafter(carried, needAfter);
    // Reaching the need would let the next AddExp level the role up without a real gain, so the
    // value stops at the largest float below it.
    if (carried >= needAfter) carried = std::nextafter(needAfter, 0.0f);
    RoleEXP = carried;
}

// A higher level replaces the time even if it is slower; at the same level only a faster time
// counts, and a lower level changes neither.
void RoleData::UpdateBossDungeonScore(int32_t bossLevel, int32_t useTime) {
    if (bossLevel < 1 || useTime < 0) {
        Platform::Log::Error("A boss score of level {0} in {1} s is refused.", bossLevel, useTime);
        return;
    }
    if (bossLevel > BossLevel) {
        BossLevel = bossLevel;
        BossBestPassTime = useTime;
    } else if (bossLevel == BossLevel && useTime < BossBestPassTime) {
        BossBestPassTime = useTime;
    }
    // An existing entry in any state blocks the write, so a claimed boss reward is not unlocked
    // again.
    if (useTime <= 60 && !BossRewardData.contains(bossLevel)) BossRewardData.insert_or_assign(bossLevel, RewardType::Unlock);
    ResaveData(true, false);
}

// Reads without inserting, which matters because UpdateMaxOfflineTime counts entries by their mere
// presence.
RewardType RoleData::GetDungeonRewardType(int32_t dungeonId) const {
    auto it = DungeonRewardData.find(dungeonId);
    return it == DungeonRewardData.end() ? RewardType::Lock : it->second;
}

void RoleData::UpdateDungeonRewardType(int32_t dungeonId, RewardType type) { DungeonRewardData.insert_or_assign(dungeonId, type); }

// The count stops at 5; from then on calls return 5 without saving.
int32_t RoleData::AddKillEnemyNumber() {
    if (KillEnemyNumber >= 5) return KillEnemyNumber;
    ++KillEnemyNumber;
    ResaveData(true, false);
    return KillEnemyNumber;
}

void RoleData::UpdateLastPlayerDungeonLevel(int32_t level) {
    if (level < 1) {
        Platform::Log::Error("Dungeon level {0} cannot be the last one played.", level);
        return;
    }
    LastSelectDungeonLevel = level;
    ResaveData(true, false);
}

// Zero padding makes the text 19 characters long for a four-digit year, the exact length
// ParseLoginTime demands.
std::string RoleData::LoginTimeToText(const Platform::DateTime& time) {
    const Platform::DateTime local = AsLocal(time);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.Year(), local.Month(), local.Day(), local.Hour(),
                  local.Minute(), local.Second());
    return text;
}

std::optional<Platform::DateTime> RoleData::ParseLoginTime(std::string_view text) {
    if (text.size() != 19) return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    const std::string copy(text);
    // The trailing %c detects leftovers: exactly six conversions means nothing followed the
    // seconds. The length test alone would not do, since %2d also accepts one digit, so a
    // one-digit month and a stray final letter still make 19 characters.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail) != 6)
        return std::nullopt;
    static constexpr int DaysIn[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes DaysIn, and short-circuit evaluation keeps an invalid
    // month from reading outside the array.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysIn[month - 1] || hour > 23 || minute > 59 || second > 59 ||
        hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    // February is listed with 29 days above, so common years are sorted out here: 2000 is a leap
    // year, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap) return std::nullopt;
    return Platform::DateTime::FromParts(year, month, day, hour, minute, second, 0, Platform::DateTimeKind::Local);
}

}  // namespace GameLogic
