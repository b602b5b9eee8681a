#include "platform/core/LargeNumber.h"

#include "platform/core/Format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace Platform {
namespace {

// Scale10 brings k into [-300, 300] before indexing, so its lookups stay inside these bounds.
constexpr int TableMin = -330;
constexpr int TableMax = 310;

// Correctly rounded powers of ten, read from their decimal text once.
const std::array<double, TableMax - TableMin + 1>& PowersOfTen() {
    // A function-local static is initialised once, even when several threads make the first call.
    static const auto table = [] {
        std::array<double, TableMax - TableMin + 1> t{};
        for (int e = TableMin; e <= TableMax; ++e) {
            char text[16];
            std::snprintf(text, sizeof text, "1e%d", e);
            // Entries past the double range come out as infinity at the top and 0 at the bottom.
            t[static_cast<size_t>(e - TableMin)] = std::strtod(text, nullptr);
        }
        return t;
    }();
    return table;
}

// value * 10^k without losing the value to overflow or underflow of the power itself.
double Scale10(double value, int64_t k) {
    // Large shifts go in steps of 300. For 5e-324 and k = 324, the first step gives about 5e-24
    // and the table's 1e24 finishes the job, where a single factor of 1e324 would be infinite.
    const auto& table = PowersOfTen();
    while (k > 300) {
        value *= 1e300;
        k -= 300;
        // Once the value is infinite or 0 further steps can't change it, so even a huge k ends
        // after a few rounds.
        if (!std::isfinite(value) || value == 0) return value;
    }
    while (k < -300) {
        value /= 1e300;
        k += 300;
        if (value == 0 || !std::isfinite(value)) return value;
    }
    if (k < 0) return value / table[static_cast<size_t>(-k - TableMin)];  // division by an exact-ish 10^|k| keeps more precision
    return value * table[static_cast<size_t>(k - TableMin)];
}

// Returns true when the sum doesn't fit; callers then ignore out.
bool AddOverflows(int64_t a, int64_t b, int64_t& out) { return __builtin_add_overflow(a, b, &out); }

}  // namespace

// No recursion here: FromParts builds its result through Raw, which uses the default constructor.
LargeNumber::LargeNumber(double value) { *this = FromParts(value, 0); }

LargeNumber LargeNumber::FromParts(double mantissa, int64_t exponent) {
    // The given exponent is dropped, so zero has one form whatever it was scaled by; -0.0 becomes
    // 0.0 too.
    if (mantissa == 0) return Raw(0.0, 0);
    if (!std::isfinite(mantissa)) return Raw(mantissa, 0);
    // For 123456 the log is about 5.09, so shift is 5 and m becomes 1.23456.
    int shift = static_cast<int>(std::floor(std::log10(std::fabs(mantissa))));
    double m = Scale10(mantissa, -shift);
    // log10 may be off by one near powers of ten; settle the mantissa into [1, 10).
    while (std::fabs(m) >= 10.0) {
        m /= 10.0;
        ++shift;
    }
    while (std::fabs(m) < 1.0) {
        m *= 10.0;
        --shift;
    }
    // Prefer the neighbouring mantissa that scales back to exactly the given value, so that
    // plain numbers (123456, 0.3) convert to and from double unchanged.
    if (Scale10(m, shift) != mantissa) {
        // Tries one step towards zero and one away from it. The range test keeps a candidate from
        // leaving [1, 10); if neither fits, m stays as it was.
        for (double candidate : {std::nextafter(m, 0.0), std::nextafter(m, m * 2)}) {
            if (std::fabs(candidate) >= 1.0 && std::fabs(candidate) < 10.0 && Scale10(candidate, shift) == mantissa) {
                m = candidate;
                break;
            }
        }
    }
    int64_t e;
    if (AddOverflows(exponent, shift, e)) {
        // shift is at most a few hundred either way, so an overflow has the sign of exponent:
        // upwards gives a signed infinity, downwards gives 0.
        if (exponent > 0) return Raw(mantissa > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity(), 0);
        return Raw(0.0, 0);
    }
    return Raw(m, e);
}

