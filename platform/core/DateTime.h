#pragma once
// A calendar date and time with its kind (UTC, local or unspecified), in 100-ns ticks since
// 0001-01-01T00:00:00, and the span between two of them. The local zone is the wall clock's.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Clock.h"

namespace Platform {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

struct TimeSpan {
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    int64_t Ticks = 0;

    static TimeSpan FromMilliseconds(double ms);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    double TotalMilliseconds() const { return static_cast<double>(Ticks) / TicksPerMillisecond; }
    double TotalSeconds() const { return static_cast<double>(Ticks) / TicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(Ticks) / TicksPerMinute; }
    double TotalHours() const { return static_cast<double>(Ticks) / TicksPerHour; }
    double TotalDays() const { return static_cast<double>(Ticks) / TicksPerDay; }
    // Whole components (truncated toward zero), as a clock shows them.
    int Days() const { return static_cast<int>(Ticks / TicksPerDay); }
    int Hours() const { return static_cast<int>(Ticks / TicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(Ticks / TicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(Ticks / TicksPerSecond % 60); }

    friend constexpr auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return {a.Ticks + b.Ticks}; }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return {a.Ticks - b.Ticks}; }
    TimeSpan operator-() const { return {-Ticks}; }
};

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Ticks are clamped to the calendar's range.
    DateTime(int64_t ticks, DateTimeKind kind);
    // A calendar date; fields out of range give the nearest valid date (logged).
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    // The instant as UTC, or as local time of the wall clock's zone.
    static DateTime FromTimePoint(WallClock::TimePoint utc, DateTimeKind kind = DateTimeKind::Utc);
    static DateTime UtcNow();
    static DateTime Now();  // local
    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks, DateTimeKind::Unspecified); }

    int64_t Ticks() const { return m_Ticks; }
    DateTimeKind Kind() const { return m_Kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(m_Ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(m_Ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(m_Ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(m_Ticks / TimeSpan::TicksPerMillisecond % 1000); }
    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    int DayOfYear() const;
    DateTime Date() const { return DateTime(m_Ticks - m_Ticks % TimeSpan::TicksPerDay, m_Kind); }
    TimeSpan TimeOfDay() const { return {m_Ticks % TimeSpan::TicksPerDay}; }

    // Unspecified counts as local for ToUniversalTime and as UTC for ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    WallClock::TimePoint ToTimePoint() const;  // the UTC instant
    DateTime WithKind(DateTimeKind kind) const { return DateTime(m_Ticks, kind); }

    // Results beyond the calendar's ends stop at them.
    DateTime Add(TimeSpan span) const;
    DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
    DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
    DateTime AddMinutes(double m) const { return Add(TimeSpan::FromMinutes(m)); }
    DateTime AddHours(double h) const { return Add(TimeSpan::FromHours(h)); }
    DateTime AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }

    // ISO 8601 round-trip text: "2026-12-26T10:49:35Z", "...35.5+08:00" (local), "...35" (unspecified).
    std::string ToIsoText() const;
    // Reads that text back with its kind; a text with an offset becomes local time. Nullopt when invalid.
    static std::optional<DateTime> ParseIso(std::string_view text);

    // Compared by ticks only, whatever the kind.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.m_Ticks == b.m_Ticks; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.m_Ticks <=> b.m_Ticks; }
    friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return {a.m_Ticks - b.m_Ticks}; }
    friend DateTime operator+(const DateTime& a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(const DateTime& a, TimeSpan b) { return a.Add(-b); }

private:
    int64_t m_Ticks = 0;
    DateTimeKind m_Kind = DateTimeKind::Unspecified;
};

std::string ToText(const DateTime& value);  // the ISO text
std::string ToText(DateTimeKind kind);

}  // namespace Platform
