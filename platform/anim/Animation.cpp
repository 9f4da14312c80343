/*
 * Plays named clips on an object and blends their curves into transforms and colours. Each clip
 * has an AnimationState with its own time, weight and fade; the play and fade calls only set these
 * up, and evaluate advances them, starts a queued clip, writes the blended pose and stops what has
 * finished. A channel is one property of one object, and bind gives each curve a channel index so
 * that several clips can feed the same channel. addClip and rebind mark those indexes stale, and
 * evaluate rebuilds them before use.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimatableColor.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/app/Engine.h"
#include "platform/os/Log.h"
#include "platform/scene/GameObject.h"

namespace eng {

namespace {

Vector4 lerp4(Vector4 a, Vector4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

float dot4(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// A vector of nearly no length, such as opposite rotations cancelling out, becomes the identity
// rotation instead of a division by zero.
Vector4 normalized4(Vector4 q) {
    float m = std::sqrt(dot4(q, q));
    return m > 1e-6f ? Vector4{q.x / m, q.y / m, q.z / m, q.w / m} : Vector4{0, 0, 0, 1};
}

}  // namespace

void Animation::addClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) {
        Log::warning("'", gameObject().name(), "': an empty clip was added to its animation and is ignored");
        return;
    }
    // The name is copied before the call because the order in which arguments are evaluated is not
    // fixed: the clip could be moved from before its name is read.
    std::string name = clip->name();
    addClip(std::move(clip), std::move(name));
}

void Animation::addClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip) {
        Log::warning("'", gameObject().name(), "': an empty clip was added to its animation and is ignored");
        return;
    }
    WrapMode mode = clip->wrapMode() != WrapMode::Default ? clip->wrapMode() : wrapMode_;
    auto made = std::make_unique<AnimationState>(name, std::move(clip), mode);
    int existing = indexOf(name);
    if (existing >= 0) {
        // Queue entries refer to states by index, so those waiting for the replaced clip are
        // dropped. The new state takes the same index, which keeps the other entries valid.
        queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [&](const Queued& q) { return q.state == existing; }),
                     queue_.end());
        states_[static_cast<size_t>(existing)] = std::move(made);
    } else {
        states_.push_back(std::move(made));
    }
    bindingsDirty_ = true;
}

int Animation::indexOf(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i]->name() == name) return static_cast<int>(i);
    return -1;
}

AnimationState* Animation::findState(std::string_view name) const {
    int i = indexOf(name);
    return i >= 0 ? states_[static_cast<size_t>(i)].get() : nullptr;
}

AnimationState* Animation::state(std::string_view name) { return findState(name); }

AnimationState* Animation::require(std::string_view name, const char* what) {
    AnimationState* s = findState(name);
    if (!s) Log::warning("'", gameObject().name(), "' has no clip '", name, "' to ", what);
    return s;
}

float Animation::clipLength(std::string_view name) const {
    const AnimationState* s = findState(name);
    if (!s) {
        Log::warning("'", gameObject().name(), "' has no clip '", name, "'; its length reads 0");
        return 0.f;
    }
    return s->length();
}

void Animation::setWrapMode(WrapMode mode) {
    wrapMode_ = mode;
    // This also overrides a mode that came from the clip itself.
    for (auto& s : states_) s->wrapMode_ = mode;
}

// The state's own mode comes first, then the component's, and Once when both are Default.
WrapMode Animation::effectiveWrap(const AnimationState& s) const {
    if (s.wrapMode_ != WrapMode::Default) return s.wrapMode_;
    return wrapMode_ != WrapMode::Default ? wrapMode_ : WrapMode::Once;
}

void Animation::startState(AnimationState& s) {
    s.enabled_ = true;
    s.finishing_ = false;
    // Makes the next evaluate sample the starting time without adding its dt, so the first pose is
    // not skipped.
    s.fresh_ = true;
    // A clip played backwards starts from its end.
    s.time_ = s.speed_ < 0.f ? s.length() : 0.f;
}

void Animation::stopState(AnimationState& s) {
    s.enabled_ = false;
    s.finishing_ = false;
    s.fresh_ = false;
    s.time_ = 0.f;
    s.weight_ = 0.f;
    s.fadeRate_ = 0.f;
    s.fadeTarget_ = 0.f;
}

// An unknown name changes nothing. Otherwise the other clips stop at once and the queue is
// emptied, even when the target keeps running without a restart.
bool Animation::play(std::string_view name, bool restartIfPlaying) {
    AnimationState* target = require(name, "play");
    if (!target) return false;
    for (auto& s : states_)
        if (s.get() != target) stopState(*s);
    queue_.clear();
    // A finishing state is still enabled until evaluate ends, but it counts as over and starts
    // again.
    bool running = target->enabled_ && !target->finishing_;
    if (!running || restartIfPlaying) startState(*target);
    target->weight_ = 1.f;
    target->fadeRate_ = 0.f;
    target->fadeTarget_ = 1.f;
    return true;
}

bool Animation::crossFade(std::string_view name, float fadeLength) {
    AnimationState* target = require(name, "cross-fade to");
    if (!target) return false;
    // Written as a negation so that NaN, like zero and negative lengths, goes to play and never
    // reaches the division.
    if (!(fadeLength > 0.f)) return play(name);
    queue_.clear();
    // Weight change per second: a 0.25 second fade gives 4, so a frame of 0.05 seconds moves the
    // weight by 0.2.
    float rate = 1.f / fadeLength;
    for (auto& s : states_) {
        if (s.get() == target || !s->enabled_) continue;
        s->fadeTarget_ = 0.f;
        s->fadeRate_ = rate;
    }
    // A target that is already playing keeps its time and fades up from its present weight; only a
    // newly started one begins at 0.
    if (!target->enabled_ || target->finishing_) {
        startState(*target);
        target->weight_ = 0.f;
    }
    target->fadeTarget_ = 1.f;
    target->fadeRate_ = rate;
    return true;
}

bool Animation::playQueued(std::string_view name) {
    int i = indexOf(name);
    // The name is known to be missing, so require is called for its warning and the result is
    // false.
    if (i < 0) return require(name, "queue") != nullptr;
    queue_.push_back({i, 0.f});
    return true;
}

bool Animation::crossFadeQueued(std::string_view name, float fadeLength) {
    int i = indexOf(name);
    if (i < 0) return require(name, "queue") != nullptr;
    queue_.push_back({i, std::max(0.f, fadeLength)});
    return true;
}

void Animation::stop() {
    for (auto& s : states_) stopState(*s);
    queue_.clear();
}

void Animation::stop(std::string_view name) {
    if (AnimationState* s = require(name, "stop")) stopState(*s);
}

// A ClampForever clip holding its last pose still counts as playing; clips that are only queued do
// not.
bool Animation::isPlaying() const {
    for (const auto& s : states_)
        if (s->enabled_) return true;
    return false;
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* s = findState(name);
    return s && s->enabled_;
}

// A ClampForever clip stays enabled at its end, so it is judged by its time; otherwise it would
// block the queue forever. Backwards, the end is time 0.
bool Animation::isDone(const AnimationState& s) const {
    if (!s.enabled_ || s.finishing_) return true;
    if (effectiveWrap(s) != WrapMode::ClampForever) return false;
    return s.speed_ >= 0.f ? s.time_ >= s.length() : s.time_ <= 0.f;
}

void Animation::startQueued() {
    while (!queue_.empty()) {
        for (const auto& s : states_)
            if (!isDone(*s)) return;
        Queued next = queue_.front();
        queue_.erase(queue_.begin());
        AnimationState& s = *states_[static_cast<size_t>(next.state)];
        // Queued clips start from the beginning even when the same clip has just finished.
        s.finishing_ = false;
        s.enabled_ = false;
        // play and crossFade empty queue_, so the remaining entries are set aside during the call
        // and put back afterwards.
        std::vector<Queued> rest;
        rest.swap(queue_);
        if (next.fadeLength > 0.f)
            crossFade(s.name(), next.fadeLength);
        else
            play(s.name());
        queue_.swap(rest);
        // A clip of no length completes at once; the next queued one waits for the next frame.
        return;
    }
}

void Animation::evaluate(float dt) {
    if (bindingsDirty_) bind();
    for (auto& p : states_) {
        AnimationState& s = *p;
        if (!s.enabled_) continue;
        if (s.fresh_)
            s.fresh_ = false;
        else
            s.time_ += dt * s.speed_;
        if (s.fadeRate_ > 0.f) {
            float step = s.fadeRate_ * dt;
            if (s.weight_ < s.fadeTarget_)
                s.weight_ = std::min(s.fadeTarget_, s.weight_ + step);
            else
                s.weight_ = std::max(s.fadeTarget_, s.weight_ - step);
            // The min and max above land exactly on the target, so comparing floats for equality
            // works here.
            if (s.weight_ == s.fadeTarget_) {
                s.fadeRate_ = 0.f;
                if (s.fadeTarget_ <= 0.f) {
                    // A clip that has faded out is reset now, so it neither takes part in this
                    // frame's blend nor holds up the queue.
                    stopState(s);
                    continue;
                }
            }
        }
        if (effectiveWrap(s) == WrapMode::Once) {
            bool ended = s.speed_ >= 0.f ? s.time_ >= s.length() : s.time_ <= 0.f;
            // A clip held at speed 0 does not finish even when its time is at the end, unless it
            // has no length at all.
            if (ended && !(s.speed_ == 0.f && s.length() > 0.f)) s.finishing_ = true;
        }
    }
    // Finishing clips are still enabled here, so their end pose is written before the last loop
    // stops them, unless a queued play has just done so. Starting the queue before the blend lets
    // a clip started by play appear in this same frame.
    startQueued();
    blendAndApply();
    for (auto& p : states_)
        if (p->finishing_) stopState(*p);
}

// Adds up weighted curve values per channel, then divides by the total weight. Two clips at weight
// 0.25 with x values 2 and 6 give a sum of 2 and a weight of 0.5, so v is 4 and keep is 0.5; an
// object at x = 0 moves to 2.
void Animation::blendAndApply() {
    for (Channel& c : channels_) {
        c.sum = {};
        c.weight = 0.f;
    }
    for (const auto& p : states_) {
        const AnimationState& s = *p;
        if (!s.enabled_ || s.weight_ <= 0.f) continue;
        float t = s.sampleTime(effectiveWrap(s));
        const auto& curves = s.clip().curves();
        for (size_t i = 0; i < curves.size() && i < s.channels_.size(); ++i) {
            int ci = s.channels_[i];
            // The curve found no object or colour to drive when it was bound.
            if (ci < 0) continue;
            Channel& c = channels_[static_cast<size_t>(ci)];
            Vector4 v = curves[i].curve.evaluate(t);
            float w = s.weight_;
            // A quaternion and its negative are the same rotation, so an opposing one is flipped
            // before adding; otherwise the two would cancel out. The channel's total still grows
            // by the positive weight.
            if (c.target == CurveTarget::LocalRotation && c.weight > 0.f && dot4(c.sum, v) < 0.f) w = -w;
            c.sum = {c.sum.x + v.x * w, c.sum.y + v.y * w, c.sum.z + v.z * w, c.sum.w + v.w * w};
            c.weight += s.weight_;
        }
    }
    for (Channel& c : channels_) {
        if (c.weight <= 0.f) continue;
        GameObject* object = c.object.get();
        if (!object) continue;
        Transform& tr = object->transform();
        Vector4 v = {c.sum.x / c.weight, c.sum.y / c.weight, c.sum.z / c.weight, c.sum.w / c.weight};
        // Weights under 1 in total leave part of the pose the object already had.
        float keep = c.weight < 1.f ? c.weight : 1.f;
        switch (c.target) {
            case CurveTarget::LocalPosition: {
                Vector3 now = tr.localPosition();
                tr.setLocalPosition(Vector3::lerp(now, v.xyz(), keep));
                break;
            }
            case CurveTarget::LocalScale: {
                Vector3 now = tr.localScale();
                tr.setLocalScale(Vector3::lerp(now, v.xyz(), keep));
                break;
            }
            case CurveTarget::LocalRotation: {
                Quaternion now = tr.localRotation();
                Vector4 q = normalized4(v);
                Vector4 n{now.x, now.y, now.z, now.w};
                // Puts the present rotation on the same side as the target, so the blend takes the
                // shorter way round.
                if (dot4(n, q) < 0.f) n = {-n.x, -n.y, -n.z, -n.w};
                Vector4 r = normalized4(lerp4(n, q, keep));
                tr.setLocalRotation({r.x, r.y, r.z, r.w});
                break;
            }
            case CurveTarget::Color:
            case CurveTarget::Alpha: {
                auto* target = dynamic_cast<AnimatableColor*>(c.colorTarget.get());
                if (!target) break;
                Color now = target->animatedColor();
                if (c.target == CurveTarget::Color) {
                    Vector4 mixed = lerp4({now.r, now.g, now.b, now.a}, v, keep);
                    target->setAnimatedColor({mixed.x, mixed.y, mixed.z, mixed.w});
                } else {
                    // An alpha curve carries its value in x; the other colour parts stay as they
                    // are.
                    now.a = now.a + (v.x - now.a) * keep;
                    target->setAnimatedColor(now);
                }
                break;
            }
        }
    }
}

// Returns the existing channel for this object and property or adds one, so clips that animate the
// same property blend instead of overwriting each other. The result is -1 when a colour curve has
// nothing to drive.
int Animation::channelFor(GameObject& object, CurveTarget target, const std::string& path) {
    Handle<GameObject> handle(&object);
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].object == handle && channels_[i].target == target) return static_cast<int>(i);
    Channel c{handle, {}, target, {}, 0.f};
    if (target == CurveTarget::Color || target == CurveTarget::Alpha) {
        AnimatableColor* holder = object.getComponent<AnimatableColor>();
        if (!holder) {
            Log::warning("animation on '", gameObject().name(), "': '", path.empty() ? object.name() : path,
                         "' has no animatable colour; its colour curves are skipped");
            return -1;
        }
        c.colorTarget = Handle<Component>(dynamic_cast<Component*>(holder));
    }
    channels_.push_back(c);
    return static_cast<int>(channels_.size() - 1);
}

void Animation::bind() {
    // Cleared even if some paths are not found, so their warnings appear once per binding and not
    // every frame.
    bindingsDirty_ = false;
    channels_.clear();
    for (auto& p : states_) {
        AnimationState& s = *p;
        s.channels_.clear();
        for (const ClipCurve& curve : s.clip().curves()) {
            // An empty path means the object that holds this animation.
            Transform* at = curve.path.empty() ? &transform() : transform().find(curve.path);
            if (!at) {
                Log::warning("animation on '", gameObject().name(), "': clip '", s.name(), "' names '", curve.path,
                             "', which is not under it; that curve is skipped");
                // One index is stored per curve, found or not, because blendAndApply matches
                // curves and channels by position.
                s.channels_.push_back(-1);
                continue;
            }
            s.channels_.push_back(channelFor(at->gameObject(), curve.target, curve.path));
        }
    }
}

void Animation::onEnable() { Engine::current().facility<AnimationSystem>().add(this); }

void Animation::onDisable() {
    // The system is looked up with a null check, so disabling does nothing when there is none.
    if (auto* system = Engine::current().findFacility<AnimationSystem>()) system->remove(this);
}

}  // namespace eng
