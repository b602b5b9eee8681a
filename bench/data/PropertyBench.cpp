// The property refresh of a fully equipped role (ten Mythic items with skills, a four-piece suit,
// learned skills, gems, peak points, enchantments, a pet, forge and enhance levels, equipment-book
// entries and amplify skills), and a battle read of one property.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/config/ConfigSystem.h"
#include "src/config/TableCodec.h"
#include "src/data/EquipData.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/data/RolePropertyManager.h"

namespace {

using namespace GameLogic;
using Json = nlohmann::ordered_json;

// Starts from the codec's default row and overwrites only the keys given, so each table below
// spells out just the columns this bench relies on. The table name must be one that FindTableCodec
// knows.
Json RowOf(const char* table, const Json& fields) {
    Json row = FindTableCodec(table)->DefaultRow();
    for (auto it = fields.begin(); it != fields.end(); ++it) row[it.key()] = it.value();
    return row;
}

// Everything both benchmarks read, built in one constructor. The order counts: tables are compiled
// and loaded first, then the role is filled and published through PlayerData, and the property
// manager is initialised last, when all its inputs exist.
struct PropertyBenchSetup {
    std::shared_ptr<RoleData> Role;

    PropertyBenchSetup() {
        std::map<std::string, std::vector<uint8_t>> files;
        // Files each compiled table under its codec's FileName, which is the key the file source
        // below is asked for.
        auto put = [&](const char* table, const Json& rows) { files[FindTableCodec(table)->FileName] = CompileRowsOrThrow(table, rows); };
        put("DRGameEntityTable", Json::array());
        put("DRCareerTable", Json::array({RowOf("DRCareerTable", {{"Career", "Warrior"}, {"AttackRadio", 12.0}, {"HealthRadio", 12.0}})}));
        Json skills = Json::array();
        // Ids run from 1000 to 1039. Even ids pair DamageAdd with Attack, odd ids pair CD with
        // Attack, and only 1039, the suit pieces' skill, gets an UnlockSkillNeed of 2.
        for (int i = 0; i < 40; ++i)
            skills.push_back(RowOf("DRSkillTable", {{"Id", 1000 + i}, {"SkillValues", {5, 10, 15, 20, 25, 30}},
                                                    {"PropertyData", Json::array({i % 2 ? "CD" : "DamageAdd", "Attack"})},
                                                    {"UnlockSkillNeed", i == 39 ? 2 : 0}, {"PreSkills", 0}}));
        put("DRSkillTable", skills);
        Json equips = Json::array();
        // Rows 100 to 103 share suit 9 and skill 1039, which makes the four-piece suit. Rows 104
        // to 109 have no suit and a skill each, 1024 to 1029.
        for (int i = 0; i < 10; ++i)
            equips.push_back(RowOf("DREquipTable", {{"Id", 100 + i}, {"EquipType", i}, {"Suit", i < 4 ? 9 : 0},
                                                     {"SkillIds", Json::array({i < 4 ? 1039 : 1020 + i})},
                                                     {"Career", Json::array({"None"})}}));
        put("DREquipTable", equips);
        put("DRForgeTable", Json::array({RowOf("DRForgeTable", {{"Level", 10}, {"Attack", 300}, {"Health", 3000}})}));
        put("DRPetTable", Json::array({RowOf("DRPetTable", {{"Id", 1001}, {"SkillId", 1001}})}));
        put("DRPetUpgradeTable", Json::array({RowOf("DRPetUpgradeTable", {{"Level", 20}, {"Attack", 200}, {"Health", 2000}})}));
        Json gems = Json::array();
        for (const char* p : {"Attack", "Health", "Critical", "CD"})
            gems.push_back(RowOf("DRGemPropertyTable", {{"PropertyType", p}, {"LevelValues", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}}));
        put("DRGemPropertyTable", gems);
        // The map is captured by value, since the source is held beyond this constructor while the
        // local map is not. A table that was not put above comes back as nullopt.
        ConfigSystem::SetFileSource([files](const std::string& file) -> std::optional<std::vector<uint8_t>> {
            auto it = files.find(file);
            if (it == files.end()) return std::nullopt;
            return it->second;
        });
        ConfigSystem::Instance().Load();

        Role = std::make_shared<RoleData>();
        Role->Career = RoleCareer::Warrior;
        Role->Level = 50;
        PlayerData::RoleData = Role;
        // Learned skills take ids 1000 to 1019, apart from the equipment's 1024 to 1029 and 1039
        // and from the amplified 1030 to 1034, so these sources do not land on the same skill.
        for (int i = 0; i < 20; ++i)
            Role->SkillData.insert_or_assign(1000 + i, std::make_shared<SkillData>(SkillData{3, 1000 + i, true}));
        const PropertyType rolled[] = {PropertyType::Critical, PropertyType::CD, PropertyType::HealthRate, PropertyType::DamageAdd};
        for (int i = 0; i < 10; ++i) {
            auto item = std::make_shared<EquipData::EquipItemData>();
            item->EquipId = 100 + i;
            item->Quality = EquipQuality::Mythic;
            // Slot 6 carries Attack and the other nine carry Health. Neither type is in the rolled
            // list, so the inserts on the next line add to this value instead of replacing it,
            // leaving five properties an item.
            item->PropertyValues.insert_or_assign(i == 6 ? PropertyType::Attack : PropertyType::Health, 900.0f);
            for (PropertyType p : rolled) item->PropertyValues.insert_or_assign(p, 12.5f);
            item->CraftLevel = 9;
            // Puts an empty map in place first, because the arrow on the next line needs one to
            // write into.
            item->CraftTypes.emplace();
            item->CraftTypes->insert_or_assign(PropertyType::Critical, 2);
            item->ImmortalTypes = std::vector<PropertyType>{PropertyType::CD};
            item->IsEquiped = true;
            // Slot i holds item 100 + i, whose table row has EquipType i, so slot and row agree.
            Role->EquipData->EquipedData.insert_or_assign(static_cast<EquipType>(i), item);
        }
        // Fills the sockets the role already has, by reference; it adds no slots. Each socket gets
        // a gem object of its own.
        for (auto& [type, sockets] : Role->GemData->EquipGemDatas)
            for (auto& gem : sockets) gem = std::make_shared<GemData::PosGemData>(GemData::PosGemData{PropertyType::Critical, 5});
        for (auto& [type, points] : Role->PeakDotData->AddPointData) points = 30;
        for (auto& [type, slot] : Role->EnchantingData->EnchantingDatas) {
            slot = std::make_shared<EnchantingData::EnchantingItemData>();
            slot->Level = 2;
            // The same id as the item worn in that slot: slot 3 is enchanted for 103 and wears
            // 103.
            slot->EquipId = 100 + static_cast<int>(type);
            slot->PropertyValues.insert_or_assign(PropertyType::Attack, 50.0f);
            slot->PropertyValues.insert_or_assign(PropertyType::DamageReduce, 3.0f);
        }
        auto pet = std::make_shared<PetData::PetItemData>();
        pet->PetId = 1001;
        // Level 20 is the one row compiled into DRPetUpgradeTable, as level 10 below is the one in
        // DRForgeTable. Change a level here and its row together.
        pet->PetLevel = 20;
        pet->PetQuality = 4;
        Role->PetData->Pets.insert_or_assign(1001, pet);
        Role->PetData->EquipPetId = 1001;
        for (auto& [type, level] : Role->ForgeData->EquipForgeData) level = 10;
        for (auto& [type, level] : Role->EnhanceData->EquipEnhanceData) level = 50;
        for (int i = 0; i < 10; ++i) Role->EquipStateData.insert_or_assign(100 + i, RewardType::Claimed);
        for (int i = 0; i < 5; ++i) Role->AmplifyData.insert_or_assign(1030 + i, 3);
        PlayerData::PropertyManager = std::make_shared<RolePropertyManager>();
        PlayerData::PropertyManager->InitProperty();
    }
};

// The static is built on the first call and shared by both benchmarks, so either can run alone
// under a filter and the setup cost stays outside the timed loops.
PropertyBenchSetup& Setup() {
    static PropertyBenchSetup setup;
    return setup;
}

void BM_PropertyRefreshFullyEquipped(benchmark::State& state) {
    Setup();
    RolePropertyManager& manager = *PlayerData::PropertyManager;
    manager.RefreshProperty();
    // A rebuild that stopped early would measure nothing: every source must have counted.
    if (manager.BaseRoleProperty.size() != RolePropertyManager::PropertyTypeCount ||
        manager.GetProperty(PropertyType::Attack, true) < 1000.0f || manager.GetProperty(PropertyType::Critical, true) < 100.0f) {
        // Marks the run as failed, and the return leaves before the timed loop, so no figure is
        // reported for a partial rebuild.
        state.SkipWithError("the property rebuild did not complete");
        return;
    }
    for (auto _ : state) {
        manager.RefreshProperty();
        benchmark::DoNotOptimize(manager.BaseRoleProperty.size());
    }
}
BENCHMARK(BM_PropertyRefreshFullyEquipped);

void BM_PropertyBattleRead(benchmark::State& state) {
    Setup();
    RolePropertyManager& manager = *PlayerData::PropertyManager;
    // The manager is shared with the other benchmark, so the state is rebuilt here instead of
    // depending on which ran first. The AttackRate update follows the rebuild and is made once,
    // outside the loop.
    manager.RefreshProperty();
    manager.UpdateProperty(PropertyType::AttackRate, 10.0f);
    for (auto _ : state) benchmark::DoNotOptimize(manager.GetProperty(PropertyType::Attack, false));
}
BENCHMARK(BM_PropertyBattleRead);

}  // namespace
