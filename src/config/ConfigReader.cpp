/*
 * Turns the bytes of a table file into integers, floats, strings and counts, and words the errors
 * raised when that fails. Reads move one shared position forward: check the bytes left, decode,
 * then advance, so the position never passes the size. Strings and counts start with a compact
 * integer, and strings then go through the UTF-8 functions at the end. A reader either owns its
 * bytes or views a caller's, and the copy and move operations exist to keep the data pointer right
 * in both cases.
 */
#include "src/config/ConfigReader.h"

#include <bit>
#include <cstring>

#include "platform/core/Format.h"
#include "src/config/ConfigError.h"

namespace GameLogic {

std::string ToText(ConfigErrorKind kind) {
    switch (kind) {
        case ConfigErrorKind::MissingFile: return "MissingFile";
        case ConfigErrorKind::Serialization: return "Serialization";
        case ConfigErrorKind::NegativeCount: return "NegativeCount";
        case ConfigErrorKind::EmptyTable: return "EmptyTable";
        case ConfigErrorKind::DuplicateKey: return "DuplicateKey";
        case ConfigErrorKind::KeyNotFound: return "KeyNotFound";
        case ConfigErrorKind::MissingIndex: return "MissingIndex";
    }
    return "Unknown";
}

namespace {
std::string ErrorMessage(ConfigErrorKind kind, const std::string& table, size_t offset, const std::string& detail) {
    // Kind Serialization, table "skills", offset 12 and detail "float past the end" give
    // "Serialization error in table skills at byte 12: float past the end"; an empty table name
    // shows as "?".
    std::string text = ToText(kind) + " error in table " + (table.empty() ? std::string("?") : table);
    if (offset != ConfigError::NoOffset) text += Platform::Format(" at byte {0}", static_cast<uint64_t>(offset));
    if (!detail.empty()) text += ": " + detail;
    return text;
}
}  // namespace

// The base class is built first, so the message is made from table before the string is moved into
// m_Table.
ConfigError::ConfigError(ConfigErrorKind kind, std::string table, size_t offset, const std::string& detail)
    : std::runtime_error(ErrorMessage(kind, table, offset, detail)), m_Kind(kind), m_Table(std::move(table)),
      m_Offset(offset) {}

ConfigError::ConfigError(ConfigErrorKind kind, std::string table, std::string message)
    : std::runtime_error(message), m_Kind(kind), m_Table(std::move(table)), m_Offset(NoOffset) {}

ConfigReader::ConfigReader(std::vector<uint8_t> bytes, std::string name)
    : m_Owned(std::move(bytes)), m_Name(std::move(name)) {
    Rebind();
}

ConfigReader::ConfigReader(std::span<const uint8_t> bytes, std::string name)
    : m_Owned(bytes.begin(), bytes.end()), m_Name(std::move(name)) {
    Rebind();
}

ConfigReader ConfigReader::View(std::span<const uint8_t> bytes, std::string name) {
    ConfigReader reader;
    reader.m_Name = std::move(name);
    reader.m_IsView = true;
    reader.m_Data = bytes.data();
    reader.m_Size = bytes.size();
    return reader;
}

void ConfigReader::Rebind() {
    // A view has an empty m_Owned, so rebinding it would lose the caller's bytes; copies and moves
    // of a view go on pointing at the same outside memory.
    if (m_IsView) return;
    m_Data = m_Owned.data();
    m_Size = m_Owned.size();
}

ConfigReader::ConfigReader(const ConfigReader& other)
    : m_Owned(other.m_Owned), m_Data(other.m_Data), m_Size(other.m_Size), m_IsView(other.m_IsView),
      m_Name(other.m_Name), m_Position(other.m_Position) {
    // The initializers took other's pointer, which for an owning reader is other's buffer; without
    // this step the copy would dangle once other is gone.
    Rebind();
}

ConfigReader& ConfigReader::operator=(const ConfigReader& other) {
    if (this != &other) {
        // The copy is made first, so an allocation that throws leaves this reader unchanged.
        ConfigReader copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ConfigReader::ConfigReader(ConfigReader&& other) noexcept
    : m_Owned(std::move(other.m_Owned)), m_Data(other.m_Data), m_Size(other.m_Size), m_IsView(other.m_IsView),
      m_Name(std::move(other.m_Name)), m_Position(other.m_Position) {
    Rebind();
    // With size and position zero the moved-from reader has nothing remaining, so a later read
    // throws instead of touching bytes that now belong here.
    other.m_Data = nullptr;
    other.m_Size = 0;
    other.m_Position = 0;
}

ConfigReader& ConfigReader::operator=(ConfigReader&& other) noexcept {
    if (this != &other) {
        m_Owned = std::move(other.m_Owned);
        m_Data = other.m_Data;
        m_Size = other.m_Size;
        m_IsView = other.m_IsView;
        m_Name = std::move(other.m_Name);
        m_Position = other.m_Position;
        Rebind();
        other.m_Data = nullptr;
        other.m_Size = 0;
        other.m_Position = 0;
    }
    return *this;
}

void ConfigReader::Fail(const char* what) const {
    throw ConfigError(ConfigErrorKind::Serialization, m_Name, m_Position, what);
}

void ConfigReader::Need(size_t count, const char* what) const {
    // Compares with the bytes left instead of adding count to the position, a sum that could wrap
    // for a huge count.
    if (count > Remaining()) Fail(what);
}

// The leading one bits of the first byte tell how many bytes follow, and its other bits are the
// top of the value: 81 2C gives (1 << 8) | 2C = 300. The first four forms reach 127, 16383,
// 2097151 and 268435455.
uint32_t ConfigReader::ReadCompactUInt() {
    Need(1, "compact integer past the end");
    const uint8_t* p = m_Data + m_Position;
    uint8_t b0 = p[0];
    if (b0 < 0x80) {
        m_Position += 1;
        return b0;
    }
    if (b0 < 0xC0) {
        Need(2, "compact integer past the end");
        m_Position += 2;
        return (static_cast<uint32_t>(b0 & 0x3F) << 8) | p[1];
    }
    if (b0 < 0xE0) {
        Need(3, "compact integer past the end");
        m_Position += 3;
        return (static_cast<uint32_t>(b0 & 0x1F) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[2];
    }
    if (b0 < 0xF0) {
        Need(4, "compact integer past the end");
        m_Position += 4;
        return (static_cast<uint32_t>(b0 & 0x0F) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
               (static_cast<uint32_t>(p[2]) << 8) | p[3];
    }
    // From F0 up the first byte adds nothing to the value and a full 32 bits follow. Only this
    // form can give ReadInt a negative number: FF FF FF FF FF is -1.
    Need(5, "compact integer past the end");
    m_Position += 5;
    return (static_cast<uint32_t>(p[1]) << 24) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 8) | p[4];
}

bool ConfigReader::ReadBool() {
    Need(1, "bool past the end");
    return m_Data[m_Position++] != 0;
}

float ConfigReader::ReadFloat() {
    Need(4, "float past the end");
    const uint8_t* p = m_Data + m_Position;
    // Built by shifts, so the host's byte order does not matter: 00 00 80 3F becomes 0x3F800000,
    // which is 1.0.
    uint32_t bits = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                    (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    m_Position += 4;
    return std::bit_cast<float>(bits);
}

std::string ConfigReader::ReadString() {
    std::string text;
    ReadString(text);
    return text;
}

void ConfigReader::ReadString(std::string& out) {
    size_t start = m_Position;
    int32_t length = ReadInt();
    if (length < 1) {
        out.clear();
        return;
    }
    if (static_cast<size_t>(length) > Remaining()) {
        // ReadInt has already passed the length; stepping back makes the error name the string's
        // first byte.
        m_Position = start;
        Fail("string past the end");
    }
    const uint8_t* text = m_Data + m_Position;
    const size_t size = static_cast<size_t>(length);
    if (ValidUtf8Prefix(text, size) == size) {
        out.assign(reinterpret_cast<const char*>(text), size);
    } else {
        out = SanitizeUtf8(text, size);
    }
    // Advances by the length in the file, not by out.size(), which can differ after replacement
    // because U+FFFD takes three bytes.
    m_Position += size;
}

size_t ConfigReader::ReadCount() {
    size_t start = m_Position;
    int32_t count = ReadInt();
    if (count < 0) {
        m_Position = start;
        throw ConfigError(ConfigErrorKind::NegativeCount, m_Name, start,
                          Platform::Format("collection count {0}", count));
    }
    size_t lowered = static_cast<size_t>(count);
    // Lowering relies on an item taking at least one byte: a count of 1000 with 12 bytes left
    // gives 12, and twelve items use up those bytes or fail past the end.
    return lowered < Remaining() ? lowered : Remaining();
}

namespace {
// Length is at least 1 even for an invalid sequence, so a loop that adds it always moves on.
struct Utf8Sequence {
    size_t Length;  // the lead byte and the continuation bytes that fit it
    bool Valid;     // complete and well-formed
};

// The UTF-8 sequence whose lead byte (0x80 or above) is at data[i].
Utf8Sequence ReadSequence(const uint8_t* data, size_t i, size_t size) {
    uint8_t b = data[i];
    // Length and the allowed range of the second byte (excludes overlongs and surrogates).
    size_t need = 0;
    uint8_t lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) need = 1;
    else if (b == 0xE0) { need = 2; lo = 0xA0; }
    else if (b >= 0xE1 && b <= 0xEC) need = 2;
    else if (b == 0xED) { need = 2; hi = 0x9F; }
    else if (b >= 0xEE && b <= 0xEF) need = 2;
    else if (b == 0xF0) { need = 3; lo = 0x90; }
    else if (b >= 0xF1 && b <= 0xF3) need = 3;
    else if (b == 0xF4) { need = 3; hi = 0x8F; }
    // Lead bytes 80 to C1 and F5 to FF leave need at 0 and are invalid at once, with Length 1.
    Utf8Sequence seq{1, need > 0};
    for (size_t k = 0; seq.Valid && k < need; ++k) {
        if (i + seq.Length >= size) {
            seq.Valid = false;
            break;
        }
        uint8_t c = data[i + seq.Length];
        uint8_t min = k == 0 ? lo : 0x80, max = k == 0 ? hi : 0xBF;
        // The byte that does not fit is not counted, since it may start the next character: E4 B8
        // 41 gives Length 2, and 41 is then read as "A".
        if (c < min || c > max) {
            seq.Valid = false;
            break;
        }
        ++seq.Length;
    }
    return seq;
}
}  // namespace

size_t ValidUtf8Prefix(const uint8_t* data, size_t size) {
    size_t i = 0;
    while (i < size) {
        if (i + 8 <= size) {
            uint64_t word;
            std::memcpy(&word, data + i, 8);
            // Eight bytes are ASCII when none has its high bit set; the mask is the same for each
            // byte, so byte order does not matter.
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        uint8_t b = data[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        // The common three-byte form (CJK), without the overlong and surrogate lead bytes; Chinese
        // texts are runs of it, taken in one loop.
        auto plainThree = [&](size_t at) {
            const unsigned lead = data[at];
            // The unsigned subtraction wraps for smaller leads, so one comparison tests both ends
            // of a range: E1 to EC, then EE to EF.
            return (lead - 0xE1u <= 0x0Bu || lead - 0xEEu <= 1u) && at + 2 < size && (data[at + 1] & 0xC0) == 0x80 &&
                   (data[at + 2] & 0xC0) == 0x80;
        };
        if (plainThree(i)) {
            do i += 3;
            while (i < size && plainThree(i));
            continue;
        }
        Utf8Sequence seq = ReadSequence(data, i, size);
        // i stays on the lead byte of the bad sequence, so the prefix never ends inside a
        // character and SanitizeUtf8 can resume there.
        if (!seq.Valid) break;
        i += seq.Length;
    }
    return i;
}

std::string SanitizeUtf8(const uint8_t* data, size_t size) {
    // Most texts are valid: check first and copy them whole.
    size_t i = ValidUtf8Prefix(data, size);
    if (i == size) return std::string(reinterpret_cast<const char*>(data), size);

    // Keep the valid start, then replace sequence by sequence.
    std::string out(reinterpret_cast<const char*>(data), i);
    out.reserve(size + 8);
    while (i < size) {
        uint8_t b = data[i];
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        Utf8Sequence seq = ReadSequence(data, i, size);
        if (seq.Valid) {
            out.append(reinterpret_cast<const char*>(data + i), seq.Length);
        } else {
            // One mark per failed sequence: 41 E4 B8 42 becomes A, U+FFFD, B, while C0 80 gives
            // two marks because each byte fails alone.
            out.append("\xEF\xBF\xBD");
        }
        i += seq.Length;
    }
    return out;
}

}  // namespace GameLogic
