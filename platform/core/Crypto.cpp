#include "platform/core/Crypto.h"

#include <openssl/evp.h>

#include <climits>

namespace Platform {

namespace {

[[noreturn]] void Fail(const char* what) { throw CryptoError(what); }

int ToInt(size_t size) {
    if (size > static_cast<size_t>(INT_MAX - 2 * Aes256Ecb::BlockSize)) Fail("Input is too large for the cipher.");
    return static_cast<int>(size);
}

}  // namespace

struct Aes256Ecb::Contexts {
    EVP_CIPHER_CTX* Encrypt = nullptr;
    EVP_CIPHER_CTX* Decrypt = nullptr;
    ~Contexts() {
        EVP_CIPHER_CTX_free(Encrypt);
        EVP_CIPHER_CTX_free(Decrypt);
    }
};

Aes256Ecb::Aes256Ecb(std::span<const uint8_t> key) {
    if (key.size() != KeySize) Fail("The AES-256 key must be exactly 32 bytes.");
    auto contexts = new Contexts();
    contexts->Encrypt = EVP_CIPHER_CTX_new();
    contexts->Decrypt = EVP_CIPHER_CTX_new();
    bool ok = contexts->Encrypt && contexts->Decrypt &&
              EVP_EncryptInit_ex(contexts->Encrypt, EVP_aes_256_ecb(), nullptr, key.data(), nullptr) == 1 &&
              EVP_DecryptInit_ex(contexts->Decrypt, EVP_aes_256_ecb(), nullptr, key.data(), nullptr) == 1;
    if (!ok) {
        delete contexts;
        Fail("The AES-256 cipher could not be set up.");
    }
    EVP_CIPHER_CTX_set_padding(contexts->Encrypt, 1);
    EVP_CIPHER_CTX_set_padding(contexts->Decrypt, 1);
    m_Contexts = contexts;
}

Aes256Ecb::~Aes256Ecb() { delete m_Contexts; }

ByteBuffer Aes256Ecb::Encrypt(std::span<const uint8_t> plain) {
    EVP_CIPHER_CTX* ctx = m_Contexts->Encrypt;
    // Re-initialising with no cipher and no key keeps both and only resets the state.
    if (EVP_EncryptInit_ex(ctx, nullptr, nullptr, nullptr, nullptr) != 1) Fail("The AES-256 cipher could not be reset.");
    ByteBuffer out(plain.size() + BlockSize);
    int written = 0;
    int tail = 0;
    if (EVP_EncryptUpdate(ctx, out.data(), &written, plain.data(), ToInt(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx, out.data() + written, &tail) != 1) {
        Fail("AES-256 encryption failed.");
    }
    out.resize(static_cast<size_t>(written + tail));
    return out;
}

ByteBuffer Aes256Ecb::Decrypt(std::span<const uint8_t> cipher) {
    if (cipher.empty() || cipher.size() % BlockSize != 0) Fail("The cipher text is not a whole number of AES blocks.");
    EVP_CIPHER_CTX* ctx = m_Contexts->Decrypt;
    if (EVP_DecryptInit_ex(ctx, nullptr, nullptr, nullptr, nullptr) != 1) Fail("The AES-256 cipher could not be reset.");
    ByteBuffer out(cipher.size() + BlockSize);
    int written = 0;
    int tail = 0;
    if (EVP_DecryptUpdate(ctx, out.data(), &written, cipher.data(), ToInt(cipher.size())) != 1) {
        Fail("AES-256 decryption failed.");
    }
    if (EVP_DecryptFinal_ex(ctx, out.data() + written, &tail) != 1) {
        Fail("Padding is invalid and cannot be removed.");
    }
    out.resize(static_cast<size_t>(written + tail));
    return out;
}

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct DecodeTable {
    int8_t Values[256];
    constexpr DecodeTable() : Values() {
        for (int i = 0; i < 256; ++i) Values[i] = -1;
        for (int i = 0; i < 64; ++i) Values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
};
constexpr DecodeTable kDecode;

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest == 1) {
        uint32_t v = uint32_t{bytes[i]} << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

ByteBuffer Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) Fail("The Base64 text has a length that is not a multiple of 4.");
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
    ByteBuffer out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        size_t pads = last ? padding : 0;
        uint32_t v = 0;
        for (size_t j = 0; j < 4; ++j) {
            v <<= 6;
            if (j >= 4 - pads) continue;  // a "=" in its place at the end
            int8_t d = kDecode.Values[static_cast<unsigned char>(text[i + j])];
            if (d < 0) Fail("The Base64 text holds a character outside the alphabet or a misplaced '='.");
            v |= static_cast<uint32_t>(d);
        }
        out.push_back(static_cast<uint8_t>(v >> 16));
        if (pads == 2) {
            if ((v & 0xFFFF) != 0) Fail("The Base64 text has stray bits before its padding.");
            break;
        }
        out.push_back(static_cast<uint8_t>(v >> 8));
        if (pads == 1) {
            if ((v & 0xFF) != 0) Fail("The Base64 text has stray bits before its padding.");
            break;
        }
        out.push_back(static_cast<uint8_t>(v));
    }
    return out;
}

namespace {

template <size_t N>
std::array<uint8_t, N> Digest(const EVP_MD* md, std::span<const uint8_t> bytes) {
    std::array<uint8_t, N> out{};
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), out.data(), &size, md, nullptr) != 1 || size != N) {
        Fail("The digest could not be computed.");
    }
    return out;
}

}  // namespace

std::array<uint8_t, 20> Sha1(std::span<const uint8_t> bytes) { return Digest<20>(EVP_sha1(), bytes); }
std::array<uint8_t, 32> Sha256(std::span<const uint8_t> bytes) { return Digest<32>(EVP_sha256(), bytes); }

std::string Sha1Hex(std::span<const uint8_t> bytes) { return ToHex(Sha1(bytes)); }
std::string Sha256Hex(std::span<const uint8_t> bytes) { return ToHex(Sha256(bytes)); }

std::string ToHex(std::span<const uint8_t> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace Platform
