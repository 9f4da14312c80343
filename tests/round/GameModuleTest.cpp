// The round module's event table: load by tier, the first room by "RoundCount" and mode, the round's set-up,
// start, pause, game over and exit, its scene messages in order and its static events.
#include <climits>

#include "core/util/Timer.h"
#include "pickups/CoinSpawner.h"
#include "pickups/CollectableBouncyCoin.h"
#include "pickups/PowerupSpawner.h"
#include "pickups/Powerups.h"
#include "pickups/PropBreakPools.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"
#include "props/PropBreakEffect.h"
#include "props/VendingMachine.h"
#include "round/Weapon.h"
#include "tests/round/RoundFixture.h"

namespace ruckmill::test {
namespace {

class GameModuleTest : public RoundFixture {};

// Slots 0 to 4 count starting, paused, resumed, ended and exit, in the order of the functions
// below. The counts are global, so the test that uses them sets them to 0 first.
int raised[6];
void onStarting() { ++raised[0]; }
void onPaused() { ++raised[1]; }
void onResumed() { ++raised[2]; }
void onEnded() { ++raised[3]; }
void onExit() { ++raised[4]; }

TEST_F(GameModuleTest, LoadSetsPhysicsByTierAndAnswersAtOnce) {
    struct Case {
        int tier;
        float step;
        int iterations;
        float minForce, audioGap;
    } cases[] = {{1, 0.035f, 7, 175.f, 0.5f}, {2, 0.03f, 12, 5.f, 0.02f}, {3, 0.03f, 12, 5.f, 0.02f}};
    for (const Case& c : cases) {
        // Each tier needs a load from the start: the statics are reset, the previous hub is
        // destroyed, and a frame passes so that it is gone before the next is made. On the first
        // pass there is no core yet to destroy.
        GameModule::resetStatics();
        TheDevice::performanceTier = c.tier;
        if (core) eng::GameObject::destroy(&core->hub->gameObject());
        runFrames(1);
        // Made without the argument, so the pool is still being filled when this returns; the loop
        // further down depends on that.
        makeRoundCore();
        EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), c.step);
        EXPECT_EQ(eng::Physics::solverIterations(), c.iterations);
        EXPECT_FLOAT_EQ(eng::Time::maximumDeltaTime(), 0.07f);
        EXPECT_FLOAT_EQ(DamagePoint::minForceValue, c.minForce);
        EXPECT_FLOAT_EQ(PropHealth::nextAllowedTimeStep, c.audioGap);
        // 160 reaches the later modules inside the delivery of EnterSplash.
        EXPECT_EQ(probeIds(), (std::vector<int>{160, 1}));
        EXPECT_EQ(GameModule::instance.get(), core->game);
        eng::GameObject& g = core->hub->gameObject();
        auto* pool = g.getComponent<PropBreakPool>();
        ASSERT_TRUE(g.getComponent<RoomText>() && g.getComponent<Frenzy>() && pool);
        // The break pieces follow a share a frame, and the rest of the load once they are all made.
        auto parked = [&] { return pool->poolParent()->transform().children().size(); };
        // Measures the growth from frame to frame. The sizes are unsigned, so a shrinking pool
        // would wrap to a huge number and fail the check as well.
        size_t before = parked();
        int frames = 0;
        // The limit of 20 frames turns a build that never ends into a failed check on built()
        // instead of an endless loop.
        while (!pool->built() && frames < 20) {
            // The damage particles belong to the rest of the load, so they must not exist while
            // pieces are still being made.
            EXPECT_FALSE(g.getComponent<DamageParticlePool>());
            runFrames(1);
            ++frames;
            EXPECT_LE(parked() - before, static_cast<size_t>(PropBreakPool::piecesPerFrame));
            before = parked();
        }
        EXPECT_TRUE(pool->built());
        // More than one frame shows that the work was really spread out.
        EXPECT_GT(frames, 1);
        EXPECT_TRUE(g.getComponent<DamageParticlePool>() && g.getComponent<PowerupFreeze>() &&
                    g.getComponent<PowerupSize>() && g.getComponent<PowerupSpeed>());
        EXPECT_TRUE(core->game->cameraController);
    }
    // A second EnterSplash does not load again.
    send(PEvent::EnterSplash);
    // RoomText serves as the mark of a load: a second load would add a second one to the hub's
    // object.
    std::vector<RoomText*> texts;
    core->hub->gameObject().getComponents(texts);
    EXPECT_EQ(texts.size(), 1u);
}

