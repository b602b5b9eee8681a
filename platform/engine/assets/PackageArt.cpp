/*
 * Turns names from the game (clips, effects, icons, grounds, props, sounds) into sprites, sheet
 * cells or files, using a JSON catalogue and an art folder. The catalogue is parsed into one
 * shared state, and the art behind a name is opened only when that name is first asked for.
 * Results, including many failures, are kept in that state until Reset, so a broken asset is tried
 * and logged once rather than at each use. Art lookups first pass through Available, while the
 * name lists and GroundTheme need only the catalogue. An empty or null result tells the caller to
 * fall back to its own drawing or tone.
 */
#include "platform/engine/assets/PackageArt.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <type_traits>

#include "platform/core/AppConfig.h"
#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"
#include "platform/engine/Assets.h"
#include "platform/engine/assets/JsonLocation.h"
#include "platform/engine/render/ArtSheets.h"

namespace Platform {

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

struct Creature {
    std::string Animation;
    float Scale = 1.0f;
    // Right and Left are direction numbers handed to AnimationSection::Frame: Right gives a
    // sprite's normal cell, Left its mirrored one. Equal numbers mean no mirrored cell.
    int Right = 4;
    int Left = 0;
    // Clip kind to section name for this creature alone; SectionOf looks here before the shared
    // ClipSections.
    std::map<std::string, std::string> Sections;
    std::string Path;  // in the catalogue; its line is found only for a message
};

struct Effect {
    std::string Animation;
    std::string Section = "power";
    float Size = 1.0f;  // world units of the frame's longer side
    int Direction = 0;
    std::string Path;  // in the catalogue; its line is found only for a message
};

struct GroundEntry {
    std::string Tiles;
    std::vector<std::pair<int, int>> Floor;  // tile id, weight
    std::vector<int> Scatter, Border;
    Color Tint{1.0f, 1.0f, 1.0f, 1.0f};
    Color Background{0.1f, 0.1f, 0.1f, 1.0f};
    float Density = 0.05f;
    std::string Path;
};

struct PropEntry {
    std::string Tiles;
    int Tile = -1;
    float Scale = 1.0f;
    Vector2 Pivot;
    Color Tint{1.0f, 1.0f, 1.0f, 1.0f};
    std::string Path;
};

struct Resolved {
    std::vector<SpritePtr> Frames;  // empty when the name has no usable art
    // Valid whenever Frames is not empty, because the function that cuts the frames sets it just
    // before returning them.
    const AnimationSection* Section = nullptr;  // in a description kept by State::Descriptions
};

// A null Parsed marks a file that was tried and failed. Parsed and Sheet are filled together at
// the end of Description, so a non-null Parsed comes with a registered sheet.
struct LoadedDescription {
    std::shared_ptr<const AnimationDescription> Parsed;
    int Sheet = -1;
};

// Everything that is read or resolved, in one object so that Reset can drop it by a single
// assignment. The maps with std::less<> can be searched by string_view without building a string,
// and their nodes do not move on insertion, so references into them hold until Reset.
struct State {
    // Replaces the configured root when set; the one member that Reset carries over.
    std::optional<fs::path> Override;
    // Tells "not looked yet" from "looked and not available", so the folder test and its log line
    // happen once.
    bool Checked = false;
    bool Available = false;
    bool CatalogueRead = false;
    fs::path CatalogueFile;
    std::string CatalogueText;
    float PixelsPerUnit = 48.0f;
    std::map<std::string, std::string> ClipSections;
    std::map<std::string, Creature, std::less<>> Creatures;
    std::map<std::string, Effect, std::less<>> Effects;
    std::string IconSheet;
    int IconCellSize = 32;
    std::map<std::string, int, std::less<>> Icons;
    bool IconSheetTried = false;
    std::optional<int> IconSheetId;  // registered on first use
    std::map<std::string, std::string, std::less<>> Sounds;
    std::map<std::string, LoadedDescription> Descriptions;
    std::map<std::string, Resolved, std::less<>> ResolvedArt;  // by clip or effect name, as Resolve found it
    std::set<std::string, std::less<>> Logged;  // one line per broken asset
    std::set<std::string, std::less<>> BrokenSounds;
    std::map<std::string, fs::path, std::less<>> SoundFiles;  // checked once per name
    std::map<std::string, GroundEntry, std::less<>> Grounds;
    std::map<std::string, PropEntry, std::less<>> Props;
    std::map<std::string, SpritePtr, std::less<>> PropSprites;  // resolved, or null once tried
    std::map<std::string, std::string, std::less<>> Pictures;  // UI sprite name -> whole image file
    std::map<std::string, std::optional<int>, std::less<>> PictureSheets;  // file -> sheet, once tried
    std::map<std::string, std::shared_ptr<const PackageArt::GroundArt>, std::less<>> GroundArts;  // resolved, or null
    // First level and theme name, sorted by level after parsing; GroundTheme depends on that
    // order.
    std::vector<std::pair<int, std::string>> GroundLevels;
    std::map<std::string, std::string, std::less<>> GroundPlaces;
};

State& S() {
    static State state;
    return state;
}

int CatalogueLine(const std::string& path) {
    // A path that the scanner cannot find gives 0, which is raised to 1 so that a message still
    // names a real line. The whole text is scanned on each call, so this belongs in error paths
    // only.
    return std::max(1, JsonLineOfPath(S().CatalogueText, path));
}

void LogOnce(const std::string& key, const std::string& message) {
    // The first message for a key wins, and later ones with the same key are dropped even if their
    // text differs. The key must therefore name the fault as finely as it should be reported.
    if (S().Logged.insert(key).second) Log::Error(message);
}

// A member of the kind asked for, else the fallback (a member of another kind is logged through bad).
template <class T>
T Member(const json& object, const char* key, T fallback, const std::string& path,
         const std::function<void(const std::string&, const std::string&)>& bad) {
    // An absent member is normal and gives the fallback in silence; only a member of the wrong
    // kind is reported.
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) return it->template get<std::string>();
        bad(path + "." + key, "is not a text");
    } else if constexpr (std::is_integral_v<T>) {
        // A whole number within the type; a fraction or a huge number is no frame or cell.
        if (it->is_number_integer() && *it >= std::numeric_limits<T>::min() && *it <= std::numeric_limits<T>::max())
            return it->template get<T>();
        bad(path + "." + key, "is not a whole number");
    } else {
        if (it->is_number()) return it->template get<T>();
        bad(path + "." + key, "is not a number");
    }
    return fallback;
}

