// A module without behaviour, outside the core's module list.
#pragma once

#include "core/bus/AbstractModule.h"

namespace ruckmill {

class PurkkaEfektiModule : public AbstractModule {};

}  // namespace ruckmill
