// The house video's screen: the video letterboxed over the middle of the window, its seconds left, a close
// button, and once it has ended a panel with the store link. While it is open it takes every touch and the
// back key, so nothing reaches the menu below.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Object.h"
#include "services/MenuCover.h"

namespace eng {
class Camera;
class VideoPlayer;
class VideoView;
}  // namespace eng

namespace ruckmill {

class Q2DBackground;
class Q2DDelegateButton;
class Q2DString;

class CrossPromoVideoPlayer : public eng::Component {
public:
    static constexpr const char* SCREEN_NAME = "PromoVideoRoot";
    static constexpr const char* STORE_TEXT = "GET IT ON THE STORE";
    // The screen's place over the menu's 2D layer, which it hides below it while open.
    static constexpr int SCREEN_ORDER = 1700;

    static CrossPromoVideoPlayer* instance();
    // The screen raising promoClosedEvent, while it does.
    static const CrossPromoVideoPlayer* closing();
    // Closes an open screen first.
    static CrossPromoVideoPlayer* showPlayer(const std::string& videoPath, const std::string& storeUrl);

    std::string storeUrl;
    eng::Event<> promoClosedEvent;
    eng::Event<> endedEvent;

    CrossPromoVideoPlayer();
    ~CrossPromoVideoPlayer() override;

    void playVideo(const std::string& path);
    // -1 until the video is prepared, then the whole seconds left.
    int timeLeft() const;
    void Ui_click_Hide();
    void Ui_OpenUrl();
    // The caller paused all audio for the video; it is resumed when the screen goes, however it goes.
    void holdAudio();

    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

    const eng::VideoPlayer& videoPlayer() const { return *player_; }
    bool endPanelShown() const { return endPanelShown_; }
    // Where the video, the close button and the end panel's store button are, in screen pixels.
    static eng::Rect videoArea();
    static eng::Rect closeArea();
    static eng::Rect storeArea();

    void onPrepared();
    void onEnded();

private:
    // Gives back what the screen holds: the drawing, the touches, the back key and the audio. Idempotent.
    void release();
    void showEndPanel();
    void raiseClosed();

    std::unique_ptr<eng::VideoPlayer> player_;
    std::unique_ptr<eng::VideoView> view_;
    eng::Handle<Q2DBackground> background_;
    eng::Handle<Q2DDelegateButton> closeButton_;
    eng::Handle<Q2DString> storeText_;
    std::function<void()> backOnHold_;
    eng::Handle<eng::Camera> camera3D_;
    uint32_t maskOnHold_ = 0;
    MenuCover cover_;
    bool holding_ = false;
    bool audioHeld_ = false;
    bool overlaySet_ = false;
    bool endPanelShown_ = false;
    bool closedRaised_ = false;
};

}  // namespace ruckmill
