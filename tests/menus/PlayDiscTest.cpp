// The menu's play disc: what each round count shows, where the disc leads and whether the back key may
// quit; the service buttons greyed until the fanfare is over, their events, the bounce of the second
// round's menu, a drag stopping it all, and the step-by-step hide.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/content.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "menus/AvatarDiscModule.h"
#include "tests/support/MenuCoreFixture.h"
#include "ui/ui.h"

namespace ruckmill::test {
namespace {

// Enters and leaves the menu with a chosen saved round count, lets game time run and checks which
// of the module's handles are filled. enterMenu() saves the count before raising the event, and
// later plain EnterMenu events use the count saved last. Much of what is checked is timing: the
// disc comes first, the wings after a quarter second and the service buttons after half, and
// leaving takes them away in the opposite order. bounceStarts() runs the frames itself and turns
// the buttons' scale into a list of start times.
class PlayDiscTest : public MenuCoreFixture {
protected:
    // The quit flag is static and outlives a test, so it is cleared before the core is built and
    // again in the destructor, where other tests in the same process would otherwise inherit it.
    PlayDiscTest() : MenuCoreFixture(Camera3D::None) {
        QuitConfirmation::isQuittingEnabled = false;
        buildCore([this](Hubward& h) { disc = h.add<AvatarDiscModule>(); });
    }
    ~PlayDiscTest() override { QuitConfirmation::isQuittingEnabled = false; }

    void enterMenu(int32_t rounds) {
        SaveManager::saveValue(DataKeys::ROUND_COUNT, rounds);
        send(PEvent::EnterMenu);
    }
    // Game times at which both service buttons grew past what their own appearing tween reaches.
    std::vector<double> bounceStarts(double seconds) {
        std::vector<double> starts;
        bool up = false;
        // Counts in frames of 1/64 s, so 3.0 seconds are 192 passes.
        for (int i = 0; i < static_cast<int>(seconds * 64); ++i) {
            runFrames(1);
            Q2DEventButton* a = disc->achievementsButton.get();
            Q2DEventButton* l = disc->leaderboardsButton.get();
            // Both buttons must exist and be large at once. While either is missing the frame
            // counts as not big, so the time before they appear adds nothing.
            bool big = a && l && a->entityScale().x > 1.4f && l->entityScale().x > 1.4f;
            // The bounce's own rebound dips a little: a new one starts only from near the rest size.
            if (big && !up) starts.push_back(now());
            // Two limits keep one bounce from counting twice. A scale going 1.5, 1.3, 1.45 is a
            // single start, because up is cleared only below 1.1; a rise past 1.4 after that is
            // the next one.
            if (big) up = true;
            if (a && a->entityScale().x < 1.1f) up = false;
        }
        return starts;
    }

