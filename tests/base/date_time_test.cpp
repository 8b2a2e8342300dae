/*
 * Checks how dates and time spans are read, written and converted, and where their range ends. The
 * date tests share a fixture that fixes the local zone, so the expected local times do not depend
 * on the machine.
 */
#include "base/date_time.h"

#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "base/error.h"
#include "base/format.h"

namespace sw {
namespace {

class Dates : public testing::Test {
protected:
    Dates() {
        // Five hours behind UTC, and four from the second Sunday in March to the first in
        // November. The rule is spelled out, so no zone database is needed; tzset makes the C
        // library take it up.
        setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
        tzset();
    }
};

TEST_F(Dates, FollowTheClockAndTheLocalZone) {
    Clock::SetSource(std::make_shared<ManualTime>());
    EXPECT_EQ(DateTime::UtcNow().ToString("o"), "2026-01-15T12:00:00.0000000Z");
    EXPECT_EQ(DateTime::Now().ToString("o"), "2026-01-15T07:00:00.0000000-05:00");
    // Equality compares the instant, not the hour shown.
    EXPECT_EQ(DateTime::Now(), DateTime::UtcNow());
    EXPECT_EQ(DateTime::Now().ToUnixMilliseconds(), Clock::UnixMilliseconds());
    // Half an hour on either side of the start of summer time.
    EXPECT_EQ(DateTime(2026, 3, 8, 1, 30).ToUtc().ToString("HH:mm"), "06:30");
    // The clock jumps from 02:00 to 03:00, so two hours on the wall are one hour in UTC.
    EXPECT_EQ(DateTime(2026, 3, 8, 3, 30).ToUtc().ToString("HH:mm"), "07:30");
}

TEST_F(Dates, AreWrittenByPattern) {
    const DateTime time = DateTime(2024, 2, 28, 13, 5, 9).AddDays(1).AddMilliseconds(250);
    EXPECT_EQ(Format("{0}|{0:s}|{0:dd MMM yyyy HH:mm}", time),
              "02/29/2024 13:05:09|2024-02-29T13:05:09|29 Feb 2024 13:05");
    EXPECT_EQ(time.ToString("yy-M-dTHH:mm:ss.ffZ"), "24-2-29T13:05:09.25Z");
    // Quotes and the backslash keep letters from being read as pattern fields.
    EXPECT_EQ(time.ToString("dddd 'at' h\\h tt"), "Thursday at 1h PM");
}

TEST_F(Dates, AreReadInTheUsualForms) {
    // All six texts mean one instant: 02:30+02:00 and 23:00-0130 the evening before are both 00:30
    // UTC. Those without a zone are read as UTC because of the kind passed below.
    for (const char* text : {"2026-07-01T00:30:00Z", "2026-07-01T02:30:00.000000000+02:00", "2026-06-30 23:00-0130",
                             " 2026/7/1 0:30 ", "07/01/2026 12:30:00 AM", "Wed, 01 Jul 2026 00:30:00 GMT"}) {
        EXPECT_EQ(DateTime::Parse(text, DateKind::Utc).ToString("o"), "2026-07-01T00:30:00.0000000Z") << text;
    }
    EXPECT_EQ(DateTime::Parse("2026-07-01T00:30:00.5Z").ToString("o"), "2026-06-30T20:30:00.5000000-04:00");
    // Without a zone or a kind the text is local, and midnight in summer is 04:00 UTC.
    EXPECT_EQ(DateTime::Parse("2026-07-01").ToUtc().Hour(), 4);
    for (const char* text : {"", "soon", "2026-02-29", "2026-13-01", "2026-01-01T", "2026-01-01T24:00", "1/1/26",
                             "2026-01-01 10:00x", "0001-01-01T00:00+01:00"}) {
        EXPECT_THROW(DateTime::Parse(text), FormatError) << text;
    }
}

TEST_F(Dates, StayWithinTheirRange) {
    EXPECT_EQ(DateTime::Parse(DateTime::MinValue().ToString()), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().ToUtc().Year(), 9999);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), ArgumentError);
    EXPECT_THROW(DateTime::FromUnixSeconds(INT64_MAX), ArgumentError);
    EXPECT_THROW(TimeSpan::FromSeconds(1e300), OverflowError);
    // Rounds down, not towards zero, which would give 0.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToUnixSeconds(), -1);
}

TEST(TimeSpan, ReadsAndWritesItsConstantForm) {
    for (const char* text : {"00:00:00", "1.02:03:04", "-00:00:01.5000000"}) {
        EXPECT_EQ(TimeSpan::Parse(text).ToString(), text);
    }
    EXPECT_EQ(TimeSpan::Parse("2"), TimeSpan::FromHours(48));
    // Rounded up to a full minute, not cut to 0:59.
    EXPECT_EQ(TimeSpan::FromSeconds(59.9996).ToString("m\\:ss"), "1:00");
    for (const char* text : {"", "1.5", "00:60", "99999999.00:00"}) EXPECT_FALSE(TimeSpan::TryParse(text)) << text;
}

}  // namespace
}  // namespace sw
