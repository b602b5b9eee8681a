// The role saves survive a damaged or missing main settings file, a crash while a role is made and
// role files the list does not know: no role file is ever written over by another role, and the
// game always goes on.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>

#include "platform/core/Log.h"
#include "src/data/LocalAccount.h"
#include "src/data/SettingExtension.h"
#include "src/runtime/GameApp.h"
#include "src/runtime/setting/DefaultSetting.h"
#include "tests/src/data/DataFixture.h"

using namespace GameLogic;
using Platform::LogCapture;
using Platform::LogLevel;
using SettingTest::ReadBytes;
using SettingTest::WriteBytes;
namespace fs = std::filesystem;

class SaveRecoveryTest : public DataTest::DataFixture {
protected:
    // A start of the game on the folder's files: the store loads them, then the entrance's
    // local-save step runs (role list check, local account, account record).
    void Restart() {
        StartStore();
        Store().VorlixUnionId.clear();
        GameApp::Instance().InitLocalSave();
    }

    void EmptyFolder() {
        for (const auto& entry : fs::directory_iterator(Folder()))
            if (entry.path().filename() != "assets") fs::remove_all(entry.path());
    }

    std::map<std::string, std::string> RoleFileBytes() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(Folder())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("RoleData_")) files[name] = ReadBytes(entry.path());
        }
        return files;
    }

    static std::vector<RoleCareer> Careers(const std::vector<std::shared_ptr<RoleData>>& roles) {
        std::vector<RoleCareer> careers;
        for (const auto& role : roles) careers.push_back(role->Career);
        return careers;
    }
};

TEST_F(SaveRecoveryTest, DamagedMainFileGivesBackItsRolesAndAccountAndANewRoleOverwritesNone) {
    struct Damage {
        const char* Name;
        std::function<void(const fs::path&)> Apply;
    };
    const std::vector<Damage> damages = {
        {"missing", [](const fs::path& f) { fs::remove(f); }},
        {"empty", [](const fs::path& f) { WriteBytes(f, ""); }},
        {"truncated", [](const fs::path& f) { std::string b = ReadBytes(f); WriteBytes(f, b.substr(0, b.size() / 2)); }},
        {"foreign header", [](const fs::path& f) { std::string b = ReadBytes(f); WriteBytes(f, "PK\x03" + b.substr(3)); }},
        {"bad count", [](const fs::path& f) { std::string b = ReadBytes(f); WriteBytes(f, b.substr(0, 4) + "\x81\x82\x83\x84\x85"); }},
        {"bytes changed", [](const fs::path& f) { std::string b = ReadBytes(f); for (size_t i = 8; i < b.size(); i += 7) b[i] ^= 0x5A; WriteBytes(f, b); }},
        {"another key", [this](const fs::path& f) {
             DefaultSetting other;
             other.SetString("RoleDataList_Key", "[5]");
             UseKey("ZYXWVUTSRQPONMLKJIHGFEDCBA987654");
             SettingFile::Write(f, other);
             fs::remove(f.string() + ".prev");
             UseKey(SettingTest::kKey);
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.Name);
        EmptyFolder();
        Restart();
        const std::string account = Store().VorlixUnionId;
        auto warrior = MakeSavedRole(RoleCareer::Warrior);
        auto archer = MakeSavedRole(RoleCareer::Archer);
        archer->Level = 12;
        ASSERT_TRUE(archer->ResaveData(true, false));
        const auto before = RoleFileBytes();
        ASSERT_EQ(before.count("RoleData_Warrior_1.dat") + before.count("RoleData_Archer_2.dat"), 2u);

        // Both generations of the main file are hit: the role files are all that is left.
        fs::remove(MainFile().string() + ".prev");
        damage.Apply(MainFile());
        // What of the list survives the damage decides what must be taken back.
        DefaultSetting readable;
        try {
            SettingFile::Read(MainFile(), readable);
        } catch (const std::exception&) {
        }
        LogCapture log;
        Restart();
        if (!readable.HasSetting("RoleDataList_Key"))
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "taken back: RoleData_Warrior_1.dat, RoleData_Archer_2.dat"));
        EXPECT_EQ(Store().VorlixUnionId, account) << "the roles keep their account";
        auto roles = SettingExtension::GetRolesData(Store());
        EXPECT_EQ(Careers(roles), (std::vector<RoleCareer>{RoleCareer::Warrior, RoleCareer::Archer}));
        ASSERT_EQ(roles.size(), 2u);
        EXPECT_EQ(roles[1]->Level, 12);

        auto magic = RoleData::CreateRole(RoleCareer::Magic, Platform::DateTime::Now());
        ASSERT_TRUE(magic);
        EXPECT_EQ(magic->ID, 3);
        ASSERT_TRUE(magic->ResaveData(true, false));
        auto after = RoleFileBytes();
        EXPECT_EQ(after.erase("RoleData_Magic_3.dat"), 1u);
        after.erase("RoleData_Magic_3.dat.prev");
        EXPECT_EQ(after, before) << "no existing role file changed";

        // The recovered list is on disk: the next start needs no recovery.
        log.Clear();
        Restart();
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "taken back"));
        EXPECT_EQ(SettingExtension::GetRolesData(Store()).size(), 3u);
    }
}

