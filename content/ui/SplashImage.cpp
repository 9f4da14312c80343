/*
 * Paints the splash in layers from back to front, with all measures taken as fractions of the
 * width or height so that one routine serves both picture sizes.
 */
#include "content/ui/SplashImage.h"

#include <memory>

#include "platform/text/FontRasterizer.h"

namespace ruckmill::content {

Canvas paintSplash(int width, int height) {
    Canvas c(width, height);
    float w = static_cast<float>(width), h = static_cast<float>(height);
    c.fillVerticalGradient(0, 0, w, h, rgb(40, 52, 92), rgb(14, 18, 34));
    std::unique_ptr<eng::FontRasterizer> font = eng::FontRasterizer::open(eng::FontRasterizer::defaultFontPath());
    c.fillRoundedRect(w * 0.18f, h * 0.36f, w * 0.64f, h * 0.28f, h * 0.06f, rgb(250, 150, 40));
    // The dark copy goes first, offset by about 1% of the height, so it shows as a shadow behind
    // the light copy.
    c.drawText(font.get(), "RUCKMILL", w * 0.5f + h * 0.01f, h * 0.5f + h * 0.012f, h * 0.17f, rgb(14, 18, 32));
    c.drawText(font.get(), "RUCKMILL", w * 0.5f, h * 0.5f, h * 0.17f, rgb(245, 245, 240));
    return c;
}

}  // namespace ruckmill::content
