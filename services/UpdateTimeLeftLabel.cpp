/*
 * Polls the player each frame and mirrors its remaining seconds in a text label, which is created
 * when there is first something to show. The player's endedEvent leads to deactivate, which
 * removes the label for good.
 */
#include "services/UpdateTimeLeftLabel.h"

#include "core/Hubward.h"
#include "platform/app/Screen.h"
#include "services/CrossPromoVideoPlayer.h"
#include "ui/q2d/Q2D.h"
#include "ui/q2d/Q2DString.h"

namespace ruckmill {
namespace {
constexpr float LABEL_INSET_X = 60.f;
constexpr float LABEL_INSET_Y = 56.f;
constexpr float LABEL_SIZE = 0.7f;
}  // namespace

void UpdateTimeLeftLabel::start() {
    if (CrossPromoVideoPlayer* p = player.get()) p->endedEvent.removeThenAdd(this, &UpdateTimeLeftLabel::deactivate);
}

void UpdateTimeLeftLabel::update() {
    if (!shown_) return;
    CrossPromoVideoPlayer* p = player.get();
    if (!p) return;
    const int left = p->timeLeft();
    // A time of -1 stands for no known time yet and becomes an empty text.
    show(left == -1 ? std::string() : std::to_string(left));
}

void UpdateTimeLeftLabel::show(const std::string& text) {
    // Unchanged text needs no work while the label lives or there is nothing to draw. If the label
    // was lost, the same "12" passes on and is drawn anew.
    if (text == text_ && (label_ || text.empty())) return;
    text_ = text;
    if (Q2DString* label = label_.get()) {
        label->setText(text_);
        return;
    }
    if (text_.empty()) return;
    const float hw = static_cast<float>(eng::Screen::width()) * 0.5f * Hubward::screenInverseScaleFactor;
    const float hh = static_cast<float>(eng::Screen::height()) * 0.5f * Hubward::screenInverseScaleFactor;
    Q2DString* label = Q2D::createString<Q2DString>(text_, {LABEL_INSET_X - hw, hh - LABEL_INSET_Y, 0.f}, LABEL_SIZE,
                                                    FAlign::LEFT, FAlign::CENTER, FontColor::Silver, -1.f);
    if (label) {
        label->fadeIn(0.f);
        label_ = label;
    }
}

void UpdateTimeLeftLabel::deactivate() {
    // Stops update from creating the label again in the next frame; nothing here sets it back.
    shown_ = false;
    text_.clear();
    Q2DString* label = label_.get();
    Q2D::safeDestroy(label);
    label_.reset();
}

void UpdateTimeLeftLabel::onDestroy() {
    // Unsubscribed so that the player, which may outlive this label, does not call a destroyed
    // component.
    if (CrossPromoVideoPlayer* p = player.get()) p->endedEvent.remove(this, &UpdateTimeLeftLabel::deactivate);
    Q2DString* label = label_.get();
    Q2D::safeDestroy(label);
    label_.reset();
}

}  // namespace ruckmill
