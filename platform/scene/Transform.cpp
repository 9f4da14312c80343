/*
 * Keeps each pose relative to the parent and derives world values on demand. A change of pose
 * stamps the transform and its descendants, and a cached world matrix or rotation is rebuilt once
 * its own stamp is older than that. World-space setters convert through the parent into local
 * values, then stamp.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/os/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace eng {

void Transform::poseChanged() {
    ++changes_;
    stampBelow();
}

// Childless children are stamped in the loop itself, which saves a call for each leaf.
void Transform::stampBelow() {
    poseStamp_ = changes_;
    for (Transform* c : children_) {
        c->poseStamp_ = changes_;
        if (!c->children_.empty()) c->stampBelow();
    }
}

Matrix4x4 Transform::localToWorldMatrix() const {
    // With a pose stamped 7, a matrix cached at 9 still holds; a move that stamps the pose 10
    // makes it stale. NO_STAMP marks a cache that holds nothing yet.
    if (worldCacheStamp_ != NO_STAMP && worldCacheStamp_ >= poseStamp_) return worldCache_;
    Matrix4x4 local = Matrix4x4::trs(localPosition_, localRotation_, localScale_);
    worldCache_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldCacheStamp_ = changes_;
    return worldCache_;
}

// Goes through the parent's matrix alone, since this transform's own rotation and scale do not
// move its origin.
Vector3 Transform::position() const {
    return parent_ ? parent_->localToWorldMatrix().multiplyPoint3x4(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (rotationCacheStamp_ != NO_STAMP && rotationCacheStamp_ >= poseStamp_) return rotationCache_;
    rotationCache_ = parent_->rotation() * localRotation_;
    rotationCacheStamp_ = changes_;
    return rotationCache_;
}

// Multiplies scales axis by axis up the chain and ignores rotation: 3 under a parent of 2 gives 6.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::setPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->worldToLocalMatrix().multiplyPoint3x4(world) : world;
    poseChanged();
}

void Transform::setRotation(Quaternion world) {
    // Normalized so that rounding does not build up over repeated turns.
    localRotation_ = (parent_ ? Quaternion::inverse(parent_->rotation()) * world : world).normalized();
    poseChanged();
}

void Transform::translate(Vector3 delta, bool relativeToSelf) {
    setPosition(position() + (relativeToSelf ? transformDirection(delta) : delta));
}

void Transform::rotate(Vector3 eulerDeg, bool relativeToSelf) {
    Quaternion q = Quaternion::euler(eulerDeg);
    // The order of the product picks the axes: q on the right turns about the object's own, q on
    // the left about the world's.
    if (relativeToSelf)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::lookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 dir = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it was.
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::lookRotation(dir, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// A transform counts as a child of itself, which also makes setParent() refuse to parent one to
// itself.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->isChildOf(*this)) {
        Log::warning("'", owner_->name(), "' cannot become a child of its own descendant");
        return;
    }
    if (parent && parent->owner_->isPrototype() != owner_->isPrototype()) {
        Log::warning("'", owner_->name(), "' cannot be parented across a template and the scene");
        return;
    }
    if (parent && owner_->keep_) owner_->keep_ = false;
    // World values must be read before the links change, as they depend on the old parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    // Stamps the new link at once, so the setters and reads below cannot use caches computed under
    // the old parent.
    poseChanged();
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        auto safeDiv = [](float a, float b) { return b != 0.f ? a / b : a; };
        // A world scale of 6 under a parent scaled 2 becomes a local 3; on an axis where the
        // parent's scale is 0, the world value is kept as the local one.
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
        poseChanged();
    }
    // Told last, when both child lists and the pose are settled.
    owner_->world_->onParentChanged(*owner_);
}

Transform* Transform::getChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index];
}

// Walks one level per part: "A/B" takes the first child named A, then its first child named B. An
// empty path or a missing part gives null.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->owner_->name() == part) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts the siblings without this one: in A, B, C, moving A to 1 gives B, A, C.
    // Values out of range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::setAsLastSibling() {
    if (parent_) setSiblingIndex(static_cast<int>(parent_->children_.size()));
}

}  // namespace eng
