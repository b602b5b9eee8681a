#pragma once
// The sheets of the packaged art set by a small id, so render records carry an int rather than a
// path. A sheet is registered once per file with its size (read from the PNG header, so headless
// runs never decode pixels); a backend that cannot decode it marks it broken, and everything drawn
// from a broken sheet falls back to the game's own drawing. Main thread only.
#include <filesystem>
#include <optional>
#include <string>

namespace Platform {

struct ArtSheet {
    std::filesystem::path Path;
    int Width = 0;
    int Height = 0;
    bool Broken = false;
};

class ArtSheets {
public:
    // The id of a file's sheet, registering it on first use; nullopt (logged with the file) when the
    // file is not a readable PNG.
    static std::optional<int> Register(const std::filesystem::path& file);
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
