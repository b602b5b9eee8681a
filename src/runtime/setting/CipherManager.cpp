/*
 * Turns one setting text into enciphered Base64 and back, using a single cipher object that
 * Encrypt and Decrypt share. The first call of either builds it from the configured key, and it
 * then stays until Reset drops it.
 */
#include "src/runtime/setting/CipherManager.h"

#include <algorithm>
#include <memory>

#include "platform/core/AppConfig.h"
#include "platform/core/Crypto.h"
#include "platform/framework/Settings.h"
#include "src/runtime/setting/SettingText.h"

namespace GameLogic {

namespace {

std::unique_ptr<Platform::Aes256Ecb>& Rij() {
    static std::unique_ptr<Platform::Aes256Ecb> rij;
    return rij;
}

// An exception while the key is read or the cipher is built leaves the pointer empty, so the next
// call tries again.
Platform::Aes256Ecb& Cipher() {
    auto& rij = Rij();
    if (!rij) {
        std::string key = Platform::AppConfig::Instance().CipherKey();
        rij = std::make_unique<Platform::Aes256Ecb>(Platform::AsBytes(key));
        // The key text is no longer needed; don't leave it in freed memory.
        std::fill(key.begin(), key.end(), '\0');
    }
    return *rij;
}

}  // namespace

std::string CipherManager::Encrypt(std::string_view text) {
    Platform::Aes256Ecb& cipher = Cipher();
    if (IsValidUtf8(text)) return Platform::Base64Encode(cipher.Encrypt(Platform::AsBytes(text)));
    std::string valid = ToValidUtf8(text);
    return Platform::Base64Encode(cipher.Encrypt(Platform::AsBytes(valid)));
}

std::string CipherManager::Decrypt(std::string_view text) {
    // Fetched before the text is decoded, so a missing key is reported as such even if the text is
    // damaged too; SettingFile::Load treats the two differently.
    Platform::Aes256Ecb& cipher = Cipher();
    Platform::ByteBuffer plain = cipher.Decrypt(Platform::Base64Decode(text));
    std::string out(plain.begin(), plain.end());
    if (!IsValidUtf8(out)) throw Platform::SettingError("The deciphered text is not valid UTF-8.");
    return out;
}

void CipherManager::Reset() { Rij().reset(); }

}  // namespace GameLogic
