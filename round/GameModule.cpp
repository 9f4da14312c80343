/*
 * Bus events arrive in handleEvent, and each case calls the private steps below in a fixed order.
 * Loading is split: load sets the engine up once, update builds the break pieces a share per
 * frame, and finishLoad adds the remaining components. A round then builds its room first and its
 * character second, because the character's place is read from the room. Control groups are made
 * by activateCharacters and dropped by deactivateCharacters and destroyCharacter, so a pause or a
 * game over ends with none. The hat, the weapon and the attention hints go to the first player
 * alone.
 */
#include "round/GameModule.h"

#include <cstdio>

#include "core/GameLayers.h"
#include "core/Hubward.h"
#include "core/RoundLink.h"
#include "core/boot/TheDevice.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "core/util/Timer.h"
#include "core/util/Vector.h"
#include "pickups/CoinSpawner.h"
#include "pickups/CollectableBouncyCoin.h"
#include "pickups/EffectLibrary.h"
#include "pickups/PowerupSpawner.h"
#include "pickups/Powerups.h"
#include "pickups/PropBreakPools.h"
#include "platform/app/Engine.h"
#include "platform/os/Log.h"
#include "platform/physics/Physics.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"
#include "props/PrinterJam.h"
#include "props/PropBreakEffect.h"
#include "props/PropBreakSpawner.h"
#include "props/PropHealth.h"
#include "props/TemplateReplacer.h"
#include "props/VendingMachine.h"
#include "round/CollisionLayers.h"
#include "round/DamagePoint.h"
#include "round/Frenzy.h"
#include "round/GameCamera.h"
#include "round/GameScores.h"
#include "round/PlayerCharacter.h"
#include "round/PlayerCharacterAccessory.h"
#include "round/Room.h"
#include "round/RoomParts.h"
#include "round/RoomText.h"
#include "ui/controller/PlayingStateUILayout.h"
#include "ui/q3d/Q3D.h"

