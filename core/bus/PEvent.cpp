/*
 * Expands the id list twice, into an array of numbers checked at compile time and into a switch
 * that yields the names.
 */
#include "core/bus/PEvent.h"

#include <cstddef>
#include <iterator>

namespace ruckmill {
namespace {

constexpr int32_t kNumbers[] = {
#define PEVENT(name, number) number,
#include "core/bus/PEventList.inc"
#undef PEVENT
};

// Eleven numbers are left out on purpose: 61, the eight from 82 to 89, 158 and 159.
constexpr bool reservedNumber(int32_t id) { return id == 61 || (id >= 82 && id <= 89) || id == 158 || id == 159; }

// A misplaced or reused number in the list fails here, not in a trace read months later.
constexpr bool listIsSound() {
    // Starting below zero lets 0 be a valid first number.
    int32_t previous = -1;
    for (int32_t n : kNumbers) {
        if (n <= previous || n >= PEVENT_COUNT || reservedNumber(n)) return false;
        previous = n;
    }
    // The listed numbers are distinct and in range by now, so the sum proves there is no gap: 162
    // listed and 11 reserved make 173.
    std::size_t reserved = 0;
    for (int32_t id = 0; id < PEVENT_COUNT; ++id) reserved += reservedNumber(id);
    return std::size(kNumbers) + reserved == static_cast<std::size_t>(PEVENT_COUNT);
}
static_assert(listIsSound(),
              "bus ids: ascending, each number once, none reserved, and every number below the count used");

}  // namespace

std::string_view pEventName(PEvent id) {
    switch (id) {
#define PEVENT(name, number) \
    case PEvent::name:       \
        return #name;
#include "core/bus/PEventList.inc"
#undef PEVENT
    }
    return "reserved";
}

// Numbers outside the range, such as 173, give false here, though pEventName answers "reserved"
// for them.
bool isReservedPEvent(int32_t id) { return reservedNumber(id); }

}  // namespace ruckmill
