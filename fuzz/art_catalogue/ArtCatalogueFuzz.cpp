// Arbitrary bytes as the art catalogue (art/Art.json), over a package folder holding one 64x64
// icon sheet header and one animation description. Every name the catalogue maps is asked for as
// the game asks: creature clips, effect sprites, icons and sounds. Nothing throws.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/assets/PackageArt.h"
#include "platform/engine/scene/Animation.h"

namespace {

// The package folder, once per process.
std::filesystem::path PackageFolder() {
    namespace fs = std::filesystem;
    const fs::path root = FuzzSupport::ScratchFolder("art");
    fs::create_directories(root / "images");
    fs::create_directories(root / "animations");
    // A PNG's signature and header: the sheet is registered by its size alone.
    const unsigned char png[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                   0, 0, 0, 64, 0, 0, 0, 64};
    std::ofstream(root / "images" / "sheet.png", std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
    std::ofstream(root / "animations" / "a.txt") << "image=images/sheet.png\n\n[stance]\nframes=2\nduration=200ms\ntype=looped\n"
                                                   "frame=0,0,0,0,32,32,16,28\nframe=1,0,32,0,32,32,16,28\n";
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path root = PackageFolder();
    Platform::PackageArt::SetRoot(root);
    Platform::PackageArt::ReadCatalogueText(std::string(reinterpret_cast<const char*>(data), size));
    (void)Platform::PackageArt::Available();
    for (const std::string& creature : Platform::PackageArt::CreatureNames()) {
        for (const std::string& kind : Platform::PackageArt::ClipKinds()) {
            Platform::AnimationClip clip;
            clip.Name = "Anim_" + creature + "_" + kind;
            clip.Length = 1.0f;
            (void)Platform::PackageArt::DecorateClip(clip);
            (void)Platform::PackageArt::PackageClip(clip.Name);
        }
    }
    for (const std::string& effect : Platform::PackageArt::EffectNames()) (void)Platform::PackageArt::EffectSprite(effect);
    for (const std::string& icon : Platform::PackageArt::IconNames()) (void)Platform::PackageArt::Icon(icon);
    for (const std::string& sound : Platform::PackageArt::SoundNames()) (void)Platform::PackageArt::SoundFile(sound);
    return 0;
}
