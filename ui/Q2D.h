// Stand-in until the 2D screen UI is built: the facade's set-up and per-frame calls, recording only what
// the core's set-up chose, and the shared sprite engine the splash draws its logo with.
#pragma once

#include <string>

#include "ui/SpriteEngine.h"

namespace eng {
class Camera;
}

namespace ruckmill {

class Q2D {
public:
    static void setEntityEngine(int /*entities*/, eng::Camera* /*camera*/, int /*layer*/) {}
    static void setSpriteEngine(const std::string& atlas, eng::Camera* /*camera*/, int /*layer*/, int sprites, int /*w*/, int /*h*/) {
        spriteEngine_.reset(atlas, sprites);
    }
    static void setFontEngine(const std::string& folder, int /*characters*/, eng::Camera* /*camera*/, int /*layer*/) { fontFolder_ = folder; }
    static void setResources(const std::string& /*folder*/) {}
    static void update() {}

    static SpriteEngine& spriteEngine() { return spriteEngine_; }
    static const std::string& fontFolder() { return fontFolder_; }

private:
    static inline SpriteEngine spriteEngine_;
    static inline std::string fontFolder_;
};

}  // namespace ruckmill
