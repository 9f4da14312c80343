/*
 * Formats capture names from a size and its ratio, and sets the engine's time scale. That scale is
 * not kept here, so a stop or slowdown lasts until another scale is set, normalTime being the way
 * back.
 */
#include "services/VemoraScreenshot.h"

#include <cmath>
#include <cstdio>

#include "platform/app/Screen.h"
#include "platform/os/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace ruckmill {

VemoraScreenshot* VemoraScreenshot::initialize() {
    return eng::GameObject::create("VemoraScreenshot")->addComponent<VemoraScreenshot>();
}

std::string VemoraScreenshot::formatRatio(double ratio) {
    if (!std::isfinite(ratio)) return "";
    // Halves away from zero at the fourth decimal, as the capture names were always written.
    const double rounded = std::round(std::fabs(ratio) * 10000.0) / 10000.0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", rounded);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    // The zeros are stripped first and stop at the point, so "10.0000" becomes "10." and then
    // "10", keeping its own zero.
    if (!text.empty() && text.back() == '.') text.pop_back();
    // 0.5625 is written ".5625", and a ratio of zero ends up as an empty text.
    if (text.rfind("0", 0) == 0) text.erase(0, 1);
    // The sign was dropped by fabs and returns last, but not on a value that rounded away to
    // nothing.
    if (ratio < 0 && !text.empty()) text.insert(0, "-");
    return text;
}

std::string VemoraScreenshot::captureName(int width, int height) {
    // 1920 by 1080 gives "Source-1.7778-5760x3240.png". A zero height is not divided by; its ratio
    // counts as zero, which leaves that part of the name empty.
    const double ratio = height != 0 ? static_cast<double>(width) / height : 0.0;
    return "Source-" + formatRatio(ratio) + "-" + std::to_string(CAPTURE_FACTOR * width) + "x" +
           std::to_string(CAPTURE_FACTOR * height) + ".png";
}

std::string VemoraScreenshot::shot1() const {
    std::string name = captureName(eng::Screen::width(), eng::Screen::height());
    eng::Log::info("VemoraScreenshot: a capture would be saved as ", name, "; this build takes none");
    return name;
}

void VemoraScreenshot::stopTime() const { eng::Time::setTimeScale(0.f); }
void VemoraScreenshot::slowTime() const { eng::Time::setTimeScale(0.1f); }
void VemoraScreenshot::normalTime() const { eng::Time::setTimeScale(1.f); }

}  // namespace ruckmill
