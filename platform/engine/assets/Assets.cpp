/*
 * Turns asset names into shared, cached objects made from the files under one root folder. The
 * first lookup walks the folder into an index of name forms, and the first clip, sprite or sheet
 * load also reads the JSON catalogs into definitions by name. A load looks in the cache first,
 * then finds a file or a definition, builds the asset and stores it with a count that later loads
 * raise and Unload lowers. This is kept in one shared state, which Reset empties so that the next
 * call starts from the disk again. The async loads run the same functions one frame later.
 */
#include "platform/engine/Assets.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SafeFile.h"
#include "platform/engine/assets/JsonLocation.h"
#include "platform/engine/assets/PackageArt.h"
#include "platform/engine/scene/GameObject.h"

namespace Platform {

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// The pointer has lost its type, and the kind at the front of the cache key is what tells it.
// Loads is the number of loads less the number of unloads. Erasing an entry drops the cache's
// share of the asset; whoever still holds a pointer keeps it alive.
struct CacheEntry {
    std::shared_ptr<const void> Asset;
    int Loads = 0;
};

// Def stays after Read is made, and Read stays null when reading Def throws, so a malformed clip
// is tried and reported again at its next load.
struct ClipDef {
    json Def;
    // The definition as a clip, made at its first load; every load gets a copy of it.
    std::shared_ptr<const AnimationClip> Read;
};

struct State {
    // Reset leaves HasRoot and Root as they are, so a root once set outlives it.
    bool HasRoot = false;
    fs::path Root;
    bool Indexed = false;
    std::unordered_map<std::string, fs::path> Files;  // every accepted name form -> file
    std::vector<std::pair<fs::path, std::string>> Listed;  // every file, sorted, with its path under the root
    bool CatalogsRead = false;
    std::unordered_map<std::string, ClipDef> ClipDefs;
    std::unordered_map<std::string, json> SpriteDefs;
    std::unordered_map<std::string, std::vector<json>> SheetDefs;
    // For text, json and template the name part is the path of the file; for clip, sprite and
    // sheet it is the name as asked for.
    std::unordered_map<std::string, CacheEntry> Cache;  // kind + '|' + name
    // Entity files parsed by the catalog read, with the text they were parsed from: the first template
    // load of each takes its document instead of parsing the file a second time.
    std::unordered_map<std::string, std::pair<std::string, json>> Preparsed;
};

// Made at the first call, so it is ready however early an asset is asked for. No lock guards it:
// calls have to come from one thread at a time.
State& S() {
    static State state;
    return state;
}

fs::path CurrentRoot() { return S().HasRoot ? S().Root : Paths::AssetRoot(); }

// Walks the root once and files each path under its name forms. Files added to the folder later
// are not seen until Reset clears the flag.
void BuildIndex() {
    State& s = S();
    if (s.Indexed) return;
    // Set before the walk, so a missing folder is warned about once and not at every lookup.
    s.Indexed = true;
    s.Files.clear();
    s.Listed.clear();
    fs::path root = CurrentRoot();
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        Log::Warning("The asset folder '{0}' does not exist.", root.string());
        return;
    }
    std::vector<fs::path> files;
    // The error_code forms keep the walk from throwing. A folder that cannot be entered ends the
    // loop, and the files found up to there are still indexed.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    // The order in which a folder lists its files is up to the system. Sorting makes the winner of
    // a shared short name, and of a definition given twice, the same on each run.
    std::sort(files.begin(), files.end());
    // The paths come from walking the root, so the relative part is the text after it: no need to
    // resolve links on disk for each of them.
    s.Files.reserve(files.size() * 4);
    s.Listed.reserve(files.size());
    for (auto& f : files) {
        // generic_string gives forward slashes on every platform, which the "clips/" style prefix
        // tests in ReadCatalogs and the names used by callers rely on.
        std::string rel = f.lexically_relative(root).generic_string();
        // For "entities/orc.json" this cuts the 5 characters of ".json" off 17, leaving
        // "entities/orc". The file is then found as "entities/orc.json", "entities/orc",
        // "orc.json" and "orc".
        std::string relNoExt = rel.substr(0, rel.size() - f.extension().string().size());
        for (const std::string& key : {rel, relNoExt, f.filename().string(), f.stem().string()}) {
            s.Files.emplace(key, f);  // the first file (sorted) keeps a shared short name
        }
        // Moved last: the keys above are made from f and rel, and Files has its own copies of the
        // path.
        s.Listed.emplace_back(std::move(f), std::move(rel));
    }
}

