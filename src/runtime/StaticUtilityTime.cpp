// HTTP date reading and the network time.
#include <array>
#include <cctype>
#include <string>

#include "platform/core/AppConfig.h"
#include "platform/engine/http/Http.h"
#include "platform/core/Log.h"
#include "src/runtime/CDKTool.h"
#include "src/runtime/StaticUtility.h"

namespace GameLogic {

namespace {

// The network time's own time-out: a silent server must not hold the daily reset for the client's
// longer default.
constexpr std::string_view NetTimeTimeoutKey = "NetTime.TimeoutSeconds";
// Used both when the setting is absent and when its value falls outside the range GetNetNowTime
// accepts.
constexpr double DefaultNetTimeTimeoutSeconds = 10.0;

// Sunday comes first because the index found here is compared with DateTime's DayOfWeek; in
// another order valid dates would be refused.
constexpr std::array<const char*, 7> DayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> MonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// An exact reader of "ddd, dd MMM yyyy HH:mm:ss" followed by the literal GMT or an offset
// ("+08:00", "+0800"), with English names compared without regard to case.
class HttpDateReader {
public:
    // The reader keeps a view, not a copy, so the text must outlive it. Each successful read moves
    // m_At past what it matched, so the calls must follow the order of the pattern.
    explicit HttpDateReader(std::string_view text) : m_Text(text) {}

    // Compares exactly, case included, and moves on only when the whole literal is there. A text
    // that ends early gives a shorter piece and so a mismatch.
    bool Literal(std::string_view literal) {
        if (m_Text.substr(m_At, literal.size()) != literal) return false;
        m_At += literal.size();
        return true;
    }

