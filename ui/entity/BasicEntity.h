// The plain logic object behind an entity; the controller's joystick and button derive from it.
#pragma once

#include "ui/entity/IEntityLogic.h"

namespace ruckmill {

class BasicEntity : public IEntityLogic {
public:
    int entityId() const override { return m_entityId; }
    void setEntityId(int id) override { m_entityId = id; }
    FEntityEngine* entityEngine() const override { return m_entityEngine; }
    void setEntityEngine(FEntityEngine* engine) override { m_entityEngine = engine; }
    void handleTouch(TouchEventType, bool, int) override {}
    virtual void init() {}
    virtual void update() {}
    virtual void destroy();

protected:
    int m_entityId = -1;
    FEntityEngine* m_entityEngine = nullptr;
};

}  // namespace ruckmill