void ParseCatalogue() {
    State& s = S();
    json root;
    try {
        root = json::parse(s.CatalogueText);
    } catch (const json::parse_error& e) {
        // The parser counts bytes from 1 while JsonLineOfOffset takes an offset from 0, so byte 10
        // becomes offset 9. A byte of 0 stays at 0 instead of wrapping round.
        size_t at = e.byte > 0 ? e.byte - 1 : 0;
        Log::Error("Malformed JSON in '{0}', line {1}: {2}", s.CatalogueFile.generic_string(),
                   JsonLineOfOffset(s.CatalogueText, at), std::string(e.what()));
        // The text is kept although nothing was stored from it, so Available can still be true;
        // lookups then find no entry and return their empty results.
        return;
    } catch (const json::exception& e) {
        // A number too large for any type ("5e3648") is not a syntax error but is as unreadable.
        Log::Error("Malformed JSON in '{0}': {1}", s.CatalogueFile.generic_string(), std::string(e.what()));
        return;
    }
    if (!root.is_object()) return;
    // Logs directly rather than through LogOnce, since the catalogue is parsed once per reading
    // and each fault is met once.
    auto bad = [&](const std::string& path, const std::string& why) {
        Log::Error("Art catalogue '{0}', line {1}: '{2}' {3}; it is left out.", s.CatalogueFile.generic_string(),
                   CatalogueLine(path), path, why);
    };
    // Must be above zero because creature and prop scales are divided by it; otherwise the default
    // stays.
    if (root.contains("PixelsPerUnit") && root["PixelsPerUnit"].is_number() && root["PixelsPerUnit"].get<float>() > 0) {
        s.PixelsPerUnit = root["PixelsPerUnit"].get<float>();
    }
    if (root.contains("ClipSections") && root["ClipSections"].is_object()) {
        for (const auto& [kind, section] : root["ClipSections"].items()) {
            if (section.is_string()) s.ClipSections[kind] = section.get<std::string>();
        }
    }
    if (root.contains("Creatures") && root["Creatures"].is_object()) {
        for (const auto& [name, c] : root["Creatures"].items()) {
            std::string path = "Creatures." + name;
            // Animation is the one member a creature cannot do without. A wrong Scale, Right or
            // Left is reported and replaced by its default, and the creature is kept.
            if (!c.is_object() || !c.contains("Animation") || !c["Animation"].is_string()) {
                bad(path, "has no animation file");
                continue;
            }
            Creature creature;
            creature.Animation = c["Animation"].get<std::string>();
            creature.Scale = Member(c, "Scale", 1.0f, path, bad);
            creature.Right = Member(c, "Right", 4, path, bad);
            creature.Left = Member(c, "Left", 0, path, bad);
            if (c.contains("Sections") && c["Sections"].is_object()) {
                for (const auto& [kind, section] : c["Sections"].items()) {
                    if (section.is_string()) creature.Sections[kind] = section.get<std::string>();
                }
            }
            // Kept so that a later fault in the art can be traced back to this entry's line in the
            // catalogue.
            creature.Path = path;
            s.Creatures[name] = std::move(creature);
        }
    }
    if (root.contains("Effects") && root["Effects"].is_object()) {
        for (const auto& [name, e] : root["Effects"].items()) {
            std::string path = "Effects." + name;
            if (!e.is_object() || !e.contains("Animation") || !e["Animation"].is_string()) {
                bad(path, "has no animation file");
                continue;
            }
            Effect effect;
            effect.Animation = e["Animation"].get<std::string>();
            effect.Section = Member(e, "Section", std::string("power"), path, bad);
            effect.Size = Member(e, "Size", 1.0f, path, bad);
            effect.Direction = Member(e, "Direction", 0, path, bad);
            effect.Path = path;
            s.Effects[name] = std::move(effect);
        }
    }
    if (root.contains("Icons") && root["Icons"].is_object()) {
        const json& icons = root["Icons"];
        s.IconSheet = Member(icons, "Sheet", std::string(), "Icons", bad);
        // At least 1, because Icon divides the sheet width by it.
        s.IconCellSize = std::max(1, Member(icons, "Cell", 32, "Icons", bad));
        if (icons.contains("Names") && icons["Names"].is_object()) {
            for (const auto& [name, cell] : icons["Names"].items()) {
                if (cell.is_number_integer() && cell.get<int>() >= 0) s.Icons[name] = cell.get<int>();
                else bad("Icons.Names." + name, "is not a cell number");
            }
        }
    }
    if (root.contains("Pictures") && root["Pictures"].is_object()) {
        for (const auto& [name, file] : root["Pictures"].items()) {
            if (file.is_string()) s.Pictures[name] = file.get<std::string>();
            else bad("Pictures." + name, "is not a file name");
        }
    }
    // Takes three or more numbers and sets alpha to 1 when there is no fourth: [0.5, 0.5, 0.5]
    // becomes half grey, fully opaque. One element that is not a number rejects the whole list in
    // favour of the fallback.
    auto color = [](const json& j, Color fallback) {
        if (!j.is_array() || j.size() < 3) return fallback;
        for (const auto& v : j)
            if (!v.is_number()) return fallback;
        return Color{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
    };
    // Elements that are not whole numbers are skipped, and a value that is not a list gives an
    // empty result, so Scatter and Border are optional.
    auto ids = [](const json& j) {
        std::vector<int> out;
        if (j.is_array())
            for (const auto& v : j)
                if (v.is_number_integer()) out.push_back(v.get<int>());
        return out;
    };
    if (root.contains("Grounds") && root["Grounds"].is_object()) {
        for (const auto& [name, g] : root["Grounds"].items()) {
            std::string path = "Grounds." + name;
            if (!g.is_object() || !g.contains("Tiles") || !g["Tiles"].is_string() || !g.contains("Floor") || !g["Floor"].is_array()) {
                bad(path, "has no tileset or floor");
                continue;
            }
            GroundEntry entry;
            entry.Tiles = g["Tiles"].get<std::string>();
            for (const auto& f : g["Floor"]) {
                // A pair such as [12, 3] is tile 12 with weight 3. Pairs with a weight of zero or
                // less are skipped without a message; the theme is refused only if none remain.
                if (f.is_array() && f.size() == 2 && f[0].is_number_integer() && f[1].is_number_integer() && f[1].get<int>() > 0)
                    entry.Floor.emplace_back(f[0].get<int>(), f[1].get<int>());
            }
            if (entry.Floor.empty()) {
                bad(path, "has no floor tile with a weight");
                continue;
            }
            entry.Scatter = ids(g.value("Scatter", json::array()));
            entry.Border = ids(g.value("Border", json::array()));
            entry.Tint = color(g.value("Tint", json()), entry.Tint);
            entry.Background = color(g.value("Background", json()), entry.Background);
            entry.Density = std::max(0.0f, g.value("Density", entry.Density));
            entry.Path = path;
            s.Grounds[name] = std::move(entry);
        }
    }
    if (root.contains("Props") && root["Props"].is_object()) {
        for (const auto& [name, p] : root["Props"].items()) {
            std::string path = "Props." + name;
            if (!p.is_object() || !p.contains("Tiles") || !p["Tiles"].is_string() || !p.contains("Tile") ||
                !p["Tile"].is_number_integer()) {
                bad(path, "has no tileset or tile");
                continue;
            }
            PropEntry entry;
            entry.Tiles = p["Tiles"].get<std::string>();
            entry.Tile = p["Tile"].get<int>();
            entry.Scale = Member(p, "Scale", 1.0f, path, bad);
            // Size is multiplied by the scale, so zero or a negative number would leave nothing
            // sensible to draw; 1 is used instead.
            if (!(entry.Scale > 0.0f)) entry.Scale = 1.0f;
            const json pivot = p.value("Pivot", json());
            // Needs exactly two numbers; anything else leaves the default pivot.
            if (pivot.is_array() && pivot.size() == 2 && pivot[0].is_number() && pivot[1].is_number())
                entry.Pivot = {pivot[0].get<float>(), pivot[1].get<float>()};
            entry.Tint = color(p.value("Tint", json()), entry.Tint);
            entry.Path = path;
            s.Props[name] = std::move(entry);
        }
    }
    if (root.contains("GroundThemes") && root["GroundThemes"].is_object()) {
        for (const auto& [place, v] : root["GroundThemes"].items()) {
            // "Levels" holding a list gives the level steps, such as [[1, "Cave"], [10, "Ice"]].
            // Any key holding a text, "Levels" included, names the theme of that place directly.
            if (place == "Levels" && v.is_array()) {
                for (const auto& e : v) {
                    if (e.is_array() && e.size() == 2 && e[0].is_number_integer() && e[1].is_string())
                        s.GroundLevels.emplace_back(e[0].get<int>(), e[1].get<std::string>());
                }
                // Lets GroundTheme take the last step not above the level. Steps with the same
                // level are ordered by theme name, so the later name wins.
                std::sort(s.GroundLevels.begin(), s.GroundLevels.end());
            } else if (v.is_string()) {
                s.GroundPlaces[place] = v.get<std::string>();
            }
        }
    }
    if (root.contains("Sounds") && root["Sounds"].is_object()) {
        for (const auto& [name, file] : root["Sounds"].items()) {
            if (file.is_string()) s.Sounds[name] = file.get<std::string>();
            else bad("Sounds." + name, "is not a file name");
        }
    }
}

void ReadCatalogue() {
    State& s = S();
    if (s.CatalogueRead) return;
    // Set before the file is opened, so a missing catalogue is not looked for again until Reset.
    s.CatalogueRead = true;
    s.CatalogueFile = Assets::Root() / PackageArt::CatalogueName;
    if (!SafeFile::Read(s.CatalogueFile, s.CatalogueText)) {
        // Available takes an empty text as the sign that there is no catalogue, so nothing partly
        // read may remain.
        s.CatalogueText.clear();
        return;
    }
    ParseCatalogue();
}

// Where the creature of a clip name is: the longest creature name after "Anim_" followed by "_".
const Creature* CreatureOf(std::string_view clip, std::string& kind) {
    constexpr std::string_view prefix = "Anim_";
    if (clip.substr(0, prefix.size()) != prefix) return nullptr;
    std::string_view rest = clip.substr(prefix.size());
    const Creature* best = nullptr;
    size_t bestLength = 0;
    for (const auto& [name, creature] : S().Creatures) {
        // The rest must be longer than the name plus its underscore, so a clip without a kind
        // matches nothing. With creatures Wolf and Wolf_Alpha, "Anim_Wolf_Alpha_Walk" fits both;
        // the longer name wins and kind becomes "Walk" rather than "Alpha_Walk".
        if (rest.size() > name.size() + 1 && rest.substr(0, name.size()) == name && rest[name.size()] == '_' &&
            name.size() > bestLength) {
            best = &creature;
            bestLength = name.size();
        }
    }
    // The caller's kind is left as it was when no creature matches.
    if (best) kind = std::string(rest.substr(bestLength + 1));
    return best;
}

// The creature's own choice comes before the shared table. An empty result means that this kind
// has no section, and ResolveNow then returns no frames without logging.
std::string SectionOf(const Creature& c, const std::string& kind) {
    if (auto it = c.Sections.find(kind); it != c.Sections.end()) return it->second;
    if (auto it = S().ClipSections.find(kind); it != S().ClipSections.end()) return it->second;
    return {};
}

SpriteCell CellOf(int sheet, const AnimationFrame& f, float scale, bool anchored) {
    SpriteCell cell;
    cell.Sheet = sheet;
    cell.X = static_cast<float>(f.X);
    cell.Y = static_cast<float>(f.Y);
    cell.W = static_cast<float>(f.W);
    // The pivot is the distance in world units between the frame's centre and its anchor. For a 64
    // by 64 frame with offsets 32 and 56 at a scale of 1/48, x is (32 - 32) / 48 = 0 and y is (56
    // - 32) / 48 = 0.5.
    cell.H = static_cast<float>(f.H);
    // A creature stands on its anchor (the feet) at the object; an effect is centred on it.
    if (anchored) cell.Pivot = {(f.W * 0.5f - f.OffsetX) * scale, (f.OffsetY - f.H * 0.5f) * scale};
    return cell;
}

// The frames of a section, each a sprite with its right and left facing cells; empty when the
// section is missing or any frame cannot be drawn (then the whole clip keeps its drawn look).
std::vector<SpritePtr> Frames(const std::string& clipName, const std::string& file, const std::string& sectionName,
                              int right, int left, float scale, bool anchored, const std::string& cataloguePath,
                              const AnimationSection** found, float sizeOverride = 0.0f) {
    // Has to run before the lookup in Descriptions below, because it is what fills that entry,
    // including the sheet number.
    auto description = PackageArt::Description(file);
    if (!description) return {};
    const LoadedDescription& d = S().Descriptions[file];
    const AnimationSection* section = description->Find(sectionName);
    if (!section) {
        LogOnce(clipName, Format("Art catalogue '{0}', line {1}: '{2}' names section [{3}], which '{4}' does not have; "
                                 "it is drawn by the game.",
                                 S().CatalogueFile.generic_string(), CatalogueLine(cataloguePath), clipName, sectionName, file));
        return {};
    }
    const ArtSheet* sheet = ArtSheets::Get(d.Sheet);
    std::vector<AnimationDescriptionError> errors;
    // The whole section is checked against the image before any sprite is made, so no cell can
    // reach outside the sheet. Without a sheet the error list stays empty and nothing is logged
    // here.
    if (!sheet || !description->CheckBounds(*section, sheet->Width, sheet->Height, errors)) {
        for (const auto& e : errors) {
            // Uses the same key form as the parse errors in Description, so a line already
            // reported there is not reported a second time.
            LogOnce(file + ":" + std::to_string(e.Line),
                    Format("Animation '{0}', line {1}: {2}; '{3}' is drawn by the game.", (PackageArt::Root() / file).generic_string(),
                           e.Line, e.Message, clipName));
        }
        return {};
    }
    std::vector<SpritePtr> frames;
    for (int i = 0; i < section->FrameCount; ++i) {
        auto r = section->Frame(i, right);
        auto l = section->Frame(i, left);
        // Both directions must have the frame. One gap discards the sprites made so far, which
        // keeps a clip from mixing package frames with the game's own drawing.
        if (!r || !l) {
            LogOnce(clipName, Format("Animation '{0}', line {1}: section [{2}] lacks frame {3}; '{4}' is drawn by the game.",
                                     (PackageArt::Root() / file).generic_string(), section->Line, sectionName, i, clipName));
            return {};
        }
        float s = scale;
        // Makes the longer side of the frame equal to the wanted size. A 128 by 64 frame with size
        // 2 gets 2 / 128 = 0.015625 units per pixel and becomes 2 by 1 units. This is worked out
        // for each frame, so frames of different pixel sizes end with the same longer side.
        if (sizeOverride > 0.0f) s = sizeOverride / static_cast<float>(std::max(r->W, r->H));
        auto sprite = std::make_shared<Sprite>();
        sprite->Name = clipName + "#" + std::to_string(i);
        sprite->Shape = RenderShape::Image;
        sprite->Size = {r->W * s, r->H * s};
        sprite->Tint = {1, 1, 1, 1};
        sprite->Cell = CellOf(d.Sheet, *r, s, anchored);
        sprite->Pivot = sprite->Cell.Pivot;
        // Effects pass one direction for both sides and so get no mirrored cell. The mirrored cell
        // uses the scale of the right-facing frame, which keeps both sides in proportion.
        if (left != right) {
            sprite->HasMirrored = true;
            sprite->Mirrored = CellOf(d.Sheet, *l, s, anchored);
        }
        frames.push_back(std::move(sprite));
    }
    // Written only on success, so after a failure the caller's pointer remains null.
    if (found) *found = section;
    return frames;
}

Resolved ResolveNow(std::string_view name) {
    Resolved out;
    State& s = S();
    std::string clip(name);
    // An exact effect name is tried before the name is taken apart as a creature clip, so an
    // effect wins where both could match.
    if (auto it = s.Effects.find(name); it != s.Effects.end()) {
        const Effect& e = it->second;
        // The scale of 0 is a placeholder; the effect's Size, passed last, sets the real scale
        // from each frame.
        out.Frames = Frames(clip, e.Animation, e.Section, e.Direction, e.Direction, 0.0f, false, e.Path, &out.Section, e.Size);
        return out;
    }
    std::string kind;
    if (const Creature* c = CreatureOf(name, kind)) {
        std::string section = SectionOf(*c, kind);
        if (section.empty()) return out;
        // Converts pixels to world units: a Scale of 1.5 with 48 pixels per unit gives 0.03125, so
        // a frame 64 pixels high stands 2 units tall.
        out.Frames = Frames(clip, c->Animation, section, c->Right, c->Left, c->Scale / s.PixelsPerUnit, true, c->Path,
                            &out.Section);
    }
    return out;
}

// The frames of a name are cut once: a creature's clips are loaded again each time one of its kind
// is shown after the last was hidden, and they come from the same catalogue entry and description.
const Resolved& Resolve(std::string_view name) {
    static const Resolved none;
    // Nothing is stored under the name in this case; the shared empty result is returned instead.
    if (!PackageArt::Available()) return none;
    State& s = S();
    if (auto it = s.ResolvedArt.find(name); it != s.ResolvedArt.end()) return it->second;
    Resolved made = ResolveNow(name);
    // An empty result is stored too, so a name without usable art is not searched again. The
    // returned reference is good until Reset.
    return s.ResolvedArt.emplace(std::string(name), std::move(made)).first->second;
}

}  // namespace

