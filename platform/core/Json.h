#pragma once
// JSON text of the game's records, with the conventions of the settings store: members by their
// declared names, null pointers and empty optionals as null, enums as their numbers, enum map keys
// as member names (read from name or number), floats with a decimal point, dates as ISO 8601 text
// with their kind, colours as {"r","g","b","a"}. Reading default-constructs the record and fills the
// members found in the text: missing members keep their constructed values, unknown ones are
// skipped, collections that the record already holds are filled in place (lists and sets get the
// read items added, maps get the read entries set), records held by value or by a non-null pointer
// are filled in place. A std::array is the exception: like a fixed array it is replaced (read items
// from the start, default values after them; more items than it holds is an error). A member of the
// wrong kind fails with a JsonError naming the member's path ("Cannot read 'Items[3].Level': ...").
// Integers read from integral numbers only (3 and 3.0, not 3.5 or "3"); strings may be null (empty).
//
// Declaring a record (public fields, or const member functions for values that are only written):
//   struct ItemData { int Id = 0; std::vector<int> Slots; int Level() const; };
//   EMBERHOLD_JSON(ItemData, Id, Slots, Level)        // after the struct, in its namespace
// or inside the struct body (class templates, private members): EMBERHOLD_JSON_FRIEND(ItemData, Id, Slots)
// A derived record declares its own list, naming the base's members it writes too; it never falls
// back to its base's list.
//
// Other types join by giving, in their namespace, found by argument-dependent lookup:
//   void EmberholdJsonWrite(Platform::Json::Writer&, const T&);
//   void EmberholdJsonRead(const Platform::Json::Node&, T&);   // throws JsonError on a bad value
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/DateTime.h"
#include "platform/core/EnumNames.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/Preprocessor.h"

namespace Platform::Json {
class Writer;
}

namespace Platform {
// Colours and dates, the built-in converters (found by argument-dependent lookup).
void EmberholdJsonWrite(Json::Writer& w, const Color& value);
void EmberholdJsonRead(const nlohmann::ordered_json& node, Color& into);
void EmberholdJsonWrite(Json::Writer& w, const DateTime& value);
void EmberholdJsonRead(const nlohmann::ordered_json& node, DateTime& into);
}  // namespace Platform

namespace Platform::Json {

struct JsonError : std::runtime_error {
    using runtime_error::runtime_error;
};

// A parsed JSON value; objects keep the order of the text.
using Node = nlohmann::ordered_json;

// Compact JSON output.
class Writer {
public:
    std::string Out;

