// The fixed table of menu-atlas frames by id.
#pragma once

#include <array>

#include "ui/sprite/Q2DSpriteFrame.h"

namespace ruckmill {

class Q2DSpriteFrames {
public:
    static constexpr int DiscBackground = 1;
    static constexpr int DiscOrnament = 2;
    static constexpr int DiscWingLeft = 3;
    static constexpr int DiscWingRight = 4;
    static constexpr int DiscButtonLeaderboards = 5;
    static constexpr int DiscButtonAchievements = 6;
    static constexpr int BackgroundSolid = 9;
    static constexpr int BackgroundSunshine = 10;
    static constexpr int MenuLogo = 12;
    static constexpr int ScreenBorder = 14;
    static constexpr int PauseMiniButton = 15;
    static constexpr int BackMiniButton = 16;
    static constexpr int PlayButton = 17;
    static constexpr int RestartButton = 18;
    static constexpr int QuitButton = 19;
    static constexpr int PlayMiniButton = 21;
    static constexpr int CloseButton = 22;
    static constexpr int ButtonSoundOn = 23;
    static constexpr int ButtonSoundOff = 24;
    static constexpr int VisitFacebook = 26;
    static constexpr int VisitMoreGames = 27;
    static constexpr int StickerHighscore = 40;
    static constexpr int MoveJoystick = 53;
    static constexpr int AttackButton = 54;
    static constexpr int TabSelected = 65;
    static constexpr int TabDeselected = 66;
    static constexpr int GSignIn = 71;
    static constexpr int GPGSButton = 72;
    static constexpr int FRAME_COUNT = 100;

    static void setFrames();
    // A copy of the entry; ids outside the table read as an all-zero frame.
    static Q2DSpriteFrame getFrame(int frame);
    static void setFrame(int id, Q2DSpriteFrame frame);

    struct Named {
        int id;
        const char* name;
    };
    // Every frame the game uses, for content that paints the atlas.
    static const std::array<Named, 28>& usedFrames();

private:
    static inline std::array<Q2DSpriteFrame, FRAME_COUNT> m_frames{};
};

}  // namespace ruckmill
