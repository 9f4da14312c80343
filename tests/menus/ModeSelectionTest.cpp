// The mode selection: the five cards and their tags, unlocking a mode for coins (which starts no round), the
// first-person card's store visits and unlock, a missing card template, leaving the screen; and the lesson's
// one-time bonus.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "core/bus/GamePayloads.h"
#include "core/dialogs/AndroidBackButton.h"
#include "core/save/DataKeys.h"
#include "core/save/PreferencesStore.h"
#include "core/save/SaveManager.h"
#include "menus/CoinModule.h"
#include "menus/LevelSelectionModule.h"
#include "menus/TutorialRewardModule.h"
#include "platform/os/AlertDialog.h"
#include "platform/os/AndroidBridge.h"
#include "platform/os/LinkOpener.h"
#include "platform/os/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "round/GameModule.h"
#include "tests/support/MenuCoreFixture.h"
#include "ui/ui.h"

namespace ruckmill::test {
namespace {

// Positions in the row, used as indexes into levelCards. They are neither the template numbers nor
// the GameMode numbers: the printer jam card stands at 1 while its unlock key ends in 3, and the
// pointless card stands at 3 while its key ends in 2. They hold just for the full row of five; a
// missing template shifts the cards behind it.
enum Card { NORMAL = 0, PRINTER_JAM = 1, CAR = 2, POINTLESS = 3, FPS = 4 };

// Builds a core with the wallet, the lesson bonus and the mode selection, then drives them by sent
// events and direct button releases. Expected results are read from the saved values, the probe's
// received events and the module's own handles.
class ModeSelectionTest : public MenuCoreFixture {
protected:
    // The values set here are static and outlive a test, so they are put back before and after
    // each one. Passing false for withContent lets a subclass register its own templates instead
    // of the game's.
    explicit ModeSelectionTest(bool withContent = true) : MenuCoreFixture(Camera3D::None, withContent) {
        CoinModule::spentMoney = 0;
        UnlockFps::increasedStoreVisitCountOnThisRond = false;
        GameModule::setFps(false);
        eng::AndroidBridge::setHelperAnswer(std::nullopt);
    }
    ~ModeSelectionTest() override {
        CoinModule::spentMoney = 0;
        UnlockFps::increasedStoreVisitCountOnThisRond = false;
        GameModule::setFps(false);
        eng::AndroidBridge::setHelperAnswer(std::nullopt);
        // Entering the screen sets this static callback. A test that ends with the cards still up
        // would otherwise leave it set for the next one.
        AndroidBackButton::onPressCallback = nullptr;
    }
    void makeCore() {
        buildCore([this](Hubward& h) {
            wallet = h.add<CoinModule>();
            bonus = h.add<TutorialRewardModule>();
            modes = h.add<LevelSelectionModule>();
        });
    }
    // The core is built here and not in the constructor because SetUp runs after the subclass
    // constructors, so templates registered there exist before the modules are added.
    void SetUp() override { makeCore(); }

    // Writes the saved balance directly, with no coin event, so the probe's counts stay those of
    // the code under test.
    void setCoins(int32_t n) { SaveManager::saveValue(DataKeys::COINS, n); }
    int32_t coins() const { return SaveManager::loadValueInt(DataKeys::COINS); }
    // The screen as the shop's go button leaves it: the state, then its entry and the cards 0.25 s later.
    void enterScreen() {
        hub->state = HubwardState::LevelSelection;
        send(PEvent::EnterLevelSelection);
        // 0.4 s runs past the 0.25 s delay, so levelCards is filled when this returns.
        runSeconds(0.4);
    }
    // Gives null when the button behind the handle is gone. tagOf uses the result unchecked, so it
    // needs a card that is still up.
    eng::GameObject* card(size_t i) const {
        Q3DEventActionButton* b = modes->levelCards.at(i).get();
        return b ? &b->gameObject() : nullptr;
    }
    // Releases the button directly, without going through touch input. The handle must still be
    // live.
    void tap(size_t i) { modes->levelCards.at(i)->onButtonRelease(); }
    LevelCardTag* tagOf(size_t i) const { return card(i)->getComponent<LevelCardTag>(); }
    std::string tagText(size_t i) const {
        LevelCardTag* t = tagOf(i);
        return t && t->prizeTag.get() ? t->prizeTag->getText() : std::string("<none>");
    }

