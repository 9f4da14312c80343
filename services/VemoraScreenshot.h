// Our developer capture helper, called by nothing in the game: the name a store-sized capture would get
// and the three time scales used to freeze or slow a scene before one.
#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace ruckmill {

class VemoraScreenshot : public eng::Component {
public:
    static constexpr int CAPTURE_FACTOR = 3;

    // A scene object "VemoraScreenshot" carrying the helper.
    static VemoraScreenshot* initialize();

    // "Source-<width/height, at most four decimals>-<3 width>x<3 height>.png".
    static std::string captureName(int width, int height);
    // The screen's width/height ratio as the name shows it: no trailing zeros, no leading zero.
    static std::string formatRatio(double ratio);

    // Logs the name of the capture it stands for; the image itself is not taken.
    std::string shot1() const;
    void stopTime() const;
    void slowTime() const;
    void normalTime() const;
};

}  // namespace ruckmill
