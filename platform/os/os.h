// Public face of the operating-system layer: the log, the memory figures, the engine-drawn alerts, the calendar
// clock and the desktop stand-ins of the Android calls.
#pragma once

#include "platform/os/AlertDialog.h"
#include "platform/os/AllocationCounter.h"
#include "platform/os/AndroidBridge.h"
#include "platform/os/CalendarClock.h"
#include "platform/os/CivilDate.h"
#include "platform/os/Files.h"
#include "platform/os/HeapWarmup.h"
#include "platform/os/LinkOpener.h"
#include "platform/os/Log.h"