    // Set by makeCore, so they are null until SetUp has run.
    CoinModule* wallet = nullptr;
    TutorialRewardModule* bonus = nullptr;
    LevelSelectionModule* modes = nullptr;
};

TEST_F(ModeSelectionTest, FiveCardsInARowWithTheLockedOnesTagged) {
    SaveManager::saveValue(std::string(DataKeys::GAME_MODE_UNLOCKED) + "2", true);  // Pointless bought
    enterScreen();
    ASSERT_EQ(modes->levelCards.size(), 5u);
    const char* names[] = {"LevelCard1", "LevelCard2", "LevelCard4", "LevelCard3", "FpsModeCard"};
    const char* tags[] = {"<none>", "$10000", "$15000", "<none>", "GET FREE"};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(card(i)->name(), names[i]);
        EXPECT_EQ(card(i)->transform().parent(), &modes->sliderParent->transform());
        EXPECT_EQ(tagText(i), tags[i]);
        if (tagOf(i)) {
            EXPECT_TRUE(tagOf(i)->lockIcon.get());
        }
        // Strictly growing x shows that the order in levelCards is also the order on the screen.
        if (i > 0) {
            EXPECT_GT(card(i)->transform().localPosition().x, card(i - 1)->transform().localPosition().x);
        }
    }
    EXPECT_EQ(modes->sliderParent->transform().localPosition(), (eng::Vector3{0.f, 0.9f, 6.f}));
    ASSERT_TRUE(modes->titleText.get());
    EXPECT_EQ(modes->titleText->getText(), "Select game mode");
    EXPECT_TRUE(modes->backButton.get());
    EXPECT_EQ(modes->backButton->state, HubwardState::Shop);
}

TEST_F(ModeSelectionTest, ALockedModeIsBoughtOnlyWithTheCoinsAndStartsNoRound) {
    // A balance equal to the price is enough: 10000 buys the 10000 mode and leaves 0, while 9999
    // gives a NoCoins event and no dialog. For the car, 20000 - 15000 leaves 5000.
    struct Case {
        const char* name;
        Card card;
        GameMode mode;
        int32_t coins;
        const char* answer;  // none: no dialog expected
        bool unlocked;
        int32_t coinsAfter;
    } cases[] = {
        {"exactly the price, BUY", PRINTER_JAM, GameMode::PrinterJam, 10000, "BUY", true, 0},
        {"one coin short", PRINTER_JAM, GameMode::PrinterJam, 9999, nullptr, false, 9999},
        {"cancelled", PRINTER_JAM, GameMode::PrinterJam, 10000, "Cancel", false, 10000},
        {"the car, with change", CAR, GameMode::Car, 20000, "BUY", true, 5000},
        {"pointless", POINTLESS, GameMode::Pointless, 5000, "BUY", true, 0},
    };
    const std::string key0 = DataKeys::GAME_MODE_UNLOCKED;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Locks the mode again. The first case buys printer jam, and without this the next two
        // would find it open and start a round.
        SaveManager::saveValue(key0 + std::to_string(static_cast<int>(c.mode)), false);
        setCoins(c.coins);
        enterScreen();
        // Cleared after the entry, so the counts below come from the tap and what follows it.
        probe->received.clear();
        // Set to true so that the check after the tap proves the card wrote false, and did not
        // merely find it so.
        GameModule::setFps(true);
        if (c.answer) eng::AlertDialog::get().scriptAnswer(c.answer);
        tap(c.card);
        EXPECT_FALSE(GameModule::fpsMode) << "a mode card always passes its first-person flag";
        EXPECT_EQ(count(PEvent::NoCoins), c.answer ? 0 : 1);
        // The dialog is still pending straight after the tap even though its answer is already
        // scripted; the answer takes effect while the frames below run.
        EXPECT_EQ(modes->ongoingConfirmationDialog != nullptr, c.answer != nullptr);
        runSeconds(1.0);
        EXPECT_EQ(coins(), c.coinsAfter);
        EXPECT_EQ(SaveManager::loadValueBool(key0 + std::to_string(static_cast<int>(c.mode))), c.unlocked);
        EXPECT_EQ(count(PEvent::ModeUnlocked), c.unlocked ? 1 : 0);
        EXPECT_EQ(count(PEvent::BoughtItem), c.unlocked ? 1 : 0);
        EXPECT_EQ(tagOf(c.card) == nullptr, c.unlocked) << "the tag goes with the lock";
        // Buying keeps the player on the cards: a second tap is needed to play the mode.
        EXPECT_EQ(count(PEvent::ExitLevelSelection), 0);
        EXPECT_EQ(count(PEvent::EnterGame), 0);
        EXPECT_EQ(hub->state, HubwardState::LevelSelection);
        EXPECT_FALSE(modes->unconfirmed.get());
        // Leaves the screen and lets the old row go, so the next case builds its cards from the
        // newly saved lock state.
        send(PEvent::ExitLevelSelection);
        runSeconds(0.3);
    }
}

