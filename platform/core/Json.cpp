/*
 * Holds the parts of the JSON layer that need no templates: number and string output, parsing,
 * checked reads of single values, error paths, and the colour and date converters. Parse feeds the
 * text through nlohmann's event parser into TreeBuilder, which assembles a Node tree or stops with
 * an error text. The Read functions then convert single nodes and throw JsonError on a wrong kind
 * or range. Such an error starts without a path; the Rethrow functions put segments in front as it
 * travels outwards through the enclosing readers.
 */
#include "platform/core/Json.h"

#include <cmath>
#include <unordered_map>

#include "platform/core/Format.h"

namespace Platform::Json {
namespace {

// Numbers keep a decimal point or exponent so that they read back as floating values.
void AppendReal(std::string& out, std::string text) {
    // JSON has no number form for these three, so they are quoted, and ReadReal accepts the same
    // spellings. Otherwise 1 becomes 1.0, while 1E+07 is left as it is.
    if (text == "NaN" || text == "Infinity" || text == "-Infinity") {
        out.push_back('"');
        out.append(text);
        out.push_back('"');
        return;
    }
    out.append(text);
    if (text.find_first_of(".E") == std::string::npos) out.append(".0");
}

// Four hex digits are enough for the callers here: control characters and the separators 0x85,
// 0x2028 and 0x2029.
void AppendEscape(std::string& out, unsigned code) {
    static constexpr char hex[] = "0123456789abcdef";
    out.append("\\u");
    out.push_back(hex[(code >> 12) & 0xF]);
    out.push_back(hex[(code >> 8) & 0xF]);
    out.push_back(hex[(code >> 4) & 0xF]);
    out.push_back(hex[code & 0xF]);
}

// Length of the valid UTF-8 sequence at s[i] (0 when invalid) and its code point.
size_t Utf8Sequence(std::string_view s, size_t i, unsigned& code) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    size_t len;
    unsigned min;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, code = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, code = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, code = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return 0;
        code = (code << 6) | (b & 0x3F);
    }
    // The minimum refuses characters spelled with more bytes than needed, such as E0 80 80;
    // surrogates are refused too. E2 82 AC passes as 0x20AC.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return len;
}

std::string_view KindName(const Node& node) {
    switch (node.type()) {
        case Node::value_t::null: return "null";
        case Node::value_t::boolean: return "a boolean";
        case Node::value_t::number_integer:
        case Node::value_t::number_unsigned: return "an integer";
        case Node::value_t::number_float: return "a number";
        case Node::value_t::string: return "a string";
        case Node::value_t::array: return "an array";
        case Node::value_t::object: return "an object";
        default: return "a value of another kind";
    }
}

}  // namespace

void Writer::Float(float value) { AppendReal(Out, FloatToText(value)); }
void Writer::Double(double value) { AppendReal(Out, DoubleToText(value)); }

void Writer::String(std::string_view value) {
    Out.push_back('"');
    size_t run = 0;  // start of the bytes not yet copied
    size_t i = 0;
    // The bytes from run up to i need no change and are copied in one piece. Whatever writes a
    // replacement must flush first and then move run past the replaced bytes, or text is doubled
    // or lost.
    auto flush = [&](size_t upTo) {
        if (upTo > run) Out.append(value.data() + run, upTo - run);
    };
    while (i < value.size()) {
        unsigned char c = static_cast<unsigned char>(value[i]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            unsigned code = 0;
            size_t len = Utf8Sequence(value, i, code);
            if (len != 0 && code != 0x85 && code != 0x2028 && code != 0x2029) {
                i += len;
                continue;
            }
            flush(i);
            if (len == 0) {
                Out.append("\xEF\xBF\xBD");  // U+FFFD for a byte that starts no valid sequence
                // Steps over one byte only, so a valid character right behind the broken one
                // survives. A sequence cut off after two of its three bytes gives two replacement
                // characters.
                i += 1;
            } else {
                AppendEscape(Out, code);  // line separators that some readers take as line ends
                i += len;
            }
            run = i;
            continue;
        }
        flush(i);
        switch (c) {
            case '"': Out.append("\\\""); break;
            case '\\': Out.append("\\\\"); break;
            case '\b': Out.append("\\b"); break;
            case '\f': Out.append("\\f"); break;
            case '\n': Out.append("\\n"); break;
            case '\r': Out.append("\\r"); break;
            case '\t': Out.append("\\t"); break;
            default: AppendEscape(Out, c); break;
        }
        ++i;
        run = i;
    }
    flush(i);
    Out.push_back('"');
}

