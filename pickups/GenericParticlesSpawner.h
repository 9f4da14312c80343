// A marker with nothing of its own; kept for content that may carry it.
#pragma once

#include "platform/scene/Component.h"

namespace ruckmill {

class GenericParticlesSpawner : public eng::Component {};

}  // namespace ruckmill
