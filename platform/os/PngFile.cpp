/*
 * Encodes into a temporary file beside the target and renames it into place, so a failed write
 * leaves the file already at the path untouched.
 */
#include "platform/os/PngFile.h"

#include <cstdio>

#include "platform/os/Log.h"

#include <stb_image_write.h>

namespace eng {

bool writePng(const std::string& path, int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return false;
    std::string temp = path + ".tmp";
    // Rows are packed without padding: a picture 10 pixels wide has a stride of 40 bytes.
    if (!stbi_write_png(temp.c_str(), width, height, 4, rgba, width * 4)) {
        Log::warning("cannot write picture '", path, "'");
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        Log::warning("cannot move picture into place at '", path, "'");
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
