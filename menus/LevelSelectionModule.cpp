/*
 * Shows the row of mode cards while the level selection state is active and turns a press on a
 * card into a round, a question or news that the coins do not suffice. The enter event starts a
 * delayed routine that builds and lays out the cards, and the exit event shrinks them and destroys
 * them later. A press on a locked card stores the card and its mode, opens a native dialog, and
 * the answer reads that pair back. Mode Normal in the stored pair marks the store question of the
 * first-person card instead of a purchase. Price tags and the first-person unlock are components
 * on the cards themselves.
 */
#include "menus/LevelSelectionModule.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/Hubward.h"
#include "core/bus/GamePayloads.h"
#include "core/dialogs/AndroidBackButton.h"
#include "core/glue/AppHook.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "menus/CoinModule.h"
#include "platform/app/Screen.h"
#include "platform/os/LinkOpener.h"
#include "platform/os/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"
#include "round/GameModule.h"
#include "ui/q2d/Q2DSpriteFrames.h"
#include "ui/q3d/Q3D.h"

namespace ruckmill {
namespace {
constexpr float CARD_DELAY = 0.25f;
// Must stay above zero: tags are added before the row is laid out, and the text takes its place
// from the card's position when it appears.
constexpr float TAG_DELAY = 0.1f;
constexpr float REMOVE_SCALE_SECONDS = 0.2f;
// Slightly longer than the 0.2 second shrink, so the cards are destroyed only once they have
// reached zero size.
constexpr float REMOVE_WAIT = 0.21f;
constexpr float CARD_GAP = 1.f;
constexpr float TAG_Y_OFFSET = -1.3f;
constexpr eng::Vector3 SLIDER_POSITION{0.f, 0.9f, 6.f};
constexpr eng::Vector3 TITLE_POSITION{0.f, 260.f, 0.f};

// Replaces the first {0} only, and a pattern without one comes back unchanged. "Buy for {0}?" with
// 5000 gives "Buy for 5000?".
std::string withPrice(const char* pattern, int32_t price) {
    std::string s = pattern;
    size_t at = s.find("{0}");
    if (at != std::string::npos) s.replace(at, 3, std::to_string(price));
    return s;
}

// The shop's 3D layout scale: the main camera's aspect against the 1.6 the layout was made for.
float relativeScale() {
    eng::Camera* cam = eng::Camera::main();
    float aspect = cam ? cam->aspect() : 0.f;
    // Written as a negation so that NaN also takes the fallback. Without a usable camera or screen
    // the aspect is 1.6 and the scale 1; an aspect of 2.0 gives 1.25.
    if (!(aspect > 0.f))
        aspect = eng::Screen::height() > 0
                     ? static_cast<float>(eng::Screen::width()) / static_cast<float>(eng::Screen::height())
                     : 1.6f;
    return aspect / 1.6f;
}

// Half the combined world extent on x of all renderers found. The first bounds seed both ends,
// since starting from 0 would pull the origin into the range: 2 to 3 and 2.5 to 4 give 1. A card
// without geometry counts as 0.
float halfWidthOf(eng::GameObject& card) {
    std::vector<eng::Renderer*> renderers;
    card.getComponentsInChildren<eng::Renderer>(renderers, true);
    bool any = false;
    float lo = 0.f, hi = 0.f;
    for (eng::Renderer* r : renderers) {
        if (!r->hasGeometry()) continue;
        eng::Bounds b = r->worldBounds();
        lo = any ? std::min(lo, b.min().x) : b.min().x;
        hi = any ? std::max(hi, b.max().x) : b.max().x;
        any = true;
    }
    return any ? (hi - lo) * 0.5f : 0.f;
}

void playParticles(eng::GameObject& card) {
    if (auto* ps = card.getComponentInChildren<eng::ParticleSystem>(true)) ps->play();
}

// Takes the handle by reference so the caller's own handle is emptied and a later call does not
// reach the old text.
void removeText(eng::Handle<Q2DString>& handle) {
    Q2DString* text = handle.get();
    Q2D::safeDestroy(text);
    handle.reset();
}
}  // namespace

// ---- the price tag ------------------------------------------------------------------------------------------

void LevelCardTag::createPrizeTag(bool showCoinSymbol, const std::string& text, bool ignoreAnimateIn, float fontSize) {
    std::string shown = showCoinSymbol ? "$" + text : text;
    // Both the shown text and a pending delayed one must go, or a second call would end with two
    // texts and a handle to just one of them.
    dropText();
    stopAllRoutines();
    if (ignoreAnimateIn)
        showText(shown, fontSize, false);
    else
        startRoutine(showLater(shown, fontSize), "showTag");
    if (eng::GameObject* old = lockIcon.get()) eng::GameObject::destroy(old);
    eng::Transform& card = transform();
    // The lock is created at once, before the row is laid out; being a child of the card, it moves
    // along when the card is placed. If its template is missing, the text tag still appears.
    eng::GameObject* lock =
        Q3D::instantiateRaw(LOCK_TEMPLATE, card.position() + eng::Vector3{0.f, 0.f, -0.01f}, card.rotation());
    lockIcon = lock;
    if (!lock) return;
    lock->setName(gameObject().name() + "icon");
    lock->setLayer(gameObject().layer());
    lock->transform().setParent(&card, true);
    // Set after the parenting because local scale is relative to the parent: the lock then takes
    // on the card's size.
    lock->transform().setLocalScale(eng::Vector3::one());
}

// The text is passed by value because the caller's string is gone by the time the wait ends; a
// reference would dangle.
eng::Routine LevelCardTag::showLater(std::string text, float fontSize) {
    co_await eng::WaitSeconds(TAG_DELAY);
    showText(text, fontSize, true);
}

void LevelCardTag::showText(const std::string& text, float fontSize, bool animate) {
    // Converts the card's world position, shifted by yOffset, to a point in the 2D UI. This
    // happens once, so the text does not follow a card that moves afterwards.
    eng::Vector3 at = Hubward::ConvertQ3DtoQ2DPoint(transform().position() + eng::Vector3{0.f, yOffset, 0.f});
    at.z = 0.f;
    Q2DString* s =
        Q2DString::createString<Q2DString>(text, at, fontSize, FAlign::CENTER, FAlign::CENTER, FontColor::Gold);
    prizeTag = s;
    if (s && animate) s->tweenIn();
}

void LevelCardTag::removeTag() {
    if (eng::GameObject* lock = lockIcon.get()) eng::GameObject::destroy(lock);
    lockIcon.reset();
    eng::Tween::punchScale(&gameObject(), {1.2f, 1.2f, 1.2f}, 0.3f);
    // Also cancels a text that is still waiting for its delay, which would otherwise appear on a
    // card already unlocked.
    stopAllRoutines();
    if (Q2DString* s = prizeTag.get()) {
        s->scaleOut();
        eng::GameObject::destroy(s, 0.2f);
    }
    // Emptied before the component is destroyed: onDestroy drops whatever text the handle still
    // holds, which would cut the 0.2 second scale-out short.
    prizeTag.reset();
    eng::GameObject::destroy(this);
}

void LevelCardTag::dropText() { removeText(prizeTag); }

// The text is not made a child of the card, so it has to be removed here when the card goes.
void LevelCardTag::onDestroy() {
    stopAllRoutines();
    dropText();
}

// ---- the first-person card's unlock -------------------------------------------------------------------------

void UnlockFps::start() {
    // Once the unlock is saved there is nothing left to watch for, and the component removes
    // itself.
    if (SaveManager::loadValueBool(DataKeys::FPS)) {
        eng::GameObject::destroy(this);
        return;
    }
    test();
}

// Tests again when the app comes back to the front, so an unlock earned while the player was away
// takes effect without rebuilding the cards.
void UnlockFps::onApplicationPause(bool paused) {
    if (!paused && !SaveManager::loadValueBool(DataKeys::FPS)) test();
}

void UnlockFps::test() {
    // Either condition is enough: the install check passes, or the saved visit count is above the
    // limit. A count equal to the limit does not unlock yet.
    if (!AppHook::TestIfDunmereIsInstalled() && SaveManager::loadValueInt(DataKeys::OFS) <= STORE_VISITS_TO_UNLOCK)
        return;
    // Saved before the effects and the news, so listeners that read the flag already find it set.
    SaveManager::saveValue(DataKeys::FPS, true);
    if (auto* tag = gameObject().getComponent<LevelCardTag>()) tag->removeTag();
    playParticles(gameObject());
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::DunmereUnlock));
    eng::GameObject::destroy(this);
}

