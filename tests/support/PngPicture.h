// A PNG written by a drawing test, read back to look at its pixels (from the bottom left, as the engine counts).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "stb_image.h"

namespace eng::test {

struct PngPicture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;

    // Outside the picture reads as transparent black.
    Color at(int x, int yFromBottom) const {
        int y = h - 1 - yFromBottom;
        if (x < 0 || y < 0 || x >= w || y >= h) return {0, 0, 0, 0};
        const uint8_t* q = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        return {q[0] / 255.f, q[1] / 255.f, q[2] / 255.f, q[3] / 255.f};
    }
    Color at(Vector3 screen) const { return at(static_cast<int>(screen.x), static_cast<int>(screen.y)); }

    static PngPicture load(const std::string& path) {
        PngPicture p;
        int comp = 0;
        unsigned char* data = stbi_load(path.c_str(), &p.w, &p.h, &comp, 4);
        if (data) {
            p.rgba.assign(data, data + static_cast<size_t>(p.w) * p.h * 4);
            stbi_image_free(data);
        }
        return p;
    }
};

}  // namespace eng::test
