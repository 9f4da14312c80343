// Clips come from a folder source (content made by code, or anything else that lists a folder's clips);
// the loader puts them into the facility and builds the library's items from their names.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioController.h"

namespace eng {

struct AudioClipData {
    std::string name;  // "Debris-1"; a leading "Folder/" is dropped
    std::vector<int16_t> samples;
    int sampleRate = AUDIO_SAMPLE_RATE;
};

// The clips of one folder, in its load order; an unknown folder gives none.
using AudioFolderSource = std::function<std::vector<AudioClipData>(std::string_view folder)>;

// One folder into a category by the naming rules; the clips are named "Folder/Name" in the facility.
// Returns how many clips were loaded.
int loadAudioFolder(AudioController& controller, AudioCategory& category, std::string_view folder,
                    const AudioFolderSource& source);

// Each folder into a category of its own name; then, when `withOptional`, the folder's "-optional"
// companion into the same category.
int loadAudioFolders(AudioController& controller, const std::vector<std::string>& folders, bool withOptional,
                     const AudioFolderSource& source);

}  // namespace eng