// ---- the module ---------------------------------------------------------------------------------------------

int32_t LevelSelectionModule::gameModePrice(GameMode mode) {
    // The one source of the price for the tag, the balance check, the dialog title and the
    // purchase news, so they cannot differ.
    switch (mode) {
        case GameMode::Normal:
            return 0;
        case GameMode::PrinterJam:
            return 10000;
        case GameMode::Car:
            return 15000;
        case GameMode::Pointless:
            return 5000;
    }
    return 0;
}

const char* LevelSelectionModule::gameModeDescription(GameMode mode) {
    switch (mode) {
        case GameMode::Normal:
            return "";
        case GameMode::PrinterJam:
            return "Printer Jam: 60 seconds to smash as many printers as you can!";
        case GameMode::Car:
            return "Bonus Car: Time attack to destroy the bonus car!";
        case GameMode::Pointless:
            return "Pointless: Just smash and relax!";
    }
    return "";
}

// The template numbers do not follow the row: Car comes third in createCards but uses card 4, and
// Pointless comes fourth with card 3.
const char* LevelSelectionModule::cardTemplate(GameMode mode) {
    switch (mode) {
        case GameMode::Normal:
            return "LevelCard1";
        case GameMode::PrinterJam:
            return "LevelCard2";
        case GameMode::Car:
            return "LevelCard4";
        case GameMode::Pointless:
            return "LevelCard3";
    }
    return "LevelCard1";
}