bool LargeNumber::IsNaN() const { return std::isnan(m_Mantissa); }
bool LargeNumber::IsInfinity() const { return std::isinf(m_Mantissa); }

double LargeNumber::ToDouble() const {
    if (m_Mantissa == 0 || !std::isfinite(m_Mantissa)) return m_Mantissa;
    if (m_Exponent > 308) return m_Mantissa > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    // Anything below 1e-325 is under half the smallest double and would round to 0 anyway; the
    // sign is kept.
    if (m_Exponent < -325) return m_Mantissa > 0 ? 0.0 : -0.0;
    return Scale10(m_Mantissa, m_Exponent);
}

LargeNumber operator+(const LargeNumber& a, const LargeNumber& b) {
    if (!std::isfinite(a.m_Mantissa) || !std::isfinite(b.m_Mantissa)) return LargeNumber::Raw(a.m_Mantissa + b.m_Mantissa, 0);
    // Zero has to leave before the exponents are compared. Its exponent of 0 would make it the big
    // one next to 1e-30, and the sum would come out as 0.
    if (a.m_Mantissa == 0) return b;
    if (b.m_Mantissa == 0) return a;
    const LargeNumber& big = a.m_Exponent >= b.m_Exponent ? a : b;
    const LargeNumber& small = a.m_Exponent >= b.m_Exponent ? b : a;
    // Beyond 17 digits apart the smaller one is below the larger one's precision.
    if (big.m_Exponent - small.m_Exponent > 17 || big.m_Exponent - small.m_Exponent < 0) return big;
    // The smaller number is restated in the larger one's exponent: 5e3 + 2e1 gives 5 + 0.02 at
    // exponent 3. Subtraction also lands here, and 1500 - 1250 leaves 0.25 at exponent 3, which
    // FromParts turns into 2.5e2.
    double m = big.m_Mantissa + Scale10(small.m_Mantissa, small.m_Exponent - big.m_Exponent);
    return LargeNumber::FromParts(m, big.m_Exponent);
}

LargeNumber operator*(const LargeNumber& a, const LargeNumber& b) {
    // Finite non-zero mantissas multiply to a magnitude between 1 and 100, so m itself can't
    // overflow. 5e200 * 4e200 gives 20 at exponent 400, then 2e401.
    double m = a.m_Mantissa * b.m_Mantissa;
    if (m == 0 || !std::isfinite(m)) return LargeNumber::Raw(m, 0);
    int64_t e;
    // A sum of exponents overflows only if both have the same sign, so looking at a's is enough.
    // Multiplying m by infinity keeps its sign.
    if (AddOverflows(a.m_Exponent, b.m_Exponent, e))
        return a.m_Exponent > 0 ? LargeNumber::Raw(m * std::numeric_limits<double>::infinity(), 0) : LargeNumber::Raw(0.0, 0);
    return LargeNumber::FromParts(m, e);
}

LargeNumber operator/(const LargeNumber& a, const LargeNumber& b) {
    // The double division settles these cases: 1/0 is infinite, 0/0 is NaN. Testing b first
    // matters, as the zero shortcut below would otherwise answer 0 for 0/0.
    if (b.m_Mantissa == 0 || !std::isfinite(a.m_Mantissa) || !std::isfinite(b.m_Mantissa))
        return LargeNumber::Raw(a.m_Mantissa / b.m_Mantissa, 0);
    if (a.m_Mantissa == 0) return LargeNumber();
    double m = a.m_Mantissa / b.m_Mantissa;
    int64_t e;
    if (__builtin_sub_overflow(a.m_Exponent, b.m_Exponent, &e))
        return a.m_Exponent > 0 ? LargeNumber::Raw(m * std::numeric_limits<double>::infinity(), 0) : LargeNumber::Raw(0.0, 0);
    return LargeNumber::FromParts(m, e);
}

