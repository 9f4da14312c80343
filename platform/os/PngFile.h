// Writes an RGBA picture (rows from the top) as a PNG file, through a temporary file and a rename.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

bool writePng(const std::string& path, int width, int height, const uint8_t* rgba);

}  // namespace eng
