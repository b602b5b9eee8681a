#pragma once
// The one exception type of the config tables: a table file that cannot be read, a key without a
// row, or an index query for a combination the data lacks. Loading never catches it; it reaches the
// code that asked for the table, which may ask again later (a failed table is not kept).
#include <cstddef>
#include <stdexcept>
#include <string>

namespace GameLogic {

enum class ConfigErrorKind {
    MissingFile,    // the loader found no file, or an empty one
    Serialization,  // a read ran past the end of the file
    NegativeCount,  // a row, list, array or map count below zero
    EmptyTable,     // a table the game needs rows from has none
    DuplicateKey,   // two rows, or two map entries, with one key
    KeyNotFound,    // Get with a key that has no row
    MissingIndex,   // an index query for a combination without rows
};
std::string ToText(ConfigErrorKind kind);

class ConfigError : public std::runtime_error {
public:
    static constexpr size_t NoOffset = static_cast<size_t>(-1);

    ConfigError(ConfigErrorKind kind, std::string table, size_t offset, const std::string& detail = {});
    // A failure whose message is given whole (the loader's "LoadByteBuf failed: " + file name).
    ConfigError(ConfigErrorKind kind, std::string table, std::string message);

    ConfigErrorKind Kind() const { return m_Kind; }
    const std::string& Table() const { return m_Table; }
    size_t Offset() const { return m_Offset; }  // byte offset in the file, NoOffset when none applies

private:
    ConfigErrorKind m_Kind;
    std::string m_Table;
    size_t m_Offset;
};

}  // namespace GameLogic
