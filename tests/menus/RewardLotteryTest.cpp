// The reward lottery: the machine and its three digits, the reels stopped units first, the payout matching
// the digits (000 paying 1, 10 or 100), the dings, the closing on a fourth tap or after 5 s, and a second
// trigger while one is open.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/content.h"
#include "core/bus/GamePayloads.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "menus/CoinModule.h"
#include "menus/RewardLotteryModule.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "tests/support/MenuCoreFixture.h"
#include "ui/ui.h"

namespace ruckmill::test {
namespace {

// Plays the lottery through the hub: an advertisement event opens the machine, taps stop the reels
// one by one, and the third tap pays into the saved coins. The tests read the module's counters,
// its digit texts, the events the probe received and the save value, and check that these agree.
// Time matters throughout, since the roll start, the dings and the closing are all delayed.
// Helpers wrap the usual sequence: open() must come before stopAt(), because taps made before the
// roll starts have no effect.
class RewardLotteryTest : public MenuCoreFixture {
protected:
    RewardLotteryTest() {
        // Static, so an amount left by an earlier test would otherwise still be there.
        CoinModule::spentMoney = 0;
        buildCore([this](Hubward& h) {
            h.add<CoinModule>();
            lottery = h.add<RewardLotteryModule>();
        });
    }

    // Opened and rolling.
    void open() {
        send(PEvent::CoinGuyAdvertSuccessful);
        // The roll starts between 0.45 and 0.55 s after the event, as the first test checks.
        runSeconds(0.55);
        ASSERT_TRUE(lottery->rolling);
    }
    std::vector<std::string> digits() const {
        std::vector<std::string> out;
        for (auto* h : {&lottery->rollValueString1, &lottery->rollValueString2, &lottery->rollValueString3})
            out.push_back(h->get() ? (*h)->getText() : std::string("<none>"));
        return out;
    }
    // Counts EffectAudio messages with this name. "CoinsReceived" is both a sound and an event
    // here; this counts the sound, count() the event.
    int sounds(const std::string& name) const {
        int n = 0;
        for (const auto& e : probe->received)
            if (e->m_event == PEvent::EffectAudio)
                if (auto m = std::dynamic_pointer_cast<MessagePEventObject>(e)) n += m->m_message == name;
        return n;
    }
    int32_t coins() const { return SaveManager::loadValueInt(DataKeys::COINS); }
    int machines() {
        int n = 0;
        // An object marked for destruction can still be in the world's list, so it is left out.
        for (eng::GameObject* g : engine().world().objects())
            n += g->name() == "SlotMachine" && !g->isMarkedForDestroy();
        return n;
    }
    // The counters as the reels stand just before the third tap.
    void stopAt(int hundreds, int tens, int units) {
        // Two taps stop the units and the tens, then all three counters are overwritten, the
        // stopped ones included. No frame runs before the third tap, so the hundreds reel can't
        // move on from the value set.
        lottery->tap();
        lottery->tap();
        lottery->hundreds = hundreds;
        lottery->tens = tens;
        lottery->single = units;
        lottery->tap();
    }