// The match is exact, including case. The pointer leads into the index, so it holds until Reset
// clears it.
const fs::path* FindFile(std::string_view name) {
    BuildIndex();
    auto it = S().Files.find(std::string(name));
    return it == S().Files.end() ? nullptr : &it->second;
}

bool ReadFile(const fs::path& path, std::string& out) { return SafeFile::Read(path, out); }

void LogMalformed(const fs::path& file, int line, const std::string& member, const std::string& reason) {
    Log::Error("Malformed JSON in '{0}', line {1}, member '{2}': {3}", file.generic_string(), line,
               member.empty() ? std::string("(document)") : member, reason);
}

// Parses a file, logging a malformed one; false on failure.
bool ParseJson(const fs::path& file, const std::string& text, json& out) {
    try {
        out = json::parse(text);
        return true;
    } catch (const json::parse_error& e) {
        // The parser counts bytes from 1 and the line lookup from 0, so byte 12 becomes offset 11.
        // A byte of 0 stays 0 instead of wrapping round to a huge offset.
        size_t at = e.byte > 0 ? e.byte - 1 : 0;
        LogMalformed(file, JsonLineOfOffset(text, at), JsonMemberBefore(text, at), e.what());
    } catch (const std::exception& e) {
        LogMalformed(file, 1, "", e.what());
    }
    return false;
}

// T must be the type stored under the kind in the key, since the cast is not checked. A hit counts
// as one more load.
template <class T>
std::shared_ptr<const T> FromCache(const std::string& key) {
    auto& cache = S().Cache;
    auto it = cache.find(key);
    if (it == cache.end()) return nullptr;
    ++it->second.Loads;
    return std::static_pointer_cast<const T>(it->second.Asset);
}

// Starts the count at 1 for the load that made the asset. Null is handed back without being
// stored, so a failed load is tried afresh the next time.
template <class T>
std::shared_ptr<const T> ToCache(const std::string& key, std::shared_ptr<const T> asset) {
    if (asset) S().Cache[key] = CacheEntry{asset, 1};
    return asset;
}

// Assets read from a file are cached by the file, so every name of one file gives one asset.
std::string FileKey(const char* kind, std::string_view name) {
    // Without a file the bare name still gives a key. No asset is stored under it, so the load
    // goes on to ReadNamed, which gives the warning.
    const fs::path* file = FindFile(name);
    return std::string(kind) + (file ? file->generic_string() : std::string(name));
}

void Missing(std::string_view name) { Log::Warning("Can not load asset '{0}'.", std::string(name)); }

// The file of a named asset, read whole into text; null, with the missing-asset warning, when it
// cannot be found or read.
const fs::path* ReadNamed(std::string_view name, std::string& text) {
    const fs::path* file = FindFile(name);
    if (!file || !ReadFile(*file, text)) {
        Missing(name);
        return nullptr;
    }
    return file;
}

// A missing member takes the default given here. A member of the wrong type throws, and LoadClip
// turns that into a log line.
std::shared_ptr<AnimationClip> ClipFromJson(const json& c) {
    auto clip = std::make_shared<AnimationClip>();
    clip->Name = c.value("Name", std::string());
    clip->Length = c.value("Length", 1.0f);
    clip->Loop = c.value("Loop", false);
    clip->Sprite = c.value("Sprite", std::string());
    if (c.contains("Tint")) {
        clip->HasTint = true;
        clip->Tint = EntityTemplate::ReadColor(c, "Tint", {1, 1, 1, 1});
    }
    if (c.contains("Events") && c["Events"].is_array()) {
        for (const auto& e : c["Events"]) {
            clip->Events.push_back({e.value("Time", 0.0f), e.value("Name", std::string())});
        }
    }
    return clip;
}

