/*
 * Frames a settings container as a three-byte header, a version byte and whatever the callback for
 * that version writes. Writing picks the callback by the requested or highest registered version,
 * reading by the version byte found, so a version needs a callback in both maps to make the round
 * trip. Callbacks must be registered before use; WithVersion0 does so for version 0.
 */
#include "src/runtime/setting/DefaultSettingSerializer.h"

#include "platform/core/Format.h"
#include "platform/framework/Settings.h"
#include "src/runtime/setting/DefaultSetting.h"

namespace GameLogic {

namespace {

// A header byte as the character it stands for. Control bytes are written as \xNN so a foreign
// file cannot cut the message short or garble the log.
std::string HeaderChar(uint8_t b) {
    // The two nibbles index the hex digits: 0x1F gives 1 and F, written as \x1F.
    if (b < 0x20 || b == 0x7F) return Platform::Format("\\x{0}", std::string{"0123456789ABCDEF"[b >> 4], "0123456789ABCDEF"[b & 15]});
    // Larger bytes fall through to a two-byte sequence: 0xE9 becomes 0xC3 0xA9.
    if (b < 0x80) return std::string(1, static_cast<char>(b));
    // Bytes past ASCII read as the Latin-1 character of that number, in UTF-8.
    return std::string{static_cast<char>(0xC0 | (b >> 6)), static_cast<char>(0x80 | (b & 0x3F))};
}

}  // namespace

DefaultSettingSerializer DefaultSettingSerializer::WithVersion0() {
    DefaultSettingSerializer serializer;
    serializer.RegisterSerializeCallback(0, [](SettingWriter& writer, const DefaultSetting& setting) {
        setting.Serialize(writer);
        return true;
    });
    serializer.RegisterDeserializeCallback(0, [](SettingReader& reader, DefaultSetting& setting) { setting.Deserialize(reader); });
    return serializer;
}

const DefaultSettingSerializer& DefaultSettingSerializer::Standard() {
    static const DefaultSettingSerializer standard = WithVersion0();
    return standard;
}

void DefaultSettingSerializer::RegisterSerializeCallback(uint8_t version, SerializeCallback callback) {
    // An empty callback is refused here, where the mistake is made, and not at the first save.
    // Registering a version again replaces its callback.
    if (!callback) throw Platform::SettingError("Serialize callback is invalid.");
    m_SerializeCallbacks[version] = std::move(callback);
}

void DefaultSettingSerializer::RegisterDeserializeCallback(uint8_t version, DeserializeCallback callback) {
    if (!callback) throw Platform::SettingError("Deserialize callback is invalid.");
    m_DeserializeCallbacks[version] = std::move(callback);
}

bool DefaultSettingSerializer::Serialize(std::string& out, const DefaultSetting& setting) const {
    if (m_SerializeCallbacks.empty()) throw Platform::SettingError("No serialize callback registered.");
    // The map is ordered by version, so its last entry is the highest: with 0 and 2 registered, 2
    // is written.
    return Serialize(out, setting, m_SerializeCallbacks.rbegin()->first);
}

bool DefaultSettingSerializer::Serialize(std::string& out, const DefaultSetting& setting, uint8_t version) const {
    auto it = m_SerializeCallbacks.find(version);
    // Checked before the writer is used, so an unknown version leaves out unchanged. Once the
    // callback runs, out already holds the header and version, even if it returns false.
    if (it == m_SerializeCallbacks.end()) {
        throw Platform::SettingError(Platform::Format("Serialize callback '{0}' is not exist.", version));
    }
    SettingWriter writer(out);
    writer.WriteBytes(std::string_view(Header, 3));
    writer.WriteByte(version);
    return it->second(writer, setting);
}

void DefaultSettingSerializer::Deserialize(SettingReader& reader, DefaultSetting& setting) const {
    std::string_view header = reader.ReadBytes(3);
    if (header != std::string_view(Header, 3)) {
        auto at = [&](size_t i) { return HeaderChar(static_cast<uint8_t>(header[i])); };
        throw Platform::SettingError(Platform::Format("Header is invalid, need '{0}{1}{2}', current '{3}{4}{5}'.", Header[0],
                                                      Header[1], Header[2], at(0), at(1), at(2)));
    }
    uint8_t version = reader.ReadByte();
    auto it = m_DeserializeCallbacks.find(version);
    if (it == m_DeserializeCallbacks.end()) {
        throw Platform::SettingError(Platform::Format("Deserialize callback '{0}' is not exist.", version));
    }
    // The container is first touched here, so a wrong header or unknown version leaves it as it
    // was.
    it->second(reader, setting);
}

}  // namespace GameLogic
