/*
 * Chooses the app's starting language by matching the front of a locale name against the known
 * language codes.
 */
#include "platform/framework/Localization.h"

#include <cstdlib>
#include <string>

namespace Platform {

Language LanguageFromLocale(std::string_view locale) {
    // Drops encoding and modifier: "zh_TW.UTF-8" becomes "zh_TW".
    std::string_view code = locale.substr(0, locale.find_first_of(".@"));
    auto starts = [&](std::string_view prefix) { return code.substr(0, prefix.size()) == prefix; };
    if (starts("zh")) {
        // So "zh_TW" and "zh_Hant_SG" are traditional, while "zh_CN" and a bare "zh" are
        // simplified.
        return code == "zh_TW" || code == "zh_HK" || code == "zh_MO" || code.find("Hant") != std::string_view::npos
                   ? Language::ChineseTraditional
                   : Language::ChineseSimplified;
    }
    if (starts("en")) return Language::English;
    if (starts("ko")) return Language::Korean;
    if (starts("ja")) return Language::Japanese;
    if (starts("fr")) return Language::French;
    if (starts("de")) return Language::German;
    if (starts("es")) return Language::Spanish;
    if (starts("ru")) return Language::Russian;
    return Language::Unspecified;
}

Localization& Localization::Instance() {
    static Localization* localization = new Localization();
    return *localization;
}

Localization::Localization() { Reset(); }

void Localization::Reset() {
    m_Language = Language::Unspecified;
    // The first variable that is set and not empty decides, even when its language is unknown:
    // LC_ALL=C gives Unspecified although LANG is ko_KR.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            m_Language = LanguageFromLocale(value);
            return;
        }
    }
}

}  // namespace Platform
