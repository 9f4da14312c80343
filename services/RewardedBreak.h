// The desktop's rewarded advertisement: a full-screen card of the game's own artwork that turns and bobs,
// counts down five seconds, then offers its close button. Closing it then is a completed view; the back key
// during the countdown (or the card going away early) skips it. While it covers the screen it takes every
// touch, so nothing reaches the menu underneath.
#pragma once

#include <functional>
#include <string>

#include "core/ads/IAdService.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "services/MenuCover.h"

namespace ruckmill {

class Q2DBackground;
class Q2DSprite;
class Q2DString;

class RewardedBreak : public eng::Component {
public:
    static constexpr float COUNTDOWN_SECONDS = 5.f;
    static constexpr const char* TITLE = "A SHORT BREAK";
    static constexpr const char* DONE_TEXT = "REWARD EARNED!";

    // The one open break, if any.
    static RewardedBreak* current() { return current_.get(); }
    // A new break on the core's object; none (and a failed view reported) when there is no core.
    static RewardedBreak* open(AdPlacement placement);

    void awake() override;
    void update() override;
    void onDestroy() override;

    float secondsLeft() const { return secondsLeft_; }
    bool closable() const { return secondsLeft_ <= 0.f; }
    // Where the close button takes taps, in screen pixels.
    static eng::Rect closeArea();
    // The player's close (only once the countdown is over) and back key.
    void close();
    void back();
    // The countdown's text as drawn.
    const std::string& countdownText() const { return countdownText_; }

private:
    void build();
    void finish(AdViewEnd end, bool removeSelf = true);
    void clearWidgets();
    void showCountdown();

    AdPlacement placement_ = AdPlacement::CoinGuy;
    float secondsLeft_ = COUNTDOWN_SECONDS;
    float shownFor_ = 0.f;
    bool finished_ = false;
    MenuCover cover_;
    std::function<void()> backOnHold_;
    std::string countdownText_;
    eng::Vector3 logoHome_;
    eng::Handle<Q2DBackground> background_;
    eng::Handle<Q2DBackground> shade_;
    eng::Handle<Q2DSprite> logo_;
    eng::Handle<Q2DSprite> closeButton_;
    eng::Handle<Q2DString> title_;
    eng::Handle<Q2DString> countdown_;

    static inline eng::Handle<RewardedBreak> current_;
};

}  // namespace ruckmill
