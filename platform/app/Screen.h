// The screen's size in pixels: a setting of the app, read once at start.
#pragma once

namespace eng {

class Screen {
public:
    static int width();
    static int height();
    static float dpi() { return 160.f; }
};

}  // namespace eng
