// Public face of time: game and real time, the fixed step, and the clocks.
#pragma once

#include "platform/time/Clock.h"
#include "platform/time/Time.h"
