// The reward lottery, the prize of a completed rewarded advertisement: a slot machine with three rolling
// digits that the player stops one by one with three taps, paying the number shown (1 to 999 coins). A
// fourth tap, or 5 s, closes it. Nothing but the advertisement's success opens it.
#pragma once

#include <array>

#include "core/bus/AbstractModule.h"
#include "platform/scene/GameObject.h"
#include "ui/q2d/Q2DDelegateButton.h"
#include "ui/q2d/Q2DString.h"

namespace ruckmill {

class RewardLotteryModule : public AbstractModule {
public:
    static constexpr const char* SLOT_MACHINE_TEMPLATE = "SlotMachine";
    static constexpr const char* COIN_RAIN_TEMPLATE = "CoinRain";
    static constexpr float ROLL_DELAY = 0.5f;
    static constexpr float ROLL_STEP = 0.02f;
    static constexpr float DING_STEP = 0.3f;
    static constexpr float AUTO_CLOSE_SECONDS = 5.f;
    static constexpr float HIDE_SECONDS = 0.2f;

    // Development runs only: the first menu entry opens a lottery, for looking at it without an advertisement.
    static inline bool developmentOpen = false;

    eng::Handle<Q2DString> rollValueString1;  // hundreds
    eng::Handle<Q2DString> rollValueString2;  // tens
    eng::Handle<Q2DString> rollValueString3;  // units
    eng::Handle<Q2DDelegateButton> invisibleButton;
    eng::Handle<eng::GameObject> slotObject;
    int rewardAmount = 0;
    int state = 0;
    // Kept from one lottery to the next; a reel shows its counter modulo 10.
    int single = 0;
    int tens = 0;
    int hundreds = 0;
    bool rolling = false;

    void onDestroy() override;
    void handleEvent(const PEventPtr& thisEvent) override;

    // A lottery is open from its show until its hide has finished.
    bool isOpen() const { return open_; }
    // The invisible button's action.
    void tap();
    static int dingsFor(int amount) { return (amount + 99) / 100; }

private:
    void show();
    void hide();
    void showDigits();
    void removeTexts();
    eng::Routine rollRoutine();
    eng::Routine dingRoutine(int dings);
    eng::Routine autoCloseRoutine();
    eng::Routine hideRoutine();
    eng::Routine developmentOpenLater();

    bool open_ = false;
    bool autoClosing_ = false;
    bool developmentOpened_ = false;
};

}  // namespace ruckmill
