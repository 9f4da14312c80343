// Position, rotation and scale of a scene object, relative to its parent, and the parent-child tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace eng {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalPosition(Vector3 p) {
        localPosition_ = p;
        poseChanged();
    }
    void setLocalRotation(Quaternion q) {
        localRotation_ = q.normalized();
        poseChanged();
    }
    void setLocalScale(Vector3 s) {
        localScale_ = s;
        poseChanged();
    }
    void setLocalEulerAngles(Vector3 deg) { setLocalRotation(Quaternion::euler(deg)); }
    // Both at once, one change for the two (what the physics write-back does for every moving body).
    void setLocalPositionAndRotation(Vector3 p, Quaternion q) {
        localPosition_ = p;
        localRotation_ = q.normalized();
        poseChanged();
    }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setPosition(Vector3 world);
    void setRotation(Quaternion world);
    void setEulerAngles(Vector3 deg) { setRotation(Quaternion::euler(deg)); }
    void setPositionAndRotation(Vector3 p, Quaternion q) {
        setPosition(p);
        setRotation(q);
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 transformPoint(Vector3 p) const { return localToWorldMatrix().multiplyPoint3x4(p); }
    Vector3 inverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().multiplyPoint3x4(p); }
    Vector3 transformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 inverseTransformDirection(Vector3 d) const { return Quaternion::inverse(rotation()) * d; }
    Vector3 transformVector(Vector3 v) const { return localToWorldMatrix().multiplyVector(v); }

    void translate(Vector3 delta, bool relativeToSelf = true);
    void rotate(Vector3 eulerDeg, bool relativeToSelf = true);
    void lookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());

    // Grows with every change to any transform, so caches of world poses (physics) can tell that nothing moved.
    static uint64_t changeCount() { return changes_; }
    // The change count of the last change to this transform's world pose: its own, or a parent's above it.
    // A pose looked at when the count was at least this is the pose now.
    uint64_t poseChangedAt() const { return poseStamp_; }

    Transform* parent() const { return parent_; }
    Transform& root();
    // Keeps the world pose unless told to keep the local values instead.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* getChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path of names separated by '/'.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& other) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();

private:
    friend class World;
    friend class GameObject;
    // Counts a change and stamps this transform and everything below it, whose world poses follow it.
    void poseChanged();
    void stampBelow();
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    uint64_t poseStamp_ = changes_;
    // The world matrix and rotation as last worked out (the change count then), good while neither this
    // transform nor any above it has changed since: a still object's chain is built once, not every frame.
    mutable Matrix4x4 worldCache_;
    mutable uint64_t worldCacheStamp_ = NO_STAMP;
    mutable Quaternion rotationCache_;
    mutable uint64_t rotationCacheStamp_ = NO_STAMP;
    static constexpr uint64_t NO_STAMP = ~uint64_t{0};
    static inline uint64_t changes_ = 0;
};

}  // namespace eng
