#pragma once
// The settings-file serializer: the header "GFS", one version byte, then the step registered for
// that version. Writing uses the highest registered version. Failures throw Platform::SettingError.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "src/runtime/setting/SettingStream.h"

namespace GameLogic {

class DefaultSetting;

class DefaultSettingSerializer {
public:
    using SerializeCallback = std::function<bool(SettingWriter&, const DefaultSetting&)>;
    using DeserializeCallback = std::function<void(SettingReader&, DefaultSetting&)>;

    static constexpr char Header[3] = {'G', 'F', 'S'};

    // With no steps registered.
    DefaultSettingSerializer() = default;
    // One with the version-0 steps (DefaultSetting's own Serialize and Deserialize) registered.
    static DefaultSettingSerializer WithVersion0();
    // A shared one with the version-0 steps, for reading and writing any settings-format file.
    static const DefaultSettingSerializer& Standard();

    void RegisterSerializeCallback(uint8_t version, SerializeCallback callback);
    void RegisterDeserializeCallback(uint8_t version, DeserializeCallback callback);

    // Appends header, version and the step's bytes to out; returns what the step returns.
    bool Serialize(std::string& out, const DefaultSetting& setting) const;
    bool Serialize(std::string& out, const DefaultSetting& setting, uint8_t version) const;
    // Checks the header, reads the version byte and runs that version's step on the container.
    void Deserialize(SettingReader& reader, DefaultSetting& setting) const;

private:
    std::map<uint8_t, SerializeCallback> m_SerializeCallbacks;
    std::map<uint8_t, DeserializeCallback> m_DeserializeCallbacks;
};

}  // namespace GameLogic
