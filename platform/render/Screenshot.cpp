/*
 * Checks the pixel buffer, encodes it to a temporary file beside the target, then renames that
 * into place, so a failed encode leaves an existing picture untouched. Each failure is logged and
 * returns false.
 */
#include "platform/render/Screenshot.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/os/Log.h"
#include "stb_image_write.h"

namespace eng {

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    size_t stride = static_cast<size_t>(width) * 4;
    if (width <= 0 || height <= 0 || rgba.size() < stride * static_cast<size_t>(height)) {
        Log::warning("screenshot '", path, "': no pixels to write");
        return false;
    }
    std::string temp = path + ".tmp";
    // A negative stride from the last row writes the image top row first, as PNG wants.
    const uint8_t* lastRow = rgba.data() + stride * static_cast<size_t>(height - 1);
    // For 4 x 3 pixels the stride is 16, so rows are read from bytes 32, 16 and 0.
    if (!stbi_write_png(temp.c_str(), width, height, 4, lastRow, -static_cast<int>(stride))) {
        Log::warning("screenshot '", path, "' could not be written");
        std::remove(temp.c_str());
        return false;
    }
    // With an error code the rename reports failure here instead of throwing.
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Log::warning("screenshot '", path, "' could not replace the old file: ", ec.message());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
