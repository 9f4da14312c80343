/*
 * Runs tweens from a list of heap slots that are recycled through a spare list. A start fills a
 * slot, the late step advances it by game or real time, and the last step writes the exact end
 * value and sends the closing messages. Messages can start or stop tweens in the middle of the
 * walk, so ending a tween only marks it done; the slots are moved out by compact once no walk is
 * running. Shakes and punches remember the offset they have added, which lets it be taken out
 * again at any moment.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Engine.h"
#include "platform/os/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace eng {

namespace {
constexpr float PI = 3.14159265358979f;

// Relies on the enum order: every kind from ShakePosition on works by offset, so a new kind that
// writes absolute values must be numbered below it.
bool isOffset(TweenKind k) { return k >= TweenKind::ShakePosition; }

float saneSeconds(float v, const char* what) {
    // NaN fails the first comparison and infinity the second, so both become 0 along with negative
    // times.
    if (v >= 0.f && std::isfinite(v)) return v;
    Log::warning("tween ", what, " of ", v, " s; using 0");
    return 0.f;
}
}  // namespace

// The XOR keeps this stream's seed different from the plain settings seed. The reserved 128 slots
// are a starting capacity, not a limit.
TweenSystem::TweenSystem() : random_(Engine::current().settings().seed ^ 0x7733u) {
    tweens_.reserve(128);
    spare_.reserve(128);
}

// Five half waves under a squared fade, crossing 0 at every 0.2. At t = 0.1 the sine is 1 and the
// fade 0.81, giving 0.81; at t = 0.3 the sine is -1 and the fade 0.49, giving -0.49.
float TweenSystem::punchCurve(float t) {
    if (t <= 0.f || t >= 1.f) return 0.f;
    float fade = 1.f - t;
    return std::sin(t * PI * 5.f) * fade * fade;
}

template <typename Match>
int TweenSystem::endWhere(Match&& match) {
    int n = 0;
    for (auto& p : tweens_)
        if (Active& t = *p; !t.done && match(t)) {
            // Must come before `done` is set and the slot recycled, while the applied offset is
            // still known.
            withdraw(t);
            t.done = true;
            ++n;
        }
    if (n) holes_ = true;
    return n;
}

template <typename Match>
int TweenSystem::stopWhere(Match&& match) {
    int n = endWhere(match);
    // During the walk the slots must keep their places, so lateFrame compacts afterwards instead.
    if (!stepping_) compact();
    return n;
}

template <typename Match>
int TweenSystem::countWhere(Match&& match) const {
    int n = 0;
    for (const auto& p : tweens_)
        if (!p->done && p->object && match(*p)) ++n;
    return n;
}

bool TweenSystem::start(GameObject* object, TweenKind kind, Vector3 from, Vector3 to, float duration,
                        const TweenOptions& options) {
    if (!object) {
        Log::warning("tween '", options.name, "' has no object and is not started");
        return false;
    }
    // Value tweens are exempt, so an object can run several at once. For the other kinds the old
    // tween ends right away, even if the new one still has a delay to wait, and a replaced shake
    // first takes its offset back.
    if (kind != TweenKind::Value) {
        Handle<GameObject> h(object);
        endWhere([&](const Active& t) { return t.kind == kind && t.object == h; });
    }
    std::unique_ptr<Active> slot;
    if (spare_.empty()) {
        slot = std::make_unique<Active>();
    } else {
        slot = std::move(spare_.back());
        spare_.pop_back();
    }
    Active& t = *slot;
    // The values follow the member order of Active, so a new member needs its place here too.
    // Overwriting the whole slot leaves nothing from its previous use. The three flags after
    // ignoreTimeScale are started, fresh and done.
    t = Active{Handle<GameObject>(object),
               options.callbackTarget ? options.callbackTarget : Handle<GameObject>(object),
               kind,
               options.ease,
               options.ignoreTimeScale,
               false,
               stepping_,
               false,
               saneSeconds(options.delay, "delay"),
               saneSeconds(duration, "duration"),
               0.f,
               from,
               to,
               {},
               options.name,
               options.onUpdate,
               options.onComplete,
               options.onCompleteArg};
    // This may happen inside lateFrame's walk. The vector may reallocate, but the tween being
    // stepped stays where it is because only the pointers move.
    tweens_.push_back(std::move(slot));
    return true;
}

Vector3 TweenSystem::readCurrent(TweenKind kind, GameObject& object) const {
    Transform& tr = object.transform();
    switch (kind) {
        case TweenKind::Position:
            return tr.localPosition();
        case TweenKind::Rotation:
            return tr.localEulerAngles();
        case TweenKind::Scale:
            return tr.localScale();
        default:
            return {};
    }
}

void TweenSystem::write(TweenKind kind, GameObject& object, Vector3 value) {
    Transform& tr = object.transform();
    switch (kind) {
        case TweenKind::Position:
            tr.setLocalPosition(value);
            break;
        case TweenKind::Rotation:
            tr.setLocalEulerAngles(value);
            break;
        case TweenKind::Scale:
            tr.setLocalScale(value);
            break;
        // A Value tween lands here: it moves nothing and reports only through its messages.
        default:
            break;
    }
}

// Offsets are added as differences, so a shake composes with whatever else moves the object that frame.
void TweenSystem::applyOffset(Active& t, GameObject& object, Vector3 offset) {
    Transform& tr = object.transform();
    switch (t.kind) {
        case TweenKind::ShakePosition:
        case TweenKind::PunchPosition:
            // With 3 already applied and a new offset of 5, only 2 is added; an offset of 0 then
            // takes away the whole 5.
            tr.setLocalPosition(tr.localPosition() + (offset - t.applied));
            break;
        case TweenKind::PunchScale:
            tr.setLocalScale(tr.localScale() + (offset - t.applied));
            break;
        case TweenKind::ShakeRotation:
            // The inverse cancels the previous shake, which was multiplied on from the right,
            // before the new one is put in its place.
            tr.setLocalRotation(tr.localRotation() * Quaternion::inverse(Quaternion::euler(t.applied)) *
                                Quaternion::euler(offset));
            break;
        default:
            break;
    }
    t.applied = offset;
}

void TweenSystem::withdraw(Active& t) {
    // Before it has started, a tween has added nothing, so there is nothing to take back.
    if (!isOffset(t.kind) || !t.started) return;
    if (GameObject* o = t.object.get()) applyOffset(t, *o, {});
}

void TweenSystem::step(Active& t, float gameDelta, float realDelta) {
    GameObject* object = t.object.get();
    if (!object) {
        // With its object gone the tween ends silently; onComplete is not sent.
        t.done = true;
        holes_ = true;
        return;
    }
    // An inactive object's tweens wait, as its other behaviour does.
    if (!object->activeInHierarchy()) return;
    t.elapsed += t.ignoreTimeScale ? realDelta : gameDelta;
    if (t.elapsed < t.delay) return;
    if (!t.started) {
        t.started = true;
        // Read once, after the delay, so movement during the delay counts towards the start.
        // Offset kinds need no start value.
        if (t.kind != TweenKind::Value && !isOffset(t.kind)) t.from = readCurrent(t.kind, *object);
        // Angles turn the short way round, whatever range the target was written in.
        if (t.kind == TweenKind::Rotation)
            for (int a = 0; a < 3; ++a) {
                // From 350 to 10 the difference is -340, which becomes +20, so the target turns
                // into 370. From 10 to 350 it is 340, which becomes -20, and the target is -10.
                float d = std::fmod(t.to[a] - t.from[a], 360.f);
                if (d > 180.f) d -= 360.f;
                if (d < -180.f) d += 360.f;
                t.to[a] = t.from[a] + d;
            }
    }
    // Time beyond the delay is kept: with a delay of 0.5 and 0.6 elapsed, the tween is already 0.1
    // seconds in.
    float run = t.elapsed - t.delay;
    // A duration of 0 finishes here on the first step, which also keeps the division below away
    // from zero.
    if (run >= t.duration) {
        finish(t);
        return;
    }
    float p = run / t.duration;
    Vector3 value;
    switch (t.kind) {
        case TweenKind::ShakePosition:
        case TweenKind::ShakeRotation: {
            float fade = 1.f - p;
            Vector3 a = t.to * fade;
            // A new random point each step, in a box that shrinks linearly: an amount of 4 at a
            // quarter of the way gives -3 to 3.
            value = {random_.range(-a.x, a.x), random_.range(-a.y, a.y), random_.range(-a.z, a.z)};
            applyOffset(t, *object, value);
            break;
        }
        case TweenKind::PunchPosition:
        case TweenKind::PunchScale:
            value = t.to * punchCurve(p);
            applyOffset(t, *object, value);
            break;
        default:
            value = Vector3::lerp(t.from, t.to, Easing::apply(t.ease, p));
            write(t.kind, *object, value);
            break;
    }
    if (!t.onUpdate.empty()) {
        // Sent after the object has been written, so the receiver sees the new pose. A missing
        // receiver loses the message but does not stop the tween.
        GameObject* target = t.callbackTarget.get();
        if (target) {
            if (t.kind == TweenKind::Value)
                target->sendMessage(t.onUpdate, MessageArg(value.x));
            else
                target->sendMessage(t.onUpdate, MessageArg(value));
        }
    }
}

void TweenSystem::finish(Active& t) {
    GameObject* object = t.object.get();
    Vector3 value = t.to;
    if (isOffset(t.kind)) {
        // Only step calls this, after checking the object and before sending any message, so the
        // pointer is valid here.
        applyOffset(t, *object, {});
        value = {};
    } else {
        write(t.kind, *object, t.to);
    }
    // Marked before the messages go out: a handler that starts a tween of the same kind or stops
    // by name no longer finds this one.
    t.done = true;
    holes_ = true;
    // The slot stays put until the walk ends, so its names can be handed to the messages.
    GameObject* target = t.callbackTarget.get();
    if (target && !t.onUpdate.empty())
        target->sendMessage(t.onUpdate, t.kind == TweenKind::Value ? MessageArg(value.x) : MessageArg(value));
    // Fetched again because the update message may have destroyed the receiver.
    target = t.callbackTarget.get();
    if (target && !t.onComplete.empty()) target->sendMessage(t.onComplete, t.onCompleteArg);
}

int TweenSystem::stopByName(std::string_view name) {
    return stopWhere([&](const Active& t) { return t.name == name; });
}

int TweenSystem::stopAll(GameObject* object) {
    // No object means nothing to stop, not everything.
    if (!object) return 0;
    Handle<GameObject> h(object);
    return stopWhere([&](const Active& t) { return t.object == h; });
}

void TweenSystem::stopEverything() {
    stopWhere([](const Active&) { return true; });
}

// Tweens still waiting out their delay, or on an inactive object, count as running.
bool TweenSystem::isRunning(std::string_view name) const {
    return countWhere([&](const Active& t) { return t.name == name; }) > 0;
}

int TweenSystem::countOf(const GameObject* object) const {
    if (!object) return 0;
    Handle<GameObject> h(const_cast<GameObject*>(object));
    return countWhere([&](const Active& t) { return t.object == h; });
}

int TweenSystem::count() const {
    return countWhere([](const Active&) { return true; });
}

void TweenSystem::lateFrame() {
    float gameDelta = Time::deltaTime();
    float realDelta = Time::unscaledDeltaTime();
    stepping_ = true;
    // The size is read afresh each round because handlers can append tweens. Those arrive marked
    // fresh, and this same walk clears the mark without stepping them, so they begin on the next
    // frame.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Active& t = *tweens_[i];
        if (t.done) continue;
        if (t.fresh) {
            t.fresh = false;
            continue;
        }
        step(t, gameDelta, realDelta);
    }
    stepping_ = false;
    compact();
}

void TweenSystem::compact() {
    if (!holes_) return;
    size_t kept = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i]->done) {
            tweens_[i]->onCompleteArg = {};  // let go of payloads now, not when the slot is reused
            spare_.push_back(std::move(tweens_[i]));
        } else {
            // Keeps the start order. When `kept` equals `i` this is a self-move, which unique_ptr
            // survives.
            tweens_[kept++] = std::move(tweens_[i]);
        }
    }
    // Everything beyond `kept` has been moved from, so only null pointers are dropped.
    tweens_.resize(kept);
    holes_ = false;
}

}  // namespace eng
