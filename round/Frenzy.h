// The frenzy meter: destroyed props fill a build-up; a full build-up starts a frenzy of 8 s plus the frenzy
// upgrade level, and each frenzy raises the next threshold by 2000.
#pragma once

#include "core/util/Timer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace ruckmill {

class BaseProp;

class Frenzy : public eng::Component {
public:
    static constexpr float FRENZY_LENGTH = 8.f;
    static inline int frenzyNumber = 1;
    static inline eng::Handle<Frenzy> m_instance;
    static inline eng::Event<> FrenzyStarted;
    static inline eng::Event<> FrenzyEnded;
    static inline eng::Event<float> FrenzyBuildupChanged;

    int frenzyMaxAdditionPerFrenzyNumber = 2000;
    int frenzyMaxValue = 2000;
    int frenzyCurrentValue = 0;
    bool inFrenzy = false;
    eng::Handle<Timer> frenzyTimer;

    static bool isInFrenzy();
    static int getCurrentFrenzyCount() { return frenzyNumber; }
    static void ForceFrenzyEnter();

    void awake() override;
    void onDestroy() override;
    const eng::MessageTable* messageTable() const override;

    void OnPrepareScene();
    void AddFrenzyBuildUp(int n);
    void ResetBuildUp();
    void startFrenzy();
    void endFrenzy();

private:
    void onPropDestroyed(BaseProp* prop);
    void onFreezeStarted();
    void onFreezeEnded();
    void onFrenzyStarted();
    void onFrenzyEnded();
    void notify();
};

}  // namespace ruckmill
