#include "game/boot/FinalScoreLine.h"

#include "core/Hubward.h"
#include "menus/CoinModule.h"
#include "pickups/ScoreModule.h"
#include "platform/scene/GameObject.h"
#include "round/GameModule.h"

namespace ruckmill {

void FinalScoreLine::awake() {
    GameModule::gameEnded.removeThenAdd(this, &FinalScoreLine::onGameEnded);
    GameModule::exitGame.removeThenAdd(this, &FinalScoreLine::onExitGame);
}

void FinalScoreLine::update() {
    // A roll steps every frame and the fanfare's starts after half a second at 0: a second and a half unchanged
    // is its end.
    constexpr int STILL_FRAMES = 90;
    if (!out) return;
    eng::GameObject* core = Hubward::sceneObjectInstance();
    const ScoreModule* scores = core ? core->getComponent<ScoreModule>() : nullptr;
    Q2DString* shown = scores ? scores->resultScoreUIText.get() : nullptr;
    if (!shown) {
        result_.reset();
        return;
    }
    if (shown != result_.get() || shown->getText() != resultText_) {
        result_ = shown;
        resultText_ = shown->getText();
        resultStill_ = 0;
        return;
    }
    if (++resultStill_ == STILL_FRAMES) *out << "menu result: " << resultText_ << std::endl;
}

void FinalScoreLine::onDestroy() {
    GameModule::gameEnded.remove(this, &FinalScoreLine::onGameEnded);
    GameModule::exitGame.remove(this, &FinalScoreLine::onExitGame);
}

void FinalScoreLine::onGameEnded() { print(); }

void FinalScoreLine::onExitGame() {
    // A round left from the pause screen has had no end of its own; after it the next round may print.
    print();
    printed_ = false;
    // By now the wallet has banked the round (at its end) or forfeited it (left from the pause screen).
    eng::GameObject* core = Hubward::sceneObjectInstance();
    const CoinModule* wallet = core ? core->getComponent<CoinModule>() : nullptr;
    if (out) *out << "coins banked: " << (wallet && wallet->roundBanked ? wallet->currentGameCoins : 0) << std::endl;
}

void FinalScoreLine::print() {
    if (printed_ || !out) return;
    printed_ = true;
    eng::GameObject* core = Hubward::sceneObjectInstance();
    const ScoreModule* scores = core ? core->getComponent<ScoreModule>() : nullptr;
    // Flushed at once: a window run may be closed long before its output would be.
    *out << "final score: " << (scores ? scores->score : 0) << std::endl;
}

}  // namespace ruckmill
