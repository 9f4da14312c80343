// Small parts of room dressing: the first-person and third-person halves of a room part, two markers, and
// the cubicle library with its cubicles.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/GameObject.h"

namespace eng {
class Template;
}

namespace ruckmill {

// Keeps the half that fits the camera mode.
class DeativateNonFps : public eng::Component {
public:
    eng::Handle<eng::GameObject> fps;
    eng::Handle<eng::GameObject> nonFps;
    void awake() override;
};

class FireExtinguisherSpawnPoint : public eng::Component {};
class FpsFillWall : public eng::Component {};

class CubicleLibrary : public eng::Component {
public:
    static constexpr const char* CUBICLES_FOLDER = "Cubicles";
    static inline std::vector<eng::Template*> cubicles;
    void awake() override;
    // A new copy of a random cubicle; none when the folder is empty.
    static eng::GameObject* getObject();
};

class CubicleScript : public eng::Component {
public:
    int propCount = 0;
    eng::Event<CubicleScript*> Destroyed;
    void awake() override { propCount = gameObject().transform().childCount(); }
    void propDestroyed();
};

}  // namespace ruckmill