TEST_F(ModeSelectionTest, CardsReleasedWhileTheQuestionIsOpenAreIgnored) {
    // 30000 would pay for both locked modes (10000 + 15000), so it is the open question, not a
    // lack of coins, that stops the second purchase. One purchase leaves 20000.
    setCoins(30000);
    enterScreen();
    probe->received.clear();
    eng::LogCapture log;
    // Three fingers lifted in one frame: a locked card, another locked one and the open Normal card.
    tap(PRINTER_JAM);
    tap(CAR);
    tap(NORMAL);
    ASSERT_TRUE(eng::AlertDialog::get().isOpen());
    EXPECT_EQ(eng::AlertDialog::get().title(), "Unlock for 10000 Coins?");
    EXPECT_EQ(hub->state, HubwardState::LevelSelection);
    // Answered after all three taps, so the answer must apply to the first card's question alone.
    eng::AlertDialog::get().scriptAnswer("BUY");
    runSeconds(1.0);
    EXPECT_FALSE(eng::AlertDialog::get().isOpen());
    EXPECT_TRUE(Hubward::isUnlocked(GameMode::PrinterJam));
    EXPECT_FALSE(Hubward::isUnlocked(GameMode::Car));
    EXPECT_EQ(coins(), 20000);
    EXPECT_EQ(count(PEvent::EnterGame), 0);
    // The message is built only when the check fails, and then the log has at least one line for
    // front() to return.
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 0) << log.lines().front().text;
}

TEST_F(ModeSelectionTest, ASecondCardTappedAsTheRoundStartsStartsNothing) {
    // Unlocks printer jam, so that its card would start a round of its own without asking.
    SaveManager::saveValue(std::string(DataKeys::GAME_MODE_UNLOCKED) + "3", true);
    enterScreen();
    probe->received.clear();
    // The second finger's card in the same frame: the round has been asked for already.
    Q3DEventActionButton* second = modes->levelCards.at(PRINTER_JAM).get();
    tap(NORMAL);
    ASSERT_TRUE(second);
    // Goes through the pointer taken before the first tap, because that tap already sends
    // ExitLevelSelection, which empties levelCards. No frame runs between the two releases.
    second->onButtonRelease();
    runSeconds(1.0);
    EXPECT_EQ(count(PEvent::EnterGame), 1);
    EXPECT_EQ(count(PEvent::ExitGame), 0);
    // PrinterJam here would mean that the second card had replaced the mode of the round already
    // asked for.
    EXPECT_EQ(Hubward::gameMode(), GameMode::Normal);
}

// The first-person card has no mode of its own: it plays Normal with the first-person flag on, and
// its lock is the saved FPS value, not a mode key.
TEST_F(ModeSelectionTest, AnUnlockedCardStartsItsRound) {
    struct Case {
        const char* name;
        Card card;
        bool fpsSaved;
        GameMode mode;
        bool fps;
    } cases[] = {
        {"normal", NORMAL, false, GameMode::Normal, false},
        {"bought printer jam", PRINTER_JAM, false, GameMode::PrinterJam, false},
        {"first person once unlocked", FPS, true, GameMode::Normal, true},
    };
    SaveManager::saveValue(std::string(DataKeys::GAME_MODE_UNLOCKED) + "3", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveManager::saveValue(DataKeys::FPS, c.fpsSaved);
        // Car is the expected mode of none of the cases, so a right result must have been written
        // by the tap.
        Hubward::setMode(GameMode::Car);
        enterScreen();
        probe->received.clear();
        tap(c.card);
        EXPECT_EQ(modes->ongoingConfirmationDialog, nullptr);
        EXPECT_EQ(Hubward::gameMode(), c.mode);
        EXPECT_EQ(GameModule::fpsMode, c.fps);
        // The state and ExitLevelSelection change within the tap itself; EnterGame is checked
        // after 0.6 s because it follows later.
        EXPECT_EQ(hub->state, HubwardState::Game);
        EXPECT_EQ(count(PEvent::ExitLevelSelection), 1);
        runSeconds(0.6);
        EXPECT_EQ(count(PEvent::EnterGame), 1);
        EXPECT_FALSE(modes->sliderParent.get()) << "leaving for the round takes the cards down";
        EXPECT_FALSE(eng::GameObject::find(LevelSelectionModule::SLIDER_PARENT));
    }
}