    RewardLotteryModule* lottery = nullptr;
};

TEST_F(RewardLotteryTest, TheMachineShowsThreeDigitsAndTheReelsStopUnitsFirst) {
    send(PEvent::CoinGuyAdvertSuccessful);
    ASSERT_TRUE(lottery->slotObject.get());
    EXPECT_EQ(machines(), 1);
    EXPECT_EQ(digits(), (std::vector<std::string>{"?", "?", "?"}));
    // Left to right: hundreds, tens, units, on the machine's markers.
    EXPECT_LT(lottery->rollValueString1->getPosition().x, lottery->rollValueString2->getPosition().x);
    EXPECT_LT(lottery->rollValueString2->getPosition().x, lottery->rollValueString3->getPosition().x);
    // Taps before the roll starts do nothing.
    lottery->tap();
    EXPECT_EQ(lottery->state, 0);
    runSeconds(0.45);
    EXPECT_EQ(count(PEvent::CoinRollStarted), 0);
    runSeconds(0.1);
    EXPECT_EQ(count(PEvent::CoinRollStarted), 1);
    ASSERT_TRUE(lottery->invisibleButton.get());
    EXPECT_FALSE(lottery->invisibleButton->dispatchButtonReleaseEventOnHubward);

    struct Stop {
        int units, tens, hundreds;
    };
    // The order follows Stop's fields, units first, while the machine shows hundreds first.
    auto counters = [this] { return Stop{lottery->single, lottery->tens, lottery->hundreds}; };
    Stop a = counters();
    runSeconds(0.2);
    Stop b = counters();
    EXPECT_GT(b.units, a.units);
    EXPECT_GT(b.tens, a.tens);
    EXPECT_GT(b.hundreds, a.hundreds);
    // Each tap stops one more reel, from the right.
    for (int tap = 1; tap <= 2; ++tap) {
        SCOPED_TRACE(tap);
        lottery->invisibleButton->onButtonRelease();
        a = counters();
        // Taken right after the tap, so a stopped digit must still show the same text 0.2 s later.
        const std::vector<std::string> shown = digits();
        runSeconds(0.2);
        b = counters();
        EXPECT_EQ(b.units, a.units);
        EXPECT_EQ(digits()[2], shown[2]);
        // After the first tap the tens still run; after the second they stand too, and the
        // hundreds alone keep counting.
        if (tap == 1) {
            EXPECT_GT(b.tens, a.tens);
        } else {
            EXPECT_EQ(b.tens, a.tens);
            EXPECT_EQ(digits()[1], shown[1]);
        }
        EXPECT_GT(b.hundreds, a.hundreds);
    }
    // Three taps were made, but the one before the roll started gave no click.
    EXPECT_EQ(sounds("CoinClick"), 2);
    EXPECT_EQ(count(PEvent::CoinsReceived), 0);
}

TEST_F(RewardLotteryTest, ThePayoutIsTheNumberShownAndDingsPerHundred) {
    struct Case {
        int hundreds, tens, units;  // counters, not digits
        int paid;
        int dings;
    };
    // A counter's last digit is what shows: 13, 27, 34 give 3, 7, 4 and pay 374. Dings are the
    // hundreds rounded up: 374 gives 4, 100 gives 1, 999 gives 10.
    const Case cases[] = {{13, 27, 34, 374, 4}, {30, 9, 19, 99, 1}, {11, 20, 40, 100, 1}, {9, 9, 9, 999, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paid);
        open();
        // Cleared after opening, so the counts below belong to this case alone.
        probe->received.clear();
        const int32_t before = coins();
        stopAt(c.hundreds, c.tens, c.units);
        EXPECT_EQ(lottery->rewardAmount, c.paid);
        EXPECT_EQ(coins() - before, c.paid);
        std::string shown = digits()[0] + digits()[1] + digits()[2];
        // A leading zero drops out here: "099" reads as 99.
        EXPECT_EQ(std::stoi(shown), c.paid);
        EXPECT_EQ(count(PEvent::CoinRollEnded), 1);
        EXPECT_NE(eng::GameObject::find("CoinRain"), nullptr);
        // The dings come every 0.3 s, and the machine closes by itself 5 s after the third tap.
        runSeconds(0.29);
        EXPECT_EQ(sounds("CoinsReceived"), 0);
        // Now 4.89 s after the third tap. Even ten dings at 0.3 s apart are over by 3 s, and the
        // closing at 5 s is still ahead.
        runSeconds(4.6);
        EXPECT_EQ(sounds("CoinsReceived"), c.dings);
        EXPECT_EQ(count(PEvent::CloseRewardLottery), 0);
        runSeconds(0.15);
        EXPECT_EQ(count(PEvent::CloseRewardLottery), 1);
        EXPECT_FALSE(lottery->rolling);
        // The close event comes first and the machine is gone a little later, hence the extra
        // wait.
        runSeconds(0.25);
        EXPECT_FALSE(lottery->isOpen());
        EXPECT_FALSE(lottery->slotObject.get());
        EXPECT_EQ(digits(), (std::vector<std::string>{"<none>", "<none>", "<none>"}));
        EXPECT_EQ(sounds("CoinClick"), 3);
    }
    EXPECT_EQ(RewardLotteryModule::dingsFor(347), 4);
    EXPECT_EQ(RewardLotteryModule::dingsFor(1), 1);
    EXPECT_EQ(RewardLotteryModule::dingsFor(101), 2);
}

TEST_F(RewardLotteryTest, AllZerosTurnOneReelToOne) {
    std::set<int> seen;
    // The reel that turns to one varies, so it takes many rounds to see all three payouts. If the
    // three are equally likely, 24 rounds miss one about once in 5000 runs.
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        open();
        const int32_t before = coins();
        // Counters 20, 10 and 30 all end in 0, so the digits would read 000.
        stopAt(20, 10, 30);
        const int paid = lottery->rewardAmount;
        EXPECT_TRUE(paid == 1 || paid == 10 || paid == 100) << paid;
        EXPECT_EQ(coins() - before, paid);
        EXPECT_EQ(std::stoi(digits()[0] + digits()[1] + digits()[2]), paid);
        seen.insert(paid);
        // The fourth tap closes the machine without the 5 s wait; the 0.3 s after it let the
        // machine go before the next round opens one.
        lottery->tap();
        runSeconds(0.3);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 10, 100}));
}

