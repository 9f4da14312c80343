/*
 * Turns the platform's touches into "handleTouch" messages for the objects under them. Each frame
 * updateTouchAmount refills the touch list and updateTouches then works through it, so that order
 * matters. A finger may sit in a different slot from one frame to the next, so what it holds is
 * kept in s_bindings by finger id: loadBinding copies it into the slot before the phase is
 * handled, and storeBinding writes it back afterwards.
 */
#include "ui/q3d/TouchManager3D.h"

#include <memory>

#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"
#include "ui/q3d/Q3D.h"
#include "ui/touch/PlatformTouches.h"

namespace ruckmill {
namespace {

// What a finger is bound to while it stays down.
struct FingerBinding {
    // -1 marks a free entry, so no real finger may use that id.
    int fingerId = -1;
    // A handle, because the object can be destroyed while the finger is still down.
    eng::Handle<eng::GameObject> object;
    bool startedInside = false;
    bool isInside = false;
};

std::array<FingerBinding, TouchManager3D::MAX_TOUCHES> s_bindings{};

FingerBinding* bindingOf(int fingerId) {
    for (FingerBinding& b : s_bindings)
        if (b.fingerId == fingerId) return &b;
    return nullptr;
}

void loadBinding(TouchDataStruct& t) {
    // A finger without a binding gets cleared fields, which wipes what the slot's previous user
    // left there.
    FingerBinding* b = bindingOf(t.fingerId);
    t.touchedObject = b ? b->object : eng::Handle<eng::GameObject>();
    t.touchStartedInsideObject = b && b->startedInside;
    t.touchIsInsideObject = b && b->isInside;
}

void storeBinding(const TouchDataStruct& t) {
    FingerBinding* b = bindingOf(t.fingerId);
    // Holding no object means the finger's entry becomes free again.
    if (!t.touchedObject) {
        if (b) *b = FingerBinding{};
        return;
    }
    // Searching for -1 finds the first free entry.
    if (!b) b = bindingOf(-1);
    if (!b) return;  // never more bindings than touches
    *b = FingerBinding{t.fingerId, t.touchedObject, t.touchStartedInsideObject, t.touchIsInsideObject};
}

}  // namespace

void TouchManager3D::update() {
    updateTouchAmount();
    updateTouches();
}

void TouchManager3D::updateTouchAmount() {
    // Only the count goes back to 0; slots at or past it hold old data and must not be read.
    touchAmount = 0;
    readPlatformTouches(mouseOldPos, [](eng::Vector2 p, eng::Vector2 d, int finger, TouchPhase phase) {
        addTouch(p, d, finger, phase);
    });
}

void TouchManager3D::addTouch(eng::Vector2 position, eng::Vector2 deltaPosition, int fingerId, TouchPhase phase) {
    int id = getFreeTouchId();
    if (id < 0) return;  // beyond the tenth
    TouchDataStruct& t = touches[id];
    t.fingerId = fingerId;
    t.position = position;
    t.deltaPosition = deltaPosition;
    t.phase = phase;
    t.wasConsumed = false;
    ++touchAmount;
}

int TouchManager3D::getFirstTouchId(TouchPhase phase) {
    for (int i = 0; i < touchAmount; ++i)
        if (touches[i].phase == phase) return i;
    return -1;
}

int TouchManager3D::getTouchIdWithFingerId(int fingerId) {
    for (int i = 0; i < touchAmount; ++i)
        if (touches[i].fingerId == fingerId) return i;
    return -1;
}

void TouchManager3D::reset() {
    touchAmount = 0;
    touches = {};
    // The bindings live outside the class, so they need clearing separately from the touches.
    s_bindings = {};
    mouseOldPos = {};
}

void TouchManager3D::send(eng::GameObject* object, TouchEventType type, bool started, bool inside, int slot) {
    if (!object) return;
    object->broadcastMessage("handleTouch", std::make_shared<TouchDataObject>(type, started, inside, slot));
}

eng::GameObject* TouchManager3D::hitAt(eng::Vector2 screen) {
    eng::Camera* camera = Q3D::getCamera();
    // Without a camera nothing is hit, so no finger can bind to a new object.
    if (!camera) return nullptr;
    eng::Ray ray = camera->screenPointToRay({screen.x, screen.y, 0.f});
    eng::RaycastHit hit;
    if (!eng::Physics::raycast(ray.origin, ray.direction * 10.f, hit, RAY_LENGTH, uiLayerMask) || !hit.collider)
        return nullptr;
    return &hit.collider->gameObject();
}

void TouchManager3D::updateTouches() {
    // Fingers gone from the list without an end (focus lost) drop their bindings.
    for (FingerBinding& b : s_bindings)
        if (b.fingerId != -1 && getTouchIdWithFingerId(b.fingerId) < 0) b = FingerBinding{};
    for (int i = 0; i < touchAmount; ++i) {
        TouchDataStruct& t = touches[i];
        loadBinding(t);
        // A resting finger changes nothing, so it costs no raycast and its binding stays as
        // stored.
        if (t.phase == TouchPhase::Stationary) continue;
        eng::GameObject* hit = hitAt(t.position);
        eng::GameObject* bound = t.touchedObject.get();
        switch (t.phase) {
            case TouchPhase::Began:
                // A finger that goes down on empty space stays unbound, but may still pick up an
                // object when it moves.
                if (hit) {
                    t.touchedObject = hit;
                    t.touchStartedInsideObject = true;
                    t.touchIsInsideObject = true;
                    send(hit, TouchEventType::press, true, true, i);
                }
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // The inside flag from the finger's earlier events decides between the two, not
                // this frame's hit: a finger last seen inside gives a release even if it lifts
                // just past the edge.
                if (bound)
                    send(bound, t.touchIsInsideObject ? TouchEventType::release : TouchEventType::releaseOutside,
                         t.touchStartedInsideObject, t.touchIsInsideObject, i);
                // Emptied so that storeBinding frees the finger's entry.
                t.touchedObject.reset();
                t.touchStartedInsideObject = false;
                t.touchIsInsideObject = false;
                break;
            case TouchPhase::Moved:
                // The first object a sliding finger meets binds it with started set to false, and
                // Q3DButton therefore doesn't take its release as a tap. The binding then holds:
                // sliding on from A to B sends A a rollOut, and B hears nothing until the finger
                // is lifted and put down again.
                if (!bound && hit) {
                    t.touchedObject = hit;
                    t.touchStartedInsideObject = false;
                    t.touchIsInsideObject = true;
                    bound = hit;
                    send(hit, TouchEventType::rollIn, false, true, i);
                } else if (bound && !t.touchIsInsideObject && hit == bound) {
                    t.touchIsInsideObject = true;
                    send(bound, TouchEventType::rollIn, t.touchStartedInsideObject, true, i);
                } else if (bound && t.touchIsInsideObject && hit != bound) {
                    t.touchIsInsideObject = false;
                    send(bound, TouchEventType::rollOut, t.touchStartedInsideObject, false, i);
                }
                // Follows a rollIn or rollOut in the same frame with the flags already updated,
                // and goes on while the finger is outside its object.
                if (bound) send(bound, TouchEventType::move, t.touchStartedInsideObject, t.touchIsInsideObject, i);
                break;
            case TouchPhase::Stationary:
                break;
        }
        storeBinding(t);
    }
}

}  // namespace ruckmill
