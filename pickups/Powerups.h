// Power-ups: the three controllers the round module adds to the core object (freeze, double size, double
// speed), the freeze's screen overlay, and the pickups that start them (with double score and the frenzy).
// Start and end are announced through static events here and through the bus.
#pragma once

#include <string_view>

#include "core/util/Timer.h"
#include "pickups/CollectableItem.h"
#include "platform/routine/routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace eng {
class Animation;
class Renderer;
}  // namespace eng

namespace ruckmill {

// Every power-up's announcement in the middle of the screen.
void powerUpText(std::string_view text);

class PowerupFreeze : public eng::Component {
public:
    static constexpr float FREEZE_TIME_DURATION = 3.f;
    static constexpr const char* PLANE_PATH = "PowerUps/FreezePlane";

    static inline eng::Handle<PowerupFreeze> instance;
    static inline eng::Handle<eng::GameObject> freezePlane;
    static inline eng::Event<> FreezeTimeStarted;
    static inline eng::Event<> FreezeTimeEnded;

    eng::Handle<Timer> bonustimeTimer;
    bool isEnabled = false;

    static void StartPowerUp();
    // The overlay, made once (the effect library asks when it wakes).
    static void InitPlane();

    void awake() override;
    void onDestroy() override;
    void run();
    void endFreezeTime();
};

class PowerupSize : public eng::Component {
public:
    static constexpr float DOUBLE_SIZE_LENGTH = 5.f;

    static inline eng::Handle<PowerupSize> instance;
    static inline bool isEnabled = false;
    static inline eng::Event<> BonusSizeStarted;
    static inline eng::Event<> BonusSizeEnded;

    eng::Handle<Timer> bonusSpeedTimer;

    static void StartPowerUp();

    void awake() override;
    void onDestroy() override;
    void run();
    void endBonusSize();

private:
    void onFreezeStarted();
    void onFreezeEnded();
};

class PowerupSpeed : public eng::Component {
public:
    static constexpr float DOUBLE_SPEED_LENGTH = 5.f;

    static inline eng::Handle<PowerupSpeed> instance;
    static inline bool isEnabled = false;
    static inline eng::Event<> BonusSpeedStarted;
    static inline eng::Event<> BonusSpeedEnded;

    eng::Handle<Timer> bonusSpeedTimer;

    static void StartPowerUp();

    void awake() override;
    void onDestroy() override;
    void run();
    void endBonusSpeed();

private:
    void onFreezeStarted();
    void onFreezeEnded();
};

// The freeze's full-screen tint: fades in with each freeze and out at its end.
class FreezePlaneEnable : public eng::Component {
public:
    static constexpr const char* CLIP = "AnimateAlphaIn";

    eng::Handle<eng::Animation> m_animation;

    void awake() override;
    void onDestroy() override;

private:
    void onFreezeStarted();
    void onFreezeEnded();
    eng::Routine switchOffAfter(float seconds);
};

class CollectableBonusTime : public PowerUpItem {
public:
    eng::Handle<eng::Renderer> m_renderer;
    void awake() override;
    void collect(eng::GameObject& collector) override;
};

class CollectableDoubleSize : public PowerUpItem {
public:
    eng::Handle<eng::Renderer> m_renderer;
    void awake() override;
    void collect(eng::GameObject& collector) override;
};

class CollectableDoubleSpeed : public PowerUpItem {
public:
    void collect(eng::GameObject& collector) override;
};

class CollectableFrenzy : public PowerUpItem {
public:
    void collect(eng::GameObject& collector) override;
};

class CollectableDoublePoints : public PowerUpItem {
public:
    static constexpr float DOUBLE_POINTS_LENGTH = 5.f;

    static inline bool isEnabled = false;
    static inline eng::Event<> DoublePointsStarted;
    static inline eng::Event<> DoublePointsEnded;

    static bool isActive() { return isEnabled; }

    eng::Handle<eng::Renderer> m_renderer;
    eng::Handle<Timer> doublePointsTimer;

    void awake() override;
    void onDestroy() override;
    void collect(eng::GameObject& collector) override;
    // Carried by the pickup while its double score runs.
    void OnPrepareScene() override;
    void endDoublePoints();
    bool running() const { return running_; }

private:
    void onFreezeStarted();
    void onFreezeEnded();
    void announceEnd();
    bool running_ = false;
};

// The round ended (time up, or left): every running power-up ends at once, with all its news.
void endPowerUpsAtRoundEnd();

}  // namespace ruckmill
