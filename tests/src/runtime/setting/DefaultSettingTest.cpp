/*
 * Checks the settings container and its binary form without touching a settings file. The typed
 * setters store every value as text and the typed getters parse that text on each read, so the
 * cases cover both the exact text and what the parser accepts or refuses. Names are kept in UTF-16
 * code-unit order, and the serializer writes entries in that order, which makes equal contents
 * give equal bytes. The byte-level cases go through FileBytes and, for the way back, a
 * SettingReader over the same bytes.
 */
#include "src/runtime/setting/DefaultSetting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/framework/Settings.h"
#include "src/runtime/setting/DefaultSettingSerializer.h"
#include "tests/src/runtime/setting/SettingFixture.h"

using namespace GameLogic;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SettingError;

namespace {

// A false result from Serialize marks the test as failed but does not stop it, so the caller still
// gets whatever was written.
std::string FileBytes(const DefaultSetting& setting) {
    std::string out;
    EXPECT_TRUE(DefaultSettingSerializer::Standard().Serialize(out, setting));
    return out;
}

}  // namespace

class DefaultSettingTest : public SettingTest::SettingFixture {};

TEST_F(DefaultSettingTest, ValueTextsOfTheTypedSetters) {
    DefaultSetting s;
    s.SetBool("t", true);
    s.SetBool("f", false);
    s.SetInt("i", -42);
    s.SetFloat("x", 1.5f);
    s.SetFloat("big", 1e7f);
    s.SetFloat("tenth", 0.1f);
    s.SetString("s", "文本");
    EXPECT_EQ(s.GetString("t"), "1");
    EXPECT_EQ(s.GetString("f"), "0");
    EXPECT_EQ(s.GetString("i"), "-42");
    EXPECT_EQ(s.GetString("x"), "1.5");
    EXPECT_EQ(s.GetString("big"), "1E+07");
    EXPECT_FLOAT_EQ(s.GetFloat("big"), 1e7f);
    EXPECT_EQ(s.GetFloat("tenth"), 0.1f);  // the text round-trips exactly
    EXPECT_EQ(s.GetString("s"), "文本");
    s.SetInt("i", 7);  // replaces
    EXPECT_EQ(s.GetInt("i"), 7);
    // Seven distinct names were set; the second write to 'i' replaced its entry and added none.
    EXPECT_EQ(s.Count(), 7);
}

TEST_F(DefaultSettingTest, ParsingOfStoredTexts) {
    DefaultSetting s;
    struct BoolCase { const char* text; bool value; };
    // A bool is read as an integer, and anything but zero is true, so "2" and "-1" count as true.
    // Blanks around the number are skipped: " 0 " reads as false and does not throw.
    for (const BoolCase& c : {BoolCase{"1", true}, BoolCase{"0", false}, BoolCase{"2", true}, BoolCase{"-1", true}, BoolCase{" 0 ", false}}) {
        s.SetString("b", c.text);
        EXPECT_EQ(s.GetBool("b"), c.value) << c.text;
    }
    struct IntCase { const char* text; int value; };
    // Both ends of the int range must parse; one step past the upper end is refused in the next
    // test.
    for (const IntCase& c : {IntCase{"12", 12}, IntCase{"+5", 5}, IntCase{" -3\t", -3}, IntCase{"2147483647", 2147483647},
                             IntCase{"-2147483648", std::numeric_limits<int>::min()}}) {
        s.SetString("i", c.text);
        EXPECT_EQ(s.GetInt("i"), c.value) << c.text;
    }
    struct FloatCase { const char* text; float value; };
    // Unlike an int, a float out of range does not fail: "1e40" becomes infinity and "1e-60",
    // below the smallest float, becomes zero.
    for (const FloatCase& c : {FloatCase{"0.25", 0.25f}, FloatCase{"-1E-05", -1e-5f}, FloatCase{"3", 3.0f},
                               FloatCase{"Infinity", std::numeric_limits<float>::infinity()}, FloatCase{"1e40", std::numeric_limits<float>::infinity()},
                               FloatCase{"1e-60", 0.0f}}) {
        s.SetString("x", c.text);
        EXPECT_EQ(s.GetFloat("x"), c.value) << c.text;
    }
    // NaN is unequal to itself, so it cannot go through the EXPECT_EQ table above.
    s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(s.GetFloat("nan")));
}

