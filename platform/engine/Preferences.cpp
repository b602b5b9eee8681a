#include "platform/engine/Preferences.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/engine/tween/LoopHook.h"

namespace Platform {

namespace {

struct Store {
    std::filesystem::path File;
    nlohmann::json Values = nlohmann::json::object();
    bool Loaded = false;
    bool Dirty = false;
    LoopHook SaveOnShutdown{LoopHook::Kind::Shutdown, [] { Preferences::Save(); }};
    LoopHook SaveOnPause{LoopHook::Kind::Pause, [] { Preferences::Save(); }};

    static Store& Get() {
        static Store* store = new Store();  // never destroyed: a save at exit stays safe
        return *store;
    }

    std::filesystem::path Path() const { return File.empty() ? Paths::DataFolder() / Preferences::FileName : File; }

    void Load() {
        if (Loaded) return;
        Loaded = true;
        Values = nlohmann::json::object();
        const std::filesystem::path path = Path();
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return;
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            std::filesystem::path aside = path;
            aside += ".damaged";
            std::filesystem::rename(path, aside, ec);
            Log::Error("The preferences file '{0}' is damaged; it was kept as '{1}' and the preferences start empty.",
                       path.string(), aside.string());
            return;
        }
        Values = std::move(parsed);
    }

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

bool Preferences::HasKey(std::string_view key) { return Store::Get().Find(key) != nullptr; }

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const nlohmann::json* v = Store::Get().Find(key);
    return v && v->is_number_integer() ? v->get<int>() : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    const nlohmann::json* v = Store::Get().Find(key);
    return v && v->is_number_float() ? v->get<float>() : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    const nlohmann::json* v = Store::Get().Find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) { Store::Get().Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Store::Get().Set(key, static_cast<double>(value)); }
void Preferences::SetString(std::string_view key, std::string_view value) { Store::Get().Set(key, std::string(value)); }

void Preferences::DeleteKey(std::string_view key) {
    Store& s = Store::Get();
    s.Load();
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
    if (!s.Dirty) return true;
    const std::filesystem::path path = s.Path();
    std::filesystem::path temp = path;
    temp += ".tmp";
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << s.Values.dump(2);
        out.flush();
        if (!out) {
            Log::Error("Can not write the preferences file '{0}'.", temp.string());
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Log::Error("Can not replace the preferences file '{0}': {1}", path.string(), ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    s.Dirty = false;
    return true;
}

void Preferences::SetFile(std::filesystem::path file) {
    Store& s = Store::Get();
    s.File = std::move(file);
    s.Loaded = false;
    s.Dirty = false;
    s.Values = nlohmann::json::object();
}

std::filesystem::path Preferences::File() { return Store::Get().Path(); }

}  // namespace Platform
