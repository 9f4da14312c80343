// Components: behaviour attached to a scene object, called by the engine at fixed moments of the frame.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/routine/RoutineTypes.h"
#include "platform/scene/Message.h"
#include "platform/scene/Object.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
class Rigidbody;
struct Collision;

// Which per-frame hooks a class overrides, found at compile time so idle components cost nothing per frame.
enum HookBits : uint32_t {
    HookUpdate = 1u << 0,
    HookFixedUpdate = 1u << 1,
    HookLateUpdate = 1u << 2,
    HookApplication = 1u << 3,
    HookVisibility = 1u << 6,  // onBecameVisible or onBecameInvisible
    // Not hooks: what the physics layer looks for among an object's components, known without a cast.
    KindCollider = 1u << 4,
    KindRigidbody = 1u << 5,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isMarkedForDestroy() const;
    bool isRemoved() const { return removed_; }
    uint64_t creationOrder() const { return sequence_; }
    bool isCollider() const { return (hooks_ & KindCollider) != 0; }
    bool isRigidbody() const { return (hooks_ & KindRigidbody) != 0; }
    bool hearsVisibility() const { return (hooks_ & HookVisibility) != 0; }

    template <typename T>
    T* getComponent() const;

    // Hooks. Override them public, so the engine can see which ones a class has.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDestroy() {}
    virtual void onBecameVisible() {}
    virtual void onBecameInvisible() {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onCollisionStay(const Collision& /*collision*/) {}
    virtual void onCollisionExit(const Collision& /*collision*/) {}

    // The names this class answers to; classes chain their parent's table.
    virtual const MessageTable* messageTable() const { return nullptr; }

    // Routines run synchronously up to their first wait; refused (empty handle) on an inactive object.
    RoutineHandle startRoutine(Routine routine, std::string_view name = {});
    void stopRoutine(RoutineHandle handle);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();
    int routineCount() const { return routineCount_; }

private:
    friend class World;
    friend class GameObject;
    friend class RoutineScheduler;

    GameObject* gameObject_ = nullptr;
    uint64_t sequence_ = 0;
    uint32_t hooks_ = 0;
    int routineCount_ = 0;
    // This component's routines in start order, linked through the scheduler's records.
    uint32_t routineFirst_ = UINT32_MAX;
    uint32_t routineLast_ = UINT32_MAX;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool queuedForStart_ = false;
    bool marked_ = false;
    bool removed_ = false;
};

template <typename T>
constexpr uint32_t hookBitsOf() {
    uint32_t bits = 0;
    // A base that is only declared here is enough: T itself is complete wherever a component is added.
    if constexpr (std::is_base_of_v<Collider, T>) bits |= KindCollider;
    if constexpr (std::is_base_of_v<Rigidbody, T>) bits |= KindRigidbody;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) bits |= HookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) bits |= HookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) bits |= HookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onApplicationFocus), void (Component::*)(bool)> ||
                  !std::is_same_v<decltype(&T::onApplicationPause), void (Component::*)(bool)> ||
                  !std::is_same_v<decltype(&T::onApplicationQuit), void (Component::*)()>)
        bits |= HookApplication;
    if constexpr (!std::is_same_v<decltype(&T::onBecameVisible), void (Component::*)()> ||
                  !std::is_same_v<decltype(&T::onBecameInvisible), void (Component::*)()>)
        bits |= HookVisibility;
    return bits;
}

}  // namespace eng
