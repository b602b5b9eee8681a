/*
 * Builds the static tables that tie red-dot names to the units that light them, and answers
 * lookups on them. Init registers the names, copies them into the trie, registers the units with
 * calculators and name lists, then inverts those lists into the name-to-units map. RedDotManager
 * goes from a unit to its names to learn whom to notify, and from a name to its units to form the
 * sum. Lookups that fail are logged and give null, NONE or an empty function, which callers have
 * to test for.
 */
#include "src/ui/framework/RedDotModel.h"

#include <algorithm>
#include <initializer_list>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "src/ui/framework/RedDotUtilities.h"

namespace GameLogic {

void RedDotModel::Init() {
    // A second run would log every name and unit as a duplicate, so it stops here.
    if (IsInitCompelte) {
        Platform::ConsoleLog::Error("请勿重复初始化!");
        return;
    }
    // The order matters: the trie is filled from the name records, and the name-to-units map from
    // the unit records. A name or unit registered after Init reaches neither of these derived
    // structures.
    InitRedDotInfo();
    InitRedDotTrie();
    InitRedDotUnitInfo();
    InitRedDotNameUnitMap();
    IsInitCompelte = true;
}

void RedDotModel::InitRedDotInfo() {
    // Main menu.
    AddRedDotInfo(RedDotNames::DAILY_BONUS, "签到奖励");
    AddRedDotInfo(RedDotNames::OFFLINE_BONUS, "离线奖励");
    AddRedDotInfo(RedDotNames::PASS_BONUS, "通行证奖励");
    AddRedDotInfo(RedDotNames::MONTH_BONUS, "月卡奖励");
    AddRedDotInfo(RedDotNames::MAIN_UI, "主页面");
    AddRedDotInfo(RedDotNames::MAIN_UI_SHOP, "商店");
    AddRedDotInfo(RedDotNames::MAIN_UI_PET, "宠物");
    AddRedDotInfo(RedDotNames::MAIN_UI_CLOTH, "装扮");
    // Role.
    AddRedDotInfo(RedDotNames::ROLE_UI_EQUIP, "装备");
    AddRedDotInfo(RedDotNames::ROLE_UI_SKILL, "技能");
    AddRedDotInfo(RedDotNames::PEAK_LEVEL, "至尊");
    // Pets.
    AddRedDotInfo(RedDotNames::PET_FOLLOW, "跟随");
    AddRedDotInfo(RedDotNames::PET_UPGRADE, "升级");
    AddRedDotInfo(RedDotNames::PET_EVOLUTION, "进化");
    // Costume.
    AddRedDotInfo(RedDotNames::CLOTH_ARMOR, "胸甲");
    AddRedDotInfo(RedDotNames::CLOTH_HEAD, "头盔");
    AddRedDotInfo(RedDotNames::CLOTH_HAND, "手套");
    AddRedDotInfo(RedDotNames::CLOTH_SHOES, "鞋子");
    AddRedDotInfo(RedDotNames::CLOTH_BELT, "腰带");
    AddRedDotInfo(RedDotNames::CLOTH_SHOULDER, "肩甲");
}

void RedDotModel::InitRedDotTrie() {
    // Only the names go into the trie; the lookups below use the maps.
    for (const auto& entry : mRedDotInfoMap) RedDotTrie.AddWord(entry.first);
}

void RedDotModel::InitRedDotUnitInfo() {
    auto add = [this](RedDotUnit unit, const char* des, RedDotUnitInfo::CalculateFunc func,
                      std::initializer_list<const char*> names) {
        // Every unit in this table gets the type RED; another type would need a further parameter
        // here.
        RedDotUnitInfo* info = AddRedDotUnitInfo(unit, des, std::move(func), RedDotType::RED);
        if (!info) return;
        // The names are not checked against the registered ones. A misspelt name would be stored
        // without complaint and only show up in the log when the manager tries to report it.
        for (const char* name : names) info->AddRedDotName(name);
    };
    add(RedDotUnit::DAILYBONUS, "签到奖励", RedDotUtilities::HaveDailyBonus, {RedDotNames::DAILY_BONUS});
    add(RedDotUnit::PASSBONUS, "通行证奖励", RedDotUtilities::PassReward, {RedDotNames::PASS_BONUS});
    add(RedDotUnit::MONTHBONUS, "月卡奖励", RedDotUtilities::MonthReward, {RedDotNames::MONTH_BONUS});
    add(RedDotUnit::OFFLINEBONUS, "离线奖励", RedDotUtilities::OfflineReward, {RedDotNames::OFFLINE_BONUS});
    // A unit lights exactly the names listed for it, and no parent is derived from a child.
    // MAIN_UI therefore has to be listed next to MAIN_UI_SHOP for the shop to show on the main
    // page too.
    add(RedDotUnit::SHOP, "有广告商品", RedDotUtilities::ShopCanBuy, {RedDotNames::MAIN_UI, RedDotNames::MAIN_UI_SHOP});
    add(RedDotUnit::SKILL, "学习技能", RedDotUtilities::StudySkill, {RedDotNames::ROLE_UI_SKILL});
    // ROLE_UI_EQUIP is lit by this unit and by EQUIP. With results 1 and 2 its callback receives
    // 3, while PEAK_LEVEL receives 1.
    add(RedDotUnit::PEAK, "至尊加点", RedDotUtilities::PeakLevel, {RedDotNames::ROLE_UI_EQUIP, RedDotNames::PEAK_LEVEL});
    add(RedDotUnit::EQUIP, "装备", RedDotUtilities::HavePowerUpEquip, {RedDotNames::ROLE_UI_EQUIP});
    // Each pet unit lights its own name plus the two shared ones, so MAIN_UI_PET carries the sum
    // of the three pet results.
    add(RedDotUnit::PETFOLLOW, "宠物跟随", RedDotUtilities::PetFollow,
        {RedDotNames::MAIN_UI, RedDotNames::MAIN_UI_PET, RedDotNames::PET_FOLLOW});
    add(RedDotUnit::PETUPGRADE, "宠物升级", RedDotUtilities::PetUpgrade,
        {RedDotNames::MAIN_UI, RedDotNames::MAIN_UI_PET, RedDotNames::PET_UPGRADE});
    add(RedDotUnit::PETEVOLUTION, "宠物进化", RedDotUtilities::PetEvolution,
        {RedDotNames::MAIN_UI, RedDotNames::MAIN_UI_PET, RedDotNames::PET_EVOLUTION});
    // The six costume units follow the same pattern: if two of them return 1 and the rest 0,
    // MAIN_UI_CLOTH shows 2 and each of the two piece names shows 1.
    add(RedDotUnit::CLOTHHEAD, "头盔", RedDotUtilities::ClothHead,
        {RedDotNames::MAIN_UI, RedDotNames::MAIN_UI_CLOTH, RedDotNames::CLOTH_HEAD});
    add(RedDotUnit::CLOTHARMOR, "胸甲", RedDotUtilities::ClothArmor,
        {RedDotNames::MAIN_UI, RedDotNames::MAIN_UI_CLOTH, RedDotNames::CLOTH_ARMOR});
    add(RedDotUnit::CLOTHHAND, "手套", RedDotUtilities::ClothHand,
        {RedDotNames::MAIN_UI, RedDotNames::MAIN_UI_CLOTH, RedDotNames::CLOTH_HAND});
    add(RedDotUnit::CLOTHBELT, "腰带", RedDotUtilities::ClothBelt,
        {RedDotNames::MAIN_UI, RedDotNames::MAIN_UI_CLOTH, RedDotNames::CLOTH_BELT});
    add(RedDotUnit::CLOTHSHOES, "鞋子", RedDotUtilities::ClothShoes,
        {RedDotNames::MAIN_UI, RedDotNames::MAIN_UI_CLOTH, RedDotNames::CLOTH_SHOES});
    add(RedDotUnit::CLOTHSHOULDER, "肩甲", RedDotUtilities::ClothShoulder,
        {RedDotNames::MAIN_UI, RedDotNames::MAIN_UI_CLOTH, RedDotNames::CLOTH_SHOULDER});
}

void RedDotModel::InitRedDotNameUnitMap() {
    for (const auto& entry : mRedDotUnitInfoMap) {
        for (const std::string& name : entry.second->RedDotNameLsit) {
            // Indexing creates an empty list the first time a name turns up, so a name that no
            // unit lists has no entry at all.
            std::vector<RedDotUnit>& units = mRedDotNameUnitMap[name];
            // A unit entered twice would be added twice to the sum of the name. AddRedDotName
            // refuses repeats, but the list is a public field that can be filled without it.
            if (std::find(units.begin(), units.end(), entry.first) == units.end()) units.push_back(entry.first);
        }
    }
}

bool RedDotModel::AddRedDotInfo(std::string_view redDotName, std::string_view redDotDes) {
    std::string name(redDotName);
    if (mRedDotInfoMap.contains(name)) {
        Platform::ConsoleLog::Error("重复添加红点名:" + name + "信息，添加失败!");
        return false;
    }
    // The record keeps its own copy of the name, which is what the callback receives.
    mRedDotInfoMap.emplace(name, std::make_unique<RedDotInfo>(name, std::string(redDotDes)));
    return true;
}

RedDotUnitInfo* RedDotModel::AddRedDotUnitInfo(RedDotUnit unit, std::string_view des,
                                               RedDotUnitInfo::CalculateFunc calculateFunc, RedDotType type) {
    auto it = mRedDotUnitInfoMap.find(unit);
    if (it != mRedDotUnitInfoMap.end()) {
        Platform::ConsoleLog::Error("已添加红点运算单元:" + ToText(unit) + "的红点运算单元信息,请勿重复添加,添加失败!");
        // The existing record keeps its calculator, description and type; the new ones are
        // dropped. The caller still gets a usable pointer, so names it adds next extend the
        // existing unit.
        return it->second.get();
    }
    auto info = std::make_unique<RedDotUnitInfo>(unit, std::string(des), std::move(calculateFunc), type);
    // Taken before the move, which leaves info null. The record lives on the heap, so its address
    // stays the same when ownership passes to the map.
    RedDotUnitInfo* raw = info.get();
    mRedDotUnitInfoMap.emplace(unit, std::move(info));
    return raw;
}

RedDotInfo* RedDotModel::GetRedDotInfoByName(std::string_view redDotName) {
    auto it = mRedDotInfoMap.find(std::string(redDotName));
    if (it == mRedDotInfoMap.end()) {
        Platform::ConsoleLog::Error("找不到红点名:" + std::string(redDotName) + "的红点信息!");
        return nullptr;
    }
    return it->second.get();
}

const std::vector<RedDotUnit>* RedDotModel::GetRedDotUnitsByName(std::string_view redDotName) {
    auto it = mRedDotNameUnitMap.find(std::string(redDotName));
    if (it == mRedDotNameUnitMap.end()) {
        Platform::ConsoleLog::Error("找不到红点名:" + std::string(redDotName) + "的红点运算单元礼包!");
        return nullptr;
    }
    // Points into the map itself, so the caller must neither keep it beyond the model's life nor
    // delete it.
    return &it->second;
}

RedDotUnitInfo* RedDotModel::GetRedDotUnitInfo(RedDotUnit unit) {
    auto it = mRedDotUnitInfoMap.find(unit);
    if (it == mRedDotUnitInfoMap.end()) {
        Platform::ConsoleLog::Error("找不到红点运算单元:" + ToText(unit) + "的信息!");
        return nullptr;
    }
    return it->second.get();
}

RedDotType RedDotModel::GetRedDotUnitRedType(RedDotUnit unit) {
    auto it = mRedDotUnitInfoMap.find(unit);
    if (it == mRedDotUnitInfoMap.end()) {
        Platform::ConsoleLog::Error(Platform::Format("获取红点运算单元:{0}的红点类型失败!", unit));
        return RedDotType::NONE;
    }
    return it->second->RedDotType;
}

const std::vector<std::string>* RedDotModel::GetRedDotUnitNames(RedDotUnit unit) {
    RedDotUnitInfo* info = GetRedDotUnitInfo(unit);
    // The live list of the record, not a copy: names added to the unit later show up in it.
    return info ? &info->RedDotNameLsit : nullptr;
}

RedDotUnitInfo::CalculateFunc RedDotModel::GetRedDotUnitFunc(RedDotUnit unit) {
    RedDotUnitInfo* info = GetRedDotUnitInfo(unit);
    // Returns a copy, so the caller can run it without holding on to the record. For an
    // unregistered unit the null turns into an empty function, which tests false and must not be
    // called.
    return info ? info->RedDotUnitCalculateFunc : nullptr;
}

}  // namespace GameLogic
