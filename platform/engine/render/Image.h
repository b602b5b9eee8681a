#pragma once
// Pixels read back from a render: RGBA, 8 bits each, rows from the top.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace Platform {

struct Pixel {
    uint8_t R = 0, G = 0, B = 0, A = 0;
    bool operator==(const Pixel&) const = default;
};

struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<Pixel> Pixels;  // Width * Height, row by row

    bool Empty() const { return Pixels.empty(); }
    // A pixel; transparent black outside the image.
    Pixel At(int x, int y) const {
        if (x < 0 || y < 0 || x >= Width || y >= Height) return {};
        return Pixels[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)];
    }
};

}  // namespace Platform