fs::path PackageArt::Root() {
    if (S().Override) return *S().Override;
    return AppConfig::Instance().GetString(RootSetting, DefaultRoot);
}

void PackageArt::SetRoot(std::optional<fs::path> root) {
    // Reset keeps the current override, so the new one has to be stored after it. An empty
    // argument goes back to the configured root.
    Reset();
    S().Override = std::move(root);
}

bool PackageArt::Available() {
    State& s = S();
    if (s.Checked) return s.Available;
    s.Checked = true;
    std::error_code ec;
    fs::path root = Root();
    // Runs before the folder test so that the catalogue's entries are there for the name lists and
    // GroundTheme even when the art folder is not.
    ReadCatalogue();
    // The error_code form reports an unreadable path as "no directory" instead of throwing. A
    // missing package is a supported setup, hence an information line and not an error.
    if (!fs::is_directory(root, ec)) {
        Log::Info("The art package is not at '{0}' (setting {1}): the game draws its own art and plays tones.",
                  root.generic_string(), std::string(RootSetting));
    } else if (s.CatalogueText.empty()) {
        Log::Info("The art catalogue '{0}' is missing: the game draws its own art and plays tones.",
                  s.CatalogueFile.generic_string());
    } else {
        s.Available = true;
    }
    return s.Available;
}