namespace ruckmill {
namespace {
void sceneMessage(const char* name) { eng::Engine::current().world().sendMessageToAll(name, {}); }

// The step is in seconds. Both values are chosen together by device tier in load.
struct TierPhysics {
    float fixedStep;
    int solverIterations;
};
// A longer step with fewer iterations costs less: about 28.6 physics steps per second here against
// 33.3 for the other tiers.
constexpr TierPhysics LOW_TIER_PHYSICS{0.035f, 7};
constexpr TierPhysics PHYSICS{0.03f, 12};
// Twice the low tier's step of 0.035, and a little over two of the 0.03 steps.
constexpr float MAXIMUM_FRAME_DELTA = 0.07f;

// The saved weapon level is the index, so the order must match existing saves. Entry 0 doubles as
// the fallback for levels outside the table.
constexpr const char* WEAPONS[] = {"InflatableBat", "Bat",          "GolfClub", "FireAxe",     "Katana",  "Hammer",
                                   "LightBlade",    "BastardSword", "ChainSaw", "HammerLarge", "MiniGun", "Shotgun"};

// Where the hat sits on the head, as the character's model wants it.
constexpr eng::Vector3 HAT_POSITION{0.3173093f, 0.02191686f, 0.3211567f};
constexpr eng::Quaternion HAT_ROTATION{0.9966882f, 0.01326059f, 0.08022941f, -0.0003944021f};
constexpr float HAT_SCALE = 2.197655f;
}  // namespace

// Level 3 gives "FireAxe" and 11 gives "Shotgun", while 0, 12 or a negative level gives
// "InflatableBat". The 11 is the table's last index and has to move with it when a weapon is
// added.
const char* GameModule::weaponNameFor(int level) { return level >= 1 && level <= 11 ? WEAPONS[level] : WEAPONS[0]; }

// Statics outlive the module, so listeners and flags of one run would otherwise leak into the
// next. fpsMode is a reference, so clearing it here also clears RoundLink::fpsMode.
void GameModule::resetStatics() {
    instance.reset();
    fpsMode = gameIsPaused = inTutorialMode = hasInGameBeenInitializedOnce = false;
    // A new static event of this class has to join this list, or its old listeners stay
    // registered.
    for (eng::Event<>* e : {&gameStarting, &gamePaused, &gameResumed, &gameEnded, &exitGame, &fpsModeChangedEvent})
        e->clear();
    developmentStart.reset();
}

// The result points into the players vector, so it must not be kept across start, which clears
// that vector. It is null until load has set instance, and for an id that belongs to no player's
// current character.
Player* GameModule::getPlayerWithObjectId(int id) {
    GameModule* m = instance.get();
    if (!m) return nullptr;
    for (Player& p : m->players)
        if (eng::GameObject* c = p.character.get(); c && c->instanceId() == id) return &p;
    return nullptr;
}

// The slots start without a character or controls; createCharacter fills them when a round is set
// up.
void GameModule::start() {
    players.clear();
    players.reserve(1);
    for (int i = 0; i < playerCount; ++i) {
        players.emplace_back();
        players.back().playerIndex = i;
    }
}

void GameModule::handleEvent(const PEventPtr& thisEvent) {
    switch (thisEvent->m_event) {
        case PEvent::EnterSplash:
            load();
            break;
        case PEvent::LoadStateRooms:
            // The room comes before the announcement, so listeners to the completion event can
            // look for it. The event goes out even when no room could be made.
            firstRoomSetUp();
            hasInGameBeenInitializedOnce = true;
            Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::LoadStateRoomsComplete));
            break;
        case PEvent::EnterMenu: {
            // Read as "0 or more": the sum with one would overflow on the largest saved value.
            bool allowed = SaveManager::loadValueInt(DataKeys::ROUND_COUNT) >= 0;
            PowerupSpawner::powerupsEnabled = allowed;
            CoinSpawner::setCoinsAllowed(allowed);
            if (developmentStart) {
                // Copied out and cleared before the routine starts, so later menu entries stay in
                // the menu.
                GameMode mode = *developmentStart;
                developmentStart.reset();
                // Next frame, so every module has seen this menu entry before the menu is left.
                startRoutine(startDevelopmentRound(mode), "developmentStart");
            }
            break;
        }
        case PEvent::EnterGame:
            roundSetUp();
            break;
        case PEvent::StartGame:
            gameIsPaused = false;
            inTutorialMode = false;
            activateCharacters();
            // Has to follow activateCharacters, which makes the control group that the hints are
            // shown on.
            controlAttention();
            gameStarting.raise();
            break;
        case PEvent::GameOver:
            // Controls are gone and the characters invulnerable before any listener hears that the
            // round ended.
            deactivateCharacters();
            gameEnded.raise();
            endPowerUpsAtRoundEnd();
            sceneMessage("OnGameOver");
            break;
        case PEvent::Pause:
            gameIsPaused = true;
            gamePaused.raise();
            Timer::globalPause();
            holdingTimers_ = true;
            sceneMessage("OnPauseGame");
            deactivateCharacters();
            break;
        case PEvent::Resume:
            gameIsPaused = false;
            gameResumed.raise();
            Timer::globalResume();
            holdingTimers_ = false;
            sceneMessage("OnResumeGame");
            activateCharacters();
            break;
        case PEvent::EnterTutorial:
            if (GameCamera* cam = cameraController.get()) cam->zoomToSpawnPoint();
            inTutorialMode = true;
            break;
        case PEvent::StartTutorial:
            gameIsPaused = false;
            activateCharacters();
            break;
        // Sets the pause flag alone: no timer is held and gamePaused is not raised, so there is
        // nothing for ExitGame to release on this account.
        case PEvent::TutorialDone:
            gameIsPaused = true;
            deactivateCharacters();
            break;
        case PEvent::ExitTutorial:
            inTutorialMode = false;
            break;
        case PEvent::ExitGame:
            sceneMessage("OnExitIngame");
            exitGame.raise();
            endPowerUpsAtRoundEnd();
            // Must come before the characters are destroyed, because the listener it removes sits
            // on the first character's attackEvent.
            clearControllerAttention();
            for (Player& p : players) destroyCharacter(p);
            // Quitting from the pause screen skips Resume; without this every timer stays held in the menu.
            if (holdingTimers_) {
                Timer::globalResume();
                holdingTimers_ = false;
            }
            break;
        default:
            break;
    }
}

// The mode is set before the state changes, since roundSetUp reads it to decide on coins and on
// the room. setFps raises its event even if the mode was already off.
eng::Routine GameModule::startDevelopmentRound(GameMode mode) {
    co_await eng::WaitFrames(1);
    setFps(false);
    Hubward::setMode(mode);
    if (Hubward* core = Hubward::instance()) core->changeStateTo(HubwardState::Game);
}