// The first role of a fresh folder is written before the list; a process killed between the two
// renames leaves only the role file, and the next start plays on with that role.
TEST_F(SaveRecoveryTest, KillAfterTheFirstRenameOfAFreshFolderThenARestartPlaysOn) {
    Restart();
    const std::string account = Store().VorlixUnionId;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int writes = 0;
        SettingFile::Options().BeforeRename = [&](const fs::path&) {
            if (++writes == 2) ::kill(::getpid(), SIGKILL);
        };
        RoleData::CreateRole(RoleCareer::Warrior, Platform::DateTime::Now());
        _exit(3);  // not reached when the second write starts
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_TRUE(fs::exists(RoleFile("Warrior", 1)));
    EXPECT_FALSE(fs::exists(MainFile()));
    EXPECT_EQ(SettingTest::TempFilesOf(MainFile()).size(), 1u);

    Restart();
    EXPECT_TRUE(SettingTest::TempFilesOf(MainFile()).empty()) << "the crash's temp file is gone";
    EXPECT_EQ(Store().VorlixUnionId, account);
    auto roles = SettingExtension::GetRolesData(Store());
    ASSERT_EQ(roles.size(), 1u);
    EXPECT_EQ(roles[0]->Career, RoleCareer::Warrior);
    PlayerData::RoleData = roles[0];
    roles[0]->Level = 2;
    EXPECT_TRUE(roles[0]->ResaveData(true, false));
    auto second = MakeSavedRole(RoleCareer::Archer);
    EXPECT_EQ(second->ID, 2);
    Restart();
    EXPECT_EQ(Careers(SettingExtension::GetRolesData(Store())), (std::vector<RoleCareer>{RoleCareer::Warrior, RoleCareer::Archer}));
}

TEST_F(SaveRecoveryTest, ListedRolesWithoutAFileAreDroppedAndTheOthersMoveWithTheirFiles) {
    Restart();
    MakeSavedRole(RoleCareer::Warrior);
    MakeSavedRole(RoleCareer::Archer);
    auto magic = MakeSavedRole(RoleCareer::Magic);
    magic->Level = 30;
    ASSERT_TRUE(magic->ResaveData(true, false));
    // Lost files: a listed role made by an older build that died before the role's first save,
    // and a file removed by hand with its previous generation.
    fs::remove(RoleFile("Archer", 2));
    fs::remove(RoleFile("Archer", 2).string() + ".prev");

    LogCapture log;
    Restart();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "RoleData_Archer_2.dat' is missing; the role is dropped from the list"));
    auto roles = SettingExtension::GetRolesData(Store());
    ASSERT_EQ(Careers(roles), (std::vector<RoleCareer>{RoleCareer::Warrior, RoleCareer::Magic}));
    EXPECT_EQ(roles[1]->ID, 2);
    EXPECT_EQ(roles[1]->Level, 30);
    EXPECT_TRUE(fs::exists(RoleFile("Magic", 2)));
    EXPECT_FALSE(fs::exists(RoleFile("Magic", 3)));

    // Every listed file gone (with its previous generation): the list goes, and the create page
    // has a clean start.
    for (const fs::path& file : {RoleFile("Warrior", 1), RoleFile("Magic", 2)}) {
        fs::remove(file);
        fs::remove(file.string() + ".prev");
    }
    Restart();
    EXPECT_TRUE(SettingExtension::GetRolesData(Store()).empty());
    EXPECT_EQ(MakeSavedRole(RoleCareer::Summon)->ID, 1);
}

TEST_F(SaveRecoveryTest, UnlistedFilesAreTakenBackOrKeptAsideNeverOverwritten) {
    Restart();
    MakeSavedRole(RoleCareer::Warrior);
    auto archer = MakeSavedRole(RoleCareer::Archer);
    // The list loses its last role (a crash of an older build between file and list).
    Store().SetObject("RoleDataList_Key", std::vector<RoleCareer>{RoleCareer::Warrior});
    ASSERT_TRUE(Store().Save());
    // A file at the next free id that holds no readable role.
    WriteBytes(RoleFile("Magic", 3), "not a save");

    Restart();
    EXPECT_EQ(Careers(SettingExtension::GetRolesData(Store())), (std::vector<RoleCareer>{RoleCareer::Warrior, RoleCareer::Archer}));
    auto magic = MakeSavedRole(RoleCareer::Magic);
    EXPECT_EQ(magic->ID, 3);
    // The unreadable file moved aside whole before the new role took its id.
    std::string aside;
    for (const auto& entry : fs::directory_iterator(Folder()))
        if (entry.path().filename().string().starts_with("RoleData_Magic_3.dat.unlisted-")) aside = ReadBytes(entry.path());
    EXPECT_EQ(aside, "not a save");
    Restart();
    EXPECT_EQ(SettingExtension::GetRolesData(Store()).size(), 3u);
}

