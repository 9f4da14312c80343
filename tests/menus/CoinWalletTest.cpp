// The wallet: what a round banks and when, spending and the pending activation price, the balance check,
// the guards against a second end signal, negative amounts and overflow, and its three coin texts.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "core/bus/GamePayloads.h"
#include "core/save/DataKeys.h"
#include "core/save/PreferencesStore.h"
#include "core/save/SaveManager.h"
#include "menus/CoinModule.h"
#include "platform/os/Log.h"
#include "tests/support/MenuCoreFixture.h"
#include "ui/ui.h"

namespace ruckmill::test {
namespace {

// Drives a CoinModule through the Hubward event bus and checks the balance, the running total and
// the last-round amount kept in SaveManager, along with the texts the module draws. A test sends
// events such as EnterGame, CoinsReceived and GameOver, lets frames run where a text is timed,
// then reads the saved keys, the module's fields or the events recorded by the probe. Coins
// flagged as tapped belong to the round and wait for GameOver, while the others are payments that
// reach the balance at once. The pending activation price is the static CoinModule::spentMoney,
// which outlives a module and so is zeroed around each test.
constexpr int32_t INT_TOP = std::numeric_limits<int32_t>::max();

class CoinWalletTest : public MenuCoreFixture {
protected:
    CoinWalletTest() : MenuCoreFixture(Camera3D::None) {
        CoinModule::spentMoney = 0;
        buildCore([this](Hubward& h) { wallet = h.add<CoinModule>(); });
    }
    ~CoinWalletTest() override { CoinModule::spentMoney = 0; }

    void sendInt(PEvent id, int32_t v) { Hubward::dispatchEvent(std::make_shared<IntPEventObject>(id, v)); }
    // The tapped flag picks the path: true adds to the running round, false pays into the saved
    // balance and leaves the total alone.
    void sendCoins(int32_t n, bool tapped) {
        Hubward::dispatchEvent(std::make_shared<CoinPEventObject>(PEvent::CoinsReceived, n, tapped));
    }
    // Writes the saved key directly instead of sending a payment, so the setup leaves no coin
    // event in the probe.
    void setCoins(int32_t n) { SaveManager::saveValue(DataKeys::COINS, n); }
    int32_t coins() const { return SaveManager::loadValueInt(DataKeys::COINS); }
    int32_t total() const { return SaveManager::loadValueInt(DataKeys::TOTAL_COINS); }
    int32_t last() const { return SaveManager::loadValueInt(DataKeys::LAST_COINS); }

    // A round whose coin counter is on screen.
    void enterRound(GameMode mode = GameMode::Normal) {
        Hubward::setMode(mode);
        send(PEvent::EnterGame);
        send(PEvent::StartCountdown);
        // The full second matters: 0.9 s after the countdown starts there is no counter yet, and
        // coins tapped then are dropped.
        runSeconds(1.0);
    }
    // Keeps the order of arrival and hands back the same event objects, so a caller can cast them
    // to their payload type.
    std::vector<PEventPtr> received(PEvent id) const {
        std::vector<PEventPtr> out;
        for (const auto& e : probe->received)
            if (e->m_event == id) out.push_back(e);
        return out;
    }
    // These three return null while the text is not allocated, so tests use the pointer itself as
    // the check for presence. A text that has faded out but still exists counts as present.
    Q2DString* counter() const { return wallet->gameCoinText.get(); }
    Q2DString* label() const { return wallet->shopCoinUIText.get(); }
    Q2DString* result() const { return wallet->resultCoinUIText.get(); }

