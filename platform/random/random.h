// Public face of the random stream.
#pragma once

#include "platform/random/Random.h"
