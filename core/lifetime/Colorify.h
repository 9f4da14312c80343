// Fades its renderer's colour through a list of colours once, one colour per `timePerColor` x 60 frames,
// and keeps the last one.
#pragma once

#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace ruckmill {

class Colorify : public eng::Component {
public:
    static constexpr float FRAMES_PER_SECOND = 60.f;

    std::vector<eng::Color> colors;
    float timePerColor = 1.f;
    std::string shaderColorName = "_Color";

    void start() override;
    void update() override;

private:
    eng::Handle<eng::Renderer> renderer_;
    eng::Color old_;
    size_t next_ = 0;
    int frame_ = 0;
    float framesPerColor_ = 1.f;
    bool running_ = false;
};

}  // namespace ruckmill
