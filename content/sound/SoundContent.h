// The game's sounds, made by code: each folder's clips, synthesised on request.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ruckmill::content {

struct SoundClip {
    std::string path;                   // "Ingame/Debris-1"
    std::vector<std::int16_t> samples;  // mono, kSoundSampleRate
};

inline constexpr int kSoundSampleRate = 44100;

// The clip the chain saw's engine sound source plays (its pitch and volume glide in the sound layer).
inline constexpr std::string_view kChainSawEngineClip = "Ingame/ChainSawEngine-loop";

// "Avatar", "Ingame", "Menu", "Music", "Music2", then the optional folders that hold clips ("Ingame-optional").
std::vector<std::string> soundFolders();
// The folder's clips in a fixed order; an optional folder without clips gives none, an unknown folder
// logs one line and gives none.
std::vector<SoundClip> makeSoundFolder(std::string_view folder);
// The same in pieces, for making them side by side: the folder's clip count, and the clips [begin, end) of its
// fixed order (so the pieces in turn are the whole folder).
std::size_t soundFolderClipCount(std::string_view folder);
std::vector<SoundClip> makeSoundFolderClips(std::string_view folder, std::size_t begin, std::size_t end);

}  // namespace ruckmill::content