    AvatarDiscModule* disc = nullptr;
};

// One round count with the menu it must produce; leadsTo is the state the disc carries.
struct RoundCase {
    int32_t rounds;
    bool dressed;  // wings and service buttons
    HubwardState leadsTo;
};

TEST_F(PlayDiscTest, TheRoundCountDecidesWhatTheMenuShowsAndWhereTheDiscLeads) {
    // A damaged negative count reads as never played.
    for (RoundCase c : {RoundCase{0, false, HubwardState::Game}, RoundCase{-3, false, HubwardState::Game},
                        RoundCase{1, true, HubwardState::Shop}, RoundCase{7, true, HubwardState::Shop}}) {
        SCOPED_TRACE(c.rounds);
        enterMenu(c.rounds);
        // Long enough for the last step, the service buttons at half a second, so a missing handle
        // means not shown rather than not yet.
        runSeconds(1.0);
        Q2DDiscButton* d = disc->avatarDisc.get();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->state, c.leadsTo);
        // Read from the entity engine, which holds the touch area. It is 3000 by 3000 only while
        // no round has been played.
        eng::Vector2 touch = d->entityEngine()->entity(d->entityId()).touchData.dimensions;
        EXPECT_EQ(touch.x == 3000.f && touch.y == 3000.f, !c.dressed) << "the whole screen starts the first round";
        EXPECT_EQ(disc->discWingLeft.get() != nullptr, c.dressed);
        EXPECT_EQ(disc->discWingRight.get() != nullptr, c.dressed);
        EXPECT_EQ(disc->achievementsButton.get() != nullptr, c.dressed);
        EXPECT_EQ(disc->leaderboardsButton.get() != nullptr, c.dressed);
        EXPECT_EQ(QuitConfirmation::isQuitEnabled(), c.dressed);
        if (c.dressed) {
            EXPECT_EQ(disc->discWingLeft->position, AvatarDiscModule::WING_LEFT_POSITION);
            EXPECT_EQ(disc->achievementsButton->position, AvatarDiscModule::ACHIEVEMENTS_POSITION);
            EXPECT_EQ(disc->leaderboardsButton->position, AvatarDiscModule::LEADERBOARDS_POSITION);
        }
        send(PEvent::ExitMenu);
        // Quitting is off as soon as ExitMenu is handled, while the disc is still on its way out.
        // The half second then lets the hide finish before the next row.
        EXPECT_FALSE(QuitConfirmation::isQuitEnabled());
        runSeconds(0.5);
        EXPECT_EQ(disc->avatarDisc.get(), nullptr);
    }
}

TEST_F(PlayDiscTest, TheWingsComeAfterAQuarterSecondAndTheButtonsAfterHalf) {
    enterMenu(3);
    // The checks fall at 0.234 s with only the disc, at 0.266 s with the wings but no buttons, and
    // at 0.516 s with the buttons.
    runSeconds(0.25 - 1.0 / 64);
    EXPECT_NE(disc->avatarDisc.get(), nullptr);
    EXPECT_EQ(disc->discWingLeft.get(), nullptr);
    runSeconds(2.0 / 64);
    EXPECT_NE(disc->discWingLeft.get(), nullptr);
    EXPECT_EQ(disc->achievementsButton.get(), nullptr);
    runSeconds(0.25);
    EXPECT_NE(disc->achievementsButton.get(), nullptr);
}

TEST_F(PlayDiscTest, AfterAResultTheServiceButtonsWaitGreyedForTheFanfare) {
    // Must come before the menu entry, so that the buttons are already greyed when they appear.
    send(PEvent::PrepareFanfare);
    enterMenu(3);
    runSeconds(1.0);
    ASSERT_NE(disc->achievementsButton.get(), nullptr);
    ASSERT_NE(disc->leaderboardsButton.get(), nullptr);
    EXPECT_TRUE(disc->achievementsButton->isDisabled);
    EXPECT_TRUE(disc->leaderboardsButton->isDisabled);
    // Waits well beyond the buttons' appearing, to show that time alone does not enable them.
    runSeconds(3.0);
    EXPECT_TRUE(disc->achievementsButton->isDisabled) << "only the fanfare's end frees them";
    send(PEvent::FanfareOver);
    EXPECT_FALSE(disc->achievementsButton->isDisabled);
    EXPECT_FALSE(disc->leaderboardsButton->isDisabled);

    // The expectation ends with the menu: the next visit's buttons come enabled.
    send(PEvent::ExitMenu);
    runSeconds(0.5);
    // Sent without a new PrepareFanfare. The saved count is still 3, so the buttons come again.
    send(PEvent::EnterMenu);
    runSeconds(1.0);
    ASSERT_NE(disc->achievementsButton.get(), nullptr);
    EXPECT_FALSE(disc->achievementsButton->isDisabled);
}

TEST_F(PlayDiscTest, TheServiceButtonsRaiseTheirScreensEvents) {
    enterMenu(1);
    runSeconds(1.0);
    disc->achievementsButton->onButtonRelease();
    EXPECT_EQ(count(PEvent::AchievementsScreenButtonPress), 1);
    // Checked before the other button is released, so a button raising both events or the wrong
    // one is caught.
    EXPECT_EQ(count(PEvent::LeaderboardsScreenButtonPress), 0);
    disc->leaderboardsButton->onButtonRelease();
    EXPECT_EQ(count(PEvent::LeaderboardsScreenButtonPress), 1);
}

// One menu visit: the saved round count, whether a fanfare is announced, and the bounces expected.
// An empty list means none may happen.
struct BounceCase {
    int32_t rounds;
    bool fanfare;
    std::vector<double> expected;  // seconds after the menu entry
};

TEST_F(PlayDiscTest, TheSecondRoundsMenuBouncesTheButtonsTwiceASecondApart) {
    for (const BounceCase& c : {BounceCase{2, false, {2.0, 3.0}}, BounceCase{3, false, {}}, BounceCase{1, false, {}},
                                BounceCase{2, true, {5.0, 6.0}}}) {
        SCOPED_TRACE(testing::Message() << c.rounds << (c.fanfare ? " with fanfare" : ""));
        if (c.fanfare) send(PEvent::PrepareFanfare);
        double entry = now();
        enterMenu(c.rounds);
        // The first 3 s are watched in each case, so a bounce that comes before the fanfare is
        // over would add an entry and fail the size check.
        std::vector<double> starts = bounceStarts(3.0);
        if (c.fanfare) {
            // The two seconds count from the end of the fanfare and not from the entry: 3 + 2
            // gives 5.0, and the second bounce follows at 6.0. Watching 4 s more reaches 7 s and
            // would also show a third.
            send(PEvent::FanfareOver);  // 3 s in; the bounce follows 2 s later
            std::vector<double> more = bounceStarts(4.0);
            starts.insert(starts.end(), more.begin(), more.end());
        } else {
            // Goes on to 4.5 s after the entry, past the second bounce at 3.0 and the place of a
            // third at 4.0.
            std::vector<double> more = bounceStarts(1.5);
            starts.insert(starts.end(), more.begin(), more.end());
        }
        // Stops the test on a wrong number of bounces, as the loop below uses the same index in
        // both lists.
        ASSERT_EQ(starts.size(), c.expected.size()) << testing::PrintToString(starts) << " from " << entry;
        // The tolerance is needed because a start is noted only when the scale has passed 1.4, a
        // little after the bounce begins.
        for (size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - entry, c.expected[i], 0.2);
        send(PEvent::ExitMenu);
        runSeconds(0.5);
    }
}

TEST_F(PlayDiscTest, ADragStopsTheMenusRoutinesAndOnlyTheMainPageEnablesTheButtons) {
    enterMenu(2);
    // At 1.0 s the buttons are there but the first bounce, due at 2.0, is not. The 3 s watched
    // after the drag cover both bounce times.
    runSeconds(1.0);
    send(PEvent::ScreenDragStarted);
    EXPECT_TRUE(disc->achievementsButton->isDisabled);
    EXPECT_TRUE(disc->leaderboardsButton->isDisabled);
    EXPECT_TRUE(bounceStarts(3.0).empty()) << "the drag stopped the bounce";
    // The number is the page switched to. Page 1 leaves the buttons greyed and page 0 enables
    // them.
    Hubward::dispatchEvent(std::make_shared<IntPEventObject>(PEvent::ScreenSwitched, 1));
    EXPECT_TRUE(disc->achievementsButton->isDisabled);
    Hubward::dispatchEvent(std::make_shared<IntPEventObject>(PEvent::ScreenSwitched, 0));
    EXPECT_FALSE(disc->achievementsButton->isDisabled);
    EXPECT_FALSE(disc->leaderboardsButton->isDisabled);

    // A drag before the wings routine ends leaves the menu without its buttons.
    send(PEvent::ExitMenu);
    runSeconds(0.5);
    send(PEvent::EnterMenu);
    // 0.3 s lies between the wings at 0.25 and the buttons at 0.5, so the drag stops the routine
    // with only its first half done.
    runSeconds(0.3);
    send(PEvent::ScreenDragStarted);
    runSeconds(1.0);
    EXPECT_NE(disc->discWingLeft.get(), nullptr);
    EXPECT_EQ(disc->achievementsButton.get(), nullptr);
}

TEST_F(PlayDiscTest, LeavingTheMenuTakesButtonsWingsAndDiscAwayInSteps) {
    enterMenu(4);
    runSeconds(1.0);
    send(PEvent::ExitMenu);
    EXPECT_EQ(disc->achievementsButton.get(), nullptr);
    EXPECT_EQ(disc->leaderboardsButton.get(), nullptr);
    EXPECT_NE(disc->avatarDisc.get(), nullptr);
    // The hide is sampled between its steps: buttons gone at once, wings still there at 0.15 s and
    // gone at 0.25 s, disc still there at 0.25 s and gone at 0.3 s.
    runSeconds(0.15);
    EXPECT_NE(disc->discWingLeft.get(), nullptr);
    EXPECT_NE(disc->discWingRight.get(), nullptr);
    runSeconds(0.1);
    EXPECT_EQ(disc->discWingLeft.get(), nullptr);
    EXPECT_EQ(disc->discWingRight.get(), nullptr);
    EXPECT_NE(disc->avatarDisc.get(), nullptr);
    runSeconds(0.05);
    EXPECT_EQ(disc->avatarDisc.get(), nullptr);

    // The rewarded advertisement hides it the same way, and the lottery's close brings it back.
    send(PEvent::CloseRewardLottery);
    // No EnterMenu is sent here. The lottery's close alone runs the whole appearance, with the
    // saved count still 4.
    runSeconds(1.0);
    EXPECT_NE(disc->achievementsButton.get(), nullptr);
    send(PEvent::CoinGuyAdvertSuccessful);
    EXPECT_FALSE(QuitConfirmation::isQuitEnabled());
    // Longer than the 0.3 s the stepwise hide took above, so only the end result is checked here.
    runSeconds(0.5);
    EXPECT_EQ(disc->avatarDisc.get(), nullptr);
}

}  // namespace
}  // namespace ruckmill::test
