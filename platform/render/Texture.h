// Textures: RGBA8 pixels (rows from the bottom), size, wrap and filter; a version tells backends to upload again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace eng {

enum class TextureWrap { Repeat = 0, Clamp = 1 };
enum class TextureFilter { Point = 0, Bilinear = 1 };

class Texture {
public:
    // A size outside 1..8192 is refused with a warning and becomes 1 x 1.
    Texture(int width, int height, Color fill = {1, 1, 1, 1});
    // Takes finished RGBA8 rows from the bottom; pixels of the wrong count give a 1 x 1 white texture and a warning.
    static std::shared_ptr<Texture> fromRows(int width, int height, std::vector<uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    uint64_t serial() const { return serial_; }
    uint32_t version() const { return version_; }

    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Bilinear;
    // Added to the level of detail the sampler picks; the image has no smaller levels yet, so for now it
    // only moves the point where minifying starts.
    float mipMapBias = 0.f;

    // Four bytes per pixel, row 0 at the bottom.
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    void setPixel(int x, int y, Color c);
    Color getPixel(int x, int y) const;
    // After writing pixels(): tells backends to upload the image again.
    void apply() { ++version_; }

private:
    int width_;
    int height_;
    uint64_t serial_;
    uint32_t version_ = 1;
    std::vector<uint8_t> pixels_;
};

}  // namespace eng
