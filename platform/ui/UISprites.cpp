/*
 * Resolves sprite names to shapes, colours and labels from two tables in one shared catalog:
 * entries read from JSON files and entries registered by code. The files are read on the first
 * lookup, not at startup, and a reload makes the next lookup read them again. Registered entries
 * win over file entries and survive a reload. Broken files and entries are logged and skipped, so
 * the rest still load.
 */
#include "platform/ui/UISprites.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/engine/Assets.h"
#include "platform/ui/UIText.h"

namespace Platform {

namespace {

struct Catalog {
    bool Loaded = false;
    std::unordered_map<std::string, UISprite> Sprites;
    std::unordered_map<std::string, UISprite> Registered;
    std::set<std::string, std::less<>> Logged;
};

Catalog& C() {
    static Catalog catalog;
    return catalog;
}

RenderShape ShapeFromName(const std::string& name, bool& ok) {
    ok = true;
    if (name == "Rect") return RenderShape::Rect;
    if (name == "Circle") return RenderShape::Circle;
    if (name == "Capsule") return RenderShape::Capsule;
    ok = false;
    return RenderShape::Rect;
}

void LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    nlohmann::json root;
    try {
        // A file that cannot be opened also ends in the catch below, since parsing an empty stream
        // throws.
        root = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        Log::Error("UI sprite catalog '{0}' is malformed: {1}", file.string(), std::string(e.what()));
        return;
    }
    if (!root.contains("Sprites") || !root["Sprites"].is_array()) {
        Log::Error("UI sprite catalog '{0}' has no 'Sprites' list.", file.string());
        return;
    }
    for (const auto& s : root["Sprites"]) {
        UISprite sprite;
        if (!s.is_object() || !s.contains("Name") || !s["Name"].is_string()) {
            Log::Error("UI sprite catalog '{0}': an entry has no name.", file.string());
            continue;
        }
        sprite.Name = s["Name"].get<std::string>();
        bool ok = true;
        // A key that is absent or not a string keeps the sprite's default. Only a string that
        // cannot be read clears ok and drops the entry.
        if (s.contains("Shape") && s["Shape"].is_string()) sprite.Shape = ShapeFromName(s["Shape"].get<std::string>(), ok);
        if (s.contains("Color") && s["Color"].is_string()) ok = ok && ParseColor(s["Color"].get<std::string>(), sprite.Tint);
        if (s.contains("Label") && s["Label"].is_string()) sprite.Label = s["Label"].get<std::string>();
        if (s.contains("LabelColor") && s["LabelColor"].is_string()) {
            ok = ok && ParseColor(s["LabelColor"].get<std::string>(), sprite.LabelColor);
        }
        if (!ok) {
            Log::Error("UI sprite catalog '{0}': sprite '{1}' has a bad shape or colour.", file.string(), sprite.Name);
            continue;
        }
        C().Sprites[sprite.Name] = sprite;
    }
}

void EnsureLoaded() {
    Catalog& c = C();
    if (c.Loaded) return;
    // Set before reading, so a missing folder is not looked for again on every lookup, only after
    // Reload.
    c.Loaded = true;
    std::filesystem::path folder = Assets::Root() / "ui" / "sprites";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified, and a later entry replaces an earlier one of the same name.
    // Sorting fixes the winner: if a.json and b.json both define Icon_Gold, b.json's is kept.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) LoadFile(f);
}

}  // namespace

const UISprite* UISprites::Find(std::string_view name) {
    EnsureLoaded();
    Catalog& c = C();
    std::string key(name);
    // The pointer refers into the map. Adding other entries leaves it valid, but Reload destroys
    // the file entries.
    if (auto it = c.Registered.find(key); it != c.Registered.end()) return &it->second;
    if (auto it = c.Sprites.find(key); it != c.Sprites.end()) return &it->second;
    if (c.Logged.insert(key).second) Log::Warning("UI sprite '{0}' is missing; a placeholder is drawn.", key);
    return nullptr;
}

bool UISprites::Exists(std::string_view name) {
    EnsureLoaded();
    std::string key(name);
    return C().Registered.count(key) > 0 || C().Sprites.count(key) > 0;
}

void UISprites::Register(UISprite sprite) {
    // Copied first, because the sprite is moved into the table with its name.
    std::string key = sprite.Name;
    C().Registered[key] = std::move(sprite);
}

void UISprites::Reload() {
    Catalog& c = C();
    c.Loaded = false;
    c.Sprites.clear();
    c.Logged.clear();
}

const UISprite& UISprites::Placeholder() {
    static const UISprite placeholder{"", RenderShape::Rect, {1.0f, 0.0f, 1.0f, 1.0f}, "?", {1.0f, 1.0f, 1.0f, 1.0f}};
    return placeholder;
}

}  // namespace Platform
