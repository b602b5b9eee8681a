#pragma once
// Composite format texts ("{0}", "{1:F2}", "{0,5}") and number texts, always in the "C" locale.
// Floats print in their shortest round-trip form ("1.5", "1", "1E+07").
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Platform {

// One argument of a format text.
struct FormatArg {
    enum class Kind { Int, UInt, Float, Double, Bool, Text } ArgKind = Kind::Text;
    int64_t Int = 0;
    uint64_t UInt = 0;
    double Real = 0;
    std::string Text;
};

std::string FloatToText(float value);    // shortest round trip, scientific from 1E+07 up and below 1E-05
std::string DoubleToText(double value);  // shortest round trip, scientific from 1E+15 up and below 1E-05
// Significant digits ("12345") with the decimal exponent of the first one, as plain or scientific text.
std::string DigitsToText(bool negative, std::string_view digits, int64_t exponent, int scientificFrom);
// A number with a standard ("F2", "N0", "D3", "P1", "E2", "G") or custom ("0.00", "#,##0") format.
std::string FormatNumber(double value, std::string_view format);
std::string FormatInteger(int64_t value, std::string_view format);

template <class T>
concept HasToText = requires(const T& t) {
    { ToText(t) } -> std::convertible_to<std::string>;
};

template <class T>
FormatArg MakeFormatArg(const T& value) {
    FormatArg arg;
    using U = std::remove_cvref_t<T>;
    // Built-in types first: a ToText of a class with an implicit constructor from a number (such as
    // LargeNumber's) must never take plain numbers, or "{0:D2}" would lose its format.
    if constexpr (std::is_same_v<U, bool>) {
        arg.ArgKind = FormatArg::Kind::Bool;
        arg.Int = value ? 1 : 0;
    } else if constexpr (std::is_same_v<U, char>) {
        arg.Text = std::string(1, value);
    } else if constexpr (std::is_enum_v<U>) {
        if constexpr (HasToText<U> && !std::is_convertible_v<U, double>) {
            arg.Text = ToText(value);  // a scoped enum with names
        } else {
            arg.ArgKind = FormatArg::Kind::Int;
            arg.Int = static_cast<int64_t>(value);
        }
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        arg.ArgKind = FormatArg::Kind::Int;
        arg.Int = value;
    } else if constexpr (std::is_integral_v<U>) {
        arg.ArgKind = FormatArg::Kind::UInt;
        arg.UInt = value;
    } else if constexpr (std::is_same_v<U, float>) {
        arg.ArgKind = FormatArg::Kind::Float;
        arg.Real = value;
    } else if constexpr (std::is_floating_point_v<U>) {
        arg.ArgKind = FormatArg::Kind::Double;
        arg.Real = static_cast<double>(value);
    } else if constexpr (HasToText<U>) {
        arg.Text = ToText(value);
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        arg.Text = std::string(std::string_view(value));
    } else {
        static_assert(sizeof(U) == 0, "no text form for this argument; give it a ToText overload");
    }
    return arg;
}

// The text of one argument with an optional format ("" for the default form).
std::string FormatArgText(const FormatArg& arg, std::string_view format);

// Replaces each "{index[,alignment][:format]}" by its argument; "{{" and "}}" are braces.
// A bad or out-of-range placeholder is kept as written (and logged once per pattern at error level).
std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args);

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatArgs(pattern, {});
    } else {
        const FormatArg list[] = {MakeFormatArg(args)...};
        return FormatArgs(pattern, list);
    }
}

}  // namespace Platform
