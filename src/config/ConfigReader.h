#pragma once
// The reader over the bytes of one config table file: compact integers, bools, little-endian floats,
// UTF-8 strings and collection counts. Every read checks that the whole item lies before the end;
// a failed read throws ConfigError (Serialization) and leaves the position where it was.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace GameLogic {

class ConfigReader {
public:
    ConfigReader() = default;
    // name: the file name, carried into every error.
    ConfigReader(std::vector<uint8_t> bytes, std::string name);
    ConfigReader(std::span<const uint8_t> bytes, std::string name);  // copies the bytes
    // A reader over bytes it does not own; they must outlive the reader (benchmarks, fuzzing).
    static ConfigReader View(std::span<const uint8_t> bytes, std::string name);
    ConfigReader(const ConfigReader& other);
    ConfigReader& operator=(const ConfigReader& other);
    ConfigReader(ConfigReader&& other) noexcept;
    ConfigReader& operator=(ConfigReader&& other) noexcept;

    const std::string& Name() const { return m_Name; }
    size_t Position() const { return m_Position; }
    size_t Size() const { return m_Size; }
    size_t Remaining() const { return m_Size - m_Position; }

    // The 1 to 5 byte compact integer (length announced by the first byte, big-endian after it).
    uint32_t ReadCompactUInt();
    int32_t ReadInt() { return static_cast<int32_t>(ReadCompactUInt()); }
    bool ReadBool();
    float ReadFloat();
    // A byte length read as signed (below 1: the empty string), then that many bytes of UTF-8;
    // invalid sequences become U+FFFD.
    std::string ReadString();
    // The same into a string of the caller's (a row's field): no string in between.
    void ReadString(std::string& out);
    // A collection count: read as signed, negative fails (NegativeCount), then lowered to the bytes
    // left, so a damaged count never reserves more elements than the file could hold.
    size_t ReadCount();

    // Throws the serialization error for the current position (used by row readers as well).
    [[noreturn]] void Fail(const char* what) const;

private:
    void Need(size_t count, const char* what) const;

    void Rebind();  // points m_Data at m_Owned after a copy or move

    std::vector<uint8_t> m_Owned;
    const uint8_t* m_Data = nullptr;
    size_t m_Size = 0;
    bool m_IsView = false;
    std::string m_Name;
    size_t m_Position = 0;
};

// How many bytes from the start form valid UTF-8 (the size when all do).
size_t ValidUtf8Prefix(const uint8_t* data, size_t size);
// Replaces each invalid UTF-8 sequence by U+FFFD (maximal subparts, as decoders commonly do).
std::string SanitizeUtf8(const uint8_t* data, size_t size);

}  // namespace GameLogic