TEST_F(DefaultSettingTest, NonNumbersFailTheReadAndChangeNothing) {
    DefaultSetting s;
    // The whole text has to be one decimal int. "12abc" fails on its tail, "2147483648" is one
    // above the maximum, and "- 1" has a blank inside the number.
    for (const char* text : {"abc", "", "1.5", "12abc", "2147483648", "0x10", "1,000", "- 1"}) {
        s.SetString("n", text);
        EXPECT_THROW(s.GetInt("n"), SettingError) << text;
        // A default stands in only for an absent name; a text that is present but unreadable still
        // throws.
        EXPECT_THROW(s.GetInt("n", 3), SettingError) << text;
        EXPECT_THROW(s.GetBool("n"), SettingError) << text;
        EXPECT_EQ(s.GetString("n"), text);
    }
    // "Infinity" is accepted above, but the short forms "inf" and "nan" are not.
    for (const char* text : {"abc", "", "1,5", "inf", "nan", "1.5x"}) {
        s.SetString("n", text);
        EXPECT_THROW(s.GetFloat("n"), SettingError) << text;
        EXPECT_THROW(s.GetFloat("n", 1.0f), SettingError) << text;
    }
    try {
        // 'n' still holds "1.5x" from the last loop; the message has to name the setting.
        s.GetInt("n");
    } catch (const SettingError& e) {
        EXPECT_NE(std::string(e.what()).find("'n'"), std::string::npos);
    }
}

TEST_F(DefaultSettingTest, AbsentNamesWarnOnlyWithoutADefault) {
    DefaultSetting s;
    LogCapture capture;
    EXPECT_FALSE(s.GetBool("b"));
    EXPECT_EQ(s.GetInt("i"), 0);
    EXPECT_EQ(s.GetFloat("f"), 0.0f);
    EXPECT_EQ(s.GetString("s"), "");
    // One warning for each of the four reads above.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 4u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Setting 'i' is not exist."));
    capture.Clear();
    EXPECT_TRUE(s.GetBool("b", true));
    EXPECT_EQ(s.GetInt("i", 9), 9);
    EXPECT_EQ(s.GetFloat("f", 2.5f), 2.5f);
    EXPECT_EQ(s.GetString("s", "d"), "d");
    EXPECT_TRUE(capture.Records().empty());
    // Reading an absent name, with or without a default, must not create an entry.
    EXPECT_EQ(s.Count(), 0);
}

TEST_F(DefaultSettingTest, NamesInOrdinalOrderAndRemoval) {
    DefaultSetting s;
    // U+1F600 is a surrogate pair, so it sorts before U+FF01 in code-unit order.
    for (const char* name : {"a", "B", "\xEF\xBC\x81", "\xF0\x9F\x98\x80", "_", "Ab", "A"}) s.SetString(name, "v");
    // Code units decide: 'A' 0x41, 'B' 0x42, '_' 0x5F, 'a' 0x61, then 0xD83D, then 0xFF01.
    // Comparing UTF-8 bytes would swap the last two, since 0xF0 is above 0xEF.
    std::vector<std::string> expected = {"A", "Ab", "B", "_", "a", "\xF0\x9F\x98\x80", "\xEF\xBC\x81"};
    EXPECT_EQ(s.GetAllSettingNames(), expected);
    // The old element shows that the list is replaced, not appended to.
    std::vector<std::string> list = {"stale"};
    s.GetAllSettingNames(&list);
    EXPECT_EQ(list, expected);
    try {
        s.GetAllSettingNames(nullptr);
        ADD_FAILURE();
    } catch (const SettingError& e) {
        EXPECT_STREQ(e.what(), "Results is invalid.");
    }
    // The result tells whether the name was there, so a second removal gives false.
    EXPECT_TRUE(s.RemoveSetting("B"));
    EXPECT_FALSE(s.RemoveSetting("B"));
    EXPECT_FALSE(s.HasSetting("B"));
    s.RemoveAllSettings();
    EXPECT_EQ(s.Count(), 0);
}

