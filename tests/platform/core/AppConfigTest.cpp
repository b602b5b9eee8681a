/*
 * Exercises the configuration reader, the cipher key rules, the folder lookup and the rotating run
 * log with real files and environment variables. ScopedEnv and TempFolder give a test its own
 * surroundings and undo them on scope exit, while LogCapture lets it count the warnings or errors
 * a call produced. Paths and AppConfig::Instance() are shared by the whole process, so the tests
 * that set a folder on them end with Reset, or a later test would still see a folder that has been
 * deleted.
 */
#include "platform/core/AppConfig.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// 32 ASCII characters and so 32 bytes, the length CipherKey() accepts; the refusal test appends
// one more to reach 33.
constexpr const char* kKey = "0123456789abcdefghijklmnopqrstuv";

// Sets or clears an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    // A null value means the variable is to be absent. Only the pointer to the name is kept, so
    // the name must outlive this object; the callers pass literals or a class constant.
    ScopedEnv(const char* name, const char* value) : m_Name(name) {
        // Copied into a string before the change, because setenv and unsetenv may invalidate the
        // pointer getenv returned.
        if (const char* old = std::getenv(name)) m_Old = old;
        if (value) setenv(name, value, 1); else unsetenv(name);
    }
    // A variable that did not exist before is removed again, not left behind as an empty one.
    ~ScopedEnv() {
        if (m_Old) setenv(m_Name, m_Old->c_str(), 1); else unsetenv(m_Name);
    }

private:
    const char* m_Name;
    // Empty optional: the variable was not set. That differs from a variable set to an empty text.
    std::optional<std::string> m_Old;
};

// An empty folder of its own for one test, deleted with all its contents when the test leaves
// scope.
class TempFolder {
public:
    TempFolder() {
        // The process id keeps test processes running side by side apart, and the counter keeps
        // folders within one process apart: process 812 makes emberhold-appconfig-812-0, then -1.
        m_Path = fs::temp_directory_path() / ("emberhold-appconfig-" + std::to_string(getpid()) + "-" + std::to_string(s_Next++));
        // Process ids are reused, so a run that died early may have left a folder of this name
        // with files in it.
        fs::remove_all(m_Path);
        fs::create_directories(m_Path);
    }
    ~TempFolder() { fs::remove_all(m_Path); }
    const fs::path& Path() const { return m_Path; }

private:
    static inline int s_Next = 0;
    fs::path m_Path;
};