std::partial_ordering operator<=>(const LargeNumber& a, const LargeNumber& b) {
    if (std::isnan(a.m_Mantissa) || std::isnan(b.m_Mantissa)) return std::partial_ordering::unordered;
    // Zero must not reach the exponent test, where its exponent of 0 would rank it above 1e-5.
    if (!std::isfinite(a.m_Mantissa) || !std::isfinite(b.m_Mantissa) || a.m_Mantissa == 0 || b.m_Mantissa == 0 ||
        (a.m_Mantissa > 0) != (b.m_Mantissa > 0))
        return a.m_Mantissa <=> b.m_Mantissa;  // the signs (or an infinity) decide
    if (a.m_Exponent != b.m_Exponent) {
        bool aBigger = a.m_Exponent > b.m_Exponent;
        // Among negatives the larger exponent is the smaller number: -1e5 is less than -1e3.
        if (a.m_Mantissa < 0) aBigger = !aBigger;
        return aBigger ? std::partial_ordering::greater : std::partial_ordering::less;
    }
    return a.m_Mantissa <=> b.m_Mantissa;
}

bool operator==(const LargeNumber& a, const LargeNumber& b) { return (a <=> b) == std::partial_ordering::equivalent; }

LargeNumber LargeNumber::Pow(const LargeNumber& base, double power) {
    if (power == 0) return LargeNumber(1.0);
    if (base.m_Mantissa == 0 || !std::isfinite(base.m_Mantissa) || !std::isfinite(power))
        return LargeNumber(std::pow(base.ToDouble(), power));
    bool integral = power == std::trunc(power);
    if (base.m_Mantissa < 0 && !integral) return LargeNumber(std::numeric_limits<double>::quiet_NaN());
    // Works on log10 of the magnitude, since the result may lie far outside the double range. The
    // sign is put back at the end.
    double log = std::log10(std::fabs(base.m_Mantissa)) + static_cast<double>(base.m_Exponent);
    double total = log * power;
    // Within the double range the library power is the more precise.
    if (base.m_Exponent > -300 && base.m_Exponent < 300 && std::fabs(total) < 300)
        return LargeNumber(std::pow(base.ToDouble(), power));
    // These two limits keep e inside int64_t for the cast below.
    if (total > 9.0e18) return LargeNumber(std::numeric_limits<double>::infinity());
    if (total < -9.0e18) return LargeNumber();
    // The whole part becomes the exponent and the fraction the mantissa. For (2e200)^2 total is
    // about 400.602, giving e = 400 and m close to 4. Floor keeps m at 1 or above for negative
    // totals too. The larger the whole part, the fewer digits remain for the fraction, so
    // precision drops as results grow.
    double e = std::floor(total);
    double m = std::pow(10.0, total - e);
    // Only an odd power keeps the minus sign; fractional powers of negative bases have already
    // returned NaN.
    bool negative = base.m_Mantissa < 0 && std::fmod(std::fabs(power), 2.0) == 1.0;
    return FromParts(negative ? -m : m, static_cast<int64_t>(e));
}

LargeNumber LargeNumber::Round(const LargeNumber& value) {
    // From 1E+16 up every double is an integer already.
    if (value.m_Exponent >= 16 || !std::isfinite(value.m_Mantissa)) return value;
    return LargeNumber(std::nearbyint(value.ToDouble()));  // the default rounding mode takes the even neighbour
}

LargeNumber LargeNumber::Floor(const LargeNumber& value) {
    if (value.m_Exponent >= 16 || !std::isfinite(value.m_Mantissa)) return value;
    return LargeNumber(std::floor(value.ToDouble()));
}

LargeNumber LargeNumber::Ceil(const LargeNumber& value) {
    if (value.m_Exponent >= 16 || !std::isfinite(value.m_Mantissa)) return value;
    return LargeNumber(std::ceil(value.ToDouble()));
}