TEST(OrdinalLess, AgreesWithUtf16CodeUnitOrder) {
    OrdinalLess less;
    EXPECT_TRUE(less("B", "a"));
    EXPECT_TRUE(less("a", "ab"));
    // Equal texts are not less than each other, as a sorted container's comparison requires.
    EXPECT_FALSE(less("ab", "ab"));
    EXPECT_TRUE(less("\xE4\xB8\x80", "\xEF\xBC\x81"));          // U+4E00 < U+FF01
    // U+1F600 is the pair D83D DE00, and D83D is below E000, although its UTF-8 bytes sort the
    // other way.
    EXPECT_TRUE(less("\xF0\x9F\x98\x80", "\xEE\x80\x80"));      // U+1F600 < U+E000 as code units
    EXPECT_TRUE(less("\xED\x9F\xBF", "\xF0\x90\x80\x80"));      // U+D7FF < U+10000
    EXPECT_TRUE(less("\xF0\x9F\x98\x80", "\xF0\x9F\x98\x81"));  // same lead surrogate
    EXPECT_TRUE(less("x\xF0\x9F\x98\x80", "x\xEF\xBF\xBF"));
}

// Header, version, 7-bit count, then name and value texts of each entry in name order.
TEST_F(DefaultSettingTest, ByteExactFileLayout) {
    DefaultSetting s;
    s.SetString("a", "");
    s.SetString("B", "");
    std::string bytes = FileBytes(s);
    // Computed independently (openssl enc -aes-256-ecb, key "0123456789abcdefghijklmnopqrstuv").
    const std::string empty = "zKGJcn0+JLNUCgiokKlCUw==";
    const std::string nameB = "Dv/rJmEOybYeFRtREzu+tQ==";
    const std::string nameA = "7oz6MPaPkulKysJxbty/yA==";
    // The explicit length 4 keeps the NUL, which is the version byte; the byte after it is the
    // count of two entries.
    std::string expected = std::string("GFS\0", 4) + '\x02';
    // Each text is one padded 16-byte cipher block, 24 characters in Base64, behind its length
    // byte. "B" comes before "a" although "a" was set first.
    for (const std::string* text : {&nameB, &empty, &nameA, &empty}) expected += static_cast<char>(24) + *text;
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(CipherManager::Encrypt(""), empty);
    EXPECT_EQ(CipherManager::Decrypt(empty), "");
}

TEST_F(DefaultSettingTest, SameEntriesGiveIdenticalBytesWhateverTheOrder) {
    DefaultSetting first;
    DefaultSetting second;
    std::vector<std::pair<std::string, std::string>> entries;
    // 7919 % 200 is 119, which shares no factor with 200, so the names are a permutation of Key0
    // to Key199 with no duplicates: Key0, Key119, Key38 and so on. A repeated name would make the
    // two insertion orders end with different values.
    for (int i = 0; i < 200; ++i) entries.emplace_back("Key" + std::to_string(i * 7919 % 200), std::string(i, 'v'));
    for (const auto& [k, v] : entries) first.SetString(k, v);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) second.SetString(it->first, it->second);
    std::string bytes = FileBytes(first);
    EXPECT_EQ(bytes, FileBytes(second));
    // 200 entries take a two-byte count: 0xC8 0x01.
    EXPECT_EQ(static_cast<uint8_t>(bytes[4]), 0xC8);
    EXPECT_EQ(static_cast<uint8_t>(bytes[5]), 0x01);

    DefaultSetting back;
    SettingReader reader(bytes);
    DefaultSettingSerializer::Standard().Deserialize(reader, back);
    EXPECT_EQ(back.Settings(), first.Settings());
    // Nothing may be left over once the counted entries are read.
    EXPECT_EQ(reader.Remaining(), 0u);
}

TEST_F(DefaultSettingTest, InvalidUtf8IsKeptAsReplacementCharacters) {
    DefaultSetting s;
    // The literal is split because 'b' is a hex digit and would otherwise be taken into the \xFF
    // escape.
    s.SetString("bad", "a\xFF" "b");
    EXPECT_EQ(s.GetString("bad"), "a\xEF\xBF\xBD" "b");
    // Two invalid names that read the same would otherwise make a file with a name twice.
    s.SetString("n\xFE", "1");
    s.SetString("n\xFF", "2");
    EXPECT_EQ(s.Count(), 2);
    // Names are repaired on lookup too, so the first spelling finds the value stored under the
    // second.
    EXPECT_EQ(s.GetString("n\xFE"), "2");
    EXPECT_TRUE(s.HasSetting("n\xEF\xBF\xBD"));
    std::string bytes = FileBytes(s);
    DefaultSetting back;
    SettingReader reader(bytes);
    DefaultSettingSerializer::Standard().Deserialize(reader, back);
    EXPECT_EQ(back.GetString("bad"), "a\xEF\xBF\xBD" "b");
}
