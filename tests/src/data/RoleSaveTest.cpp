// Role save files: creation, saving, loading back, restarts, damaged and foreign files, deletion.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "src/data/GameData.h"
#include "src/data/LocalAccount.h"
#include "src/data/SettingExtension.h"
#include "src/runtime/GameApp.h"
#include "tests/src/data/DataFixture.h"

using namespace GameLogic;
using DataTest::FakeGame;
using Platform::LogCapture;
using Platform::LogLevel;
namespace fs = std::filesystem;

namespace {

// Drives role records through real files: the tests build roles, save them with ResaveData, often
// restart the store with StartStore, and read them back through SettingExtension::GetRolesData.
// Item and Fill make the varied content a round trip has to keep, and SavedText gives the JSON
// text by which two roles are compared. The role list under RoleDataList_Key and the files named
// by career and id have to agree, so creation, damage, foreign accounts and deletion are checked
// against both.
std::shared_ptr<EquipData::EquipItemData> Item(int equipId, EquipQuality quality,
                                               std::initializer_list<std::pair<PropertyType, float>> values) {
    auto item = std::make_shared<EquipData::EquipItemData>();
    item->EquipId = equipId;
    item->Quality = quality;
    item->EquipLevel = 12;
    for (const auto& [type, value] : values) item->PropertyValues.insert_or_assign(type, value);
    // The first pair becomes the main value, cut to a whole number: the helmet's Critical 7.5
    // gives 7. The list must not be empty, since begin() is dereferenced.
    item->MainPropertyValue = static_cast<int32_t>(item->PropertyValues.begin()->second);
    item->IsNew = true;
    return item;
}

// A role with something in every kind of sub-record, including orders that must survive.
void Fill(RoleData& role) {
    role.Level = 17;
    role.RoleEXP = 12.25f;
    role.DungeonLevel = 9;
    // Too large for 32 bits, so a count narrowed on its way to the file or back would show.
    role.PropData[PropType::Gold] = 1234567890123;
    role.DungeonRewardData.insert_or_assign(5, RewardType::Claimed);
    // 0.1 has no exact binary form, so the written text needs enough digits to give the same float
    // back.
    role.OnLineTime = 0.1f;
    // The order of these three pairs matters: one test reads them back by position and another
    // expects the JSON text in this order.
    auto helmet = Item(101, EquipQuality::Mythic, {{PropertyType::Critical, 7.5f}, {PropertyType::Attack, 30.0f}, {PropertyType::Health, 5.0f}});
    helmet->ImmortalTypes = std::vector<PropertyType>{PropertyType::Health};
    helmet->CraftTypes.emplace();
    helmet->CraftTypes->insert_or_assign(PropertyType::Health, 1);
    helmet->CanResolve(true);
    role.EquipData->BackpackItems.push_back(helmet);
    auto weapon = Item(202, EquipQuality::Epic, {{PropertyType::Attack, 99.0f}});
    weapon->IsEquiped = true;
    weapon->OwerPage = {0};
    role.EquipData->EquipedData.insert_or_assign(EquipType::Weapon, weapon);
    role.EquipData->HouseEquip[1].push_back(Item(101, EquipQuality::Rare, {{PropertyType::Armor, 3.0f}}));
    auto pet = std::make_shared<PetData::PetItemData>();
    pet->PetId = 1005;
    role.PetData->Pets.insert_or_assign(1005, pet);
    role.PetData->ResolveQualities = {EquipQuality::Common, EquipQuality::Rare};
    auto skill = std::make_shared<SkillData>();
    skill->SkillId = 4053;
    skill->SkillLevel = 3;
    role.SkillData.insert_or_assign(4053, skill);
    // The page holds the same object as SkillData, not a copy. Whether they are one object again
    // after a load depends on SkillPageIndex, which the tests below check at 0 and at 1.
    role.PageSkillData[1] = {skill};
    role.PeakDotData->AddPointData[PropertyType::CD] = 4;
    role.GemData->EquipGemDatas[EquipType::Ring][1] = std::make_shared<GemData::PosGemData>(GemData::PosGemData{PropertyType::Dodge, 3});
    role.EnchantingData->EnchantingNumber[EquipType::Hand] = 2;
    // Page 0 is the applied record itself, while page 2 gets a record of its own; a load has to
    // restore that difference.
    role.AllEnchantings[0] = role.EnchantingData;
    role.AllEnchantings[2] = std::make_shared<EnchantingData>();
    role.BodyViewData.insert_or_assign(BodyPart::Hair, RoleViewData{3, Platform::Color{0.5f, 0.25f, 1.0f, 1.0f}});
    role.ClothViewData.insert_or_assign(EquipType::Armor, 101);
    role.UnlockBodyData = {3, 4};
}

}  // namespace

