/*
 * Makes short texts from amounts, draws random values and offers small helpers for objects,
 * vibration, angles, formulas and the role in play. The amount texts share one scheme: scale the
 * value down in steps, cut its text to a length, and append the suffix picked by the number of
 * steps. The two functions ending in _C step by ten thousand, IntToString and LargeNumberToString
 * by a thousand. RandomSystem draws from a generator owned by this file, which SeedRandomSystem
 * replaces; the other random helpers use Platform::Random and are not affected by that seed.
 */
#include "src/runtime/StaticUtility.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <memory>

#include "platform/core/Format.h"
#include "platform/engine/Vibration.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/Settings.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/Constant.h"

namespace GameLogic {

namespace {

// The thousands suffixes; "T" stands at index 4 and again at 9, as the table has always had it.
constexpr std::array<const char*, 24> ThousandSymbols = {"",  "K", "M", "B", "T", "Q", "E", "P",
                                                         "G", "T", "Z", "Y", "R", "U", "H", "J",
                                                         "L", "C", "D", "S", "X", "W", "V", "N"};

// The general text of a float: at most 7 significant digits, trailing zeros dropped.
std::string GeneralFloatText(float value) {
    // Seven significant digits with sign, point and exponent fit easily in 48 characters, so the
    // error code is not looked at.
    char buf[48];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    return std::string(buf, res.ptr);
}

size_t PointPosition(const std::string& text) {
    size_t dot = text.find('.');
    // A text without a point is all integer part, so its full length is returned.
    return dot == std::string::npos ? text.size() : dot;
}

// The first `keep` characters (clamped to the text), without trailing zeros after a point.
std::string KeepAndTrim(const std::string& text, long keep) {
    // Without the lower bound a negative count would turn into a huge size_t and keep the whole
    // text.
    keep = std::clamp<long>(keep, 0, static_cast<long>(text.size()));
    std::string kept = text.substr(0, static_cast<size_t>(keep));
    // Zeros are dropped only behind a point, so "1200" stays whole while "12.50" becomes "12.5".
    // Zeros go before the point: "10.0" becomes "10." and then "10", and the zero of the 10
    // survives.
    if (kept.find('.') != std::string::npos) {
        while (!kept.empty() && kept.back() == '0') kept.pop_back();
        while (!kept.empty() && kept.back() == '.') kept.pop_back();
    }
    return kept;
}

// Cut of the ten-thousand texts on the magnitude's text: a value above 10^(length-1) keeps its
// whole integer part.
std::string CutTenThousandText(const std::string& magnitude, bool aboveLimit, long length, long decimals) {
    long size = static_cast<long>(magnitude.size());
    // With length 3 and decimals 1, "1234.56" keeps its 4 integer digits and becomes "1234". Below
    // the limit one more character is allowed for the point, so "12.345" keeps 5 characters and
    // becomes "12.34".
    if (aboveLimit)
        return KeepAndTrim(magnitude, std::max(static_cast<long>(PointPosition(magnitude)), std::min(size, length + decimals)));
    return KeepAndTrim(magnitude, std::min(size, length + decimals + 1));
}

Platform::SystemRandom& RandomSystemSource(std::optional<int32_t> reseed = std::nullopt) {
    static std::unique_ptr<Platform::SystemRandom> source;
    // A reseed destroys the old generator, so the returned reference must be used at once and not
    // stored. Without a seed the generator is made on first use.
    if (reseed) source = std::make_unique<Platform::SystemRandom>(*reseed);
    else if (!source) source = std::make_unique<Platform::SystemRandom>();
    return *source;
}

}  // namespace

// ---- Number texts ----

std::string StaticUtility::LongToString_C(int64_t number, int length) {
    // Negative amounts are never scaled; the cut below would drop their last digit.
    if (number < 0) return std::to_string(number);
    float v = static_cast<float>(number);
    size_t i = 0;
    if (number >= 10000) {
        while (i < 5) {
            v = v * 0.0001f;
            ++i;
            if (v < 10000.0f) break;
        }
    }
    std::string s = GeneralFloatText(v);
    float limit = std::pow(10.0f, static_cast<float>(length - 1));
    // For 123456789 and length 4, two steps give about 1.234568; that is not above the limit of
    // 1000, so 5 characters are kept: "1.234" plus symbol_c[2]. Above the limit the integer part
    // is never cut: 9876.5 with length 3 gives "9876". The digits are cut, not rounded.
    long keep = v > limit ? std::max(static_cast<long>(length), static_cast<long>(PointPosition(s)))
                          : std::min(static_cast<long>(s.size()), static_cast<long>(length) + 1);
    return KeepAndTrim(s, keep) + symbol_c[i];
}

std::string StaticUtility::LargeNumberToString_C(const Platform::LargeNumber& number, int length, int floatNumber) {
    static const Platform::LargeNumber TenThousand(10000.0);  // made once: damage texts come on every hit
    Platform::LargeNumber n = number;
    size_t i = 0;
    // Scaled by an exact shift of the decimal exponent: 10000 must come out as 1, not 0.99999997.
    while (n >= TenThousand && i < 5) {
        n = Platform::LargeNumber::FromParts(n.Mantissa(), n.Exponent() - 4);
        ++i;
    }
    // Rounds only an unscaled amount for which no decimals were asked. A scaled one keeps its
    // fraction, since rounding would turn 1.2345 ten-thousands into 1.
    if (i == 0 && floatNumber == 0) n = Platform::LargeNumber::Round(n);
    bool negative = n.Sign() < 0;
    // The cut works on the magnitude so that a minus sign does not use up one of the allowed
    // characters. Negative amounts never enter the scaling loop.
    Platform::LargeNumber magnitude = Platform::LargeNumber::Abs(n);
    std::string s = magnitude.ToString();
    std::string text;
    if (s.find('E') != std::string::npos || s.find_first_of("0123456789") == std::string::npos) {
        // Beyond the plain text form (or not a number at all) a cut would show a wrong value.
        text = s;
    } else {
        bool above = magnitude > Platform::LargeNumber(std::pow(10.0, static_cast<double>(length - 1)));
        text = CutTenThousandText(s, above, length, floatNumber);
    }
    // A small negative value can be cut down to "0", for instance "0.004" with length 1 and one
    // decimal, and then shows no minus.
    if (negative && text != "0") text.insert(text.begin(), '-');
    return text + symbol_c[i];
}

std::string StaticUtility::DecimalText(float value) {
    if (!std::isfinite(value)) return "0";
    // Through double: the float's stray last digit is below the second place.
    const double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    // The comparison also catches negative zero, so -0.001 gives "0" and not "-0".
    return Platform::FormatNumber(rounded == 0.0 ? 0.0 : rounded, "0.##");
}

std::string StaticUtility::IntToString(int number, int length) {
    float v = static_cast<float>(number);
    size_t i = 0;
    // For 1234567 and length 4, two steps give 1.234567, and 5 characters are kept: "1.234M".
    // Negative numbers are never scaled.
    while (v >= 1000.0f && i < 23) {
        v = v * 0.001f;
        ++i;
    }
    std::string s = GeneralFloatText(v);
    float limit = std::pow(10.0f, static_cast<float>(length - 1));
    // The scaled value can have three integer digits and they are not protected here, so length
    // must be at least 3: with 2, the number 250 would read "25".
    long keep = v > limit ? length : length + 1;
    return KeepAndTrim(s, std::min(keep, static_cast<long>(s.size()))) + ThousandSymbols[i];
}

std::string StaticUtility::LargeNumberToString(const Platform::LargeNumber& number, int length, bool isCeil, bool ori) {
    Platform::LargeNumber n = number;
    size_t i = 0;
    // The bound of 23 keeps the index inside the 24 suffixes; anything larger stays on the last
    // one with a longer number.
    while (n >= Platform::LargeNumber(1000.0) && i < 23) {
        n = n * static_cast<double>(0.001f);
        ++i;
    }
    // Whole numbers are forced only on unscaled amounts: 12.3 becomes 13 with isCeil and 12
    // without, while ori leaves the fraction in place.
    if (i == 0 && !ori) n = isCeil ? Platform::LargeNumber::Ceil(n) : Platform::LargeNumber::Floor(n);
    std::string s = n.ToString();
    bool above = n > Platform::LargeNumber(std::pow(10.0, static_cast<double>(length - 1)));
    long keep = above ? length : length + 1;
    return Platform::Format("{0}{1}", KeepAndTrim(s, std::min(keep, static_cast<long>(s.size()))), ThousandSymbols[i]);
}

// ---- Random ----

size_t StaticUtility::PickIndex(size_t size) {
    // Range takes ints, so a larger size is capped instead of being cast to a possibly negative
    // bound. An empty list has no valid index, so callers must rule out size 0 themselves.
    int top = size > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
    return static_cast<size_t>(Platform::Random::Range(0, top));
}

float StaticUtility::RandomSystem(float min, float max) {
    float r = static_cast<float>(RandomSystemSource().NextDouble());
    // The span is widened by 0.0001 so that max can be reached, which means the result can pass it
    // slightly: from 1 to 2 with r = 0.99995 gives about 2.00005.
    return min + (max + 0.0001f - min) * r;
}

void StaticUtility::SeedRandomSystem(int32_t seed) { RandomSystemSource(seed); }

Platform::Vector2 StaticUtility::Vector2OnCirclePoint(float radius) {
    float a = Platform::Random::Value() * 3.1415927f * 2.0f;
    // The point lies on the circle, not inside it. Sine goes to the first component, so angle 0
    // gives (0, radius).
    return {std::sin(a) * radius, std::cos(a) * radius};
}

Platform::Vector3 StaticUtility::Vector3OnCirclePoint(float radius) {
    float a = Platform::Random::Value() * 3.1415927f * 2.0f;
    // The circle lies in the XZ plane at a fixed height of 1, which the radius does not scale.
    return {std::sin(a) * radius, 1.0f, std::cos(a) * radius};
}

// ---- Objects, device ----

void StaticUtility::GameObjectSetActive(Platform::GameObject* object, bool value) {
    if (!object) {
        Platform::Log::Error("GameObjectSetActive: the object is null.");
        return;
    }
    if (object->ActiveSelf() != value) object->SetActive(value);
}

void StaticUtility::DoVibration() {
    Platform::SettingStore& settings = Platform::SettingStore::Instance();
    if (!settings.IsStarted()) return;
    // A setting that was never stored counts as off.
    if (settings.GetBool(Constant::Setting::Vibration, false)) Platform::Vibration::Vibrate();
}

// ---- Small maths and texts ----

float StaticUtility::GetAngle(const Platform::Vector3& start, const Platform::Vector3& end) {
    // The angle in degrees of the direction from end to start in the XZ plane, from -180 to 180;
    // height is ignored. Start (1, 0, 1) and end (0, 0, 0) give 45, and swapping the two turns the
    // result by 180.
    return std::atan2(start.Z - end.Z, start.X - end.X) * 57.29578f;
}

Platform::LargeNumber StaticUtility::Equation(int x, const std::vector<float>& param) {
    // Horner's form of the same sum.
    Platform::LargeNumber sum;
    Platform::LargeNumber base(static_cast<double>(x));
    // The first coefficient belongs to the highest power: {2, 3, 4} at x = 10 runs through 2 and
    // 23 to 234.
    for (float p : param) sum = sum * base + Platform::LargeNumber(static_cast<double>(p));
    return sum;
}

Platform::LargeNumber StaticUtility::ExponentialEquation(int x, float a, float b) {
    float power = static_cast<float>(x) * b;
    // Computes a times e to the power x * b, so x = 0 gives a.
    return Platform::LargeNumber(static_cast<double>(a)) *
           Platform::LargeNumber::Pow(Platform::LargeNumber(std::exp(1.0)), static_cast<double>(power));
}

std::string StaticUtility::SubString(std::string_view value, int length) {
    if (length <= 0) {
        if (length < 0) Platform::Log::Error("SubString: the length {0} is negative.", length);
        return {};
    }
    size_t at = 0;
    int taken = 0;
    while (at < value.size() && taken < length) {
        // Takes one lead byte, then the UTF-8 continuation bytes after it, so length counts code
        // points and no character is split. A text shorter than length is returned whole.
        ++at;
        while (at < value.size() && (static_cast<unsigned char>(value[at]) & 0xC0) == 0x80) ++at;
        ++taken;
    }
    return std::string(value.substr(0, at));
}

// ---- Role in play ----

std::optional<RoleCareer> StaticUtility::RoleInPlayCareer() {
    if (PlayerData::RoleData) return PlayerData::RoleData->Career;
    Platform::Log::Error("StaticUtility: no role is in play.");
    return std::nullopt;
}

}  // namespace GameLogic
