// The clip-based animation of an object: named clips played, cross-faded and queued, evaluated once per frame
// in the late step onto the object's descendants by path.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace eng {

class GameObject;

class Animation : public Component {
public:
    static constexpr float DEFAULT_FADE_LENGTH = 0.3f;

    // A clip under its own name, or under another; a second clip of the same name replaces the first.
    void addClip(std::shared_ptr<const AnimationClip> clip);
    void addClip(std::shared_ptr<const AnimationClip> clip, std::string name);
    bool hasClip(std::string_view name) const { return findState(name) != nullptr; }
    // Valid while this animation lives; keep the animation's handle and the clip name across frames.
    AnimationState* state(std::string_view name);
    int stateCount() const { return static_cast<int>(states_.size()); }
    AnimationState& stateAt(int index) { return *states_[static_cast<size_t>(index)]; }
    float clipLength(std::string_view name) const;

    // Sets every state's wrap mode, and the mode of clips added later whose own mode is Default.
    void setWrapMode(WrapMode mode);
    WrapMode wrapMode() const { return wrapMode_; }

    // Stops the other clips and plays this one at full weight; a clip already playing restarts only if asked.
    bool play(std::string_view name, bool restartIfPlaying = true);
    // Fades this clip in and the others out over the fade length; the others stop when faded out.
    bool crossFade(std::string_view name, float fadeLength = DEFAULT_FADE_LENGTH);
    // Starts the clip once every playing clip has completed (looping clips never do).
    bool playQueued(std::string_view name);
    bool crossFadeQueued(std::string_view name, float fadeLength = DEFAULT_FADE_LENGTH);
    void stop();
    void stop(std::string_view name);
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    int queuedCount() const { return static_cast<int>(queue_.size()); }

    // Path lookups are made again on the next evaluation (after the animated tree changed shape).
    void rebind() { bindingsDirty_ = true; }
    // Advances every playing clip by dt seconds of game time and writes the blended pose.
    void evaluate(float dt);

    void onEnable() override;
    void onDisable() override;

private:
    struct Channel {
        Handle<GameObject> object;
        Handle<Component> colorTarget;
        CurveTarget target;
        Vector4 sum;
        float weight;
    };
    struct Queued {
        int state;
        float fadeLength;  // 0: play at once
    };

    AnimationState* findState(std::string_view name) const;
    int indexOf(std::string_view name) const;
    AnimationState* require(std::string_view name, const char* what);
    WrapMode effectiveWrap(const AnimationState& s) const;
    void startState(AnimationState& s);
    void stopState(AnimationState& s);
    bool isDone(const AnimationState& s) const;
    void startQueued();
    void bind();
    int channelFor(GameObject& object, CurveTarget target, const std::string& path);
    void blendAndApply();

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<Channel> channels_;
    std::vector<Queued> queue_;
    WrapMode wrapMode_ = WrapMode::Default;
    bool bindingsDirty_ = true;
};

}  // namespace eng