class RoleSaveTest : public DataTest::DataFixture {};

TEST_F(RoleSaveTest, RoleIsCreatedSavedLoadedBackAndListedAfterARestart) {
    // A fresh install writes no main file, however often the settings are saved.
    EXPECT_TRUE(SettingExtension::GetRolesData(Store()).empty());
    // False is the expected answer while there is no role, not a sign of a failed write.
    EXPECT_FALSE(Store().Save());
    EXPECT_FALSE(fs::exists(MainFile()));

    auto role = RoleData::CreateRole(RoleCareer::Warrior, Platform::DateTime::FromParts(2026, 12, 1, 8, 30, 0, 0, Platform::DateTimeKind::Local));
    ASSERT_TRUE(role);
    EXPECT_EQ(role->ID, 1);
    EXPECT_EQ(role->LastLoginTime, "2026-12-01 08:30:00");
    EXPECT_TRUE(fs::exists(MainFile()));
    EXPECT_TRUE(fs::exists(RoleFile("Warrior", 1))) << "the role's file is written with the list that names it";

    Fill(*role);
    ASSERT_TRUE(role->ResaveData(true, false));
    ASSERT_TRUE(fs::exists(RoleFile("Warrior", 1)));
    // Taken before any load, so it is the reference for both the plain reload and the one after
    // the restart.
    const std::string saved = SavedText(*role);

    auto loaded = SettingExtension::GetRolesData(Store());
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_NE(loaded[0].get(), role.get());
    EXPECT_EQ(SavedText(*loaded[0]), saved);
    // Each load gives new objects; a change reaches neither the file nor another load unsaved.
    loaded[0]->Level = 40;
    EXPECT_EQ(SettingExtension::GetRolesData(Store())[0]->Level, 17);

    StartStore();
    auto restarted = SettingExtension::GetRolesData(Store());
    ASSERT_EQ(restarted.size(), 1u);
    const RoleData& back = *restarted[0];
    EXPECT_EQ(SavedText(back), saved);
    // Orders addressed by position survive: property values and the slot map.
    const auto& values = back.EquipData->BackpackItems[0]->PropertyValues;
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values.ElementAt(0).first, PropertyType::Critical);
    EXPECT_EQ(values.ElementAt(1).first, PropertyType::Attack);
    // Fill assigned only Weapon, yet position 1 is Hand: the map already holds its slots in a
    // fixed order, and assigning to one does not move it.
    EXPECT_EQ(back.EquipData->EquipedData.ElementAt(1).first, EquipType::Hand);
    EXPECT_TRUE(back.EquipData->BackpackItems[0]->CanResolve());
    EXPECT_FLOAT_EQ(back.OnLineTime, 0.1f);
    EXPECT_EQ(back.PropData.at(PropType::Gold), 1234567890123);
    // The applied enchanting page is its page entry again.
    EXPECT_EQ(back.AllEnchantings[0].get(), back.EnchantingData.get());
    EXPECT_NE(back.AllEnchantings[2].get(), back.EnchantingData.get());
    EXPECT_EQ(back.EnchantingData->EnchantingNumber.at(EquipType::Hand), 2);
    // Role().SkillPageIndex is 0 here: the page-1 list stays its own copy.
    EXPECT_NE(back.PageSkillData.at(1)[0].get(), back.SkillData.at(4053).get());
}

// JSON text holds no pointers, so a load has to join shared records again by the two index
// members: 1 ties skill page 1 to SkillData, 2 ties entry 2 to the applied enchanting. The test
// above leaves both indexes alone and expects the opposite result.
TEST_F(RoleSaveTest, SharedSubRecordsStaySharedAfterAReload) {
    auto role = MakeSavedRole(RoleCareer::TwoSword);
    Fill(*role);
    role->SkillPageIndex = 1;
    role->IndexOfEnchantingData = 2;
    role->EnchantingData = role->AllEnchantings[2];
    // Set after the switch, so the change belongs to entry 2. Before it, the 3 would land in entry
    // 0, which Fill made the applied record.
    role->EnchantingData->GetPropertyNumber[EquipType::Ring] = 3;
    ASSERT_TRUE(role->ResaveData(true, false));
    StartStore();
    auto roles = SettingExtension::GetRolesData(Store());
    ASSERT_EQ(roles.size(), 1u);
    const RoleData& back = *roles[0];
    EXPECT_EQ(back.PageSkillData.at(1)[0].get(), back.SkillData.at(4053).get());
    EXPECT_EQ(back.AllEnchantings[2].get(), back.EnchantingData.get());
    EXPECT_NE(back.AllEnchantings[0].get(), back.EnchantingData.get());
    EXPECT_EQ(SavedText(back), SavedText(*role));
}

