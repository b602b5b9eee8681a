/*
 * Converts between 100-ns tick counts, calendar fields, ISO text and clock time points. Two
 * integer routines near the top map a date to a day number and back; code that needs a year, month
 * or day goes through them, shifted by DaysTo1970 because ticks count from year 1. Factories and
 * arithmetic end in the constructor, which clamps, so a stored tick count is never negative and
 * the divisions and remainders on it need no sign handling. Local time and UTC differ by the wall
 * clock's offset, which the conversions add or subtract.
 */
#include "platform/core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"

namespace Platform {
namespace {

constexpr int64_t DaysTo1970 = 719'162;  // days from 0001-01-01 to 1970-01-01

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years start in March here, so a leap day comes last and January and February belong to the
    // year before. 1970-01-01 becomes y 1969: era 4, yoe 369, doy 306, doe 135080, and 4 * 146097
    // + 135080 - 719468 = 0.
    y -= m <= 2;
    // Subtracting 399 turns truncation into floor division, which keeps yoe within 0..399 for
    // negative years too.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, unsigned& month, unsigned& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days already passed, so dividing by 365 does not spill
    // into the next year. Day 0 has doe 135080: (135080 - 92 + 3 - 0) / 365 = 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0: doy 306 gives mp 10, hence day 1 and month 1.
    const unsigned mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    // January and February return to their calendar year: 1969 + 1 = 1970.
    year = static_cast<int>(y + (month <= 2));
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month indexes the table directly, so callers clamp or check it to 1..12 first.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

int64_t LocalOffsetTicks() { return static_cast<int64_t>(WallClock::LocalOffsetMinutes()) * TimeSpan::TicksPerMinute; }

int64_t Clamp(int64_t ticks) { return std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks); }

// Casting a double beyond the int64_t range is undefined, so the limits are tested before the
// cast. The substitutes are one tick longer than the whole calendar: added to any date they pass
// its end and are clamped there. A value of 1.5 with TicksPerSecond gives 15,000,000.
int64_t SpanTicks(double value, int64_t unit) {
    double ticks = std::round(value * static_cast<double>(unit));
    // Written as a negation because NaN fails every ordered comparison and must take this branch.
    if (!(ticks > -9.2e18)) return -DateTime::MaxTicks - 1;  // NaN and huge spans end at the calendar's ends
    if (ticks > 9.2e18) return DateTime::MaxTicks + 1;
    return static_cast<int64_t>(ticks);
}

// Reads exactly `count` digits at text[pos].
bool Digits(std::string_view text, size_t& pos, size_t count, int& out) {
    if (pos + count > text.size()) return false;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // Position and result change only after all digits are read; a failure leaves both as they
    // were.
    pos += count;
    out = value;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double ms) { return {SpanTicks(ms, TicksPerMillisecond)}; }
TimeSpan TimeSpan::FromSeconds(double seconds) { return {SpanTicks(seconds, TicksPerSecond)}; }
TimeSpan TimeSpan::FromMinutes(double minutes) { return {SpanTicks(minutes, TicksPerMinute)}; }
TimeSpan TimeSpan::FromHours(double hours) { return {SpanTicks(hours, TicksPerHour)}; }
TimeSpan TimeSpan::FromDays(double days) { return {SpanTicks(days, TicksPerDay)}; }

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : m_Ticks(Clamp(ticks)), m_Kind(kind) {}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond,
                             DateTimeKind kind) {
    int y = std::clamp(year, 1, 9999);
    int mo = std::clamp(month, 1, 12);
    // The last valid day depends on the clamped year and month, so they come first: 2023-02-30
    // becomes 2023-02-28.
    int d = std::clamp(day, 1, DaysInMonth(y, mo));
    int h = std::clamp(hour, 0, 23);
    int mi = std::clamp(minute, 0, 59);
    int s = std::clamp(second, 0, 59);
    int ms = std::clamp(millisecond, 0, 999);
    if (y != year || mo != month || d != day || h != hour || mi != minute || s != second || ms != millisecond)
        Log::Warning("Date {0}-{1}-{2} {3}:{4}:{5}.{6} is out of range, using the nearest valid date.", year, month,
                     day, hour, minute, second, millisecond);
    int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) + DaysTo1970;
    int64_t ticks = days * TimeSpan::TicksPerDay + h * TimeSpan::TicksPerHour + mi * TimeSpan::TicksPerMinute +
                    s * TimeSpan::TicksPerSecond + ms * TimeSpan::TicksPerMillisecond;
    return DateTime(ticks, kind);
}