namespace detail {

// The base class is initialised before the members, so the message is built while path and reason
// still hold their text; the moves come after.
PathError::PathError(std::string path, std::string reason)
    : JsonError("Cannot read '" + path + "': " + reason + "."), m_Path(std::move(path)), m_Reason(std::move(reason)) {}

// Throws without a path, because the place of the failure is known to the callers, which add it
// through Rethrow.
void Fail(std::string reason) { throw JsonError(reason); }

void FailKind(const Node& node, std::string_view expected) {
    throw JsonError("expected " + std::string(expected) + ", found " + std::string(KindName(node)));
}

// The first call wraps a plain error, and later ones prepend to its path: Level, then [3].Level,
// then Items[3].Level. A dot is left out before a bracket. The bare reason is carried along, so
// the text 'Cannot read' appears once however deep the failure was.
void Rethrow(const JsonError& error, std::string_view segment) {
    if (const auto* inner = dynamic_cast<const PathError*>(&error)) {
        std::string path(segment);
        if (!inner->Path().empty() && inner->Path().front() != '[') path.push_back('.');
        path += inner->Path();
        throw PathError(std::move(path), inner->Reason());
    }
    throw PathError(std::string(segment), error.what());
}

void RethrowIndex(const JsonError& error, size_t index) { Rethrow(error, "[" + std::to_string(index) + "]"); }

void RethrowKey(const JsonError& error, std::string_view key) { Rethrow(error, "['" + std::string(key) + "']"); }

namespace {

// Builds the tree bottom-up: each object's members are gathered first and moved into it at its
// end, so that growing an object never copies what it already holds, and the nesting is capped
// (deeply nested text is refused instead of exhausting the stack).
class TreeBuilder {
public:
    // Counts the containers open at the same time: the 512th opens, the 513th ends the parse.
    static constexpr size_t MaxDepth = 512;

    Node Root;
    std::string Error;

    // Names and signatures of these callbacks follow nlohmann's SAX interface and have to stay as
    // they are. Returning false stops the parse, so Error is set before that.
    bool null() { return Add(Node(nullptr)); }
    bool boolean(bool value) { return Add(Node(value)); }
    bool number_integer(Node::number_integer_t value) { return Add(Node(value)); }
    bool number_unsigned(Node::number_unsigned_t value) { return Add(Node(value)); }
    bool number_float(Node::number_float_t value, const Node::string_t&) { return Add(Node(value)); }
    bool string(Node::string_t& value) { return Add(Node(std::move(value))); }
    bool binary(Node::binary_t&) {
        Error = "binary values are not JSON";
        return false;
    }
    bool start_object(size_t) { return Open(true); }
    bool key(Node::string_t& name) {
        // The name waits in its own object's frame until the value is complete; a nested object
        // has its own frame and cannot overwrite it.
        m_Frames.back().Key = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(size_t) { return Open(false); }
    bool end_array() { return Close(); }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& e) {
        Error = e.what();
        return false;
    }

private:
    struct Frame {
        bool IsObject = false;
        std::string Key;
        std::vector<Node> Items;
        std::vector<std::pair<std::string, Node>> Members;
    };

    bool Open(bool isObject) {
        if (m_Frames.size() >= MaxDepth) {
            Error = "the text is nested more than " + std::to_string(MaxDepth) + " levels deep";
            return false;
        }
        m_Frames.emplace_back();
        m_Frames.back().IsObject = isObject;
        return true;
    }