TEST_F(GameModuleTest, FirstRoomBySavedRoundCountAndMode) {
    struct Case {
        // A saved count of 0 leads to the tutorial room even in Car mode. From 1 on the mode
        // decides, and the size of the count makes no difference: 3 in Car and 5 in Pointless both
        // start at room 1.
        int roundCount;
        GameMode mode;
        const char* prefix;  // of the first room's name
        int number;
    } cases[] = {
        {0, GameMode::Normal, "TutorialLoader01", 0}, {0, GameMode::Car, "TutorialLoader01", 0},
        {1, GameMode::PrinterJam, "JamLoader", 1},    {3, GameMode::Car, "RoomLoader_CarMode", 1},
        {1, GameMode::Normal, "RoomLoader_", 1},      {5, GameMode::Pointless, "RoomLoader_", 1},
    };
    makeRoundCore(true);
    for (const Case& c : cases) {
        SaveManager::saveValue(DataKeys::ROUND_COUNT, c.roundCount);
        Hubward::setMode(c.mode);
        send(PEvent::EnterGame);
        Room* first = Room::getLatestRoom();
        ASSERT_TRUE(first);
        // Searching backwards from position 0 can only match at the start, so this asks whether
        // the name begins with the prefix.
        EXPECT_EQ(first->gameObject().name().rfind(c.prefix, 0), 0u) << first->gameObject().name();
        EXPECT_EQ(first->roomNumber, c.number);
        if (c.mode == GameMode::Normal && c.roundCount > 0) {
            // Takes the last seven characters off the instance's name; what is left has to be the
            // name of a registered template in the Level1 folder.
            std::string path = first->gameObject().name().substr(0, first->gameObject().name().size() - 7);
            EXPECT_TRUE(eng::Resources::registry().exists("NewRoomLoaderFolder/Level1/" + path)) << path;
        }
        EXPECT_EQ(CoinSpawner::coinsAllowed(), c.mode != GameMode::Pointless);
        // The frame lets the rooms of the previous case go, since the cases follow each other
        // without leaving the game.
        runFrames(1);
        // Only this round's rooms remain: the first and the hidden one behind its door (none in the printer room).
        EXPECT_EQ(rooms().size(), c.mode == GameMode::PrinterJam && c.roundCount > 0 ? 1u : 2u);
    }
}