    void Raw(char c) { Out.push_back(c); }
    void Raw(std::string_view text) { Out.append(text); }
    void Null() { Out.append("null"); }
    void Bool(bool value) { Out.append(value ? "true" : "false"); }
    void Int(int64_t value) {
        char buf[24];
        auto res = std::to_chars(buf, buf + sizeof buf, value);
        Out.append(buf, res.ptr);
    }
    void UInt(uint64_t value) {
        char buf[24];
        auto res = std::to_chars(buf, buf + sizeof buf, value);
        Out.append(buf, res.ptr);
    }
    // Shortest round-trip digits with a decimal point or exponent ("1.0", "0.1", "1E+20");
    // NaN and infinities as the strings "NaN", "Infinity", "-Infinity".
    void Float(float value);
    void Double(double value);
    // A quoted string; invalid UTF-8 sequences are written as U+FFFD so the output stays valid.
    void String(std::string_view value);
    // A quoted member name followed by ':'.
    void Key(std::string_view name) {
        String(name);
        Out.push_back(':');
    }
};

namespace detail {

// A read failure with the path of the member where it happened ("Items[3].Level").
class PathError : public JsonError {
public:
    PathError(std::string path, std::string reason);
    const std::string& Path() const { return m_Path; }
    const std::string& Reason() const { return m_Reason; }

private:
    std::string m_Path;
    std::string m_Reason;
};

[[noreturn]] void Fail(std::string reason);
// "expected <expected>, found <kind of node>"
[[noreturn]] void FailKind(const Node& node, std::string_view expected);
// Re-throws a failure with one more path segment in front ("Name", "[3]", "['key']").
[[noreturn]] void Rethrow(const JsonError& error, std::string_view segment);
[[noreturn]] void RethrowIndex(const JsonError& error, size_t index);
[[noreturn]] void RethrowKey(const JsonError& error, std::string_view key);

Node Parse(std::string_view text);
double ReadReal(const Node& node);
void ReadText(const Node& node, std::string& into);
// An integer within [min, max]; integral floats such as 3.0 are accepted.
int64_t ReadSigned(const Node& node, int64_t min, int64_t max);
uint64_t ReadUnsigned(const Node& node, uint64_t max);

template <class C, class P>
struct Member {
    std::string_view Name;
    P Pointer;  // a data member, or a const member function for a value that is only written
};

template <class C, class P>
constexpr Member<C, P> MakeMember(std::string_view name, P pointer) {
    return {name, pointer};
}

template <class T> struct IsSequence : std::false_type {};
template <class T, class A> struct IsSequence<std::vector<T, A>> : std::true_type {};
template <class T, class A> struct IsSequence<std::list<T, A>> : std::true_type {};

template <class T> struct IsFixedArray : std::false_type {};
template <class T, size_t N> struct IsFixedArray<std::array<T, N>> : std::true_type {};

template <class T> struct IsSet : std::false_type {};
template <class T, class C, class A> struct IsSet<std::set<T, C, A>> : std::true_type {};
template <class T, class H, class E, class A> struct IsSet<std::unordered_set<T, H, E, A>> : std::true_type {};

template <class T> struct IsMap : std::false_type {};
template <class K, class V, class C, class A> struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A> struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};
template <class K, class V> struct IsMap<OrderedMap<K, V>> : std::true_type {};

template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsUniquePtr : std::false_type {};
template <class T, class D> struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
concept HasCustomJson = requires(Writer& w, const T& value, const Node& node, T& into) {
    EmberholdJsonWrite(w, value);
    EmberholdJsonRead(node, into);
};

template <class T>
concept IsRecord = requires { EmberholdJsonMembers(static_cast<std::type_identity<T>*>(nullptr)); };

template <class T>
inline constexpr bool AlwaysFalse = false;

}  // namespace detail

template <class T> void Write(Writer& w, const T& value);
template <class T> void Read(const Node& node, T& into);

namespace detail {

template <class K>
void WriteKey(Writer& w, const K& key) {
    if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        w.String(std::string_view(key));
    } else if constexpr (std::is_enum_v<K>) {
        static_assert(HasEnumNames<K>, "an enum used as a map key needs EMBERHOLD_ENUM_NAMES");
        w.String(EnumToText(key));
    } else if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>) {
        w.Raw('"');
        if constexpr (std::is_signed_v<K>) w.Int(key);
        else w.UInt(key);
        w.Raw('"');
    } else {
        static_assert(AlwaysFalse<K>, "map keys are texts, enums or integers");
    }
}

template <class K>
K ReadKey(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_enum_v<K>) {
        K value{};
        if (!EnumFromText(text, value)) Fail("'" + text + "' is not a member name or number of the key's enum");
        return value;
    } else if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>) {
        K value{};
        auto res = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size())
            Fail("'" + text + "' is not an integer key");
        return value;
    } else {
        static_assert(AlwaysFalse<K>, "map keys are texts, enums or integers");
    }
}

template <class T, class M>
void WriteMember(Writer& w, const T& record, const M& member, bool& first) {
    if (!first) w.Raw(',');
    first = false;
    w.Raw('"');
    w.Raw(member.Name);  // declared names need no escaping
    w.Raw("\":");
    if constexpr (std::is_member_object_pointer_v<decltype(member.Pointer)>) Write(w, record.*(member.Pointer));
    else Write(w, (record.*(member.Pointer))());
}

template <class T, class M>
bool ReadMember(const Node& value, std::string_view key, T& record, const M& member) {
    if (member.Name != key) return false;
    if constexpr (std::is_member_object_pointer_v<decltype(member.Pointer)>) {
        try {
            Read(value, record.*(member.Pointer));
        } catch (const JsonError& e) {
            Rethrow(e, member.Name);
        }
    }
    return true;  // a written-only value is skipped
}

