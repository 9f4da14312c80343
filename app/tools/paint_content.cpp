// Writes the generated menu atlas and font atlas as PNG files, to look at them.
#include <cstdio>
#include <string>

#include "content/ui/FontBaker.h"
#include "content/ui/MenuAtlas.h"
#include "platform/os/PngFile.h"

int main(int argc, char** argv) {
    std::string folder = argc > 1 ? argv[1] : ".";
    auto atlas = ruckmill::content::paintMenuAtlas();
    bool ok = eng::writePng(folder + "/menu_atlas.png", atlas.width(), atlas.height(), atlas.pixels().data());
    auto font = ruckmill::content::bakeFont(ruckmill::content::FONT_PIXEL_HEIGHT);
    ok = eng::writePng(folder + "/font_atlas.png", font.atlas.width(), font.atlas.height(), font.atlas.pixels().data()) && ok;
    std::printf("%s\n", ok ? "written" : "failed");
    return ok ? 0 : 1;
}
