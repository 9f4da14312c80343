// Stand-in until the 3D screen UI is built: the set-up and per-frame calls the core makes.
#pragma once

#include <string>

#include "platform/render/Camera.h"
#include "platform/scene/Object.h"

namespace ruckmill {

class Q3D {
public:
    static void setCamera(eng::Camera* camera) { camera_ = camera; }
    static void setResources(const std::string& /*folder*/) {}
    static void update() {}
    static eng::Camera* camera() { return camera_.get(); }

private:
    static inline eng::Handle<eng::Camera> camera_;
};

}  // namespace ruckmill