TEST_F(GameModuleTest, RoundSetUpMakesTheCharacterAtTheSpawnWithoutControls) {
    makeRoundCore(true);
    SaveManager::saveValue(DataKeys::ROUND_COUNT, 2);
    struct Case {
        // The saved level picks the weapon. 12 and -4 give the InflatableBat just as level 0 does,
        // so a level past either end falls back and doesn't fail.
        int level;
        const char* weapon;
    } cases[] = {{0, "InflatableBat"},  {1, "Bat"},           {8, "ChainSaw"}, {11, "Shotgun"},
                 {12, "InflatableBat"}, {-4, "InflatableBat"}};
    for (const Case& c : cases) {
        SaveManager::saveValue(DataKeys::WEAPON_LEVELS, c.level);
        // Sent once for each case with no ExitGame between, so every set-up has to replace the
        // character of the one before. The count at the end of the test relies on this.
        send(PEvent::EnterGame);
        runFrames(1);
        ASSERT_EQ(core->game->players.size(), 1u);
        eng::GameObject* character = core->game->players[0].character.get();
        ASSERT_TRUE(character);
        EXPECT_EQ(character->name(), "Character0");
        Weapon* weapon = character->getComponent<PlayerCharacter>()->currentWeapon.get();
        ASSERT_NE(weapon, nullptr) << c.weapon;
        EXPECT_EQ(weapon->weaponName, c.weapon);
        // The argument includes inactive objects in the search, so the spawn point is found
        // whether or not it is switched on.
        auto* spawn = Room::getLatestRoom()->gameObject().getComponentInChildren<PlayerSpawnPoint>(true);
        eng::Vector3 d = character->transform().position() - spawn->transform().position();
        EXPECT_NEAR(d.magnitude(), 0.f, 1e-4f) << d.x << " " << d.y << " " << d.z;
        // The controls come with StartGame; the set-up alone leaves the character without them.
        EXPECT_FALSE(core->game->players[0].controllerGroup);
        // Unsteered, the character turns from the spawn's rotation until its front, local +X, faces world +X.
        runFrames(10);
        EXPECT_NEAR((character->transform().right() - eng::Vector3{1, 0, 0}).magnitude(), 0.f, 1e-3f);
        EXPECT_NEAR(character->transform().up().y, 1.f, 1e-4f);
    }
    EXPECT_EQ(PropBreakEffect::coinDivider, 2);
    EXPECT_TRUE(CollectableBouncyCoin::doubled);
    // The cabinets' bag: four showers and one plain break.
    ASSERT_TRUE(CustomFileCabinetBreakEffect::isCoin);
    int showers = 0;
    // Adds up the true entries of the bag. The set-up has only filled it and nothing has drawn
    // from it yet, so all five are there.
    for (bool coin : CustomFileCabinetBreakEffect::isCoin->types) showers += coin;
    EXPECT_EQ(CustomFileCabinetBreakEffect::isCoin->size(), 5);
    EXPECT_EQ(showers, 4);
    // Only one character at a time.
    int characters = 0;
    for (eng::GameObject* g : engine().world().objects())
        characters += g->name() == "Character0" && !g->isMarkedForDestroy();
    EXPECT_EQ(characters, 1);
}

