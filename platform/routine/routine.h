// Public face of routines: the coroutine type, its waits, and the scheduler the frame loop drives.
#pragma once

#include "platform/routine/RoutineScheduler.h"
#include "platform/routine/RoutineTypes.h"
