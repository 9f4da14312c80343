// Stand-in until the scoring marker lands: only its static news of a destroyed prop.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace ruckmill {

class BaseProp : public eng::Component {
public:
    static inline eng::Event<BaseProp*> PropDestroyed;
};

}  // namespace ruckmill