void LevelSelectionModule::handleEvent(const PEventPtr& e) {
    switch (e->m_event) {
        case PEvent::EnterLevelSelection:
            // Cancels a teardown still running from a quick exit; createCards then removes the old
            // row by its name.
            stopAllRoutines();
            showTitle();
            startRoutine(cardRoutine(), "cards");
            AndroidBackButton::onPressCallback = [] {
                if (Hubward* core = Hubward::instance()) core->changeStateTo(HubwardState::Shop);
            };
            break;
        case PEvent::ExitLevelSelection:
            // Has to come before removeCards, which starts the teardown routine; stopping routines
            // afterwards would leave the old cards standing. It also cancels cards that have not
            // been built yet.
            stopAllRoutines();
            removeTitle();
            if (Q2DStateButton* b = backButton.get()) b->destroy();
            backButton.reset();
            removeCards();
            // Cleared so that the system back button does not lead to the shop from whatever
            // screen follows.
            AndroidBackButton::onPressCallback = nullptr;
            break;
        default:
            break;
    }
}

void LevelSelectionModule::onDestroy() {
    clearDialog();
    removeTitle();
    AbstractModule::onDestroy();
}

void LevelSelectionModule::showTitle() {
    removeTitle();
    Q2DString* t = Q2DString::createString<Q2DString>("Select game mode", TITLE_POSITION, 0.8f, FAlign::CENTER,
                                                      FAlign::CENTER, FontColor::Silver);
    titleText = t;
    if (t) t->tweenIn();
}

void LevelSelectionModule::removeTitle() { removeText(titleText); }

eng::Routine LevelSelectionModule::cardRoutine() {
    co_await eng::WaitSeconds(CARD_DELAY);
    createCards();
    // A second enter without an exit keeps the existing button instead of adding another to the
    // module's object.
    if (backButton.get()) co_return;
    auto* b = gameObject().addComponent<Q2DStateButton>();
    b->setStateTo(HubwardState::Shop);
    b->setEntity(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::BackMiniButton));
    b->setScale({1.4f, 1.4f, 1.4f});
    b->setTouchMultiplier(2.f);
    b->tweenIn();
    // Left screen edge in UI units plus a margin of 55, with the screen's centre as zero. A width
    // of 1920 and an inverse scale of 0.5 give -480 + 55 = -425.
    b->setPosition(
        {-static_cast<float>(eng::Screen::width()) / 2.f * Hubward::screenInverseScaleFactor + 55.f, 0.f, 0.f});
    backButton = b;
}

Q3DEventActionButton* LevelSelectionModule::createCard(const char* name, std::function<void()> onPressed) {
    eng::GameObject* card = Q3D::instantiateRaw(name);
    if (!card) {
        // The row closes up around it rather than leaving a gap or a broken button.
        eng::Log::warning("mode card '", name, "' has no template; it is left out");
        return nullptr;
    }
    Q3DEventActionButton* button = Q3D::makeEventActionButton(card, nullptr, std::move(onPressed));
    levelCards.emplace_back(button);
    return button;
}

void LevelSelectionModule::addPrizeTag(eng::GameObject& card, bool showCoinSymbol, const std::string& text) {
    auto* tag = card.addComponent<LevelCardTag>();
    // Uses the same factor as the row, so the tag keeps its place relative to the card: at scale
    // 1.25 the offset is -1.625.
    tag->yOffset = relativeScale() * TAG_Y_OFFSET;
    tag->createPrizeTag(showCoinSymbol, text, false, PRICE_TAG_FONT_SIZE);
}