// A repeated EnterSplash returns at once, so the components below are added a single time per
// module.
void GameModule::load() {
    if (loaded_) return;
    loaded_ = true;
    // A new run: forget rooms and variants an earlier engine loaded.
    Room::resetStatics();
    PowerupSpawner::resetStatics();
    PrinterJamItem::destroyedItem.clear();
    // Lends out the address of the static event, so code that knows RoundLink but not this class
    // can reach it.
    RoundLink::exitGame = &exitGame;
    resetTemplateReplacers();
    CollisionLayers::apply();

    // Tier 1 is the low one; every other value gets the regular physics.
    const TierPhysics& physics = TheDevice::performanceTier == 1 ? LOW_TIER_PHYSICS : PHYSICS;
    eng::Time::setFixedDeltaTime(physics.fixedStep);
    eng::Physics::setSolverIterations(physics.solverIterations);
    eng::Time::setMaximumDeltaTime(MAXIMUM_FRAME_DELTA);

    EffectLibrary::Instance();
    eng::GameObject* game = eng::GameObject::find("Game");
    // The handle may stay null, which is why each use of the camera tests it first.
    cameraController = game ? game->getComponent<GameCamera>() : nullptr;
    if (!cameraController) eng::Log::warning("no camera rig on a scene object \"Game\"; the round has no game camera");
    GameScores::InitScoreListener();
    CoinSpawner::oneTimeInitialization();
    gameObject().addComponent<RoomText>();
    // From here on getPlayerWithObjectId can find players; before this it returns null.
    instance = this;
    gameObject().addComponent<Frenzy>();
    // The break pieces are made a share a frame over the next frames (the logo shows for 0.1 s before the rooms
    // load), so no loading frame carries them all.
    gameObject().addComponent<PropBreakPool>();
    bool lowTier = TheDevice::performanceTier == 1;
    DamagePoint::minForceValue = lowTier ? 175.f : 5.f;
    PropHealth::setMinimumTimeForDeprisAudio(lowTier ? 0.5f : 0.02f);
    // Sent while break pieces may still be unbuilt. update carries on with them, and
    // firstRoomSetUp forces the rest if a room is wanted sooner.
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::LoadStateGameComplete));
}

// Idle before load and again after finishLoad. Without a pool there is nothing to wait for, so the
// load finishes on the first update.
void GameModule::update() {
    if (!loaded_ || loadFinished_) return;
    PropBreakPool* pool = gameObject().getComponent<PropBreakPool>();
    if (pool) pool->buildSome(PropBreakPool::piecesPerFrame);
    if (!pool || pool->built()) finishLoad();
}

// Reached from update once the pieces are built, or early from firstRoomSetUp, in which case
// finishBuilding makes the remaining pieces within this one call. The flag makes whichever caller
// comes second do nothing.
void GameModule::finishLoad() {
    if (!loaded_ || loadFinished_) return;
    loadFinished_ = true;
    if (PropBreakPool* pool = gameObject().getComponent<PropBreakPool>()) pool->finishBuilding();
    gameObject().addComponent<DamageParticlePool>();
    gameObject().addComponent<PropBreakSpawner>();
    gameObject().addComponent<PowerupFreeze>();
    gameObject().addComponent<PowerupSize>();
    gameObject().addComponent<PowerupSpeed>();
}

// Runs for the loading chain and again for every round, so each round gets a fresh shuffle and a
// new first room. OnPrepareScene is sent before the new room is made.
void GameModule::firstRoomSetUp() {
    finishLoad();
    Room::shuffleRoomOrder();
    sceneMessage("OnPrepareScene");
    int rounds = SaveManager::loadValueInt(DataKeys::ROUND_COUNT);
    eng::Template* t = nullptr;
    // Tested before the mode, so a save with no rounds gets tutorial room 1 even if Car or
    // PrinterJam was picked.
    if (rounds == 0)
        t = Room::getTutorialRoomTemplate(rounds + 1);
    else if (Hubward::gameMode() == GameMode::PrinterJam)
        t = Room::getPrinterJamTemplate();
    else if (Hubward::gameMode() == GameMode::Car)
        t = Room::getCarModeTemplate();
    else
        t = Room::getRandomLeveledRoomTemplate();
    eng::GameObject* made = eng::Resources::instantiate(t);
    Room* room = made ? made->getComponent<Room>() : nullptr;
    // Covers both a template that gave no object and an object without a Room. The caller goes on,
    // and createCharacter has its own fallbacks for the position.
    if (!room) {
        eng::Log::error("no first room could be made; the round has no room");
        return;
    }
    room->activate();
    room->addFirstWall();
}

