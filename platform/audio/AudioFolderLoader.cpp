/*
 * Pulls a folder's clips from the source function, stores each one in AudioSystem, then hands the
 * ids with their bare names to the controller, which builds the items.
 */
#include "platform/audio/AudioFolderLoader.h"

#include <utility>

#include "platform/os/Log.h"

namespace eng {

int loadAudioFolder(AudioController& controller, AudioCategory& category, std::string_view folder,
                    const AudioFolderSource& source) {
    if (!source) return 0;
    std::vector<AudioClipData> clips = source(folder);
    std::vector<NamedClip> named;
    named.reserve(clips.size());
    AudioSystem& audio = AudioSystem::get();
    for (AudioClipData& c : clips) {
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name stays;
        // "Sfx/Debris-1" becomes "Debris-1", and "Sfx/" ends up empty and is skipped below.
        std::string name = c.name.substr(c.name.rfind('/') + 1);
        if (name.empty()) {
            Log::warning("audio: a clip of folder '", folder, "' has no name; skipped");
            continue;
        }
        AudioClipId id = audio.loadClip(std::string(folder) + "/" + name, std::move(c.samples), c.sampleRate);
        if (id != NO_AUDIO_CLIP) named.push_back({std::move(name), id});
    }
    controller.addClipsByName(category, named);
    // Counts stored clips, not items: "Hit-1" and "Hit-2" join one item "Hit" but add 2.
    return static_cast<int>(named.size());
}

int loadAudioFolders(AudioController& controller, const std::vector<std::string>& folders, bool withOptional,
                     const AudioFolderSource& source) {
    int loaded = 0;
    for (const std::string& f : folders) {
        AudioCategory& category = controller.category(f);
        loaded += loadAudioFolder(controller, category, f, source);
        if (withOptional) loaded += loadAudioFolder(controller, category, f + "-optional", source);
    }
    return loaded;
}

}  // namespace eng
