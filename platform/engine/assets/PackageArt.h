#pragma once
// The packaged art set: creatures, effects, icons and sounds of an installed free art package,
// read at run time from its folder (the setting "Art.PackageRoot", by default the package's
// fantasycore mod folder) through the catalogue <assets>/art/Art.json, which maps the game's asset
// names to the package's files and frames:
//   {"PixelsPerUnit": 48,
//    "ClipSections": {"Idle": "stance", "Walk": "run", "Attack": "swing", "Die": "die"},
//    "Creatures": {"Skeleton": {"Animation": "animations/enemies/skeleton.txt", "Scale": 1.0,
//                               "Right": 4, "Left": 0, "Sections": {"Attack": "shoot"}}},
//    "Effects": {"Anim_HitEffect": {"Animation": "animations/powers/blast.txt", "Section": "power",
//                                   "Size": 1.0, "Direction": 0}},
//    "Icons": {"Sheet": "images/icons/icons.png", "Cell": 32, "Names": {"ItemIcon_Sword1H_1": 97}},
//    "Sounds": {"Sound_Hit": "soundfx/enemies/skeleton_hit.ogg"}}
// A creature's clips are "Anim_{creature}_{kind}", the kind picking a section of its description.
// Without the package (or the catalogue) nothing resolves and the game draws and plays its own
// assets; that is said once in the log. Whatever of the package cannot be read is logged with its
// file and line, and only that asset falls back. Main thread only.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/engine/assets/AnimationDescription.h"
#include "platform/engine/scene/Animation.h"
#include "platform/engine/scene/Sprite.h"

namespace Platform {

class PackageArt {
public:
    static constexpr const char* RootSetting = "Art.PackageRoot";
    static constexpr const char* DefaultRoot = "/usr/share/games/flare/mods/fantasycore";
    static constexpr const char* CatalogueName = "art/Art.json";  // below the asset folder

    // The package folder: the override, else the setting, else the default.
    static std::filesystem::path Root();
    // Overrides the setting (tests); nullopt goes back to it. Forgets everything resolved.
    static void SetRoot(std::optional<std::filesystem::path> root);
    // Whether the package folder and the catalogue are there (logged once when not).
    static bool Available();

    // Gives a clip the package's frames when the catalogue maps its name; false when it does not
    // (or the package's description of it cannot be used), leaving the clip as it was. The clip
    // keeps its own length, loop and events: the frames are spread over it.
    static bool DecorateClip(AnimationClip& clip);
    // A clip the catalogue maps though the game's clip catalogs have none of that name ("Hit"):
    // the package's frames at the package's own duration; null when not mapped.
    static AnimationClipPtr PackageClip(std::string_view name);
    // The first frame of a mapped effect as a sprite (a projectile's look); null when not mapped.
    static SpritePtr EffectSprite(std::string_view name);

    struct IconCell {
        int Sheet = -1;
        float X = 0, Y = 0, W = 0, H = 0;
    };
    // A world sprite cut from a tile of one of the package's tilesets (the tower's altar stands on
    // the dungeon's glowing dais):
    //   "Props": {"Tex_totem_rage": {"Tiles": "tilesetdefs/tileset_dungeon.txt", "Tile": 265,
    //                                "Scale": 1.0, "Pivot": [0, 0.8], "Tint": [1, 0.7, 0.6]}}
    // Its size is the tile's pixels over the pixels per unit (times the scale); the pivot is its
    // centre's offset from the object in world units. Null when not mapped or the tile cannot be
    // read (logged once with the file and line).
    static SpritePtr PropSprite(std::string_view name);
    static std::vector<std::string> PropNames();

    // The icon sheet's cell of a UI sprite name; nullopt when not mapped or the sheet cannot be drawn.
    static std::optional<IconCell> Icon(std::string_view name);

    // A battlefield's ground of a theme ("Forest"): the floor tiles, the props scattered on it and
    // those that line its edge, cut from one of the package's tilesets:
    //   "Grounds": {"Forest": {"Tiles": "tilesetdefs/tileset_grassland.txt", "Floor": [[16, 10], [32, 1]],
    //                          "Scatter": [112, 136], "Border": [248], "Tint": [1, 1, 1], "Density": 0.05,
    //                          "Background": [0.2, 0.3, 0.2]}},
    //   "GroundThemes": {"Levels": [[1, "Forest"], [11, "Swamp"]], "Tower": "Dungeon", "Menu": "Forest"}
    // A floor entry is a tile id and its weight. Null when the theme is not mapped or its tiles
    // cannot be read (logged once with the file and line).
    struct GroundCell {
        int Sheet = -1;
        int X = 0, Y = 0, W = 0, H = 0;  // the tile in its sheet's pixels
        int AnchorX = 0, AnchorY = 0;     // the point of the tile that stands on its place
    };
    struct GroundArt {
        std::string Name;
        std::vector<GroundCell> Floor;
        std::vector<int> FloorWeights;
        std::vector<GroundCell> Scatter;
        std::vector<GroundCell> Border;
        Color Tint{1.0f, 1.0f, 1.0f, 1.0f};
        Color Background{0.1f, 0.1f, 0.1f, 1.0f};
        float Density = 0.05f;  // scattered props per square world unit
        float PixelsPerUnit = 48.0f;
    };
    static std::shared_ptr<const GroundArt> Ground(std::string_view theme);
    // The theme of a place: "Levels" by a classical level (the last entry at or below it), else the
    // place's own entry ("Boss", "Tower", "Training", "Menu"); empty when none.
    static std::string GroundTheme(std::string_view place, int level = 0);
    static std::vector<std::string> GroundNames();

    // The OGG file of a sound asset name; empty when not mapped or the file is missing (logged once).
    static std::filesystem::path SoundFile(std::string_view name);
    // A sound file that would not play (a damaged OGG): logged once with the file and the
    // catalogue's line, and the name falls back to its tone from then on.
    static void ReportBrokenSound(std::string_view name, const std::string& reason);

    // The catalogue's names (tests).
    static std::vector<std::string> CreatureNames();
    static std::vector<std::string> EffectNames();
    static std::vector<std::string> IconNames();
    static std::vector<std::string> SoundNames();
    // The kinds of clip a creature has ("Idle", "Walk", ...).
    static std::vector<std::string> ClipKinds();

    // The package's description of a file below the package folder (cached), null when unreadable
    // (logged with the file and line).
    static std::shared_ptr<const AnimationDescription> Description(const std::string& relativeFile);

    // Forgets the catalogue, the descriptions and the one-time log lines (tests).
    static void Reset();
    // Forgets everything and reads the catalogue from that text as if its file held it (fuzzing).
    static void ReadCatalogueText(std::string text);
};

}  // namespace Platform
