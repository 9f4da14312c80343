/*
 * Adds two text labels and a selected look to the event button. The labels are separate strings,
 * so moving and destroying are passed on to them by hand. setEntity records the size used for
 * label offsets and sprite swaps, so call it before setLabel, setPrizeLabel or setSelected.
 */
#include "ui/q2d/Q2DGearButton.h"

#include "ui/q2d/Q2DSpriteFrames.h"

namespace ruckmill {

using eng::Vector3;

void Q2DGearButton::setEntity(Q2DSpriteFrame f) {
    spriteWidth = f.width;
    spriteHeight = f.height;
    Q2DEventButton::setEntity(f);
}

void Q2DGearButton::setEntity(Q2DSpriteFrame f, int height, int width) {
    spriteWidth = width;
    spriteHeight = height;
    Q2DEventButton::setEntity(f, height, width);
}

void Q2DGearButton::setPosition(Vector3 p) {
    Q2DEventButton::setPosition(p);
    // Integer division: a frame height of 75 gives an offset of 37.
    int h = frame.height / 2;
    if (Q2DString* l = myLabel.get()) l->setPosition({p.x, p.y + static_cast<float>(h), p.z});
    if (Q2DString* l = prizeLabel.get()) l->setPosition({p.x, p.y - static_cast<float>(h), p.z});
}

// Destroys the old string first so two texts never overlap. With spriteHeight 100 the name starts
// 70 above the button and the price 20 below.
eng::Handle<Q2DString> Q2DGearButton::makeLabel(eng::Handle<Q2DString> old, const std::string& text, float yOffset) {
    if (Q2DString* l = old.get()) l->destroy();
    Vector3 at{position.x, position.y + yOffset, position.z};
    return Q2D::createString<Q2DString>(text, at, 0.3f, FAlign::CENTER, FAlign::CENTER, FontColor::Gold, 1.f);
}

void Q2DGearButton::setLabel(const std::string& text) {
    myLabel = makeLabel(myLabel, text, 0.7f * static_cast<float>(spriteHeight));
}

void Q2DGearButton::setPrizeLabel(const std::string& text) {
    prizeLabel = makeLabel(prizeLabel, text, -0.2f * static_cast<float>(spriteHeight));
}

void Q2DGearButton::setSelected() {
    switchSprite(Q2DSpriteFrames::PlayButton, spriteWidth, spriteHeight);
    setScale({1.2f, 1.2f, 1.2f});
}

void Q2DGearButton::deselect() {
    switchSprite(Q2DSpriteFrames::CloseButton, spriteWidth, spriteHeight);
    setScale({1, 1, 1});
}

// Labels vanish at once while the button may still be shrinking.
void Q2DGearButton::destroy() {
    if (Q2DString* l = myLabel.get()) l->destroy();
    if (Q2DString* l = prizeLabel.get()) l->destroy();
    myLabel.reset();
    prizeLabel.reset();
    Q2DEventButton::destroy();
}

void Q2DGearButton::onButtonRelease() {
    // Raised before the bus events go out.
    selected.raise(this);
    Q2DEventButton::onButtonRelease();
}

}  // namespace ruckmill
