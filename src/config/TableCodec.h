#pragma once
// The table compiler and dumper: JSON sources (content/tables/<table class>.json, an array of row
// objects by field name) to table files and back, plus the reference and class-name checks. Both
// directions walk the rows' own field lists, and the dumper decodes with the game's reader.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/config/ConfigFields.h"
#include "src/config/ConfigReader.h"

namespace GameLogic {

class Tables;

// A fault in a source file, named by file, row index, key and field.
struct SourceProblem {
    std::string File;
    int Row = -1;         // -1: the file as a whole
    std::string Key;      // the row's key as written, when known
    std::string Field;    // the field (with a path into it: "EquipDropRate.Legend", "SkillValues[2]")
    std::string Message;
    std::string ToText() const;
};

// A row field that names a row of another table (or of its own).
struct RowReference {
    int Row = -1;
    std::string Key;
    std::string Field;
    std::string Table;  // the table class named
    int64_t Value = 0;
};

struct CompiledTable {
    std::string TableClass;
    std::string FileName;
    std::vector<uint8_t> Bytes;
    std::vector<int64_t> Keys;
    std::vector<RowReference> References;
};

struct TableCodecInfo {
    const char* TableClass;
    std::string FileName;
    // Rows (a JSON array) to a table file; problems are appended, and the bytes are only meaningful
    // when none were.
    CompiledTable (*Compile)(const nlohmann::ordered_json& rows, const std::string& file,
                             std::vector<SourceProblem>& problems);
    // A table file to its rows in the source form; throws ConfigError when the file does not load.
    nlohmann::ordered_json (*Dump)(ConfigReader& reader);
    // The source form of a row with every field at its default value (a template for fixtures).
    nlohmann::ordered_json (*DefaultRow)();
};

// The 28 tables in slot order.
const std::vector<TableCodecInfo>& AllTableCodecs();
const TableCodecInfo* FindTableCodec(std::string_view tableClass);

// Parses a source text, reporting syntax errors and duplicate object keys (which JSON parsers
// would otherwise drop silently).
std::optional<nlohmann::ordered_json> ParseTableSource(const std::string& text, const std::string& file,
                                                       std::vector<SourceProblem>& problems);

// Compiles every table from SRC_DIR/<table class>.json (a missing source gives an empty table),
// checks the references between them, and writes OUT_DIR/<file name> only when there is no problem.
std::vector<SourceProblem> BuildTables(const std::filesystem::path& sourceDir, const std::filesystem::path& outDir);

// In-memory compile of a set of sources (table class -> JSON rows), references checked; for tests
// and benchmarks. The result maps file names to bytes.
std::vector<SourceProblem> CompileSources(const std::vector<std::pair<std::string, nlohmann::ordered_json>>& sources,
                                          std::vector<CompiledTable>& out);

// The bytes of a table file from the JSON array of its rows (a problem throws std::runtime_error
// with the problems' texts). For tests and fixtures.
std::vector<uint8_t> CompileRowsOrThrow(std::string_view tableClass, const nlohmann::ordered_json& rows);

// ---- Checks over loaded tables ---------------------------------------------------------------------

struct LoadedReference {
    std::string Table;  // the table holding the row
    std::string Key;
    std::string Field;
    std::string Target;  // the table class named
    int64_t Value = 0;
    bool Found = false;
};
struct LoadedClassName {
    std::string Table;
    std::string Key;
    std::string Field;
    std::string ClassName;
};

// Loads every table through the container and lists each reference (with whether its row exists)
// and each non-empty class-name column. A table that fails to load throws its ConfigError.
std::vector<LoadedReference> CollectReferences(Tables& tables);
std::vector<LoadedClassName> CollectClassNames(Tables& tables);

// ---- Visitors over one value's reference fields -----------------------------------------------------

template <class T, class F>
void ForEachReferenceValue(const FieldInfo& info, const T& value, std::string path, F& f);

template <class F>
struct ConfigRefVisitor {
    F& Fn;
    std::string Prefix;
    template <class T>
    void operator()(const FieldInfo& info, const T& value) {
        ForEachReferenceValue(info, value, Prefix + info.Name, Fn);
    }
};

// Calls f(path, target table, value) for each non-zero id a value names.
template <class T, class F>
void ForEachReferenceValue(const FieldInfo& info, const T& value, std::string path, F& f) {
    if constexpr (std::is_same_v<T, int32_t> || std::is_enum_v<T>) {
        if (info.RefTable && static_cast<int64_t>(value) != 0) f(path, info.RefTable, static_cast<int64_t>(value));
    } else if constexpr (IsConfigVector<T>::value) {
        for (size_t i = 0; i < value.size(); ++i)
            ForEachReferenceValue(info, value[i], path + "[" + std::to_string(i) + "]", f);
    } else if constexpr (IsConfigMap<T>::value || std::is_same_v<T, std::string> || std::is_same_v<T, bool> ||
                         std::is_same_v<T, float>) {
    } else {
        ConfigRefVisitor<F> visitor{f, path + "."};
        T::Fields(value, visitor);
    }
}

template <class Row, class F>
void ForEachReference(const Row& row, F&& f) {
    ConfigRefVisitor<F> visitor{f, ""};
    Row::Fields(row, visitor);
}

}  // namespace GameLogic
