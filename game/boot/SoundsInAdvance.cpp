#include "game/boot/SoundsInAdvance.h"

#include <algorithm>
#include <numeric>

#include "content/sound/SoundContent.h"
#include "content/sound/SoundTable.h"
#include "platform/os/AllocationCounter.h"

namespace ruckmill {

namespace {

// Enough to finish well before the loading chain asks, few enough to leave the frame thread its core.
constexpr unsigned MAX_WORKERS = 4;

std::vector<eng::AudioClipData> toAudioClips(std::vector<content::SoundClip> made) {
    std::vector<eng::AudioClipData> clips;
    clips.reserve(made.size());
    for (content::SoundClip& c : made)
        clips.push_back({std::move(c.path), std::move(c.samples), content::kSoundSampleRate});
    return clips;
}

}  // namespace

SoundsInAdvance::~SoundsInAdvance() { stop(); }

void SoundsInAdvance::stop() {
    stopping_ = true;
    for (std::thread& t : workers_) t.join();
    workers_.clear();
}

void SoundsInAdvance::start() {
    stop();
    const std::vector<content::SoundRow>& rows = content::soundTable();
    slots_.clear();
    slots_.reserve(rows.size());
    for (const content::SoundRow& row : rows)
        slots_.push_back({row.folder, row.folder + "/" + row.name, {}, false, false});
    // A clip's length stands for its cost; the clips depend on nothing but their own rows and seeds, so
    // neither this order nor the threads' timing can change them.
    order_.resize(rows.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::size_t a, std::size_t b) { return rows[a].samples > rows[b].samples; });
    next_ = 0;
    stopping_ = false;
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, MAX_WORKERS);
    for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { work(); });
}

void SoundsInAdvance::work() {
    // Its allocations belong to no frame.
    eng::AllocationCounter::ignoreThisThread();
    const std::vector<content::SoundRow>& rows = content::soundTable();
    while (!stopping_) {
        const std::size_t n = next_.fetch_add(1);
        if (n >= order_.size()) return;
        const std::size_t index = order_[n];
        std::vector<std::int16_t> samples = content::renderSoundRow(rows[index]);
        {
            std::lock_guard lock(mutex_);
            slots_[index].samples = std::move(samples);
            slots_[index].made = true;
        }
        madeOne_.notify_all();
    }
}

std::vector<eng::AudioClipData> SoundsInAdvance::take(std::string_view folder) {
    std::vector<eng::AudioClipData> clips;
    bool found = false;
    std::unique_lock lock(mutex_);
    for (Slot& slot : slots_) {
        if (slot.folder != folder || slot.taken) continue;
        madeOne_.wait(lock, [&] { return slot.made; });
        found = true;
        slot.taken = true;
        clips.push_back({slot.path, std::move(slot.samples), content::kSoundSampleRate});
    }
    lock.unlock();
    if (!found) clips = toAudioClips(content::makeSoundFolder(folder));
    return clips;
}

}  // namespace ruckmill
