/*
 * Builds the tables in memory, loads them through ConfigSystem, and gives tests short ways to set
 * a prop count, read tips and read back a saved role. SetUp lets the base fixture prepare its
 * state first, then replaces whole files in m_Files, and only after that loads, so a table changed
 * later stays unseen until the next Load. SkillEvents listens on the shared event bus while it
 * lives, and LockBattle answers for the running battle with a row that Level can supply. The event
 * bus, the tables, the tip list and the current battle are global to the process, which is why
 * destructors, SetUp and TearDown reset what a test leaves behind.
 */
#pragma once
// The equipment fixture with the tables the progression rules read: a small skill tree, three
// pets with three pet levels, forge levels 0..2, one gem property, two hair looks, shop props and
// equipment rows for boxes; plus recorders of the skill events and a battle whose mode and level
// row the test sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "platform/framework/EventBus.h"
#include "src/data/EquipTip.h"
#include "src/data/SettingExtension.h"
#include "src/runtime/Constant.h"
#include "tests/src/data/EquipFixture.h"

namespace ProgressionTest {

using DataTest::Json;
using DataTest::Row;
using GameLogic::PropType;

// Skill events as the career controller receives them, in order: ('+'|'-', id, level) for
// SkillHandleChangeEventId and ('=', id, level) for OnSkillLevelChangedEventId.
using SkillEvent = std::tuple<char, int, int>;
// Both handlers capture this and the bus keys are made from the same address, so a recorder has to
// stay where it was built: a copy would have no subscription of its own, and its destructor would
// look for keys that were never registered.
struct SkillEvents {
    std::vector<SkillEvent> Sent;
    SkillEvents() {
        auto& bus = Platform::EventBus::Instance();
        // Tags 1 and 2 keep the two subscriptions of one recorder apart, and the address keeps two
        // recorders apart.
        bus.Subscribe(GameLogic::Constant::GameEvent::SkillHandleChangeEventId, Platform::EventKey::Tagged(this, 1),
                      [this](bool added, int id, int level) { Sent.emplace_back(added ? '+' : '-', id, level); });
        // Both handlers append to the same vector, so the order between a '+' or '-' and a '='
        // event can be checked too.
        bus.Subscribe(GameLogic::Constant::GameEvent::OnSkillLevelChangedEventId, Platform::EventKey::Tagged(this, 2),
                      [this](int id, int level) { Sent.emplace_back('=', id, level); });
    }
    // The bus outlives the recorder, so a handler left behind would append to a destroyed vector
    // on the next event. The keys must be the pairs used in the constructor.
    ~SkillEvents() {
        auto& bus = Platform::EventBus::Instance();
        bus.Unsubscribe(GameLogic::Constant::GameEvent::SkillHandleChangeEventId, Platform::EventKey::Tagged(this, 1));
        bus.Unsubscribe(GameLogic::Constant::GameEvent::OnSkillLevelChangedEventId, Platform::EventKey::Tagged(this, 2));
    }
    // Empties the record as it returns it, so the next call holds just the events sent in between.
    std::vector<SkillEvent> Take() { return std::exchange(Sent, {}); }
};

// A running battle of a mode with a level row (null for none).
struct LockBattle : TestSupport::StubGame {
    // Borrowed, not owned: the row must stay alive as long as the battle can be asked for its
    // Config.
    const GameLogic::DRBattleLevel* Row = nullptr;
    const GameLogic::DRBattleLevel* Config() const override { return Row; }
};

// SkillValues runs 1, 2, 3 up to levels, so the value at a level equals the level itself and the
// length of the list is the highest level that has a value. With levels = 3 the row holds {1, 2,
// 3}. A 0 in pre, effect or unlockNeed stands for no such condition in the rows below.
inline Json TreeSkill(int id, int group, int type, int pre, int effect, int unlockNeed, int levels,
                      std::vector<std::string> properties = {}) {
    std::vector<float> values;
    for (int i = 1; i <= levels; ++i) values.push_back(static_cast<float>(i));
    return Row("DRSkillTable", {{"Id", id}, {"SkillGroup", group}, {"SkillType", type}, {"PreSkills", pre},
                                {"EffectSkillId", effect}, {"UnlockSkillNeed", unlockNeed}, {"SkillValues", values},
                                {"PropertyData", properties}});
}

// Only the type, the display name and the quality are set here; a prop is Common unless the caller
// says otherwise.
inline Json Prop(const char* type, const char* name, const char* quality = "Common") {
    return Row("DRPropDataTable", {{"Type", type}, {"Name", name}, {"Quality", quality}});
}

// Tests derive from this to get the role and store of EquipFixture together with the tables below.
class ProgressionFixture : public EquipTest::EquipFixture {
protected:
    // The base call has to come first: what follows overwrites entries of m_Files, and a base
    // SetUp run later could put its own tables back.
    void SetUp() override {
        EquipFixture::SetUp();
        using GameLogic::Testing::FileOf;
        using GameLogic::Testing::TableBytes;
        // Ids 8001 to 8003 are the skills the three pet rows name, with six levels each. Ids 3001
        // and 3002 are the skills of the equipment rows; their CD values differ by a factor of
        // ten, so a result shows which of the two was read.
        std::vector<Json> skills = {
            // Tier 1: two active skills (100, 101), a rune of 100 by PreSkills (110) and by
            // EffectSkillId (111), a rune of the rune 110 (112); tier 2: 200 needs 5 tier-1 levels.
            TreeSkill(100, 1, 0, 0, 0, 0, 5, {"Attack"}), TreeSkill(101, 1, 0, 0, 0, 0, 5),
            TreeSkill(110, 1, 1, 100, 0, 0, 3), TreeSkill(111, 1, 1, 0, 100, 0, 3), TreeSkill(112, 1, 1, 110, 0, 0, 3),
            TreeSkill(200, 2, 0, 0, 0, 5, 3),
            TreeSkill(8001, 0, 2, 0, 0, 0, 6), TreeSkill(8002, 0, 2, 0, 0, 0, 6), TreeSkill(8003, 0, 2, 0, 0, 0, 6),
            EquipTest::SkillRow(3001, {"CD"}, {10, 20, 30, 40}), EquipTest::SkillRow(3002, {"CD"}, {1, 2, 3, 4}),
        };
        // Assigning the entry replaces the whole table, so no skill id exists here beyond those
        // listed above.
        m_Files[FileOf("DRSkillTable")] = TableBytes("DRSkillTable", skills);
        // The pets cover three ways to unlock: 1001 names no price, 1002 costs 300 PetCrystal, and
        // 1005 names Diamond with a need of 0. Pet 1005 is also the one that upgrades with
        // HighPetCrystal instead of PetCrystal.
        m_Files[FileOf("DRPetTable")] = TableBytes(
            "DRPetTable",
            {Row("DRPetTable", {{"Id", 1001}, {"Name", "小狗"}, {"Quality", "Rare"}, {"AssetName", "Dog"}, {"SkillId", 8001},
                                {"UpgradeProp", "PetCrystal"}}),
             Row("DRPetTable", {{"Id", 1002}, {"Name", "狐狸"}, {"Quality", "Epic"}, {"UnlockPropType", "PetCrystal"},
                                {"UnlockNeed", 300}, {"AssetName", "Fox"}, {"SkillId", 8002}, {"UpgradeProp", "PetCrystal"}}),
             Row("DRPetTable", {{"Id", 1005}, {"Name", "猫"}, {"Quality", "Legend"}, {"UnlockPropType", "Diamond"},
                                {"UnlockNeed", 0}, {"AssetName", "Cat"}, {"SkillId", 8003}, {"UpgradeProp", "HighPetCrystal"}})});
        // Each figure is a multiple of the level: level 2 gives 20 attack and 200 health and has a
        // cost of 200. Level 3 is the last row.
        m_Files[FileOf("DRPetUpgradeTable")] = TableBytes(
            "DRPetUpgradeTable", {Row("DRPetUpgradeTable", {{"Level", 1}, {"Attack", 10}, {"Health", 100}, {"Cost", 100}}),
                                  Row("DRPetUpgradeTable", {{"Level", 2}, {"Attack", 20}, {"Health", 200}, {"Cost", 200}}),
                                  Row("DRPetUpgradeTable", {{"Level", 3}, {"Attack", 30}, {"Health", 300}, {"Cost", 300}})});
        // Props named as a cost or an unlock price in the other tables need a row here, under the
        // same type text.
        m_Files[FileOf("DRPropDataTable")] = TableBytes(
            "DRPropDataTable", {Prop("Gold", "金币"), Prop("Diamond", "钻石", "Legend"), Prop("SoulStone", "魂石"),
                                Prop("PetCrystal", "宠物水晶", "Epic"), Prop("HighPetCrystal", "高级宠物水晶", "Legend"),
                                Prop("SkillStone", "技能石"), Prop("CommonMat", "普通材料"), Prop("RareMat", "稀有材料"),
                                Prop("LegendMat", "传说材料"), Prop("GemDebris", "宝石碎片"), Prop("EnhanceBook", "强化书"),
                                Prop("WeaponBox", "武器箱"), Prop("GodStone", "神石")});
        // Level 0 has a cost and no bonus, level 2 a bonus and no cost, so the two ends of the
        // range can be told apart. Level 1 has both.
        m_Files[FileOf("DRForgeTable")] = TableBytes(
            "DRForgeTable",
            {Row("DRForgeTable", {{"Level", 0}, {"CostGold", 1000}, {"CostPropType", "RareMat"}, {"CostPropNumber", 10}}),
             Row("DRForgeTable", {{"Level", 1}, {"Attack", 40}, {"Health", 400}, {"CostGold", 2000}, {"CostPropType", "RareMat"},
                                  {"CostPropNumber", 20}}),
             Row("DRForgeTable", {{"Level", 2}, {"Attack", 80}, {"Health", 800}})});
        // Ten values per property, each equal to its position, so a gem of level 4 reads as 4.
        m_Files[FileOf("DRGemPropertyTable")] = TableBytes(
            "DRGemPropertyTable", {Row("DRGemPropertyTable", {{"PropertyType", "Attack"},
                                                              {"LevelValues", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}}),
                                   Row("DRGemPropertyTable", {{"PropertyType", "CD"},
                                                              {"LevelValues", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}})});
        // Look 201 costs 200 Diamond, while 202 leaves out both unlock fields.
        m_Files[FileOf("DRBodyVieTable")] = TableBytes(
            "DRBodyVieTable",
            {Row("DRBodyVieTable", {{"Id", 201}, {"SpriteAsset", "01"}, {"PartType", "Hair"}, {"UnlockType", "Diamond"}, {"UnlockNeed", 200}}),
             Row("DRBodyVieTable", {{"Id", 202}, {"SpriteAsset", "02"}, {"PartType", "Hair"}})});
        // Box rows: weapons of each box quality for every career, and 111 (a weapon with a skill).
        std::vector<Json> equips;
        equips.push_back(EquipTest::EquipRow(101, "Head"));
        equips.push_back(EquipTest::EquipRow(105, "Ring"));
        // Skills 3001 and 3002 each appear on one weapon and one ring (111 and 113, 114 and 112),
        // so the slot and the skill can be varied independently.
        equips.push_back(EquipTest::EquipRow(111, "Weapon", 0, {3001}));
        equips.push_back(EquipTest::EquipRow(112, "Ring", 0, {3002}));
        equips.push_back(EquipTest::EquipRow(113, "Ring", 0, {3001}));
        equips.push_back(EquipTest::EquipRow(114, "Weapon", 0, {3002}));
        Json box = EquipTest::EquipRow(150, "Weapon");
        // The qualities are replaced before push_back, which stores a copy; a later change to box
        // would not reach the table.
        box["Qualitys"] = Json::array({"Legend", "Inherit", "Mythic"});
        box["Icon"] = "Icon_150";
        equips.push_back(box);
        m_Files[FileOf("DREquipTable")] = TableBytes("DREquipTable", equips);
        // The two rows differ only in ChangeEquip: level 1 has it on, level 2 off.
        m_Files[FileOf("DRBattleLevelTable")] = TableBytes(
            "DRBattleLevelTable", {Row("DRBattleLevelTable", {{"Id", 1}, {"ChangeEquip", true}}),
                                   Row("DRBattleLevelTable", {{"Id", 2}, {"ChangeEquip", false}})});
        // The source is set after the last table is written and before Load, which reads through
        // it.
        GameLogic::ConfigSystem::SetFileSource(GameLogic::Testing::ServeFiles(m_Files));
        GameLogic::ConfigSystem::Instance().Load();
        // The tip list is static, so tips of an earlier test would otherwise show up in Tips and
        // LastTip.
        GameLogic::EquipTip::Clear();
    }

