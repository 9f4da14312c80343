// The 2D UI's size and scale from the screen: the longer side against a base of 1024 units, and screens
// wider than 1.6 : 1 treated as 960 x 640 with an aspect fix.
#pragma once

namespace ruckmill {

struct UiGeometry {
    float uiWidth = 0.f;
    float uiHeight = 0.f;
    float aspectFixIphone5 = 1.f;
    float screenScaleFactor = 1.f;
    float screenInverseScaleFactor = 1.f;

    static UiGeometry fromScreen(int width, int height);
};

}  // namespace ruckmill
