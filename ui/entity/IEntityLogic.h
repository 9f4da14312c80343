// What a 2D entity's logic object offers: its entity, and the touches that reach it.
#pragma once

#include "ui/touch/TouchTypes.h"

namespace ruckmill {

class FEntityEngine;

class IEntityLogic {
public:
    virtual ~IEntityLogic() = default;
    virtual int entityId() const = 0;
    virtual void setEntityId(int id) = 0;
    virtual FEntityEngine* entityEngine() const = 0;
    virtual void setEntityEngine(FEntityEngine* engine) = 0;
    // touchId is the touch's index in the table, or -1 for a roll-out no touch caused.
    virtual void handleTouch(TouchEventType eventType, bool touchStartedFromInside, int touchId) = 0;
};

}  // namespace ruckmill