// Looks for fragments of the compact text, so spacing, member order and number format all count:
// 30 in place of 30.0, or a blank after a colon, fails.
TEST_F(RoleSaveTest, SavedJsonFollowsTheStoreConventions) {
    auto role = MakeSavedRole(RoleCareer::Archer);
    Fill(*role);
    const std::string text = SavedText(*role);
    // Enum values as numbers, enum map keys as names, floats with a point, item extras present.
    EXPECT_NE(text.find("\"Career\":2"), std::string::npos);
    EXPECT_NE(text.find("\"PropertyValues\":{\"Critical\":7.5,\"Attack\":30.0,\"Health\":5.0}"), std::string::npos);
    EXPECT_NE(text.find("\"EquipType\":6,\"IsSuit\":true,\"SkillLevel\":1,\"CanResolve\":false"), std::string::npos);
    // Empty slots are written as null and not left out, which keeps the positions of the slots in
    // the file.
    EXPECT_NE(text.find("\"EquipedData\":{\"Head\":null,\"Hand\":null,\"Shoulder\":null"), std::string::npos);
    EXPECT_NE(text.find("\"AllEnchantings\":[{"), std::string::npos);
    // Cut after the plus sign, so the size of the zone offset is not checked.
    EXPECT_NE(text.find("\"CreateTime\":\"2026-12-01T08:00:00+"), std::string::npos);

    // The mirror made for a save shares the role's sub-records and copies the four owned maps.
    RoleTempData temp = RoleTempData::ToRoleTempData(*role);
    EXPECT_EQ(temp.EquipData.get(), role->EquipData.get());
    // The entry points to the role's own skill, so editing a skill through the mirror would edit
    // the role, unlike the Gold count below.
    EXPECT_EQ(temp.SkillData.at(4053).get(), role->SkillData.at(4053).get());
    temp.PropData[PropType::Gold] = 1;
    EXPECT_EQ(role->PropData.at(PropType::Gold), 1234567890123);
}

TEST_F(RoleSaveTest, ResaveWritesOnlyOutsideAnUndecidedBattleOrWhenForced) {
    auto role = MakeSavedRole(RoleCareer::Magic);
    FakeGame game;
    struct Case {
        bool Running, Over, Save, Force, Written;
    } cases[] = {
        {false, false, true, false, true},  {false, false, false, false, false}, {true, false, true, false, false},
        {true, true, true, false, true},    {true, false, false, true, true},    {true, false, true, true, true},
    };
    // The table amounts to this: a save is written when forced, or when asked for and no battle is
    // running or the battle is over. The third and last cases differ only in Force, and only the
    // last is written.
    for (const Case& c : cases) {
        game.Over = c.Over;
        IGame::Instance = c.Running ? &game : nullptr;
        // Counted up in refused cases too. The last case writes, so the file ends at 6: a refused
        // save loses nothing as long as a later one succeeds.
        role->KillEnemyNumber += 1;
        EXPECT_EQ(role->ResaveData(c.Save, c.Force), c.Written)
            << "running " << c.Running << " over " << c.Over << " save " << c.Save << " force " << c.Force;
    }
    // The game object is local to this test, so the static pointer must be cleared before it goes
    // out of scope.
    IGame::Instance = nullptr;
    StartStore();
    auto loaded = SettingExtension::GetRolesData(Store());
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->KillEnemyNumber, 6);
}