DateTime DateTime::FromTimePoint(WallClock::TimePoint utc, DateTimeKind kind) {
    using Ticks100 = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    int64_t ticks = UnixEpochTicks + std::chrono::duration_cast<Ticks100>(utc.time_since_epoch()).count();
    if (kind == DateTimeKind::Local) ticks += LocalOffsetTicks();
    return DateTime(ticks, kind);
}

DateTime DateTime::UtcNow() { return FromTimePoint(WallClock::UtcNow(), DateTimeKind::Utc); }
DateTime DateTime::Now() { return FromTimePoint(WallClock::UtcNow(), DateTimeKind::Local); }

DateTime DateTime::Add(TimeSpan span) const {
    int64_t ticks;
    // The constructor can only clamp a sum that fits in 64 bits, so an overflowing one is replaced
    // by the end it was heading for.
    if (__builtin_add_overflow(m_Ticks, span.Ticks, &ticks)) ticks = span.Ticks > 0 ? MaxTicks : 0;
    return DateTime(ticks, m_Kind);
}

int DateTime::Year() const {
    int y;
    unsigned m, d;
    CivilFromDays(m_Ticks / TimeSpan::TicksPerDay - DaysTo1970, y, m, d);
    return y;
}

int DateTime::Month() const {
    int y;
    unsigned m, d;
    CivilFromDays(m_Ticks / TimeSpan::TicksPerDay - DaysTo1970, y, m, d);
    return static_cast<int>(m);
}

int DateTime::Day() const {
    int y;
    unsigned m, d;
    CivilFromDays(m_Ticks / TimeSpan::TicksPerDay - DaysTo1970, y, m, d);
    return static_cast<int>(d);
}

// Day 0, 0001-01-01, is a Monday, hence the + 1. For 1970-01-01, (719162 + 1) % 7 = 4, Thursday.
int DateTime::DayOfWeek() const { return static_cast<int>((m_Ticks / TimeSpan::TicksPerDay + 1) % 7); }

int DateTime::DayOfYear() const {
    int64_t days = m_Ticks / TimeSpan::TicksPerDay;
    int64_t jan1 = DaysFromCivil(Year(), 1, 1) + DaysTo1970;
    // Counts from 1: January 1 gives 1, February 1 gives 32.
    return static_cast<int>(days - jan1 + 1);
}