TEST_F(RewardLotteryTest, AFourthTapClosesAtOnceAndASecondTriggerIsIgnored) {
    open();
    send(PEvent::CoinGuyAdvertSuccessful);
    runFrames(2);
    EXPECT_EQ(machines(), 1);
    EXPECT_TRUE(lottery->rolling);
    // 500 points to five dings, of which just the first, at 0.3 s, has sounded when the fourth tap
    // comes.
    stopAt(5, 0, 0);
    EXPECT_EQ(lottery->rewardAmount, 500);
    runSeconds(0.35);
    EXPECT_EQ(sounds("CoinsReceived"), 1);
    lottery->invisibleButton->onButtonRelease();
    EXPECT_EQ(count(PEvent::CloseRewardLottery), 1);
    EXPECT_FALSE(lottery->rolling);
    EXPECT_FALSE(lottery->invisibleButton.get());
    // Longer than the 5 s auto-close, so a timer left running would close a second time and be
    // counted.
    runSeconds(6);
    // The remaining dings and the auto-close went with the fourth tap.
    EXPECT_EQ(sounds("CoinsReceived"), 1);
    EXPECT_EQ(count(PEvent::CloseRewardLottery), 1);
    EXPECT_EQ(machines(), 0);
    EXPECT_EQ(coins(), 500);
    // Taps after closing pay nothing more; the next advertisement opens a new machine.
    lottery->tap();
    EXPECT_EQ(count(PEvent::CoinsReceived), 1);
    open();
    EXPECT_EQ(machines(), 1);
    // Closed from elsewhere mid-roll: it goes, and no tap pays afterwards.
    lottery->tap();
    // One reel is stopped at this point. The two taps below would be the second and the paying
    // third if the closed machine still took them.
    send(PEvent::CloseRewardLottery);
    EXPECT_FALSE(lottery->rolling);
    lottery->tap();
    lottery->tap();
    runSeconds(0.3);
    EXPECT_EQ(machines(), 0);
    EXPECT_FALSE(lottery->isOpen());
    EXPECT_EQ(count(PEvent::CoinsReceived), 1);
}

}  // namespace
}  // namespace ruckmill::test