TEST_F(RoleSaveTest, FailedWriteIsReportedAndTheOldFileStays) {
    auto role = MakeSavedRole(RoleCareer::Warrior);
    role->Level = 5;
    ASSERT_TRUE(role->ResaveData(true, false));
    // A folder in the place of the file's temp name makes the atomic write fail.
    const std::string before = SettingTest::ReadBytes(RoleFile("Warrior", 1));
    fs::remove(RoleFile("Warrior", 1));
    // The directory stands at the role file's own path and has an entry inside, so the path can
    // neither be opened for writing as a file nor removed like an empty directory.
    fs::create_directories(RoleFile("Warrior", 1) / "blocked");
    LogCapture log;
    role->Level = 6;
    EXPECT_FALSE(role->ResaveData(true, false));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "was not written"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Save settings failure with exception"));
    fs::remove_all(RoleFile("Warrior", 1));
    // The test puts the old bytes back itself, since it had to remove the file to make room for
    // the directory.
    SettingTest::WriteBytes(RoleFile("Warrior", 1), before);
    // A save of an id the list cannot hold is refused too.
    role->ID = 5;
    // Both arguments are true, so only the id can cause the refusal. With one role in the list the
    // range is 1..2, and 5 lies beyond it.
    EXPECT_FALSE(role->ResaveData(true, true));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "lies outside 1..2"));
}

TEST_F(RoleSaveTest, DamagedRoleFileIsKeptAsideAndItsPreviousGenerationPlays) {
    MakeSavedRole(RoleCareer::Warrior);
    auto archer = MakeSavedRole(RoleCareer::Archer);
    archer->Level = 9;
    ASSERT_TRUE(archer->ResaveData(true, false));
    // The second save turns the level 9 file into the previous generation and makes level 10 the
    // current one, so the level loaded later tells which file was used.
    archer->Level = 10;
    ASSERT_TRUE(archer->ResaveData(true, false));
    MakeSavedRole(RoleCareer::Magic);
    const fs::path previous = RoleFile("Archer", 2).string() + ".prev";
    // Leaves a file that exists but ends early, so the load meets broken content and not a missing
    // file.
    const auto cutInHalf = [](const fs::path& file) {
        std::string bytes = SettingTest::ReadBytes(file);
        bytes.resize(bytes.size() / 2);
        SettingTest::WriteBytes(file, bytes);
    };
    // Matches only the start of the name, as the part after the dash is not known here. A name
    // that continues with .prev does not match, so only the main file's copies count.
    const auto keptAside = [&] {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(Folder()))
            if (entry.path().filename().string().starts_with("RoleData_Archer_2.dat.damaged-")) ++count;
        return count;
    };
    cutInHalf(RoleFile("Archer", 2));

    StartStore();
    LogCapture log;
    auto roles = SettingExtension::GetRolesData(Store());
    ASSERT_EQ(roles.size(), 3u);
    EXPECT_EQ(roles[1]->Career, RoleCareer::Archer);
    EXPECT_EQ(roles[1]->Level, 9) << "at most the last save is lost";
    // With exactly one warning, the two texts checked below, the damaged file and the previous
    // one, must stand in the same message.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "RoleData_Archer_2.dat' cannot be read"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, previous.string()));
    EXPECT_EQ(keptAside(), 1);

    // Both generations damaged: that role is left out, the others load.
    ASSERT_TRUE(roles[1]->ResaveData(true, true));
    // The save just above gave the recovered role a whole main file. Cutting both generations
    // leaves nothing to fall back on.
    cutInHalf(RoleFile("Archer", 2));
    cutInHalf(previous);
    StartStore();
    log.Clear();
    roles = SettingExtension::GetRolesData(Store());
    ASSERT_EQ(roles.size(), 2u);
    EXPECT_EQ(roles[0]->Career, RoleCareer::Warrior);
    EXPECT_EQ(roles[1]->Career, RoleCareer::Magic);
    // Magic is second in the result but keeps id 3: an id is a place in the role list, not an
    // index into the roles that loaded.
    EXPECT_EQ(roles[1]->ID, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "RoleData_Archer_2.dat"));
    EXPECT_FALSE(fs::exists(RoleFile("Archer", 2)));
    // One copy from the first round and one from this round; the earlier copy is not overwritten.
    EXPECT_EQ(keptAside(), 2);
}

