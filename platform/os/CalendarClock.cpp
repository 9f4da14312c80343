/*
 * Answers what time it is from one process-wide state, and converts between instants and local
 * dates. now() reads the system clock, a fixed moment, or a base plus elapsed seconds, depending
 * on the source last chosen. weekday() and addDays() work on plain day numbers and need no time
 * zone, while local() and instantOf() follow the TZ variable that setZone() writes. nextMidnight()
 * combines both kinds: it steps the date by calendar, then looks up the instant.
 */
#include "platform/os/CalendarClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/os/CivilDate.h"
#include "platform/os/Log.h"

namespace eng {
namespace {

enum class Source { System, Fixed, Running };

// base is the fixed moment or the moment the run started from; startedAt, pace and paceAtStart
// matter only while Running.
struct ClockState {
    Source source = Source::System;
    std::time_t base = 0;
    std::chrono::steady_clock::time_point startedAt{};
    std::function<double()> pace;  // empty: the steady clock
    double paceAtStart = 0.0;
    std::string zone;
    // Kept apart from originalTz because an unset TZ is a valid original, restored by unsetting it
    // again.
    bool originalSaved = false;
    std::optional<std::string> originalTz;
};

ClockState& state() {
    static ClockState s;
    return s;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
long long daysFromCivil(long long y, int m, int d) {
    // Years are counted from March, which puts the leap day last: 1970-01-01 belongs to year 1969
    // as day 306, and the sum comes to 719468 - 719468 = 0.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first to round down: year -1
    // falls in era -1.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil: day 0 gives back 1970-01-01.
void civilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March, so 10 and 11 are January and February, which belong to the next
    // civil year.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

LocalTime fromTm(const std::tm& t) {
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

// The caller must make sure the range lies inside the text; parse() checks the length first.
bool readDigits(std::string_view text, size_t at, size_t count, int& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::time_t CalendarClock::now() {
    ClockState& s = state();
    switch (s.source) {
        case Source::Fixed:
            return s.base;
        case Source::Running:
            // Whole seconds only: 1.9 seconds after the start still reads as base + 1.
            if (s.pace) return s.base + static_cast<std::time_t>(std::floor(s.pace() - s.paceAtStart));
            return s.base + static_cast<std::time_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                                         std::chrono::steady_clock::now() - s.startedAt)
                                                         .count());
        case Source::System:
            break;
    }
    return std::time(nullptr);
}

void CalendarClock::setNow(std::time_t when) {
    state().source = Source::Fixed;
    state().base = when;
}

void CalendarClock::startAt(std::time_t when, std::function<double()> seconds) {
    ClockState& s = state();
    s.source = Source::Running;
    s.base = when;
    s.startedAt = std::chrono::steady_clock::now();
    s.pace = std::move(seconds);
    // Read from s.pace, since `seconds` has just been moved from.
    s.paceAtStart = s.pace ? s.pace() : 0.0;
}

void CalendarClock::useSystemClock() { state().source = Source::System; }

bool CalendarClock::setZone(std::string_view zone) {
    ClockState& s = state();
    // Checked before anything changes, so a refused zone leaves TZ as it was.
    if (!zone.empty() && !CivilDates::zoneExists(zone)) {
        Log::warning("no time zone '", zone, "' on this system; the calendar stays in ",
                     s.zone.empty() ? std::string("the system's zone") : s.zone);
        return false;
    }
    // Saved only once, as later calls would find the zone set here rather than the process's own.
    if (!s.originalSaved) {
        const char* tz = std::getenv("TZ");
        if (tz) s.originalTz = tz;
        s.originalSaved = true;
    }
    if (!zone.empty())
        setenv("TZ", (":" + std::string(zone)).c_str(), 1);
    else if (s.originalTz)
        setenv("TZ", s.originalTz->c_str(), 1);
    else
        unsetenv("TZ");
    // localtime_r need not reread TZ by itself, so the change is applied here.
    tzset();
    s.zone = std::string(zone);
    return true;
}

const std::string& CalendarClock::zone() { return state().zone; }

LocalTime CalendarClock::local(std::time_t when) {
    std::tm t{};
    localtime_r(&when, &t);
    return fromTm(t);
}

Weekday CalendarClock::weekday(const LocalTime& t) {
    // 1970-01-01 was a Thursday.
    long long w = (daysFromCivil(t.year, t.month, t.day) + 4) % 7;
    // The remainder keeps the sign of the day number: 1969-12-27 is day -5, giving -1, then 6, a
    // Saturday.
    if (w < 0) w += 7;
    return static_cast<Weekday>(w);
}

bool CalendarClock::validDate(int year, int month, int day) {
    // The month must be checked before it indexes LENGTHS.
    if (month < 1 || month > 12 || day < 1) return false;
    static constexpr int LENGTHS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= LENGTHS[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Month ends and leap years come out of the day number: 2024-02-28 plus 2 is 2024-03-01. The clock
// time may not exist on the new day; instantOf() settles that.
LocalTime CalendarClock::addDays(const LocalTime& t, int days) {
    LocalTime out = t;
    civilFromDays(daysFromCivil(t.year, t.month, t.day) + days, out.year, out.month, out.day);
    return out;
}

std::time_t CalendarClock::instantOf(const LocalTime& target) {
    std::tm t{};
    t.tm_year = target.year - 1900;
    t.tm_mon = target.month - 1;
    t.tm_mday = target.day;
    t.tm_hour = target.hour;
    t.tm_min = target.minute;
    t.tm_sec = target.second;
    t.tm_isdst = -1;
    const std::time_t guess = mktime(&t);
    // mktime shifts a time that does not exist instead of refusing it, so reading the guess back
    // reveals a skipped one.
    if (local(guess) == target) return guess;
    // Skipped by a clock change: the first moment reading at or after it. Local time only moves forward over
    // a few days but for a repeated hour, which a skipped time never lies in, so halving finds it.
    std::time_t lo = guess - 3 * 86400;
    std::time_t hi = guess + 3 * 86400;
    // hi always reads at or after the target and everything before lo reads earlier. Where clocks
    // jump from 02:00 to 03:00, a target of 02:30 ends at the moment reading 03:00.
    while (lo < hi) {
        const std::time_t mid = lo + (hi - lo) / 2;
        if (local(mid) < target)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Adding 86400 seconds would miss on days of 23 or 25 hours.
std::time_t CalendarClock::nextMidnight(std::time_t when) { return instantOf(addDays(local(when), 1).dayStart()); }

std::string CalendarClock::format(const LocalTime& t) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02dZ", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

std::optional<LocalTime> CalendarClock::parse(std::string_view text) {
    // yyyy-MM-dd HH:mm:ssZ
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    LocalTime t;
    if (!readDigits(text, 0, 4, t.year) || !readDigits(text, 5, 2, t.month) || !readDigits(text, 8, 2, t.day) ||
        !readDigits(text, 11, 2, t.hour) || !readDigits(text, 14, 2, t.minute) || !readDigits(text, 17, 2, t.second))
        return std::nullopt;
    // Digits cannot give negative values, so upper limits are enough for the time. Year 0000 and
    // second 60 are refused.
    if (t.year < 1 || !validDate(t.year, t.month, t.day) || t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

}  // namespace eng
