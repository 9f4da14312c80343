/*
 * Builds 3D UI objects from templates and equips them with behaviour, over two pieces of static
 * state: the camera handle and the template map. setResources has to fill the map before
 * instantiate can find anything, and reset empties both. New objects pass through place for their
 * name and pose; a factory then adds the component that makes them act. The factories hand a null
 * object straight back as null, so the result of a failed instantiate can be given to them
 * directly.
 */
#include "ui/q3d/Q3D.h"

#include <vector>

#include "platform/app/Screen.h"
#include "platform/os/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "ui/q3d/Q3DDisabledButton.h"
#include "ui/q3d/Q3DEventActionButton.h"
#include "ui/q3d/Q3DEventButton.h"
#include "ui/q3d/Q3DToggleButton.h"
#include "ui/q3d/RotateThis.h"
#include "ui/q3d/SineFloater.h"

namespace ruckmill {

using eng::GameObject;
using eng::Vector3;

void Q3D::setResources(const std::string& folder) {
    // Filled aside and moved in whole, so a second call replaces the earlier library instead of
    // adding to it. Of two templates with one name, the later in the list wins.
    std::map<std::string, eng::Template*> library;
    for (eng::Template* t : eng::Resources::loadAll(folder)) library[t->name()] = t;
    s_templateLibrary = std::move(library);
}

void Q3D::reset() {
    s_templateLibrary.clear();
    s_camera.reset();
}

GameObject* Q3D::place(GameObject* g, const std::string& name, std::optional<Vector3> position,
                       std::optional<eng::Quaternion> rotation) {
    if (!g) return nullptr;
    g->setName(name);
    // An omitted position or rotation leaves the one the object was created with.
    if (position) g->transform().setPosition(*position);
    if (rotation) g->transform().setRotation(*rotation);
    return g;
}

GameObject* Q3D::instantiate(const std::string& name, std::optional<Vector3> position,
                             std::optional<eng::Quaternion> rotation) {
    auto it = s_templateLibrary.find(name);
    if (it == s_templateLibrary.end()) {
        eng::Log::warning("3D UI template '", name, "' was not found in the library");
        return nullptr;
    }
    return place(eng::Resources::instantiate(it->second), name, position, rotation);
}

GameObject* Q3D::instantiateRaw(const std::string& name, std::optional<Vector3> position,
                                std::optional<eng::Quaternion> rotation) {
    // For the name "Card" this loads "Q3DRaw/Card", while the object itself is called just "Card".
    return place(eng::Resources::instantiate(std::string(RAW_FOLDER) + name), name, position, rotation);
}

void Q3D::ensureBoxCollider(GameObject& object) {
    // A box that is already there is kept as it is, even if it doesn't match the drawn size.
    if (object.getComponent<eng::BoxCollider>()) return;
    auto* box = object.addComponent<eng::BoxCollider>();
    // Fitted to what the object and its children draw, in the object's own space.
    std::vector<eng::Renderer*> renderers;
    object.getComponentsInChildren<eng::Renderer>(renderers, true);
    bool any = false;
    eng::Bounds all;
    for (eng::Renderer* r : renderers) {
        if (!r->hasGeometry()) continue;
        eng::Bounds b = r->worldBounds();
        // The first bounds with geometry seed the union, so the default-constructed value has no
        // part in the result.
        if (!any)
            all = b;
        else
            all.encapsulate(b);
        any = true;
    }
    // With nothing drawn, the new box stays on the object with its default centre and size.
    if (!any) return;
    const eng::Transform& t = object.transform();
    Vector3 scale = t.lossyScale();
    // Turns a world size into a local one: 4 units wide under a scale of 2 gives a box of 2. An
    // axis scaled to 0 keeps its world size, which avoids a division by zero.
    auto safeDiv = [](float a, float b) { return b != 0.f ? a / b : a; };
    box->setCenter(t.inverseTransformPoint(all.center));
    Vector3 size = all.size();
    box->setSize({safeDiv(size.x, scale.x), safeDiv(size.y, scale.y), safeDiv(size.z, scale.z)});
}

Q3DEventActionButton* Q3D::makeEventActionButton(GameObject* object, PEventPtr event, std::function<void()> onPressed) {
    if (!object) return nullptr;
    // TouchManager3D finds its objects by raycast, so a button without a collider would get no
    // touches.
    ensureBoxCollider(*object);
    auto* b = object->addComponent<Q3DEventActionButton>();
    b->setEvent(std::move(event));
    b->SetOnButtonPress(std::move(onPressed));
    return b;
}

Q3DEventButton* Q3D::makeEventButton(GameObject* object, PEventPtr event) {
    if (!object) return nullptr;
    ensureBoxCollider(*object);
    auto* b = object->addComponent<Q3DEventButton>();
    b->setEvent(std::move(event));
    return b;
}

Q3DToggleButton* Q3D::makeToggleButton(GameObject* object, PEventPtr eventOn, PEventPtr eventOff) {
    if (!object) return nullptr;
    ensureBoxCollider(*object);
    auto* b = object->addComponent<Q3DToggleButton>();
    b->setEvents(std::move(eventOn), std::move(eventOff));
    return b;
}

Q3DDisabledButton* Q3D::makeDisabledButton(GameObject* object) {
    if (!object) return nullptr;
    ensureBoxCollider(*object);
    return object->addComponent<Q3DDisabledButton>();
}

RotateThis* Q3D::makeRotating(GameObject* object, Vector3 rotationSpeed) {
    if (!object) return nullptr;
    auto* r = object->addComponent<RotateThis>();
    r->rotationSpeed = rotationSpeed;
    return r;
}

SineFloater* Q3D::makeFloating(GameObject* object, Vector3 power, float speed) {
    if (!object) return nullptr;
    auto* f = object->addComponent<SineFloater>();
    f->power = power;
    f->speed = speed;
    return f;
}

void Q3D::safeDestroy(GameObject*& object) {
    // Removal is left to the receivers of the message. The caller's pointer is cleared at once,
    // although the object may still be playing its exit.
    if (object) object->broadcastMessage("destroy");
    object = nullptr;
}

float Q3D::GetPixelWordlWidth(float depth) {
    eng::Camera* c = getCamera();
    float w = static_cast<float>(eng::Screen::width());
    if (!c || w <= 0.f) return 0.f;
    // Takes the world x of the right and left screen edges at this depth and divides the gap by
    // the width in pixels: 10 units over 1000 pixels give 0.01. Without a camera or a screen width
    // the answer is 0.
    return (c->screenToWorldPoint({w, 0.f, depth}).x - c->screenToWorldPoint({0.f, 0.f, depth}).x) / w;
}

}  // namespace ruckmill
