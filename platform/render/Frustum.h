// A camera's view volume as six planes, and the projection that the drawing and the culling share.
#pragma once

#include "platform/math/Math.h"
#include "platform/render/Bounds.h"

namespace eng {

class Camera;

// Camera space (+Z forward, left-handed) to clip space with depth from -1 at the near plane to 1 at the far one.
Matrix4x4 projectionMatrix(const Camera& camera);

class Frustum {
public:
    static Frustum fromCamera(const Camera& camera);
    static Frustum fromMatrix(const Matrix4x4& worldToClip);

    // Conservative: a box near a corner may count as inside, one that is seen never counts as outside.
    bool intersects(const Bounds& b) const;

private:
    Vector4 planes_[6];
};

}  // namespace eng