TEST_F(ModeSelectionTest, TheStoreVisitCountsOncePerRunAndOpensTheStorePage) {
    eng::LinkOpener& opener = eng::LinkOpener::get();
    enterScreen();
    // Both visits open the page, but the static flag set by the first keeps the second from
    // raising OFS, which ends at 1 with two pages recorded.
    for (int visit = 0; visit < 2; ++visit) {
        eng::AlertDialog::get().scriptAnswer(LevelSelectionModule::STORE_POSITIVE);
        tap(FPS);
        EXPECT_EQ(eng::AlertDialog::get().title(), "Unlock?");
        runFrames(3);
    }
    EXPECT_EQ(SaveManager::loadValueInt(DataKeys::OFS), 1);
    ASSERT_EQ(opener.recorded().size(), 2u);
    EXPECT_EQ(opener.recorded()[0], LevelSelectionModule::COMPANION_STORE_PAGE);
    EXPECT_TRUE(modes->lastStoreOpened);
    EXPECT_EQ(hub->state, HubwardState::LevelSelection);
    EXPECT_FALSE(SaveManager::loadValueBool(DataKeys::FPS));
    // A cancelled store dialog counts nothing, and a new run of the game counts again.
    UnlockFps::increasedStoreVisitCountOnThisRond = false;
    // The flag was cleared just before, so this cancel could have counted. The accepted visit
    // after it raises OFS to 2, which shows that a cancel does not use up the run's one count
    // either.
    eng::AlertDialog::get().scriptAnswer("Cancel");
    tap(FPS);
    runFrames(3);
    EXPECT_EQ(SaveManager::loadValueInt(DataKeys::OFS), 1);
    eng::AlertDialog::get().scriptAnswer(LevelSelectionModule::STORE_POSITIVE);
    tap(FPS);
    runFrames(3);
    EXPECT_EQ(SaveManager::loadValueInt(DataKeys::OFS), 2);
}

