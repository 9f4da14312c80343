// The car of the Car mode: jointed parts, each with hit points of its own, counted down by the car; its last
// part ends the round. The glass throws shards and shows its broken pane.
#pragma once

#include <vector>

#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/scene/Event.h"
#include "platform/scene/GameObject.h"
#include "props/AbstractHealth.h"

namespace ruckmill {

class CarPartHealth : public AbstractHealth {
public:
    eng::Event<CarPartHealth*> carPartDestroyed;

    void changeHealthBy(int change) override;
    void die() override;

    bool partDied() const { return partDied_; }

private:
    // A door hit runs the death from inside the base change and again on its own: only the first counts.
    bool partDied_ = false;
};

class DoorHealth : public CarPartHealth {
public:
    eng::Handle<eng::HingeJoint> myJoint;
    bool doorReleased = false;
    bool springAlive = true;

    void changeHealthBy(int change) override;
    void die() override;
};

class JointHealth : public CarPartHealth {
public:
    eng::Handle<eng::Joint> myJoint;

    void changeHealthBy(int change) override;
    void die() override;
};

class RoofDeath : public CarPartHealth {
public:
    eng::Handle<eng::ConfigurableJoint> myJoint;
    bool wheelReleased = false;

    void changeHealthBy(int change) override;
    void die() override;
};

class WheelDeath : public CarPartHealth {
public:
    eng::Handle<eng::ConfigurableJoint> myJoint;
    bool wheelReleased = false;

    void changeHealthBy(int change) override;
    void die() override;
};

// On the car's root: counts the parts still standing and ends the round on the last.
class CarHealth : public eng::Component {
public:
    // (destroyed, total): the room text shows the progress.
    static inline eng::Event<int, int> carPartBroken;
    static inline float minAudiodelay = 0.5f;
    static inline float lastplayedaudioTime = 0.f;

    std::vector<eng::Handle<CarPartHealth>> healthComponents;
    int totalCount = 0;
    int destroyedPartCount = 0;

    void start() override;
    void onDestroy() override;

private:
    void partDestroyed(CarPartHealth* part);
};

class CarGlassBreakEffect : public AbstractDeathPiece {
public:
    int m_minPieceAmount = 1;
    int m_maxPieceAmount = 3;
    const char* deprisAudio = "WindowBreak";
    eng::Handle<eng::GameObject> targetObject;

    int minPieceAmount() const { return m_minPieceAmount; }
    int maxPieceAmount() const { return m_maxPieceAmount; }
    void setPieceLimits(int min, int max);
    void die() override;
};

}  // namespace ruckmill
