// The bitmap font's colour rows and alignments; the bus's text payloads carry them, so they live below the font.
#pragma once

namespace ruckmill {

enum class FontColor : int { Silver = 0, Gold = 1, Epic = 2 };

enum class FAlign : int { LEFT = 0, RIGHT = 1, TOP = 2, BOTTOM = 3, CENTER = 4 };

}  // namespace ruckmill
