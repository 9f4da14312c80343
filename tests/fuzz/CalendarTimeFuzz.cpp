// Fuzz target for the calendar time format "yyyy-MM-dd HH:mm:ssZ": any text is taken or refused, never a crash,
// and the reading is strict: a text taken is a real date and time and exactly what writing it back gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/os/CalendarClock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto t = eng::CalendarClock::parse(text);
    if (!t) return 0;
    if (!eng::CalendarClock::validDate(t->year, t->month, t->day) || t->hour > 23 || t->minute > 59 || t->second > 59)
        std::abort();
    if (eng::CalendarClock::format(*t) != text) std::abort();
    return 0;
}
