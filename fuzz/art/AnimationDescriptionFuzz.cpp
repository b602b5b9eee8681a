// Feeds arbitrary bytes to the packaged art set's animation description reader and asks every
// section for its frames and bounds, as the loader does.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/assets/AnimationDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Platform::AnimationDescription d = Platform::AnimationDescription::Parse(text);
    std::vector<Platform::AnimationDescriptionError> errors;
    for (const auto& section : d.Sections) {
        d.CheckBounds(section, 1024, 1024, errors);
        for (int i = -1; i <= section.FrameCount; ++i) {
            for (int dir = -1; dir < 9; ++dir) (void)section.Frame(i, dir);
        }
        (void)d.Find(section.Name);
    }
    (void)Platform::ParseAnimationDuration(text);
    return 0;
}
