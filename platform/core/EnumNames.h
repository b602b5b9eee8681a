#pragma once
// Member names of enums, for texts ("{0}" of an enum gives its name) and JSON map keys.
// Declare them once after the enum, in the enum's namespace:
//   enum class PropType { None = 0, Gold = 1 };
//   EMBERHOLD_ENUM_NAMES(PropType, None, Gold)
// This also gives ToText(PropType), found by argument-dependent lookup.
#include <cctype>
#include <charconv>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Preprocessor.h"

namespace Platform {

template <class E>
struct EnumName {
    E Value;
    std::string_view Name;
};

template <class E>
concept HasEnumNames = std::is_enum_v<E> && requires(const E* tag) {
    { EmberholdEnumNames(tag) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

// The member's name, or an empty view when the value has none.
template <HasEnumNames E>
std::string_view EnumToName(E value) {
    for (const auto& item : EmberholdEnumNames(static_cast<const E*>(nullptr)))
        if (item.Value == value) return item.Name;
    return {};
}

// The member's name; the decimal value for a value without a name (as a combination of flags).
template <class E>
    requires std::is_enum_v<E>
std::string EnumToText(E value) {
    if constexpr (HasEnumNames<E>) {
        std::string_view name = EnumToName(value);
        if (!name.empty()) return std::string(name);
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// Reads a member name (exact first, then ignoring case) or a decimal value. False when neither fits.
template <class E>
    requires std::is_enum_v<E>
bool EnumFromText(std::string_view text, E& out) {
    using U = std::underlying_type_t<E>;
    if constexpr (HasEnumNames<E>) {
        auto items = EmberholdEnumNames(static_cast<const E*>(nullptr));
        for (const auto& item : items)
            if (item.Name == text) {
                out = item.Value;
                return true;
            }
        auto sameIgnoringCase = [](std::string_view a, std::string_view b) {
            if (a.size() != b.size()) return false;
            for (size_t i = 0; i < a.size(); ++i)
                if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                    return false;
            return true;
        };
        for (const auto& item : items)
            if (sameIgnoringCase(item.Name, text)) {
                out = item.Value;
                return true;
            }
    }
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    U value{};
    auto res = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || res.ec != std::errc() || res.ptr != digits.data() + digits.size()) return false;
    out = static_cast<E>(value);
    return true;
}

}  // namespace Platform

#define EMBERHOLD_ENUM_NAME_ITEM(E, member) ::Platform::EnumName<E>{E::member, #member}

#define EMBERHOLD_ENUM_NAMES(E, ...)                                                                \
    [[maybe_unused]] inline std::span<const ::Platform::EnumName<E>> EmberholdEnumNames(const E*) { \
        static constexpr ::Platform::EnumName<E> items[] = {                                        \
            EMBERHOLD_PP_MAP(EMBERHOLD_ENUM_NAME_ITEM, E, __VA_ARGS__)};                            \
        return items;                                                                               \
    }                                                                                               \
    [[maybe_unused]] inline std::string ToText(E value) { return ::Platform::EnumToText(value); }
