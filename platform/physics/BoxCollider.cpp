/*
 * Refuses a non-finite box size with a warning; a finite one is stored before shapeChanged is
 * called.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/os/Log.h"
#include "platform/physics/BulletNative.h"

namespace eng {

void BoxCollider::setSize(Vector3 size) {
    if (!isFinite(size)) {
        Log::warning("box collider size is not finite; kept the old size");
        return;
    }
    size_ = size;
    shapeChanged();
}

}  // namespace eng