void LevelSelectionModule::createCards() {
    // Finds a row whose teardown was cancelled by a quick return; sliderParent no longer points at
    // it, since removeCards empties that handle at once.
    if (eng::GameObject* old = eng::GameObject::find(SLIDER_PARENT)) eng::GameObject::destroy(old);
    eng::GameObject* parent = eng::GameObject::create(SLIDER_PARENT);
    sliderParent = parent;
    levelCards.clear();

    const GameMode modes[] = {GameMode::Normal, GameMode::PrinterJam, GameMode::Car, GameMode::Pointless};
    std::vector<float> halfWidths;
    std::vector<eng::GameObject*> cards;
    // Keeps cards and halfWidths index for index; a card that could not be made is in neither.
    // Sizes are taken before the row is scaled, and a locked card is measured with its lock
    // attached.
    auto measure = [&](Q3DEventActionButton* b) {
        if (!b) return;
        cards.push_back(&b->gameObject());
        halfWidths.push_back(halfWidthOf(b->gameObject()));
    };
    for (GameMode m : modes) {
        Q3DEventActionButton* b = createCard(cardTemplate(m), nullptr);
        if (!b) continue;
        // The callback needs the card, which exists only after createCard, so it is set in a
        // second step. A handle is captured rather than a pointer, so a destroyed card reads as
        // null.
        eng::Handle<eng::GameObject> self(&b->gameObject());
        b->SetOnButtonPress([this, m, self] { startWith(m, self.get(), false); });
        if (!Hubward::isUnlocked(m)) addPrizeTag(b->gameObject(), true, std::to_string(gameModePrice(m)));
        measure(b);
    }
    if (Q3DEventActionButton* b = createCard(FPS_CARD, nullptr)) {
        eng::Handle<eng::GameObject> self(&b->gameObject());
        b->SetOnButtonPress([this, self] { fpsCardPressed(self.get()); });
        if (!SaveManager::loadValueBool(DataKeys::FPS)) addPrizeTag(b->gameObject(), false, "GET FREE");
        measure(b);
    }

    float x = 0.f;
    const size_t n = halfWidths.size();
    if (n == 5) {
        const std::vector<float>& e = halfWidths;
        x = -(e[0] / 2.f + CARD_GAP + e[1] + CARD_GAP + e[2] + CARD_GAP + e[3] / 2.f + e[4] / 2.f) / 2.f;
    } else if (n > 1) {
        // Some card is missing: centre what is left.
        float span = 0.f;
        // Sums the steps between the first and last card. Three half widths of 1 give a span of 4
        // and positions -2, 0 and 2. A single card stays at 0.
        for (size_t i = 0; i + 1 < n; ++i) span += halfWidths[i] + CARD_GAP;
        x = -span / 2.f;
    }
    for (size_t i = 0; i < n; ++i) {
        eng::Transform& t = cards[i]->transform();
        t.setParent(&parent->transform(), false);
        t.setLocalPosition({x, 0.f, 0.f});
        x += halfWidths[i] + CARD_GAP;
    }
    eng::Transform& p = parent->transform();
    // Scaling the parent once resizes cards and gaps together, so the positions above can stay in
    // unscaled units.
    p.setLocalScale(p.localScale() * relativeScale());
    p.setLocalPosition(SLIDER_POSITION);
}

bool LevelSelectionModule::asking() const {
    // A second finger's card released in the frame the question opened would put its own question over it
    // (an alert that no one hears) or start a round under it. And once a card has started a round, the cards
    // stay touchable while they leave: a second one would start the round a second time.
    Hubward* core = Hubward::instance();
    return (ongoingConfirmationDialog && ongoingConfirmationDialog->isOpen()) ||
           (core && core->state != HubwardState::LevelSelection);
}

void LevelSelectionModule::startWith(GameMode mode, eng::GameObject* card, bool fps) {
    if (asking()) return;
    // Set on each accepted press, so an ordinary card clears the first-person setting left by an
    // earlier round.
    GameModule::setFps(fps);
    if (Hubward::isUnlocked(mode)) {
        // The mode is chosen before the state change, so whatever reacts to entering the game
        // finds it in place.
        Hubward::setMode(mode);
        if (Hubward* core = Hubward::instance()) core->changeStateTo(HubwardState::Game);
        return;
    }
    int32_t price = gameModePrice(mode);
    // The balance is checked before asking, so the player gets the question only when the price
    // can be met; otherwise nothing is stored and just the news goes out.
    if (CoinModule::checkBalance(price)) {
        unconfirmed = card;
        unconfirmedMode = mode;
        openDialog(withPrice(CONFIRMATION_TITLE_MODES, price), gameModeDescription(mode), CONFIRMATION_POSITIVE);
        return;
    }
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::NoCoins));
}

