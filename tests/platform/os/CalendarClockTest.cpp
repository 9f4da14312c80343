// The calendar clock: the saved time text read strictly, weekdays and day steps by the calendar, and the
// next local midnight on the nights the clocks change, at 03:00 (Helsinki) and at midnight (Sao Paulo).
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "platform/os/CalendarClock.h"

namespace eng {
namespace {

std::time_t utc(int y, int mo, int d, int h, int mi = 0, int s = 0) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return timegm(&t);
}

class CalendarClockTest : public ::testing::Test {
protected:
    ~CalendarClockTest() override {
        CalendarClock::setZone("");
        CalendarClock::useSystemClock();
    }
};

TEST_F(CalendarClockTest, TheTimeTextIsReadExactlyAndWrittenBack) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"2024-03-08 00:00:00Z", true},
        {"2024-02-29 23:59:59Z", true},
        {"2000-02-29 12:00:00Z", true},
        {"2023-02-29 00:00:00Z", false},
        {"1900-02-29 00:00:00Z", false},
        {"2024-13-01 00:00:00Z", false},
        {"2024-00-10 00:00:00Z", false},
        {"2024-04-31 00:00:00Z", false},
        {"2024-03-08 24:00:00Z", false},
        {"2024-03-08 10:60:00Z", false},
        {"2024-03-08 10:00:60Z", false},
        {"2024-03-08 00:00:00", false},
        {"2024-03-08T00:00:00Z", false},
        {"2024-3-08 00:00:00Z", false},
        {" 2024-03-08 00:00:00Z", false},
        {"2024-03-08 00:00:00Z ", false},
        {"2024-03-08 00:00:0xZ", false},
        {"0000-01-01 00:00:00Z", false},
        {"", false},
        {"2024-03-08 00:00:00z", false},
        {"+024-03-08 00:00:00Z", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto t = CalendarClock::parse(c.text);
        ASSERT_EQ(t.has_value(), c.valid);
        if (c.valid) {
            EXPECT_EQ(CalendarClock::format(*t), c.text);
        }
    }
    EXPECT_EQ(CalendarClock::format({2024, 3, 8, 7, 5, 9}), "2024-03-08 07:05:09Z");
    EXPECT_EQ(CalendarClock::format({987, 1, 2, 0, 0, 0}), "0987-01-02 00:00:00Z");
}

