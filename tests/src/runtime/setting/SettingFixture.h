#pragma once
// A temp data folder, a fixed cipher key through EMBERHOLD_CIPHER_KEY and no fsync, for the
// settings tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/core/AppConfig.h"
#include "src/runtime/setting/CipherManager.h"
#include "src/runtime/setting/SettingFile.h"

namespace SettingTest {

namespace fs = std::filesystem;

inline constexpr const char* kKey = "0123456789abcdefghijklmnopqrstuv";

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The temp files of a file left in its folder.
inline std::vector<fs::path> TempFilesOf(const fs::path& file) {
    std::vector<fs::path> temps;
    const std::string prefix = file.filename().string() + ".";
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(".tmp") && name.find(".prev.") == std::string::npos) temps.push_back(entry.path());
    }
    return temps;
}

inline void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class SettingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static int next = 0;
        m_Folder = fs::temp_directory_path() / ("emberhold-setting-" + std::to_string(getpid()) + "-" + std::to_string(next++));
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        if (const char* old = std::getenv(Platform::AppConfig::CipherKeyVariable)) m_OldKey = old;
        UseKey(kKey);
        GameLogic::SettingFile::Options() = {};
        GameLogic::SettingFile::Options().SyncToDisk = false;
    }
    void TearDown() override {
        // A save a test left waiting lands in its own folder, not in the next test's.
        GameLogic::SettingFile::FlushAll();
        GameLogic::SettingFile::Options() = {};
        if (m_OldKey) setenv(Platform::AppConfig::CipherKeyVariable, m_OldKey->c_str(), 1);
        else unsetenv(Platform::AppConfig::CipherKeyVariable);
        GameLogic::CipherManager::Reset();
        std::error_code ec;
        fs::permissions(m_Folder, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_Folder, ec);
    }

    static void UseKey(const char* key) {
        setenv(Platform::AppConfig::CipherKeyVariable, key, 1);
        GameLogic::CipherManager::Reset();
    }

    const fs::path& Folder() const { return m_Folder; }

    // The names of the folder's entries other than the given file and its previous generation.
    std::vector<std::string> OtherFiles(const fs::path& file) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_Folder)) {
            if (entry.path() != file && entry.path() != fs::path(file.string() + ".prev"))
                names.push_back(entry.path().filename().string());
        }
        return names;
    }

private:
    fs::path m_Folder;
    std::optional<std::string> m_OldKey;
};

}  // namespace SettingTest
