/*
 * Shows a video in step with the engine's real time while a worker thread decodes it. Playing
 * starts a Worker, which opens the file and keeps a short queue of decoded frames under its mutex;
 * the per-frame update takes those that are due, swaps the newest into the texture and returns
 * used buffers for refilling. Event handlers may stop, restart or destroy the player, so state is
 * settled and locks are released before an event is raised. Dropping the Worker joins its thread.
 */
#include "platform/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/app/Engine.h"
#include "platform/os/Log.h"
#include "platform/render/Texture.h"
#include "platform/time/Time.h"

namespace eng {

namespace {
// Frames decoded ahead: enough to ride out a slow frame, few enough that 1080p stays near 25 MB.
constexpr size_t FRAMES_AHEAD = 3;
}  // namespace

// The decoding thread and what it shares with the player. After construction the fields from
// `opened` to `spare` are touched only under `mutex`. Either `opened` or `failed` is set once;
// after `opened`, `finished` or `broken` marks the last result.
struct VideoPlayer::Worker {
    struct Frame {
        std::vector<uint8_t> rgba;
        double at = 0.0;
    };

    std::mutex mutex;
    std::condition_variable changed;
    bool opened = false;
    bool failed = false;
    bool finished = false;
    bool broken = false;
    bool stopping = false;
    std::string reason;
    VideoInfo info;
    // Decoded frames, in the order the reader delivered them; the player takes from the front.
    std::deque<Frame> ready;
    // Used pixel buffers handed back by the player, so that steady playback need not allocate a
    // picture per frame.
    std::vector<std::vector<uint8_t>> spare;
    std::thread thread;

    Worker(std::string path, VideoLimits limits) {
        // Started in the constructor's body, when every member the thread uses exists. Path and
        // limits are held by value because the caller's may be gone before the thread reads them.
        thread = std::thread([this, p = std::move(path), limits] { run(p, limits); });
    }
    ~Worker() {
        {
            // Set under the mutex so that the thread cannot miss it between testing its condition
            // and going to sleep. The join then waits out any check or decode in progress.
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        thread.join();
    }

    void run(const std::string& path, const VideoLimits& limits) {
        // Checked again here, whoever checked it before: the file may have changed since.
        VideoCheck check = inspectVideoFile(path, limits);
        // The check used up a reader of its own; this one starts at the first frame.
        VideoReader reader;
        std::string why = check.reason;
        // The reader is opened only after a passed check, so `why` keeps the check's reason unless
        // open itself fails.
        const bool ok = check.ok && reader.open(path, limits, why);
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (ok) {
                opened = true;
                info = reader.info();
            } else {
                failed = true;
                reason = why;
            }
        }
        changed.notify_all();
        if (!ok) return;
        for (;;) {
            std::vector<uint8_t> pixels;
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [&] { return stopping || ready.size() < FRAMES_AHEAD; });
                if (stopping) return;
                if (!spare.empty()) {
                    pixels = std::move(spare.back());
                    spare.pop_back();
                }
            }
            double at = 0.0;
            std::string error;
            // Decoding runs without the lock, so the player can look at the queue in the meantime.
            const VideoRead r = reader.read(pixels, at, error);
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (r == VideoRead::Frame)
                    ready.push_back({std::move(pixels), at});
                else if (r == VideoRead::End)
                    finished = true;
                else {
                    broken = true;
                    reason = error;
                }
            }
            changed.notify_all();
            if (r != VideoRead::Frame) return;
        }
    }
};

VideoPlayer::VideoPlayer() : alive_(std::make_shared<bool>(true)) {
    system_ = &VideoSystem::get();
    system_->add(this);
}

// The flag goes down first: an update still on the stack holds a copy of it and learns that the
// player is gone. `system_` is null when the facility was destroyed earlier.
VideoPlayer::~VideoPlayer() {
    *alive_ = false;
    worker_.reset();
    if (system_) system_->remove(this);
}

void VideoPlayer::play(const std::string& path, const VideoLimits& limits) {
    stop();
    path_ = path;
    state_ = VideoState::Preparing;
    worker_ = std::make_unique<Worker>(path, limits);
}

void VideoPlayer::stop() {
    worker_.reset();
    state_ = VideoState::Idle;
    info_ = {};
    texture_.reset();
    position_ = 0.0;
    pausedFor_ = 0.0;
    framesShown_ = 0;
    paused_ = false;
    endedByError_ = false;
}

// Adds up paused time, to be taken off the clock: paused at 5 s and resumed at 8 s adds 3. A
// repeated call returns early, so it cannot move the start of the pause.
void VideoPlayer::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    const double now = Time::realTimeAsDouble();
    if (paused)
        pausedAt_ = now;
    else
        pausedFor_ += now - pausedAt_;
}

// A 10 s video at position 3.2 has 6.8 s left and returns 6. Idle, Preparing and Failed return -1.
int VideoPlayer::timeLeft() const {
    switch (state_) {
        case VideoState::Playing:
            return std::max(0, static_cast<int>(std::floor(info_.seconds - position_)));
        case VideoState::Ended:
            return 0;
        default:
            return -1;
    }
}

