/*
 * Runs the full-screen video from opening to teardown. showPlayer builds one root object that
 * outlives scene changes, and playVideo takes over the menu's touches, 3D camera, back key and
 * picture overlay before it starts the player. update reads raw touches, lateUpdate refits the
 * picture, and the player's ended event brings up the store panel. Closing by button, back key,
 * replacement or destruction runs release and then raiseClosed. Both may run more than once per
 * screen, so flags make the repeats harmless.
 */
#include "services/CrossPromoVideoPlayer.h"

#include "core/Hubward.h"
#include "core/dialogs/AndroidBackButton.h"
#include "platform/app/Screen.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/os/LinkOpener.h"
#include "platform/os/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/video/video.h"
#include "services/PromoBadges.h"
#include "services/UpdateTimeLeftLabel.h"
#include "ui/q2d/Q2DBackground.h"
#include "ui/q2d/Q2DDelegateButton.h"
#include "ui/q2d/Q2DSpriteFrames.h"
#include "ui/q2d/Q2DString.h"

namespace ruckmill {
namespace {

// The video keeps clear of a strip at the top (close button, seconds left) and one at the bottom (store).
constexpr float STRIP = 0.16f;
// Insets and sizes are in units of the 2D layer. The area functions multiply them by
// screenScaleFactor to get pixels.
constexpr float CLOSE_INSET = 56.f;
constexpr float CLOSE_TOUCH_HALF = 60.f;
constexpr float STORE_HALF_WIDTH = 260.f;
constexpr float STORE_HALF_HEIGHT = 45.f;
constexpr float STORE_TEXT_SIZE = 0.4f;
constexpr int BACKGROUND_ORDER = CrossPromoVideoPlayer::SCREEN_ORDER;  // over the game service's screens too
constexpr int CLOSE_ORDER = 1800;
const eng::Color BACKGROUND_COLOR{0.f, 0.f, 0.f, 1.f};

// A handle, so a screen destroyed elsewhere reads as none. s_closing is set only during a raise of
// promoClosedEvent.
eng::Handle<CrossPromoVideoPlayer> s_instance;
const CrossPromoVideoPlayer* s_closing = nullptr;
constexpr const char* UI_3D_CAMERA = "Main Camera 3D";

// Half the window in 2D layer units, whose origin is the screen's centre: 1920 pixels at an
// inverse factor of 0.5 give 480.
float halfWidth() { return static_cast<float>(eng::Screen::width()) * 0.5f * Hubward::screenInverseScaleFactor; }
float halfHeight() { return static_cast<float>(eng::Screen::height()) * 0.5f * Hubward::screenInverseScaleFactor; }

}  // namespace

// The view keeps to the player it is built on, so player_ must stay declared before view_: members
// are built in that order and destroyed in reverse.
CrossPromoVideoPlayer::CrossPromoVideoPlayer()
    : player_(std::make_unique<eng::VideoPlayer>()), view_(std::make_unique<eng::VideoView>(*player_)) {}

// Defined here because the header only forward-declares the video types, and unique_ptr needs the
// complete type to delete them.
CrossPromoVideoPlayer::~CrossPromoVideoPlayer() = default;

CrossPromoVideoPlayer* CrossPromoVideoPlayer::instance() { return s_instance.get(); }

const CrossPromoVideoPlayer* CrossPromoVideoPlayer::closing() { return s_closing; }

// Tells the listeners once per screen. The flag is set before the raise, so a listener that closes
// this screen again causes no second event. The previous s_closing is put back afterwards, because
// a listener may close another screen and nest one raise inside another.
void CrossPromoVideoPlayer::raiseClosed() {
    if (closedRaised_) return;
    closedRaised_ = true;
    const CrossPromoVideoPlayer* outer = s_closing;
    s_closing = this;
    promoClosedEvent.raise();
    s_closing = outer;
}

CrossPromoVideoPlayer* CrossPromoVideoPlayer::showPlayer(const std::string& videoPath, const std::string& storeUrl) {
    if (CrossPromoVideoPlayer* open = s_instance.get()) {
        // Given back now, so the new screen holds the menu's own touch setting, not the old screen's.
        open->release();
        eng::GameObject::destroy(&open->gameObject());
    }
    eng::GameObject* root = eng::GameObject::create(SCREEN_NAME);
    root->dontDestroyOnLoad();
    auto* player = root->addComponent<CrossPromoVideoPlayer>();
    root->addComponent<UpdateTimeLeftLabel>()->player = player;
    // showEndPanel looks this component up on the same object for the store text.
    root->addComponent<BadgeSelector>();
    s_instance = player;
    player->storeUrl = storeUrl;
    player->playVideo(videoPath);
    return player;
}

// With a height of 1000 pixels the video gets 160 to 840, measured from the bottom, and the full
// width.
eng::Rect CrossPromoVideoPlayer::videoArea() {
    const float w = static_cast<float>(eng::Screen::width());
    const float h = static_cast<float>(eng::Screen::height());
    return {0.f, h * STRIP, w, h * (1.f - 2.f * STRIP)};
}

// Centred on the drawn close button. The half size of 60 exceeds the inset of 56, so touches right
// in the corner count too.
eng::Rect CrossPromoVideoPlayer::closeArea() {
    const float scale = Hubward::screenScaleFactor;
    const float cx = static_cast<float>(eng::Screen::width()) * 0.5f + (halfWidth() - CLOSE_INSET) * scale;
    const float cy = static_cast<float>(eng::Screen::height()) * 0.5f + (halfHeight() - CLOSE_INSET) * scale;
    const float half = CLOSE_TOUCH_HALF * scale;
    return {cx - half, cy - half, 2.f * half, 2.f * half};
}

// The middle of the bottom strip: at 1000 pixels high and scale 1 the centre is at 80 and the area
// runs from 35 to 125, 520 wide. showEndPanel puts its text at the same height.
eng::Rect CrossPromoVideoPlayer::storeArea() {
    const float scale = Hubward::screenScaleFactor;
    const float cx = static_cast<float>(eng::Screen::width()) * 0.5f;
    const float cy = static_cast<float>(eng::Screen::height()) * STRIP * 0.5f;
    return {cx - STORE_HALF_WIDTH * scale, cy - STORE_HALF_HEIGHT * scale, 2.f * STORE_HALF_WIDTH * scale,
            2.f * STORE_HALF_HEIGHT * scale};
}

// May be called again on an open screen. The subscriptions are renewed rather than doubled,
// holding_ keeps the menu from being taken twice, and the background and button are reused.
void CrossPromoVideoPlayer::playVideo(const std::string& path) {
    player_->onPrepared.removeThenAdd(this, &CrossPromoVideoPlayer::onPrepared);
    player_->onEnded.removeThenAdd(this, &CrossPromoVideoPlayer::onEnded);
    view_->update(videoArea());
    if (!holding_) {
        holding_ = true;
        // Before the picture goes up: an alert the cover takes back takes its overlay with it.
        cover_.take(this, SCREEN_ORDER, false);
        // The menu's 3D figures draw over the 2D screen; they are hidden while the video covers it.
        if (eng::GameObject* cam = eng::GameObject::find(UI_3D_CAMERA)) {
            if (eng::Camera* camera = cam->getComponent<eng::Camera>()) {
                camera3D_ = camera;
                // Saved only on the first call; a second save would read the zero set below, and
                // the menu's figures would stay hidden after release.
                maskOnHold_ = camera->cullingMask;
                camera->cullingMask = 0;
            }
        }
        // The callback holds a handle, not the pointer, so a back key pressed after the screen is
        // gone does nothing.
        AndroidBackButton::onPressCallback = [self = eng::Handle<CrossPromoVideoPlayer>(this)] {
            if (CrossPromoVideoPlayer* p = self.get()) p->Ui_click_Hide();
        };
    }
    eng::RenderSystem::get().setOverlay(view_->mesh(), view_->material());
    overlaySet_ = true;
    if (eng::GameObject* core = Hubward::sceneObjectInstance()) {
        if (Q2D::spriteEngine() && !background_) {
            auto* back = core->addComponent<Q2DBackground>();
            back->setSpriteFrame(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::BackgroundSolid));
            back->setColor(BACKGROUND_COLOR);
            back->fadeIn(1.f, 0.f);
            if (back->spriteId >= 0) Q2D::spriteEngine()->setSpriteOrder(back->spriteId, BACKGROUND_ORDER, false);
            background_ = back;
        }
        if (Q2D::entityEngine() && !closeButton_) {
            auto* close = core->addComponent<Q2DDelegateButton>();
            close->setEntity(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::CloseButton));
            close->setPosition({halfWidth() - CLOSE_INSET, halfHeight() - CLOSE_INSET, 0.f});
            close->setAction([self = eng::Handle<CrossPromoVideoPlayer>(this)] {
                if (CrossPromoVideoPlayer* p = self.get()) p->Ui_click_Hide();
            });
            close->tweenIn();
            if (close->spriteEngine && close->buttonSpriteId >= 0)
                close->spriteEngine->setSpriteOrder(close->buttonSpriteId, CLOSE_ORDER, false);
            closeButton_ = close;
        }
    }
    player_->play(path);
}

