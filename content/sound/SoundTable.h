// The rows behind the sound folders: every clip the game plays, where it lives and how it is made.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/sound/Synth.h"

namespace ruckmill::content {

struct SoundRow {
    std::string folder;  // "Ingame", or "Ingame-optional" for clips loaded above the lowest tier
    std::string name;    // the clip's name, which the loader turns into an item id
    int samples;         // the intended length
    float peak;          // loudest sample as a fraction of full scale: the clip's volume in the mix
    std::function<void(synth::Clip&)> make;
};

const std::vector<SoundRow>& soundTable();

// Loops are the "-loop" clips and everything in the music folder (and its optional folder).
bool soundRowLoops(const SoundRow& row);

// Synthesises one row: the same samples on every call.
std::vector<std::int16_t> renderSoundRow(const SoundRow& row);

}  // namespace ruckmill::content
