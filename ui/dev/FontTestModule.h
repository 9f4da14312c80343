// A module for checking the font by eye: on leaving the menu it shows every glyph, and each new touch shows
// them again a step larger. It is not in the game's module list, so it runs only where a test adds it.
#pragma once

#include "core/bus/AbstractModule.h"
#include "platform/scene/Object.h"
#include "ui/q2d/Q2DString.h"

namespace ruckmill {

class FontTestModule : public AbstractModule {
public:
    static constexpr float SHOW_DELAY = 0.4f;

    void handleEvent(const PEventPtr& thisEvent) override;
    void update() override;
    float scale() const { return scale_; }
    Q2DString* text() const { return text_.get(); }

private:
    eng::Routine showLater();
    eng::Handle<Q2DString> text_;
    float scale_ = 0.4f;
    bool active_ = false;
};

}  // namespace ruckmill
