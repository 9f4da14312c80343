#include "platform/os/CivilDate.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace eng {

namespace {

CivilDate fromTm(const std::tm& t) { return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday}; }

// Plain zone names only: no absolute paths or climbing out of the zone folder.
bool plausibleZoneName(std::string_view zone) {
    if (zone.empty() || zone.front() == '/' || zone.find("..") != std::string_view::npos) return false;
    for (char c : zone)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' || c == '+'))
            return false;
    return true;
}

// glibc falls back to universal time for a zone it cannot find, so look for the zone file first.
bool zoneFileExists(std::string_view zone) {
    const char* dir = std::getenv("TZDIR");
    std::string path = std::string(dir && *dir ? dir : "/usr/share/zoneinfo") + "/" + std::string(zone);
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    return in.read(magic, 4) && std::string_view(magic, 4) == "TZif";
}

}  // namespace

std::string CivilDate::toString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

CivilDate CivilDates::universal(std::time_t when) {
    std::tm t{};
    gmtime_r(&when, &t);
    return fromTm(t);
}

bool CivilDates::zoneExists(std::string_view zone) { return plausibleZoneName(zone) && zoneFileExists(zone); }

std::optional<CivilDate> CivilDates::inZone(std::string_view zone, std::time_t when) {
    if (!zoneExists(zone)) return std::nullopt;
    const char* old = std::getenv("TZ");
    std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("TZ", (":" + std::string(zone)).c_str(), 1);
    tzset();
    std::tm t{};
    localtime_r(&when, &t);
    if (saved)
        setenv("TZ", saved->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    return fromTm(t);
}

}  // namespace eng
