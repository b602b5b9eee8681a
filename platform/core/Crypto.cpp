/*
 * Wraps OpenSSL's EVP calls for AES-256-ECB, SHA digests and Ed25519, and adds Base64 and hex
 * codecs of its own. Errors are thrown as CryptoError through Fail, except in Ed25519Verify, which
 * answers false. Aes256Ecb and Sha256Stream keep OpenSSL contexts for their lifetime and reset
 * them between messages, so one object serves many calls, but not two at the same time. The other
 * functions keep no state between calls.
 */
#include "platform/core/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>

namespace Platform {

namespace {

[[noreturn]] void Fail(const char* what) { throw CryptoError(what); }

// EVP takes lengths as int. The margin of two blocks keeps the padded output length, written +
// tail, within int as well.
int ToInt(size_t size) {
    if (size > static_cast<size_t>(INT_MAX - 2 * Aes256Ecb::BlockSize)) Fail("Input is too large for the cipher.");
    return static_cast<int>(size);
}

}  // namespace

// One context per direction, as each is initialised for either encryption or decryption. Freeing a
// null context does nothing, so a half-built pair can be deleted too.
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
        // A constructor that throws runs no destructor, so the contexts must be freed by hand
        // before Fail.
        delete contexts;
        Fail("The AES-256 cipher could not be set up.");
    }
    // Both directions must agree on padding: Decrypt relies on it to find where the plain text
    // ends.
    EVP_CIPHER_CTX_set_padding(contexts->Encrypt, 1);
    EVP_CIPHER_CTX_set_padding(contexts->Decrypt, 1);
    m_Contexts = contexts;
}

Aes256Ecb::~Aes256Ecb() { delete m_Contexts; }

ByteBuffer Aes256Ecb::Encrypt(std::span<const uint8_t> plain) {
    EVP_CIPHER_CTX* ctx = m_Contexts->Encrypt;
    // Re-initialising with no cipher and no key keeps both and only resets the state.
    if (EVP_EncryptInit_ex(ctx, nullptr, nullptr, nullptr, nullptr) != 1) Fail("The AES-256 cipher could not be reset.");
    // Padding adds 1 to 16 bytes, so one extra block is always enough: 5 bytes become 16, and 16
    // become 32.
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
    // Padded cipher text has at least one block, even for an empty plain text, so an empty input
    // is an error here.
    if (cipher.empty() || cipher.size() % BlockSize != 0) Fail("The cipher text is not a whole number of AES blocks.");
    EVP_CIPHER_CTX* ctx = m_Contexts->Decrypt;
    // Also clears what a failed earlier call left in the context, so one bad text does not spoil
    // the next.
    if (EVP_DecryptInit_ex(ctx, nullptr, nullptr, nullptr, nullptr) != 1) Fail("The AES-256 cipher could not be reset.");
    ByteBuffer out(cipher.size() + BlockSize);
    int written = 0;
    int tail = 0;
    // With padding on, the last block is held back for the final call: 32 bytes in give 16 here
    // and 0 to 15 more as the tail.
    if (EVP_DecryptUpdate(ctx, out.data(), &written, cipher.data(), ToInt(cipher.size())) != 1) {
        Fail("AES-256 decryption failed.");
    }
    // A wrong key or damaged text usually ends here, since the last block then rarely decrypts to
    // valid padding.
    if (EVP_DecryptFinal_ex(ctx, out.data() + written, &tail) != 1) {
        Fail("Padding is invalid and cannot be removed.");
    }
    out.resize(static_cast<size_t>(written + tail));
    return out;
}

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps a character to its six-bit value, 'A' to 0 and '/' to 63, and everything else, '='
// included, to -1. It is built at compile time from kAlphabet, so the two cannot drift apart.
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
    // Rounds up to whole groups of three: 4 bytes reserve 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes make 24 bits, read as four six-bit indexes: 4D 61 6E gives 19, 22, 5, 46,
        // which is "TWFu".
        uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    // The missing bytes count as zero bits: 4D alone gives 19 and 16, "TQ=="; 4D 61 gives "TWE=".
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

// Strict: no white space, no missing padding and no stray bits, so a given byte sequence has
// exactly one text that decodes to it. An empty text gives an empty buffer.
ByteBuffer Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) Fail("The Base64 text has a length that is not a multiple of 4.");
    size_t padding = 0;
    // Counts two '=' at most; a third one meets the table below and is refused there.
    if (!text.empty() && text.back() == '=') padding = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
    ByteBuffer out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        size_t pads = last ? padding : 0;
        uint32_t v = 0;
        for (size_t j = 0; j < 4; ++j) {
            // Shifts for padded places too, so the first byte is in bits 16 to 23 whatever the
            // padding.
            v <<= 6;
            if (j >= 4 - pads) continue;  // a "=" in its place at the end
            // The cast matters where char is signed: a byte above 127 would otherwise be a
            // negative index.
            int8_t d = kDecode.Values[static_cast<unsigned char>(text[i + j])];
            if (d < 0) Fail("The Base64 text holds a character outside the alphabet or a misplaced '='.");
            v |= static_cast<uint32_t>(d);
        }
        out.push_back(static_cast<uint8_t>(v >> 16));
        if (pads == 2) {
            // "TQ==" gives 0x4D0000 and passes; "TR==" gives 0x4D1000, the same first byte with
            // bits left over, and is refused.
            if ((v & 0xFFFF) != 0) Fail("The Base64 text has stray bits before its padding.");
            break;
        }
        out.push_back(static_cast<uint8_t>(v >> 8));
        if (pads == 1) {
            // Likewise "TWE=" leaves 0 in the low byte, while "TWF=" leaves 0x40.
            if ((v & 0xFF) != 0) Fail("The Base64 text has stray bits before its padding.");
            break;
        }
        out.push_back(static_cast<uint8_t>(v));
    }
    return out;
}

