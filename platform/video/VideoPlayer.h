// Plays one checked local video into a texture, silently: the file is checked again and opened on a worker
// thread, which then decodes a few frames ahead; each frame the player shows the newest frame that is due by
// the engine's real time (so a virtual clock drives it in tests). No frame waits for the worker unless the
// video facility is told to (on the virtual clock it is, so every run shows the same frames).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/app/EngineSystem.h"
#include "platform/scene/Event.h"
#include "platform/video/VideoFile.h"

namespace eng {

class Texture;
class VideoSystem;

enum class VideoState { Idle, Preparing, Playing, Ended, Failed };

class VideoPlayer {
public:
    VideoPlayer();
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // Starts preparing the file (a playing one is dropped); playback starts on the frame it is prepared.
    void play(const std::string& path, const VideoLimits& limits = {});
    // Drops the video at once; no event is raised.
    void stop();
    // A paused video keeps its frame and its time left.
    void setPaused(bool paused);
    bool paused() const { return paused_; }

    VideoState state() const { return state_; }
    // Set when the video ended because a frame could not be read or decoded.
    bool endedByError() const { return endedByError_; }
    // Whole seconds left: -1 until prepared, then floor(length - time played), 0 once ended.
    int timeLeft() const;
    double length() const { return info_.seconds; }
    double position() const { return position_; }
    const VideoInfo& info() const { return info_; }
    // Frames shown so far (a frame that was due together with a later one is skipped, not counted).
    int framesShown() const { return framesShown_; }
    // The picture, made when the video is prepared (none before); it keeps the last frame after the end.
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    Event<> onPrepared;
    Event<> onEnded;   // the end reached, or a frame that could not be decoded
    Event<> onFailed;  // the file was refused or could not be opened; nothing is shown

    // Called by the video facility once a frame.
    void update(bool waitForFrames);

private:
    struct Worker;
    void finish(bool byError);

    friend class VideoSystem;
    std::unique_ptr<Worker> worker_;
    std::shared_ptr<bool> alive_;
    VideoSystem* system_ = nullptr;
    std::string path_;
    VideoState state_ = VideoState::Idle;
    VideoInfo info_;
    std::shared_ptr<Texture> texture_;
    double startedAt_ = 0.0;
    double pausedAt_ = 0.0;
    double pausedFor_ = 0.0;
    double position_ = 0.0;
    double lastShownAt_ = 0.0;
    int framesShown_ = 0;
    bool paused_ = false;
    bool endedByError_ = false;
};

// Steps every live player once a frame, after the scene's late updates and before drawing.
class VideoSystem : public EngineSystem {
public:
    static VideoSystem& get();
    ~VideoSystem() override;

    VideoSystem();
    // When set, a player whose next frame is not decoded yet waits for it, so that a virtual clock shows the
    // same frames on every run: on by default on the virtual clock, off on the wall clock.
    bool waitForFrames = false;

    void lateFrame() override;
    void add(VideoPlayer* player);
    void remove(VideoPlayer* player);

private:
    std::vector<VideoPlayer*> players_;
};

}  // namespace eng
