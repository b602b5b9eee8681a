/*
 * Pins down the byte format that ConfigReader decodes: compact integers, floats, bools, strings
 * and counts. Each test wraps literal bytes in a reader and checks both the value and the position
 * afterwards, since consecutive reads depend on each one consuming exactly its own bytes. The
 * failure tests expect a ConfigError, and those that check the position find it back where the
 * failed read began.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "src/config/ConfigError.h"
#include "src/config/ConfigReader.h"

namespace GameLogic {
namespace {

// The name given here is the one a ConfigError reports as its table.
ConfigReader Bytes(std::vector<uint8_t> bytes) { return ConfigReader(std::move(bytes), "testtable"); }

struct CompactCase {
    std::vector<uint8_t> Bytes;
    uint32_t Value;
    size_t Length;
};

TEST(ConfigReaderTest, CompactIntegerAcceptsEveryFormThatHoldsTheValue) {
    // The leading one bits of the first byte give the length, and the remaining bits are the top
    // of a big-endian value. 81 2C is 1 * 256 + 44 = 300; C1 86 A0 is 1 * 65536 + 34464 = 100000.
    const CompactCase cases[] = {
        {{0x05}, 5, 1},
        {{0x7F}, 127, 1},
        {{0x81, 0x2C}, 300, 2},
        {{0x80, 0x05}, 5, 2},  // not the shortest form, still accepted
        {{0xC1, 0x86, 0xA0}, 100000, 3},
        {{0xE1, 0x02, 0x03, 0x04}, 0x01020304u, 4},
        {{0xF7, 0x00, 0x00, 0x00, 0x05}, 5, 5},  // low bits of the first byte ignored
        {{0xF0, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFFu, 5},
    };
    for (const auto& c : cases) {
        ConfigReader reader = Bytes(c.Bytes);
        EXPECT_EQ(reader.ReadCompactUInt(), c.Value);
        EXPECT_EQ(reader.Position(), c.Length);
    }
    // ReadInt takes the same 32 bits as signed, so all ones become -1.
    ConfigReader minusOne = Bytes({0xF0, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(minusOne.ReadInt(), -1);
}

TEST(ConfigReaderTest, ReadPastTheEndFailsAndKeepsThePosition) {
    // First byte announces more bytes than remain, although the value would be small.
    const std::vector<uint8_t> truncated[] = {{0x80}, {0xC0, 0x00}, {0xE0, 0x00, 0x00}, {0xF0, 0x00, 0x00, 0x00}, {}};
    for (const auto& bytes : truncated) {
        ConfigReader reader = Bytes(bytes);
        try {
            reader.ReadCompactUInt();
            ADD_FAILURE() << "read of " << bytes.size() << " bytes succeeded";
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.Kind(), ConfigErrorKind::Serialization);
            EXPECT_EQ(e.Table(), "testtable");
            // The offset is where the failed read started, not where the data ran out.
            EXPECT_EQ(e.Offset(), 0u);
        }
        EXPECT_EQ(reader.Position(), 0u);
    }

    ConfigReader floats = Bytes({0x00, 0x00, 0xC0});
    EXPECT_THROW(floats.ReadFloat(), ConfigError);
    EXPECT_EQ(floats.Position(), 0u);
    ConfigReader noBool = Bytes({});
    EXPECT_THROW(noBool.ReadBool(), ConfigError);
}

TEST(ConfigReaderTest, ScalarEncodings) {
    // Nothing is aligned: the first float takes bytes 0 to 3, the bools bytes 4 and 5, and the
    // second float starts at 6.
    ConfigReader reader = Bytes({0x00, 0x00, 0xC0, 0x3F, 0x02, 0x00, 0x00, 0x00, 0x80, 0xBF});
    EXPECT_EQ(reader.ReadFloat(), 1.5f);
    EXPECT_TRUE(reader.ReadBool());  // any non-zero byte
    EXPECT_FALSE(reader.ReadBool());
    EXPECT_EQ(reader.ReadFloat(), -1.0f);  // 00 00 80 BF, little-endian
    EXPECT_EQ(reader.Position(), 10u);
}

TEST(ConfigReaderTest, StringEncodings) {
    ConfigReader empty = Bytes({0x00, 0x7A});
    EXPECT_EQ(empty.ReadString(), "");
    EXPECT_EQ(empty.Position(), 1u);  // nothing after the length is read

    // The length is signed. At -1 the string is empty and only the five length bytes are consumed,
    // leaving 0x61 unread.
    ConfigReader negative = Bytes({0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0x61});
    EXPECT_EQ(negative.ReadString(), "");
    EXPECT_EQ(negative.Position(), 5u);

    ConfigReader abc = Bytes({0x03, 0x61, 0x62, 0x63});
    EXPECT_EQ(abc.ReadString(), "abc");

    // The length counts bytes, not characters: 6 for two characters of three bytes each.
    ConfigReader chinese = Bytes({0x06, 0xE5, 0xA5, 0x97, 0xE8, 0xA3, 0x85});
    EXPECT_EQ(chinese.ReadString(), "套装");

    ConfigReader shortBody = Bytes({0x05, 0x61, 0x62});
    EXPECT_THROW(shortBody.ReadString(), ConfigError);
    // The length byte was readable, yet the position goes back to before it.
    EXPECT_EQ(shortBody.Position(), 0u);
}

TEST(ConfigReaderTest, InvalidUtf8BecomesReplacementCharacters) {
    struct Case {
        std::vector<uint8_t> Body;
        std::string Text;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    const Case cases[] = {
        {{0x61, 0xFF, 0x62}, "a" + fffd + "b"},
        {{0xC0, 0xAF}, fffd + fffd},                   // overlong: each byte replaced
        {{0xE5, 0xA5}, fffd},                          // truncated sequence: one replacement
        {{0xED, 0xA0, 0x80}, fffd + fffd + fffd},      // surrogate
        {{0xF4, 0x90, 0x80, 0x80}, fffd + fffd + fffd + fffd},  // above U+10FFFF
        {{0x80, 0x61}, fffd + "a"},
    };
    for (const auto& c : cases) {
        // One byte is enough for the length, as every body is shorter than 128 bytes.
        std::vector<uint8_t> bytes{static_cast<uint8_t>(c.Body.size())};
        bytes.insert(bytes.end(), c.Body.begin(), c.Body.end());
        ConfigReader reader = Bytes(bytes);
        EXPECT_EQ(reader.ReadString(), c.Text);
        // Progress follows the source bytes, not the repaired text: the first body has 3 bytes and
        // gives 5 bytes of text, but the position ends at 4.
        EXPECT_EQ(reader.Position(), bytes.size());
    }
}

TEST(ConfigReaderTest, CountsAreLoweredToTheBytesLeftAndNegativeCountsFail) {
    std::vector<uint8_t> bytes{0x80, 0xC8};  // 200
    bytes.resize(12, 0x01);                 // 10 bytes follow
    ConfigReader reader = Bytes(bytes);
    EXPECT_EQ(reader.ReadCount(), 10u);

    // A count of 2 with three bytes left is already within the limit and stays as it is.
    ConfigReader small = Bytes({0x02, 0x01, 0x01, 0x01});
    EXPECT_EQ(small.ReadCount(), 2u);

    // As a signed value this is 0x80000001, or -2147483647. Unlike a negative string length, which
    // reads as empty, a negative count is an error with its own kind.
    ConfigReader negative = Bytes({0xF0, 0x80, 0x00, 0x00, 0x01});
    try {
        negative.ReadCount();
        ADD_FAILURE() << "negative count accepted";
    } catch (const ConfigError& e) {
        EXPECT_EQ(e.Kind(), ConfigErrorKind::NegativeCount);
        EXPECT_EQ(e.Offset(), 0u);
    }
}

}  // namespace
}  // namespace GameLogic