TEST_F(SaveRecoveryTest, OutOfRangeRoleValuesAreBroughtIntoRangeWithAWarning) {
    Restart();
    auto role = MakeSavedRole(RoleCareer::Warrior);
    struct Case {
        int32_t Level, OfflineLevel, Enchanting;
        int32_t WantLevel, WantOffline, WantEnchanting;
    };
    for (const Case& c : {Case{2147483647, 10, 5, 50, 9, 4}, Case{-5, -1, -2147483647 - 1, 1, 0, 0}, Case{17, 3, 2, 17, 3, 2}}) {
        role->Level = c.Level;
        role->OfflineLevel = c.OfflineLevel;
        role->IndexOfEnchantingData = c.Enchanting;
        ASSERT_TRUE(role->ResaveData(true, false));
        StartStore();
        LogCapture log;
        auto roles = SettingExtension::GetRolesData(Store());
        ASSERT_EQ(roles.size(), 1u);
        EXPECT_EQ(roles[0]->Level, c.WantLevel);
        EXPECT_EQ(roles[0]->OfflineLevel, c.WantOffline);
        EXPECT_EQ(roles[0]->IndexOfEnchantingData, c.WantEnchanting);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "lies outside"), c.Level != c.WantLevel) << c.Level;
    }
}

// Without a usable cipher key the saves cannot be read: that is no damage, so nothing on disk is
// moved aside or written over.
TEST_F(SaveRecoveryTest, NoCipherKeyTouchesNothingOnDisk) {
    Restart();
    MakeSavedRole(RoleCareer::Warrior);
    const std::string main = ReadBytes(MainFile());
    const auto roles = RoleFileBytes();
    const auto entries = std::distance(fs::directory_iterator(Folder()), fs::directory_iterator());
    for (const char* key : {"", "too short"}) {
        SCOPED_TRACE(key);
        UseKey(key);
        Platform::AppConfig::Instance().LoadText("{}");
        LogCapture log;
        Restart();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "cipher key"));
        SettingExtension::GetRolesData(Store());
        Store().SetInt("Role_LastPlay_ID", 7);
        EXPECT_FALSE(Store().Save());
        EXPECT_EQ(ReadBytes(MainFile()), main);
        EXPECT_EQ(RoleFileBytes(), roles);
        EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), entries) << "no copy kept aside";
    }
    Platform::AppConfig::Instance().Reset();
}

// The desktop start as the launcher makes it: the local store logs in with the device's account
// before the entrance rebuilds the role list. Whatever happened to the main file, that account is
// the one the roles were made with, and the roles play on.
TEST_F(SaveRecoveryTest, TheDevicesLocalAccountOutlivesItsMainFile) {
    const auto launcherStart = [this] {
        StartStore();
        Store().VorlixUnionId = LocalAccount::DeviceAccount(Store());
        if (!Store().HasSetting(LocalAccount::AccountKey)) Store().SetString(LocalAccount::AccountKey, Store().VorlixUnionId);
        GameApp::Instance().InitLocalSave();
    };
    struct Loss {
        const char* Name;
        std::vector<std::string> Files;
    };
    const std::vector<Loss> losses = {
        {"main file", {"EmberholdSettings.dat", "EmberholdSettings.dat.prev"}},
        {"main file and account file", {"EmberholdSettings.dat", "EmberholdSettings.dat.prev", "LocalAccount.txt"}},
    };
    for (const Loss& loss : losses) {
        SCOPED_TRACE(loss.Name);
        EmptyFolder();
        launcherStart();
        const std::string account = Store().VorlixUnionId;
        ASSERT_TRUE(LocalAccount::IsLocal(account));
        auto warrior = MakeSavedRole(RoleCareer::Warrior);
        warrior->Level = 7;
        ASSERT_TRUE(warrior->ResaveData(true, false));
        EXPECT_TRUE(fs::exists(Folder() / LocalAccount::FileName)) << "written with the first role file";
        for (const std::string& name : loss.Files) fs::remove(Folder() / name);

        LogCapture log;
        launcherStart();
        EXPECT_EQ(Store().VorlixUnionId, account);
        auto roles = SettingExtension::GetRolesData(Store());
        ASSERT_EQ(roles.size(), 1u);
        EXPECT_EQ(roles[0]->Level, 7);
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "another store account"));
    }

    // A role of another local account of this device is this player's too; a real store's is not.
    EmptyFolder();
    launcherStart();
    auto mine = MakeSavedRole(RoleCareer::Warrior);
    auto other = MakeSavedRole(RoleCareer::Archer);
    other->UnionId = "local-00000000deadbeef";
    ASSERT_TRUE(other->ResaveData(true, false));
    auto store = MakeSavedRole(RoleCareer::Magic);
    store->UnionId = "Qm4Tz8Kc2Vn6Rb1Xw9LpHg==";
    ASSERT_TRUE(store->ResaveData(true, false));
    launcherStart();
    EXPECT_EQ(Careers(SettingExtension::GetRolesData(Store())), (std::vector<RoleCareer>{RoleCareer::Warrior, RoleCareer::Archer}));
}