    void TearDown() override {
        // A battle that was a local of the test body is already destroyed at this point, so the
        // global pointer is dropped before the base fixture cleans up.
        GameLogic::IGame::Instance = nullptr;
        EquipFixture::TearDown();
    }

    void Give(PropType type, int64_t count) {
        // Sets the count rather than adding to it, by passing the difference: with 300 held,
        // Give(type, 100) passes -200.
        Role().UpdatePropCount(type, count - Role().GetPropCount(type), false, false);
    }
    int64_t Count(PropType type) { return Role().GetPropCount(type); }
    static std::vector<std::string> Tips() { return GameLogic::EquipTip::Shown(); }
    // Returns an empty string when no tip was shown, because back() on an empty list is undefined.
    static std::string LastTip() { return GameLogic::EquipTip::Shown().empty() ? "" : GameLogic::EquipTip::Shown().back(); }
    // The role as its save file holds it now (read by a fresh start of the store).
    std::string FileText() {
        // Starting the store again makes the result come from what was saved; a change that was
        // made to the role but not saved does not appear.
        StartStore();
        for (const auto& role : GameLogic::SettingExtension::GetRolesData(Store()))
            if (role->ID == Role().ID) return SavedText(*role);
        // Reached when no saved role has the ID of the current one, so a missing save fails a text
        // comparison instead of crashing.
        return "";
    }
    // The result fits LockBattle::Row: id 1 gives a battle with ChangeEquip on, id 2 one with it
    // off.
    const GameLogic::DRBattleLevel* Level(int id) {
        return GameLogic::ConfigSystem::Instance().Tables().DRBattleLevelTable().GetOrDefault(id);
    }
};

}  // namespace ProgressionTest
