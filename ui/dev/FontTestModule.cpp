/*
 * Redraws a line of glyphs at a new scale after each touch or click, once the exit from the menu
 * has activated it. The scale starts at 0.4, so the first touch gives 0.5.
 */
#include "ui/dev/FontTestModule.h"

#include <cmath>

#include "core/Constants.h"
#include "platform/input/Input.h"
#include "ui/q2d/Q2DString.h"

namespace ruckmill {

void FontTestModule::handleEvent(const PEventPtr& e) {
    if (e->m_event != PEvent::ExitMenu) return;
    active_ = true;
    startRoutine(showLater(), "showLater");
}

void FontTestModule::update() {
    if (!active_) return;
    bool began = false;
    for (int i = 0; i < eng::Input::touchCount(); ++i)
        began = began || eng::Input::getTouch(i).phase == eng::TouchPhase::Began;
    if (!began && !eng::Input::getMouseButtonDown(0)) return;
    // One step larger, from 1.0 back to 0.1.
    scale_ = scale_ >= 1.f - 1e-4f ? 0.1f : std::round((scale_ + 0.1f) * 10.f) / 10.f;
    // Restarts the wait, so quick touches within the delay produce one text at the latest scale.
    stopRoutine("showLater");
    startRoutine(showLater(), "showLater");
}

eng::Routine FontTestModule::showLater() {
    co_await eng::WaitSeconds(SHOW_DELAY);
    // Removed only after the wait, so the old text stays visible until its successor is due.
    if (Q2DString* old = text_.get()) old->destroy();
    Q2DString* t = Q2DString::createString<Q2DString>(Constants::SYMBOLS_LARGE, {0, 0, 0}, scale_, FAlign::CENTER,
                                                      FAlign::CENTER, FontColor::Gold);
    text_ = t;
    if (t) t->scaleIn();
}

}  // namespace ruckmill
