#include "platform/core/AppConfig.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

constexpr const char* kKey = "0123456789abcdefghijklmnopqrstuv";

// Sets or clears an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_Name(name) {
        if (const char* old = std::getenv(name)) m_Old = old;
        if (value) setenv(name, value, 1); else unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_Old) setenv(m_Name, m_Old->c_str(), 1); else unsetenv(m_Name);
    }

private:
    const char* m_Name;
    std::optional<std::string> m_Old;
};

class TempFolder {
public:
    TempFolder() {
        m_Path = fs::temp_directory_path() / ("emberhold-appconfig-" + std::to_string(getpid()) + "-" + std::to_string(s_Next++));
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
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

TEST(AppConfig, TypedGettersWithDottedKeysAndDefaults) {
    AppConfig config;
    config.LoadText(R"({"Name":"x","Http":{"TimeoutSeconds":30,"Ratio":0.5,"Secure":true},"Big":18446744073709551615})");
    EXPECT_EQ(config.GetString("Name"), "x");
    EXPECT_EQ(config.GetInt("Http.TimeoutSeconds", 1), 30);
    EXPECT_DOUBLE_EQ(config.GetDouble("Http.Ratio"), 0.5);
    EXPECT_DOUBLE_EQ(config.GetDouble("Http.TimeoutSeconds"), 30.0);
    EXPECT_TRUE(config.GetBool("Http.Secure"));
    EXPECT_TRUE(config.Has("Http"));
    EXPECT_FALSE(config.Has("Http.Missing"));
    EXPECT_FALSE(config.Has("Name.Inner"));
    EXPECT_EQ(config.GetString("Missing", "fallback"), "fallback");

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
    config.LoadText(R"({"A":1})");
    LogCapture capture;
    EXPECT_FALSE(config.LoadFile(folder.Path() / "missing.json"));
    EXPECT_FALSE(config.Has("A"));
    WriteText(folder.Path() / "bad.json", "{\"A\": ");
    EXPECT_FALSE(config.LoadFile(folder.Path() / "bad.json"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
    EXPECT_THROW(config.LoadText("[1,2]"), AppConfigError);

    WriteText(folder.Path() / "good.json", R"({"A":2})");
    EXPECT_TRUE(config.LoadFile(folder.Path() / "good.json"));
    EXPECT_EQ(config.GetInt("A"), 2);
}

TEST(AppConfig, CipherKeyFromConfigOrEnvironment) {
    AppConfig config;
    config.LoadText(std::string(R"({"CipherKey":")") + kKey + "\"}");
    {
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
        EXPECT_EQ(config.CipherKey().size(), 32u);
    }
}

TEST(AppConfig, BadCipherKeysAreRefusedWithoutShowingThem) {
    struct Case { const char* env; const char* config; };
    const std::string longKey = std::string(kKey) + "w";
    const std::string badUtf8 = std::string(31, 'k') + "\xFF";
    for (const Case& c : {Case{"secretTooShort", nullptr}, Case{longKey.c_str(), nullptr}, Case{badUtf8.c_str(), nullptr},
                          Case{nullptr, R"({"CipherKey":"secretConfigShort"})"}, Case{nullptr, R"({"CipherKey":5})"},
                          Case{nullptr, "{}"}}) {
        ScopedEnv env(AppConfig::CipherKeyVariable, c.env);
        AppConfig config;
        config.LoadText(c.config ? c.config : "{}");
        LogCapture capture;
        try {
            config.CipherKey();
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
    Paths::SetAssetRoot(folder.Path());
    AppConfig::Instance().Reset();
    EXPECT_EQ(AppConfig::Instance().GetInt("Port"), 8080);
    Paths::Reset();
    AppConfig::Instance().Reset();
}

TEST(AppConfig, TheShippedConfigHoldsAUsableKey) {
    AppConfig config;
    ASSERT_TRUE(config.LoadFile(fs::path(EMBERHOLD_SOURCE_DIR) / "content" / AppConfig::FileName));
    ScopedEnv env(AppConfig::CipherKeyVariable, nullptr);
    EXPECT_EQ(config.CipherKey().size(), 32u);
}

TEST(Paths, DataFolderDefaultsOptionAndCreation) {
    TempFolder folder;
    Paths::Reset();
    {
        ScopedEnv xdg("XDG_DATA_HOME", folder.Path().c_str());
        EXPECT_EQ(Paths::DataFolder(), folder.Path() / "emberhold");
        EXPECT_TRUE(fs::is_directory(folder.Path() / "emberhold"));
    }
    Paths::Reset();
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", folder.Path().c_str());
        EXPECT_EQ(Paths::DataFolder(), folder.Path() / ".local" / "share" / "emberhold");
    }
    std::string target = (folder.Path() / "chosen" / "deep").string();
    std::string joined = "--data-dir=" + (folder.Path() / "other").string();
    char* args[] = {const_cast<char*>("emberhold"), const_cast<char*>("--data-dir"), target.data()};
    EXPECT_TRUE(Paths::ApplyCommandLine(args));
    EXPECT_EQ(Paths::DataFolder(), fs::path(target));
    EXPECT_TRUE(fs::is_directory(target));
    char* args2[] = {joined.data()};
    EXPECT_TRUE(Paths::ApplyCommandLine(args2));
    EXPECT_EQ(Paths::DataFolder(), folder.Path() / "other");

    LogCapture capture;
    char* missing[] = {const_cast<char*>("emberhold"), const_cast<char*>("--data-dir")};
    EXPECT_FALSE(Paths::ApplyCommandLine(missing));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    Paths::Reset();
}

TEST(Paths, AssetRootDefaultsBesideTheExecutable) {
    Paths::Reset();
    EXPECT_EQ(Paths::AssetRoot(), (Paths::ExecutableDir() / ".." / "assets").lexically_normal());
    Paths::SetAssetRoot("/somewhere/assets");
    EXPECT_EQ(Paths::AssetRoot(), fs::path("/somewhere/assets"));
    Paths::Reset();
}
