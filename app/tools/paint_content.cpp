// Writes the generated menu atlas and font atlas as PNG files, to look at them.
#include <cstdio>
#include <string>

#include "content/paint/CanvasTexture.h"
#include "content/ui/FontBaker.h"
#include "content/ui/MenuAtlas.h"
#include "platform/render/Screenshot.h"

int main(int argc, char** argv) {
    std::string folder = argc > 1 ? argv[1] : ".";
    using namespace ruckmill::content;
    auto atlas = toTexture(paintMenuAtlas(), eng::TextureWrap::Repeat);
    bool ok = eng::writePng(folder + "/menu_atlas.png", atlas->width(), atlas->height(), atlas->pixels());
    auto font = toTexture(bakeFont(FONT_PIXEL_HEIGHT).atlas, eng::TextureWrap::Clamp);
    ok = eng::writePng(folder + "/font_atlas.png", font->width(), font->height(), font->pixels()) && ok;
    std::printf("%s\n", ok ? "written" : "failed");
    return ok ? 0 : 1;
}
