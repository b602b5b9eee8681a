#pragma once
// The field description that every config row lists once, in file order, through its static
// Fields(row, visitor). The reader, the text form, the table compiler, the dumper and the reference
// checks are all visitors over that one list, so they cannot disagree on a field's order or kind.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/EnumNames.h"
#include "platform/core/Format.h"
#include "platform/core/OrderedMap.h"
#include "src/config/ConfigError.h"
#include "src/config/ConfigReader.h"

namespace GameLogic {

class Tables;

struct FieldInfo {
    const char* Name = "";
    const char* RefTable = nullptr;  // the table class whose key the field holds; 0 or None names no row
    bool ClassName = false;          // a class name created through the class registry; empty for none
    bool KeepCase = false;           // the text form keeps the field name's capital letter
};

constexpr FieldInfo Field(const char* name) { return FieldInfo{name, nullptr, false, false}; }
constexpr FieldInfo RefField(const char* name, const char* table) { return FieldInfo{name, table, false, false}; }
constexpr FieldInfo ClassField(const char* name) { return FieldInfo{name, nullptr, true, false}; }

// Maps of the rows keep the order of their pairs in the file.
template <class K, class V>
using ConfigMap = Platform::OrderedMap<K, V>;

template <class T>
struct IsConfigVector : std::false_type {};
template <class T>
struct IsConfigVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsConfigMap : std::false_type {};
template <class K, class V>
struct IsConfigMap<Platform::OrderedMap<K, V>> : std::true_type {};

// ---- Reading -------------------------------------------------------------------------------------

template <class T>
void ReadConfigValue(ConfigReader& reader, T& out);

struct ConfigReadVisitor {
    ConfigReader& Reader;
    template <class T>
    void operator()(const FieldInfo&, T& field) { ReadConfigValue(Reader, field); }
};

template <class T>
void ReadConfigValue(ConfigReader& reader, T& out) {
    if constexpr (std::is_same_v<T, int32_t>) {
        out = reader.ReadInt();
    } else if constexpr (std::is_same_v<T, bool>) {
        out = reader.ReadBool();
    } else if constexpr (std::is_same_v<T, float>) {
        out = reader.ReadFloat();
    } else if constexpr (std::is_same_v<T, std::string>) {
        reader.ReadString(out);
    } else if constexpr (std::is_enum_v<T>) {
        // Values outside the members are kept as read.
        out = static_cast<T>(reader.ReadInt());
    } else if constexpr (IsConfigVector<T>::value) {
        size_t count = reader.ReadCount();
        out.resize(count);
        for (auto& item : out) ReadConfigValue(reader, item);
    } else if constexpr (IsConfigMap<T>::value) {
        size_t count = reader.ReadCount();
        out.clear();
        out.reserve(count * 3 / 2);
        for (size_t i = 0; i < count; ++i) {
            size_t at = reader.Position();
            typename T::key_type key{};
            typename T::mapped_type value{};
            ReadConfigValue(reader, key);
            ReadConfigValue(reader, value);
            if (!out.insert({key, std::move(value)}).second)
                throw ConfigError(ConfigErrorKind::DuplicateKey, reader.Name(), at,
                                  "map key " + Platform::EnumToText(key) + " twice");
        }
    } else {
        // A value type stored inline (vector2, ChallengeRewardData) lists its fields like a row.
        ConfigReadVisitor visitor{reader};
        T::Fields(out, visitor);
    }
}

// The fewest bytes a value of the type takes in a file (a float 4, any other item at least its one
// first byte); a table sizes its one block of rows from it.
template <class T>
size_t ConfigMinBytes();

struct ConfigMinBytesVisitor {
    size_t Bytes = 0;
    template <class T>
    void operator()(const FieldInfo&, T&) { Bytes += ConfigMinBytes<T>(); }
};

template <class T>
size_t ConfigMinBytes() {
    if constexpr (std::is_same_v<T, float>) {
        return 4;
    } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, bool> || std::is_same_v<T, std::string> ||
                         std::is_enum_v<T> || IsConfigVector<T>::value || IsConfigMap<T>::value) {
        return 1;
    } else {
        T probe{};
        ConfigMinBytesVisitor visitor;
        T::Fields(probe, visitor);
        return visitor.Bytes;
    }
}

template <class Row>
std::unique_ptr<Row> ReadConfigRow(ConfigReader& reader) {
    auto row = std::make_unique<Row>();
    ConfigReadVisitor visitor{reader};
    Row::Fields(*row, visitor);
    return row;
}

// ---- Text form: "{ id:1,name:abc,}" ----------------------------------------------------------------

template <class T>
void AppendConfigText(std::string& out, const T& value);

struct ConfigTextVisitor {
    std::string& Out;
    template <class T>
    void operator()(const FieldInfo& info, const T& field) {
        std::string name = info.Name;
        if (!info.KeepCase && !name.empty() && name[0] >= 'A' && name[0] <= 'Z') name[0] = static_cast<char>(name[0] - 'A' + 'a');
        Out += name;
        Out += ':';
        AppendConfigText(Out, field);
        Out += ',';
    }
};

template <class T>
void AppendConfigText(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, int32_t>) {
        out += std::to_string(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        out += value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, float>) {
        out += Platform::FloatToText(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out += value;
    } else if constexpr (std::is_enum_v<T>) {
        out += Platform::EnumToText(value);
    } else if constexpr (IsConfigVector<T>::value) {
        out += '[';
        for (size_t i = 0; i < value.size(); ++i) {
            if (i > 0) out += ',';
            AppendConfigText(out, value[i]);
        }
        out += ']';
    } else if constexpr (IsConfigMap<T>::value) {
        out += '{';
        for (const auto& [k, v] : value) {
            AppendConfigText(out, k);
            out += ':';
            AppendConfigText(out, v);
            out += ',';
        }
        out += '}';
    } else {
        out += "{ ";
        ConfigTextVisitor visitor{out};
        T::Fields(value, visitor);
        out += '}';
    }
}

template <class T>
std::string ConfigToText(const T& value) {
    std::string out;
    AppendConfigText(out, value);
    return out;
}

// ---- The common row base --------------------------------------------------------------------------

class ConfigRowBase {
public:
    virtual ~ConfigRowBase() = default;
    virtual std::string ToString() const = 0;
    virtual int GetTypeId() const = 0;
};

// The members every row type shares: key, factory, text form and type id.
#define EMBERHOLD_CONFIG_ROW(RowName, TypeIdValue, KeyT, KeyField)                                       \
public:                                                                                                 \
    using KeyType = KeyT;                                                                               \
    static constexpr int TypeId = TypeIdValue;                                                          \
    KeyType Key() const { return KeyField; }                                                            \
    static std::unique_ptr<RowName> Deserialize##RowName(ConfigReader& reader) {                        \
        return ReadConfigRow<RowName>(reader);                                                          \
    }                                                                                                   \
    static std::unique_ptr<RowName> Deserialize(ConfigReader& reader) { return ReadConfigRow<RowName>(reader); } \
    std::string ToString() const override { return ConfigToText(*this); }                              \
    int GetTypeId() const override { return TypeId; }

}  // namespace GameLogic
