#pragma once
// Thin wrappers over OpenSSL libcrypto: AES-256-ECB with PKCS#7 padding, Base64 (standard alphabet,
// "=" padding, no line breaks), SHA-1 and SHA-256. Every failure throws CryptoError; its message
// never carries key material.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using ByteBuffer = std::vector<uint8_t>;

// The bytes of a text, without a copy.
inline std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// AES-256 in ECB mode with PKCS#7 padding. The two cipher contexts are made once and reused by
// every call, so an instance is cheap to use and expensive to make. Not thread-safe.
class Aes256Ecb {
public:
    static constexpr size_t KeySize = 32;
    static constexpr size_t BlockSize = 16;

    // Throws CryptoError when the key is not exactly 32 bytes.
    explicit Aes256Ecb(std::span<const uint8_t> key);
    ~Aes256Ecb();
    Aes256Ecb(const Aes256Ecb&) = delete;
    Aes256Ecb& operator=(const Aes256Ecb&) = delete;

    // Always yields whole blocks: an empty input becomes one block of padding.
    ByteBuffer Encrypt(std::span<const uint8_t> plain);
    // Throws CryptoError when the input is not whole blocks or its padding is wrong (a damaged
    // text or a different key).
    ByteBuffer Decrypt(std::span<const uint8_t> cipher);

private:
    struct Contexts;
    Contexts* m_Contexts = nullptr;
};

std::string Base64Encode(std::span<const uint8_t> bytes);
inline std::string Base64Encode(std::string_view text) { return Base64Encode(AsBytes(text)); }
// Strict: a length that is not a multiple of 4, a character outside the alphabet, misplaced "="
// or non-zero bits after the last byte throw CryptoError.
ByteBuffer Base64Decode(std::string_view text);

std::array<uint8_t, 20> Sha1(std::span<const uint8_t> bytes);
std::array<uint8_t, 32> Sha256(std::span<const uint8_t> bytes);
// Lowercase hexadecimal digests.
std::string Sha1Hex(std::span<const uint8_t> bytes);
std::string Sha256Hex(std::span<const uint8_t> bytes);
inline std::string Sha1Hex(std::string_view text) { return Sha1Hex(AsBytes(text)); }
inline std::string Sha256Hex(std::string_view text) { return Sha256Hex(AsBytes(text)); }

// Lowercase hexadecimal text of any bytes.
std::string ToHex(std::span<const uint8_t> bytes);
// The bytes of a hexadecimal text (either case); throws CryptoError on an odd length or a character
// that is not a hex digit.
ByteBuffer FromHex(std::string_view hex);

// SHA-256 fed in pieces (a file read block by block).
class Sha256Stream {
public:
    Sha256Stream();
    ~Sha256Stream();
    Sha256Stream(const Sha256Stream&) = delete;
    Sha256Stream& operator=(const Sha256Stream&) = delete;
    void Update(std::span<const uint8_t> bytes);
    // The lowercase hexadecimal digest; the stream starts over afterwards.
    std::string FinishHex();

private:
    void* m_Context = nullptr;
};

// Ed25519 signatures (RFC 8032). A private key is its 32-byte seed, a public key 32 bytes, a
// signature 64 bytes.
struct Ed25519Keys {
    ByteBuffer PrivateKey;
    ByteBuffer PublicKey;
};
Ed25519Keys Ed25519Generate();
// The public key of a private key (seed); throws CryptoError when it is not 32 bytes.
ByteBuffer Ed25519PublicKey(std::span<const uint8_t> privateKey);
ByteBuffer Ed25519Sign(std::span<const uint8_t> privateKey, std::span<const uint8_t> message);
// False for a wrong signature, and for a key or signature of the wrong size (never throws).
bool Ed25519Verify(std::span<const uint8_t> publicKey, std::span<const uint8_t> message, std::span<const uint8_t> signature);

}  // namespace Platform
