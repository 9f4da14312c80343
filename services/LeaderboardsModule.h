// The best result of the chosen mode as a label beside the menu's disc, and the stamp for a new record.
// Only the records saved on this computer count here; the online leaderboard is the game service's.
#pragma once

#include <string>

#include "core/bus/AbstractModule.h"
#include "ui/q2d/Q2DSprite.h"
#include "ui/q2d/Q2DString.h"

namespace ruckmill {

class LeaderboardsModule : public AbstractModule {
public:
    static constexpr float STAMP_MIN_ANGLE = 20.f;
    static constexpr float STAMP_MAX_ANGLE = 50.f;

    std::string lastShownHighscore = "0";
    eng::Handle<Q2DString> highscoreText;
    eng::Handle<Q2DSprite> highscoreStamp;
    bool prepareFanfare = false;
    bool hiscore = false;

    // The saved record of the core's game mode as the label shows it.
    static std::string buildHiScoreString();

    void start() override;
    void onDestroy() override;
    void handleEvent(const PEventPtr& thisEvent) override;

private:
    void createLabel(FontColor color);
    void removeLabel();

    eng::Routine createLabelLater();
    eng::Routine newRecord();
};

}  // namespace ruckmill