// Copies the reason before the worker holding it is destroyed. The event comes last, so a handler
// sees the Ended state and may play another file.
void VideoPlayer::finish(bool byError) {
    std::string reason;
    if (worker_) {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        reason = worker_->reason;
    }
    worker_.reset();
    state_ = VideoState::Ended;
    endedByError_ = byError;
    if (byError)
        Log::warning("video: '", path_, "' ended early: ", reason);
    else
        position_ = info_.seconds;
    onEnded.raise();
}

void VideoPlayer::update(bool waitForFrames) {
    if (!worker_) return;
    // This copy outlives the player, so it can still be read after a handler has destroyed it.
    std::shared_ptr<bool> alive = alive_;
    if (state_ == VideoState::Preparing) {
        std::unique_lock<std::mutex> lock(worker_->mutex);
        if (waitForFrames) worker_->changed.wait(lock, [&] { return worker_->opened || worker_->failed; });
        if (worker_->failed) {
            const std::string reason = worker_->reason;
            // The worker's destructor locks this same mutex and then destroys it, so the lock must
            // be released first.
            lock.unlock();
            worker_.reset();
            state_ = VideoState::Failed;
            Log::warning("video: refused '", path_, "': ", reason);
            onFailed.raise();
            return;
        }
        if (!worker_->opened) return;
        info_ = worker_->info;
        // Released before onPrepared is raised, because a handler that calls stop needs this
        // mutex.
        lock.unlock();
        texture_ = std::make_shared<Texture>(info_.width, info_.height, Color{0, 0, 0, 1});
        texture_->wrap = TextureWrap::Clamp;
        state_ = VideoState::Playing;
        // The clock starts here, not in play, so preparation takes nothing off the video.
        startedAt_ = Time::realTimeAsDouble();
        pausedFor_ = 0.0;
        position_ = 0.0;
        lastShownAt_ = 0.0;
        onPrepared.raise();
        // The flag is tested first, since no member may be read once the handler has destroyed the
        // player. A handler may also have stopped it or started another file.
        if (!*alive || state_ != VideoState::Playing || !worker_) return;
    }
    if (state_ != VideoState::Playing || paused_) return;
    // Started at 100 s with 2 s paused, a clock at 107 s gives position 5.
    position_ = std::clamp(Time::realTimeAsDouble() - startedAt_ - pausedFor_, 0.0, info_.seconds);

    Worker& w = *worker_;
    std::unique_lock<std::mutex> lock(w.mutex);
    bool shown = false;
    Worker::Frame due;
    // Takes every queued frame that is due and keeps the last: at position 0.1, frames at 0.03 and
    // 0.07 give way to one at 0.1. The tiny margin absorbs rounding.
    for (;;) {
        if (waitForFrames) w.changed.wait(lock, [&] { return !w.ready.empty() || w.finished || w.broken; });
        if (w.ready.empty() || w.ready.front().at > position_ + 1e-9) break;
        if (shown) w.spare.push_back(std::move(due.rgba));
        due = std::move(w.ready.front());
        lastShownAt_ = due.at;
        w.ready.pop_front();
        shown = true;
    }
    if (shown) {
        // The texture takes the decoded buffer and hands its old one back to the worker: no copy.
        std::swap(texture_->pixels(), due.rgba);
        texture_->apply();
        w.spare.push_back(std::move(due.rgba));
        ++framesShown_;
    }
    const bool drained = w.ready.empty();
    // A bad picture ends the video when it would have been due, so the last good one gets its time.
    const double step = info_.frames > 0 ? info_.seconds / static_cast<double>(info_.frames) : 0.0;
    // With 30 frames in 1 s and the last good one at 0.5 s, the video ends at about 0.533 s.
    const bool broken = w.broken && drained && position_ + 1e-9 >= lastShownAt_ + step;
    // The decoder finishes ahead of playback, so the last frame stays up until the full length has
    // passed.
    const bool done = w.finished && drained && position_ >= info_.seconds;
    // Must come before finish, which locks the same mutex and destroys the worker.
    lock.unlock();
    if (shown) w.changed.notify_all();
    if (broken || done) finish(broken);
}

VideoSystem& VideoSystem::get() { return Engine::current().facility<VideoSystem>(); }

VideoSystem::VideoSystem() : waitForFrames(Engine::current().virtualClock() != nullptr) {}

// Players may outlive the facility; clearing their pointer keeps their destructors from calling
// remove on it.
VideoSystem::~VideoSystem() {
    for (VideoPlayer* p : players_) p->system_ = nullptr;
}

void VideoSystem::add(VideoPlayer* player) { players_.push_back(player); }

void VideoSystem::remove(VideoPlayer* player) {
    players_.erase(std::remove(players_.begin(), players_.end(), player), players_.end());
}

void VideoSystem::lateFrame() {
    // Over a copy: a handler may destroy a player, or make one.
    std::vector<VideoPlayer*> players = players_;
    // Each pointer is looked up in the live list before it is used, so a destroyed player is
    // skipped; one added during the loop gets its first step next frame.
    for (VideoPlayer* p : players)
        if (std::find(players_.begin(), players_.end(), p) != players_.end()) p->update(waitForFrames);
}

}  // namespace eng
