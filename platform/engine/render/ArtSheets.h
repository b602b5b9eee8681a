#pragma once
// The sheets of the packaged art set by a small id, so render records carry an int rather than a
// path. A sheet is registered once per file with its size (read from the PNG header, so headless
// runs never decode pixels); a backend that cannot decode it marks it broken, and everything drawn
// from a broken sheet falls back to the game's own drawing. Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Color.h"

namespace Platform {

// A picture made once from cells of other sheets (a battlefield's ground): a backend draws the
// cells into one texture of that size the first time the sheet is drawn, so a frame draws it as one
// quad however many cells it took. Cells are drawn in order, each at its place, tinted.
struct ArtBlit {
    int Sheet = -1;
    int SourceX = 0, SourceY = 0, SourceW = 0, SourceH = 0;
    int X = 0, Y = 0;  // where the cell's top left lands in the picture
    Color Tint{1.0f, 1.0f, 1.0f, 1.0f};
};

struct ArtComposition {
    Color Background{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<ArtBlit> Blits;
};

struct ArtSheet {
    std::filesystem::path Path;  // for a composition, its name
    int Width = 0;
    int Height = 0;
    bool Broken = false;
    std::shared_ptr<const ArtComposition> Composition;  // null for a file's sheet
};

class ArtSheets {
public:
    // The id of a file's sheet, registering it on first use; nullopt (logged with the file) when the
    // file is not a readable PNG.
    static std::optional<int> Register(const std::filesystem::path& file);
    // A sheet drawn from cells of other sheets; a name already composed is replaced (its old
    // texture is dropped by the backend) and keeps its id. At most MaxCompositions are kept: a new
    // name past them takes over the id of the least recently composed one. Nullopt for a size no
    // texture takes.
    static constexpr size_t MaxCompositions = 4;
    static std::optional<int> Compose(const std::string& name, int width, int height, ArtComposition composition);
    // Bumped whenever a composition changes, so that a backend rebuilds what it drew of it.
    static int CompositionVersion(int id);
    static const ArtSheet* Get(int id);  // null for an unknown id
    static bool IsDrawable(int id) { const ArtSheet* s = Get(id); return s && !s->Broken; }
    // Logged once, with the file and the reason.
    static void MarkBroken(int id, const std::string& reason);
    static int Count();
    // Bumped by Reset, so that a backend knows its textures belong to sheets since forgotten.
    static int Generation();
    static void Reset();  // tests

    // The width and height of a PNG from its header; nullopt when the bytes are not a PNG.
    static std::optional<std::pair<int, int>> PngSize(const std::string& headerBytes);
};

}  // namespace Platform
