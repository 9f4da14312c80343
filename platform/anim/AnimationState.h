// The playback state of one clip on one animation: time, speed, weight, enabled and wrap mode.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace eng {

class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip, WrapMode wrapMode);

    const std::string& name() const { return name_; }
    const AnimationClip& clip() const { return *clip_; }
    float length() const { return clip_->length(); }

    float time() const { return time_; }
    void setTime(float time) { time_ = time; }
    // Time as a fraction of the length (0 for a clip of no length).
    float normalizedTime() const { return length() > 0.f ? time_ / length() : 0.f; }
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    float weight() const { return weight_; }
    void setWeight(float weight);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    WrapMode wrapMode() const { return wrapMode_; }
    void setWrapMode(WrapMode mode) { wrapMode_ = mode; }

    // Where in the clip the state samples, after its wrap mode.
    float sampleTime(WrapMode effective) const;

private:
    friend class Animation;

    std::string name_;
    std::shared_ptr<const AnimationClip> clip_;
    std::vector<int> channels_;  // per curve of the clip: the animation's channel, or -1 when unbound
    float time_ = 0.f;
    float speed_ = 1.f;
    float weight_ = 0.f;
    float fadeTarget_ = 0.f;
    float fadeRate_ = 0.f;  // weight per second; 0 when not fading
    WrapMode wrapMode_;
    bool enabled_ = false;
    bool fresh_ = false;      // started this frame: sampled where it starts before time moves
    bool finishing_ = false;  // a once clip that reached its end this frame
};

}  // namespace eng