std::shared_ptr<const AnimationDescription> PackageArt::Description(const std::string& relativeFile) {
    State& s = S();
    if (auto it = s.Descriptions.find(relativeFile); it != s.Descriptions.end()) return it->second.Parsed;
    // The entry is made before the file is read, so each early return below leaves a null Parsed
    // behind, and the next call gets that null without opening the file again.
    LoadedDescription& entry = s.Descriptions[relativeFile];
    fs::path file = Root() / relativeFile;
    std::string text;
    if (!SafeFile::Read(file, text)) {
        LogOnce(relativeFile, Format("Animation '{0}', line 1: missing; what it shows is drawn by the game.", file.generic_string()));
        return nullptr;
    }
    auto parsed = std::make_shared<AnimationDescription>(AnimationDescription::Parse(text));
    // Parse errors are logged but do not stop the load; sections that were read well can still be
    // used. Only a description that names no image is given up here.
    for (const auto& e : parsed->Errors) {
        LogOnce(relativeFile + ":" + std::to_string(e.Line),
                Format("Animation '{0}', line {1}: {2}", file.generic_string(), e.Line, e.Message));
    }
    if (parsed->Image.empty()) return nullptr;
    // The image path is relative to the package root, not to the folder of the description.
    auto sheet = ArtSheets::Register(Root() / parsed->Image);
    if (!sheet) return nullptr;
    entry.Sheet = *sheet;
    entry.Parsed = parsed;
    return parsed;
}