// Lenient about the shape, where an unknown name becomes a rectangle, and about points with fewer
// than two values, which are skipped. A malformed vector, colour or number throws, and the callers
// catch it.
SpritePtr SpriteFromJson(const json& j) {
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = j.value("Name", std::string());
    std::string shape = j.value("Shape", std::string("Rect"));
    sprite->Shape = shape == "Circle"    ? RenderShape::Circle
                    : shape == "Capsule" ? RenderShape::Capsule
                    : shape == "Polygon" ? RenderShape::Polygon
                                         : RenderShape::Rect;
    Vector3 size = EntityTemplate::ReadVector(j, "Size", {1, 1, 0});
    sprite->Size = {size.X, size.Y};
    Vector3 pivot = EntityTemplate::ReadVector(j, "Pivot", {});
    sprite->Pivot = {pivot.X, pivot.Y};
    // Without a colour the tint is worked out from the name, so one sprite name gives one colour.
    sprite->Tint = j.contains("Color") ? EntityTemplate::ReadColor(j, "Color", {1, 1, 1, 1})
                                       : Sprite::ColorFromName(sprite->Name);
    if (j.contains("Points") && j["Points"].is_array()) {
        for (const auto& p : j["Points"]) {
            if (p.is_array() && p.size() >= 2) sprite->Points.push_back({p[0].get<float>(), p[1].get<float>()});
        }
    }
    return sprite;
}

// The clip and sprite catalogs (clips/*.json, sprites/*.json) and the clip lists of the templates.
void ReadCatalogs() {
    State& s = S();
    if (s.CatalogsRead) return;
    s.CatalogsRead = true;
    BuildIndex();
    // Goes in sorted order and the first definition of a name stays. "clips/" sorts before
    // "entities/", so a clip catalog wins over a template's clip of the same name.
    for (const auto& [file, rel] : s.Listed) {
        if (file.extension() != ".json") continue;
        // rfind with start 0 can match at the beginning alone, which makes this a starts-with
        // test.
        bool clips = rel.rfind("clips/", 0) == 0;
        bool sprites = rel.rfind("sprites/", 0) == 0;
        bool entities = rel.rfind("entities/", 0) == 0;
        if (!clips && !sprites && !entities) continue;
        std::string text;
        json j;
        // An unreadable or malformed file is passed over, and the catalogs in the other files
        // still load.
        if (!ReadFile(file, text) || !ParseJson(file, text, j) || !j.is_object()) continue;
        // The definitions are moved out of a document nothing else keeps; an entity file's document
        // is kept for its template, so its clips are copied.
        auto take = [keep = entities](json& member) { return keep ? json(member) : std::move(member); };
        // One try for each file: an exception costs the rest of that file's definitions, not those
        // of the files after it.
        try {
            auto clipList = j.find("Clips");
            if ((clips || entities) && clipList != j.end() && clipList->is_array()) {
                for (auto& c : *clipList) {
                    auto name = c.is_object() ? c.find("Name") : c.end();
                    if (name != c.end() && name->is_string() && !s.ClipDefs.contains(name->get_ref<const std::string&>())) {
                        // Copied out before the definition is taken, because name points into c
                        // and take may move c away. The contains test comes first for the same
                        // reason: a duplicate is left untouched.
                        std::string key = name->get<std::string>();
                        s.ClipDefs.emplace(std::move(key), ClipDef{take(c), nullptr});
                    }
                }
            }
            auto spriteList = j.find("Sprites");
            if (sprites && spriteList != j.end() && spriteList->is_array()) {
                for (auto& c : *spriteList) {
                    auto name = c.is_object() ? c.find("Name") : c.end();
                    if (name != c.end() && name->is_string() && !s.SpriteDefs.contains(name->get_ref<const std::string&>())) {
                        std::string key = name->get<std::string>();
                        s.SpriteDefs.emplace(std::move(key), std::move(c));
                    }
                }
            }
            auto sheetList = j.find("Sheets");
            if (sprites && sheetList != j.end() && sheetList->is_array()) {
                for (auto& sheet : *sheetList) {
                    auto name = sheet.is_object() ? sheet.find("Name") : sheet.end();
                    if (name == sheet.end() || !name->is_string()) continue;
                    std::vector<json> parts;
                    auto partList = sheet.find("Sprites");
                    if (partList != sheet.end() && partList->is_array()) {
                        parts.reserve(partList->size());
                        // A part may be a bare text: "orc_head" becomes {"Name": "orc_head"},
                        // which SpriteFromJson reads as a 1 by 1 rectangle tinted by its name.
                        for (auto& p : *partList) parts.push_back(p.is_string() ? json{{"Name", std::move(p)}} : std::move(p));
                    }
                    s.SheetDefs.emplace(name->get<std::string>(), std::move(parts));
                }
            }
        } catch (const std::exception& e) {
            LogMalformed(file, 1, "", e.what());
        }
        // Comes after the try, so the document is kept for its template even when its clip list
        // could not be read.
        if (entities) s.Preparsed.insert_or_assign(file.generic_string(), std::make_pair(std::move(text), std::move(j)));
    }
}

}  // namespace