    CoinModule* wallet = nullptr;
};

// Each case starts from a balance of 100 and a total of 40, so banking 7 must give 107 and 47, and
// a forfeited round must leave both as they were.
TEST_F(CoinWalletTest, WhatARoundBanksDependsOnHowItEnds) {
    enum class End { TimerRunsOut, TimerRunsOutTwice, QuitFromPause };
    struct Case {
        const char* name;
        GameMode mode;
        int32_t collected;
        End end;
        int32_t banked;
        bool fanfare;
    } cases[] = {
        {"seven coins, the timer runs out", GameMode::Normal, 7, End::TimerRunsOut, 7, false},
        {"a second end signal credits nothing more", GameMode::Normal, 7, End::TimerRunsOutTwice, 7, false},
        {"quitting from the pause forfeits the coins", GameMode::Normal, 7, End::QuitFromPause, 0, false},
        {"499 coins: no coins fanfare", GameMode::Normal, 499, End::TimerRunsOut, 499, false},
        {"500 coins: the coins fanfare", GameMode::Normal, 500, End::TimerRunsOut, 500, true},
        {"only the Normal mode counts coins", GameMode::Pointless, 7, End::TimerRunsOut, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCoins(100);
        SaveManager::saveValue(DataKeys::TOTAL_COINS, 40);
        SaveManager::saveValue(DataKeys::WEAPON_NAME, std::string("Hammer"));
        // One core serves all the cases, so the events of the previous round are dropped and the
        // counts below cover this case alone.
        probe->received.clear();
        enterRound(c.mode);
        sendCoins(c.collected, true);
        if (c.end == End::QuitFromPause) {
            send(PEvent::Pause);
        } else {
            send(PEvent::GameOver);
            if (c.end == End::TimerRunsOutTwice) {
                sendCoins(3, true);  // still counted on screen, after the round was banked
                send(PEvent::GameOver);
            }
        }
        // Read before ExitGame to show that GameOver does the banking. The last-round amount is
        // checked only after ExitGame.
        EXPECT_EQ(coins(), 100 + c.banked);
        EXPECT_EQ(total(), 40 + c.banked);
        send(PEvent::ExitGame);
        EXPECT_EQ(last(), c.banked);
        auto news = received(PEvent::NewCoins);
        if (c.end == End::QuitFromPause) {
            // A quit round sends no NewCoins at all, whereas a finished round that banked nothing,
            // as in the Pointless case, still sends one carrying 0.
            EXPECT_TRUE(news.empty());
        } else {
            ASSERT_EQ(news.size(), 1u);
            auto p = std::dynamic_pointer_cast<PostGamePEventObject>(news[0]);
            ASSERT_TRUE(p);
            EXPECT_EQ(p->lastIntGameValue, c.banked);
            EXPECT_EQ(p->weaponName, "Hammer");
        }
        auto fanfares = received(PEvent::FanfareParameter);
        ASSERT_EQ(fanfares.size(), c.fanfare ? 1u : 0u);
        if (c.fanfare) {
            EXPECT_EQ(std::dynamic_pointer_cast<IntPEventObject>(fanfares[0])->m_int, 3);
        }
        // The counter gets half a second after ExitGame to disappear, so the next case starts
        // without it.
        runSeconds(0.5);
        EXPECT_FALSE(counter()) << "the counter goes with the round";
    }
}

// The counter appears between 0.9 s and 1.0 s into the countdown. The 5 coins sent before that are
// lost, so the round banks 6 and the balance goes from 10 to 16, not 21.
TEST_F(CoinWalletTest, CoinsCountOnlyOnceTheCounterIsUp) {
    setCoins(10);
    Hubward::setMode(GameMode::Normal);
    send(PEvent::EnterGame);
    send(PEvent::StartCountdown);
    runSeconds(0.9);
    EXPECT_FALSE(counter());
    sendCoins(5, true);
    runSeconds(0.1);
    ASSERT_TRUE(counter());
    EXPECT_EQ(counter()->getText(), "$0");
    sendCoins(6, true);
    EXPECT_EQ(wallet->currentGameCoins, 6);
    // The field changes at once, but the text is given 0.2 s to catch up from $0 to $6.
    runSeconds(0.2);
    EXPECT_EQ(counter()->getText(), "$6");
    send(PEvent::GameOver);
    EXPECT_EQ(coins(), 16);
}

TEST_F(CoinWalletTest, TheSavedBalanceAfterARoundIsTheOldOnePlusWhatWasBanked) {
    setCoins(250);
    enterRound();
    sendCoins(9, true);
    sendCoins(4, true);
    send(PEvent::GameOver);
    send(PEvent::ExitGame);
    ASSERT_TRUE(SaveManager::flush());
    // The wait has to come before the file is read, which could otherwise still hold older values.
    ASSERT_TRUE(PreferencesStore::shared().waitForWriter());
    // What is on disk, not what the store holds in memory.
    SaveManager::saveValue(DataKeys::COINS, 0);
    // The read must replace the 0 just put in memory with the file's 263, that is 250 + 9 + 4.
    PreferencesStore::shared().read();
    EXPECT_EQ(coins(), 263);
    EXPECT_EQ(last(), 13);
    // An entry in the file reads as key, value and type name, separated by colons.
    EXPECT_NE(readFile(prefsFile()).find("Coins : 263 : System.Int32"), std::string::npos) << readFile(prefsFile());
}

// A charge above the balance is accepted without a warning and stops at 0: 900 against 600 leaves
// 0, not -300. A negative amount is refused with one warning, since subtracting -300 would raise
// 600 to 900.
TEST_F(CoinWalletTest, SpendingNeverLeavesADebtAndNegativeAmountsAreRefused) {
    struct Case {
        const char* name;
        PEvent event;
        int32_t balance;
        int32_t amount;
        int32_t after;
        int warnings;
    } cases[] = {
        {"a purchase within the balance", PEvent::BoughtItem, 600, 200, 400, 0},
        {"a purchase of 900 against 600", PEvent::BoughtItem, 600, 900, 0, 0},
        {"a purchase of exactly the balance", PEvent::BoughtItem, 600, 600, 0, 0},
        {"a negative purchase", PEvent::BoughtItem, 600, -300, 600, 1},
        {"a spend beyond the balance", PEvent::SpentCoins, 50, 51, 0, 0},
        {"a negative spend", PEvent::SpentCoins, 50, -1, 50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCoins(c.balance);
        eng::LogCapture log;
        sendInt(c.event, c.amount);
        EXPECT_EQ(coins(), c.after);
        EXPECT_EQ(log.count(eng::LogLevel::Warning), c.warnings);
    }
}

// INT_TOP - 10 plus 350 does not fit in an int32_t, so the balance stops at INT_TOP. A negative
// payment is dropped and does not act as a charge.
TEST_F(CoinWalletTest, PaymentsAddAtOnceAndSaturateAtTheTop) {
    struct Case {
        const char* name;
        int32_t balance;
        int32_t amount;
        int32_t after;
    } cases[] = {
        {"a daily reward of 350", 1000, 350, 1350},
        {"a reward that would overflow", INT_TOP - 10, 350, INT_TOP},
        {"a negative payment", 1000, -350, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCoins(c.balance);
        SaveManager::saveValue(DataKeys::TOTAL_COINS, 5);
        sendCoins(c.amount, false);
        EXPECT_EQ(coins(), c.after);
        EXPECT_EQ(total(), 5) << "rewards are not round coins";
    }
}

// Three sums are clamped here: the round's own count, which two pickups of INT_TOP would overflow,
// then the balance with room for 3 more coins and the total with room for 1.
TEST_F(CoinWalletTest, ARoundNearTheTopBanksUpToTheTopOnly) {
    setCoins(INT_TOP - 3);
    SaveManager::saveValue(DataKeys::TOTAL_COINS, INT_TOP - 1);
    enterRound();
    sendCoins(INT_TOP, true);
    sendCoins(INT_TOP, true);
    EXPECT_EQ(wallet->currentGameCoins, INT_TOP);
    send(PEvent::GameOver);
    EXPECT_EQ(coins(), INT_TOP);
    EXPECT_EQ(total(), INT_TOP);
}

// CoinsReceived arrives with a plain integer payload and BoughtItem with none. Each is refused
// with one warning, which makes two.
TEST_F(CoinWalletTest, ABadPayloadIsOneLineAndChangesNothing) {
    setCoins(80);
    eng::LogCapture log;
    sendInt(PEvent::CoinsReceived, 50);
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::BoughtItem));
    EXPECT_EQ(coins(), 80);
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 2);
}

// With 300 of the 1000 coins pending, 700 is the highest price that passes. ExitMenu drops the
// pending amount without charging it, so the full 1000 passes again.
TEST_F(CoinWalletTest, TheBalanceCheckLeavesRoomForThePendingSpend) {
    setCoins(1000);
    sendInt(PEvent::ActivateWeapon, 300);
    EXPECT_TRUE(CoinModule::checkBalance(700));
    EXPECT_FALSE(CoinModule::checkBalance(701));
    send(PEvent::ExitMenu);
    EXPECT_TRUE(CoinModule::checkBalance(1000));
}

// ActivateWeapon only notes the price, and EnterGame takes it: 1000 - 300 = 700. The mode
// selection and the shop clear the note first, so nothing is charged.
TEST_F(CoinWalletTest, TheActivationPriceIsChargedOnlyWhenNoScreenClearsItOnTheWay) {
    struct Case {
        const char* name;
        PEvent between;
        int32_t after;
    } cases[] = {
        {"straight into a round", PEvent::None, 700},
        {"through the mode selection", PEvent::EnterLevelSelection, 1000},
        {"back into the shop", PEvent::EnterShop, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCoins(1000);
        sendInt(PEvent::ActivateWeapon, 300);
        if (c.between != PEvent::None) send(c.between);
        send(PEvent::EnterGame);
        EXPECT_EQ(coins(), c.after);
        EXPECT_EQ(CoinModule::spentMoney, 0);
        // If this starting balance were taken before the charge, the round's result would be off
        // by 300.
        EXPECT_EQ(wallet->lastCoinsInResult, c.after) << "the round is measured after its charge";
        send(PEvent::ExitGame);
        EXPECT_EQ(last(), 0);
        runSeconds(0.5);
    }
}

TEST_F(CoinWalletTest, TheShopLabelJumpsOnSmallRisesAndCountsUpBigOnes) {
    setCoins(1000);
    send(PEvent::EnterShop);
    ASSERT_TRUE(label());
    // The rise from 0 to 1000 goes in tenths, and the first step of 100 is shown without waiting
    // for a frame.
    EXPECT_EQ(label()->getText(), "100") << "it counts up from what it last showed, 0 at start-up";
    runSeconds(0.5);
    EXPECT_EQ(label()->getText(), "1000");
    sendCoins(4, false);
    EXPECT_EQ(label()->getText(), "1004");
    sendCoins(96, false);
    // The target is stored at once, while the label is still climbing from 1004 to 1100.
    EXPECT_EQ(wallet->lastCoinsInShop, 1100);
    // Collects each text that differs from the one before, so frames without a change add nothing.
    std::vector<std::string> shown{label()->getText()};
    for (int i = 0; i < 20; ++i) {
        runFrames(1);
        if (label()->getText() != shown.back()) shown.push_back(label()->getText());
    }
    // Integer division makes 96 / 10 a step of 9, hence 1004 + 9 = 1013.
    EXPECT_EQ(shown.front(), "1013") << "the first step of 96 / 10 shows at once";
    EXPECT_EQ(shown.back(), "1100");
    EXPECT_GE(shown.size(), 9u);
    // The pending spend comes off the label at once; after a purchase it shows the balance again.
    sendInt(PEvent::ActivateWeapon, 300);
    EXPECT_EQ(label()->getText(), "800");
    sendInt(PEvent::BoughtItem, 50);
    runSeconds(0.5);
    // 1100 - 50 = 1050: the pending 300 is neither charged nor held back any longer.
    EXPECT_EQ(label()->getText(), "1050");
    EXPECT_EQ(coins(), 1050);
    send(PEvent::ExitShop);
    EXPECT_FALSE(label());
}

TEST_F(CoinWalletTest, TheMenuResultSlamsInAndThenAlternatesWithTheScore) {
    SaveManager::saveValue(DataKeys::LAST_COINS, 42);
    Hubward::setMode(GameMode::Normal);
    send(PEvent::StartUpdatingCoins);
    ASSERT_TRUE(result());
    EXPECT_EQ(result()->getText(), "$42");
    // The stop event must wait for the slam to finish, so it may not be here yet.
    EXPECT_TRUE(received(PEvent::StopUpdatingCoins).empty());
    runSeconds(0.5);
    ASSERT_EQ(received(PEvent::EffectAudio).size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<MessagePEventObject>(received(PEvent::EffectAudio)[0])->m_message,
              "SlamInScreen");
    EXPECT_EQ(received(PEvent::StopUpdatingCoins).size(), 1u);
    runSeconds(1.3);
    EXPECT_FALSE(result()) << "removed after its fade";

    Hubward::dispatchEvent(std::make_shared<MessagePEventObject>(PEvent::ResultLoop, "Coins"));
    runSeconds(0.5);
    ASSERT_TRUE(result());
    EXPECT_EQ(result()->getText(), "$42");
    // The probe also records the event this test sent, so a count of one means that the module has
    // not answered yet. The second one, carrying "Score", is the module's.
    EXPECT_EQ(received(PEvent::ResultLoop).size(), 1u);
    runSeconds(3.0);
    auto loops = received(PEvent::ResultLoop);
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<MessagePEventObject>(loops[1])->m_message, "Score");
    EXPECT_TRUE(result()) << "faded, still allocated";
    send(PEvent::ExitMenu);
    EXPECT_FALSE(result());
}

TEST_F(CoinWalletTest, TheCarModeShowsNoCoinResult) {
    SaveManager::saveValue(DataKeys::LAST_COINS, 42);
    Hubward::setMode(GameMode::Car);
    send(PEvent::StartUpdatingCoins);
    runFrames(1);
    EXPECT_FALSE(result());
    // The stop event comes even though no text is shown, so a listener waiting for it is not held
    // up.
    EXPECT_EQ(received(PEvent::StopUpdatingCoins).size(), 1u);
}

}  // namespace
}  // namespace ruckmill::test
