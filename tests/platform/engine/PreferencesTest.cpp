/*
 * Tests the stored preferences against a real file, and the vibration counter. The store is
 * static, so the fixture points it at a file in a temporary directory and detaches it afterwards.
 * Calling SetFile again with the same path makes the store read the file anew, which is how the
 * tests tell saved values from those merely held in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Vibration.h"

using namespace Platform;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Instance().Reset();
        // The process id keeps test runs that go on at the same time out of each other's
        // directory.
        Dir = std::filesystem::temp_directory_path() / ("emberhold-prefs-" + std::to_string(::getpid()));
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
        File = Dir / "preferences.json";
        Preferences::SetFile(File);
        Preferences::SyncToDisk = false;
    }
    void TearDown() override {
        // Detached before the directory is deleted, so the static store no longer points at a file
        // inside it.
        Preferences::SetFile({});
        FrameLoop::Instance().Reset();
        std::filesystem::remove_all(Dir);
    }
    std::filesystem::path Dir, File;
};

TEST_F(PreferencesTest, ValuesSurviveASaveAndKindsDoNotMix) {
    EXPECT_FALSE(Preferences::HasKey("Volume"));
    EXPECT_EQ(Preferences::GetInt("Count", 7), 7);
    Preferences::SetInt("Count", 3);
    Preferences::SetFloat("Volume", 0.25f);
    Preferences::SetString("Name", "勇者");
    ASSERT_TRUE(Preferences::Save());
    EXPECT_FALSE(std::filesystem::exists(Dir / "preferences.json.tmp"));

    Preferences::SetFile(File);  // read back from the file
    EXPECT_EQ(Preferences::GetInt("Count"), 3);
    EXPECT_EQ(Preferences::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(Preferences::GetString("Name"), "勇者");
    // The key exists, but with another kind of value, so the fallback is returned and nothing is
    // converted.
    EXPECT_EQ(Preferences::GetFloat("Count", -1.0f), -1.0f);  // an int is not a float
    EXPECT_EQ(Preferences::GetString("Count", "none"), "none");

    Preferences::DeleteKey("Count");
    EXPECT_FALSE(Preferences::HasKey("Count"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("Name"));
}

TEST_F(PreferencesTest, ShutdownSavesAndADamagedFileIsKeptAside) {
    Preferences::SetInt("Level", 12);
    // Save is never called in this part: the shutdown alone has to write the value.
    FrameLoop::Instance().Shutdown();
    Preferences::SetFile(File);
    EXPECT_EQ(Preferences::GetInt("Level"), 12);

    // Two damaged files in a row: each copy is kept, the second never replaces the first.
    LogCapture capture;
    // The first text is not JSON at all. The second is valid JSON but an array, not an object with
    // keys, and counts as damaged too.
    for (const char* damage : {"{ not json", "[1, 2]"}) {
        {
            // The inner block closes the stream, so the text is on file before the store reads it.
            std::ofstream out(File, std::ios::trunc);
            out << damage;
        }
        Preferences::SetFile(File);
        EXPECT_FALSE(Preferences::HasKey("Level"));
    }
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "damaged"));
    // The copies are compared by content, because the ends of their names are left open here.
    std::set<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(Dir)) {
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (entry.path().filename().string().starts_with("preferences.json.damaged-")) kept.insert(text);
    }
    EXPECT_EQ(kept, (std::set<std::string>{"{ not json", "[1, 2]"}));
}

TEST_F(PreferencesTest, ATempFileLeftByACrashIsRemovedAndTheFileStaysWhole) {
    Preferences::SetInt("Level", 3);
    ASSERT_TRUE(Preferences::Save());
    {
        std::ofstream out(Dir / "preferences.json.tmp", std::ios::trunc);
        out << "{\"Level\": 4";  // a write cut short
    }
    Preferences::SetFile(File);
    // The capture begins after SetFile and still gets the warning, since the file is read at the
    // first access.
    LogCapture capture;
    EXPECT_EQ(Preferences::GetInt("Level"), 3);
    EXPECT_FALSE(std::filesystem::exists(Dir / "preferences.json.tmp"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "preferences.json.tmp"));
}

TEST(VibrationTest, CountsAndLogsAtDebug) {
    // The count is shared by the whole process, so it has to start from zero here.
    Vibration::ResetCount();
    LogCapture capture;
    Vibration::Vibrate();
    Vibration::Vibrate();
    EXPECT_EQ(Vibration::Count(), 2);
    EXPECT_EQ(capture.Count(LogLevel::Debug), 2u);
}

}  // namespace