// Does the catalog reading ahead of the first load. A missing folder returns before the index is
// touched, so there is no warning and a folder that appears later is still picked up.
void Assets::Preload() {
    std::error_code ec;
    if (!fs::is_directory(CurrentRoot(), ec)) return;
    ReadCatalogs();
}

// A missing or malformed curve is logged and gives a default curve, so callers need no null test.
// A Root that is not an object counts as having no curve.
AnimationCurve JsonAsset::Curve(const std::string& member) const {
    auto it = Root.find(member);
    if (it == Root.end()) {
        Log::Error("Asset '{0}' has no curve '{1}'.", Name, member);
        return {};
    }
    try {
        return AnimationCurve::FromJson(*it);
    } catch (const std::invalid_argument& e) {
        Log::Error("Asset '{0}': curve '{1}' is malformed ({2}).", Name, member, std::string(e.what()));
        return {};
    }
}

// Resets first, so that no index entry, definition or cached asset of the former folder answers
// for the new one.
void Assets::SetRoot(fs::path root) {
    Reset();
    S().HasRoot = true;
    S().Root = std::move(root);
}

fs::path Assets::Root() { return CurrentRoot(); }

// Knows files alone: a clip or sprite that is just defined in a catalog gives false although it
// can be loaded.
bool Assets::Exists(std::string_view name) { return FindFile(name) != nullptr; }

// The asset keeps the name it was first loaded by; a later load of the same file by another name
// gets this same object.
TextAssetPtr Assets::LoadText(std::string_view name) {
    std::string key = FileKey("text|", name);
    if (auto cached = FromCache<TextAsset>(key)) return cached;
    auto asset = std::make_shared<TextAsset>();
    const fs::path* file = ReadNamed(name, asset->Bytes);
    if (!file) return nullptr;
    asset->Name = std::string(name);
    asset->Path = *file;
    return ToCache<TextAsset>(key, asset);
}

// A malformed file is logged and gives null. Nothing is cached then, so the next load reads and
// parses the file again.
JsonAssetPtr Assets::LoadJson(std::string_view name) {
    std::string key = FileKey("json|", name);
    if (auto cached = FromCache<JsonAsset>(key)) return cached;
    std::string text;
    const fs::path* file = ReadNamed(name, text);
    if (!file) return nullptr;
    auto asset = std::make_shared<JsonAsset>();
    asset->Name = std::string(name);
    asset->Path = *file;
    if (!ParseJson(*file, text, asset->Root)) return nullptr;
    return ToCache<JsonAsset>(key, asset);
}

