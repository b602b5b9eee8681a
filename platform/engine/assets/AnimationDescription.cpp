/*
 * Reads a line-based text of [section] headers and key=value lines into sections with frames per
 * direction. Parse walks the text once; a bad line adds an entry to Errors and reading goes on, so
 * a caller must look at Errors as well as the sections. Frames come either from frame lines or, in
 * a section without them, from a grid that is worked out when the section ends. Frame then looks
 * up one frame, and CheckBounds compares the frames with an image's size, which Parse does not
 * know.
 */
#include "platform/engine/assets/AnimationDescription.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace Platform {

namespace {

// Bounds that no real description comes near; beyond them a line is refused rather than letting a
// damaged file ask for huge tables.
constexpr int MaxFrames = 256;
constexpr int MaxDirections = 16;
constexpr int MaxPixels = 1 << 15;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The whole text must be one number: "12px", "+5" and empty text give nullopt.
std::optional<int> ParseInt(std::string_view s) {
    s = Trim(s);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

// A decimal integer at p (an optional minus, then digits) that fits an int; p moves past it.
// The same numbers as std::from_chars takes, written out: the library's general version was most
// of a description's parse.
bool ReadDecimal(const char*& p, const char* end, int& value) {
    const bool negative = p != end && *p == '-';
    const char* q = p + (negative ? 1 : 0);
    const char* digits = q;
    long long v = 0;
    for (; q != end && *q >= '0' && *q <= '9'; ++q) {
        v = v * 10 + (*q - '0');
        // The limit is 2147483648, the magnitude of the smallest int, so v cannot overflow however
        // many digits follow. The sign decides after the loop: -2147483648 passes, 2147483648 is
        // refused.
        if (v > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return false;
    }
    if (q == digits || (!negative && v > std::numeric_limits<int>::max())) return false;
    // Only a success changes value and p.
    value = static_cast<int>(negative ? -v : v);
    p = q;
    return true;
}

// Up to eight comma-separated integers, read in one pass without allocating (a frame line is
// eight; the files hold thousands of them). Each field may have blanks round it. More than eight
// give a size of nine: no key takes that many.
struct Ints {
    std::array<int, 8> Values{};
    size_t Count = 0;
    size_t size() const { return Count; }
    int operator[](size_t i) const { return Values[i]; }
};

std::optional<Ints> ParseInts(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    const char* p = s.data();
    const char* end = p + s.size();
    Ints out;
    while (true) {
        while (p != end && blank(*p)) ++p;
        int value = 0;
        if (!ReadDecimal(p, end, value)) return std::nullopt;
        while (p != end && blank(*p)) ++p;
        if (p != end && *p != ',') return std::nullopt;
        if (out.Count == out.Values.size()) {
            out.Count = out.Values.size() + 1;
            return out;
        }
        out.Values[out.Count++] = value;
        if (p == end) break;
        // Past the comma a number must follow, so "1,2," fails in ReadDecimal on the next turn.
        ++p;
    }
    return out;
}

// The grid keys of the section being read, which may come in any order; without HasSize the
// offsets and position place nothing.
struct Grid {
    int W = 0, H = 0, OffsetX = 0, OffsetY = 0, Position = 0;
    bool HasSize = false;
};

}  // namespace

std::optional<float> ParseAnimationDuration(std::string_view text) {
    text = Trim(text);
    // Milliseconds unless the text ends in a plain s: "533ms" and "533" give 0.533, "2s" gives 2.
    // The ms ending is tested first because it ends in s too.
    float scale = 0.001f;
    if (text.size() > 2 && text.substr(text.size() - 2) == "ms") {
        text.remove_suffix(2);
    } else if (text.size() > 1 && text.back() == 's') {
        text.remove_suffix(1);
        scale = 1.0f;
    }
    auto v = ParseInt(text);
    if (!v || *v < 0) return std::nullopt;
    return static_cast<float>(*v) * scale;
}

// Tries the asked direction first, then takes the first other one that has this frame: with only
// direction 0 filled, direction 5 gets direction 0's frame. Frames without a size count as
// missing.
std::optional<AnimationFrame> AnimationSection::Frame(int index, int direction) const {
    auto pick = [&](const std::vector<AnimationFrame>& frames) -> std::optional<AnimationFrame> {
        if (index < 0 || index >= static_cast<int>(frames.size())) return std::nullopt;
        const AnimationFrame& f = frames[static_cast<size_t>(index)];
        if (f.W <= 0 || f.H <= 0) return std::nullopt;
        return f;
    };
    if (auto it = Directions.find(direction); it != Directions.end()) {
        if (auto f = pick(it->second)) return f;
    }
    for (const auto& [dir, frames] : Directions) {
        if (auto f = pick(frames)) return f;
    }
    return std::nullopt;
}

const AnimationSection* AnimationDescription::Find(std::string_view name) const {
    for (const auto& s : Sections) {
        if (s.Name == name) return &s;
    }
    return nullptr;
}

// Collects an error for each frame outside rather than stopping at the first. The right and bottom
// edges are exclusive: x 64 with width 64 fits an image 128 wide, x 65 does not.
bool AnimationDescription::CheckBounds(const AnimationSection& section, int imageWidth, int imageHeight,
                                       std::vector<AnimationDescriptionError>& errors) const {
    bool ok = true;
    for (const auto& [dir, frames] : section.Directions) {
        // The at call throws when the direction is absent, so FrameLines must have the same
        // directions and lengths as Directions; Parse fills the two side by side.
        const auto& lines = section.FrameLines.at(dir);
        for (size_t i = 0; i < frames.size(); ++i) {
            const AnimationFrame& f = frames[i];
            if (f.W <= 0) continue;
            // Widened so that no sum of two in-range values overflows.
            long long right = static_cast<long long>(f.X) + f.W, bottom = static_cast<long long>(f.Y) + f.H;
            if (f.X < 0 || f.Y < 0 || right > imageWidth || bottom > imageHeight) {
                errors.push_back({lines[i], "frame " + std::to_string(i) + " of direction " + std::to_string(dir) +
                                                " lies outside the image (" + std::to_string(imageWidth) + "x" +
                                                std::to_string(imageHeight) + ")"});
                ok = false;
            }
        }
    }
    return ok;
}

AnimationDescription AnimationDescription::Parse(std::string_view text) {
    AnimationDescription d;
    AnimationSection* section = nullptr;
    Grid grid;
    struct DirectionTables {
        std::vector<AnimationFrame>* Frames = nullptr;
        std::vector<int>* Lines = nullptr;
    };
    // Pointers into the current section's tables; they rely on a direction's lists keeping their
    // address while other directions are added.
    std::array<DirectionTables, MaxDirections> directions{};
    auto fail = [&](int line, std::string message) { d.Errors.push_back({line, std::move(message)}); };
    // A grid section's frames are placed once the section is complete.
    auto finishGrid = [&]() {
        // Explicit frame lines win: once the section has any direction, the grid is ignored.
        if (!section || !grid.HasSize || !section->Directions.empty()) return;
        for (int dir = 0; dir < 8; ++dir) {
            auto& frames = section->Directions[dir];
            auto& lines = section->FrameLines[dir];
            for (int i = 0; i < section->FrameCount; ++i) {
                // Each direction is a row and each frame a column: with position 4 and size
                // 128x64, frame 1 of direction 2 lands at x = 5 * 128 = 640, y = 2 * 64 = 128.
                long long x = static_cast<long long>(grid.Position + i) * grid.W;
                long long y = static_cast<long long>(dir) * grid.H;
                // x only grows along the row, so later frames would be too far out as well; the
                // lists then end up shorter than FrameCount.
                if (x > MaxPixels || y > MaxPixels) break;
                frames.push_back({static_cast<int>(x), static_cast<int>(y), grid.W, grid.H, grid.OffsetX, grid.OffsetY});
                // A grid frame has no line of its own, so its errors point to the section header.
                lines.push_back(section->Line);
            }
        }
    };
    int lineNo = 0;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trim(text.substr(at, end - at));
        at = end + 1;
        // Counted before blank and comment lines are skipped, so errors name the real line of the
        // text.
        ++lineNo;
        if (line.empty() || line.front() == '#') {
            if (end == text.size()) break;
            continue;
        }
        if (line.front() == '[') {
            if (line.back() != ']' || line.size() < 3) {
                fail(lineNo, "a section header is not closed");
                section = nullptr;
            } else {
                // This must come before grid and section are replaced, and before push_back, which
                // may move the sections and leave the old pointer dangling.
                finishGrid();
                grid = Grid{};
                // Otherwise the new section's frame lines would go into the previous section's
                // tables.
                directions = {};
                d.Sections.push_back({});
                section = &d.Sections.back();
                section->Name = std::string(line.substr(1, line.size() - 2));
                section->Line = lineNo;
            }
            if (end == text.size()) break;
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            fail(lineNo, "not a key=value line");
            if (end == text.size()) break;
            continue;
        }
        std::string_view key = Trim(line.substr(0, eq));
        std::string_view value = Trim(line.substr(eq + 1));
        if (!section) {
            if (key == "image") {
                d.Image = std::string(value);
                d.ImageLine = lineNo;
            }
            // Other header keys (render sizes of the whole file, blend modes) do not matter here.
        } else if (key == "frames") {
            auto n = ParseInt(value);
            if (!n || *n < 1 || *n > MaxFrames) fail(lineNo, "frames is not a count from 1 to 256");
            else section->FrameCount = *n;
        } else if (key == "duration") {
            auto s = ParseAnimationDuration(value);
            if (!s) fail(lineNo, "duration is not a time such as 533ms");
            else section->Duration = *s;
        } else if (key == "type") {
            if (value == "looped") section->Playback = AnimationPlayback::Looped;
            else if (value == "play_once") section->Playback = AnimationPlayback::PlayOnce;
            else if (value == "back_forth") section->Playback = AnimationPlayback::BackForth;
            else fail(lineNo, "type is not looped, play_once or back_forth");
        } else if (key == "frame") {
            auto v = ParseInts(value);
            if (!v || v->size() != 8) {
                fail(lineNo, "frame is not index,direction,x,y,w,h,offset_x,offset_y");
            } else {
                const auto& f = *v;
                int index = f[0], dir = f[1];
                bool inRange = index >= 0 && index < MaxFrames && dir >= 0 && dir < MaxDirections;
                // Widened first, since the absolute value of the smallest int does not fit an int.
                // Negative x and y pass here and are left to CheckBounds; width and height must be
                // positive.
                for (int k = 2; k < 8; ++k) inRange = inRange && std::abs(static_cast<long long>(f[k])) <= MaxPixels;
                if (!inRange || f[4] <= 0 || f[5] <= 0) {
                    fail(lineNo, "frame has an index, direction or size out of range");
                } else {
                    // The section's tables of this direction, looked up once per section, not per line.
                    DirectionTables& tables = directions[static_cast<size_t>(dir)];
                    if (!tables.Frames) {
                        tables.Frames = &section->Directions[dir];
                        tables.Lines = &section->FrameLines[dir];
                        const size_t expected = static_cast<size_t>(std::max(section->FrameCount, index + 1));
                        tables.Frames->reserve(expected);
                        tables.Lines->reserve(expected);
                    }
                    auto& frames = *tables.Frames;
                    auto& lines = *tables.Lines;
                    if (frames.size() <= static_cast<size_t>(index)) {
                        frames.resize(static_cast<size_t>(index) + 1);
                        lines.resize(static_cast<size_t>(index) + 1, 0);
                    }
                    // A repeated index and direction overwrites the earlier line's frame.
                    frames[static_cast<size_t>(index)] = {f[2], f[3], f[4], f[5], f[6], f[7]};
                    lines[static_cast<size_t>(index)] = lineNo;
                }
            }
        } else if (key == "render_size" || key == "render_offset") {
            auto v = ParseInts(value);
            bool size = key == "render_size";
            if (!v || v->size() != 2 || std::abs((*v)[0]) > MaxPixels || std::abs((*v)[1]) > MaxPixels ||
                (size && ((*v)[0] <= 0 || (*v)[1] <= 0))) {
                fail(lineNo, std::string(key) + " is not two numbers");
            } else if (size) {
                grid.W = (*v)[0];
                grid.H = (*v)[1];
                grid.HasSize = true;
            } else {
                grid.OffsetX = (*v)[0];
                grid.OffsetY = (*v)[1];
            }
        } else if (key == "position") {
            auto n = ParseInt(value);
            if (!n || *n < 0 || *n > MaxFrames) fail(lineNo, "position is not a frame number");
            else grid.Position = *n;
        }
        // Unknown keys (active_frame and the like) are the engine's business, not ours.
        if (end == text.size()) break;
    }
    // The last section has no header after it to trigger this.
    finishGrid();
    if (d.Image.empty()) fail(1, "the description names no image");
    for (const auto& s : d.Sections) {
        // Checked at the end, since the frames key may stand anywhere in its section.
        if (s.FrameCount == 0) fail(s.Line, "section [" + s.Name + "] has no frames count");
    }
    return d;
}

}  // namespace Platform
