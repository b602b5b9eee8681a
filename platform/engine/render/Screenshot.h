#pragma once
// Offscreen rendering with the software renderer: works with no display at all. Used by
// "--screenshot FILE" and by tests that read pixels back.
#include <filesystem>
#include <string>

#include "platform/engine/render/Image.h"
#include "platform/engine/render/RenderList.h"

namespace Platform {

class Screenshot {
public:
    // Draws the list into a surface of the list's size and returns its pixels (empty on failure, logged).
    static Image Render(const RenderList& list);
    // Draws the list and writes a PNG; false (logged) on failure.
    static bool SavePng(const RenderList& list, const std::filesystem::path& file);
    static bool SavePng(const Image& image, const std::filesystem::path& file);
    // Reads a PNG back (tests); empty on failure.
    static Image LoadPng(const std::filesystem::path& file);
};

// The font used for text, a setting ("Render.FontPath" of the app config) with the system's CJK
// font as default.
class RenderSettings {
public:
    static std::string FontPath();
    static void SetFontPath(std::string path);  // overrides the setting (tests)
};

}  // namespace Platform
