/*
 * Holds the preferences as one JSON object in a single Store shared by the static methods. Getters
 * go through Store::Find and setters through Store::Set, and both load the file first, so no call
 * needs any setup before it. A change marks the store Dirty and ensures the hooks that call Save
 * at pause and shutdown. Save writes the whole object, not single keys, and clears Dirty only
 * after the write succeeded.
 */
#include "platform/engine/Preferences.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SafeFile.h"
#include "platform/engine/tween/LoopHook.h"

namespace Platform {

namespace {

// Values is a JSON object at all times, which the key lookups rely on. Loaded, Dirty and Held
// describe the current File and are reset together by SetFile.
struct Store {
    std::filesystem::path File;
    nlohmann::json Values = nlohmann::json::object();
    bool Loaded = false;
    bool Dirty = false;
    bool Held = false;  // a damaged file that could not be moved aside
    LoopHook SaveOnShutdown{LoopHook::Kind::Shutdown, [] { Preferences::Save(); }};
    LoopHook SaveOnPause{LoopHook::Kind::Pause, [] { Preferences::Save(); }};

    static Store& Get() {
        static Store* store = new Store();  // never destroyed: a save at exit stays safe
        return *store;
    }

    std::filesystem::path Path() const { return File.empty() ? Paths::DataFolder() / Preferences::FileName : File; }

    void Load() {
        if (Loaded) return;
        // Set before reading, so a damaged file is moved aside and reported once, not again at
        // each lookup.
        Loaded = true;
        Values = nlohmann::json::object();
        const std::filesystem::path path = Path();
        // A save cut short by a crash leaves only its temp file; the file itself is whole.
        const std::string fileName = path.filename().string();
        SafeFile::RemoveTempFiles(path.parent_path().empty() ? "." : path.parent_path(),
                                  [&](std::string_view name) { return name == fileName; });
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return;
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::optional<nlohmann::json> parsed = Preferences::Parse(text.str());
        if (!parsed) {
            // A second damaged file gets a name of its own: the first copy is never replaced.
            if (std::optional<std::filesystem::path> aside = SafeFile::KeepAside(path, "damaged")) {
                Log::Error("The preferences file '{0}' is damaged; it was kept as '{1}' and the preferences start empty.",
                           path.string(), aside->string());
            } else {
                // Left in place, it is not written over either.
                Held = true;
                Log::Error("The preferences file '{0}' is damaged and stays in place; the preferences start empty and are not saved.",
                           path.string());
            }
            return;
        }
        Values = std::move(*parsed);
    }

    // The pointer leads into Values and holds only until the next change; the getters copy the
    // value out at once.
    nlohmann::json* Find(std::string_view key) {
        Load();
        auto it = Values.find(std::string(key));
        return it == Values.end() ? nullptr : &*it;
    }

    void Set(std::string_view key, nlohmann::json value) {
        Load();
        Values[std::string(key)] = std::move(value);
        Changed();
    }

    void Changed() {
        Dirty = true;
        SaveOnShutdown.Ensure();
        SaveOnPause.Ensure();
    }
};

}  // namespace

std::optional<nlohmann::json> Preferences::Parse(std::string_view text) {
    // The last argument turns exceptions off, so bad text gives a discarded value. Valid JSON such
    // as [1] is refused too, because keys need an object.
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

bool Preferences::HasKey(std::string_view key) { return Store::Get().Find(key) != nullptr; }

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const nlohmann::json* v = Store::Get().Find(key);
    return v && v->is_number_integer() ? v->get<int>() : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    const nlohmann::json* v = Store::Get().Find(key);
    // An integer is not taken for a float: 1 in the file gives the default, 1.0 gives 1.
    return v && v->is_number_float() ? v->get<float>() : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    const nlohmann::json* v = Store::Get().Find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) { Store::Get().Set(key, value); }
// A finite float widens to double exactly, so GetFloat narrows it back to the same number.
void Preferences::SetFloat(std::string_view key, float value) { Store::Get().Set(key, static_cast<double>(value)); }
void Preferences::SetString(std::string_view key, std::string_view value) { Store::Get().Set(key, std::string(value)); }

void Preferences::DeleteKey(std::string_view key) {
    Store& s = Store::Get();
    s.Load();
    // Deleting an absent key changes nothing, so it does not cause a write.
    if (s.Values.erase(std::string(key)) > 0) s.Changed();
}

void Preferences::DeleteAll() {
    Store& s = Store::Get();
    s.Load();
    s.Values = nlohmann::json::object();
    s.Changed();
}

bool Preferences::Save() {
    Store& s = Store::Get();
    // Tested before Held, so a damaged file is no failure as long as nothing was changed.
    if (!s.Dirty) return true;
    if (s.Held) {
        Log::Error("The preferences are not saved: the damaged file '{0}' would be lost.", s.Path().string());
        return false;
    }
    const std::filesystem::path path = s.Path();
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    try {
        SafeFile::Write(path, s.Values.dump(2), {SyncToDisk, nullptr});
    } catch (const FileError& e) {
        Log::Error("Can not write the preferences file '{0}': {1}", path.string(), e.what());
        return false;
    }
    // Reached only after a successful write; a failed one leaves Dirty set, and the next Save
    // tries again.
    s.Dirty = false;
    return true;
}

// Unsaved changes to the former file are dropped, not written; call Save first to keep them.
void Preferences::SetFile(std::filesystem::path file) {
    Store& s = Store::Get();
    s.File = std::move(file);
    s.Loaded = false;
    s.Dirty = false;
    s.Held = false;
    s.Values = nlohmann::json::object();
}

std::filesystem::path Preferences::File() { return Store::Get().Path(); }

}  // namespace Platform
