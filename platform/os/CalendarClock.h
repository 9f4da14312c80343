// The player's calendar: local civil date and time under the process's time-zone rules (the TZ database
// through localtime_r and mktime; the standard library's zone support is missing on our compilers), with a
// clock that tests fix and a development start that runs on from a given moment. The zone is the process's
// TZ, so this belongs on the main thread.
#pragma once

#include <compare>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct LocalTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    LocalTime dayStart() const { return {year, month, day, 0, 0, 0}; }
    auto operator<=>(const LocalTime&) const = default;
};

enum class Weekday { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class CalendarClock {
public:
    static std::time_t now();
    // Fixed at that moment until set again (tests).
    static void setNow(std::time_t when);
    // Runs on from that moment at the pace of the steady clock (the development start), or of `seconds`, a
    // clock of seconds of its own (a headless run's virtual clock, so the dates it writes repeat).
    static void startAt(std::time_t when, std::function<double()> seconds = {});
    static void useSystemClock();

    // A zone named as in the zone database ("Europe/Helsinki"); empty for the one the process started with.
    // False, with a line, for a zone the system does not have; the zone in use stays.
    static bool setZone(std::string_view zone);
    static const std::string& zone();

    static LocalTime local(std::time_t when);
    static LocalTime localNow() { return local(now()); }
    static Weekday weekday(const LocalTime& t);
    static bool validDate(int year, int month, int day);
    // The same clock time `days` calendar days on (or back); never a count of seconds.
    static LocalTime addDays(const LocalTime& t, int days);
    // The first moment whose local time is at or after `t`: a time the clocks skip reads as the moment they
    // jumped to. mktime guesses, with the rules deciding summer time; the guess is checked.
    static std::time_t instantOf(const LocalTime& t);
    // The start of the day after the local day of `when`: its midnight or, where the clocks skip midnight,
    // the first moment that day has.
    static std::time_t nextMidnight(std::time_t when);

    // "yyyy-MM-dd HH:mm:ssZ": local digits, the Z changes nothing.
    static std::string format(const LocalTime& t);
    // That pattern exactly, with a real date and time; none otherwise.
    static std::optional<LocalTime> parse(std::string_view text);
};

}  // namespace eng