TEST_F(GameModuleTest, PlayPauseGameOverAndExitInOrder) {
    for (int& r : raised) r = 0;
    GameModule::gameStarting.add(&onStarting);
    GameModule::gamePaused.add(&onPaused);
    GameModule::gameResumed.add(&onResumed);
    GameModule::gameEnded.add(&onEnded);
    GameModule::exitGame.add(&onExit);
    // The listeners are added before the core is made, so that no event of the round is missed.
    makeRoundCore(true);
    SaveManager::saveValue(DataKeys::ROUND_COUNT, 1);
    send(PEvent::EnterGame);
    eng::GameObject* character = core->game->players[0].character.get();
    ASSERT_TRUE(character);
    // The health is added by the test and starts invulnerable, so that StartGame can be seen to
    // lift it. Pause and GameOver bring it back, and Resume lifts it again.
    auto* health = character->addComponent<AbstractHealth>();
    health->setInvulrable(true);

    Timer* timer = Timer::create();
    timer->setGloballyPauseable(true);
    // Five seconds is far more than the single frame this test runs, so the timer can't end before
    // its paused flag has been read.
    timer->setTimer(
        5.f, [] {}, false);

    auto* pc = character->getComponent<PlayerCharacter>();
    ASSERT_NE(pc, nullptr);
    // The character's own parts (the sprint) listen to its attacks too; count the round's listener on top.
    int own = pc->attackEvent.count();
    send(PEvent::StartGame);
    EXPECT_FALSE(health->isInvulnerable);
    ASSERT_TRUE(core->game->players[0].controllerGroup);
    EXPECT_EQ(core->game->players[0].controllerGroup->character(), pc);
    // The first attack of the round takes the attention pulse off the controls, once.
    EXPECT_EQ(pc->attackEvent.count(), own + 1);
    // A second start must not add the listener again. If it did, the count would read own + 2
    // here.
    send(PEvent::StartGame);
    EXPECT_EQ(pc->attackEvent.count(), own + 1);
    // The round's listener removes itself on this first attack, which brings the count back to the
    // character's own.
    pc->Attack();
    EXPECT_EQ(pc->attackEvent.count(), own);
    EXPECT_FALSE(GameModule::isGamePaused());
    send(PEvent::Pause);
    EXPECT_TRUE(GameModule::isGamePaused());
    EXPECT_TRUE(health->isInvulnerable);
    EXPECT_TRUE(timer->paused);
    send(PEvent::Resume);
    EXPECT_FALSE(GameModule::isGamePaused());
    EXPECT_FALSE(timer->paused);
    EXPECT_FALSE(health->isInvulnerable);
    send(PEvent::GameOver);
    EXPECT_TRUE(health->isInvulnerable);
    EXPECT_FALSE(core->game->players[0].controllerGroup);
    EXPECT_FALSE(GameModule::isGamePaused());  // game over leaves the flag alone
    send(PEvent::ExitGame);
    // The character is gone after a frame, and the ExitGame that follows has to get by without one
    // while still sending its message and event.
    runFrames(1);
    EXPECT_FALSE(core->game->players[0].character);
    send(PEvent::ExitGame);  // without a character

    // The list is compared whole, so an extra, a missing or a swapped message fails. OnExitIngame
    // stands twice because ExitGame was sent twice.
    EXPECT_EQ(SceneMessageRecorder::heard,
              (std::vector<std::string>{"OnPrepareScene", "OnPrepareScene", "OnEnterIngame", "OnPauseGame",
                                        "OnResumeGame", "OnGameOver", "OnExitIngame", "OnExitIngame"}));
    EXPECT_EQ(raised[0], 2);  // two starts
    EXPECT_EQ(raised[1], 1);
    EXPECT_EQ(raised[2], 1);
    EXPECT_EQ(raised[3], 1);
    EXPECT_EQ(raised[4], 2);
}

TEST_F(GameModuleTest, LeavingAPausedRoundLetsTheTimersRunAgain) {
    struct Case {
        const char* name;
        bool pause;
        HubwardState leaveTo;  // the pause screen's quit and restart buttons
        // Leaving a paused round wakes all the timers, including one that was stopped by its own
        // pause(). Leaving a running round wakes nothing, so that timer stays stopped.
        bool ownRunsAgain;     // a timer paused on its own before the round was
    } cases[] = {
        {"quit", true, HubwardState::Menu, true},
        {"restart", true, HubwardState::Game, true},
        {"unpaused", false, HubwardState::Menu, false},
    };
    makeRoundCore(true);
    SaveManager::saveValue(DataKeys::ROUND_COUNT, 1);
    for (const Case& c : cases) {
        // Set directly, so that changeStateTo below really leaves the game state. The previous
        // case may have ended in the menu.
        core->hub->state = HubwardState::Game;
        send(PEvent::EnterGame);
        send(PEvent::StartGame);
        int heldFired = 0, ownFired = 0;
        Timer* held = Timer::create();
        held->setGloballyPauseable(true);
        held->setTimer(
            0.2f, [&heldFired] { ++heldFired; }, false);
        Timer* own = Timer::create();
        own->setTimer(
            0.2f, [&ownFired] { ++ownFired; }, false);
        // This timer isn't marked as globally pauseable and is stopped by hand, so the round's
        // pause isn't what holds it.
        own->pause();
        if (c.pause) send(PEvent::Pause);
        // Longer than the 0.2 seconds of the timers: the held one has fired by now unless the
        // pause stops it.
        runSeconds(0.5);
        EXPECT_EQ(heldFired, c.pause ? 0 : 1) << c.name;
        core->hub->changeStateTo(c.leaveTo);
        runSeconds(0.6);
        // One firing in every case, either now after the pause or earlier in the unpaused round,
        // and not a second time.
        EXPECT_EQ(heldFired, 1) << c.name;
        EXPECT_EQ(ownFired, c.ownRunsAgain ? 1 : 0) << c.name;
        // The callbacks refer to counters that end with this pass of the loop, so the timers have
        // to go before it does.
        held->destroy();
        own->destroy();
        runFrames(1);
    }
}

