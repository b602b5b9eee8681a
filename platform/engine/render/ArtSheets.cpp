/*
 * Keeps one process-wide table of sheets in which a sheet's id is its index, shared by image files
 * and composed pictures. A file enters through its PNG header alone, and its id or its refusal is
 * remembered by path. A composition enters by name and may take over a slot that an earlier
 * composition used, so a version per id tells the two pictures apart. Reset empties the table and
 * raises the generation, since ids then start again at 0.
 */
#include "platform/engine/render/ArtSheets.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <map>
#include <vector>

#include "platform/core/Log.h"

namespace Platform {

namespace {

struct State {
    std::vector<ArtSheet> Sheets;
    // Keyed by the path's generic string, so two spellings of one file count as two sheets.
    std::map<std::string, int> ByPath;
    std::map<std::string, bool> Refused;  // files already logged as unreadable
    std::map<std::string, int> Composed;  // composition name -> id
    std::deque<int> ComposedOrder;         // the ids of compositions, least recently composed first
    // Kept as long as Sheets, file sheets included, so that an id indexes both.
    std::vector<int> Versions;             // by id: bumped on each new composition of it
    int Generation = 0;
};

State& S() {
    static State state;
    return state;
}

// Reads four bytes, highest first: 00 00 02 80 gives 2 * 256 + 128 = 640. The cast through
// unsigned char matters where char is signed, as 0x80 would otherwise widen to 0xFFFFFF80 and
// overwrite the higher bytes. The caller makes sure that at + 3 is inside the string.
uint32_t BigEndian(const std::string& b, size_t at) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

}  // namespace

std::optional<std::pair<int, int>> ArtSheets::PngSize(const std::string& b) {
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    // The 24 bytes are the signature (8), the first chunk's length (4), its type (4), the width
    // (4) and the height (4). The size test comes first because BigEndian does not check bounds.
    if (b.size() < 24 || b.compare(0, 8, signature, 8) != 0 || b.compare(12, 4, "IHDR") != 0) return std::nullopt;
    uint32_t w = BigEndian(b, 16), h = BigEndian(b, 20);
    // Larger sides than any texture a renderer takes are as unusable as a broken header.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return std::nullopt;
    return std::make_pair(static_cast<int>(w), static_cast<int>(h));
}

std::optional<int> ArtSheets::Register(const std::filesystem::path& file) {
    State& s = S();
    std::string key = file.generic_string();
    if (auto it = s.ByPath.find(key); it != s.ByPath.end()) return it->second;
    // A refused path stays refused until Reset, even if the file appears later; this also keeps
    // the log to one line per file.
    if (s.Refused.count(key)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string header(24, '\0');
    if (in) in.read(header.data(), 24);
    // A short read sets the fail bit, so the string is cut to the bytes that arrived and PngSize
    // turns it down by length, not by the zero padding.
    header.resize(in ? 24 : static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
    auto size = PngSize(header);
    if (!size) {
        s.Refused[key] = true;
        Log::Error("Art sheet '{0}', line 1: {1}; its creatures and icons are drawn by the game.", key,
                   std::string(in.is_open() || std::filesystem::exists(file) ? "not a readable PNG image" : "missing"));
        return std::nullopt;
    }
    int id = static_cast<int>(s.Sheets.size());
    s.Sheets.push_back({file, size->first, size->second, false, nullptr});
    s.ByPath[key] = id;
    s.Versions.resize(s.Sheets.size(), 0);
    return id;
}

std::optional<int> ArtSheets::Compose(const std::string& name, int width, int height, ArtComposition composition) {
    // Checked before any state changes: a bad size leaves a picture already composed under this
    // name as it was.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Log::Error("Art picture '{0}': {1} x {2} pixels is no size a texture takes; it is drawn by the game.", name, width, height);
        return std::nullopt;
    }
    State& s = S();
    auto shared = std::make_shared<const ArtComposition>(std::move(composition));
    // Puts the new picture into an existing slot and makes it the most recently composed. It moves
    // from shared, so it may run once per call; both uses return at once.
    auto reuse = [&](int id) {
        ArtSheet& sheet = s.Sheets[static_cast<size_t>(id)];
        sheet.Path = name;
        sheet.Width = width;
        sheet.Height = height;
        sheet.Broken = false;
        sheet.Composition = std::move(shared);
        ++s.Versions[static_cast<size_t>(id)];
        // The id must be in the queue, since erasing the end iterator is undefined. That holds
        // because an id joins Composed and ComposedOrder together and later moves only within the
        // queue.
        s.ComposedOrder.erase(std::find(s.ComposedOrder.begin(), s.ComposedOrder.end(), id));
        s.ComposedOrder.push_back(id);
        return id;
    };
    if (auto it = s.Composed.find(name); it != s.Composed.end()) return reuse(it->second);
    // Every level has a ground of its own: past the cap the least recently composed picture gives
    // up its id (a backend drops its texture when the version moves), so long play keeps a few.
    if (s.ComposedOrder.size() >= MaxCompositions) {
        const int oldest = s.ComposedOrder.front();
        // The old name has to be read from the slot before reuse overwrites Path. With A, B, C, D
        // composed in that order, composing E drops the name A and gives its id to E.
        s.Composed.erase(s.Sheets[static_cast<size_t>(oldest)].Path.string());
        s.Composed[name] = oldest;
        return reuse(oldest);
    }
    int id = static_cast<int>(s.Sheets.size());
    s.Sheets.push_back({name, width, height, false, std::move(shared)});
    s.Composed[name] = id;
    s.ComposedOrder.push_back(id);
    s.Versions.resize(s.Sheets.size(), 0);
    return id;
}

int ArtSheets::CompositionVersion(int id) {
    const auto& versions = S().Versions;
    return id >= 0 && static_cast<size_t>(id) < versions.size() ? versions[static_cast<size_t>(id)] : 0;
}

// The pointer leads into the vector, so a later Register, Compose or Reset may invalidate it; hold
// the id instead.
const ArtSheet* ArtSheets::Get(int id) {
    if (id < 0 || id >= static_cast<int>(S().Sheets.size())) return nullptr;
    return &S().Sheets[static_cast<size_t>(id)];
}

void ArtSheets::MarkBroken(int id, const std::string& reason) {
    if (id < 0 || id >= static_cast<int>(S().Sheets.size())) return;
    ArtSheet& sheet = S().Sheets[static_cast<size_t>(id)];
    // The flag doubles as the record that the error was logged. Composing the picture again clears
    // it, so a new failure is logged anew.
    if (sheet.Broken) return;
    sheet.Broken = true;
    Log::Error("Art sheet '{0}', line 1: {1}; what it shows is drawn by the game.", sheet.Path.generic_string(), reason);
}

int ArtSheets::Count() { return static_cast<int>(S().Sheets.size()); }

int ArtSheets::Generation() { return S().Generation; }

void ArtSheets::Reset() {
    // Read before the state is replaced, as the fresh State would start again at 0 and the change
    // could go unnoticed.
    int generation = S().Generation + 1;
    S() = State{};
    S().Generation = generation;
}

}  // namespace Platform