TEST_F(CalendarClockTest, WeekdaysAndDayStepsFollowTheCalendar) {
    EXPECT_EQ(CalendarClock::weekday({2024, 3, 8}), Weekday::Friday);
    EXPECT_EQ(CalendarClock::weekday({1970, 1, 1}), Weekday::Thursday);
    EXPECT_EQ(CalendarClock::weekday({2000, 2, 29}), Weekday::Tuesday);
    EXPECT_EQ(CalendarClock::weekday({1969, 12, 28}), Weekday::Sunday);
    EXPECT_EQ(CalendarClock::weekday({2026, 12, 28}), Weekday::Monday);
    struct Case {
        LocalTime from;
        int days;
        LocalTime to;
    };
    const Case cases[] = {
        {{2024, 2, 28, 23, 0, 0}, 1, {2024, 2, 29, 23, 0, 0}}, {{2023, 2, 28, 8, 0, 0}, 1, {2023, 3, 1, 8, 0, 0}},
        {{2024, 12, 31, 0, 0, 0}, 1, {2025, 1, 1, 0, 0, 0}},   {{2024, 3, 1, 0, 0, 0}, -1, {2024, 2, 29, 0, 0, 0}},
        {{2024, 1, 30, 5, 6, 7}, 33, {2024, 3, 3, 5, 6, 7}},   {{2024, 3, 30, 0, 0, 0}, 2, {2024, 4, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CalendarClock::format(c.from) + " + " + std::to_string(c.days));
        EXPECT_EQ(CalendarClock::addDays(c.from, c.days), c.to);
    }
}

TEST_F(CalendarClockTest, TheNextMidnightIsTheFirstMomentOfTheNextLocalDay) {
    struct Case {
        const char* zone;
        LocalTime now;
        std::time_t midnight;  // universal
        LocalTime reads;
    };
    const Case cases[] = {
        // Helsinki's short spring day (03:00 skipped) and long autumn day (03:00 repeated): midnights as usual.
        {"Europe/Helsinki", {2024, 3, 31, 0, 0, 0}, utc(2024, 3, 31, 21), {2024, 4, 1, 0, 0, 0}},
        {"Europe/Helsinki", {2024, 3, 30, 23, 59, 59}, utc(2024, 3, 30, 22), {2024, 3, 31, 0, 0, 0}},
        {"Europe/Helsinki", {2024, 10, 27, 3, 30, 0}, utc(2024, 10, 27, 22), {2024, 10, 28, 0, 0, 0}},
        {"Europe/Helsinki", {2024, 12, 31, 12, 0, 0}, utc(2024, 12, 31, 22), {2025, 1, 1, 0, 0, 0}},
        // Sao Paulo in 2018 went from 00:00 to 01:00: that Sunday began at 01:00.
        {"America/Sao_Paulo", {2018, 11, 3, 10, 0, 0}, utc(2018, 11, 4, 3), {2018, 11, 4, 1, 0, 0}},
        // ... and in 2019 back from 00:00 to 23:00: Saturday had 25 hours and Sunday began once, at 00:00.
        {"America/Sao_Paulo", {2019, 2, 16, 10, 0, 0}, utc(2019, 2, 17, 3), {2019, 2, 17, 0, 0, 0}},
        {"America/Sao_Paulo", {2019, 2, 16, 23, 30, 0}, utc(2019, 2, 17, 3), {2019, 2, 17, 0, 0, 0}},
        {"UTC", {2024, 3, 8, 0, 0, 0}, utc(2024, 3, 9, 0), {2024, 3, 9, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + CalendarClock::format(c.now));
        ASSERT_TRUE(CalendarClock::setZone(c.zone));
        const std::time_t from = CalendarClock::instantOf(c.now);
        EXPECT_EQ(CalendarClock::local(from), c.now);
        const std::time_t next = CalendarClock::nextMidnight(from);
        EXPECT_EQ(next, c.midnight);
        EXPECT_EQ(CalendarClock::local(next), c.reads);
        EXPECT_LT(CalendarClock::local(next - 1), c.reads.dayStart());
    }
    // The length of the local days around the changes: 23 and 25 hours, never a fixed count of seconds.
    ASSERT_TRUE(CalendarClock::setZone("Europe/Helsinki"));
    EXPECT_EQ(CalendarClock::instantOf({2024, 4, 1}) - CalendarClock::instantOf({2024, 3, 31}), 23 * 3600);
    EXPECT_EQ(CalendarClock::instantOf({2024, 10, 28}) - CalendarClock::instantOf({2024, 10, 27}), 25 * 3600);
    // A skipped clock time reads as the moment the clocks jumped to.
    EXPECT_EQ(CalendarClock::instantOf({2024, 3, 31, 3, 30, 0}), utc(2024, 3, 31, 1));
}

TEST_F(CalendarClockTest, TheClockIsSetOrRunsOnAndAnUnknownZoneChangesNothing) {
    CalendarClock::setNow(utc(2024, 3, 8, 10));
    EXPECT_EQ(CalendarClock::now(), utc(2024, 3, 8, 10));
    ASSERT_TRUE(CalendarClock::setZone("Europe/Helsinki"));
    EXPECT_EQ(CalendarClock::localNow(), (LocalTime{2024, 3, 8, 12, 0, 0}));
    EXPECT_FALSE(CalendarClock::setZone("Nowhere/Atlantis"));
    EXPECT_FALSE(CalendarClock::setZone("../../etc/passwd"));
    EXPECT_EQ(CalendarClock::zone(), "Europe/Helsinki");
    EXPECT_EQ(CalendarClock::localNow(), (LocalTime{2024, 3, 8, 12, 0, 0}));
    CalendarClock::startAt(utc(2030, 1, 1, 0));
    const std::time_t a = CalendarClock::now();
    EXPECT_GE(a, utc(2030, 1, 1, 0));
    EXPECT_LT(a, utc(2030, 1, 1, 0) + 60);
    // On a clock of its own (a headless run's virtual one) it runs at that clock's pace, from its reading then.
    double seconds = 500.25;
    CalendarClock::startAt(utc(2030, 1, 1, 0), [&seconds] { return seconds; });
    EXPECT_EQ(CalendarClock::now(), utc(2030, 1, 1, 0));
    seconds += 90.5;
    EXPECT_EQ(CalendarClock::now(), utc(2030, 1, 1, 0) + 90);
    CalendarClock::useSystemClock();
    EXPECT_GT(CalendarClock::now(), utc(2024, 1, 1, 0));
}

}  // namespace
}  // namespace eng