void WriteText(const fs::path& file, const std::string& text) {
    // An ofstream does not create missing folders, so the parents are made first.
    fs::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the caller reads it.
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

TEST(AppConfig, TypedGettersWithDottedKeysAndDefaults) {
    AppConfig config;
    // Big is 2^64 - 1, which no signed 64-bit integer can hold.
    config.LoadText(R"({"Name":"x","Http":{"TimeoutSeconds":30,"Ratio":0.5,"Secure":true},"Big":18446744073709551615})");
    EXPECT_EQ(config.GetString("Name"), "x");
    EXPECT_EQ(config.GetInt("Http.TimeoutSeconds", 1), 30);
    EXPECT_DOUBLE_EQ(config.GetDouble("Http.Ratio"), 0.5);
    // A whole number is readable as a double; the reverse is refused below, where 0.5 is not cut
    // to an int.
    EXPECT_DOUBLE_EQ(config.GetDouble("Http.TimeoutSeconds"), 30.0);
    EXPECT_TRUE(config.GetBool("Http.Secure"));
    EXPECT_TRUE(config.Has("Http"));
    EXPECT_FALSE(config.Has("Http.Missing"));
    // Name holds a text, so a path that goes through it finds nothing and does not fail.
    EXPECT_FALSE(config.Has("Name.Inner"));
    EXPECT_EQ(config.GetString("Missing", "fallback"), "fallback");

    // The four reads below find a value of the wrong kind or range. Each returns the caller's
    // default and logs one warning, hence the count of 4.
    LogCapture capture;
    EXPECT_EQ(config.GetInt("Name", 7), 7);
    EXPECT_EQ(config.GetInt("Http.Ratio", 8), 8);
    EXPECT_EQ(config.GetInt("Big", 9), 9);
    EXPECT_EQ(config.GetString("Http.Secure", "d"), "d");
    EXPECT_EQ(capture.Count(LogLevel::Warning), 4u);
}

TEST(AppConfig, MalformedOrMissingFileIsAnErrorAndLeavesItEmpty) {
    TempFolder folder;
    AppConfig config;
    // Filled first, so that the checks below show a failed load drops the old content and does not
    // keep it.
    config.LoadText(R"({"A":1})");
    LogCapture capture;
    EXPECT_FALSE(config.LoadFile(folder.Path() / "missing.json"));
    EXPECT_FALSE(config.Has("A"));
    WriteText(folder.Path() / "bad.json", "{\"A\": ");
    EXPECT_FALSE(config.LoadFile(folder.Path() / "bad.json"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
    // LoadText throws where LoadFile returns false. This text is valid JSON, but its root is an
    // array and not an object.
    EXPECT_THROW(config.LoadText("[1,2]"), AppConfigError);

    WriteText(folder.Path() / "good.json", R"({"A":2})");
    // The earlier failures do not stick: the same object loads a good file.
    EXPECT_TRUE(config.LoadFile(folder.Path() / "good.json"));
    EXPECT_EQ(config.GetInt("A"), 2);
}

TEST(AppConfig, CipherKeyFromConfigOrEnvironment) {
    AppConfig config;
    config.LoadText(std::string(R"({"CipherKey":")") + kKey + "\"}");
    {
        // Cleared explicitly, since a variable set in the shell that runs the tests would win over
        // the config.
        ScopedEnv env(AppConfig::CipherKeyVariable, nullptr);
        EXPECT_EQ(config.CipherKey(), kKey);
    }
    {
        ScopedEnv env(AppConfig::CipherKeyVariable, "ZYXWVUTSRQPONMLKJIHGFEDCBA543210");
        EXPECT_EQ(config.CipherKey(), "ZYXWVUTSRQPONMLKJIHGFEDCBA543210");
    }
    {
        // 16 two-byte characters: 32 bytes of valid UTF-8.
        ScopedEnv env(AppConfig::CipherKeyVariable, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                                    "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
        // The length rule counts bytes, not characters: 16 characters of 2 bytes give 32.
        EXPECT_EQ(config.CipherKey().size(), 32u);
    }
}

TEST(AppConfig, BadCipherKeysAreRefusedWithoutShowingThem) {
    // A null env leaves the variable unset, and a null config loads an empty object.
    struct Case { const char* env; const char* config; };
    const std::string longKey = std::string(kKey) + "w";
    // 31 + 1 = 32 bytes, so the length is right and only the encoding can be the reason for
    // refusal: 0xFF does not occur in UTF-8.
    const std::string badUtf8 = std::string(31, 'k') + "\xFF";
    // The short keys contain "secret" and the badly encoded one a run of k, the marks searched for
    // in the messages below. The last two cases are a key of the wrong kind and no key at all.
    for (const Case& c : {Case{"secretTooShort", nullptr}, Case{longKey.c_str(), nullptr}, Case{badUtf8.c_str(), nullptr},
                          Case{nullptr, R"({"CipherKey":"secretConfigShort"})"}, Case{nullptr, R"({"CipherKey":5})"},
                          Case{nullptr, "{}"}}) {
        ScopedEnv env(AppConfig::CipherKeyVariable, c.env);
        AppConfig config;
        config.LoadText(c.config ? c.config : "{}");
        LogCapture capture;
        try {
            config.CipherKey();
            // Reached only when CipherKey() returned. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted a bad key";
        } catch (const AppConfigError& e) {
            std::string message = e.what();
            EXPECT_EQ(message.find("secret"), std::string::npos) << message;
            EXPECT_EQ(message.find("kkkk"), std::string::npos) << message;
            EXPECT_NE(message.find("cipher key"), std::string::npos) << message;
        }
        for (const LogRecord& r : capture.Records()) EXPECT_EQ(r.Message.find("secret"), std::string::npos);
    }
}

TEST(AppConfig, ProcessConfigReadsTheShippedFileFromTheAssetRoot) {
    TempFolder folder;
    WriteText(folder.Path() / AppConfig::FileName, std::string(R"({"CipherKey":")") + kKey + R"(","Port":8080})");
    // The root is set before the shared config is reset, so that the next read, with no explicit
    // load, takes the file written above.
    Paths::SetAssetRoot(folder.Path());
    AppConfig::Instance().Reset();
    EXPECT_EQ(AppConfig::Instance().GetInt("Port"), 8080);
    Paths::Reset();
    // Without this the shared config would keep port 8080 from a folder that is about to be
    // deleted.
    AppConfig::Instance().Reset();
}

TEST(AppConfig, TheShippedConfigHoldsAUsableKey) {
    AppConfig config;
    // A failed load leaves the config empty, so going on would only report a second, misleading
    // failure.
    ASSERT_TRUE(config.LoadFile(fs::path(EMBERHOLD_SOURCE_DIR) / "content" / AppConfig::FileName));
    // An override from the environment would hide a bad key in the shipped file.
    ScopedEnv env(AppConfig::CipherKeyVariable, nullptr);
    EXPECT_EQ(config.CipherKey().size(), 32u);
}

TEST(Paths, DataFolderDefaultsOptionAndCreation) {
    TempFolder folder;
    Paths::Reset();
    {
        ScopedEnv xdg("XDG_DATA_HOME", folder.Path().c_str());
        // Asking for the folder also creates it, which the next line checks.
        EXPECT_EQ(Paths::DataFolder(), folder.Path() / "emberhold");
        EXPECT_TRUE(fs::is_directory(folder.Path() / "emberhold"));
    }
    // Starts over, so that the folder found through XDG_DATA_HOME cannot carry into the HOME case.
    Paths::Reset();
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", folder.Path().c_str());
        EXPECT_EQ(Paths::DataFolder(), folder.Path() / ".local" / "share" / "emberhold");
    }
    std::string target = (folder.Path() / "chosen" / "deep").string();
    std::string joined = "--data-dir=" + (folder.Path() / "other").string();
    // Writable pointers as main receives them. They point into target, which has to outlive the
    // array.
    char* args[] = {const_cast<char*>("emberhold"), const_cast<char*>("--data-dir"), target.data()};
    EXPECT_TRUE(Paths::ApplyCommandLine(args));
    EXPECT_EQ(Paths::DataFolder(), fs::path(target));
    EXPECT_TRUE(fs::is_directory(target));
    // The joined form stands at index 0 here, so the first element is examined as well and not
    // skipped as a program name.
    char* args2[] = {joined.data()};
    EXPECT_TRUE(Paths::ApplyCommandLine(args2));
    EXPECT_EQ(Paths::DataFolder(), folder.Path() / "other");

    LogCapture capture;
    // The option is last and has no value: the call returns false and logs one error.
    char* missing[] = {const_cast<char*>("emberhold"), const_cast<char*>("--data-dir")};
    EXPECT_FALSE(Paths::ApplyCommandLine(missing));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    Paths::Reset();
}

TEST(Paths, ADataFolderThatCannotBeWrittenIsToldWithTheReason) {
    TempFolder folder;
    // A plain file where a folder is needed fails even for root, whom permission bits would not
    // stop.
    WriteText(folder.Path() / "a-file", "not a folder");
    struct Case {
        fs::path Folder;
        bool Writable;
    };
    for (const Case& c : {Case{folder.Path() / "fresh", true}, Case{folder.Path() / "a-file", false},
                          Case{folder.Path() / "a-file" / "below", false}}) {
        Paths::SetDataFolder(c.Folder);
        std::string reason;
        EXPECT_EQ(Paths::DataFolderWritable(reason), c.Writable) << c.Folder;
        // The reason is filled exactly when the folder is not writable. The string is new in each
        // round, so an earlier reason cannot leak in.
        EXPECT_EQ(reason.empty(), c.Writable) << c.Folder << ": " << reason;
    }
    EXPECT_FALSE(fs::exists(folder.Path() / "fresh" / ".write-probe")) << "the probe is removed again";
    Paths::Reset();
}

TEST(Paths, StateFolderFollowsXdgStateHome) {
    TempFolder folder;
    {
        ScopedEnv xdg("XDG_STATE_HOME", folder.Path().c_str());
        EXPECT_EQ(Paths::StateFolder(), folder.Path() / "emberhold");
    }
    // The XDG rules ignore a relative path, so it must act like an unset variable. The cast gives
    // both list elements one type, which the loop needs to deduce the list.
    for (const char* relativeOrUnset : {"relative/state", static_cast<const char*>(nullptr)}) {
        ScopedEnv xdg("XDG_STATE_HOME", relativeOrUnset);
        ScopedEnv home("HOME", folder.Path().c_str());
        EXPECT_EQ(Paths::StateFolder(), folder.Path() / ".local" / "state" / "emberhold");
    }
}

TEST(LogFile, KeepsTheCurrentRunAndTheLastFewAndTakesWhatStderrIsSpared) {
    TempFolder folder;
    const fs::path logs = folder.Path() / "state" / "emberhold";
    // The level is global, so it is saved here and put back after the runs.
    const LogLevel before = GetLogLevel();
    SetLogLevel(LogLevel::Error);  // the terminal shows errors only; the file still has the run
    // Each opening shifts the older files by one number. With 4 older files kept, run 7 leaves
    // runs 3 to 7 and drops 1 and 2.
    for (int run = 1; run <= 7; ++run) {
        std::string error;
        ASSERT_TRUE(OpenLogFile(logs, 4, error)) << error;
        EXPECT_EQ(LogFilePath(), logs / "emberhold.log");
        Log::Info("run {0}", run);
        Log::Debug("debug of run {0}", run);
        CloseLogFile();
    }
    SetLogLevel(before);
    auto read = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // The current run, then the four before it, newest first; the oldest are gone.
    const std::vector<std::pair<std::string, int>> expected = {
        {"emberhold.log", 7}, {"emberhold.1.log", 6}, {"emberhold.2.log", 5}, {"emberhold.3.log", 4}, {"emberhold.4.log", 3}};
    for (const auto& [name, run] : expected) {
        const std::string text = read(logs / name);
        EXPECT_NE(text.find("run " + std::to_string(run) + "\n"), std::string::npos) << name << ": " << text;
        // The file takes info lines although the terminal level is Error, but debug lines stay out
        // of it.
        EXPECT_EQ(text.find("debug of run"), std::string::npos) << name;
    }
    EXPECT_FALSE(fs::exists(logs / "emberhold.5.log"));
    // Counts all entries, so a leftover under some other name would show too: 1 current + 4 older.
    EXPECT_EQ(std::distance(fs::directory_iterator(logs), fs::directory_iterator()), 5);

    // A folder that cannot be made: false with the reason, and logging goes on to stderr alone.
    WriteText(folder.Path() / "blocked", "x");
    std::string error;
    EXPECT_FALSE(OpenLogFile(folder.Path() / "blocked" / "emberhold", 4, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(LogFilePath().empty());
}

TEST(Paths, AssetRootDefaultsBesideTheExecutable) {
    Paths::Reset();
    // lexically_normal folds the ".." as text without touching the disk, so the folder need not
    // exist: /opt/app/bin gives /opt/app/assets.
    EXPECT_EQ(Paths::AssetRoot(), (Paths::ExecutableDir() / ".." / "assets").lexically_normal());
    Paths::SetAssetRoot("/somewhere/assets");
    EXPECT_EQ(Paths::AssetRoot(), fs::path("/somewhere/assets"));
    Paths::Reset();
}
