/*
 * Compiles JSON sources of config tables into the bytes of the table files, and dumps table files
 * back to JSON. Both directions walk the Fields list of a row type through small visitors, so a
 * field added there is written, parsed and dumped without new code here. BuildTables reads a
 * folder, ParseTableSource refuses repeated keys, and CompileSources compiles each table before it
 * checks references between tables. Source problems gather in one shared list, so a run can report
 * many at once, and files are written when that list is empty. The last functions collect
 * references and class names from loaded tables.
 */
#include "src/config/TableCodec.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "src/config/ConfigTables.h"
#include "src/config/TableList.h"
#include "src/config/Tables.h"

namespace GameLogic {

using Json = nlohmann::ordered_json;

// Parts that are not known are left out, and a negative Row stands for the file as a whole. Row 3
// with key 12 reads "A.json: row 3 (key 12): field Id: missing field".
std::string SourceProblem::ToText() const {
    std::string text = File;
    if (Row >= 0) text += ": row " + std::to_string(Row);
    if (!Key.empty()) text += " (key " + Key + ")";
    if (!Field.empty()) text += ": field " + Field;
    text += ": " + Message;
    return text;
}

namespace {

// ---- Writing the file form ------------------------------------------------------------------------

void WriteCompactUInt(std::vector<uint8_t>& out, uint32_t value) {
    // The leading one bits of the first byte tell how many bytes follow, and the value is stored
    // high byte first. 300 is 0x12C, so it becomes 0x81 0x2C.
    if (value < 0x80) {
        out.push_back(static_cast<uint8_t>(value));
    } else if (value < 0x4000) {
        out.push_back(static_cast<uint8_t>(0x80 | (value >> 8)));
        out.push_back(static_cast<uint8_t>(value));
    } else if (value < 0x200000) {
        out.push_back(static_cast<uint8_t>(0xC0 | (value >> 16)));
        out.push_back(static_cast<uint8_t>(value >> 8));
        out.push_back(static_cast<uint8_t>(value));
    } else if (value < 0x10000000) {
        out.push_back(static_cast<uint8_t>(0xE0 | (value >> 24)));
        out.push_back(static_cast<uint8_t>(value >> 16));
        out.push_back(static_cast<uint8_t>(value >> 8));
        out.push_back(static_cast<uint8_t>(value));
    } else {
        // Here the first byte is a bare marker and all 32 bits follow, so every uint32_t fits.
        out.push_back(0xF0);
        out.push_back(static_cast<uint8_t>(value >> 24));
        out.push_back(static_cast<uint8_t>(value >> 16));
        out.push_back(static_cast<uint8_t>(value >> 8));
        out.push_back(static_cast<uint8_t>(value));
    }
}

// Declared ahead because WriteVisitor calls it for each field and it calls the visitor for nested
// records.
template <class T>
void WriteValue(std::vector<uint8_t>& out, const T& value);

// The field name is ignored: the file holds bare values, and a reader can tell them apart by their
// order alone.
struct WriteVisitor {
    std::vector<uint8_t>& Out;
    template <class T>
    void operator()(const FieldInfo&, const T& value) { WriteValue(Out, value); }
};

// The type picks the branch at compile time. A type that matches none of the tests is taken as a
// nested record and must have a Fields function.
template <class T>
void WriteValue(std::vector<uint8_t>& out, const T& value) {
    if constexpr (std::is_same_v<T, int32_t>) {
        // Negative numbers turn into large unsigned ones and take the longest form: -1 is written
        // as F0 FF FF FF FF.
        WriteCompactUInt(out, static_cast<uint32_t>(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        out.push_back(value ? 1 : 0);
    } else if constexpr (std::is_same_v<T, float>) {
        uint32_t bits = std::bit_cast<uint32_t>(value);
        // The low byte goes first whatever the byte order of the machine: 1.0f is 0x3F800000 and
        // becomes 00 00 80 3F.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    } else if constexpr (std::is_same_v<T, std::string>) {
        // The length counts bytes, not characters.
        WriteCompactUInt(out, static_cast<uint32_t>(value.size()));
        out.insert(out.end(), value.begin(), value.end());
    } else if constexpr (std::is_enum_v<T>) {
        WriteCompactUInt(out, static_cast<uint32_t>(value));
    } else if constexpr (IsConfigVector<T>::value) {
        WriteCompactUInt(out, static_cast<uint32_t>(value.size()));
        for (const auto& item : value) WriteValue(out, item);
    } else if constexpr (IsConfigMap<T>::value) {
        // The count of entries comes first, then each key directly followed by its value.
        WriteCompactUInt(out, static_cast<uint32_t>(value.size()));
        for (const auto& [k, v] : value) {
            WriteValue(out, k);
            WriteValue(out, v);
        }
    } else {
        WriteVisitor visitor{out};
        T::Fields(value, visitor);
    }
}

// ---- The source form ------------------------------------------------------------------------------

// Floats as their shortest round-trip text, carried in a double that prints the same way.
double FloatForJson(float value) {
    // Widening 0.1f straight to double would print as 0.10000000149011612. Going through the
    // shortest text "0.1" gives the double that prints as 0.1, and casting it back to float gives
    // the same float.
    char buffer[32];
    auto res = std::to_chars(buffer, buffer + sizeof buffer, value);
    double d = 0;
    std::from_chars(buffer, res.ptr, d);
    return d;
}

template <class T>
Json ToJson(const T& value);

// Json is the ordered kind, so the keys of an object keep the order in which Fields names them.
struct ToJsonVisitor {
    Json& Out;
    template <class T>
    void operator()(const FieldInfo& info, const T& value) { Out[info.Name] = ToJson(value); }
};

template <class T>
Json ToJson(const T& value) {
    if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(FloatForJson(value));
    } else if constexpr (std::is_enum_v<T>) {
        std::string_view name = Platform::EnumToName(value);
        // A value without a name is kept as its number, which ParseEnum accepts, so a dump can be
        // compiled again.
        if (name.empty()) return Json(static_cast<int32_t>(value));
        return Json(std::string(name));
    } else if constexpr (IsConfigVector<T>::value) {
        Json array = Json::array();
        for (const auto& item : value) array.push_back(ToJson(item));
        return array;
    } else if constexpr (IsConfigMap<T>::value) {
        Json object = Json::object();
        // JSON allows only texts as object keys, so the enum key is turned into text here and
        // parsed back in FromJson.
        for (const auto& [k, v] : value) object[Platform::EnumToText(k)] = ToJson(v);
        return object;
    } else {
        Json object = Json::object();
        ToJsonVisitor visitor{object};
        T::Fields(value, visitor);
        return object;
    }
}

// Where a value of a source lies, for its problems.
struct SourceContext {
    const std::string& File;
    int Row;
    std::string Key;
    // The list is shared by all rows and tables of a run. CompileTable compares its size before
    // and after a row to learn whether that row failed.
    std::vector<SourceProblem>& Problems;
    void Report(const std::string& field, const std::string& message) {
        Problems.push_back(SourceProblem{File, Row, Key, field, message});
    }
};

std::string KindOf(const Json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a bool";
    // This test has to come before is_number, which is true for integers as well.
    if (j.is_number_integer()) return "an integer";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a text";
    if (j.is_array()) return "an array";
    return "an object";
}

template <class T>
void FromJson(const Json& j, T& out, const std::string& path, SourceContext& ctx);

// Returns false after reporting a problem, so the map branch of FromJson can skip the entry.
template <class T>
bool ParseEnum(const Json& j, T& out, const std::string& path, SourceContext& ctx) {
    if (j.is_number_integer()) {
        // A number need not belong to a named member; it only has to fit in 32 bits.
        int64_t v = j.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
            ctx.Report(path, "enum value out of range");
            return false;
        }
        out = static_cast<T>(static_cast<int32_t>(v));
        return true;
    }
    if (j.is_string()) {
        if (Platform::EnumFromText(j.get<std::string>(), out)) return true;
        ctx.Report(path, "unknown enum member \"" + j.get<std::string>() + "\"");
        return false;
    }
    ctx.Report(path, "expected an enum member name or number, found " + KindOf(j));
    return false;
}

struct FromJsonVisitor {
    const Json& Object;
    std::string Prefix;
    SourceContext& Ctx;
    std::set<std::string> Known;
    template <class T>
    void operator()(const FieldInfo& info, T& value) {
        // Each declared name is noted, found or not, so that FromRecordJson can tell which source
        // keys belong to no field.
        Known.insert(info.Name);
        auto it = Object.find(info.Name);
        if (it == Object.end()) {
            // Every field is required; none falls back silently to its default.
            Ctx.Report(Prefix + info.Name, "missing field");
            return;
        }
        FromJson(*it, value, Prefix + info.Name, Ctx);
    }
};

template <class T>
void FromRecordJson(const Json& j, T& out, const std::string& prefix, SourceContext& ctx) {
    // The caller must have checked that j is an object. First the declared fields are looked up,
    // then the source keys are checked against them, so a misspelt name gives two problems: one
    // missing field and one unknown field.
    FromJsonVisitor visitor{j, prefix, ctx, {}};
    T::Fields(out, visitor);
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!visitor.Known.count(it.key())) ctx.Report(prefix + it.key(), "unknown field");
}

// A bad value is reported under its path and parsing goes on, so later fields are still checked.
// The output may then be partly filled, which does no harm because CompileTable drops a row with
// problems.
template <class T>
void FromJson(const Json& j, T& out, const std::string& path, SourceContext& ctx) {
    if constexpr (std::is_same_v<T, int32_t>) {
        if (!j.is_number_integer()) return ctx.Report(path, "expected an integer, found " + KindOf(j));
        // Unsigned numbers are compared as unsigned, since one above the int64_t range would wrap
        // if read as signed. 3000000000 is refused here.
        if (j.is_number_unsigned() ? j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                                   : (j.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                      j.get<int64_t>() > std::numeric_limits<int32_t>::max()))
            return ctx.Report(path, "integer out of the 32-bit range");
        out = static_cast<int32_t>(j.get<int64_t>());
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return ctx.Report(path, "expected true or false, found " + KindOf(j));
        out = j.get<bool>();
    } else if constexpr (std::is_same_v<T, float>) {
        if (!j.is_number()) return ctx.Report(path, "expected a number, found " + KindOf(j));
        double d = j.get<double>();
        // The test is made on the double, before the cast: 1e39 is finite there but has no float
        // value.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            return ctx.Report(path, "number out of the float range");
        out = static_cast<float>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return ctx.Report(path, "expected a text, found " + KindOf(j));
        out = j.get<std::string>();
    } else if constexpr (std::is_enum_v<T>) {
        ParseEnum(j, out, path, ctx);
    } else if constexpr (IsConfigVector<T>::value) {
        if (!j.is_array()) return ctx.Report(path, "expected an array, found " + KindOf(j));
        out.resize(j.size());
        // Paths grow with the nesting, so the field Value in the third element of a list A is
        // reported as A[2].Value.
        for (size_t i = 0; i < j.size(); ++i) FromJson(j[i], out[i], path + "[" + std::to_string(i) + "]", ctx);
    } else if constexpr (IsConfigMap<T>::value) {
        if (!j.is_object()) return ctx.Report(path, "expected an object keyed by member name, found " + KindOf(j));
        out.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string entryPath = path + "." + it.key();
            typename T::key_type key{};
            // Object keys are texts, so the key is wrapped as a JSON text to go through the same
            // parser as enum values. An entry with a bad key is skipped and its value is not
            // looked at.
            if (!ParseEnum(Json(it.key()), key, entryPath, ctx)) continue;
            typename T::mapped_type value{};
            FromJson(it.value(), value, entryPath, ctx);
            // insert leaves an existing entry alone, so two spellings of one member are reported
            // instead of one replacing the other.
            if (!out.insert({key, std::move(value)}).second) ctx.Report(entryPath, "duplicate key");
        }
    } else {
        if (!j.is_object()) return ctx.Report(path, "expected an object, found " + KindOf(j));
        FromRecordJson(j, out, path + ".", ctx);
    }
}

