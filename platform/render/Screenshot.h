// PNG files from a frame's pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// RGBA rows from the bottom (as read back from the frame); written through a temporary file and a rename.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbaBottomUp);

}  // namespace eng
