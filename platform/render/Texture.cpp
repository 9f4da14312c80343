/*
 * Keeps an image as one byte array whose length matches width times height times four, starting
 * from a fill colour or from finished rows. Bad sizes fall back to a single pixel, so there is
 * always one to read. Colours are floats outside and bytes inside, converted on each access.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/os/Log.h"

namespace eng {
namespace {
// Atomic, so textures made on different threads still get distinct serials.
std::atomic<uint64_t> g_nextSerial{1};
constexpr int MAX_TEXTURE_SIZE = 8192;

// Clamps before scaling, then rounds to nearest: 0.5 gives 127.5 and is stored as 128, so it reads
// back as about 0.502.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

Texture::Texture(int width, int height, Color fill) : width_(width), height_(height), serial_(g_nextSerial++) {
    if (width < 1 || height < 1 || width > MAX_TEXTURE_SIZE || height > MAX_TEXTURE_SIZE) {
        Log::warning("texture size ", width, "x", height, " is out of range; using 1x1");
        width_ = height_ = 1;
    }
    // One colour's bytes, copied: converting each pixel's floats again made filling a large canvas slow.
    const uint8_t bytes[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
    const size_t count = static_cast<size_t>(width_) * height_;
    pixels_.resize(count * 4);
    for (size_t i = 0; i < count; ++i) std::memcpy(&pixels_[i * 4], bytes, 4);
}

std::shared_ptr<Texture> Texture::fromRows(int width, int height, std::vector<uint8_t> rgba) {
    const bool sizeOk = width >= 1 && height >= 1 && width <= MAX_TEXTURE_SIZE && height <= MAX_TEXTURE_SIZE;
    if (!sizeOk || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::warning("texture of ", width, "x", height, " with ", rgba.size(), " bytes is malformed; using 1x1");
        return std::make_shared<Texture>(1, 1);
    }
    // A 1 x 1 start, so no pass fills pixels that are replaced at once.
    auto t = std::make_shared<Texture>(1, 1);
    // The serial drawn by the 1 x 1 start stays with the texture.
    t->width_ = width;
    t->height_ = height;
    t->pixels_ = std::move(rgba);
    return t;
}

// Writes outside the image are dropped. The version is not raised here, so call apply() once after
// a batch of changes to an uploaded texture.
void Texture::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

Color Texture::getPixel(int x, int y) const {
    // Reads outside take the nearest edge pixel, whatever the wrap mode says.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

}  // namespace eng
