/*
 * Runs value tweens in a fixed set of slots: addTween claims a slot and returns its index as the
 * id, update steps the running ones, and getTweenValue reads the result. m_aliveList keeps the
 * running ids packed at the front in the order they were added, and must agree with the alive
 * flags. When a tween ends, step clears its flag and update drops its list entry.
 */
#include "ui/tween/Tweener.h"

#include <algorithm>
#include <cmath>

#include "platform/time/Time.h"

namespace ruckmill {

using eng::Vector3;

// m_maxTweens must stay declared before the two vectors, because both are sized from its clamped
// value; a negative argument gives an empty pool.
Tweener::Tweener(int maxTweens)
    : m_maxTweens(std::max(0, maxTweens)), m_tweens(m_maxTweens), m_aliveList(m_maxTweens, -1) {}

int Tweener::getFreeTweenId() const {
    for (int i = 0; i < m_maxTweens; ++i)
        if (!m_tweens[i].alive) return i;
    return -1;
}

int Tweener::addTween(TweenStyle style, Vector3 startValue, Vector3 endValue, float duration, float delay) {
    int id = getFreeTweenId();
    if (id < 0) return -1;
    Tween& t = m_tweens[id];
    t.alive = true;
    t.tweenStyle = style;
    t.startVal = startValue;
    t.endVal = endValue;
    t.duration = duration;
    t.time = 0.f;
    t.repeatTimes = 1;
    t.delay = delay;
    t.mirrored = false;
    m_aliveList[m_tweensAlive++] = id;
    return id;
}

int Tweener::addTween(TweenStyle style, float startValue, float endValue, float duration, float delay) {
    return addTween(style, Vector3(startValue, 0, 0), Vector3(endValue, 0, 0), duration, delay);
}

Vector3 Tweener::getTweenValue(int id) const { return valid(id) ? m_tweens[id].currentVal : Vector3{}; }

void Tweener::removeTween(int id) {
    if (!valid(id) || !m_tweens[id].alive) return;
    // The slot is free from here on, and a later addTween may hand out the same id for another
    // tween.
    m_tweens[id].alive = false;
    for (int i = 0; i < m_tweensAlive; ++i) {
        if (m_aliveList[i] != id) continue;
        for (int k = i; k + 1 < m_tweensAlive; ++k) m_aliveList[k] = m_aliveList[k + 1];
        --m_tweensAlive;
        m_aliveList[m_tweensAlive] = -1;
        break;
    }
}

// For a mirrored tween, repeats counts round trips, so 3 is stored as 6 passes. A negative count
// is never decremented, and the tween then runs until it is removed.
void Tweener::setTweenRepeatTimes(int id, int repeats) {
    if (!valid(id) || !m_tweens[id].alive) return;
    Tween& t = m_tweens[id];
    t.repeatTimes = (t.mirrored && repeats > 0) ? repeats * 2 : repeats;
}

void Tweener::setTweenMirror(int id) {
    if (!valid(id) || !m_tweens[id].alive || m_tweens[id].mirrored) return;
    // This must come before mirrored is set, or setTweenRepeatTimes would double the count a
    // second time. The default 1 becomes 2: out and back.
    setTweenRepeatTimes(id, m_tweens[id].repeatTimes > 0 ? m_tweens[id].repeatTimes * 2 : m_tweens[id].repeatTimes);
    m_tweens[id].mirrored = true;
}

float Tweener::limitBetween(float val, float minVal, float maxVal) { return std::clamp(val, minVal, maxVal); }

// The duration d must not be zero; step meets this by calling only when the duration is positive.
float easeValue(TweenStyle style, float t, float b, float c, float d) {
    constexpr float S = 1.70158f;
    switch (style) {
        case TweenStyle::linear:
            return c * t / d + b;
        case TweenStyle::in_out_quad:
            t /= d / 2.f;
            if (t < 1.f) return c / 2.f * t * t + b;
            t -= 1.f;
            return -c / 2.f * (t * (t - 2.f) - 1.f) + b;
        case TweenStyle::in_quad:
            t /= d;
            return c * t * t + b;
        case TweenStyle::out_quad:
            t /= d;
            return -c * t * (t - 2.f) + b;
        case TweenStyle::in_out_cubic:
            t /= d / 2.f;
            if (t < 1.f) return c / 2.f * t * t * t + b;
            t -= 2.f;
            return c / 2.f * (t * t * t + 2.f) + b;
        case TweenStyle::out_bounce:
            t /= d;
            // 2.75 squared is 7.5625, so the first arc reaches b + c at t = 1 / 2.75; the later
            // arcs dip to 75%, 93.75% and 98.4375% of c.
            if (t < 1.f / 2.75f) return c * (7.5625f * t * t) + b;
            if (t < 2.f / 2.75f) {
                t -= 1.5f / 2.75f;
                return c * (7.5625f * t * t + 0.75f) + b;
            }
            if (t < 2.5f / 2.75f) {
                t -= 2.25f / 2.75f;
                return c * (7.5625f * t * t + 0.9375f) + b;
            }
            t -= 2.625f / 2.75f;
            return c * (7.5625f * t * t + 0.984375f) + b;
        case TweenStyle::ease_in_back:
            t /= d;
            return c * t * t * ((S + 1.f) * t - S) + b;
        case TweenStyle::ease_out_back:
            t = t / d - 1.f;
            return c * (t * t * ((S + 1.f) * t + S) + 1.f) + b;
        case TweenStyle::ease_in_out_back: {
            float s = S * 1.525f;
            t /= d / 2.f;
            if (t < 1.f) return c / 2.f * (t * t * ((s + 1.f) * t - s)) + b;
            t -= 2.f;
            return c / 2.f * (t * t * ((s + 1.f) * t + s) + 2.f) + b;
        }
        case TweenStyle::out_elastic: {
            float u = t / d;
            // At u = 1 the sine is 0.5 and the power 1/1024, so the curve itself ends about 0.0005
            // c past the target; step avoids this by assigning the end value directly.
            return b + c + c * std::pow(2.f, -10.f * u) * std::sin((u * d - 0.075f * d) * 6.2831853f / (0.3f * d));
        }
    }
    return b;
}

void Tweener::step(Tween& t, float dt) {
    // The step that uses up the delay still shows the start value, and its surplus time is not
    // carried over.
    if (t.delay > 0.f) {
        t.delay -= dt;
        t.currentVal = t.startVal;
        return;
    }
    float p = t.duration > 0.f ? std::clamp(t.time / t.duration, 0.f, 1.f) : 1.f;
    int style = static_cast<int>(t.tweenStyle);
    if (p >= 1.f) {
        // The last step shows exactly the end value (and a zero duration never divides).
        t.currentVal = t.endVal;
    } else if (t.tweenStyle == TweenStyle::out_elastic) {
        if (t.time <= 0.f) {
            t.currentVal = t.startVal;
        } else {
            float v = easeValue(t.tweenStyle, t.time, t.startVal.x, t.endVal.x - t.startVal.x, t.duration);
            t.currentVal = {v, v, v};
        }
    } else if (style >= 0 && style <= 9) {
        Vector3 b = t.startVal, c = t.endVal - t.startVal;
        t.currentVal = {easeValue(t.tweenStyle, t.time, b.x, c.x, t.duration),
                        easeValue(t.tweenStyle, t.time, b.y, c.y, t.duration),
                        easeValue(t.tweenStyle, t.time, b.z, c.z, t.duration)};
    }
    // Time advances after the value is computed, so the first step shows time 0: a duration of 1
    // with dt 0.25 ends on the fifth step.
    if (p < 1.f) {
        t.time += dt;
        return;
    }
    if (t.repeatTimes > 0) --t.repeatTimes;
    if (t.repeatTimes != 0) {
        t.time = 0.f;
        // The old end becomes the new start, so the next pass runs back from where this one
        // stopped.
        if (t.mirrored) std::swap(t.startVal, t.endVal);
        return;
    }
    // Removal is left to update(), which keeps its place in the list.
    t.alive = false;
}

void Tweener::update() {
    float dt = m_useFixedTimeStep ? m_timeStep : eng::Time::unscaledDeltaTime();
    int count = m_tweensAlive;
    int i = 0;
    while (i < count && i < m_tweensAlive) {
        int id = m_aliveList[i];
        if (id < 0) {
            ++i;
            continue;
        }
        Tween& t = m_tweens[id];
        step(t, dt);
        // removeTween ignores a slot that is not alive, so the flag step cleared is raised again
        // just for that call. Without it the id would stay in m_aliveList.
        if (!t.alive) {
            // The entries behind move up one place: the next tween is now at i.
            t.alive = true;
            removeTween(id);
            --count;
            continue;
        }
        ++i;
    }
}

}  // namespace ruckmill