    // The index of the name matching the next three letters, or -1.
    template <size_t N>
    int Name(const std::array<const char*, N>& names) {
        // Keeps the indexing below inside the text when fewer than three characters are left.
        if (m_At + 3 > m_Text.size()) return -1;
        for (size_t i = 0; i < N; ++i) {
            bool same = true;
            for (size_t k = 0; k < 3; ++k)
                same = same && std::tolower(static_cast<unsigned char>(m_Text[m_At + k])) ==
                                   std::tolower(static_cast<unsigned char>(names[i][k]));
            if (same) {
                m_At += 3;
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Between min and max digits; -1 when fewer than min are there.
    int Digits(size_t min, size_t max) {
        // The digits read stay consumed even when there are too few of them, so after -1 the
        // reader is of no further use. Callers ask for four digits at most, which keeps value far
        // from overflowing an int.
        size_t start = m_At;
        int value = 0;
        while (m_At < m_Text.size() && m_At - start < max && std::isdigit(static_cast<unsigned char>(m_Text[m_At]))) {
            value = value * 10 + (m_Text[m_At] - '0');
            ++m_At;
        }
        return m_At - start < min ? -1 : value;
    }

    bool AtEnd() const { return m_At == m_Text.size(); }
    // The zero character marks the end of the text, so the sign and colon tests need no length
    // check of their own.
    char Peek() const { return m_At < m_Text.size() ? m_Text[m_At] : '\0'; }
    // Does not test for the end; call it only after Peek has shown a character to step over.
    void Skip() { ++m_At; }

private:
    std::string_view m_Text;
    size_t m_At = 0;
};

// 2024 and 2000 are leap years, 1900 is not: it divides by 100 but not by 400.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Month must be 1 to 12, since month - 1 indexes the table. ReadHttpDate has checked that before
// it calls.
int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[static_cast<size_t>(month - 1)];
}

// The instant as UTC; nullopt when the text does not follow the pattern exactly.
std::optional<Platform::DateTime> ReadHttpDate(std::string_view text, bool literalGmt) {
    HttpDateReader r(text);
    // Reads strictly from left to right and gives up at the first part that does not fit, so each
    // later read can rely on where the earlier one stopped.
    int dayOfWeek = r.Name(DayNames);
    if (dayOfWeek < 0 || !r.Literal(", ")) return std::nullopt;
    int day = r.Digits(2, 2);
    if (day < 0 || !r.Literal(" ")) return std::nullopt;
    // Name counts from 0, so Dec gives 11 + 1 = 12, and a failed lookup gives -1 + 1 = 0, which
    // the next test refuses.
    int month = r.Name(MonthNames) + 1;
    if (month < 1 || !r.Literal(" ")) return std::nullopt;
    int year = r.Digits(4, 4);
    // Refuses the year 0000 as well as missing digits.
    if (year < 1 || !r.Literal(" ")) return std::nullopt;
    int hour = r.Digits(2, 2);
    if (hour < 0 || hour > 23 || !r.Literal(":")) return std::nullopt;
    int minute = r.Digits(2, 2);
    if (minute < 0 || minute > 59 || !r.Literal(":")) return std::nullopt;
    int second = r.Digits(2, 2);
    if (second < 0 || second > 59 || !r.Literal(" ")) return std::nullopt;
    int offsetMinutes = 0;
    if (literalGmt) {
        if (!r.Literal("GMT")) return std::nullopt;
    } else {
        char sign = r.Peek();
        if (sign != '+' && sign != '-') return std::nullopt;
        r.Skip();
        // Takes up to two digits, so "+08:00" and "+0800" both give 8 hours; the colon is then
        // skipped if present and the minutes must have two digits. A failed read is caught by the
        // range test after them.
        int hours = r.Digits(1, 2);
        if (r.Peek() == ':') r.Skip();
        int minutes = r.Digits(2, 2);
        if (hours < 0 || hours > 14 || minutes < 0 || minutes > 59) return std::nullopt;
        // "+08:00" gives 480 and "-05:30" gives -330.
        offsetMinutes = (hours * 60 + minutes) * (sign == '-' ? -1 : 1);
    }
    // Trailing text is refused too. The day is tested here because its limit needs month and year,
    // and before FromParts so that no impossible date reaches it.
    if (!r.AtEnd() || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    // Local time minus the offset is UTC: 10:49:35 +08:00 becomes 02:49:35.
    Platform::DateTime utc =
        Platform::DateTime::FromParts(year, month, day, hour, minute, second, 0, Platform::DateTimeKind::Utc)
            .AddMinutes(-offsetMinutes);
    // The day name must agree with the date it names.
    Platform::DateTime named = Platform::DateTime::FromParts(year, month, day);
    // Compared with the date as written, not with utc, whose day can differ: Saturday 02:00 +08:00
    // is still Friday in UTC.
    if (named.DayOfWeek() != dayOfWeek) return std::nullopt;
    return utc;
}

// The search resumes at the cut, so the text is passed over once. The piece to remove must not be
// empty: it would be found at every position and the loop would not end.
std::string RemoveAll(std::string text, std::string_view what) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
    return text;
}

}  // namespace

std::optional<Platform::DateTime> StaticUtility::TryFormattingGMT(std::string_view gmt) {
    std::string text(gmt);
    enum class Pattern { None, Offset, LiteralGmt } pattern = Pattern::None;
    // In "10:49:35 GMT+08:00" the offset carries the meaning, so GMT is taken out and "10:49:35
    // +08:00" is left for the reader.
    if (text.find("+0") != std::string::npos) {
        text = RemoveAll(std::move(text), "GMT");
        pattern = Pattern::Offset;
    }
    std::string upper = text;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.find("GMT") != std::string::npos) pattern = Pattern::LiteralGmt;
    std::optional<Platform::DateTime> utc;
    // With neither an offset nor GMT the zone is unknown, so the text is not read at all and ends
    // in the error below.
    if (pattern != Pattern::None) utc = ReadHttpDate(text, pattern == Pattern::LiteralGmt);
    if (!utc) {
        Platform::ConsoleLog::Error(Platform::Format("FormattingGMT: '{0}' is not a date in the HTTP form.", gmt));
        return std::nullopt;
    }
    return utc->ToLocalTime();
}

// The result does not tell a read date from the fallback; a caller that must know uses
// TryFormattingGMT, as GetNetNowTime does.
Platform::DateTime StaticUtility::FormattingGMT(std::string_view gmt) {
    Platform::DateTime fallback = Platform::DateTime::Now();
    return TryFormattingGMT(gmt).value_or(fallback);
}

Platform::Task<std::pair<Platform::DateTime, bool>> StaticUtility::GetNetNowTime() {
    // Prepared as the failure answer, which the early exits return as it is. Only a date that was
    // read replaces it.
    std::pair<Platform::DateTime, bool> result{Platform::DateTime::Now(), false};
    std::string url = Platform::AppConfig::Instance().GetString(NetTimeUrlKey);
    if (url.empty()) {
        Platform::Log::Warning("GetNetNowTime: the setting {0} gives no time server; the local time is used.",
                               NetTimeUrlKey);
        co_return result;
    }
    // The time decides the daily reset: it is taken only from a server whose identity is checked.
    if (!CDKTool::IsAllowedAddress(url) || url.find_first_of(" \r\n\t") != std::string::npos) {
        Platform::Log::Error("GetNetNowTime: the time server '{0}' is not an https address (plain http only to a loopback address); "
                             "the local time is used.", url);
        co_return result;
    }
    double seconds = Platform::AppConfig::Instance().GetDouble(NetTimeTimeoutKey, DefaultNetTimeTimeoutSeconds);
    // Written as a negated range so that NaN, which fails both comparisons, also ends at the
    // default. The upper limit keeps the milliseconds at 3,600,000, well within an int.
    if (!(seconds >= 0.1 && seconds <= 3600.0)) {
        Platform::Log::Warning("GetNetNowTime: {0} = {1} is outside 0.1 to 3600 s; {2} s is used.", NetTimeTimeoutKey, seconds,
                               DefaultNetTimeTimeoutSeconds);
        seconds = DefaultNetTimeTimeoutSeconds;
    }
    Platform::HttpRequest request;
    request.Url = std::move(url);
    request.TimeoutMs = static_cast<int>(seconds * 1000.0);
    request.ConnectTimeoutMs = request.TimeoutMs;
    Platform::HttpResponse reply = co_await Platform::HttpClient::Instance().SendAsync(std::move(request));
    if (reply.Error.empty()) {
        // A reply without the header leaves the local result standing.
        if (std::optional<std::string> date = reply.GetHeader("DATE")) {
            // A date that does not read is no network time: the local fallback keeps its flag.
            if (std::optional<Platform::DateTime> time = TryFormattingGMT(*date)) result = {*time, true};
        }
    } else {
        Platform::Log::Warning("GetNetNowTime: no time from the server: {0}", reply.Error);
    }
    co_return result;
}

}  // namespace GameLogic
