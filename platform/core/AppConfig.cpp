/*
 * Holds one parsed JSON object and answers typed lookups by dotted key. A getter first calls
 * EnsureLoaded, which reads the default file unless a load was already tried, then walks the tree
 * with Find; an absent key gives the default silently, a value of another kind gives it with a
 * warning. LoadFile and LoadText mark the config as loaded before they parse, so a failed load
 * leaves an empty object and is not repeated until Reset. CipherKey is stricter: it throws where
 * the getters would fall back.
 */
#include "platform/core/AppConfig.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace Platform {

// Root is an object in every state, so a lookup after a failed load simply finds nothing. Loaded
// means that a load was tried, not that it succeeded.
struct AppConfig::Data {
    nlohmann::json Root = nlohmann::json::object();
    bool Loaded = false;
};

namespace {

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or values past U+10FFFF.
bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        uint32_t cp = 0;
        if (c < 0x80) { ++i; continue; }
        // The ranges leave out C0 and C1, which could only start overlong forms, and F5 upwards,
        // which would pass U+10FFFF.
        if (c >= 0xC2 && c <= 0xDF) { length = 2; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { length = 3; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { length = 4; cp = c & 0x07; }
        else return false;
        // Must come before the inner loop, which reads text[i + k] without a bounds check of its
        // own.
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Catches what the lead byte alone cannot: E0 80 80 decodes to 0 (overlong), and F4 90 80
        // 80 to 0x110000.
        if ((length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF))) {
            return false;
        }
        i += length;
    }
    return true;
}

// Walks one member per dotted part: "Http.TimeoutSeconds" finds "Http", then "TimeoutSeconds"
// inside it. A member whose own name holds a dot cannot be reached. The result points into root,
// so it dies when Root is replaced.
const nlohmann::json* Find(const nlohmann::json& root, std::string_view key) {
    const nlohmann::json* node = &root;
    while (true) {
        if (!node->is_object()) return nullptr;
        size_t dot = key.find('.');
        // With no dot left, substr(0, npos) takes the whole remainder, which makes this the last
        // step.
        auto it = node->find(std::string(key.substr(0, dot)));
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string_view::npos) return node;
        key.remove_prefix(dot + 1);
    }
}

// Names the key but not the value, so a secret of the wrong kind stays out of the log.
void WrongKind(std::string_view key, const char* expected) {
    Log::Warning("Config value '{0}' is not {1}; using the default.", key, expected);
}

}  // namespace

AppConfig& AppConfig::Instance() {
    static AppConfig instance;
    return instance;
}

AppConfig::AppConfig() : m_Data(std::make_unique<Data>()) {}
AppConfig::~AppConfig() = default;

bool AppConfig::LoadFile(const std::filesystem::path& file) {
    m_Data->Root = nlohmann::json::object();
    // Set even if the file cannot be opened; otherwise each getter would try the file and log the
    // error again.
    m_Data->Loaded = true;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Cannot read the config file '{0}'.", file.string());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        LoadText(text.str());
    } catch (const AppConfigError& e) {
        Log::Error("The config file '{0}' is malformed: {1}", file.string(), e.what());
        return false;
    }
    return true;
}

void AppConfig::LoadText(std::string_view json) {
    m_Data->Loaded = true;
    // The false turns parse exceptions off, so broken JSON comes back as a discarded value and
    // shares the throw below with valid JSON of another kind, such as an array.
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        // The old settings go before the throw, so a caller that catches it reads an empty config,
        // not a stale one.
        m_Data->Root = nlohmann::json::object();
        throw AppConfigError("the config is not a JSON object");
    }
    m_Data->Root = std::move(root);
}

void AppConfig::Reset() {
    m_Data->Root = nlohmann::json::object();
    m_Data->Loaded = false;
}

void AppConfig::EnsureLoaded() const {
    if (m_Data->Loaded) return;
    // The getters are const but load lazily, hence the cast. The result can be ignored: LoadFile
    // has logged the failure and the getters then give defaults.
    const_cast<AppConfig*>(this)->LoadFile(Paths::AssetRoot() / FileName);
}

bool AppConfig::Has(std::string_view key) const {
    EnsureLoaded();
    return Find(m_Data->Root, key) != nullptr;
}

std::string AppConfig::GetString(std::string_view key, std::string_view defaultValue) const {
    EnsureLoaded();
    const nlohmann::json* node = Find(m_Data->Root, key);
    if (!node) return std::string(defaultValue);
    if (!node->is_string()) {
        WrongKind(key, "a text");
        return std::string(defaultValue);
    }
    return node->get<std::string>();
}

int64_t AppConfig::GetInt(std::string_view key, int64_t defaultValue) const {
    EnsureLoaded();
    const nlohmann::json* node = Find(m_Data->Root, key);
    if (!node) return defaultValue;
    if (node->is_number_integer()) {
        // The parser keeps non-negative integers as unsigned, so 9223372036854775808 gets this far
        // and would turn negative in an int64_t.
        if (node->is_number_unsigned() && node->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
            WrongKind(key, "a 64-bit integer");
            return defaultValue;
        }
        return node->get<int64_t>();
    }
    WrongKind(key, "an integer");
    return defaultValue;
}

double AppConfig::GetDouble(std::string_view key, double defaultValue) const {
    EnsureLoaded();
    const nlohmann::json* node = Find(m_Data->Root, key);
    if (!node) return defaultValue;
    // Integers count as numbers too: 5 reads as 5.0. GetInt does not do the reverse, so 5.0 there
    // gives the default.
    if (node->is_number()) return node->get<double>();
    WrongKind(key, "a number");
    return defaultValue;
}

bool AppConfig::GetBool(std::string_view key, bool defaultValue) const {
    EnsureLoaded();
    const nlohmann::json* node = Find(m_Data->Root, key);
    if (!node) return defaultValue;
    if (node->is_boolean()) return node->get<bool>();
    WrongKind(key, "true or false");
    return defaultValue;
}

std::string AppConfig::CipherKey() const {
    std::string key;
    std::string source;
    const char* fromEnvironment = std::getenv(CipherKeyVariable);
    // An empty variable counts as unset. When it is set, the config file is not read at all.
    if (fromEnvironment && *fromEnvironment) {
        key = fromEnvironment;
        source = Format("the environment variable {0}", CipherKeyVariable);
    } else {
        EnsureLoaded();
        const nlohmann::json* node = Find(m_Data->Root, CipherKeyName);
        if (!node || !node->is_string()) {
            throw AppConfigError(Format("No cipher key: set the environment variable {0} or the config value '{1}'.",
                                        CipherKeyVariable, CipherKeyName));
        }
        key = node->get<std::string>();
        source = Format("the config value '{0}'", CipherKeyName);
    }
    // The length is in bytes, not characters: 16 two-byte characters pass, 32 of them do not.
    if (key.size() != 32 || !IsValidUtf8(key)) {
        throw AppConfigError(Format("The cipher key from {0} must be 32 bytes of UTF-8 text; it has {1} bytes{2}.", source,
                                    key.size(), IsValidUtf8(key) ? "" : " and is not valid UTF-8"));
    }
    return key;
}

}  // namespace Platform
