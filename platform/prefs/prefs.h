// Public face of the platform's preference store.
#pragma once

#include "platform/prefs/PlatformPrefs.h"
