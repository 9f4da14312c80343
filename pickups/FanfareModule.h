// Orders the menu's result sequence after a round (the coin roll from the fifth round on, the score roll,
// then the fanfare with the round's highest fanfare parameter) and places the fanfare's 3D decoration.
#pragma once

#include <cstdint>

#include "core/bus/AbstractModule.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

class FanfareModule : public AbstractModule {
public:
    static constexpr const char* POST_IT_TEMPLATE = "PostIt";
    static constexpr const char* COIN_RAIN_TEMPLATE = "CoinRain";
    static constexpr float START_DELAY = 1.f;
    static constexpr float SCORES_AFTER_COINS_DELAY = 1.f;
    static constexpr float FANFARE_DELAY = 0.5f;
    // From this many rounds on the coins roll before the score.
    static constexpr int32_t COINS_FIRST_AFTER_ROUNDS = 4;

    int32_t fanfareParameter = 0;
    bool prepareFanfare = false;
    eng::Handle<eng::GameObject> postiteffectobject;

    void onDestroy() override;
    void handleEvent(const PEventPtr& thisEvent) override;

private:
    void removeDecoration();
    void placeDecoration(int32_t parameter);

    // The score roll's end is taken once a menu visit: one fanfare, one decoration.
    bool scoreRollEnded_ = false;
};

}  // namespace ruckmill
