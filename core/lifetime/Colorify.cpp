#include "core/lifetime/Colorify.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/os/Log.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

namespace {
// Our materials carry one colour, the one shaders know as "_Color".
constexpr const char* MATERIAL_COLOR_NAME = "_Color";

eng::Color mix(eng::Color a, eng::Color b, float t) {
    return {eng::math::lerp(a.r, b.r, t), eng::math::lerp(a.g, b.g, t), eng::math::lerp(a.b, b.b, t),
            eng::math::lerp(a.a, b.a, t)};
}
}  // namespace

void Colorify::start() {
    auto* r = getComponent<eng::Renderer>();
    if (!r || !r->material) {
        eng::Log::warning("Colorify on '", gameObject().name(), "' has no renderer with a material; nothing to colour");
        return;
    }
    if (shaderColorName != MATERIAL_COLOR_NAME) {
        eng::Log::warning("Colorify on '", gameObject().name(), "': the material has no colour '", shaderColorName,
                          "'");
        return;
    }
    if (colors.empty()) {
        eng::Log::warning("Colorify on '", gameObject().name(), "' has no colours; the material keeps its own");
        return;
    }
    // A fade shorter than one frame (or a zero or negative time) shows each colour for one frame.
    float frames = timePerColor * FRAMES_PER_SECOND;
    if (!(frames >= 1.f)) {
        eng::Log::warning("Colorify on '", gameObject().name(), "': ", timePerColor,
                          " s per colour is under a frame; one frame each");
        frames = 1.f;
    }
    framesPerColor_ = frames;
    // The object's own copy, so objects sharing the material keep their colour.
    r->material = std::make_shared<eng::Material>(*r->material);
    renderer_ = r;
    old_ = r->material->color;
    next_ = 0;
    frame_ = 0;
    running_ = true;
}

void Colorify::update() {
    if (!running_) return;
    eng::Renderer* r = renderer_.get();
    if (!r || !r->material || next_ >= colors.size()) {
        running_ = false;
        return;
    }
    // Counted in whole frames, so a fade lasts exactly as many frames as asked whatever float sums would give.
    ++frame_;
    float t = std::min(1.f, static_cast<float>(frame_) / framesPerColor_);
    const eng::Color& target = colors[next_];
    r->material->color = mix(old_, target, t);
    if (t < 1.f) return;
    old_ = target;
    frame_ = 0;
    if (++next_ >= colors.size()) running_ = false;
}

}  // namespace ruckmill