TEST_F(GameModuleTest, TheSavedHatComesFromThe3DUiLibraryOntoTheHead) {
    // The hat and its brim both start on the 3D UI layer, so the move to the default layer can be
    // checked at both levels. The offset and scale are unusual on purpose: mounting must leave
    // them as they are.
    engine().resources().registerTemplate("Q3D/Pirate", [](eng::GameObject& root) {
        root.setLayer(layerNumber(GameLayer::Ui3D));
        root.transform().setLocalPosition({0, 0.1f, 0});
        root.transform().setLocalScale({0.5f, 0.5f, 0.5f});
        root.createChild("Brim")->setLayer(layerNumber(GameLayer::Ui3D));
    });
    struct Case {
        const char* saved;
        // In first person the saved hat isn't mounted at all. An empty name gives no hat either,
        // and an unknown one gives none but leaves its name in the log.
        bool fps;
        bool mounted;
        const char* logged;  // for a hat the library lacks
    } cases[] = {
        {"Pirate", false, true, nullptr},
        {"", false, false, nullptr},
        {"Pirate", true, false, nullptr},
        {"Cowboy", false, false, "Cowboy"},
    };
    makeRoundCore(true);
    SaveManager::saveValue(DataKeys::ROUND_COUNT, 1);
    for (const Case& c : cases) {
        eng::LogCapture log;
        SaveManager::saveValue(DataKeys::ACESSORY_NAME, c.saved);
        GameModule::setFps(c.fps);
        send(PEvent::EnterGame);
        runFrames(1);
        eng::GameObject* character = core->game->players[0].character.get();
        ASSERT_TRUE(character);
        eng::GameObject* head = character->getComponent<PlayerCharacterAccessory>()->headObject.get();
        ASSERT_TRUE(head);
        // Stays null when no child of the head has that name, which is what the cases without a
        // hat expect.
        eng::Transform* holder = nullptr;
        for (eng::Transform* t : head->transform().children())
            if (t->gameObject().name() == "accessoryTransform") holder = t;
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << c.saved;
        }
        if (!c.mounted) {
            EXPECT_EQ(holder, nullptr) << c.saved << (c.fps ? " first person" : "");
            continue;
        }
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(holder->children().size(), 1u);
        eng::GameObject& hat = holder->children()[0]->gameObject();
        // Named as the 3D toolkit names what it makes: the template's own name, no clone suffix.
        EXPECT_EQ(hat.name(), "Pirate");
        EXPECT_EQ(hat.layer(), layerNumber(GameLayer::Default));
        ASSERT_EQ(hat.transform().children().size(), 1u);
        EXPECT_EQ(hat.transform().children()[0]->gameObject().layer(), layerNumber(GameLayer::Default));
        EXPECT_EQ(hat.transform().localPosition(), (eng::Vector3{0, 0.1f, 0}));
        EXPECT_EQ(hat.transform().localScale(), (eng::Vector3{0.5f, 0.5f, 0.5f}));
        // The fitting to the head lies on the holder, while the hat below it keeps its own offset
        // of 0.1 and scale of 0.5.
        EXPECT_NEAR(holder->localScale().x, 2.197655f, 1e-5f);
        EXPECT_NEAR((holder->localPosition() - eng::Vector3{0.3173093f, 0.02191686f, 0.3211567f}).magnitude(), 0.f,
                    1e-5f);
    }
    // The flag is static, so it is put back for the tests that follow.
    GameModule::setFps(false);
}

