/*
 * Builds a table set in which the range, weight and skill of each item is known, and puts a saved
 * Warrior in play on top of it. EquipFixture first lets DataFixture set up the store and folder,
 * then swaps in EquipTables, creates the role and computes its properties from those tables. Tests
 * make items with Item(), put them on with Wear() and read the outcome through Equip(), Show() and
 * the static EquipSkillData. FakeBattle stands in for a running game when a test points
 * IGame::Instance at it.
 */
#pragma once
// A Warrior role in play with small equipment, property and skill tables, its property table, the
// equipment skills and toasts reset, and a seeded random source. Items are made with Item().
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "src/battle/interfaces/IGame.h"
#include "src/data/EquipData.h"
#include "src/data/EquipSkillData.h"
#include "src/data/EquipTip.h"
#include "src/runtime/StaticUtility.h"
#include "tests/src/data/DataFixture.h"

namespace EquipTest {

using DataTest::Json;
using DataTest::Row;
using GameLogic::EquipData;
using GameLogic::EquipQuality;
using GameLogic::EquipType;
using GameLogic::PropertyType;
using ItemPtr = EquipData::ItemPtr;

// A running battle at a level, with the level row it reads (null for none).
struct FakeBattle : GameLogic::IGame {
    // Level and Row are set separately: GameLevel() returns the one and Config() the other, so a
    // test that needs them to agree has to set both.
    int Level = 1;
    const GameLogic::DRBattleLevel* Row = nullptr;
    bool IsGameOver() const override { return false; }
    GameLogic::GameMode Mode() const override { return GameLogic::GameMode::Classical; }
    void SetIsGameOver(bool) override {}
    bool GameStart() const override { return true; }
    bool InBossState() const override { return false; }
    int GameLevel() const override { return Level; }
    float GameLeftTime() const override { return 0; }
    float GameExpAdd() const override { return 0; }
    const std::vector<GameLogic::EnemyEntity*>& Enemies() const override { return m_Enemies; }
    // There is no player, and MonoData() is null as well, so only code that gets by without them
    // can run under this battle.
    GameLogic::PlayerEntity* Player() const override { return nullptr; }
    const GameLogic::DRBattleLevel* Config() const override { return Row; }
    const GameLogic::GameMonoData* MonoData() const override { return nullptr; }
    GameLogic::GameEffect GameEffect() const override { return GameLogic::GameEffect{}; }
    // The drop bonuses from here on are all 0, so a roll made during this battle gets nothing
    // extra from it.
    float DropRadioUp() const override { return 0; }
    float DropCoinRadioUp() const override { return 0; }
    float DropEquipRadioUp() const override { return 0; }
    float DropHealthBallRadioUp() const override { return 0; }
    float DropEnergyBallRadioUp() const override { return 0; }
    float DropHighEquipRadioUp() const override { return 0; }
    float DropSuitRadioUp() const override { return 0; }
    int DropNumberUp() const override { return 0; }
    int DropCoinNumberUp() const override { return 0; }
    int DropEquipNumberUp() const override { return 0; }
    const Platform::OrderedMap<PropertyType, Platform::LargeNumber>& DamageResult() const override { return m_Damage; }
    void StartGame(int, int) override {}
    void GameOver(bool) override {}
    void Update(float) override {}
    void QuitGame() override {}
    void RecordDamage(PropertyType, const Platform::LargeNumber&) override {}
    EquipQuality GetDropEquipQuality(GameLogic::EnemyEntity*) override { return EquipQuality::None; }
    GameLogic::EnemyEntity* GetCloseRandomEnemy() override { return nullptr; }

private:
    // These stay empty but have to be members, because Enemies() and DamageResult() return
    // references that must outlive the call.
    std::vector<GameLogic::EnemyEntity*> m_Enemies;
    Platform::OrderedMap<PropertyType, Platform::LargeNumber> m_Damage;
};

// Ranges per quality for one property row: quality q (1..6) gets [lo * q, hi * q]; level factor 0.
inline Json PropertyRow(const char* property, float lo, float hi, float para = 0.0f) {
    Json ranges = Json::object(), paras = Json::object();
    // The position in this list is the quality number less one. The order therefore has to match
    // the numbers of EquipQuality, which tests use as the multiplier of a range.
    const char* names[] = {"Common", "Rare", "Epic", "Legend", "Inherit", "Mythic"};
    for (int q = 1; q <= 6; ++q) {
        // Health with lo 100 and hi 200, for example, gets 300 to 600 at Epic, where q is 3.
        ranges[names[q - 1]] = Json::array({lo * static_cast<float>(q), hi * static_cast<float>(q)});
        paras[names[q - 1]] = para;
    }
    return Row("DRPropertyTable", {{"Property", property}, {"RandomMinMax", ranges}, {"LevelQualityPara", paras}});
}

// The defaults give a plain property skill: no piece count to unlock it, no linked skill and no
// handle. For a suit skill, unlockNeed is the number of worn pieces and preSkills names the skill
// that comes after it in the chain, 0 at the end.
inline Json SkillRow(int id, const std::vector<std::string>& properties, const std::vector<float>& values,
                     int unlockNeed = 0, int preSkills = 0, const char* handle = "") {
    return Row("DRSkillTable", {{"Id", id}, {"PropertyData", properties}, {"SkillValues", values},
                                {"UnlockSkillNeed", unlockNeed}, {"PreSkills", preSkills}, {"SkillHandle", handle}});
}

// The career None lets every role wear the item; a named career limits it to that one. Suit 0
// means the item belongs to no suit.
inline Json EquipRow(int id, const char* type, int suit = 0, std::vector<int> skills = {},
                     std::vector<std::string> career = {"None"}) {
    return Row("DREquipTable", {{"Id", id}, {"Name", "装备" + std::to_string(id)}, {"EquipType", type},
                                {"Suit", suit}, {"SkillIds", skills}, {"Career", career}});
}

// Equipment ids: 101 helmet, 102 helmet for Archers only, 103 shoes, 104 weapon, 105 ring, 106 shoulder,
// 107 sub-weapon,
// 111/112 a weapon and a ring that both grant skill 3001, 121..124 four pieces of suit 7 (Hand, Belt,
// Armor, Necklace) granting the chain 5001 (needs 2) -> 5002 (needs 4).
inline std::map<std::string, std::vector<uint8_t>> EquipTables() {
    using GameLogic::Testing::FileOf;
    using GameLogic::Testing::TableBytes;
    // Starts from the default set and replaces its battle level, prop, skill and equipment tables.
    // Only the pet table stays as it was, so pets 1001 and 1005 can be used here too.
    auto files = DataTest::DefaultTables();
    files[FileOf("DRCareerTable")] = TableBytes(
        "DRCareerTable", {Row("DRCareerTable", {{"Career", "Warrior"}, {"AttackRadio", 12.0}, {"HealthRadio", 10.0}}),
                          Row("DRCareerTable", {{"Career", "Archer"}, {"AttackRadio", 8.0}, {"HealthRadio", 6.0}})});
    // The para of 50 in each row makes level 0 roll at the full level factor, so an item rolled at
    // level 0 falls into the plain ranges of PropertyRow.
    files[FileOf("DRPropertyTable")] = TableBytes(
        "DRPropertyTable", {PropertyRow("Health", 100, 200, 50), PropertyRow("Attack", 10, 20, 50),
                            PropertyRow("MoveSpeed", 1, 3, 50), PropertyRow("Critical", 1, 2.5f, 50),
                            PropertyRow("CD", 1, 2, 50), PropertyRow("DamageAdd", 2, 4, 50),
                            PropertyRow("HealthRate", 1, 3, 50), PropertyRow("Dodge", 1, 2, 50)});
    auto equipProperty = [](const char* equip, const char* base, Json weights) {
        return Row("DREquipPropertyTable",
                   {{"Equip", equip}, {"BaseProperty", base}, {"BasePropertyRadio", 1.0}, {"RandomProperty", weights}});
    };
    // Four of the five entries can be drawn. Attack has weight 0 and is listed to show that such
    // an entry is never picked. An item that draws four therefore gets exactly Critical, CD,
    // DamageAdd and HealthRate.
    const Json four = {{"Critical", 5}, {"Attack", 0}, {"CD", 5}, {"DamageAdd", 5}, {"HealthRate", 5}};
    std::vector<Json> rows;
    for (const char* slot : {"Head", "Shoulder", "Hand", "Armor", "Belt", "SubWeapon", "Ring", "Necklace"})
        rows.push_back(equipProperty(slot, "Health", four));
    rows.push_back(equipProperty("Weapon", "Attack", four));
    // Shoes have three entries to draw from, one fewer than the other slots, because MoveSpeed is
    // a fixed entry of theirs and is not listed as a weight.
    rows.push_back(equipProperty("Shoes", "Health", {{"Critical", 5}, {"Dodge", 5}, {"HealthRate", 5}}));
    files[FileOf("DREquipPropertyTable")] = TableBytes("DREquipPropertyTable", rows);
    // 3001 has one value per skill level, so its level can be told from its effect. 6001 to 6006
    // come in pairs that share a property and a value, and 7002 differs from 7001 only by its
    // handle. No equipment row below grants a skill from 6001 up, so a test has to bring those in
    // itself.
    files[FileOf("DRSkillTable")] = TableBytes(
        "DRSkillTable", {SkillRow(3001, {"CD"}, {10, 20, 30, 40}), SkillRow(5001, {"Attack"}, {50}, 2, 5002),
                         SkillRow(5002, {"Health"}, {500}, 4, 0), SkillRow(6001, {"CD"}, {20}),
                         SkillRow(6002, {"CD"}, {20}), SkillRow(6003, {"DamageAdd"}, {50}),
                         SkillRow(6004, {"DamageAdd"}, {50}), SkillRow(6005, {"AllDamageReduce"}, {20}),
                         SkillRow(6006, {"AllDamageReduce"}, {20}), SkillRow(7001, {"Critical"}, {1}),
                         SkillRow(7002, {"Critical"}, {1}, 0, 0, "GameLogic.SomeHandle")});
    // The suit pieces list only 5001. The second skill, 5002, is reached through the link in the
    // row of 5001.
    files[FileOf("DREquipTable")] = TableBytes(
        "DREquipTable", {EquipRow(101, "Head"), EquipRow(102, "Head", 0, {}, {"Archer"}), EquipRow(103, "Shoes"),
                         EquipRow(104, "Weapon"), EquipRow(105, "Ring"), EquipRow(106, "Shoulder"), EquipRow(107, "SubWeapon"),
                         EquipRow(111, "Weapon", 0, {3001}), EquipRow(112, "Ring", 0, {3001}),
                         EquipRow(121, "Hand", 7, {5001}), EquipRow(122, "Belt", 7, {5001}),
                         EquipRow(123, "Armor", 7, {5001}), EquipRow(124, "Necklace", 7, {5001})});
    files[FileOf("DRPropDataTable")] = TableBytes(
        "DRPropDataTable", {Row("DRPropDataTable", {{"Type", "Gold"}, {"Name", "金币"}}),
                            Row("DRPropDataTable", {{"Type", "CommonMat"}, {"Name", "普通材料"}}),
                            Row("DRPropDataTable", {{"Type", "LegendMat"}, {"Name", "传说材料"}}),
                            Row("DRPropDataTable", {{"Type", "GodStone"}, {"Name", "神石"}})});
    // Level 1 lets equipment be changed during the battle and level 2 forbids it.
    files[FileOf("DRBattleLevelTable")] = TableBytes(
        "DRBattleLevelTable", {Row("DRBattleLevelTable", {{"Id", 1}, {"ChangeEquip", true}}),
                               Row("DRBattleLevelTable", {{"Id", 2}, {"ChangeEquip", false}})});
    files[FileOf("DRGameEntityTable")] = TableBytes("DRGameEntityTable", {});
    files[FileOf("DRForgeTable")] = TableBytes("DRForgeTable", {Row("DRForgeTable", {{"Level", 1}, {"Attack", 40}, {"Health", 400}})});
    return files;
}

class EquipFixture : public DataTest::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        m_Files = EquipTables();
        // The base has already loaded the default tables, so the source is switched and loaded a
        // second time. This comes before the role is made, so that the role and its properties are
        // built on the tables above.
        GameLogic::ConfigSystem::SetFileSource(GameLogic::Testing::ServeFiles(m_Files));
        GameLogic::ConfigSystem::Instance().Load();
        m_Role = MakeSavedRole(GameLogic::RoleCareer::Warrior);
        // PlayerData and m_Role share one object, so a change made through Role() or Equip() is
        // what the game code sees. The role has to be in place before InitProperty runs.
        GameLogic::PlayerData::RoleData = m_Role;
        GameLogic::PlayerData::PropertyManager = std::make_shared<GameLogic::RolePropertyManager>();
        GameLogic::PlayerData::PropertyManager->InitProperty();
        // Clearing comes after the role and its properties are built, so a test sees only the
        // skills, toasts and marks that it causes itself.
        GameLogic::EquipSkillData::Data.clear();
        GameLogic::EquipSkillData::AllResolve = false;
        GameLogic::EquipTip::Clear();
        GameLogic::RedDotMarks::Clear();
        // There are two separate random sources, and both need a seed for a run to repeat.
        Platform::Random::InitState(20261226);
        GameLogic::StaticUtility::SeedRandomSystem(20261226);
    }
    void TearDown() override {
        GameLogic::EquipSkillData::Data.clear();
        GameLogic::EquipSkillData::AllResolve = false;
        DataFixture::TearDown();
    }

    GameLogic::RoleData& Role() { return *m_Role; }
    EquipData& Equip() { return *m_Role->EquipData; }
    GameLogic::RolePropertyManager& Properties() { return *GameLogic::PlayerData::PropertyManager; }

    // A hand-made item with the given values in order (no roll).
    static ItemPtr Item(int equipId, EquipQuality quality, std::vector<std::pair<PropertyType, float>> values = {}) {
        // The insertion order matters: it is the position that GetIndexPropertyType and
        // ReplaceProperty count by. MainPropertyValue, IsGold and the craft state keep their
        // defaults, so a test that needs them sets them itself.
        auto item = std::make_shared<EquipData::EquipItemData>();
        item->EquipId = equipId;
        item->Quality = quality;
        for (const auto& [type, value] : values) item->PropertyValues.insert_or_assign(type, value);
        return item;
    }
    // Puts the item into the backpack and wears it.
    void Wear(const ItemPtr& item) {
        // WearEquip takes the item out of the backpack when it succeeds. When it refuses, for
        // example because of the career, the item stays there.
        Equip().BackpackItems.push_back(item);
        Equip().WearEquip(item);
    }
    float Show(PropertyType type) { return Properties().GetProperty(type, true); }

    std::map<std::string, std::vector<uint8_t>> m_Files;
    std::shared_ptr<GameLogic::RoleData> m_Role;
};

}  // namespace EquipTest
