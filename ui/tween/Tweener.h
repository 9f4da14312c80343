// A fixed pool of three-component value tweens stepped once per frame on unscaled time; the sprite and
// entity engines each own one and read the values back.
#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "ui/tween/TweenStyle.h"

namespace ruckmill {

struct Tween {
    bool alive = false;
    bool mirrored = false;
    int repeatTimes = 0;
    TweenStyle tweenStyle = TweenStyle::linear;
    eng::Vector3 startVal, endVal, currentVal;
    float delay = 0.f;
    float duration = 0.f;
    float time = 0.f;
};

class Tweener {
public:
    explicit Tweener(int maxTweens);

    int addTween(TweenStyle tweenStyle, eng::Vector3 startValue, eng::Vector3 endValue, float duration, float delay);
    int addTween(TweenStyle tweenStyle, float startValue, float endValue, float duration, float delay);
    // The slot's last value, alive or not: engines apply a finished tween's end value in the frame it ends.
    eng::Vector3 getTweenValue(int id) const;
    bool isAlive(int id) const { return valid(id) && m_tweens[id].alive; }
    void removeTween(int id);
    void setTweenRepeatTimes(int id, int repeats);
    void setTweenMirror(int id);
    void setTweenerTimestep(float step) { m_timeStep = step; }
    void update();
    int getFreeTweenId() const;
    int aliveCount() const { return m_tweensAlive; }
    int capacity() const { return m_maxTweens; }
    static float limitBetween(float val, float minVal, float maxVal);

    bool m_useFixedTimeStep = false;
    float m_timeStep = 0.016666668f;

private:
    bool valid(int id) const { return id >= 0 && id < m_maxTweens; }
    void step(Tween& t, float dt);

    int m_maxTweens;
    std::vector<Tween> m_tweens;
    int m_tweensAlive = 0;
    std::vector<int> m_aliveList;
};

// One easing curve at time t of d, from b by change c (Penner's equations).
float easeValue(TweenStyle style, float t, float b, float c, float d);

}  // namespace ruckmill