// The unlock is decided while the screen is being entered: an OFS of 5 is enough and 4 is not, and
// an installed companion game unlocks with OFS at 0.
TEST_F(ModeSelectionTest, TheFirstPersonCardUnlocksAfterFiveVisitingRunsOrWithTheCompanionGame) {
    struct Case {
        const char* name;
        int32_t ofs;
        bool installed;
        bool unlocks;
    } cases[] = {
        {"four visits", 4, false, false},
        {"five visits", 5, false, true},
        {"the companion game installed", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::LogCapture log;
        // The second case saves the unlock, so it is taken back before each entry.
        SaveManager::saveValue(DataKeys::FPS, false);
        SaveManager::saveValue(DataKeys::OFS, c.ofs);
        eng::AndroidBridge::setHelperAnswer(c.installed);
        // Cleared before the entry, unlike in the purchase test, because DunmereUnlock is sent
        // during it.
        probe->received.clear();
        enterScreen();
        EXPECT_EQ(SaveManager::loadValueBool(DataKeys::FPS), c.unlocks);
        EXPECT_EQ(count(PEvent::DunmereUnlock), c.unlocks ? 1 : 0);
        EXPECT_EQ(tagOf(FPS) == nullptr, c.unlocks);
        // An unlocked card carries neither the tag nor the UnlockFps component, so a later tap
        // starts a round instead of asking again.
        EXPECT_EQ(card(FPS)->getComponent<UnlockFps>() == nullptr, c.unlocks);
        send(PEvent::ExitLevelSelection);
        runSeconds(0.3);
    }
}

TEST_F(ModeSelectionTest, TheFifthVisitUnlocksWhenTheGameComesBackFromTheBackground) {
    SaveManager::saveValue(DataKeys::OFS, 4);
    enterScreen();
    eng::AlertDialog::get().scriptAnswer(LevelSelectionModule::STORE_POSITIVE);
    tap(FPS);
    runFrames(3);
    EXPECT_EQ(SaveManager::loadValueInt(DataKeys::OFS), 5);
    // The visit brings OFS to 5, yet nothing unlocks until the game has been paused and resumed.
    EXPECT_FALSE(SaveManager::loadValueBool(DataKeys::FPS));
    engine().setPaused(true);
    // A frame is run in each state so that both the pause and the return are seen.
    runFrames(1);
    engine().setPaused(false);
    runFrames(1);
    EXPECT_TRUE(SaveManager::loadValueBool(DataKeys::FPS));
    EXPECT_EQ(count(PEvent::DunmereUnlock), 1);
    // The tag comes off the card that is already on the screen, with no new entry.
    EXPECT_EQ(tagOf(FPS), nullptr);
    // Now the card starts a first-person round at once.
    tap(FPS);
    EXPECT_TRUE(GameModule::fpsMode);
    EXPECT_EQ(hub->state, HubwardState::Game);
}

TEST_F(ModeSelectionTest, LeavingTakesEverythingDownAndALateAnswerDoesNothing) {
    // Exactly the price of printer jam, so a late BUY that still counted would show as 0 coins and
    // an open mode.
    setCoins(10000);
    enterScreen();
    ASSERT_TRUE(AndroidBackButton::onPressCallback);
    tap(PRINTER_JAM);
    ASSERT_NE(modes->ongoingConfirmationDialog, nullptr);
    Q2DString* tag = tagOf(PRINTER_JAM)->prizeTag.get();
    ASSERT_TRUE(tag);
    // The text is destroyed below, and the raw pointer cannot tell; the handle reads as null once
    // it is gone.
    eng::Handle<Q2DString> tagHandle(tag);
    send(PEvent::ExitLevelSelection);
    // Checked before any frame runs: the question is dropped by the event itself, not by a later
    // update.
    EXPECT_EQ(modes->ongoingConfirmationDialog, nullptr);
    EXPECT_FALSE(modes->unconfirmed.get());
    EXPECT_FALSE(AndroidBackButton::onPressCallback);
    eng::AlertDialog::get().scriptAnswer("BUY");
    runSeconds(0.3);
    EXPECT_EQ(coins(), 10000);
    EXPECT_FALSE(Hubward::isUnlocked(GameMode::PrinterJam));
    EXPECT_FALSE(eng::GameObject::find(LevelSelectionModule::SLIDER_PARENT));
    EXPECT_FALSE(tagHandle.get()) << "the price text goes with its card";
    EXPECT_FALSE(modes->titleText.get());
    EXPECT_FALSE(modes->backButton.get());
    EXPECT_TRUE(modes->levelCards.empty());
}

TEST_F(ModeSelectionTest, TheBackKeyLeadsBackToTheShop) {
    enterScreen();
    // Nothing but the key's callback acts on the key: frames alone change nothing.
    runFrames(30);
    EXPECT_EQ(hub->state, HubwardState::LevelSelection);
    // Calls the callback directly in place of a key press. The state turns to Shop at once, and
    // EnterShop follows within the 0.6 s below.
    AndroidBackButton::onPressCallback();
    EXPECT_EQ(hub->state, HubwardState::Shop);
    EXPECT_EQ(count(PEvent::ExitLevelSelection), 1);
    runSeconds(0.6);
    EXPECT_EQ(count(PEvent::EnterShop), 1);
    EXPECT_FALSE(AndroidBackButton::onPressCallback);
}

// Cards of a plain box, for a library that lacks one of them.
class MissingCardTest : public ModeSelectionTest {
protected:
    // Starts without the game's content and registers plain boxes for all the cards except
    // LevelCard4, the one at the car's position.
    MissingCardTest() : ModeSelectionTest(false) {
        for (const char* name : {"LevelCard1", "LevelCard2", "LevelCard3", "FpsModeCard", "LockImage"})
            engine().resources().registerTemplate(std::string(Q3D::RAW_FOLDER) + name, [](eng::GameObject& root) {
                root.addComponent<eng::MeshRenderer>(eng::MeshBuilder::box({1.6f, 2.2f, 0.1f}),
                                                     std::make_shared<eng::Material>());
            });
    }
};

TEST_F(MissingCardTest, ACardWithoutItsTemplateIsLeftOutOfTheRow) {
    eng::LogCapture log;
    enterScreen();
    EXPECT_TRUE(log.contains("LevelCard4"));
    ASSERT_EQ(modes->levelCards.size(), 4u);
    const char* names[] = {"LevelCard1", "LevelCard2", "LevelCard3", "FpsModeCard"};
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(card(i));
        EXPECT_EQ(card(i)->name(), names[i]);
    }
    // The four left are evenly spaced and centred.
    float first = card(0)->transform().localPosition().x, last = card(3)->transform().localPosition().x;
    // Four cards 1.8 apart around zero stand at -2.7, -0.9, 0.9 and 2.7, so no gap is kept for the
    // missing one.
    EXPECT_NEAR(first, -last, 1e-4f);
    EXPECT_NEAR(card(1)->transform().localPosition().x - first, 1.8f, 1e-4f);
    // Every card still does its own thing.
    setCoins(5000);
    eng::AlertDialog::get().scriptAnswer("BUY");
    // The row has closed up, so the pointless card is at 2 here; the enum's POINTLESS, 3, would
    // hit the first-person card. Its price is the 5000 just set.
    tap(2);
    runFrames(3);
    EXPECT_TRUE(Hubward::isUnlocked(GameMode::Pointless));
}

