#include "src/runtime/setting/SettingFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/core/AppConfig.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"
#include "platform/framework/Settings.h"
#include "src/runtime/setting/DefaultSetting.h"

namespace GameLogic {

namespace fs = std::filesystem;

namespace {

// Files that failed to load and stayed in place: saving over them would lose them.
std::set<fs::path>& HeldFiles() {
    static std::set<fs::path> held;
    return held;
}

fs::path Key(const fs::path& file) {
    std::error_code ec;
    fs::path absolute = fs::absolute(file, ec);
    return (ec ? file : absolute).lexically_normal();
}

[[noreturn]] void FailErrno(std::string_view what, const fs::path& file, int error) {
    throw Platform::SettingError(Platform::Format("{0} '{1}': {2}", what, file.string(), std::strerror(error)));
}

}  // namespace

SettingFile::WriteOptions& SettingFile::Options() {
    static WriteOptions options;
    return options;
}

void SettingFile::Read(const fs::path& file, DefaultSetting& setting, const DefaultSettingSerializer& serializer) {
    std::ifstream in(file, std::ios::binary);
    if (!in) FailErrno("Cannot open", file, errno);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) FailErrno("Cannot read", file, errno);
    std::string content = std::move(bytes).str();
    SettingReader reader(content);
    serializer.Deserialize(reader, setting);
}

void SettingFile::Write(const fs::path& file, const DefaultSetting& setting, const DefaultSettingSerializer& serializer) {
    if (HeldFiles().count(Key(file))) {
        throw Platform::SettingError(Platform::Format(
            "The file '{0}' failed to load and could not be kept aside; it is not overwritten.", file.string()));
    }
    std::string bytes;
    if (!serializer.Serialize(bytes, setting)) throw Platform::SettingError("The serialize callback reported a failure.");

    const WriteOptions& options = Options();
    Platform::SafeFile::Write(file, bytes, {options.SyncToDisk, options.BeforeRename});
}

bool SettingFile::Load(const fs::path& file, DefaultSetting& setting, const DefaultSettingSerializer& serializer) {
    std::error_code ec;
    if (!fs::exists(file, ec) && !ec) return true;
    try {
        if (ec) FailErrno("Cannot inspect", file, ec.value());
        Read(file, setting, serializer);
        return true;
    } catch (const Platform::AppConfigError& e) {
        // No usable key says nothing about the file: it stays as it is, and no save replaces it.
        Platform::Log::Error("The settings file '{0}' cannot be read without a cipher key: {1}", file.string(), e.what());
        HeldFiles().insert(Key(file));
        return false;
    } catch (const std::exception& e) {
        Platform::Log::Warning("Load settings failure with exception '{0}'.", e.what());
    }
    if (std::optional<fs::path> aside = KeepAside(file)) {
        HeldFiles().erase(Key(file));
        Platform::Log::Warning("The settings file '{0}' that failed to load was kept as '{1}'.", file.string(), aside->string());
    } else {
        HeldFiles().insert(Key(file));
        Platform::Log::Warning("The settings file '{0}' that failed to load stays in place and will not be overwritten.",
                               file.string());
    }
    return false;
}

bool SettingFile::Save(const fs::path& file, const DefaultSetting& setting, const DefaultSettingSerializer& serializer) {
    try {
        Write(file, setting, serializer);
        return true;
    } catch (const std::exception& e) {
        Platform::Log::Warning("Save settings failure with exception '{0}'.", e.what());
        ++s_FailedSaves;
        return false;
    }
}

std::optional<fs::path> SettingFile::KeepAside(const fs::path& file, std::string_view reason) {
    return Platform::SafeFile::KeepAside(file, reason);
}

}  // namespace GameLogic
