// Real OpenGL with no display for drawing tests: Mesa's software renderer behind SDL's offscreen driver,
// held to the 3.3 core profile the game asks for.
#pragma once

#include <cstdlib>

namespace eng::test {

inline void useOffscreenGl() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 1);
    setenv("MESA_GLSL_VERSION_OVERRIDE", "330", 1);
}

}  // namespace eng::test
