/*
 * Checks AES-256 in ECB mode, Base64 and the SHA digests against published vectors, then against
 * malformed input. Encrypt and Decrypt are run as a pair on one object, which also shows that
 * neither a finished nor a failed call disturbs the next. Refusals of bad keys, damaged cipher
 * text and bad Base64 are expected as CryptoError.
 */
#include "platform/core/Crypto.h"

#include <gtest/gtest.h>

#include <string>

using namespace Platform;

namespace {

// Built from the full range and not from a C string, so zero bytes would survive.
std::string Text(const ByteBuffer& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

// FIPS-197 appendix C.3 (AES-256) and NIST SP 800-38A F.1.5 (ECB-AES256, first two blocks).
TEST(Aes256Ecb, KnownVectorsThenPaddingBlock) {
    struct Case { const char* key; const char* plain; const char* cipher; };
    for (const Case& c : {
             Case{"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "00112233445566778899aabbccddeeff",
                  "8ea2b7ca516745bfeafc49904b496089"},
             Case{"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
                  "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51",
                  "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"},
         }) {
        Aes256Ecb aes(FromHex(c.key));
        ByteBuffer plain = FromHex(c.plain);
        ByteBuffer out = aes.Encrypt(plain);
        // Whole-block input gains one full block of PKCS#7 padding after the vector's blocks.
        ASSERT_EQ(out.size(), plain.size() + 16) << c.plain;
        // ECB encrypts each block by itself, so the padding block that follows does not change the
        // vector's blocks.
        EXPECT_EQ(ToHex(std::span(out).first(plain.size())), c.cipher);
        EXPECT_EQ(aes.Decrypt(out), plain);
    }
}

TEST(Aes256Ecb, PaddingAndReuseOfTheContexts) {
    // The characters are the key bytes themselves, not hex: 32 characters make 256 bits.
    Aes256Ecb aes(AsBytes("0123456789abcdef0123456789abcdef"));
    for (size_t n : {0u, 1u, 15u, 16u, 17u, 100u}) {
        std::string plain(n, 'x');
        ByteBuffer cipher = aes.Encrypt(AsBytes(plain));
        // Padding adds 1 to 16 bytes, so even empty input gives a block: 0 gives 16, 15 gives 16,
        // 16 gives 32 and 100 gives 112.
        EXPECT_EQ(cipher.size(), (n / 16 + 1) * 16) << n;
        EXPECT_EQ(Text(aes.Decrypt(cipher)), plain) << n;
        // Same input, same output: the reused context keeps no state between calls.
        EXPECT_EQ(aes.Encrypt(AsBytes(plain)), cipher) << n;
    }
}

TEST(Aes256Ecb, RefusesBadKeysAndDamagedCipherText) {
    EXPECT_THROW(Aes256Ecb(AsBytes("short")), CryptoError);
    EXPECT_THROW(Aes256Ecb(AsBytes(std::string(33, 'k'))), CryptoError);

    Aes256Ecb aes(AsBytes("0123456789abcdef0123456789abcdef"));
    Aes256Ecb other(AsBytes("fedcba9876543210fedcba9876543210"));
    ByteBuffer cipher = aes.Encrypt(AsBytes("hello"));
    // Padded cipher text holds at least one whole block, so neither nothing nor 15 bytes can be
    // valid.
    EXPECT_THROW(aes.Decrypt({}), CryptoError);
    EXPECT_THROW(aes.Decrypt(std::span(cipher).first(15)), CryptoError);
    EXPECT_THROW(other.Decrypt(cipher), CryptoError);  // a wrong key breaks the padding (for this text)
    // A changed byte scrambles the whole decrypted block, padding included. Key and text are
    // fixed, so the outcome is the same on each run.
    cipher.back() ^= 0x5a;
    EXPECT_THROW(aes.Decrypt(cipher), CryptoError);
    // A failure leaves the context usable.
    EXPECT_EQ(Text(aes.Decrypt(aes.Encrypt(AsBytes("again")))), "again");
}

// RFC 4648 section 10.
TEST(Base64, Rfc4648VectorsBothWays) {
    struct Case { const char* plain; const char* encoded; };
    for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"}, Case{"foob", "Zm9vYg=="},
                          Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(Base64Encode(std::string_view(c.plain)), c.encoded);
        EXPECT_EQ(Text(Base64Decode(c.encoded)), c.plain);
    }
    // 256 bytes encode to 344 characters, long enough to show the line breaks some encoders put in
    // after 64 or 76.
    ByteBuffer all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
    std::string encoded = Base64Encode(all);
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
    EXPECT_EQ(Base64Decode(encoded), all);
}

TEST(Base64, RejectsMalformedText) {
    // Besides wrong padding and stray whitespace, leftover bits must be zero: h is 33, binary
    // 100001, and its low four bits belong to no byte, so "Zh==" is refused while "Zg==" is fine.
    // "Zm9=" fails the same way with two bits.
    for (const char* bad : {"Zg=", "Zg", "Z===", "====", "Zm9v!A==", "Zm=v", "Zg==Zg==", "Zh==", "Zm9=", "Zm 9v", "Zm9v\n"}) {
        EXPECT_THROW(Base64Decode(bad), CryptoError) << bad;
    }
}

TEST(Digest, Sha1AndSha256Vectors) {
    EXPECT_EQ(Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // 56 bytes leave no room for the end mark and the 8-byte length in one 64-byte block, so this
    // input takes a second block.
    EXPECT_EQ(Sha1Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"), "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // The raw digest must agree with the hex text above, which starts with ba and ends with ad.
    auto raw = Sha256(AsBytes("abc"));
    EXPECT_EQ(raw[0], 0xba);
    EXPECT_EQ(raw[31], 0xad);
}
