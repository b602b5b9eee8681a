/*
 * Turns numbers into text, in shortest form or under a format text, and fills pattern placeholders
 * with the results. FormatArgs cuts a placeholder into index, alignment and format, then
 * FormatArgText picks FormatInteger or FormatNumber by the argument's kind. Those two hand work to
 * each other: integers go to FormatNumber for fraction formats, and doubles under D go to
 * FormatInteger once rounded. Beneath them, one route sends shortest digits through DigitsToText,
 * and the other rounds in FixedText, whose text Group and CustomNumber rework. No state is kept
 * between calls.
 */
#include "platform/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Log.h"

namespace Platform {
namespace {

// Shortest round-trip digits of a value: the digit string and the decimal exponent of its first digit.
template <class T>
void ShortestDigits(T value, std::string& digits, int& exponent) {
    char buf[64];
    // The digits are the fewest that read back as the same T, so a float must arrive as a float:
    // 0.1f gives the digit 1, but widened to double it would give 10000000149011612.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    size_t e = text.find('e');
    std::string_view mantissa = text.substr(0, e);
    // 1500 arrives as 1.5e+03, so the exponent is 3 and the digits collected below are 15.
    exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    digits.clear();
    for (char c : mantissa)
        if (c >= '0' && c <= '9') digits.push_back(c);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

template <class T>
std::string RoundTripText(T value, int scientificFrom) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Zero is settled here because value < 0 is false for negative zero, and its sign would be
    // lost below.
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    std::string digits;
    int exp = 0;
    ShortestDigits(std::fabs(value), digits, exp);
    return DigitsToText(value < 0, digits, exp, scientificFrom);
}

// The value rounded half away from zero to `decimals` places, as plain digits (no sign handling
// beyond a leading "-"). Works on the exact binary value, as the standard formats do.
std::string FixedText(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    bool negative = std::signbit(value);
    char buf[512];
    // The largest double has 309 digits before the point, so with 60 places the text needs at most
    // 370 characters and fits the buffer.
    std::snprintf(buf, sizeof buf, "%.60f", std::fabs(value));
    std::string exact(buf);
    size_t dot = exact.find('.');
    std::string intPart = exact.substr(0, dot);
    std::string frac = exact.substr(dot + 1);
    std::string keep = intPart + frac.substr(0, static_cast<size_t>(decimals));
    // The first dropped digit alone decides. 0.125 at two places drops a 5 and gives 0.13; 1.005
    // is stored slightly below its decimal form, drops a 4 and gives 1.00.
    bool roundUp = static_cast<size_t>(decimals) < frac.size() && frac[static_cast<size_t>(decimals)] >= '5';
    if (roundUp) {
        int i = static_cast<int>(keep.size()) - 1;
        while (i >= 0) {
            if (keep[static_cast<size_t>(i)] == '9') {
                keep[static_cast<size_t>(i)] = '0';
                --i;
            } else {
                ++keep[static_cast<size_t>(i)];
                break;
            }
        }
        // The carry ran off the front: 9.99 at one place keeps 99, which turned into 00 and now
        // becomes 100, split below into 10.0.
        if (i < 0) keep.insert(keep.begin(), '1');
    }
    size_t intLen = keep.size() - static_cast<size_t>(decimals);
    std::string out = keep.substr(0, intLen);
    if (decimals > 0) out += "." + keep.substr(intLen);
    // A negative value that rounds to zero loses its sign: -0.001 at two places is 0.00.
    bool allZero = out.find_first_not_of("0.") == std::string::npos;
    return (negative && !allZero ? "-" : "") + out;
}

// Groups the integer digits by three from the right and passes sign and fraction through:
// -1234567.5 becomes -1,234,567.5.
std::string Group(const std::string& fixed) {
    size_t start = fixed[0] == '-' ? 1 : 0;
    size_t dot = fixed.find('.');
    size_t end = dot == std::string::npos ? fixed.size() : dot;
    std::string out = fixed.substr(0, start);
    std::string intPart = fixed.substr(start, end - start);
    for (size_t i = 0; i < intPart.size(); ++i) {
        if (i > 0 && (intPart.size() - i) % 3 == 0) out += ',';
        out += intPart[i];
    }
    return out + fixed.substr(end);
}

// F2 gives 2. A lone letter, or a number that does not parse or fit an int, gives the caller's
// fallback.
int Precision(std::string_view format, int fallback) {
    if (format.size() <= 1) return fallback;
    int value = 0;
    auto res = std::from_chars(format.data() + 1, format.data() + format.size(), value);
    return res.ec == std::errc() ? value : fallback;
}

// Rounds once in FixedText, then trims or pads the text. Under #,##0.0# the value 1234.5 becomes
// 1234.50, loses the optional zero and is grouped to 1,234.5.
std::string CustomNumber(double value, std::string_view format) {
    // Literal text around the digit placeholders is kept; '0' forces a digit, '#' shows one if needed.
    size_t first = format.find_first_of("0#");
    size_t last = format.find_last_of("0#");
    if (first == std::string_view::npos) return std::string(format);
    std::string_view prefix = format.substr(0, first);
    std::string_view suffix = format.substr(last + 1);
    std::string_view body = format.substr(first, last - first + 1);
    size_t dot = body.find('.');
    std::string_view intSpec = body.substr(0, dot);
    std::string_view fracSpec = dot == std::string_view::npos ? std::string_view() : body.substr(dot + 1);
    bool grouped = intSpec.find(',') != std::string_view::npos;
    int minInt = 0;
    for (char c : intSpec) minInt += c == '0';
    int maxFrac = 0, minFrac = 0;
    for (char c : fracSpec) {
        // A 0 also forces the places before it, since minFrac takes the running count: .#0 needs
        // two places, .0# needs one and allows two.
        if (c == '0') minFrac = ++maxFrac;
        else if (c == '#') ++maxFrac;
    }
    std::string fixed = FixedText(value, maxFrac);
    bool negative = !fixed.empty() && fixed[0] == '-';
    // The sign comes off so that padding zeros land behind it; it returns in front of the prefix,
    // so -5 under $0 reads -$5.
    if (negative) fixed.erase(0, 1);
    size_t fdot = fixed.find('.');
    std::string intPart = fixed.substr(0, fdot);
    std::string fracPart = fdot == std::string::npos ? "" : fixed.substr(fdot + 1);
    while (static_cast<int>(fracPart.size()) > minFrac && !fracPart.empty() && fracPart.back() == '0') fracPart.pop_back();
    if (intPart == "0" && minInt == 0) intPart.clear();
    while (static_cast<int>(intPart.size()) < minInt) intPart.insert(intPart.begin(), '0');
    std::string number = intPart + (fracPart.empty() ? "" : "." + fracPart);
    if (grouped && !intPart.empty()) number = Group(number);
    // Zero under # or #.## has lost its digits by now and still has to show something.
    if (number.empty()) number = "0";
    return (negative ? "-" : "") + std::string(prefix) + number + std::string(suffix);
}

}  // namespace

std::string DigitsToText(bool negative, std::string_view digits, int64_t exp, int scientificFrom) {
    std::string sign = negative ? "-" : "";
    if (exp >= scientificFrom || exp < -4) {
        std::string out = sign + std::string(digits.substr(0, 1));
        if (digits.size() > 1) out += "." + std::string(digits.substr(1));
        char e[32];
        std::snprintf(e, sizeof e, "E%c%02lld", exp < 0 ? '-' : '+', static_cast<long long>(exp < 0 ? -exp : exp));
        return out + e;
    }
    std::string out;
    if (exp < 0) {
        out = "0." + std::string(static_cast<size_t>(-exp - 1), '0') + std::string(digits);
    } else if (static_cast<int64_t>(digits.size()) <= exp + 1) {
        // Zeros fill up to the units place: digits 15 with exponent 3 become 1500.
        out = std::string(digits) + std::string(static_cast<size_t>(exp + 1) - digits.size(), '0');
    } else {
        out = std::string(digits.substr(0, static_cast<size_t>(exp + 1))) + "." +
              std::string(digits.substr(static_cast<size_t>(exp + 1)));
    }
    return sign + out;
}

std::string FloatToText(float value) { return RoundTripText(value, 7); }
std::string DoubleToText(double value) { return RoundTripText(value, 15); }

std::string FormatNumber(double value, std::string_view format) {
    if (format.empty() || format == "G" || format == "g" || format == "R" || format == "r") return DoubleToText(value);
    char kind = format[0];
    // Must be decided before the custom route, because N0 also contains a digit placeholder and
    // would print its N as literal text.
    bool standard = (format.size() == 1 || std::isdigit(static_cast<unsigned char>(format[1]))) &&
                    std::string_view("FfNnPpEeDd").find(kind) != std::string_view::npos;
    if (!standard) return CustomNumber(value, format);
    switch (kind) {
        case 'F': case 'f': return FixedText(value, Precision(format, 2));
        case 'N': case 'n': return Group(FixedText(value, Precision(format, 2)));
        case 'P': case 'p': return Group(FixedText(value * 100.0, Precision(format, 2))) + " %";
        // Halves round away from zero, so 7.5 under D3 gives 008. FormatInteger finishes a D
        // format itself, so the two functions do not call each other endlessly.
        case 'D': case 'd': return FormatInteger(static_cast<int64_t>(std::llround(value)), format);
        default: {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.*E", Precision(format, 6), value);
            std::string text(buf);
            // Three exponent digits, as the standard exponent format writes them.
            size_t e = text.find('E');
            std::string digits = text.substr(e + 2);
            while (digits.size() < 3) digits.insert(digits.begin(), '0');
            text = text.substr(0, e + 2) + digits;
            if (kind == 'e') text[e] = 'e';
            return text;
        }
    }
}

std::string FormatInteger(int64_t value, std::string_view format) {
    if (format.empty()) return std::to_string(value);
    char kind = format[0];
    if ((kind == 'D' || kind == 'd') && (format.size() == 1 || std::isdigit(static_cast<unsigned char>(format[1])))) {
        // Negating as unsigned gives the right magnitude even for the smallest int64_t, which has
        // no positive counterpart. The width leaves out the sign: -5 under D3 is -005.
        std::string digits = std::to_string(value < 0 ? -static_cast<uint64_t>(value) : static_cast<uint64_t>(value));
        int width = Precision(format, 0);
        while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
        return (value < 0 ? "-" : "") + digits;
    }
    if (kind == 'X' || kind == 'x') {
        char buf[32];
        // Negative values show their 64-bit two's complement pattern, so -1 under X gives sixteen
        // F digits.
        std::snprintf(buf, sizeof buf, kind == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(value));
        std::string digits(buf);
        int width = Precision(format, 0);
        while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
        return digits;
    }
    if ((kind == 'F' || kind == 'f' || kind == 'N' || kind == 'n' || kind == 'P' || kind == 'p') && format.size() == 1) {
        // Integers default to no decimals only for D; F, N and P keep their two places.
        return FormatNumber(static_cast<double>(value), format);
    }
    return FormatNumber(static_cast<double>(value), format);
}

std::string FormatArgText(const FormatArg& arg, std::string_view format) {
    switch (arg.ArgKind) {
        case FormatArg::Kind::Int: return FormatInteger(arg.Int, format);
        case FormatArg::Kind::UInt:
            // Printed straight from UInt, since values above the int64_t maximum would not survive
            // FormatInteger.
            if (format.empty()) return std::to_string(arg.UInt);
            return FormatNumber(static_cast<double>(arg.UInt), format);
        case FormatArg::Kind::Float:
            // Real holds the widened value; narrowing it first makes 0.1f print as 0.1 and not
            // 0.10000000149011612.
            return format.empty() ? FloatToText(static_cast<float>(arg.Real)) : FormatNumber(arg.Real, format);
        case FormatArg::Kind::Double: return format.empty() ? DoubleToText(arg.Real) : FormatNumber(arg.Real, format);
        case FormatArg::Kind::Bool: return arg.Int ? "True" : "False";
        case FormatArg::Kind::Text: return arg.Text;
    }
    return {};
}

std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16 * args.size());
    bool reported = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The first closing brace ends the placeholder, so a format cannot contain one. {0,-8:N0}
        // splits into index 0, alignment -8 and format N0.
        size_t close = pattern.find('}', i);
        std::string_view body = close == std::string_view::npos ? std::string_view() : pattern.substr(i + 1, close - i - 1);
        size_t colon = body.find(':');
        std::string_view head = body.substr(0, colon);
        std::string_view spec = colon == std::string_view::npos ? std::string_view() : body.substr(colon + 1);
        size_t comma = head.find(',');
        std::string_view indexText = head.substr(0, comma);
        int index = -1, align = 0;
        auto r1 = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The index must use up its text completely, so a blank or letter beside it makes the
        // placeholder bad.
        bool ok = close != std::string_view::npos && r1.ec == std::errc() && r1.ptr == indexText.data() + indexText.size() &&
                  index >= 0 && static_cast<size_t>(index) < args.size();
        if (ok && comma != std::string_view::npos) {
            std::string_view alignText = head.substr(comma + 1);
            while (!alignText.empty() && alignText.front() == ' ') alignText.remove_prefix(1);
            auto r2 = std::from_chars(alignText.data(), alignText.data() + alignText.size(), align);
            ok = r2.ec == std::errc();
        }
        if (!ok) {
            if (!reported) {
                WriteLog(LogChannel::Framework, LogLevel::Error,
                         "Format text has a bad placeholder or too few arguments: '" + std::string(pattern) + "'");
                reported = true;
            }
            size_t end = close == std::string_view::npos ? pattern.size() : close + 1;
            out.append(pattern.substr(i, end - i));
            // The loop's ++i then lands just past the copied text.
            i = end - 1;
            continue;
        }
        std::string text = FormatArgText(args[static_cast<size_t>(index)], spec);
        // The sign picks the side: 42 gets three spaces in front for 5, and three behind for -5.
        // Longer text is not cut.
        size_t width = static_cast<size_t>(std::abs(align));
        if (text.size() < width) {
            if (align > 0) text.insert(0, width - text.size(), ' ');
            else text.append(width - text.size(), ' ');
        }
        out += text;
        i = close;
    }
    return out;
}

}  // namespace Platform
