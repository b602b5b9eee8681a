#pragma once
// Byte streams of the settings-file format: single bytes, 7-bit encoded counts (low bits first,
// high bit set while another byte follows, at most 5 bytes) and length-prefixed UTF-8 texts.
// Every read failure throws Platform::SettingError.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace GameLogic {

class SettingWriter {
public:
    explicit SettingWriter(std::string& out) : m_Out(out) {}
    void WriteByte(uint8_t value) { m_Out.push_back(static_cast<char>(value)); }
    void WriteBytes(std::string_view bytes) { m_Out.append(bytes); }
    void Write7BitEncodedInt(uint32_t value);
    // A 7-bit count of the bytes, then the bytes.
    void WriteString(std::string_view text);

private:
    std::string& m_Out;
};

class SettingReader {
public:
    explicit SettingReader(std::string_view bytes) : m_Bytes(bytes) {}
    uint8_t ReadByte();
    // Exactly count bytes, or throws without reading any.
    std::string_view ReadBytes(size_t count);
    // Throws "7 bit encoded int is invalid." when the fifth byte still has its high bit set.
    uint32_t Read7BitEncodedInt();
    std::string ReadString();

    size_t Position() const { return m_Position; }
    size_t Remaining() const { return m_Bytes.size() - m_Position; }

private:
    std::string_view m_Bytes;
    size_t m_Position = 0;
};

}  // namespace GameLogic