DateTime DateTime::ToUniversalTime() const {
    if (m_Kind == DateTimeKind::Utc) return *this;
    return DateTime(m_Ticks - LocalOffsetTicks(), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (m_Kind == DateTimeKind::Local) return *this;
    return DateTime(m_Ticks + LocalOffsetTicks(), DateTimeKind::Local);
}

WallClock::TimePoint DateTime::ToTimePoint() const {
    using Ticks100 = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    int64_t sinceEpoch = ToUniversalTime().m_Ticks - UnixEpochTicks;
    // The system clock spans fewer years than the calendar: clamp instead of overflowing.
    using Duration = WallClock::TimePoint::duration;
    // The clock's limits are expressed in 100-ns ticks, then drawn in by one, so the cast back to
    // the clock's own unit cannot overflow.
    const auto lo = std::chrono::duration_cast<Ticks100>(Duration::min()).count() + 1;
    const auto hi = std::chrono::duration_cast<Ticks100>(Duration::max()).count() - 1;
    sinceEpoch = std::clamp<int64_t>(sinceEpoch, lo, hi);
    return WallClock::TimePoint(std::chrono::duration_cast<Duration>(Ticks100(sinceEpoch)));
}

std::string DateTime::ToIsoText() const {
    int y;
    unsigned mo, d;
    CivilFromDays(m_Ticks / TimeSpan::TicksPerDay - DaysTo1970, y, mo, d);
    char buf[48];
    int n = std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d", y, mo, d, Hour(), Minute(), Second());
    std::string out(buf, static_cast<size_t>(n));
    int64_t fraction = m_Ticks % TimeSpan::TicksPerSecond;
    if (fraction != 0) {
        // Zero padding to seven places keeps the fraction's scale: 5,000,000 ticks print as
        // ".5000000" and shorten to ".5". The trimming stops at a non-zero digit, which the test
        // above guarantees.
        std::snprintf(buf, sizeof buf, ".%07lld", static_cast<long long>(fraction));
        std::string digits(buf);
        while (digits.back() == '0') digits.pop_back();
        out += digits;
    }
    if (m_Kind == DateTimeKind::Utc) {
        out += 'Z';
    } else if (m_Kind == DateTimeKind::Local) {
        int offset = WallClock::LocalOffsetMinutes();
        // The sign is printed separately, so the parts must come from the absolute value: -90
        // minutes gives "-01:30".
        int a = offset < 0 ? -offset : offset;
        std::snprintf(buf, sizeof buf, "%c%02d:%02d", offset < 0 ? '-' : '+', a / 60, a % 60);
        out += buf;
    }
    return out;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Each step advances pos for the next, and the chain stops at the first mismatch.
    if (!Digits(text, pos, 4, year) || !Expect(text, pos, '-') || !Digits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !Digits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
        !Digits(text, pos, 2, hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !Digits(text, pos, 2, second))
        return std::nullopt;
    // The order matters: the month is checked before DaysInMonth uses it as an index.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;
    int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        size_t digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // Digits past the seventh are finer than a tick; they are consumed but dropped,
            // without rounding.
            if (digits < 7) fraction = fraction * 10 + (text[pos] - '0');
            ++digits;
            ++pos;
        }
        if (digits == 0) return std::nullopt;
        // Scales a short fraction to ticks: ".5" reads as 5 and six more factors of ten make it
        // 5,000,000.
        for (size_t i = digits; i < 7; ++i) fraction *= 10;
    }
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + DaysTo1970;
    int64_t ticks = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
                    second * TimeSpan::TicksPerSecond + fraction;
    // This test also protects the reads of text[pos] that follow.
    if (pos == text.size()) return DateTime(ticks, DateTimeKind::Unspecified);
    if (text[pos] == 'Z' && pos + 1 == text.size()) return DateTime(ticks, DateTimeKind::Utc);
    if (text[pos] != '+' && text[pos] != '-') return std::nullopt;
    int sign = text[pos] == '-' ? -1 : 1;
    ++pos;
    int offHours, offMinutes;
    if (!Digits(text, pos, 2, offHours)) return std::nullopt;
    if (pos < text.size() && text[pos] == ':') ++pos;
    if (!Digits(text, pos, 2, offMinutes) || pos != text.size() || offHours > 14 || offMinutes > 59)
        return std::nullopt;
    // The text shows local time, so a positive offset is subtracted: 10:49:35+08:00 is 02:49:35
    // UTC. The result is then moved into the wall clock's zone, so the offset in the text is not
    // kept.
    int64_t utc = ticks - sign * (offHours * TimeSpan::TicksPerHour + offMinutes * TimeSpan::TicksPerMinute);
    return DateTime(utc + LocalOffsetTicks(), DateTimeKind::Local);
}

std::string ToText(const DateTime& value) { return value.ToIsoText(); }

std::string ToText(DateTimeKind kind) {
    switch (kind) {
        case DateTimeKind::Utc: return "Utc";
        case DateTimeKind::Local: return "Local";
        default: return "Unspecified";
    }
}

}  // namespace Platform