// The text serves messages only, so a missing key gives an empty text rather than a problem. A
// number is shown as written in JSON, such as 12.
std::string KeyText(const Json& row, const char* keyField) {
    if (!row.is_object()) return {};
    auto it = row.find(keyField);
    if (it == row.end()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

struct FirstFieldVisitor {
    const char* Name = nullptr;
    template <class T>
    void operator()(const FieldInfo& info, const T&) {
        // Later fields find Name already set and change nothing.
        if (!Name) Name = info.Name;
    }
};

// The name of a row type's first field (its key).
template <class Row>
const char* KeyFieldName() {
    FirstFieldVisitor first;
    // The default row exists because Fields needs an object to walk; its values are not used.
    Row row;
    Row::Fields(static_cast<const Row&>(row), first);
    return first.Name;
}

// Compiles one table and reports its problems. Bytes form a usable file only when no problem was
// added, since the row count is written before the rows are checked; BuildTables and
// CompileRowsOrThrow discard them otherwise.
template <class Table>
CompiledTable CompileTable(const Json& rows, const std::string& file, std::vector<SourceProblem>& problems) {
    using Row = typename Table::RowType;
    CompiledTable result;
    result.TableClass = Table::TableName;
    result.FileName = Table::FileName();
    if (!rows.is_array()) {
        problems.push_back(SourceProblem{file, -1, {}, {}, "expected an array of row objects"});
        return result;
    }
    const char* keyField = KeyFieldName<Row>();
    // Maps each key to the row that used it first, which the message about a duplicate names.
    std::map<int64_t, int> keys;
    std::vector<uint8_t>& out = result.Bytes;
    WriteCompactUInt(out, static_cast<uint32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const Json& source = rows[i];
        SourceContext ctx{file, static_cast<int>(i), KeyText(source, keyField), problems};
        if (!source.is_object()) {
            ctx.Report({}, "expected a row object, found " + KindOf(source));
            continue;
        }
        Row row;
        size_t before = problems.size();
        FromRecordJson(source, row, "", ctx);
        // A row with any problem is left out whole, along with its key and references.
        if (problems.size() != before) continue;
        // Integer and enum keys are both widened to int64_t, so keys and references of all tables
        // can be compared.
        int64_t key = static_cast<int64_t>(row.Key());
        auto [it, added] = keys.emplace(key, static_cast<int>(i));
        if (!added) {
            ctx.Report(keyField, "duplicate key (also row " + std::to_string(it->second) + ")");
            continue;
        }
        result.Keys.push_back(key);
        // References are just collected here, because the table they name may not be compiled yet;
        // CheckReferences tests them later.
        ForEachReference(row, [&](const std::string& path, const char* table, int64_t value) {
            result.References.push_back(RowReference{static_cast<int>(i), ctx.Key, path, table, value});
        });
        WriteValue(out, row);
    }
    return result;
}

template <class Table>
Json DumpTable(ConfigReader& reader) {
    // The table is built from the reader, so a dump goes through the same loading code as other
    // uses of the table class.
    Table table(reader);
    Json rows = Json::array();
    for (const auto* row : table.DataList()) rows.push_back(ToJson(*row));
    return rows;
}

// The result has each field at its default value, so no field that FromRecordJson asks for is
// missing from it.
template <class Table>
Json DefaultRow() {
    typename Table::RowType row;
    return ToJson(row);
}

// Runs after all tables are compiled. A row that failed has no entry in Keys, so references to it
// are reported too. files must hold every compiled table, as at() throws on a missing name.
void CheckReferences(const std::vector<CompiledTable>& tables, const std::map<std::string, std::string>& files,
                     std::vector<SourceProblem>& problems) {
    std::map<std::string, std::set<int64_t>> keys;
    for (const auto& t : tables) keys[t.TableClass].insert(t.Keys.begin(), t.Keys.end());
    for (const auto& t : tables)
        for (const auto& ref : t.References)
            if (!keys[ref.Table].count(ref.Value))
                problems.push_back(SourceProblem{files.at(t.TableClass), ref.Row, ref.Key, ref.Field,
                                                 "names " + std::to_string(ref.Value) + ", which has no row in " +
                                                     ref.Table});
}

}  // namespace

const std::vector<TableCodecInfo>& AllTableCodecs() {
    // Built on the first call and not changed afterwards, so the pointers that FindTableCodec
    // returns stay valid.
    static const std::vector<TableCodecInfo> codecs = {
#define EMBERHOLD_TABLE_CODEC(TableClass, RowType) \
    TableCodecInfo{#TableClass, TableClass::FileName(), &CompileTable<TableClass>, &DumpTable<TableClass>, \
                   &DefaultRow<TableClass>},
        EMBERHOLD_CONFIG_TABLES(EMBERHOLD_TABLE_CODEC)
#undef EMBERHOLD_TABLE_CODEC
    };
    return codecs;
}

// Returns nullptr for an unknown name; the comparison is exact, including case.
const TableCodecInfo* FindTableCodec(std::string_view tableClass) {
    for (const auto& codec : AllTableCodecs())
        if (codec.TableClass == tableClass) return &codec;
    return nullptr;
}

std::optional<Json> ParseTableSource(const std::string& text, const std::string& file,
                                     std::vector<SourceProblem>& problems) {
    // Each open object keeps the keys seen so far; rows are the objects directly inside the array.
    std::vector<std::set<std::string>> open;
    // Starts at -1, so the first row object becomes row 0 and a repeated key outside any row is
    // reported for the file as a whole.
    int row = -1;
    // A flag of its own is needed because problems may already hold entries from other files.
    bool duplicate = false;
    // The parser accepts a repeated key and keeps one value, so repeats have to be caught while it
    // reads. Keys are compared within their own object, so two rows may both have an Id.
    auto callback = [&](int depth, nlohmann::json::parse_event_t event, Json& parsed) {
        using E = nlohmann::json::parse_event_t;
        if (event == E::object_start) {
            // Depth 1 means directly inside the outer array; objects nested in a row lie deeper
            // and do not count as rows.
            if (depth == 1) ++row;
            open.emplace_back();
        } else if (event == E::object_end) {
            if (!open.empty()) open.pop_back();
        } else if (event == E::key && !open.empty()) {
            std::string key = parsed.get<std::string>();
            if (!open.back().insert(key).second) {
                duplicate = true;
                problems.push_back(SourceProblem{file, row, {}, key, "the same key is written twice"});
            }
        }
        // Returning true keeps the parsed value; false would remove it from the result.
        return true;
    };
    try {
        Json result = Json::parse(text, callback);
        if (duplicate) return std::nullopt;
        return result;
    } catch (const nlohmann::json::exception& e) {
        // A syntax error ends the parse, so it is reported for the file, without a row.
        problems.push_back(SourceProblem{file, -1, {}, {}, std::string("not valid JSON: ") + e.what()});
        return std::nullopt;
    }
}

// Walks the codec list rather than the sources, so out holds one entry for each known table, in
// list order, whatever the order of the sources.
std::vector<SourceProblem> CompileSources(const std::vector<std::pair<std::string, Json>>& sources,
                                          std::vector<CompiledTable>& out) {
    std::vector<SourceProblem> problems;
    std::map<std::string, std::string> files;
    out.clear();
    for (const auto& codec : AllTableCodecs()) {
        std::string file = std::string(codec.TableClass) + ".json";
        files[codec.TableClass] = file;
        const Json* rows = nullptr;
        for (const auto& [name, json] : sources)
            if (name == codec.TableClass) rows = &json;
        if (rows) {
            out.push_back(codec.Compile(*rows, file, problems));
        } else {
            CompiledTable empty;
            empty.TableClass = codec.TableClass;
            empty.FileName = codec.FileName;
            // A single zero byte is a row count of 0, so a table without a source becomes a valid
            // empty table.
            empty.Bytes = {0x00};
            out.push_back(std::move(empty));
        }
    }
    for (const auto& [name, json] : sources)
        if (!FindTableCodec(name)) problems.push_back(SourceProblem{name + ".json", -1, {}, {}, "no table of this name"});
    // This has to follow the loop over all tables, since a row may refer to a table that comes
    // later in the list.
    CheckReferences(out, files, problems);
    return problems;
}

// Returns an empty list on success. Reading, parsing and compiling go on after a problem so that
// one run shows as many as it can.
std::vector<SourceProblem> BuildTables(const std::filesystem::path& sourceDir, const std::filesystem::path& outDir) {
    std::vector<SourceProblem> problems;
    std::vector<std::pair<std::string, Json>> sources;
    std::error_code ec;
    if (!std::filesystem::is_directory(sourceDir, ec)) {
        problems.push_back(SourceProblem{sourceDir.string(), -1, {}, {}, "no such source folder"});
        return problems;
    }
    for (const auto& entry : std::filesystem::directory_iterator(sourceDir, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string file = entry.path().filename().string();
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // A file that could not be opened leaves the stream failed. An empty file passes this test
        // and is reported by the parser instead.
        if (!in) {
            problems.push_back(SourceProblem{file, -1, {}, {}, "cannot be read"});
            continue;
        }
        // The file name without its extension is the table name that CompileSources looks for.
        if (auto json = ParseTableSource(text.str(), file, problems))
            sources.emplace_back(entry.path().stem().string(), std::move(*json));
    }
    std::vector<CompiledTable> tables;
    auto compileProblems = CompileSources(sources, tables);
    problems.insert(problems.end(), compileProblems.begin(), compileProblems.end());
    // Nothing is written while any source has a problem, so the output folder keeps its earlier
    // files untouched.
    if (!problems.empty()) return problems;

    std::filesystem::create_directories(outDir, ec);
    for (const auto& table : tables) {
        std::filesystem::path target = outDir / table.FileName;
        // Unchanged files are left alone so that their times do not move.
        std::ifstream existing(target, std::ios::binary);
        if (existing) {
            std::vector<uint8_t> old((std::istreambuf_iterator<char>(existing)), std::istreambuf_iterator<char>());
            if (old == table.Bytes) continue;
        }
        // The bytes go to a temporary file beside the target, which is then renamed over it, so a
        // failed write does not leave a half-written table under the real name.
        std::filesystem::path temp = target;
        temp += ".tmp";
        {
            // The inner block closes the stream before the rename.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(table.Bytes.data()), static_cast<std::streamsize>(table.Bytes.size()));
            // Flushing pushes out buffered bytes, so that a full disk shows up in the test below.
            out.flush();
            if (!out) {
                problems.push_back(SourceProblem{target.string(), -1, {}, {}, "cannot be written"});
                continue;
            }
        }
        std::filesystem::rename(temp, target, ec);
        if (ec) problems.push_back(SourceProblem{target.string(), -1, {}, {}, "cannot be written: " + ec.message()});
    }
    return problems;
}

// Compiles a single table and throws one exception with a line for each problem. References into
// other tables are not checked, as those tables are not at hand.
std::vector<uint8_t> CompileRowsOrThrow(std::string_view tableClass, const Json& rows) {
    const TableCodecInfo* codec = FindTableCodec(tableClass);
    if (!codec) throw std::runtime_error("no table " + std::string(tableClass));
    std::vector<SourceProblem> problems;
    CompiledTable table = codec->Compile(rows, std::string(tableClass) + ".json", problems);
    if (!problems.empty()) {
        std::string text;
        for (const auto& p : problems) text += p.ToText() + "\n";
        throw std::runtime_error(text);
    }
    return table.Bytes;
}

// ---- Checks over loaded tables ---------------------------------------------------------------------

namespace {

// Branches at compile time, because to_string does not accept a scoped enum.
template <class K>
std::string KeyToText(K key) {
    if constexpr (std::is_enum_v<K>) return Platform::EnumToText(key);
    else return std::to_string(key);
}

struct ClassNameVisitor {
    std::function<void(const char*, const std::string&)> Fn;
    template <class T>
    void operator()(const FieldInfo& info, const T& value) {
        // Fields calls this for every field type, but Fn takes a text, so the call must not be
        // compiled for other types. Empty names are skipped.
        if constexpr (std::is_same_v<T, std::string>)
            if (info.ClassName && !value.empty()) Fn(info.Name, value);
    }
};

}  // namespace

// Lists every reference of the loaded rows with a flag telling whether its target row exists, so
// broken ones stay in the result.
std::vector<LoadedReference> CollectReferences(Tables& tables) {
    std::vector<LoadedReference> result;
    // The macro expands to one name comparison per table, since each table is its own type and
    // cannot be looked up by name at run time. An unknown table name counts as not found.
    auto has = [&](const std::string& target, int64_t value) -> bool {
#define EMBERHOLD_TABLE_HAS(TableClass, RowType)                                                          \
    if (target == #TableClass)                                                                            \
        return tables.TableClass().GetOrDefault(static_cast<TableClass::KeyType>(value)) != nullptr;
        EMBERHOLD_CONFIG_TABLES(EMBERHOLD_TABLE_HAS)
#undef EMBERHOLD_TABLE_HAS
        return false;
    };
#define EMBERHOLD_TABLE_REFS(TableClass, RowType)                                                         \
    for (const RowType* row : tables.TableClass().DataList())                                             \
        ForEachReference(*row, [&](const std::string& path, const char* target, int64_t value) {          \
            result.push_back(LoadedReference{#TableClass, KeyToText(row->Key()), path, target, value,     \
                                             has(target, value)});                                        \
        });
    EMBERHOLD_CONFIG_TABLES(EMBERHOLD_TABLE_REFS)
#undef EMBERHOLD_TABLE_REFS
    return result;
}

// Walks the tables in list order and their rows in file order, and notes the table, key and field
// of each class name.
std::vector<LoadedClassName> CollectClassNames(Tables& tables) {
    std::vector<LoadedClassName> result;
// The lambda captures row and result by reference, which holds because the visitor is used and
// destroyed within the same pass of the loop.
#define EMBERHOLD_TABLE_CLASSES(TableClass, RowType)                                                      \
    for (const RowType* row : tables.TableClass().DataList()) {                                           \
        ClassNameVisitor visitor{[&](const char* field, const std::string& name) {                         \
            result.push_back(LoadedClassName{#TableClass, KeyToText(row->Key()), field, name});            \
        }};                                                                                               \
        RowType::Fields(*row, visitor);                                                                   \
    }
    EMBERHOLD_CONFIG_TABLES(EMBERHOLD_TABLE_CLASSES)
#undef EMBERHOLD_TABLE_CLASSES
    return result;
}

}  // namespace GameLogic
