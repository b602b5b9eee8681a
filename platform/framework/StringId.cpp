/*
 * Interns names through a hash map from name to id and a vector from id to name, which Get grows
 * together.
 */
#include "platform/framework/StringId.h"

#include <unordered_map>
#include <vector>

namespace Platform {
namespace {

// Transparent hashing lets find take a string_view without building a std::string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

struct Table {
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> Ids;
    std::vector<std::string> Names{std::string()};  // index 0: no name
};

Table& Names() {
    static Table* table = new Table();  // never destroyed (exit order)
    return *table;
}

}  // namespace

int StringId::Get(std::string_view name) {
    Table& table = Names();
    auto found = table.Ids.find(name);
    if (found != table.Ids.end()) return found->second;
    // The size before the append is the new name's index; slot 0 is taken, so real ids start at 1.
    const int id = static_cast<int>(table.Names.size());
    table.Names.emplace_back(name);
    table.Ids.emplace(std::string(name), id);
    return id;
}

int StringId::Find(std::string_view name) {
    Table& table = Names();
    auto found = table.Ids.find(name);
    return found == table.Ids.end() ? 0 : found->second;
}

// The reference points into the vector, so a later Get that adds a name can end it.
const std::string& StringId::Name(int id) {
    Table& table = Names();
    if (id <= 0 || static_cast<size_t>(id) >= table.Names.size()) return table.Names[0];
    return table.Names[static_cast<size_t>(id)];
}

int StringId::Count() { return static_cast<int>(Names().Names.size()) - 1; }

}  // namespace Platform