// The length stays at zero until the player knows the video, which tells "not yet known" from "no
// seconds left".
int CrossPromoVideoPlayer::timeLeft() const { return player_->length() > 0.0 ? player_->timeLeft() : -1; }

// The flag makes release resume audio only for a screen that was told of the pause, and only once.
void CrossPromoVideoPlayer::holdAudio() {
    eng::AudioSystem::get().setGlobalPause(true);
    audioHeld_ = true;
}

void CrossPromoVideoPlayer::onPrepared() {}

// The screen stays open after the end; only the store panel is added.
void CrossPromoVideoPlayer::onEnded() {
    endedEvent.raise();
    showEndPanel();
}

void CrossPromoVideoPlayer::showEndPanel() {
    if (endPanelShown_) return;
    // Set before the scene object is looked up, so the store area answers touches even where no
    // text can be drawn.
    endPanelShown_ = true;
    eng::GameObject* core = Hubward::sceneObjectInstance();
    if (!core) return;
    // With a half height of 500 this is -420, 80 above the bottom edge, which is the centre of
    // storeArea.
    const float y = halfHeight() * (STRIP - 1.f);
    const BadgeSelector* badge = gameObject().getComponent<BadgeSelector>();
    Q2DString* text =
        Q2D::createString<Q2DString>(badge && !badge->image.empty() ? badge->image : STORE_TEXT, {0.f, y, 0.f},
                                     STORE_TEXT_SIZE, FAlign::CENTER, FAlign::CENTER, FontColor::Gold, -1.f);
    if (text) {
        text->setOrder(SCREEN_ORDER);
        text->fadeIn(0.f);
        storeText_ = text;
    }
}

