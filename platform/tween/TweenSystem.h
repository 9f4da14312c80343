// The per-engine tween runner: tweens of values, position, rotation and scale, shakes and punches, stepped
// once per frame in the late step, with callbacks delivered as messages by name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/EngineSystem.h"
#include "platform/math/Math.h"
#include "platform/random/Random.h"
#include "platform/scene/Message.h"
#include "platform/scene/Object.h"
#include "platform/tween/TweenOptions.h"

namespace eng {

class GameObject;

enum class TweenKind : uint8_t {
    Value = 0,
    Position = 1,  // local position
    Rotation = 2,  // local Euler angles
    Scale = 3,     // local scale
    ShakePosition = 4,
    ShakeRotation = 5,
    PunchPosition = 6,
    PunchScale = 7,
};

class TweenSystem : public EngineSystem {
public:
    TweenSystem();

    // A tween of an object's transform replaces a running one of the same kind on that object.
    bool start(GameObject* object, TweenKind kind, Vector3 from, Vector3 to, float duration,
               const TweenOptions& options);
    // Shakes and punches put the object back where it rests when stopped.
    int stopByName(std::string_view name);
    int stopAll(GameObject* object);
    void stopEverything();
    bool isRunning(std::string_view name) const;
    int countOf(const GameObject* object) const;
    int count() const;

    void lateFrame() override;

    // The punch curve: a quick kick out and a ringing return to 0 at t = 1.
    static float punchCurve(float t);

private:
    struct Active {
        Handle<GameObject> object;
        Handle<GameObject> callbackTarget;
        TweenKind kind;
        Ease ease;
        bool ignoreTimeScale;
        bool started;
        bool fresh;  // made while the tweens were stepping: first step next frame
        bool done;
        float delay;
        float duration;
        float elapsed;
        Vector3 from;
        Vector3 to;
        Vector3 applied;  // the offset a shake or punch has added so far
        std::string name;
        std::string onUpdate;
        std::string onComplete;
        MessageArg onCompleteArg;
    };

    void step(Active& t, float gameDelta, float realDelta);
    void finish(Active& t);
    void applyOffset(Active& t, GameObject& object, Vector3 offset);
    Vector3 readCurrent(TweenKind kind, GameObject& object) const;
    void write(TweenKind kind, GameObject& object, Vector3 value);
    void withdraw(Active& t);
    void compact();
    // The one walk behind every stop and count: the running tweens `match` accepts, in start order.
    // endWhere puts shakes and punches back and ends them; stopWhere also drops them unless mid-step.
    template <typename Match>
    int endWhere(Match&& match);
    template <typename Match>
    int stopWhere(Match&& match);
    template <typename Match>
    int countWhere(Match&& match) const;

    // Each tween keeps its address while it runs: messages sent from it may start new tweens.
    std::vector<std::unique_ptr<Active>> tweens_;
    std::vector<std::unique_ptr<Active>> spare_;
    RandomStream random_;
    bool stepping_ = false;
    bool holes_ = false;
};

}  // namespace eng