    bool Close() {
        // The frame has to be off the stack before Add runs, so that the finished container goes
        // to its parent, or to Root when it was the outermost.
        Frame frame = std::move(m_Frames.back());
        m_Frames.pop_back();
        Node node;
        if (frame.IsObject) {
            node = Node::object();
            auto& object = node.get_ref<Node::object_t&>();
            object.reserve(frame.Members.size());  // no reallocation below, so the names stay put
            // A repeated name keeps its first place and takes the last value.
            if (frame.Members.size() <= 16) {
                // emplace_back on the ordered object does not look for an existing name, so the
                // search has to come first. Members a=1, b=2, a=3 end as a=3, b=2.
                for (auto& [name, value] : frame.Members) {
                    auto it = object.find(name);
                    if (it != object.end()) it->second = std::move(value);
                    else object.emplace_back(std::move(name), std::move(value));
                }
            } else {
                std::unordered_map<std::string_view, size_t> index;
                index.reserve(frame.Members.size());
                for (auto& [name, value] : frame.Members) {
                    auto found = index.find(name);
                    if (found != index.end()) {
                        (object.begin() + static_cast<std::ptrdiff_t>(found->second))->second = std::move(value);
                        continue;
                    }
                    object.emplace_back(std::move(name), std::move(value));
                    // The key must view the name now stored in the object, as the one in Members
                    // has been moved from. Growth of the object would move short names and leave
                    // these views dangling, which the reserve above prevents.
                    index.emplace(object.back().first, object.size() - 1);
                }
            }
        } else {
            node = Node::array();
            node.get_ref<Node::array_t&>() = std::move(frame.Items);
        }
        return Add(std::move(node));
    }

    bool Add(Node value) {
        if (m_Frames.empty()) {
            Root = std::move(value);
        } else if (m_Frames.back().IsObject) {
            m_Frames.back().Members.emplace_back(std::move(m_Frames.back().Key), std::move(value));
        } else {
            m_Frames.back().Items.push_back(std::move(value));
        }
        return true;
    }

    std::vector<Frame> m_Frames;
};

}  // namespace

Node Parse(std::string_view text) {
    TreeBuilder builder;
    bool ok = false;
    try {
        ok = Node::sax_parse(text.begin(), text.end(), &builder);
    } catch (const nlohmann::json::exception& e) {
        // Library exceptions end up as JsonError too, so callers have one type to catch.
        builder.Error = e.what();
    }
    if (!ok) throw JsonError("Invalid JSON text: " + (builder.Error.empty() ? std::string("unreadable") : builder.Error));
    // A member of a local object is not moved on return by itself; without std::move the whole
    // tree would be copied.
    return std::move(builder.Root);
}

// A quoted number such as "1.5" is refused; the three special texts are the only strings taken.
double ReadReal(const Node& node) {
    if (node.is_number()) return node.get<double>();
    if (node.is_string()) {
        const std::string& text = node.get_ref<const std::string&>();
        if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<double>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
    }
    FailKind(node, "a number");
}

void ReadText(const Node& node, std::string& into) {
    if (node.is_null()) {
        into.clear();
        return;
    }
    if (!node.is_string()) FailKind(node, "a string");
    into = node.get_ref<const std::string&>();
}

// Expects min to be zero or less and max zero or more, since the unsigned branch compares with max
// alone.
int64_t ReadSigned(const Node& node, int64_t min, int64_t max) {
    // The parser stores non-negative integers as unsigned, and is_number_integer is true for those
    // as well, so this test has to come first.
    if (node.is_number_unsigned()) {
        uint64_t value = node.get<uint64_t>();
        if (value > static_cast<uint64_t>(max)) Fail("value " + std::to_string(value) + " is out of range");
        return static_cast<int64_t>(value);
    }
    if (node.is_number_integer()) {
        int64_t value = node.get<int64_t>();
        if (value < min || value > max) Fail("value " + std::to_string(value) + " is out of range");
        return value;
    }
    if (node.is_number_float()) {
        double value = node.get<double>();
        if (value != std::trunc(value)) Fail("value " + DoubleToText(value) + " is not an integer");
        // As a double the int64_t maximum rounds up to 2^63, so the comparison with max would let
        // 2^63 itself through. The extra test refuses it, because casting it to int64_t is
        // undefined.
        if (!(value >= static_cast<double>(min) && value <= static_cast<double>(max)) ||
            value >= 9.2233720368547758e18)
            Fail("value " + DoubleToText(value) + " is out of range");
        return static_cast<int64_t>(value);
    }
    FailKind(node, "an integer");
}

uint64_t ReadUnsigned(const Node& node, uint64_t max) {
    if (node.is_number_unsigned()) {
        uint64_t value = node.get<uint64_t>();
        if (value > max) Fail("value " + std::to_string(value) + " is out of range");
        return value;
    }
    // Parsed text reaches this point with negative integers, as the non-negative ones were handled
    // above.
    if (node.is_number_integer()) Fail("value " + std::to_string(node.get<int64_t>()) + " is out of range");
    if (node.is_number_float()) {
        double value = node.get<double>();
        if (value != std::trunc(value)) Fail("value " + DoubleToText(value) + " is not an integer");
        // The same guard as in ReadSigned, here for 2^64, to which the uint64_t maximum rounds.
        if (!(value >= 0 && value <= static_cast<double>(max)) || value >= 1.8446744073709552e19)
            Fail("value " + DoubleToText(value) + " is out of range");
        return static_cast<uint64_t>(value);
    }
    FailKind(node, "an integer");
}

}  // namespace detail
}  // namespace Platform::Json

