/*
 * Turns command-line text into a career and a battle request; both parsers return false with an
 * error text on bad input, and ParseBattleSpec reads its first field through ParseCareer.
 */
#include "app/emberhold/Requests.h"

#include <algorithm>

#include "platform/core/EnumNames.h"

namespace GameMain {

bool ParseCareer(std::string_view text, GameLogic::RoleCareer& out, std::string& error) {
    // A text of digits alone is refused even if EnumFromText takes it, and so is an empty one, for
    // which all_of is true.
    if (!Platform::EnumFromText(text, out) || out == GameLogic::RoleCareer::None ||
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        error = "unknown career '" + std::string(text) + "' (" EMBERHOLD_CAREER_NAMES ")";
        return false;
    }
    return true;
}

bool ParseBattleSpec(std::string_view text, BattleRequest& out, std::string& error) {
    const size_t a = text.find(':');
    const size_t b = a == std::string_view::npos ? a : text.find(':', a + 1);
    if (b == std::string_view::npos) {
        error = "--battle needs CAREER:MODE:LEVEL, such as Warrior:classical:1";
        return false;
    }
    std::string_view career = text.substr(0, a), mode = text.substr(a + 1, b - a - 1), level = text.substr(b + 1);
    if (!ParseCareer(career, out.Career, error)) return false;
    if (mode != "classical" && mode != "boss" && mode != "tower" && mode != "training") {
        error = "unknown mode '" + std::string(mode) + "' (classical, boss, tower or training)";
        return false;
    }
    // The request is filled field by field, so a bad level still leaves the new Career and Mode in
    // it.
    out.Mode = std::string(mode);
    int n = 0;
    for (char c : level) {
        // The bound is tested before the next digit is added: n never passes 1000009 and cannot
        // overflow.
        if (c < '0' || c > '9' || n > 100000) {
            n = -1;
            break;
        }
        n = n * 10 + (c - '0');
    }
    if (level.empty() || n < 0 || (n == 0 && out.Mode != "training")) {
        error = "the level must be a whole number from 1, not '" + std::string(level) + "'";
        return false;
    }
    out.Level = n;
    return true;
}

}  // namespace GameMain