// Gives a template that has been both parsed and built once, or null with the reason logged.
EntityTemplatePtr Assets::LoadTemplate(std::string_view name) {
    std::string key = FileKey("template|", name);
    if (auto cached = FromCache<EntityTemplate>(key)) return cached;
    std::string text;
    const fs::path* file = ReadNamed(name, text);
    if (!file) return nullptr;
    json j;
    auto& preparsed = S().Preparsed;
    auto pre = preparsed.find(file->generic_string());
    // The file has just been read again, so comparing the texts shows whether the document from
    // the catalog read still fits it. The document is moved out and its entry erased, so after an
    // Unload the file is parsed anew.
    if (pre != preparsed.end() && pre->second.first == text) {
        j = std::move(pre->second.second);
        preparsed.erase(pre);
    } else {
        if (pre != preparsed.end()) preparsed.erase(pre);  // the file changed since
        if (!ParseJson(*file, text, j)) return nullptr;
    }
    // "entities/orc" becomes "orc", the name the root object takes when the file gives it none.
    std::string shortName(name);
    size_t slash = shortName.rfind('/');
    if (slash != std::string::npos) shortName = shortName.substr(slash + 1);
    try {
        auto t = EntityTemplate::Parse(shortName, j);
        // A trial build, so that a bad component field is reported here, with its file, once.
        GameObject* trial = t->Instantiate();
        GameObject::Destroy(trial);
        return ToCache<EntityTemplate>(key, t);
    } catch (const TemplateError& e) {
        LogMalformed(*file, std::max(1, JsonLineOfPath(text, e.Member)), e.Member, e.Reason);
    } catch (const std::exception& e) {
        LogMalformed(*file, 1, "", e.what());
    }
    return nullptr;
}

// Asks the catalogs first and the package art second; the missing-asset warning comes when neither
// knows the name. The key is the name and not the file, since one file may define many clips.
AnimationClipPtr Assets::LoadClip(std::string_view name) {
    std::string key = "clip|" + std::string(name);
    if (auto cached = FromCache<AnimationClip>(key)) return cached;
    ReadCatalogs();
    auto it = S().ClipDefs.find(std::string(name));
    if (it == S().ClipDefs.end()) {
        if (AnimationClipPtr art = PackageArt::PackageClip(name)) return ToCache<AnimationClip>(key, art);
        Missing(name);
        return nullptr;
    }
    try {
        ClipDef& def = it->second;
        if (!def.Read) def.Read = ClipFromJson(def.Def);
        // Decorating changes the clip, so it is done on a copy. The clip in def.Read stays plain,
        // and a load after Unload starts from it again.
        auto clip = std::make_shared<AnimationClip>(*def.Read);
        PackageArt::DecorateClip(*clip);
        return ToCache<AnimationClip>(key, AnimationClipPtr(std::move(clip)));
    } catch (const std::exception& e) {
        Log::Error("Clip '{0}' is malformed: {1}", std::string(name), std::string(e.what()));
    } catch (const TemplateError& e) {
        Log::Error("Clip '{0}' is malformed: member '{1}' {2}", std::string(name), e.Member, e.Reason);
    }
    return nullptr;
}

// Gives null for an empty name and a sprite for any other. Package art goes before the catalog:
// effects, then props, then the definition.
SpritePtr Assets::LoadSprite(std::string_view name) {
    if (name.empty()) return nullptr;
    std::string key = "sprite|" + std::string(name);
    if (auto cached = FromCache<Sprite>(key)) return cached;
    ReadCatalogs();
    if (SpritePtr art = PackageArt::EffectSprite(name)) return ToCache<Sprite>(key, art);
    if (SpritePtr art = PackageArt::PropSprite(name)) return ToCache<Sprite>(key, art);
    auto it = S().SpriteDefs.find(std::string(name));
    SpritePtr sprite;
    if (it != S().SpriteDefs.end()) {
        try {
            sprite = SpriteFromJson(it->second);
        } catch (const TemplateError& e) {
            Log::Error("Sprite '{0}' is malformed: member '{1}' {2}", std::string(name), e.Member, e.Reason);
        } catch (const std::exception& e) {
            Log::Error("Sprite '{0}' is malformed: {1}", std::string(name), std::string(e.what()));
        }
    }
    // Reached when nothing defines the name or its definition is malformed. The sprite made here
    // is cached like the others, so a malformed definition is logged once and not at each load.
    if (!sprite) {
        auto made = std::make_shared<Sprite>();
        made->Name = std::string(name);
        made->Tint = Sprite::ColorFromName(made->Name);
        made->Generated = true;
        sprite = made;
    }
    return ToCache<Sprite>(key, sprite);
}

