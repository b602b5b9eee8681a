/*
 * Drives a SettingStore through a DefaultSettingHelper whose file lies in the test's temp folder.
 * A value goes from the store to the helper, reaches the file on Save, and comes back through a
 * second store started on the same path. A store needs its helper from Start before it can be
 * read. A damaged file is only logged, while a bad name or a missing record throws SettingError
 * and unfit record text throws JsonError.
 */
#include "platform/framework/Settings.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "src/runtime/setting/DefaultSettingHelper.h"
#include "src/runtime/setting/SettingsJsonHelper.h"
#include "tests/src/runtime/setting/SettingFixture.h"

using namespace GameLogic;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SettingError;
using Platform::SettingStore;

namespace SettingStoreTestRecords {

// Ratio starts at 0.5 and the test writes 1.0, so a field lost on the way through JSON shows up as
// the default.
struct Account {
    int Diamond = 0;
    float Ratio = 0.5f;
    std::vector<int> Ids;
    std::map<std::string, int> Counts;
};
// The names stand in the same order as the keys of the text RecordsAsJsonText expects, so listing
// another field changes that string too.
EMBERHOLD_JSON(Account, Diamond, Ratio, Ids, Counts)

}  // namespace SettingStoreTestRecords

using SettingStoreTestRecords::Account;

// Each Start makes a new helper on the same path, so two stores in one test share the file and no
// helper.
class SettingStoreTest : public SettingTest::SettingFixture {
protected:
    std::filesystem::path File() const { return Folder() / "Store.dat"; }
    void Start(SettingStore& store) { store.Start(std::make_unique<DefaultSettingHelper>(File())); }
};

TEST_F(SettingStoreTest, ForwardsToTheHelperAndSavesToItsFile) {
    SettingStore store;
    Start(store);
    store.SetBool("Setting.Vibration", true);
    store.SetFloat("Setting.SoundVolume", 0.75f);
    store.SetString("Vorlix_Account", "u-1");
    EXPECT_TRUE(store.HasSetting("Setting.Vibration"));
    EXPECT_EQ(store.Count(), 3);
    // The second store can see only what is on disk, so this has to come before it starts.
    EXPECT_TRUE(store.Save());

    SettingStore reopened;
    Start(reopened);
    EXPECT_TRUE(reopened.GetBool("Setting.Vibration"));
    EXPECT_EQ(reopened.GetFloat("Setting.SoundVolume", 1.0f), 0.75f);
    // The names come back sorted, not in the order they were set: Vibration was stored first but
    // is listed second.
    EXPECT_EQ(reopened.GetAllSettingNames(), (std::vector<std::string>{"Setting.SoundVolume", "Setting.Vibration", "Vorlix_Account"}));
    EXPECT_TRUE(reopened.RemoveSetting("Vorlix_Account"));
    EXPECT_FALSE(reopened.RemoveSetting("Vorlix_Account"));
    reopened.RemoveAllSettings();
    EXPECT_EQ(reopened.Count(), 0);
    EXPECT_TRUE(reopened.VorlixUnionId.empty());
}

TEST_F(SettingStoreTest, FailedLoadIsLoggedAndTheStoreGoesOn) {
    // The bad bytes and the log capture must both be in place before Start, because Start does the
    // loading.
    SettingTest::WriteBytes(File(), "not a settings file");
    SettingStore store;
    LogCapture capture;
    Start(store);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Load settings failure."));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Load settings failure with exception 'Header is invalid"));
    store.SetInt("Role_LastPlay_ID", 2);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.GetInt("Role_LastPlay_ID", 1), 2);
}

TEST_F(SettingStoreTest, EmptyNamesAndAnUnstartedStoreAreRefused) {
    SettingStore store;
    EXPECT_THROW(store.GetInt("x", 0), SettingError);  // not started
    Start(store);
    // Passes only for a SettingError with exactly this text, so the error for a missing setting
    // does not count as a refusal of the name.
    auto refused = [](auto&& call) {
        try {
            call();
        } catch (const SettingError& e) {
            return std::string(e.what()) == "Setting name is invalid.";
        }
        return false;
    };
    EXPECT_TRUE(refused([&] { store.HasSetting(""); }));
    EXPECT_TRUE(refused([&] { store.SetBool("", true); }));
    EXPECT_TRUE(refused([&] { store.GetString("", "d"); }));
    EXPECT_TRUE(refused([&] { store.RemoveSetting(""); }));
    EXPECT_TRUE(refused([&] { store.GetObject<Account>("", Account{}); }));
    EXPECT_TRUE(refused([&] { store.SetObject("", Account{}); }));
    // Neither setter left an entry behind under the empty name.
    EXPECT_EQ(store.Count(), 0);
    std::vector<std::string>* none = nullptr;
    EXPECT_THROW(store.GetAllSettingNames(none), SettingError);
}

TEST_F(SettingStoreTest, RecordsAsJsonText) {
    SettingStore store;
    Start(store);
    Account account;
    account.Diamond = 18;
    account.Ratio = 1.0f;
    account.Ids = {3, 1};
    account.Counts["Gold"] = 5;
    store.SetObject("GameData_Key", account);
    EXPECT_EQ(store.GetString("GameData_Key"), R"({"Diamond":18,"Ratio":1.0,"Ids":[3,1],"Counts":{"Gold":5}})");
    Account back = store.GetObject<Account>("GameData_Key");
    EXPECT_EQ(back.Diamond, 18);
    EXPECT_EQ(back.Ids, (std::vector<int>{3, 1}));
    EXPECT_EQ(back.Counts.at("Gold"), 5);
    EXPECT_EQ(SettingsJsonHelper::ToObject<Account>(SettingsJsonHelper::ToJson(account)).Ratio, 1.0f);

    Account fallback;
    // -1 differs from Account's own default of 0, which proves that the caller's fallback came
    // back and not a fresh record.
    fallback.Diamond = -1;
    LogCapture capture;
    EXPECT_EQ(store.GetObject<Account>("Missing", fallback).Diamond, -1);
    // A missing name with a fallback is silent; without one it is logged and thrown.
    EXPECT_TRUE(capture.Records().empty());
    EXPECT_THROW(store.GetObject<Account>("Missing"), SettingError);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Setting 'Missing' is not exist."));

    store.SetString("Bad", R"({"Diamond":"many"})");
    EXPECT_THROW(store.GetObject<Account>("Bad"), Platform::Json::JsonError);
    // The fallback covers a missing name only. Text that is present but does not fit the record
    // throws all the same.
    EXPECT_THROW(store.GetObject<Account>("Bad", fallback), Platform::Json::JsonError);
    store.SetString("Bad", "{");
    EXPECT_THROW(store.GetObject<Account>("Bad"), Platform::Json::JsonError);
}

TEST_F(SettingStoreTest, MainFileLivesInTheDataFolder) {
    // The helper takes its path from the data folder when it is built, so the folder is set first.
    // SetUp did not create "data".
    Platform::Paths::SetDataFolder(Folder() / "data");
    DefaultSettingHelper helper;
    EXPECT_EQ(helper.FilePath(), (Folder() / "data" / "EmberholdSettings.dat").string());
    EXPECT_TRUE(std::filesystem::is_directory(Folder() / "data"));
    helper.SetInt("x", 1);
    EXPECT_TRUE(helper.Save());
    EXPECT_TRUE(std::filesystem::exists(helper.FilePath()));
    // The data folder is shared by the process, so later tests must not inherit this one.
    Platform::Paths::Reset();
}
