// Stand-in until this module is built: an empty module that keeps its place in the core's order.
#pragma once

#include "core/bus/AbstractModule.h"

namespace ruckmill {

class TimerModule : public AbstractModule {};

}  // namespace ruckmill