TEST_F(RoleSaveTest, BadRoleContentLeavesOnlyThatRoleOut) {
    MakeSavedRole(RoleCareer::Warrior);  // 1: stays good
    MakeSavedRole(RoleCareer::Archer);   // 2..5: replaced below
    MakeSavedRole(RoleCareer::Magic);
    MakeSavedRole(RoleCareer::Summon);
    MakeSavedRole(RoleCareer::Assassin);
    // Writes a well-formed settings file around the given JSON, so a refusal comes from the record
    // and not from a damaged file.
    auto writeRole = [&](const std::string& career, int id, const std::string& json) {
        DefaultSetting setting;
        setting.SetString("RoleData_Key", json);
        SettingFile::Write(RoleFile(career, id), setting);
    };
    writeRole("Archer", 2, R"({"ID":2,"Career":2,"Level":"high"})");                  // a member of the wrong kind
    writeRole("Magic", 3, R"({"ID":3,"Career":3,"Level":4,"FutureMember":[1,2]})");     // unknown members load
    writeRole("Summon", 4, R"({"ID":4,"Career":7,"UnionId":"someone-else"})");          // another store account
    // The name says id 5 and the record says 1; loaded as it stands, it would be a second role 1.
    writeRole("Assassin", 5, R"({"ID":1,"Career":1})");                                 // another role's content

    StartStore();
    LogCapture log;
    auto roles = SettingExtension::GetRolesData(Store());
    ASSERT_EQ(roles.size(), 2u);
    EXPECT_EQ(roles[0]->ID, 1);
    EXPECT_EQ(roles[1]->ID, 3);
    EXPECT_EQ(roles[1]->Level, 4);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "RoleData_Archer_2.dat"));
    // The warning names the member of the wrong kind, so the cause can be found from the log.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Level"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "RoleData_Summon_4.dat"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "RoleData_Assassin_5.dat"));
    // Files of roles left out are never touched.
    EXPECT_TRUE(fs::exists(RoleFile("Summon", 4)));

    // A role list that cannot be read is never replaced by a new role's list.
    const std::string list = Store().GetString("RoleDataList_Key");
    Store().SetString("RoleDataList_Key", "[1,");
    // Taking the broken list for an empty one would start a new list and drop the entries of all
    // five roles.
    EXPECT_EQ(RoleData::CreateRole(RoleCareer::Archer, Platform::DateTime::Now()), nullptr);
    EXPECT_EQ(Store().GetString("RoleDataList_Key"), "[1,");
    Store().SetString("RoleDataList_Key", list);

    // A career in the list without a file (the app ended before the first save).
    fs::remove(RoleFile("Magic", 3));
    // The previous generation has to go as well, or the role would be loaded from it.
    fs::remove(RoleFile("Magic", 3).string() + ".prev");
    StartStore();
    log.Clear();
    // Only the Warrior is left: Magic has no file now, and the other three are still refused.
    EXPECT_EQ(SettingExtension::GetRolesData(Store()).size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "RoleData_Magic_3.dat"));
}

TEST_F(RoleSaveTest, RolesAreBoundToTheStoreAccount) {
    Store().VorlixUnionId = "U";
    auto bound = MakeSavedRole(RoleCareer::Warrior);
    EXPECT_EQ(bound->UnionId, "U");
    Store().VorlixUnionId.clear();
    auto open = MakeSavedRole(RoleCareer::Archer);
    EXPECT_TRUE(open->UnionId.empty());

    Store().VorlixUnionId = "V";
    auto roles = SettingExtension::GetRolesData(Store());
    ASSERT_EQ(roles.size(), 1u);
    // Under V the Warrior bound to U is hidden, while the Archer, made with no account set, is
    // still listed.
    EXPECT_EQ(roles[0]->Career, RoleCareer::Archer);
    // An unbound role is stamped with the current account in its file, not in the object.
    ASSERT_TRUE(roles[0]->ResaveData(true, false));
    EXPECT_TRUE(roles[0]->UnionId.empty());
    Store().VorlixUnionId = "U";
    StartStore();
    Store().VorlixUnionId = "U";
    roles = SettingExtension::GetRolesData(Store());
    // The Archer was saved while V was current, so its file now belongs to V and U no longer sees
    // it. The Warrior is listed again.
    ASSERT_EQ(roles.size(), 1u);
    EXPECT_EQ(roles[0]->Career, RoleCareer::Warrior);
}