// Coin rules are set before the room is built, and the character is made after it. The closing
// message goes out once room, character and camera have been dealt with.
void GameModule::roundSetUp() {
    PropBreakEffect::coinDivider = 2;
    VendingMachineCoinSpawnr::minDelay = 0.01f;
    CustomFileCabinetBreakEffect::createCoinShuffle(4, 1);
    CollectableBouncyCoin::setDoubled(true);
    // Replaces the permission set on menu entry: every mode but Pointless gives coins.
    CoinSpawner::setCoinsAllowed(Hubward::gameMode() != GameMode::Pointless);
    // The cabinets follow the coins' permission; the coin spawner sits below the props and cannot tell them.
    if (CoinSpawner::coinsAllowed())
        CustomFileCabinetBreakEffect::enableCoins();
    else
        CustomFileCabinetBreakEffect::disableCoins();
    firstRoomSetUp();
    resetCharacters();
    if (GameCamera* cam = cameraController.get()) cam->OnStartCountDown();
    sceneMessage("OnEnterIngame");
}

// The controls go first because they hold the character given to them by setCharacter. Both parts
// are tested, so a player without either is fine. Clearing the handle makes the player forget the
// old object at once.
void GameModule::destroyCharacter(Player& player) {
    if (player.controllerGroup) player.controllerGroup->disableController();
    player.controllerGroup.reset();
    if (eng::GameObject* c = player.character.get()) eng::GameObject::destroy(c);
    player.character.reset();
}

// The hat and the weapon need the new character, so they follow its creation. Ending with
// deactivateCharacters keeps it invulnerable and without controls until StartGame or
// StartTutorial.
void GameModule::resetCharacters() {
    for (Player& p : players) destroyCharacter(p);
    for (Player& p : players) createCharacter(p);
    updateAccessory(SaveManager::loadValueString(DataKeys::ACESSORY_NAME));
    updateWeapon(SaveManager::loadValueInt(DataKeys::WEAPON_LEVELS));
    deactivateCharacters();
}

// The position falls back from the spawn point to the power-up spawner, then to the room itself,
// then to the origin, with a warning for each fallback.
void GameModule::createCharacter(Player& player) {
    player.plays = true;
    Room* room = Room::getLatestRoom();
    eng::Vector3 at;
    if (room) {
        eng::GameObject& r = room->gameObject();
        if (auto* p = r.getComponentInChildren<PlayerSpawnPoint>(true)) {
            at = p->transform().position();
        } else if (auto* s = r.getComponentInChildren<PowerupSpawner>(true)) {
            eng::Log::warning("room '", r.name(), "' has no spawn point; the character starts at its power-up spawner");
            at = s->transform().position();
        } else {
            eng::Log::warning("room '", r.name(),
                              "' has no spawn point or power-up spawner; the character starts at the room");
            at = room->transform().position();
        }
    } else {
        eng::Log::warning("no room to start in; the character starts at the origin");
    }
    eng::Template* t = eng::Resources::load("Characters/PlayerCharacter");
    eng::GameObject* c = eng::Resources::instantiate(t, at, eng::Quaternion::lookRotation(Vector::left));
    // The player's handle stays null then, and the later steps test for that.
    if (!c) return;
    c->setName("Character" + std::to_string(player.playerIndex));
    player.character = c;
}

