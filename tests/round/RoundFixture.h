// A core with the round module and a probe behind it, the game's content, the "Game" object with its camera
// rig, and a recorder of the round's scene messages.
#pragma once

#include <string>
#include <vector>

#include "content/content.h"
#include "props/props.h"
#include "round/round.h"
#include "tests/core/CoreFixture.h"

namespace ruckmill::test {

// Writes down the scene messages in the order they arrive, so a test can compare the whole
// sequence and not just whether a message came.
class SceneMessageRecorder : public eng::Component {
public:
    // Static, so tests can read it without finding the component. It outlives the world, which is
    // why RoundFixture clears it before each test.
    static inline std::vector<std::string> heard;
    const eng::MessageTable* messageTable() const override {
        // Built on the first call and then shared by all recorders. It has to be static because
        // the caller is handed a pointer to it.
        static const eng::MessageTable table = eng::MessageTable()
                                                   .on("OnPrepareScene", &SceneMessageRecorder::prepare)
                                                   .on("OnEnterIngame", &SceneMessageRecorder::enter)
                                                   .on("OnPauseGame", &SceneMessageRecorder::pause)
                                                   .on("OnResumeGame", &SceneMessageRecorder::resume)
                                                   .on("OnGameOver", &SceneMessageRecorder::over)
                                                   .on("OnExitIngame", &SceneMessageRecorder::exit);
        return &table;
    }
    void prepare() { heard.push_back("OnPrepareScene"); }
    void enter() { heard.push_back("OnEnterIngame"); }
    void pause() { heard.push_back("OnPauseGame"); }
    void resume() { heard.push_back("OnResumeGame"); }
    void over() { heard.push_back("OnGameOver"); }
    void exit() { heard.push_back("OnExitIngame"); }
};

// The round core's modules: the round module and a probe after it.
struct RoundCore {
    // Plain pointers that own nothing: addTo fills in the two modules, and makeRoundCore sets the
    // hub once the core is built.
    Hubward* hub = nullptr;
    GameModule* game = nullptr;
    Probe* probe = nullptr;

    void addTo(Hubward& core) {
        game = core.add<GameModule>();
        probe = core.add<Probe>();
    }
};

class RoundFixture : public CoreFixture {
protected:
    RoundFixture() {
        // The templates have to be registered before a round asks for its rooms.
        content::registerContent(engine().resources());
        // Rooms, game module and template replacers keep static state, so it is cleared here as
        // well as in the destructor, and a test neither inherits nor leaves any.
        GameModule::resetStatics();
        Room::resetStatics();
        resetTemplateReplacers();
        SceneMessageRecorder::heard.clear();
        TheDevice::performanceTier = 3;
        eng::GameObject* ui = eng::GameObject::create("Main Camera");
        // Marks this as the main camera, whose view size decides where the room label stands.
        ui->setTag("MainCamera");
        ui->addComponent<eng::Camera>()->orthographic = true;
        eng::GameObject::create("Game")->addComponent<GameCamera>();
        eng::GameObject::create("Recorder")->addComponent<SceneMessageRecorder>();
    }
    ~RoundFixture() override {
        GameModule::resetStatics();
        Room::resetStatics();
        resetTemplateReplacers();
        // Listeners added by tests may write to their local variables through static pointers, so
        // they must not survive into the next test.
        BaseProp::PropDestroyed.clear();
        NextRoomDoor::doorBroken.clear();
    }

    // The core, loaded as the splash leaves it: the first frame run, load done.
    RoundCore* makeRoundCore(bool splashRooms = false) {
        // The callback runs while the core is still being built, so it must use the hub it is
        // given: round_.hub is not set until the call returns.
        round_.hub = makeTestCore([this](Hubward& hub) { round_.addTo(hub); }, true);
        // Until this line core is null, so a test has to call makeRoundCore before it uses core or
        // probeIds().
        core = &round_;
        runFrames(1);
        send(PEvent::EnterSplash);
        if (splashRooms) send(PEvent::LoadStateRooms);
        return core;
    }
    // Sends an event that carries nothing but its id.
    void send(PEvent id) { Hubward::dispatchEvent(std::make_shared<PEventObject>(id)); }
    std::vector<int> probeIds() const {
        std::vector<int> ids;
        for (const auto& e : core->probe->received) ids.push_back(static_cast<int>(e->m_event));
        return ids;
    }
    // Every room of the scene that is not on its way out, by number.
    std::vector<Room*> rooms() const {
        // Gathered afresh on each call, so the pointers should not be kept across frames in which
        // rooms may be removed.
        std::vector<Room*> out;
        for (eng::GameObject* g : engine_->world().objects())
            if (Room* r = g->getComponent<Room>(); r && !g->isMarkedForDestroy()) out.push_back(r);
        return out;
    }
    // Null means that no such room exists or that it is already marked for destruction, which is
    // how tests see a removal.
    Room* roomNumbered(int n) const {
        for (Room* r : rooms())
            if (r->roomNumber == n) return r;
        return nullptr;
    }
    void breakDoor(Room* room) {
        ASSERT_TRUE(room && room->myDoor);
        auto* health = room->myDoor->getComponent<AbstractHealth>();
        ASSERT_TRUE(health);
        // Takes exactly the health that is left, so the door dies through the ordinary damage path
        // and everything that hangs on its death follows.
        health->changeHealthBy(-health->currentHealth);
    }

    RoundCore round_;
    RoundCore* core = nullptr;
};

}  // namespace ruckmill::test