template <class T>
void WriteRecord(Writer& w, const T& record) {
    static constexpr auto members = EmberholdJsonMembers(static_cast<std::type_identity<T>*>(nullptr));
    w.Raw('{');
    bool first = true;
    std::apply([&](const auto&... m) { (WriteMember(w, record, m, first), ...); }, members);
    w.Raw('}');
}

template <class T>
void ReadRecord(const Node& node, T& into) {
    if (node.is_null()) {
        into = T{};
        return;
    }
    if (!node.is_object()) FailKind(node, "an object");
    static constexpr auto members = EmberholdJsonMembers(static_cast<std::type_identity<T>*>(nullptr));
    for (auto it = node.begin(); it != node.end(); ++it) {
        std::string_view key = it.key();
        const Node& value = it.value();
        std::apply([&](const auto&... m) { (void)(ReadMember(value, key, into, m) || ...); }, members);
    }
}

}  // namespace detail

template <class T>
void Write(Writer& w, const T& value) {
    using namespace detail;
    if constexpr (HasCustomJson<T>) {
        EmberholdJsonWrite(w, value);
    } else if constexpr (IsRecord<T>) {
        WriteRecord(w, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        w.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if constexpr (std::is_signed_v<U>) w.Int(static_cast<int64_t>(value));
        else w.UInt(static_cast<uint64_t>(value));
    } else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, char8_t>) {
        static_assert(AlwaysFalse<T>, "write a character as a std::string or an integer type");
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) w.Int(value);
        else w.UInt(value);
    } else if constexpr (std::is_same_v<T, float>) {
        w.Float(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        w.Double(static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        w.String(std::string_view(value));
    } else if constexpr (std::is_same_v<T, Node>) {
        w.Raw(value.dump(-1, ' ', false, Node::error_handler_t::replace));  // broken UTF-8 as U+FFFD, as String does
    } else if constexpr (IsSharedPtr<T>::value || IsUniquePtr<T>::value || IsOptional<T>::value) {
        if (value) Write(w, *value);
        else w.Null();
    } else if constexpr (IsSequence<T>::value || IsSet<T>::value || IsFixedArray<T>::value) {
        w.Raw('[');
        bool first = true;
        for (const auto& item : value) {
            if (!first) w.Raw(',');
            first = false;
            Write(w, static_cast<const typename T::value_type&>(item));
        }
        w.Raw(']');
    } else if constexpr (IsMap<T>::value) {
        w.Raw('{');
        bool first = true;
        for (const auto& [key, item] : value) {
            if (!first) w.Raw(',');
            first = false;
            WriteKey(w, key);
            w.Raw(':');
            Write(w, item);
        }
        w.Raw('}');
    } else {
        static_assert(AlwaysFalse<T>, "no JSON form for this type; declare it with EMBERHOLD_JSON");
    }
}

template <class T>
void Read(const Node& node, T& into) {
    using namespace detail;
    if constexpr (HasCustomJson<T>) {
        EmberholdJsonRead(node, into);
    } else if constexpr (IsRecord<T>) {
        ReadRecord(node, into);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!node.is_boolean()) FailKind(node, "true or false");
        into = node.template get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if (node.is_string()) {
            T value{};
            if (!EnumFromText(node.template get_ref<const std::string&>(), value))
                Fail("'" + node.template get_ref<const std::string&>() + "' is not a member of the enum");
            into = value;
        } else if constexpr (std::is_signed_v<U>) {
            into = static_cast<T>(ReadSigned(node, std::numeric_limits<U>::min(), std::numeric_limits<U>::max()));
        } else {
            into = static_cast<T>(ReadUnsigned(node, std::numeric_limits<U>::max()));
        }
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, char8_t>) {
        if constexpr (std::is_signed_v<T>)
            into = static_cast<T>(ReadSigned(node, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        else
            into = static_cast<T>(ReadUnsigned(node, std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
        into = static_cast<T>(ReadReal(node));
    } else if constexpr (std::is_same_v<T, std::string>) {
        ReadText(node, into);
    } else if constexpr (std::is_same_v<T, Node>) {
        into = node;
    } else if constexpr (IsSharedPtr<T>::value || IsUniquePtr<T>::value) {
        if (node.is_null()) {
            into.reset();
            return;
        }
        using E = typename T::element_type;
        if (!into) {
            if constexpr (IsSharedPtr<T>::value) into = std::make_shared<E>();
            else into = std::make_unique<E>();
        }
        Read(node, *into);
    } else if constexpr (IsOptional<T>::value) {
        if (node.is_null()) {
            into.reset();
            return;
        }
        if (!into) into.emplace();
        Read(node, *into);
    } else if constexpr (IsFixedArray<T>::value) {
        // A fixed array is replaced, not filled: read items from the start, defaults after them.
        if (node.is_null()) {
            into.fill(typename T::value_type{});
            return;
        }
        if (!node.is_array()) FailKind(node, "an array");
        if (node.size() > into.size())
            Fail("expected at most " + std::to_string(into.size()) + " items, found " + std::to_string(node.size()));
        for (size_t index = 0; index < into.size(); ++index) {
            typename T::value_type item{};
            if (index < node.size()) {
                try {
                    Read(node[index], item);
                } catch (const JsonError& e) {
                    RethrowIndex(e, index);
                }
            }
            into[index] = std::move(item);
        }
    } else if constexpr (IsSequence<T>::value || IsSet<T>::value) {
        if (node.is_null()) {
            into.clear();
            return;
        }
        if (!node.is_array()) FailKind(node, "an array");
        size_t index = 0;
        for (const Node& itemNode : node) {
            typename T::value_type item{};
            try {
                Read(itemNode, item);
            } catch (const JsonError& e) {
                RethrowIndex(e, index);
            }
            if constexpr (IsSequence<T>::value) into.push_back(std::move(item));
            else into.insert(std::move(item));
            ++index;
        }
    } else if constexpr (IsMap<T>::value) {
        if (node.is_null()) {
            into.clear();
            return;
        }
        if (!node.is_object()) FailKind(node, "an object");
        for (auto it = node.begin(); it != node.end(); ++it) {
            try {
                auto key = ReadKey<typename T::key_type>(it.key());
                typename T::mapped_type item{};
                Read(it.value(), item);
                into.insert_or_assign(std::move(key), std::move(item));
            } catch (const JsonError& e) {
                RethrowKey(e, it.key());
            }
        }
    } else {
        static_assert(AlwaysFalse<T>, "no JSON form for this type; declare it with EMBERHOLD_JSON");
    }
}

// Compact text, no indentation.
template <class T>
std::string Serialize(const T& value) {
    Writer w;
    w.Out.reserve(256);
    Write(w, value);
    return std::move(w.Out);
}

// A new value from the text. Throws JsonError on bad text or a value of the wrong kind.
template <class T>
T Deserialize(std::string_view text) {
    Node node = detail::Parse(text);
    T value{};
    Read(node, value);
    return value;
}

// Fills an existing value in place, with the same rules as reading a member.
template <class T>
void Populate(std::string_view text, T& into) {
    Node node = detail::Parse(text);
    Read(node, into);
}

}  // namespace Platform::Json

#define EMBERHOLD_JSON_MEMBER(T, m) ::Platform::Json::detail::MakeMember<T>(#m, &T::m)

// After a record, in its namespace: its serialised members in declaration order.
#define EMBERHOLD_JSON(T, ...)                                                       \
    [[maybe_unused]] inline constexpr auto EmberholdJsonMembers(std::type_identity<T>*) {          \
        return std::make_tuple(EMBERHOLD_PP_MAP(EMBERHOLD_JSON_MEMBER, T, __VA_ARGS__)); \
    }

// Inside a record's body (class templates, or members that are not public).
#define EMBERHOLD_JSON_FRIEND(T, ...)                                                \
    friend constexpr auto EmberholdJsonMembers(std::type_identity<T>*) {                           \
        return std::make_tuple(EMBERHOLD_PP_MAP(EMBERHOLD_JSON_MEMBER, T, __VA_ARGS__)); \
    }