// Does nothing in first-person mode, or when the character has no head object to carry a hat.
void GameModule::updateAccessory(const std::string& name) {
    if (name.empty() || fpsMode || players.empty()) return;
    eng::GameObject* character = players[0].character.get();
    auto* accessory = character ? character->getComponentInChildren<PlayerCharacterAccessory>(true) : nullptr;
    eng::GameObject* head = accessory ? accessory->headObject.get() : nullptr;
    if (!head) return;
    // Hats are 3D UI templates, shared with the shop's HATS tab.
    eng::GameObject* hat = Q3D::instantiate(name);
    if (!hat) return;
    hat->setLayer(layerNumber(GameLayer::Default));
    // Reaches the direct children; deeper descendants keep the layer of their template.
    for (eng::Transform* child : hat->transform().children())
        child->gameObject().setLayer(layerNumber(GameLayer::Default));
    // The holder carries the placement on the head, so the hat can keep its template's own offset
    // beneath it. The scales multiply: a hat scaled 0.5 ends up at about 1.1 relative to the head.
    eng::GameObject* holder = head->createChild("accessoryTransform");
    // Read before the reparenting and written back after it, so the template's local pose holds
    // whatever setParent leaves behind.
    eng::Vector3 p = hat->transform().localPosition(), s = hat->transform().localScale();
    eng::Quaternion q = hat->transform().localRotation();
    hat->transform().setParent(&holder->transform(), false);
    hat->transform().setLocalPosition(p);
    hat->transform().setLocalRotation(q);
    hat->transform().setLocalScale(s);
    holder->transform().setLocalPosition(HAT_POSITION);
    holder->transform().setLocalRotation(HAT_ROTATION);
    holder->transform().setLocalScale({HAT_SCALE, HAT_SCALE, HAT_SCALE});
}

void GameModule::updateWeapon(int level) {
    if (players.empty()) return;
    eng::GameObject* c = players[0].character.get();
    if (PlayerCharacter* pc = c ? c->getComponent<PlayerCharacter>() : nullptr) pc->SetWeapon(weaponNameFor(level));
}

// A group that already exists is kept, so a repeated call just lifts the invulnerability again.
// The character is bound when the group is made, so a new character needs a new group;
// destroyCharacter sees to that by dropping the old one.
void GameModule::activateCharacters() {
    for (Player& p : players) {
        eng::GameObject* c = p.character.get();
        if (!p.controllerGroup) {
            const PlayingStateUILayout& layout = PlayingStateUILayout::get();
            p.controllerGroup = std::make_unique<ControllerGroup>(
                layout.groupTransform(p.playerIndex, playerCount, Hubward::screenScaleFactor), true);
            // The single-player positions of the large screen, on every screen.
            p.controllerGroup->setRelativePositions(layout.controllerMovePositionSingleIpad,
                                                    layout.controllerAttackPositionSingleIpad);
            // "setController" would go to the character here; nothing of it listens, and a controller is no
            // scene object a message could carry.
            if (c) p.controllerGroup->setCharacter(c->getComponent<PlayerCharacter>());
        }
        if (c) c->broadcastMessage("setInvulrable", false);
    }
}

// The group is destroyed rather than hidden, so the next activation lays it out anew with the
// current screen scale. The character itself stays in the scene.
void GameModule::deactivateCharacters() {
    for (Player& p : players) {
        if (p.controllerGroup) p.controllerGroup->disableController();
        p.controllerGroup.reset();
        if (eng::GameObject* c = p.character.get()) c->broadcastMessage("setInvulrable", true);
    }
}

// The hints last until the first attack, which calls clearControllerAttention. Removing before
// adding keeps a single registration if StartGame comes twice for one character.
void GameModule::controlAttention() {
    if (players.empty()) return;
    if (ControllerGroup* controls = players[0].controllerGroup.get()) {
        controls->attentionAttack();
        controls->attentionMove();
    }
    eng::GameObject* c = players[0].character.get();
    if (PlayerCharacter* pc = c ? c->getComponent<PlayerCharacter>() : nullptr)
        pc->attackEvent.removeThenAdd(this, &GameModule::clearControllerAttention);
}

// Called by attackEvent itself as well as on ExitGame, so it may take its own listener off while
// that event is being raised. It tolerates a player whose controls or character are already gone.
void GameModule::clearControllerAttention() {
    if (players.empty()) return;
    if (ControllerGroup* controls = players[0].controllerGroup.get()) controls->hideAttack();
    eng::GameObject* c = players[0].character.get();
    if (PlayerCharacter* pc = c ? c->getComponent<PlayerCharacter>() : nullptr)
        pc->attackEvent.remove(this, &GameModule::clearControllerAttention);
}

}  // namespace ruckmill
