// Mono 16-bit PCM as a WAV file's bytes, to listen to a clip outside the game.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ruckmill::content {

std::vector<std::uint8_t> encodeWav(std::span<const std::int16_t> samples, int sampleRate);

}  // namespace ruckmill::content
