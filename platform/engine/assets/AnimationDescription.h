#pragma once
// The packaged art set's animation descriptions: plain text naming one sheet image and, in
// [sections], the animations cut from it:
//   image=images/enemies/skeleton.png
//   [stance]
//   frames=4
//   duration=533ms
//   type=back_forth
//   frame=index,direction,x,y,w,h,offset_x,offset_y
// A section may instead lay its frames out in a grid (render_size=w,h, render_offset=x,y and
// position=n: frame i of direction d at x = (n + i) * w, y = d * h).
// Parsing never throws: what cannot be read is reported with its line and left out, so the rest
// of the description still serves.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class AnimationPlayback { Looped, PlayOnce, BackForth };

struct AnimationFrame {
    int X = 0, Y = 0, W = 0, H = 0;  // the cell in the sheet, pixels
    int OffsetX = 0, OffsetY = 0;    // the anchor (the creature's feet) inside the cell
};

struct AnimationSection {
    std::string Name;
    int Line = 0;        // where the section starts
    int FrameCount = 0;  // frames=
    float Duration = 0;  // seconds, duration=
    AnimationPlayback Playback = AnimationPlayback::PlayOnce;
    // Frames by direction, then by index; a frame never given has W == 0.
    std::map<int, std::vector<AnimationFrame>> Directions;
    std::map<int, std::vector<int>> FrameLines;  // the line each frame was given on, same shape

    // The frame of that index in that direction, else in the lowest direction that has it.
    std::optional<AnimationFrame> Frame(int index, int direction) const;
};

struct AnimationDescriptionError {
    int Line = 0;
    std::string Message;
};

struct AnimationDescription {
    std::string Image;  // relative to the package folder
    int ImageLine = 0;
    std::vector<AnimationSection> Sections;
    std::vector<AnimationDescriptionError> Errors;

    const AnimationSection* Find(std::string_view name) const;
    // Frames lying outside an image of that size, reported as errors (with their lines); false when
    // any frame of the section does not fit.
    bool CheckBounds(const AnimationSection& section, int imageWidth, int imageHeight,
                     std::vector<AnimationDescriptionError>& errors) const;

    static AnimationDescription Parse(std::string_view text);
};

// A duration as the descriptions write it: "533ms", "1s", or bare milliseconds; nullopt when not.
std::optional<float> ParseAnimationDuration(std::string_view text);

}  // namespace Platform
