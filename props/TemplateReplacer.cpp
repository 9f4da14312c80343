/*
 * Picks the template a placeholder makes its prop from, by performance tier or by a random draw.
 * The first getTemplate() call of a class loads its templates into statics shared by all its
 * instances; later calls reuse them until resetTemplateReplacers() runs.
 */
#include "props/TemplateReplacer.h"

#include "core/boot/TheDevice.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"

namespace ruckmill {
namespace {
// Both references are the calling class's own statics. The flag drops before the tier test, so a
// null result at tier 1 is remembered too, and a later change of tier has no effect before a
// reset.
eng::Template* onlyAboveLowestTier(eng::Template*& held, bool& checkOnce, const char* path) {
    if (checkOnce) {
        checkOnce = false;
        if (TheDevice::performanceTier > 1) held = eng::Resources::load(path);
    }
    return held;
}
}  // namespace

eng::Template* KeyboardLoader::getTemplate() {
    return onlyAboveLowestTier(myTemplate, checkOnce, "OfficeProps/ob_keyboard");
}
eng::Template* MouseLoader::getTemplate() {
    return onlyAboveLowestTier(myTemplate, checkOnce, "OfficeProps/ob_mouse_highquality");
}
eng::Template* MousePadLoader::getTemplate() {
    return onlyAboveLowestTier(myTemplate, checkOnce, "OfficeProps/ob_mousemat_highquality");
}

eng::Template* MonitorLoader::getTemplate() {
    if (checkOnce) {
        checkOnce = false;
        myTemplate = eng::Resources::load("OfficeProps/ob_monitor_on");
        myTemplate2 = eng::Resources::load("OfficeProps/ob_monitor_off");
    }
    // Drawn anew on each call: 0 and 1 give the lit monitor, 2 and 3 the dark one.
    return eng::Random::range(0, 4) >= 2 ? myTemplate2 : myTemplate;
}

eng::Template* WindowLoader::getTemplate() {
    if (checkOnce) {
        checkOnce = false;
        // The desktop is never Android: its upper tiers get the high-quality window.
        myTemplate = eng::Resources::load(TheDevice::performanceTier == 1 ? "OfficeProps/ob_window_super_lowquality"
                                                                          : "OfficeProps/ob_window_highquality");
    }
    return myTemplate;
}

// Pointers and flags go together: with a flag left false, getTemplate() would keep returning null.
void resetTemplateReplacers() {
    KeyboardLoader::myTemplate = MouseLoader::myTemplate = MousePadLoader::myTemplate = nullptr;
    MonitorLoader::myTemplate = MonitorLoader::myTemplate2 = WindowLoader::myTemplate = nullptr;
    KeyboardLoader::checkOnce = MouseLoader::checkOnce = MousePadLoader::checkOnce = true;
    MonitorLoader::checkOnce = WindowLoader::checkOnce = true;
}

}  // namespace ruckmill