namespace {

// N must be the digest's own length, because EVP_Digest is not told how much room out has.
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

// Writes lower case, high half first (0x0A is "0a"), so a hex text compared with the result must
// be lower case as well.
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

// Takes either case, and an empty text gives an empty buffer. A "0x" prefix is refused, as 'x' is
// no digit.
ByteBuffer FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) Fail("A hexadecimal text has an odd length.");
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    ByteBuffer out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0) Fail("A hexadecimal text holds a character that is not a hex digit.");
        out.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return out;
}

Sha256Stream::Sha256Stream() {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (context == nullptr || EVP_DigestInit_ex(context, EVP_sha256(), nullptr) != 1) {
        // m_Context is not set yet and the destructor will not run after the throw, so the context
        // is freed here; null is fine.
        EVP_MD_CTX_free(context);
        Fail("The digest could not be started.");
    }
    m_Context = context;
}

Sha256Stream::~Sha256Stream() { EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(m_Context)); }

void Sha256Stream::Update(std::span<const uint8_t> bytes) {
    if (EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(m_Context), bytes.data(), bytes.size()) != 1) Fail("The digest could not be computed.");
}

// Ends one message and begins the next: a finished context takes no more data until it is
// initialised again, which the last call in the condition does. Without any Update the result is
// the digest of empty input.
std::string Sha256Stream::FinishHex() {
    std::array<uint8_t, 32> out{};
    unsigned int size = 0;
    auto* context = static_cast<EVP_MD_CTX*>(m_Context);
    if (EVP_DigestFinal_ex(context, out.data(), &size) != 1 || size != 32 || EVP_DigestInit_ex(context, EVP_sha256(), nullptr) != 1) {
        Fail("The digest could not be computed.");
    }
    return ToHex(out);
}

namespace {

// Frees the key on every way out, including a throw from Fail. Do not copy a holder: both copies
// would free the same key.
struct KeyHolder {
    EVP_PKEY* Key = nullptr;
    ~KeyHolder() { EVP_PKEY_free(Key); }
};
// The context may be null when allocation fails, so its users test it before the first EVP call.
struct SignContext {
    EVP_MD_CTX* Context = EVP_MD_CTX_new();
    ~SignContext() { EVP_MD_CTX_free(Context); }
};

}  // namespace

// The private key is the random 32-byte seed itself; the public key is computed from it and can be
// recomputed at any time.
Ed25519Keys Ed25519Generate() {
    ByteBuffer seed(32);
    if (RAND_bytes(seed.data(), static_cast<int>(seed.size())) != 1) Fail("No random bytes for a new key.");
    Ed25519Keys keys;
    keys.PublicKey = Ed25519PublicKey(seed);
    // Moved only now, as the line above still reads the seed.
    keys.PrivateKey = std::move(seed);
    return keys;
}

ByteBuffer Ed25519PublicKey(std::span<const uint8_t> privateKey) {
    if (privateKey.size() != 32) Fail("An Ed25519 private key is 32 bytes.");
    KeyHolder key{EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, privateKey.data(), privateKey.size())};
    if (key.Key == nullptr) Fail("The Ed25519 private key could not be read.");
    ByteBuffer out(32);
    size_t size = out.size();
    if (EVP_PKEY_get_raw_public_key(key.Key, out.data(), &size) != 1 || size != 32) Fail("The Ed25519 public key could not be made.");
    return out;
}

ByteBuffer Ed25519Sign(std::span<const uint8_t> privateKey, std::span<const uint8_t> message) {
    if (privateKey.size() != 32) Fail("An Ed25519 private key is 32 bytes.");
    KeyHolder key{EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, privateKey.data(), privateKey.size())};
    SignContext sign;
    ByteBuffer out(64);
    size_t size = out.size();
    // The order counts: the null tests stop the chain before EVP uses either pointer. No digest is
    // named because Ed25519 does its own hashing, which is also why the message goes in whole, in
    // one call.
    if (key.Key == nullptr || sign.Context == nullptr || EVP_DigestSignInit(sign.Context, nullptr, nullptr, nullptr, key.Key) != 1 ||
        EVP_DigestSign(sign.Context, out.data(), &size, message.data(), message.size()) != 1 || size != 64) {
        Fail("The Ed25519 signature could not be made.");
    }
    return out;
}

// A wrong length, an unreadable key and a signature that does not match all give false, so a
// caller cannot tell them apart.
bool Ed25519Verify(std::span<const uint8_t> publicKey, std::span<const uint8_t> message, std::span<const uint8_t> signature) {
    if (publicKey.size() != 32 || signature.size() != 64) return false;
    KeyHolder key{EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size())};
    SignContext verify;
    if (key.Key == nullptr || verify.Context == nullptr || EVP_DigestVerifyInit(verify.Context, nullptr, nullptr, nullptr, key.Key) != 1) {
        return false;
    }
    // Compared with 1 because EVP may also return a negative value on an error, which would
    // convert to true.
    return EVP_DigestVerify(verify.Context, signature.data(), signature.size(), message.data(), message.size()) == 1;
}

}  // namespace Platform