// Gives an existing clip package frames and keeps its length and looping. When it returns false
// the clip is untouched, so the caller can go on with its plain look.
bool PackageArt::DecorateClip(AnimationClip& clip) {
    const Resolved& r = Resolve(clip.Name);
    if (r.Frames.empty()) return false;
    clip.Frames = r.Frames;
    clip.FramePlayback = r.Section->Playback;
    // The drawing shows the state; a tint meant for a plain shape would only stain it.
    clip.HasTint = false;
    clip.Sprite.clear();
    return true;
}

AnimationClipPtr PackageArt::PackageClip(std::string_view name) {
    const Resolved& r = Resolve(name);
    if (r.Frames.empty()) return nullptr;
    auto clip = std::make_shared<AnimationClip>();
    clip->Name = std::string(name);
    // A section without a positive duration would make a clip of no length, so it gets half a
    // second.
    clip->Length = r.Section->Duration > 0.0f ? r.Section->Duration : 0.5f;
    // Any playback other than PlayOnce counts as looping.
    clip->Loop = r.Section->Playback != AnimationPlayback::PlayOnce;
    // The clip object is new on each call, but its sprites are shared with the stored result and
    // must not be changed through it.
    clip->Frames = r.Frames;
    clip->FramePlayback = r.Section->Playback;
    return clip;
}

