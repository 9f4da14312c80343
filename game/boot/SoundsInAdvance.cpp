/*
 * Synthesises sound clips on worker threads and hands them over by folder. start() splits each
 * folder into at most four ranges and launches one async job per range. take() joins a folder's
 * pieces in launch order, waiting where needed, or makes the clips on the calling thread when it
 * finds no job left for them.
 */
#include "game/boot/SoundsInAdvance.h"

#include <algorithm>

#include "content/sound/SoundContent.h"

namespace ruckmill {

namespace {

constexpr std::size_t PIECES_PER_FOLDER = 4;

std::vector<eng::AudioClipData> toAudioClips(std::vector<content::SoundClip> made) {
    std::vector<eng::AudioClipData> clips;
    clips.reserve(made.size());
    for (content::SoundClip& c : made)
        clips.push_back({std::move(c.path), std::move(c.samples), content::kSoundSampleRate});
    return clips;
}

}  // namespace

void SoundsInAdvance::start() {
    jobs_.clear();
    // The clips depend on nothing but their own tables and seeds, so the threads' timing cannot change them.
    for (const std::string& folder : content::soundFolders()) {
        const std::size_t count = content::soundFolderClipCount(folder);
        const std::size_t pieces = std::clamp<std::size_t>(count, 1, PIECES_PER_FOLDER);
        for (std::size_t p = 0; p < pieces; ++p) {
            // Integer bounds leave no gap or overlap: 10 clips in 4 pieces give 0-2, 2-5, 5-7 and
            // 7-10, each end excluded.
            const std::size_t begin = count * p / pieces, end = count * (p + 1) / pieces;
            jobs_.push_back({folder, std::async(std::launch::async, [folder, begin, end] {
                                 return toAudioClips(content::makeSoundFolderClips(folder, begin, end));
                             })});
        }
    }
}

std::vector<eng::AudioClipData> SoundsInAdvance::take(std::string_view folder) {
    std::vector<eng::AudioClipData> clips;
    bool found = false;
    for (Job& job : jobs_) {
        // get() leaves a future invalid, so a second take() of the same folder skips its jobs and
        // synthesises again.
        if (job.folder != folder || !job.clips.valid()) continue;
        found = true;
        std::vector<eng::AudioClipData> piece = job.clips.get();
        std::move(piece.begin(), piece.end(), std::back_inserter(clips));
    }
    if (!found) clips = toAudioClips(content::makeSoundFolder(folder));
    return clips;
}

}  // namespace ruckmill