void LevelSelectionModule::fpsCardPressed(eng::GameObject* card) {
    if (asking()) return;
    if (SaveManager::loadValueBool(DataKeys::FPS)) {
        startWith(GameMode::Normal, card, true);
        return;
    }
    unconfirmed = card;
    // Normal is the marker that makes onPositive open the store page instead of unlocking a mode.
    unconfirmedMode = GameMode::Normal;
    openDialog(STORE_TITLE, STORE_MESSAGE, STORE_POSITIVE);
}

void LevelSelectionModule::openDialog(const std::string& title, const std::string& message,
                                      const std::string& positive) {
    // The listeners come off the old dialog before it is replaced, so it cannot answer for the new
    // question.
    if (ongoingConfirmationDialog) {
        ongoingConfirmationDialog->positiveEvent.remove(this, &LevelSelectionModule::onPositive);
        ongoingConfirmationDialog->negativeEvent.remove(this, &LevelSelectionModule::onNegative);
    }
    ongoingConfirmationDialog = std::make_unique<NativeDialog>(positive, NativeDialog::DEFAULT_CONFIRMATION_NEGATIVE);
    // Connected before showDialog, so an answer that arrives while the dialog is being shown is
    // not lost.
    ongoingConfirmationDialog->positiveEvent.removeThenAdd(this, &LevelSelectionModule::onPositive);
    ongoingConfirmationDialog->negativeEvent.removeThenAdd(this, &LevelSelectionModule::onNegative);
    ongoingConfirmationDialog->showDialog(title, message, positive, NativeDialog::DEFAULT_CONFIRMATION_NEGATIVE);
}

void LevelSelectionModule::onPositive() {
    // The pair is copied and cleared first, so nothing called further down can find the finished
    // question still pending.
    GameMode mode = unconfirmedMode;
    eng::GameObject* card = unconfirmed.get();
    unconfirmed.reset();
    unconfirmedMode = GameMode::Normal;
    if (mode == GameMode::Normal) {
        // Counts one visit until the flag is cleared again, however often the store is opened. The
        // count is saved before the link opens and does not depend on its result.
        if (!UnlockFps::increasedStoreVisitCountOnThisRond) {
            UnlockFps::increasedStoreVisitCountOnThisRond = true;
            SaveManager::addToValue(DataKeys::OFS, 1);
        }
        lastStoreOpened = eng::LinkOpener::get().open(COMPANION_STORE_PAGE);
        return;
    }
    // A card that has gone costs only the effects; the purchase itself goes through.
    if (card) {
        if (auto* tag = card->getComponent<LevelCardTag>()) tag->removeTag();
        playParticles(*card);
    }
    // Unlocked before the news, so listeners already see the mode as owned. The round does not
    // start here: the player presses the card again.
    Hubward::unlockMode(mode);
    Hubward::dispatchEvent(std::make_shared<IntPEventObject>(PEvent::BoughtItem, gameModePrice(mode)));
}

void LevelSelectionModule::onNegative() {
    unconfirmed.reset();
    unconfirmedMode = GameMode::Normal;
}

// Used both on leaving the screen and on destruction. The listeners hold a pointer to this module,
// so they are removed before the dialog is let go.
void LevelSelectionModule::clearDialog() {
    if (ongoingConfirmationDialog) {
        ongoingConfirmationDialog->positiveEvent.remove(this, &LevelSelectionModule::onPositive);
        ongoingConfirmationDialog->negativeEvent.remove(this, &LevelSelectionModule::onNegative);
    }
    ongoingConfirmationDialog.reset();
    unconfirmed.reset();
    unconfirmedMode = GameMode::Normal;
}

void LevelSelectionModule::removeCards() {
    clearDialog();
    levelCards.clear();
    eng::GameObject* parent = sliderParent.get();
    // Emptied right away while the routine carries its own handle, so a new row can take this
    // place without the old teardown touching it.
    sliderParent.reset();
    if (!parent) return;
    eng::Tween::scaleTo(parent, eng::Vector3::zero(), REMOVE_SCALE_SECONDS);
    startRoutine(tearDownLater(eng::Handle<eng::GameObject>(parent)), "removeCards");
}

eng::Routine LevelSelectionModule::tearDownLater(eng::Handle<eng::GameObject> parent) {
    co_await eng::WaitSeconds(REMOVE_WAIT);
    // Read again after the wait, because createCards may have destroyed the row in the meantime.
    eng::GameObject* p = parent.get();
    if (!p) co_return;
    // The cards leave as buttons do; the parent, already scaled to nothing, goes right after them.
    eng::GameObject* cards = p;
    Q3D::safeDestroy(cards);
    co_await eng::WaitFrames(1);
    if (eng::GameObject* still = parent.get()) eng::GameObject::destroy(still);
}

}  // namespace ruckmill
