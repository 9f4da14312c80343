// A probe core over a small physics scene: boxes with counting healths, the collider table, and the bus
// events the combat code posts.
#pragma once

#include <string>
#include <vector>

#include "core/GameLayers.h"
#include "pickups/Powerups.h"
#include "platform/physics/physics.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "props/AbstractHealth.h"
#include "props/BaseProp.h"
#include "round/ColliderTable.h"
#include "round/DamagePoint.h"
#include "round/Frenzy.h"
#include "round/GameModule.h"
#include "round/Room.h"
#include "tests/core/CoreFixture.h"

namespace ruckmill::test {

// Records every change and then behaves as a health.
class CountingHealth : public AbstractHealth {
public:
    std::vector<int> changes;
    void changeHealthBy(int change) override {
        changes.push_back(change);
        AbstractHealth::changeHealthBy(change);
    }
    int taken() const {
        int sum = 0;
        for (int c : changes) sum -= c;
        return sum;
    }
};

class CombatFixture : public CoreFixture {
protected:
    CombatFixture() {
        eng::Time::setFixedDeltaTime(static_cast<float>(eng::test::TEST_STEP));
        clearStaticEvents();
        core_ = makeProbeCore();
        table_ = eng::GameObject::create("ColliderTable")->addComponent<ColliderTable>();
        DamagePoint::minForceValue = 1.f;
        GameModule::gameIsPaused = false;
        GameModule::fpsMode = false;
    }
    ~CombatFixture() override {
        ColliderTable::colliders.fill(nullptr);
        ColliderTable::clearTarget = 0;
        ColliderTable::isCleaning = false;
    }

    // A fresh run: no subscriber of an earlier test is left on the game's static events.
    static void clearStaticEvents() {
        GameModule::gameStarting.clear();
        GameModule::gameEnded.clear();
        GameModule::exitGame.clear();
        BaseProp::PropDestroyed.clear();
        Frenzy::FrenzyStarted.clear();
        Frenzy::FrenzyEnded.clear();
        Frenzy::FrenzyBuildupChanged.clear();
        Frenzy::frenzyNumber = 1;
        PowerupSize::BonusSizeStarted.clear();
        PowerupSize::BonusSizeEnded.clear();
        PowerupSpeed::BonusSpeedStarted.clear();
        PowerupSpeed::BonusSpeedEnded.clear();
        PowerupFreeze::FreezeTimeStarted.clear();
        PowerupFreeze::FreezeTimeEnded.clear();
        CollectableDoublePoints::DoublePointsStarted.clear();
        CollectableDoublePoints::DoublePointsEnded.clear();
        Room::roomEnteredEvent.clear();
    }

    // A floating box with a body, on a layer, with a counting health of plenty of hit points.
    eng::Rigidbody* prop(eng::Vector3 position, GameLayer layer = GameLayer::Props,
                         eng::Vector3 size = eng::Vector3::one(), CountingHealth** health = nullptr, int hp = 100000) {
        eng::GameObject* g = eng::GameObject::create("prop");
        g->setLayer(layerNumber(layer));
        g->transform().setPosition(position);
        g->addComponent<eng::BoxCollider>()->setSize(size);
        auto* body = g->addComponent<eng::Rigidbody>();
        body->setUseGravity(false);
        auto* h = g->addComponent<CountingHealth>();
        h->setHealth(hp);
        if (health) *health = h;
        return body;
    }
    static CountingHealth* healthOf(eng::Rigidbody* body) { return body->getComponent<CountingHealth>(); }

    // A shape of the given class on its own object; the build scope lets the test set fields before creation.
    template <typename T>
    T* shape(eng::Vector3 position, float scaleX, eng::Vector3 euler = {}) {
        eng::World::BuildScope scope(world());
        eng::GameObject* g = eng::GameObject::create("shape");
        g->transform().setPosition(position);
        g->transform().setEulerAngles(euler);
        g->transform().setLocalScale({scaleX, scaleX, scaleX});
        return g->addComponent<T>();
    }
    // The same with a "ForcePoint" child at its centre.
    template <typename T>
    T* shapeWithForcePoint(eng::Vector3 position, float scale, eng::Vector3 euler = {}) {
        eng::World::BuildScope scope(world());
        eng::GameObject* g = eng::GameObject::create("shape");
        g->transform().setPosition(position);
        g->transform().setEulerAngles(euler);
        g->transform().setLocalScale({scale, scale, scale});
        g->createChild("ForcePoint");
        return g->addComponent<T>();
    }

    std::vector<PEventPtr> eventsOf(PEvent id) const {
        std::vector<PEventPtr> out;
        for (const auto& e : probes.a->received)
            if (e->m_event == id) out.push_back(e);
        return out;
    }
    std::vector<std::string> audio() const {
        std::vector<std::string> out;
        for (const auto& e : eventsOf(PEvent::EffectAudio))
            out.push_back(static_cast<const MessagePEventObject&>(*e).m_message);
        return out;
    }

    Hubward* core_ = nullptr;
    ColliderTable* table_ = nullptr;
};

}  // namespace ruckmill::test
