/*
 * Checks the intro clip choice as a plain function of boot count and screen size, with no engine
 * running.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/boot/SplashModule.h"

namespace ruckmill {
namespace {

TEST(IntroMovieChoiceTest, TheFirstBootsPickTheClipByTheLongerSideAndLaterBootsNone) {
    struct Case {
        int boots, width, height;
        std::string file;
    };
    const std::string small = SplashModule::INTRO_MOVIE_SMALL, large = SplashModule::INTRO_MOVIE_LARGE;
    // 600x1023 and 720x1280 are portrait, so height decides there; 1023 still gives the small
    // clip, 1024 the large one.
    const Case cases[] = {
        {0, 800, 480, small},  {1, 1023, 600, small},  {1, 600, 1023, small}, {1, 1024, 600, large},
        {1, 720, 1280, large}, {0, 1920, 1080, large}, {2, 1280, 720, ""},    {9, 800, 480, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplashModule::introMovieFile(c.boots, c.width, c.height), c.file)
            << c.boots << " boots, " << c.width << "x" << c.height;
}

}  // namespace
}  // namespace ruckmill