SpritePtr PackageArt::EffectSprite(std::string_view name) {
    // The check keeps creature clip names out: Resolve would accept them, but this method answers
    // for effects only.
    if (!Available() || !S().Effects.count(name)) return nullptr;
    const Resolved& r = Resolve(name);
    return r.Frames.empty() ? nullptr : r.Frames.front();
}

std::optional<PackageArt::IconCell> PackageArt::Icon(std::string_view name) {
    if (!Available()) return std::nullopt;
    State& s = S();
    // A whole picture (a portrait) stands before a cell of the icon sheet.
    if (auto picture = s.Pictures.find(name); picture != s.Pictures.end()) {
        // Stored by file rather than by name, so two names for one picture register it once. A
        // fresh slot is empty and stays empty if registering fails, which stops further tries.
        auto [slot, fresh] = s.PictureSheets.try_emplace(picture->second);
        if (fresh) slot->second = ArtSheets::Register(Root() / picture->second);
        // Asked on each call, since only the sheet number is stored and not whether it can be
        // drawn.
        if (slot->second && ArtSheets::IsDrawable(*slot->second)) {
            const ArtSheet* info = ArtSheets::Get(*slot->second);
            return IconCell{*slot->second, 0.0f, 0.0f, static_cast<float>(info->Width), static_cast<float>(info->Height)};
        }
        // A name listed under Pictures does not fall back to the icon sheet when its picture
        // fails.
        return std::nullopt;
    }
    auto it = s.Icons.find(name);
    if (it == s.Icons.end() || s.IconSheet.empty()) return std::nullopt;
    if (!s.IconSheetTried) {
        // A separate flag is needed because an empty IconSheetId alone cannot tell a failed
        // registration from one not yet tried.
        s.IconSheetTried = true;
        s.IconSheetId = ArtSheets::Register(Root() / s.IconSheet);
    }
    std::optional<int> sheet = s.IconSheetId;
    if (!sheet || !ArtSheets::IsDrawable(*sheet)) return std::nullopt;
    const ArtSheet* info = ArtSheets::Get(*sheet);
    // Cells are numbered from 0, left to right and then down, and a partial column at the right
    // edge is ignored. A sheet 320 wide with cells of 32 has 10 columns, so cell 23 is column 3,
    // row 2, at x 96 and y 64.
    int columns = info->Width / s.IconCellSize;
    // A sheet narrower than one cell has no columns, and the division below would be by zero.
    if (columns <= 0) return std::nullopt;
    // In 64 bits: a cell number far past the sheet must not wrap round into it.
    const int64_t x = int64_t{it->second % columns} * s.IconCellSize, y = int64_t{it->second / columns} * s.IconCellSize;
    // Only the bottom edge needs a test, because the remainder keeps the column inside the sheet's
    // whole columns.
    if (y + s.IconCellSize > info->Height) {
        LogOnce("icon:" + it->first, Format("Art catalogue '{0}', line {1}: icon cell {2} of '{3}' lies outside the sheet; "
                                            "it is drawn by the game.",
                                            s.CatalogueFile.generic_string(), CatalogueLine("Icons.Names." + it->first),
                                            it->second, it->first));
        return std::nullopt;
    }
    float size = static_cast<float>(s.IconCellSize);
    return IconCell{*sheet, static_cast<float>(x), static_cast<float>(y), size, size};
}