// ---- the lesson's bonus --------------------------------------------------------------------------------------

TEST_F(ModeSelectionTest, TheLessonBonusIsPaidOnceOnTheFirstMenuAfterARound) {
    // The bonus needs at least one finished round and an unset reward flag; it need not be the
    // first round. Paid, the balance goes from 10 to 10 + 250 = 260.
    struct Case {
        const char* name;
        int32_t rounds;
        bool rewarded;
        int32_t coinsAfter;
    } cases[] = {
        {"never played", 0, false, 10},
        {"after the lesson", 1, false, 260},
        {"after a later round", 3, false, 260},
        {"paid before", 3, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCoins(10);
        SaveManager::saveValue(DataKeys::ROUND_COUNT, c.rounds);
        SaveManager::saveValue(DataKeys::TUTORIALS_REWARDER, c.rewarded);
        probe->received.clear();
        send(PEvent::EnterMenu);
        // No frame has run since EnterMenu was sent, so the payment has to happen inside the
        // event.
        EXPECT_EQ(coins(), c.coinsAfter) << "paid at once, not later";
        bool paid = c.coinsAfter != 10;
        EXPECT_EQ(SaveManager::loadValueBool(DataKeys::TUTORIALS_REWARDER), c.rewarded || paid);
        EXPECT_EQ(count(PEvent::SendNotification), paid ? 1 : 0);
        EXPECT_EQ(eng::GameObject::find(TutorialRewardModule::COIN_RAIN_TEMPLATE) != nullptr, paid);
        send(PEvent::ExitMenu);
        // Long enough for the rain to end, so the next case's search by name cannot find this
        // one's.
        runSeconds(3.0);
        EXPECT_FALSE(eng::GameObject::find(TutorialRewardModule::COIN_RAIN_TEMPLATE)) << "the rain ends";
    }
}

TEST_F(ModeSelectionTest, TheBonusSurvivesLeavingTheMenuAtOnceAndIsOnDisk) {
    setCoins(0);
    SaveManager::saveValue(DataKeys::ROUND_COUNT, 1);
    send(PEvent::EnterMenu);
    // Leaves in the same frame as the payment. The second entry then finds the flag set, so the
    // balance must stay at a single reward and CoinsReceived must come once.
    send(PEvent::ExitMenu);
    runSeconds(0.1);
    send(PEvent::EnterMenu);
    runSeconds(2.0);
    EXPECT_EQ(coins(), TutorialRewardModule::rewardAmount);
    EXPECT_EQ(count(PEvent::CoinsReceived), 1);
    // The file is written by a separate writer; reading before it has finished could show the old
    // contents.
    PreferencesStore::shared().waitForWriter();
    std::string file = readFile(prefsFile());
    // The flag and the coins must both be on disk: coins without the flag would be paid again on
    // the next start, and the flag without the coins would lose the bonus.
    EXPECT_NE(file.find("TutorialsRewarder : 1"), std::string::npos) << file;
    EXPECT_NE(file.find("Coins : 250"), std::string::npos) << file;
}

}  // namespace
}  // namespace ruckmill::test
