// The ids of the module bus. They and their names come from PEventList.inc alone, so the two cannot drift.
#pragma once

#include <cstdint>
#include <string_view>

namespace ruckmill {

enum class PEvent : int32_t {
#define PEVENT(name, number) name = number,
#include "core/bus/PEventList.inc"
#undef PEVENT
};

constexpr int32_t PEVENT_COUNT = 173;

// The id's name, or "reserved" for the numbers without one.
std::string_view pEventName(PEvent id);
bool isReservedPEvent(int32_t id);

}  // namespace ruckmill
