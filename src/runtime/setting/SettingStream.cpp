/*
 * Encodes and decodes the primitives of the settings format: the writer appends to a string it
 * does not own, while the reader moves a position forward over bytes it only views. Texts are
 * built from the count and byte methods, so both sides must change together.
 */
#include "src/runtime/setting/SettingStream.h"

#include "platform/framework/Settings.h"

namespace GameLogic {

namespace {

[[noreturn]] void EndOfStream() { throw Platform::SettingError("Unable to read beyond the end of the stream."); }

}  // namespace

void SettingWriter::Write7BitEncodedInt(uint32_t value) {
    while (value >= 0x80) {
        // The cast keeps the low 8 bits, so 300 goes out as 0xAC, then 0x02.
        WriteByte(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    WriteByte(static_cast<uint8_t>(value));
}

void SettingWriter::WriteString(std::string_view text) {
    if (text.size() > UINT32_MAX) throw Platform::SettingError("Text is too long for the settings file.");
    Write7BitEncodedInt(static_cast<uint32_t>(text.size()));
    WriteBytes(text);
}

uint8_t SettingReader::ReadByte() {
    if (m_Position >= m_Bytes.size()) EndOfStream();
    return static_cast<uint8_t>(m_Bytes[m_Position++]);
}

std::string_view SettingReader::ReadBytes(size_t count) {
    // Comparing with what remains avoids the overflow that adding a huge count to the position
    // could cause.
    if (count > Remaining()) EndOfStream();
    std::string_view out = m_Bytes.substr(m_Position, count);
    m_Position += count;
    return out;
}

uint32_t SettingReader::Read7BitEncodedInt() {
    uint32_t value = 0;
    int shift = 0;
    uint8_t b = 0;
    do {
        if (shift >= 35) throw Platform::SettingError("7 bit encoded int is invalid.");
        b = ReadByte();
        // Bits past the 32nd of a fifth byte are dropped, as every reader of this format drops them.
        value |= static_cast<uint32_t>(b & 0x7F) << shift;
        shift += 7;
    } while ((b & 0x80) != 0);
    return value;
}

std::string SettingReader::ReadString() {
    uint32_t length = Read7BitEncodedInt();
    // Copied, so the text outlives the viewed bytes.
    return std::string(ReadBytes(length));
}

}  // namespace GameLogic
