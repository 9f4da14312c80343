// A shop item: an event button with a name label above and a price label below, and a selected look.
#pragma once

#include <string>

#include "platform/scene/Event.h"
#include "ui/q2d/Q2DEventButton.h"
#include "ui/q2d/Q2DString.h"

namespace ruckmill {

class Q2DGearButton : public Q2DEventButton {
public:
    void setEntity(Q2DSpriteFrame f) override;
    void setEntity(Q2DSpriteFrame f, int height, int width) override;
    void setPosition(eng::Vector3 p) override;
    void setLabel(const std::string& text);
    void setPrizeLabel(const std::string& text);
    void setSelected();
    void deselect();
    int getWidth() const { return spriteWidth; }
    void destroy() override;
    void onButtonRelease() override;

    eng::Event<Q2DGearButton*> selected;
    eng::Handle<Q2DString> myLabel, prizeLabel;
    int spriteHeight = 100;
    int spriteWidth = 100;

private:
    eng::Handle<Q2DString> makeLabel(eng::Handle<Q2DString> old, const std::string& text, float yOffset);
};

}  // namespace ruckmill
