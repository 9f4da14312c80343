// Public face of the operating-system layer: the log and the memory figures.
#pragma once

#include "platform/os/AllocationCounter.h"
#include "platform/os/Log.h"
#include "platform/os/Files.h"
