/*
 * Checks the placeholder formatter and the number-to-text functions under it. Format fills
 * numbered placeholders, with an optional width or number format, and the number functions decide
 * digits, rounding and when an exponent appears. Expected texts are written out in full, so a
 * change in rounding or notation shows at once.
 */
#include "platform/core/Format.h"

#include <gtest/gtest.h>

#include "platform/core/LargeNumber.h"
#include "platform/core/Log.h"

using Platform::Format;

TEST(Format, PlaceholdersAlignmentAndBraces) {
    EXPECT_EQ(Format("RoleData_{0}_{1}.dat", "Warrior", 2), "RoleData_Warrior_2.dat");
    EXPECT_EQ(Format("{1}{0}{1}", 'a', 'b'), "bab");
    // The sign of the width picks the side: 4 pads on the left, -4 on the right.
    EXPECT_EQ(Format("[{0,4}][{0,-4}]", 7), "[   7][7   ]");
    // Doubled braces are literal ones, so the outer pairs print as { and } around the value.
    EXPECT_EQ(Format("{{{0}}}", 3), "{3}");
    EXPECT_EQ(Format("{0}", true), "True");
}

TEST(Format, BadPlaceholderIsKeptAndLogged) {
    Platform::LogCapture capture;
    // One argument means only index 0 exists; {1} stays in the text as written.
    EXPECT_EQ(Format("a{1}b", 5), "a{1}b");
    EXPECT_EQ(capture.Count(Platform::LogLevel::Error), 1u);
}

TEST(Format, ShortestRoundTripFloats) {
    struct Case { float value; const char* text; };
    // Plain digits end where the exponent form begins: 1234567 is plain but 1e7 is not, and 0.0001
    // is plain but 0.00001 is not. Doubles stay plain up to 15 digits, as the checks after the
    // loop show.
    for (const Case& c : {Case{1.0f, "1"}, Case{1.5f, "1.5"}, Case{0.1f, "0.1"}, Case{-2.25f, "-2.25"},
                          Case{1234567.0f, "1234567"}, Case{1e7f, "1E+07"}, Case{0.0001f, "0.0001"},
                          Case{0.00001f, "1E-05"}, Case{3.4028235e38f, "3.4028235E+38"}}) {
        EXPECT_EQ(Platform::FloatToText(c.value), c.text) << c.text;
    }
    EXPECT_EQ(Platform::DoubleToText(0.1), "0.1");
    EXPECT_EQ(Platform::DoubleToText(1e15), "1E+15");
    EXPECT_EQ(Platform::DoubleToText(123456789012345.0), "123456789012345");
}

TEST(Format, StandardAndCustomNumberFormats) {
    struct Case { double value; const char* format; const char* text; };
    // Halves round away from zero (0.125 to 0.13, 2.5 to 3), P multiplies by 100, # drops a digit
    // that is not needed, and a negative value that rounds to zero loses its sign.
    for (const Case& c : {Case{0.125, "F2", "0.13"}, Case{2.5, "F0", "3"}, Case{-1.005, "F1", "-1.0"},
                          Case{1234567.891, "N2", "1,234,567.89"}, Case{0.256, "P1", "25.6 %"},
                          Case{5, "D3", "005"}, Case{3.14159, "0.00", "3.14"}, Case{3.1, "0.##", "3.1"},
                          Case{1234, "#,##0", "1,234"}, Case{0.5, "#.#", ".5"}, Case{-0.001, "F2", "0.00"}}) {
        EXPECT_EQ(Platform::FormatNumber(c.value, c.format), c.text) << c.format << " " << c.value;
    }
    EXPECT_EQ(Format("{0:D2}:{1:D2}", 5, 7), "05:07");
    // 2.25 is exact in binary, so this is a true tie and not a rounding accident of the float.
    EXPECT_EQ(Format("{0:F1}", 2.25f), "2.3");
}

// A class whose ToText takes anything convertible (LargeNumber from a double) must not take plain
// numbers: they keep their own formats.
TEST(Format, NumbersKeepTheirFormatsBesideAClassThatConvertsFromNumbers) {
    EXPECT_EQ(Platform::Format("{0:D2}:{1:D2}", 4, 5), "04:05");
    EXPECT_EQ(Platform::Format("{0:F2}", 1.5f), "1.50");
    EXPECT_EQ(Platform::Format("{0}", int64_t{7}), "7");
    // Compared with ToString() and not a fixed text, so the check does not depend on how
    // LargeNumber prints 1500.
    EXPECT_EQ(Platform::Format("{0}", Platform::LargeNumber(1500.0)), Platform::LargeNumber(1500.0).ToString());
}
