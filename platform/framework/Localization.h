#pragma once
// The current language of the app. It starts as the device's language, taken from the locale
// variables (LC_ALL, LC_MESSAGES, LANG); a locale naming no language the table knows counts as
// Unspecified. Main thread only.
#include <string_view>

#include "platform/core/EnumNames.h"

namespace Platform {

enum class Language {
    Unspecified = 0,
    ChineseSimplified = 1,
    ChineseTraditional = 2,
    English = 3,
    Korean = 4,
    Japanese = 5,
    French = 6,
    German = 7,
    Spanish = 8,
    Russian = 9,
};
EMBERHOLD_ENUM_NAMES(Language, Unspecified, ChineseSimplified, ChineseTraditional, English, Korean, Japanese, French,
                     German, Spanish, Russian)

// The language a locale name ("zh_CN.UTF-8", "ko_KR", "C") stands for.
Language LanguageFromLocale(std::string_view locale);

class Localization {
public:
    static Localization& Instance();
    Language GetLanguage() const { return m_Language; }
    void SetLanguage(Language language) { m_Language = language; }
    // Back to the device's language (tests).
    void Reset();

private:
    Localization();
    Language m_Language = Language::Unspecified;
};

}  // namespace Platform
