/*
 * Hashes the bytes of a name, derives hue, saturation and value from the hash and converts them to
 * opaque RGB.
 */
#include "platform/engine/scene/Sprite.h"

#include <cmath>
#include <cstdint>

namespace Platform {

Color Sprite::ColorFromName(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    float hue = static_cast<float>(h % 360u);
    // Saturation stays within 0.55 to 0.84 and value within 0.75 to 0.94, so no name comes out
    // grey or dark.
    float s = 0.55f + static_cast<float>((h >> 9) % 30u) / 100.0f;
    float v = 0.75f + static_cast<float>((h >> 17) % 20u) / 100.0f;
    float c = v * s;
    float x = c * (1.0f - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1.0f));
    float m = v - c;
    float r = 0, g = 0, b = 0;
    // Hue 90 gives x = c / 2 and sector 1: full green, half red.
    int sector = static_cast<int>(hue / 60.0f);
    switch (sector) {
        case 0: r = c; g = x; break;
        case 1: r = x; g = c; break;
        case 2: g = c; b = x; break;
        case 3: g = x; b = c; break;
        case 4: r = x; b = c; break;
        default: r = c; b = x; break;
    }
    return {r + m, g + m, b + m, 1.0f};
}

}  // namespace Platform
