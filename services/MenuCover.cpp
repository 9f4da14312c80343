#include "services/MenuCover.h"

#include "core/Hubward.h"
#include "core/dialogs/AndroidBackButton.h"
#include "ui/q2d/Q2D.h"

namespace ruckmill {

void MenuCover::take(eng::Component* card, int order, bool hide3D) {
    if (card_) return;
    card_ = card;
    order_ = order;
    touches_ = Hubward::updateTouches;
    Hubward::updateTouches = false;
    back_ = AndroidBackButton::onPressCallback;
    AndroidBackButton::holdForCard(card);
    // The menu's 3D layer draws over the screen toolkit: hidden rather than left over the card.
    if (eng::Camera* ui3D = hide3D ? Hubward::ui3DCamera() : nullptr; ui3D && ui3D->enabled()) {
        ui3D->setEnabled(false);
        hidden3D_ = ui3D;
    }
    // The menu's texts draw over every sprite, so the card's own sprites would not hide them.
    Q2D::cover(order);
}

void MenuCover::giveBack() {
    if (!card_) return;
    Hubward::updateTouches = touches_;
    AndroidBackButton::onPressCallback = back_;
    back_ = nullptr;
    AndroidBackButton::releaseCard(card_);
    if (eng::Camera* ui3D = hidden3D_.get()) ui3D->setEnabled(true);
    hidden3D_.reset();
    Q2D::uncover(order_);
    card_ = nullptr;
}

}  // namespace ruckmill
