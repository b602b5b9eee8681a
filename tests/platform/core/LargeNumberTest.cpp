#include "platform/core/LargeNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/core/Format.h"

namespace {

using Platform::LargeNumber;

// Text is needed because a double literal cannot hold values such as 1e400. Parse throws on
// malformed text, so a mistyped number fails the test instead of becoming some other value.
LargeNumber Big(const char* text) { return LargeNumber::Parse(text); }

TEST(LargeNumberTest, NormalisesTheMantissa) {
    struct Case {
        double Mantissa;
        int64_t Exponent;
        double WantMantissa;
        int64_t WantExponent;
    };
    // A nonzero mantissa ends with one digit before the point, and the exponent makes up for the
    // shift: 1234 with exponent 2 moves three places and becomes 1.234 with exponent 5. Zero drops
    // its exponent, here 99, so it has a single form.
    const Case cases[] = {
        {1234, 2, 1.234, 5}, {0.05, 0, 5, -2}, {-7, 10, -7, 10}, {10, 0, 1, 1}, {0, 99, 0, 0}, {9.5, -3, 9.5, -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mantissa);
        LargeNumber n = LargeNumber::FromParts(c.Mantissa, c.Exponent);
        EXPECT_DOUBLE_EQ(n.Mantissa(), c.WantMantissa);
        EXPECT_EQ(n.Exponent(), c.WantExponent);
    }
}

TEST(LargeNumberTest, ArithmeticWithinTheDoubleRange) {
    EXPECT_EQ(LargeNumber(2) + LargeNumber(3), LargeNumber(5));
    EXPECT_EQ((LargeNumber(3) - 5).ToDouble(), -2);
    EXPECT_TRUE((LargeNumber(5) - 5).IsZero());
    EXPECT_EQ((LargeNumber(-3) * 4).ToDouble(), -12);
    EXPECT_EQ((10 / LargeNumber(4)).ToDouble(), 2.5);
    EXPECT_NEAR((LargeNumber(1) / 3).ToDouble(), 1.0 / 3, 1e-15);
    // Doubles near 1e20 are 16384 apart, so adding 1 is lost entirely.
    EXPECT_EQ(LargeNumber(1e20) + 1, LargeNumber(1e20));
    EXPECT_NEAR((LargeNumber(0.1) + 0.2).ToDouble(), 0.3, 1e-15);
    LargeNumber health = 100;
    health -= 30.5f;
    health *= 2;
    EXPECT_DOUBLE_EQ(health.ToDouble(), 139);
    EXPECT_TRUE(LargeNumber(5) > 3);
    EXPECT_TRUE(2 < LargeNumber(3));
    EXPECT_TRUE(LargeNumber(-1) < LargeNumber(0));
    // For negative values the larger magnitude is the smaller number, so the order of the
    // exponents must be reversed.
    EXPECT_TRUE(LargeNumber(-100) < LargeNumber(-2));
    EXPECT_TRUE((LargeNumber(1) / 0).IsInfinity());
    EXPECT_TRUE((LargeNumber(0) / 0).IsNaN());
    EXPECT_FALSE(LargeNumber(0) / 0 == LargeNumber(0) / 0);
}

TEST(LargeNumberTest, HugeExponentsStayExact) {
    LargeNumber a = Big("1e400");
    LargeNumber product = a * a;
    EXPECT_EQ(product.Exponent(), 800);
    EXPECT_DOUBLE_EQ(product.Mantissa(), 1.0);
    EXPECT_EQ(product.ToString(), "1E+800");
    EXPECT_TRUE(std::isinf(product.ToDouble()));
    EXPECT_EQ(product / a, a);
    EXPECT_EQ(a + 1, a);
    EXPECT_TRUE((a - a).IsZero());
    // The exponents differ by one, so the smaller term counts as 0.2e400 before the mantissas are
    // added: 3 + 0.2 = 3.2.
    EXPECT_EQ((Big("3e400") + Big("2e399")).ToString(), "3.2E+400");
    EXPECT_GT(a, LargeNumber(1e308));
    EXPECT_LT(-a, LargeNumber(-1e300));
    // As a double 1e-400 would become zero, so these two comparisons hold only if mantissa and
    // exponent are compared directly.
    EXPECT_LT(Big("1e-400"), LargeNumber(1e-300));
    EXPECT_GT(Big("1e-400"), LargeNumber(0));
    EXPECT_EQ(LargeNumber::Pow(Big("1e200"), 3).ToString(), "1E+600");
    // The exponents add up to 1.1e19, above the int64 limit of about 9.22e18. The result must be
    // infinity, not a wrapped exponent that would make it tiny.
    EXPECT_EQ((Big("2e9000000000000000000") * Big("1e9000000000000000000")).ToDouble(),
              std::numeric_limits<double>::infinity());
}

TEST(LargeNumberTest, RoundsHalvesToEven) {
    struct Case {
        double Value, Round, Floor, Ceil;
    };
    const Case cases[] = {
        {0.5, 0, 0, 1},   {1.5, 2, 1, 2},     {2.5, 2, 2, 3},   {3.5, 4, 3, 4},    {-2.5, -2, -3, -2},
        {12.6, 13, 12, 13}, {12.4, 12, 12, 13}, {-1.5, -2, -2, -1}, {7, 7, 7, 7}, {0.0001, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(LargeNumber::Round(c.Value).ToDouble(), c.Round);
        EXPECT_EQ(LargeNumber::Floor(c.Value).ToDouble(), c.Floor);
        EXPECT_EQ(LargeNumber::Ceil(c.Value).ToDouble(), c.Ceil);
    }
    // A number this large has no fractional digits, so rounding must return it unchanged; a detour
    // through double would make it infinite.
    EXPECT_EQ(LargeNumber::Round(Big("2.5e500")), Big("2.5e500"));
}

TEST(LargeNumberTest, TextForm) {
    struct Case {
        LargeNumber Value;
        const char* Text;
    };
    // Text carries at most 15 significant digits. Plain notation runs from 0.0001 up to just below
    // 1e15, and outside that the exponent has a sign and at least two digits.
    const Case cases[] = {
        {0, "0"},
        {123456, "123456"},
        {12.3456, "12.3456"},
        {0.001, "0.001"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-5.5, "-5.5"},
        {1.0 / 3, "0.333333333333333"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {1.23e20, "1.23E+20"},
        {LargeNumber::FromParts(9.9999999999999995, 14), "1E+15"},  // 15 digits carry into the next power
        {LargeNumber(56789) * static_cast<double>(0.0001f), "5.67889985653892"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Value.ToString(), c.Text);
        // NaN is left out of the trip back through TryParse, but -Infinity takes part, so that
        // word must parse. Texts are compared rather than values, because 0.333333333333333 is no
        // longer exactly 1/3.
        if (!c.Value.IsNaN()) {
            auto back = LargeNumber::TryParse(c.Text);
            ASSERT_TRUE(back) << c.Text;
            EXPECT_EQ(back->ToString(), c.Text);
        }
    }
    EXPECT_EQ(Platform::Format("{0}伤害", LargeNumber(42)), "42伤害");
}

TEST(LargeNumberTest, ParseAcceptsNumbersAndRefusesTheRest) {
    EXPECT_EQ(Big("-12.5").ToDouble(), -12.5);
    EXPECT_EQ(Big("+3").ToDouble(), 3);
    EXPECT_TRUE(Big("0.000").IsZero());
    // These 401 digits exceed the range of double, so the exponent must come from the digit
    // positions.
    EXPECT_EQ(Big(("1" + std::string(400, '0')).c_str()).ToString(), "1E+400");
    EXPECT_EQ(Big("0.00000000000000000000000000000000000000000000000000025").ToString(), "2.5E-52");
    EXPECT_EQ(Big("1.5e+400").Exponent(), 400);
    for (const char* bad : {"", "abc", "1e", "1.2.3", "--1", "inf", "0x10", "1e5.5", " 1", "."}) {
        EXPECT_FALSE(LargeNumber::TryParse(bad)) << bad;
    }
    EXPECT_THROW(LargeNumber::Parse("x"), std::invalid_argument);
}

TEST(LargeNumberTest, Powers) {
    EXPECT_EQ(LargeNumber::Pow(10, 3).ToDouble(), 1000);
    EXPECT_EQ(LargeNumber::Pow(-2, 3).ToDouble(), -8);
    EXPECT_NEAR(LargeNumber::Pow(2, 0.5).ToDouble(), std::sqrt(2.0), 1e-15);
    // A negative base with a fractional exponent has no real result.
    EXPECT_TRUE(LargeNumber::Pow(-2, 0.5).IsNaN());
    EXPECT_TRUE(LargeNumber::Pow(0, 2).IsZero());
    EXPECT_EQ(LargeNumber::Pow(Big("1e999"), 0).ToDouble(), 1);
    // An odd power keeps the sign even where the result is beyond double.
    EXPECT_EQ(LargeNumber::Pow(-Big("1e200"), 3).ToString(), "-1E+600");
    EXPECT_EQ(LargeNumber::Pow(Big("1e200"), -3).ToString(), "1E-600");
    // The enemy health curve of the game: base * level ^ multiplier.
    EXPECT_NEAR((LargeNumber(100) * LargeNumber::Pow(300, 1.55)).ToDouble(), 100 * std::pow(300.0, 1.55), 1e-6);
}

}  // namespace
