#include "core/boot/SelectSplashSize.h"

#include <algorithm>

#include "platform/app/Screen.h"

namespace ruckmill {

void SelectSplashSize::awake() {
    if (std::max(eng::Screen::width(), eng::Screen::height()) < 1024) tex += "-low";
    // The texture itself is set on the object's material once the drawing layer offers materials.
}

}  // namespace ruckmill
