// Arbitrary bytes as a sprite catalog of the assets (sprites/*.json: sprites and sprite sheets)
// and of the UI (ui/sprites/*.json), read from an asset folder as the game reads them, every named
// sprite and sheet then loaded; and the bytes as the header of an art sheet. Nothing throws.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/Assets.h"
#include "platform/engine/render/ArtSheets.h"
#include "platform/ui/UISprites.h"

namespace {

// The asset folder, once per process.
std::filesystem::path AssetFolder() {
    namespace fs = std::filesystem;
    const fs::path root = FuzzSupport::ScratchFolder("sprites");
    fs::create_directories(root / "sprites");
    fs::create_directories(root / "ui" / "sprites");
    return root;
}

void Write(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The "Name" texts of a list member of the catalog, as far as the catalog reads.
template <class F>
void Names(const nlohmann::json& root, const char* list, F&& each) {
    if (!root.is_object() || !root.contains(list) || !root[list].is_array()) return;
    for (const auto& entry : root[list]) {
        if (entry.is_object() && entry.contains("Name") && entry["Name"].is_string()) each(entry["Name"].get<std::string>());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path root = AssetFolder();
    (void)Platform::ArtSheets::PngSize(std::string(reinterpret_cast<const char*>(data), size < 32 ? size : 32));
    Write(root / "sprites" / "fuzz.json", data, size);
    Write(root / "ui" / "sprites" / "fuzz.json", data, size);
    Platform::Assets::SetRoot(root);
    Platform::UISprites::Reload();
    const nlohmann::json parsed = FuzzSupport::ParseJson(data, size);
    Names(parsed, "Sprites", [](const std::string& name) {
        (void)Platform::Assets::LoadSprite(name);
        (void)Platform::UISprites::Find(name);
    });
    Names(parsed, "Sheets", [](const std::string& name) { (void)Platform::Assets::LoadSubSprites(name); });
    return 0;
}