namespace Platform {

void EmberholdJsonWrite(Json::Writer& w, const Color& value) {
    w.Raw("{\"r\":");
    w.Float(value.r);
    w.Raw(",\"g\":");
    w.Float(value.g);
    w.Raw(",\"b\":");
    w.Float(value.b);
    w.Raw(",\"a\":");
    w.Float(value.a);
    w.Raw('}');
}

void EmberholdJsonRead(const nlohmann::ordered_json& node, Color& into) {
    if (!node.is_object()) Json::detail::FailKind(node, "an object with r, g, b and a");
    auto component = [&](const char* key) -> float {
        auto it = node.find(key);
        // Unlike a record's members, a colour component may not be missing; additional members are
        // ignored.
        if (it == node.end()) Json::detail::Fail(std::string("the colour has no '") + key + "'");
        if (it->is_string()) {
            // A number written as text still converts, as the colour reader always allowed.
            const std::string& text = it->get_ref<const std::string&>();
            float value = 0;
            // The whole text must be one number, so a trailing blank fails. std::from_chars also
            // takes NaN and Infinity, the quoted forms the writer produces.
            auto res = std::from_chars(text.data(), text.data() + text.size(), value);
            if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size())
                Json::detail::Fail(std::string("the colour's '") + key + "' is not a number");
            return value;
        }
        try {
            return static_cast<float>(Json::detail::ReadReal(*it));
        } catch (const Json::JsonError& e) {
            // ReadReal does not know which component it read, so the name is added here, giving a
            // path such as [2].r.
            Json::detail::Rethrow(e, key);
        }
    };
    // Filled separately, so a bad component leaves the caller's colour as it was.
    Color value;
    value.r = component("r");
    value.g = component("g");
    value.b = component("b");
    value.a = component("a");
    into = value;
}

void EmberholdJsonWrite(Json::Writer& w, const DateTime& value) {
    w.Raw('"');
    // Written without escaping, so ToIsoText must not yield quotes, backslashes or control
    // characters.
    w.Raw(value.ToIsoText());
    w.Raw('"');
}

void EmberholdJsonRead(const nlohmann::ordered_json& node, DateTime& into) {
    if (!node.is_string()) Json::detail::FailKind(node, "a date text");
    const std::string& text = node.get_ref<const std::string&>();
    auto value = DateTime::ParseIso(text);
    // Thrown before the assignment, so a text that does not parse leaves the old date in place;
    // null was already refused as a wrong kind.
    if (!value) Json::detail::Fail("'" + text + "' is not an ISO 8601 date");
    into = *value;
}

}  // namespace Platform