TEST_F(RoleSaveTest, DeletedRoleTakesItsFileAndTheOthersMoveWithTheirFiles) {
    auto warrior = MakeSavedRole(RoleCareer::Warrior);
    auto archer = MakeSavedRole(RoleCareer::Archer);
    auto magic = MakeSavedRole(RoleCareer::Magic);
    magic->Level = 33;
    ASSERT_TRUE(magic->ResaveData(true, false));
    // Set before the deletion, because this live object's id has to change from 3 to 2 along with
    // the list.
    PlayerData::RoleData = magic;

    // Removing id 2 closes the gap: the Warrior stays 1 and Magic goes from 3 to 2. Its file has
    // to move too, since the file name contains the id.
    ASSERT_TRUE(SettingExtension::DeleteRole(Store(), 2));
    EXPECT_EQ(SettingExtension::GetRoleList(Store()), (std::vector<RoleCareer>{RoleCareer::Warrior, RoleCareer::Magic}));
    EXPECT_TRUE(fs::exists(RoleFile("Warrior", 1)));
    EXPECT_TRUE(fs::exists(RoleFile("Magic", 2)));
    EXPECT_FALSE(fs::exists(RoleFile("Archer", 2)));
    EXPECT_FALSE(fs::exists(RoleFile("Magic", 3)));
    EXPECT_EQ(magic->ID, 2) << "the role in play follows its new id";

    // A later archer never finds the deleted one, and the two remaining roles are whole.
    StartStore();
    auto roles = SettingExtension::GetRolesData(Store());
    ASSERT_EQ(roles.size(), 2u);
    EXPECT_EQ(roles[1]->ID, 2);
    EXPECT_EQ(roles[1]->Level, 33);
    // The same career as the deleted role, but the next free id after two roles is 3, so its file
    // name differs from the deleted one's.
    auto newArcher = RoleData::CreateRole(RoleCareer::Archer, Platform::DateTime::Now());
    EXPECT_EQ(newArcher->ID, 3);
    EXPECT_EQ(SettingExtension::GetRolesData(Store()).size(), 3u) << "the new archer's own file";

    // Deleting the role in play stops its saves; deleting the last role clears the list on disk.
    PlayerData::RoleData = roles[0];
    // Going from the highest id down leaves the remaining ids unchanged. From 1 up, each deletion
    // would shift the rest, and the third call, for id 3, would find no role.
    ASSERT_TRUE(SettingExtension::DeleteRole(Store(), 3));
    ASSERT_TRUE(SettingExtension::DeleteRole(Store(), 2));
    ASSERT_TRUE(SettingExtension::DeleteRole(Store(), 1));
    EXPECT_TRUE(roles[0]->IsDeleted());
    // Refused even when forced; otherwise a late save could bring back the file of a deleted role.
    EXPECT_FALSE(roles[0]->ResaveData(true, true));
    EXPECT_FALSE(fs::exists(RoleFile("Warrior", 1)));
    StartStore();
    // The key itself is gone, not left with an empty list.
    EXPECT_FALSE(Store().HasSetting("RoleDataList_Key"));
    // An id with no role behind it gives false, here with no list at all.
    EXPECT_FALSE(SettingExtension::DeleteRole(Store(), 1));
}

TEST_F(RoleSaveTest, EntranceMakesTheAccountRecordAndTheLocalAccount) {
    // With nothing stored yet, the last role id reads as 1, the id a first role gets.
    EXPECT_EQ(SettingExtension::GetLastRoleID(Store()), 1);
    GameApp::Instance().InitLocalSave();
    EXPECT_TRUE(Store().HasSetting("GameData_Key"));
    const std::string account = Store().VorlixUnionId;
    EXPECT_TRUE(account.starts_with("local-")) << account;
    // The account is kept in the settings as well as in the member, which lets the login after the
    // restart find it.
    EXPECT_EQ(Store().GetString("Vorlix_Account", ""), account);
    EXPECT_FALSE(fs::exists(MainFile())) << "nothing is written before the first role";
    // Changed while there is no main file yet. The 5 found after the restart shows that the
    // account record reached the disk along with the role's saves.
    GameData::UpdatePropCount(PropType::Diamond, 5);
    auto role = MakeSavedRole(RoleCareer::Warrior);
    EXPECT_EQ(role->UnionId, account);
    // Only role 1 exists, yet 2 is stored and later returned as given.
    SettingExtension::SetLastRoleID(Store(), 2);
    // The next start finds the same account, so the role stays listed.
    StartStore();
    // Cleared so that the login cannot simply return a value left in the member.
    Store().VorlixUnionId.clear();
    EXPECT_EQ(LocalAccount::Login(Store()), account);
    EXPECT_EQ(SettingExtension::GetRolesData(Store()).size(), 1u);
    EXPECT_EQ(SettingExtension::GetLastRoleID(Store()), 2);
    EXPECT_EQ(GameData::GetPropCount(PropType::Diamond), 5);
    GameData data = GameData::Load();
    // Making the account record and a first role leaves this time at its minimum.
    EXPECT_EQ(data.FirstGameTime, Platform::DateTime::MinValue());
}