// The score keeper is ready from load on: the very first round already counts what the player wrecks.
TEST_F(GameModuleTest, TheFirstRoundAfterLoadScoresWreckedProps) {
    makeRoundCore(true);
    SaveManager::saveValue(DataKeys::ROUND_COUNT, 1);
    send(PEvent::EnterGame);
    send(PEvent::StartGame);
    runFrames(2);
    PropValue* valued = nullptr;
    // Takes the first active object that has both a value and a health of its own; one with a
    // value alone couldn't be wrecked by the hit below.
    for (eng::GameObject* g : engine_->world().objects())
        if (auto* v = g->getComponent<PropValue>(); v && g->activeInHierarchy() && g->getComponent<AbstractHealth>()) {
            valued = v;
            break;
        }
    ASSERT_NE(valued, nullptr) << "the first room has nothing worth points";
    auto* health = valued->getComponent<AbstractHealth>();
    // Takes away exactly what is left, so the prop ends at 0 whatever health it was made with.
    health->changeHealthBy(-health->currentHealth);
    // Sums all score events of the round so far. The total has to equal this one prop's value, so
    // nothing else may have scored.
    int scored = 0;
    for (const auto& e : core->probe->received)
        if (e->m_event == PEvent::AddScore) scored += static_cast<const ScorePEventObject&>(*e).scoreCount;
    EXPECT_EQ(scored, valued->getValue());
}

TEST_F(GameModuleTest, TutorialEventsSwitchPlayAndTheTutorialFlag) {
    makeRoundCore(true);
    send(PEvent::EnterGame);
    send(PEvent::EnterTutorial);
    EXPECT_TRUE(GameModule::isInTutorialMode());
    send(PEvent::StartTutorial);
    EXPECT_TRUE(core->game->players[0].controllerGroup);
    send(PEvent::TutorialDone);
    // The end of the tutorial pauses the game and takes the controls away, though the tutorial
    // flag stays for ExitTutorial to clear.
    EXPECT_TRUE(GameModule::isGamePaused());
    EXPECT_FALSE(core->game->players[0].controllerGroup);
    send(PEvent::ExitTutorial);
    EXPECT_FALSE(GameModule::isInTutorialMode());
    // Enters once more to show the other way out: StartGame clears the flag without an
    // ExitTutorial.
    send(PEvent::EnterTutorial);
    send(PEvent::StartGame);
    EXPECT_FALSE(GameModule::isInTutorialMode());
}

TEST_F(GameModuleTest, MenuEntryAllowsCoinsAndPowerupsForAnyCountFromZero) {
    makeRoundCore();
    struct Case {
        int saved;
        bool allowed;
    } cases[] = {{0, true}, {7, true}, {INT_MAX, true}, {-1, false}};
    // 0 is the lowest count that allows both, and -1 refuses both. INT_MAX is there for the upper
    // end: adding to it before the comparison would overflow.
    for (const Case& c : cases) {
        SaveManager::saveValue(DataKeys::ROUND_COUNT, c.saved);
        send(PEvent::EnterMenu);
        EXPECT_EQ(PowerupSpawner::powerupsEnabled, c.allowed) << c.saved;
        EXPECT_EQ(CoinSpawner::coinsAllowed(), c.allowed);
    }
}

TEST_F(GameModuleTest, DevelopmentStartLeavesTheFirstMenuForAGameOfThatMode) {
    makeRoundCore();
    GameModule::developmentStart = GameMode::PrinterJam;
    send(PEvent::EnterMenu);
    EXPECT_NE(core->hub->state, HubwardState::Game);  // every module sees the menu entry first
    // The change of state waits for the next frame, so the menu entry is delivered to the end
    // before the game begins.
    runFrames(1);
    EXPECT_EQ(core->hub->state, HubwardState::Game);
    EXPECT_EQ(Hubward::gameMode(), GameMode::PrinterJam);
    // Puts the hub back in the menu by hand. The second entry must leave it there, even after two
    // frames, because the development start is used up by the first.
    core->hub->state = HubwardState::Menu;
    send(PEvent::EnterMenu);
    runFrames(2);
    EXPECT_EQ(core->hub->state, HubwardState::Menu);  // only once
}

}  // namespace
}  // namespace ruckmill::test
