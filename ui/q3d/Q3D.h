// The in-world 3D UI's facade: the 3D UI camera, a library of templates loaded at start-up and made by
// name, the factories that turn an object into a tappable button, and teardown by message.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/bus/PEventObject.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "ui/q3d/Q3DEntity.h"

namespace eng {
class Template;
}

namespace ruckmill {

class Q3DDisabledButton;
class Q3DEventActionButton;
class Q3DEventButton;
class Q3DToggleButton;
class RotateThis;
class SineFloater;

class Q3D {
public:
    static constexpr const char* RAW_FOLDER = "Q3DRaw/";

    static void setCamera(eng::Camera* camera) { s_camera = camera; }
    static eng::Camera* getCamera() { return s_camera.get(); }
    // Every template directly in the folder, by name.
    static void setResources(const std::string& folder);
    static void update() {}
    static void reset();

    // None, with a warning, when the library has no such template.
    static eng::GameObject* instantiate(const std::string& name, std::optional<eng::Vector3> position = std::nullopt,
                                        std::optional<eng::Quaternion> rotation = std::nullopt);
    // Loaded from the raw folder on every call.
    static eng::GameObject* instantiateRaw(const std::string& name, std::optional<eng::Vector3> position = std::nullopt,
                                           std::optional<eng::Quaternion> rotation = std::nullopt);

    static Q3DEventActionButton* makeEventActionButton(eng::GameObject* object, PEventPtr event,
                                                       std::function<void()> onPressed);
    static Q3DEventButton* makeEventButton(eng::GameObject* object, PEventPtr event);
    static Q3DToggleButton* makeToggleButton(eng::GameObject* object, PEventPtr eventOn, PEventPtr eventOff);
    static Q3DDisabledButton* makeDisabledButton(eng::GameObject* object);
    static RotateThis* makeRotating(eng::GameObject* object, eng::Vector3 rotationSpeed);
    static SineFloater* makeFloating(eng::GameObject* object, eng::Vector3 power, float speed);

    // Every receiver in the tree plays its exit and removes itself.
    static void safeDestroy(eng::GameObject*& object);
    template <typename T>
    static void safeDestroy(T*& entity) {
        if (entity) static_cast<Q3DEntity*>(entity)->destroy();
        entity = nullptr;
    }

    // World width of one screen pixel at that depth in front of the 3D UI camera.
    static float GetPixelWordlWidth(float depth);

    // A box collider fitted to what the object draws, unless it has one.
    static void ensureBoxCollider(eng::GameObject& object);

private:
    static eng::GameObject* place(eng::GameObject* g, const std::string& name, std::optional<eng::Vector3> position,
                                  std::optional<eng::Quaternion> rotation);

    static inline eng::Handle<eng::Camera> s_camera;
    static inline std::map<std::string, eng::Template*> s_templateLibrary;
};

}  // namespace ruckmill
