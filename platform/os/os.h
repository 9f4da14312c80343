// Public face of the operating-system layer: the log, the memory figures and the engine-drawn alerts.
#pragma once

#include "platform/os/AllocationCounter.h"
#include "platform/os/AlertDialog.h"
#include "platform/os/Log.h"
#include "platform/os/Files.h"
