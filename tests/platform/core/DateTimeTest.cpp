/*
 * Checks DateTime's calendar fields, zone conversion, clamping and ISO parsing. The fixture pins
 * the wall clock and its zone before each test and releases them afterwards, so the expected texts
 * hold on any machine. Most checks compare ISO text, where the suffix also shows the kind: Z for
 * UTC, an offset for local and nothing for unspecified.
 */
#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace {

using Platform::DateTime;
using Platform::DateTimeKind;
using Platform::TimeSpan;
using Platform::WallClock;

class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 2027-01-15T08:00:00Z, in a zone 8 hours east.
        WallClock::SetOverride(std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000)), 480);
    }
    // The override belongs to the process, so later tests would otherwise run at the pinned time.
    void TearDown() override { WallClock::ClearOverride(); }
};

TEST_F(DateTimeTest, CalendarFields) {
    DateTime d = DateTime::FromParts(2024, 2, 29, 13, 45, 30, 250, DateTimeKind::Utc);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 45);
    EXPECT_EQ(d.Second(), 30);
    EXPECT_EQ(d.Millisecond(), 250);
    // Days count from Sunday as 0.
    EXPECT_EQ(d.DayOfWeek(), 4);  // a Thursday
    // 31 days of January + 29 = 60.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.Date().ToIsoText(), "2024-02-29T00:00:00Z");
    // The fraction loses its trailing zeros: 250 ms prints as .25, and a zero fraction is left out
    // altogether.
    EXPECT_EQ(d.AddDays(1).ToIsoText(), "2024-03-01T13:45:30.25Z");
    EXPECT_EQ(DateTime::FromParts(2026, 12, 31, 23, 59, 59).AddSeconds(1).ToIsoText(), "2027-01-01T00:00:00");
    EXPECT_EQ(DateTime::FromParts(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
}

TEST_F(DateTimeTest, ClockAndZones) {
    DateTime utc = DateTime::UtcNow();
    DateTime local = DateTime::Now();
    EXPECT_EQ(utc.ToIsoText(), "2027-01-15T08:00:00Z");
    EXPECT_EQ(local.ToIsoText(), "2027-01-15T16:00:00+08:00");
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(utc.ToLocalTime(), local);
    EXPECT_EQ(utc.ToTimePoint(), WallClock::UtcNow());
    EXPECT_EQ(local.ToTimePoint(), WallClock::UtcNow());
    // Unspecified counts as local going to UTC and as UTC going to local.
    DateTime plain = utc.WithKind(DateTimeKind::Unspecified);
    // 08:00 read as local time 8 hours east is 00:00 UTC; read as UTC it is 16:00 local.
    EXPECT_EQ(plain.ToUniversalTime().Hour(), 0);
    EXPECT_EQ(plain.ToLocalTime().Hour(), 16);
    WallClock::Advance(std::chrono::milliseconds(90'000));
    EXPECT_DOUBLE_EQ((DateTime::UtcNow() - utc).TotalSeconds(), 90.0);
    // 90 seconds are 1 minute and 30 seconds: Minutes() gives the whole minutes, TotalSeconds()
    // the full span.
    EXPECT_EQ((DateTime::UtcNow() - utc).Minutes(), 1);
}

TEST_F(DateTimeTest, OutOfRangeIsClampedAndLogged) {
    Platform::LogCapture capture;
    // Two parts are out of range, day 31 in a 28-day month and hour 25. Both are clamped, with one
    // warning for the call.
    DateTime d = DateTime::FromParts(2026, 2, 31, 25, 0, 0);
    EXPECT_EQ(d.ToIsoText(), "2026-02-28T23:00:00");
    EXPECT_EQ(capture.Count(Platform::LogLevel::Warning), 1u);
    EXPECT_EQ(DateTime::MaxValue().AddDays(5), DateTime::MaxValue());
    EXPECT_EQ(DateTime().AddSeconds(-1), DateTime());
    // The plain sum would overflow 64 bits; the result has to stop at the limit and not wrap to
    // the other end.
    EXPECT_EQ(DateTime::MaxValue().Add(TimeSpan{INT64_MAX}), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MaxValue().Add(TimeSpan{INT64_MIN}), DateTime());
    EXPECT_EQ(DateTime().ToTimePoint(), DateTime().AddDays(1).ToTimePoint());  // beyond the system clock: clamped
}

TEST_F(DateTimeTest, ParseRefusesMalformedTexts) {
    // Among the refused: a one-digit month, a space for the T, a one-digit offset hour, a dot
    // without digits, hour 24, year 0, 29 February in a common year and a date without a time.
    for (const char* bad : {"", "2026-13-01T00:00:00", "2026-1-01T00:00:00", "2026-01-01 00:00:00",
                            "2026-01-01T00:00:00+1:00", "2026-01-01T00:00:00Zx", "2026-01-01T00:00:00.",
                            "2026-01-01T24:00:00", "0000-01-01T00:00:00", "2025-02-29T00:00:00", "2026-01-01"}) {
        EXPECT_FALSE(DateTime::ParseIso(bad)) << bad;
    }
    // Nine fraction digits are cut to seven, as a tick is 100 ns, and the offset may lack its
    // colon. Midnight less 5:30 is 18:30 the day before.
    auto fine = DateTime::ParseIso("2026-01-01T00:00:00.123456789+0530");
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->ToUniversalTime().ToIsoText(), "2025-12-31T18:30:00.1234567Z");
}

}  // namespace
