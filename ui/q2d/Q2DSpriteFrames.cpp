/*
 * Keeps an in-memory table that maps image ids to pixel rectangles in the menu atlas. setFrames
 * copies the constant rows into m_frames and has to run before getFrame returns anything but empty
 * frames for those ids. Single entries can be replaced afterwards through setFrame, and a later
 * setFrames puts the listed ones back. usedFrames is a separate list of ids and names that does
 * not read the table.
 */
#include "ui/q2d/Q2DSpriteFrames.h"

namespace ruckmill {

namespace {
// Field order matches the arguments setFrames passes on: left, top, width, height after the id.
struct Row {
    int id, x, y, w, h;
};
// The ids have gaps (7 and 8 have no row), so a row's place in this list is not its id.
// DiscBackground, for example, starts at x 928 with width 408 and so ends at x 1336.
constexpr Row FRAMES[] = {
    {Q2DSpriteFrames::DiscBackground, 928, 424, 408, 156},
    {Q2DSpriteFrames::DiscOrnament, 0, 524, 484, 500},
    {Q2DSpriteFrames::DiscWingLeft, 0, 319, 463, 204},
    {Q2DSpriteFrames::DiscWingRight, 473, 319, 463, 204},
    {Q2DSpriteFrames::DiscButtonLeaderboards, 741, 532, 121, 67},
    {Q2DSpriteFrames::DiscButtonAchievements, 1399, 815, 58, 106},
    {Q2DSpriteFrames::BackgroundSolid, 749, 729, 127, 96},
    {Q2DSpriteFrames::BackgroundSunshine, 1115, 611, 113, 96},
    {Q2DSpriteFrames::MenuLogo, 0, 91, 781, 227},
    {Q2DSpriteFrames::ScreenBorder, 485, 922, 1536, 102},
    {Q2DSpriteFrames::PauseMiniButton, 1458, 866, 55, 55},
    {Q2DSpriteFrames::BackMiniButton, 863, 527, 55, 55},
    {Q2DSpriteFrames::PlayButton, 1103, 815, 104, 106},
    {Q2DSpriteFrames::RestartButton, 998, 711, 104, 106},
    {Q2DSpriteFrames::QuitButton, 1103, 708, 104, 106},
    {Q2DSpriteFrames::PlayMiniButton, 524, 674, 55, 55},
    {Q2DSpriteFrames::CloseButton, 1208, 824, 95, 97},
    {Q2DSpriteFrames::ButtonSoundOn, 1304, 825, 94, 96},
    {Q2DSpriteFrames::ButtonSoundOff, 1304, 728, 93, 96},
    {Q2DSpriteFrames::VisitFacebook, 1337, 481, 371, 99},
    {Q2DSpriteFrames::VisitMoreGames, 1338, 383, 370, 97},
    {Q2DSpriteFrames::StickerHighscore, 616, 588, 124, 108},
    {Q2DSpriteFrames::MoveJoystick, 1521, 581, 343, 340},
    {Q2DSpriteFrames::AttackButton, 618, 697, 129, 128},
    {Q2DSpriteFrames::TabSelected, 1338, 324, 221, 58},
    {Q2DSpriteFrames::TabDeselected, 485, 529, 221, 58},
    {Q2DSpriteFrames::GSignIn, 1970, 1024, 78, 76},
    {Q2DSpriteFrames::GPGSButton, 1890, 1024, 80, 70},
};
}  // namespace

void Q2DSpriteFrames::setFrames() {
    // The id indexes the array without a range check, so each row's id must stay below
    // FRAME_COUNT.
    for (const Row& r : FRAMES) m_frames[r.id] = Q2DSpriteFrame(r.x, r.y, r.w, r.h);
}

Q2DSpriteFrame Q2DSpriteFrames::getFrame(int frame) {
    if (frame < 0 || frame >= FRAME_COUNT) return {};
    return m_frames[frame];
}

// An id outside 0 to 99 is ignored silently, matching the empty frame getFrame gives for it.
void Q2DSpriteFrames::setFrame(int id, Q2DSpriteFrame frame) {
    if (id >= 0 && id < FRAME_COUNT) m_frames[id] = frame;
}

const std::array<Q2DSpriteFrames::Named, 28>& Q2DSpriteFrames::usedFrames() {
    // Built on the first call and kept for the program's life, so callers may hold the reference.
    // The size 28 is part of the type: a new frame needs a row in FRAMES, a row here and a higher
    // count in both declarations.
    static const std::array<Named, 28> names = {{
        {DiscBackground, "DiscBackground"},
        {DiscOrnament, "DiscOrnament"},
        {DiscWingLeft, "DiscWingLeft"},
        {DiscWingRight, "DiscWingRight"},
        {DiscButtonLeaderboards, "DiscButtonLeaderboards"},
        {DiscButtonAchievements, "DiscButtonAchievements"},
        {BackgroundSolid, "BackgroundSolid"},
        {BackgroundSunshine, "BackgroundSunshine"},
        {MenuLogo, "MenuLogo"},
        {ScreenBorder, "ScreenBorder"},
        {PauseMiniButton, "PauseMiniButton"},
        {BackMiniButton, "BackMiniButton"},
        {PlayButton, "PlayButton"},
        {RestartButton, "RestartButton"},
        {QuitButton, "QuitButton"},
        {PlayMiniButton, "PlayMiniButton"},
        {CloseButton, "CloseButton"},
        {ButtonSoundOn, "ButtonSoundOn"},
        {ButtonSoundOff, "ButtonSoundOff"},
        {VisitFacebook, "VisitFacebook"},
        {VisitMoreGames, "VisitMoreGames"},
        {StickerHighscore, "StickerHighscore"},
        {MoveJoystick, "MoveJoystick"},
        {AttackButton, "AttackButton"},
        {TabSelected, "TabSelected"},
        {TabDeselected, "TabDeselected"},
        {GSignIn, "GSignIn"},
        {GPGSButton, "GPGSButton"},
    }};
    return names;
}

}  // namespace ruckmill