void CrossPromoVideoPlayer::update() {
    // Every touch is the screen's: only its own buttons answer, nothing goes through to the menu.
    for (int i = 0; i < eng::Input::touchCount(); ++i) {
        const eng::Touch& t = eng::Input::getTouch(i);
        if (t.phase != eng::TouchPhase::Ended) continue;
        // Returns at once, since the screen has been released and the remaining touches no longer
        // concern it. A store touch leaves the screen open, so the loop goes on.
        if (closeArea().contains(t.position)) return Ui_click_Hide();
        if (endPanelShown_ && storeArea().contains(t.position)) Ui_OpenUrl();
    }
}

// Recomputed every frame, so the picture follows a change of window size.
void CrossPromoVideoPlayer::lateUpdate() {
    if (overlaySet_) view_->update(videoArea());
}

// Releases before raising, so listeners find the audio, camera and overlay already given back. The
// touch loop and the button's own action can both get here for one tap; the second call finds
// nothing to release or raise.
void CrossPromoVideoPlayer::Ui_click_Hide() {
    release();
    eng::GameObject::destroy(&gameObject());
    raiseClosed();
    // A listener may have opened a new screen during the raise; its registration must not be
    // wiped.
    if (s_instance.get() == this) s_instance.reset();
}

void CrossPromoVideoPlayer::Ui_OpenUrl() {
    if (storeUrl.empty()) {
        eng::Log::warning("house video: no store address to open");
        return;
    }
    eng::LinkOpener::get().open(storeUrl);
}

void CrossPromoVideoPlayer::onDestroy() {
    release();
    // Gone without its close button (a new screen, a scene change): whoever waits for the close still hears.
    raiseClosed();
    if (s_instance.get() == this) s_instance.reset();
}

// An old screen can be destroyed after its successor has opened. The flags then matter: without
// them this second run would clear the new screen's overlay or resume audio the new screen holds
// paused.
void CrossPromoVideoPlayer::release() {
    // Unsubscribed before the stop, so nothing the player raises from here on can bring up the end
    // panel.
    player_->onPrepared.remove(this, &CrossPromoVideoPlayer::onPrepared);
    player_->onEnded.remove(this, &CrossPromoVideoPlayer::onEnded);
    player_->stop();
    if (overlaySet_) {
        eng::RenderSystem::get().clearOverlay();
        overlaySet_ = false;
    }
    if (holding_) {
        holding_ = false;
        cover_.giveBack();
        // The camera may have gone with its scene, so the mask is put back only if the handle
        // still finds it.
        if (eng::Camera* camera = camera3D_.get()) camera->cullingMask = maskOnHold_;
        camera3D_.reset();
    }
    if (audioHeld_) {
        audioHeld_ = false;
        eng::AudioSystem::get().setGlobalPause(false);
    }
    for (eng::Handle<Q2DBackground>* h : {&background_}) {
        Q2DBackground* b = h->get();
        Q2D::safeDestroy(b);
        h->reset();
    }
    Q2DDelegateButton* close = closeButton_.get();
    Q2D::safeDestroy(close);
    closeButton_.reset();
    Q2DString* text = storeText_.get();
    Q2D::safeDestroy(text);
    storeText_.reset();
}

}  // namespace ruckmill
