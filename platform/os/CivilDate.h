// Calendar dates of a moment, in universal time or in a named time zone of the system's zone database.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct CivilDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31

    // "yyyy-MM-dd".
    std::string toString() const;
    bool operator==(const CivilDate&) const = default;
};

class CivilDates {
public:
    static std::time_t now() { return std::time(nullptr); }
    static CivilDate universal(std::time_t when);
    // The date in a zone named as in the zone database ("Europe/Berlin"); none when the system has no
    // such zone. Swaps the process's TZ for the call, so it belongs on the main thread only.
    static std::optional<CivilDate> inZone(std::string_view zone, std::time_t when);
    // True when the system's zone database has a zone of that plain name.
    static bool zoneExists(std::string_view zone);
};

}  // namespace eng
