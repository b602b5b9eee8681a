#pragma once
// A big number for health, damage and related amounts: a double mantissa, normalised to [1, 10)
// (or 0), times ten to a 64-bit exponent. Values far beyond the double range (1e400 * 1e400) stay
// exact to the mantissa's precision. NaN and infinities behave as in double arithmetic.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class LargeNumber {
public:
    constexpr LargeNumber() = default;
    LargeNumber(double value);  // NOLINT: a plain number converts implicitly, as in the game's arithmetic
    // mantissa * 10^exponent, normalised.
    static LargeNumber FromParts(double mantissa, int64_t exponent);
    static LargeNumber Zero() { return LargeNumber(); }
    static LargeNumber One() { return LargeNumber(1.0); }

    double Mantissa() const { return m_Mantissa; }
    int64_t Exponent() const { return m_Exponent; }
    // The nearest double: infinity beyond its range, 0 below it.
    double ToDouble() const;
    float ToFloat() const { return static_cast<float>(ToDouble()); }
    explicit operator double() const { return ToDouble(); }

    bool IsZero() const { return m_Mantissa == 0; }
    bool IsNaN() const;
    bool IsInfinity() const;
    int Sign() const { return m_Mantissa > 0 ? 1 : (m_Mantissa < 0 ? -1 : 0); }

    LargeNumber operator-() const { return Raw(-m_Mantissa, m_Exponent); }
    LargeNumber operator+() const { return *this; }
    friend LargeNumber operator+(const LargeNumber& a, const LargeNumber& b);
    friend LargeNumber operator-(const LargeNumber& a, const LargeNumber& b) { return a + (-b); }
    friend LargeNumber operator*(const LargeNumber& a, const LargeNumber& b);
    friend LargeNumber operator/(const LargeNumber& a, const LargeNumber& b);
    friend LargeNumber operator+(const LargeNumber& a, double b) { return a + LargeNumber(b); }
    friend LargeNumber operator-(const LargeNumber& a, double b) { return a - LargeNumber(b); }
    friend LargeNumber operator*(const LargeNumber& a, double b) { return a * LargeNumber(b); }
    friend LargeNumber operator/(const LargeNumber& a, double b) { return a / LargeNumber(b); }
    friend LargeNumber operator+(double a, const LargeNumber& b) { return LargeNumber(a) + b; }
    friend LargeNumber operator-(double a, const LargeNumber& b) { return LargeNumber(a) - b; }
    friend LargeNumber operator*(double a, const LargeNumber& b) { return LargeNumber(a) * b; }
    friend LargeNumber operator/(double a, const LargeNumber& b) { return LargeNumber(a) / b; }
    LargeNumber& operator+=(const LargeNumber& b) { return *this = *this + b; }
    LargeNumber& operator-=(const LargeNumber& b) { return *this = *this - b; }
    LargeNumber& operator*=(const LargeNumber& b) { return *this = *this * b; }
    LargeNumber& operator/=(const LargeNumber& b) { return *this = *this / b; }

    // NaN is unordered and equal to nothing, as in double.
    friend std::partial_ordering operator<=>(const LargeNumber& a, const LargeNumber& b);
    friend bool operator==(const LargeNumber& a, const LargeNumber& b);

    static LargeNumber Pow(const LargeNumber& base, double power);
    static LargeNumber Abs(const LargeNumber& value) { return Raw(value.m_Mantissa < 0 ? -value.m_Mantissa : value.m_Mantissa, value.m_Exponent); }
    static LargeNumber Max(const LargeNumber& a, const LargeNumber& b) { return a < b ? b : a; }
    static LargeNumber Min(const LargeNumber& a, const LargeNumber& b) { return b < a ? b : a; }
    // To an integer: Round takes the even neighbour for halves (2.5 -> 2, 3.5 -> 4).
    static LargeNumber Round(const LargeNumber& value);
    static LargeNumber Floor(const LargeNumber& value);
    static LargeNumber Ceil(const LargeNumber& value);

    // Up to 15 significant digits: plain below 1E+15 ("123456", "12.3456", "0.001"), scientific
    // from there and below 1E-04 ("1.23E+20", "1E-05"); "NaN", "Infinity", "-Infinity".
    std::string ToString() const;
    // Reads that text (or any decimal or scientific number, with exponents beyond the double range).
    static std::optional<LargeNumber> TryParse(std::string_view text);
    // As TryParse; bad text throws std::invalid_argument.
    static LargeNumber Parse(std::string_view text);

private:
    static LargeNumber Raw(double mantissa, int64_t exponent) {
        LargeNumber n;
        n.m_Mantissa = mantissa;
        n.m_Exponent = exponent;
        return n;
    }

    double m_Mantissa = 0.0;
    int64_t m_Exponent = 0;
};

inline std::string ToText(const LargeNumber& value) { return value.ToString(); }

}  // namespace Platform