// Hands out a copy of the cached list, so callers may change their list; the sprites in it are
// shared.
std::vector<SpritePtr> Assets::LoadSubSprites(std::string_view sheet) {
    std::string key = "sheet|" + std::string(sheet);
    if (auto cached = FromCache<std::vector<SpritePtr>>(key)) return *cached;
    ReadCatalogs();
    auto it = S().SheetDefs.find(std::string(sheet));
    if (it == S().SheetDefs.end()) {
        Missing(sheet);
        return {};
    }
    auto list = std::make_shared<std::vector<SpritePtr>>();
    for (const auto& part : it->second) {
        try {
            // A malformed part is left out and those after it move up: with the second of three
            // malformed, the third is at index 1.
            list->push_back(SpriteFromJson(part));
        } catch (...) {
            Log::Error("Sprite sheet '{0}' has a malformed sprite.", std::string(sheet));
        }
    }
    ToCache<std::vector<SpritePtr>>(key, list);
    return *list;
}

namespace {
// Loads in the next frame, never in the one that asked.
template <class R>
Task<R> LoadNextFrame(R (*load)(std::string_view), std::string name) {
    // The task runs on after its caller has returned, which is why it owns the name: the view
    // given to load below points into that string.
    co_await NextFrame();
    co_return load(name);
}
}  // namespace

Task<TextAssetPtr> Assets::LoadTextAsync(std::string name) { return LoadNextFrame(&LoadText, std::move(name)); }
Task<JsonAssetPtr> Assets::LoadJsonAsync(std::string name) { return LoadNextFrame(&LoadJson, std::move(name)); }
Task<EntityTemplatePtr> Assets::LoadTemplateAsync(std::string name) {
    return LoadNextFrame(&LoadTemplate, std::move(name));
}
Task<AnimationClipPtr> Assets::LoadClipAsync(std::string name) { return LoadNextFrame(&LoadClip, std::move(name)); }
Task<SpritePtr> Assets::LoadSpriteAsync(std::string name) { return LoadNextFrame(&LoadSprite, std::move(name)); }
Task<std::vector<SpritePtr>> Assets::LoadSubSpritesAsync(std::string sheet) {
    return LoadNextFrame(&LoadSubSprites, std::move(sheet));
}

namespace {
// The cache entries a name may have, one per kind of asset; the file is looked up once for all.
template <class Visit>
void ForEachKey(std::string_view name, Visit visit) {
    const fs::path* file = FindFile(name);
    const std::string fileName = file ? file->generic_string() : std::string(name);
    std::string key;
    for (const char* kind : {"text|", "json|", "template|", "clip|", "sprite|", "sheet|"}) {
        // Must match how the loaders make their keys. Text, template and json go by file, and the
        // first letter tells them from clip, sprite and sheet; a new kind starting with t or j
        // would be taken as one by file.
        bool fromFile = kind[0] == 't' || kind[0] == 'j';
        key.assign(kind);
        if (fromFile) key += fileName;
        else key += name;
        visit(key);
    }
}
}  // namespace

// Takes back one load from each kind cached under the name. A sprite loaded twice goes from 2 to 1
// and leaves the cache at the second call. A name shared by a clip and a sprite lowers both.
void Assets::Unload(std::string_view name) {
    auto& cache = S().Cache;
    ForEachKey(name, [&](const std::string& key) {
        auto it = cache.find(key);
        if (it != cache.end() && --it->second.Loads <= 0) cache.erase(it);
    });
}

// Adds up the kinds: a clip loaded twice and a sprite of the same name loaded once give 3.
int Assets::LoadCount(std::string_view name) {
    int total = 0;
    ForEachKey(name, [&](const std::string& key) {
        auto it = S().Cache.find(key);
        if (it != S().Cache.end()) total += it->second.Loads;
    });
    return total;
}

// Drops what was read from disk, including pointers given out by FindFile. Assets already handed
// out live on with their holders, but a new load makes a new object.
void Assets::Reset() {
    State& s = S();
    s.Indexed = false;
    s.Files.clear();
    s.Listed.clear();
    s.CatalogsRead = false;
    s.ClipDefs.clear();
    s.SpriteDefs.clear();
    s.SheetDefs.clear();
    s.Cache.clear();
    s.Preparsed.clear();
    PackageArt::Reset();
}

}  // namespace Platform