namespace {

// The tiles of a tileset description ("img=FILE", then "tile=ID,X,Y,W,H,ANCHORX,ANCHORY" lines).
struct Tileset {
    int Sheet = -1;
    std::map<int, PackageArt::GroundCell> Tiles;
};

// Reads the file anew on each call; Ground and PropSprite keep what they make from it. Tiles that
// are malformed or out of bounds are dropped one by one, while a missing file, image name or sheet
// fails the whole set.
std::optional<Tileset> ReadTileset(const std::string& relativeFile, const std::string& cataloguePath) {
    fs::path file = PackageArt::Root() / relativeFile;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        LogOnce("tiles:" + relativeFile,
                Format("Art catalogue '{0}', line {1}: the tileset '{2}' is missing; the ground is drawn by the game.",
                       S().CatalogueFile.generic_string(), CatalogueLine(cataloguePath), file.generic_string()));
        return std::nullopt;
    }
    Tileset out;
    std::string line;
    std::string image;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The file is opened in binary mode, so the carriage return of a Windows line ending is
        // still there and would become part of the image name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("img=", 0) == 0) {
            image = line.substr(4);
        } else if (line.rfind("tile=", 0) == 0) {
            std::vector<int> v;
            std::stringstream fields(line.substr(5));
            std::string field;
            // Reading stops at the first field that is not a number or does not fit an int, which
            // leaves fewer than seven values and so fails the test below. Fields after the seventh
            // are not used.
            while (std::getline(fields, field, ',')) {
                try {
                    v.push_back(std::stoi(field));
                } catch (const std::exception&) {
                    break;
                }
            }
            if (v.size() < 7 || v[3] <= 0 || v[4] <= 0) {
                LogOnce("tiles:" + relativeFile + ":" + std::to_string(number),
                        Format("Tileset '{0}', line {1}: not a tile (id, x, y, w, h, anchor x, anchor y); it is left out.",
                               file.generic_string(), number));
                continue;
            }
            // The image line may come after the tiles, so the sheet is -1 until the image is
            // registered. A repeated id replaces the earlier tile.
            out.Tiles[v[0]] = {-1, v[1], v[2], v[3], v[4], v[5], v[6]};
        }
    }
    if (image.empty()) {
        LogOnce("tiles:" + relativeFile, Format("Tileset '{0}', line 1: names no image; the ground is drawn by the game.",
                                                file.generic_string()));
        return std::nullopt;
    }
    auto sheet = ArtSheets::Register(PackageArt::Root() / image);
    if (!sheet) return std::nullopt;
    const ArtSheet* info = ArtSheets::Get(*sheet);
    out.Sheet = *sheet;
    for (auto it = out.Tiles.begin(); it != out.Tiles.end();) {
        PackageArt::GroundCell& c = it->second;
        c.Sheet = *sheet;
        // A tile may touch the edge: in an image 256 wide, x 192 with width 64 ends at 256 and is
        // kept, while x 193 is dropped.
        if (c.X < 0 || c.Y < 0 || c.X + c.W > info->Width || c.Y + c.H > info->Height) {
            LogOnce("tiles:" + relativeFile + "#" + std::to_string(it->first),
                    Format("Tileset '{0}': tile {1} lies outside its image; it is left out.", file.generic_string(), it->first));
            // The iterator returned by erase is the next tile; the erased one may no longer be
            // advanced.
            it = out.Tiles.erase(it);
        } else {
            ++it;
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<const PackageArt::GroundArt> PackageArt::Ground(std::string_view theme) {
    if (!Available()) return nullptr;
    State& s = S();
    if (auto it = s.GroundArts.find(theme); it != s.GroundArts.end()) return it->second;
    // Creates a null entry at once, so every early return below is remembered as "no art", for an
    // unknown theme as well. The reference stays valid because inserting into a map does not move
    // its nodes.
    std::shared_ptr<const GroundArt>& slot = s.GroundArts[std::string(theme)];
    auto entry = s.Grounds.find(theme);
    if (entry == s.Grounds.end()) return nullptr;
    const GroundEntry& g = entry->second;
    auto tiles = ReadTileset(g.Tiles, g.Path);
    if (!tiles) return nullptr;
    auto art = std::make_shared<GroundArt>();
    art->Name = std::string(theme);
    art->Tint = g.Tint;
    art->Background = g.Background;
    art->Density = g.Density;
    art->PixelsPerUnit = s.PixelsPerUnit;
    auto missing = [&](int id) {
        // The key joins entry and tile id, so each absent tile of a theme is reported once, even
        // if several lists name it.
        LogOnce(g.Path + "#" + std::to_string(id),
                Format("Art catalogue '{0}', line {1}: '{2}' names tile {3}, which '{4}' does not have; it is left out.",
                       s.CatalogueFile.generic_string(), CatalogueLine(g.Path), g.Path, id, g.Tiles));
    };
    for (const auto& [id, weight] : g.Floor) {
        auto t = tiles->Tiles.find(id);
        if (t == tiles->Tiles.end()) {
            missing(id);
            continue;
        }
        // Floor and FloorWeights run in parallel, so both are added to only after the tile is
        // found. With floor pairs [1, 6], [2, 3], [9, 1] and tile 2 absent, the weights are 6 and
        // 1, out of 7 rather than 10.
        art->Floor.push_back(t->second);
        art->FloorWeights.push_back(weight);
    }
    // Scatter and border tiles follow the same rule but carry no weights; an id listed twice is
    // added twice.
    for (auto [list, out] : {std::pair{&g.Scatter, &art->Scatter}, std::pair{&g.Border, &art->Border}}) {
        for (int id : *list) {
            auto t = tiles->Tiles.find(id);
            if (t == tiles->Tiles.end()) missing(id);
            else out->push_back(t->second);
        }
    }
    // A theme without a usable floor is refused even if it has scatter or border tiles; the stored
    // entry remains null.
    if (art->Floor.empty()) return nullptr;
    slot = art;
    return slot;
}

SpritePtr PackageArt::PropSprite(std::string_view name) {
    if (!Available()) return nullptr;
    State& s = S();
    if (auto it = s.PropSprites.find(name); it != s.PropSprites.end()) return it->second;
    auto entry = s.Props.find(name);
    if (entry == s.Props.end()) return nullptr;
    // Made only after the name is known to the catalogue, so unknown names are not stored, but a
    // known prop whose tile fails is remembered as null.
    SpritePtr& slot = s.PropSprites[std::string(name)];
    const PropEntry& p = entry->second;
    auto tiles = ReadTileset(p.Tiles, p.Path);
    if (!tiles) return nullptr;
    auto t = tiles->Tiles.find(p.Tile);
    if (t == tiles->Tiles.end()) {
        LogOnce(p.Path, Format("Art catalogue '{0}', line {1}: '{2}' names tile {3}, which '{4}' does not have; it is drawn by the game.",
                               s.CatalogueFile.generic_string(), CatalogueLine(p.Path), p.Path, p.Tile, p.Tiles));
        return nullptr;
    }
    const GroundCell& c = t->second;
    // World units per pixel: with a Scale of 2 and 48 pixels per unit, a tile 24 pixels wide
    // becomes 1 unit wide.
    const float scale = p.Scale / s.PixelsPerUnit;
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = std::string(name);
    sprite->Shape = RenderShape::Image;
    sprite->Size = {static_cast<float>(c.W) * scale, static_cast<float>(c.H) * scale};
    sprite->Tint = p.Tint;
    sprite->Cell = {c.Sheet, static_cast<float>(c.X), static_cast<float>(c.Y), static_cast<float>(c.W),
                    static_cast<float>(c.H), p.Pivot};
    // Sprite and cell carry the same pivot, taken from the catalogue without scaling. The anchor
    // given in the tileset is not used for props.
    sprite->Pivot = p.Pivot;
    slot = std::move(sprite);
    return slot;
}

std::string PackageArt::GroundTheme(std::string_view place, int level) {
    // Only the catalogue is needed, so themes are named even when the art folder is absent.
    ReadCatalogue();
    const State& s = S();
    // Both names share the level steps. With steps 1 "Cave" and 10 "Ice", level 5 gives Cave and
    // level 12 gives Ice. Level 0 is below the first step and falls through to the place table.
    if (place == "Classical" || place == "Levels") {
        std::string theme;
        for (const auto& [first, name] : s.GroundLevels) {
            if (first <= level) theme = name;
        }
        if (!theme.empty()) return theme;
    }
    auto it = s.GroundPlaces.find(place);
    return it == s.GroundPlaces.end() ? std::string() : it->second;
}

fs::path PackageArt::SoundFile(std::string_view name) {
    if (!Available()) return {};
    State& s = S();
    // Tested before SoundFiles, because a sound that exists on disk but failed to play already has
    // its path stored there.
    if (s.BrokenSounds.count(name)) return {};
    if (auto known = s.SoundFiles.find(name); known != s.SoundFiles.end()) return known->second;
    auto it = s.Sounds.find(name);
    if (it == s.Sounds.end()) return {};
    fs::path file = Root() / it->second;
    // Stored empty first, so a missing file is remembered and the disk is not asked again; the
    // real path replaces it below.
    s.SoundFiles[it->first] = fs::path();
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        LogOnce("sound:" + it->first, Format("Art catalogue '{0}', line {1}: sound '{2}' names '{3}', which is missing; "
                                             "a tone plays instead.",
                                             s.CatalogueFile.generic_string(), CatalogueLine("Sounds." + it->first),
                                             it->first, file.generic_string()));
        return {};
    }
    s.SoundFiles[it->first] = file;
    return file;
}

void PackageArt::ReportBrokenSound(std::string_view name, const std::string& reason) {
    State& s = S();
    auto it = s.Sounds.find(name);
    // Unknown names are ignored and not recorded, since the left side is tested first. The
    // insertion makes the report happen once and also makes SoundFile return nothing for this name
    // from now on.
    if (it == s.Sounds.end() || !s.BrokenSounds.insert(std::string(name)).second) return;
    Log::Error("Sound '{0}' ('{1}', named in '{2}', line {3}) does not play: {4}; a tone plays instead.", it->first,
               (Root() / it->second).generic_string(), s.CatalogueFile.generic_string(),
               CatalogueLine("Sounds." + it->first), reason);
}

namespace {
// The names come out in the map's sorted order.
template <class M>
std::vector<std::string> Keys(const M& map) {
    std::vector<std::string> out;
    for (const auto& [k, v] : map) out.push_back(k);
    return out;
}
}  // namespace

// These lists show what the catalogue names, whether or not the art folder exists or the art can
// be drawn.
std::vector<std::string> PackageArt::CreatureNames() { ReadCatalogue(); return Keys(S().Creatures); }
std::vector<std::string> PackageArt::EffectNames() { ReadCatalogue(); return Keys(S().Effects); }
std::vector<std::string> PackageArt::IconNames() {
    ReadCatalogue();
    std::vector<std::string> names = Keys(S().Icons);
    for (const auto& [name, file] : S().Pictures) names.push_back(name);
    std::sort(names.begin(), names.end());
    // A name can be both an icon cell and a picture. Removing duplicates this way works only on
    // neighbours, so the sort must come first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
std::vector<std::string> PackageArt::GroundNames() { ReadCatalogue(); return Keys(S().Grounds); }
std::vector<std::string> PackageArt::PropNames() { ReadCatalogue(); return Keys(S().Props); }
std::vector<std::string> PackageArt::SoundNames() { ReadCatalogue(); return Keys(S().Sounds); }
std::vector<std::string> PackageArt::ClipKinds() { ReadCatalogue(); return Keys(S().ClipSections); }

void PackageArt::ReadCatalogueText(std::string text) {
    Reset();
    State& s = S();
    // Marks the catalogue as read so that a later ReadCatalogue does not replace the given text
    // with the file's. Available still checks the art folder.
    s.CatalogueRead = true;
    s.CatalogueFile = Assets::Root() / CatalogueName;
    s.CatalogueText = std::move(text);
    ParseCatalogue();
}

void PackageArt::Reset() {
    // Copied out first, because assigning a new State wipes it along with everything else.
    std::optional<fs::path> keep = S().Override;
    S() = State{};
    S().Override = std::move(keep);
    // The two must be cleared together: the stored sprites and cells hold sheet numbers that
    // ArtSheets gave out. References and section pointers taken earlier from the state are no
    // longer valid after this.
    ArtSheets::Reset();
}

}  // namespace Platform
