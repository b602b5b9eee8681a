#pragma once
// The per-entry cipher of the settings files: every key and value is the Base64 text of its
// AES-256-ECB (PKCS#7) encipherment with the 32-byte key of Platform::AppConfig::CipherKey. The
// cipher is made on first use and its two transforms are reused by every call. Main thread only.
#include <string>
#include <string_view>

namespace GameLogic {

class CipherManager {
public:
    // UTF-8 text -> Base64 of the cipher text. Invalid UTF-8 is written as U+FFFD, so that every
    // file this writes reads back. Throws when there is no usable key (Platform::AppConfigError).
    static std::string Encrypt(std::string_view text);
    // The reverse. Bad Base64, a wrong key or damaged bytes (Platform::CryptoError) and text that is
    // not UTF-8 (Platform::SettingError) throw.
    static std::string Decrypt(std::string_view text);

    // Drops the cipher, so that the next call reads the key again (a changed key, tests).
    static void Reset();
};

}  // namespace GameLogic