std::string LargeNumber::ToString() const {
    if (std::isnan(m_Mantissa)) return "NaN";
    if (std::isinf(m_Mantissa)) return m_Mantissa > 0 ? "Infinity" : "-Infinity";
    if (m_Mantissa == 0) return "0";
    // 15 significant digits of the mantissa; rounding may carry into the next power (9.99... -> 10).
    // The "%.14e" form, without printf's cost (damage texts format a number on every hit).
    char buf[40];
    // The sign is left out here and handed to DigitsToText separately.
    char* end = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(m_Mantissa), std::chars_format::scientific, 14).ptr;
    *end = '\0';
    const char* e = std::find(buf, end, 'e');
    std::string digits;
    digits.reserve(16);
    for (const char* c = buf; c != e; ++c)
        if (*c != '.') digits.push_back(*c);
    // The printed exponent is 0, or 1 after a carry: 9.999999999999999 prints as
    // 1.00000000000000e+01. The terminator written above is what stops atoi.
    int64_t exp = m_Exponent + std::atoi(e + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return DigitsToText(m_Mantissa < 0, digits, exp, 15);
}

std::optional<LargeNumber> LargeNumber::TryParse(std::string_view text) {
    if (text == "NaN") return LargeNumber(std::numeric_limits<double>::quiet_NaN());
    if (text == "Infinity") return LargeNumber(std::numeric_limits<double>::infinity());
    if (text == "-Infinity") return LargeNumber(-std::numeric_limits<double>::infinity());
    size_t ePos = text.find_first_of("eE");
    std::string_view mantissaText = text.substr(0, ePos);
    int64_t exponent = 0;
    if (ePos != std::string_view::npos) {
        std::string_view expText = text.substr(ePos + 1);
        // std::from_chars takes a leading minus but not a plus.
        if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
        auto res = std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
        // The whole exponent must be used up, so "1e", "1e5x" and exponents too big for int64_t
        // are rejected.
        if (expText.empty() || res.ec != std::errc() || res.ptr != expText.data() + expText.size()) return std::nullopt;
    }
    bool negative = false;
    if (!mantissaText.empty() && (mantissaText.front() == '+' || mantissaText.front() == '-')) {
        negative = mantissaText.front() == '-';
        mantissaText.remove_prefix(1);
    }
    // Digits with at most one point; any count of them, so "1" and 400 zeros reads as 1E+400.
    std::string digits;
    // -1 means no point seen yet, which is how a second point gets rejected. ".5" and "5." both
    // pass.
    int64_t intLength = -1;
    for (char c : mantissaText) {
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
        } else if (c == '.' && intLength < 0) {
            intLength = static_cast<int64_t>(digits.size());
        } else {
            return std::nullopt;
        }
    }
    if (digits.empty()) return std::nullopt;
    if (intLength < 0) intLength = static_cast<int64_t>(digits.size());
    size_t first = digits.find_first_not_of('0');
    // All zeros is zero, whatever the exponent says.
    if (first == std::string::npos) return LargeNumber();
    // 17 significant digits decide a double; the rest only moves the exponent.
    std::string significant = digits.substr(first, 17);
    std::string normal = significant.substr(0, 1) + "." + significant.substr(1);
    double mantissa = 0;
    std::from_chars(normal.data(), normal.data() + normal.size(), mantissa, std::chars_format::fixed);
    // The power of ten of the first non-zero digit. "0.00123" has intLength 1 and first 3, so
    // shift is -3 and the mantissa 1.23; "12.5" gives 2 - 0 - 1 = 1.
    int64_t shift = intLength - static_cast<int64_t>(first) - 1;
    int64_t total;
    // Text whose combined exponent overflows is refused, unlike in FromParts, where overflow
    // becomes infinity or 0.
    if (AddOverflows(exponent, shift, total)) return std::nullopt;
    return FromParts(negative ? -mantissa : mantissa, total);
}

LargeNumber LargeNumber::Parse(std::string_view text) {
    auto value = TryParse(text);
    if (!value) throw std::invalid_argument("'" + std::string(text) + "' is not a number");
    return *value;
}

}  // namespace Platform
