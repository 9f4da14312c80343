#include "game/boot/GameBoot.h"

#include "content/content.h"
#include "core/GameLayers.h"
#include "core/Hubward.h"
#include "core/ads/VemoraAdManager.h"
#include "core/boot/AppSuspension.h"
#include "core/boot/KeepBetweenScenes.h"
#include "core/boot/SceneLoader.h"
#include "core/boot/SelectSplashSize.h"
#include "core/boot/TheDevice.h"
#include "core/bus/EventTrace.h"
#include "core/dialogs/AndroidBackButton.h"
#include "core/save/InitializeAndroidPlayerPrefs.h"
#include "core/save/PreferencesStore.h"
#include "game/GameWiring.h"
#include "game/boot/DestroyOnHubwardSplashEvent.h"
#include "game/boot/FinalScoreLine.h"
#include "game/boot/SoundsInAdvance.h"
#include "menus/GearShopModule.h"
#include "menus/RewardLotteryModule.h"
#include "menus/VemoraMenuModule.h"
#include "pickups/VisualEffects.h"
#include "platform/app/Engine.h"
#include "platform/net/net.h"
#include "platform/os/CalendarClock.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/services/GameService.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenSystem.h"
#include "round/CameraShake.h"
#include "round/ColliderTable.h"
#include "round/GameCamera.h"
#include "round/GameModule.h"
#include "services/AdModule.h"
#include "services/AdServiceDesktopBreak.h"
#include "services/AudioModule.h"
#include "services/CrossPromoNet.h"
#include "services/CrossPromoVideoPlayer.h"
#include "services/NewCheevosModuleAndroid.h"
#include "services/VemoraCrossPromo.h"
#include "ui/q2d/Q2D.h"

namespace ruckmill {
namespace {
// The world camera's places: in the menu it looks at the first room from its doorway end; in a round it
// trails the character.
constexpr eng::Vector3 WORLD_CAMERA_MENU_POSITION{0.f, 7.f, -30.f};
constexpr eng::Vector3 WORLD_CAMERA_MENU_ANGLES{20.f, 0.f, 0.f};
constexpr eng::Vector3 PLAYER_CAMERA_OFFSET{-4.f, 14.f, -4.f};
constexpr eng::Vector3 PLAYER_CAMERA_ANGLES{60.f, 45.f, 0.f};
constexpr eng::Vector3 FIRST_SPAWN{0.f, 1.f, -19.f};
// The screen effects play far above the rooms, where no world camera reaches; their own camera stands back
// from the door's burst point and draws them over the world and under the UI.
constexpr eng::Vector3 SCREEN_EFFECT_CAMERA_POSITION{0.f, 600.f, 75.f};

// Development: the house video's screen from a local file, once the menu's toolkit is up, with the audio
// paused as an advertisement's show does.
class DevHouseVideo : public eng::Component {
public:
    static inline std::string file;
    static constexpr int WAIT_FRAMES = 90;

    void update() override {
        if (++frames_ < WAIT_FRAMES || !Hubward::sceneObjectInstance() || !Q2D::spriteEngine()) return;
        eng::Log::info("development: house video from ", file);
        CrossPromoVideoPlayer::showPlayer(file, "")->holdAudio();
        eng::GameObject::destroy(this);
    }

private:
    int frames_ = 0;
};
// Whether this run has the advertisement manager (the option decides; see startGame).
bool adsOn = false;
}  // namespace

void buildBootScene() {
    eng::GameObject* loader = eng::GameObject::create("SceneLoader");
    loader->addComponent<SceneLoader>();
    eng::GameObject* camera = eng::GameObject::create("Boot Camera");
    // A layer of its own, so no other camera draws the splash and its camera draws nothing else.
    camera->setLayer(layerNumber(GameLayer::BootSplash));
    camera->addComponent<KeepBetweenScenes>();
    // An orthographic view one unit tall that sees only the splash picture, drawn under everything else.
    eng::Camera* view = camera->addComponent<eng::Camera>();
    view->orthographic = true;
    view->orthographicSize = 0.5f;
    view->nearClipPlane = 0.1f;
    view->farClipPlane = 10.f;
    view->cullingMask = layerMask(GameLayer::BootSplash);
    view->depth = -10.f;
    view->backgroundColor = eng::Color{0.05f, 0.07f, 0.13f, 1.f};
    eng::GameObject* splash = camera->createChild("Splash");
    splash->transform().setLocalPosition({0.f, 0.f, 1.f});
    // A 2:1 picture that covers the screen's height (and its width on screens up to 2:1).
    auto quad = eng::MeshBuilder::quad(2.f, 1.f);
    quad->colors().assign(quad->vertices().size(), eng::Color{0.5f, 0.5f, 0.5f, 1.f});
    quad->markChanged(eng::MeshArray::Colors);
    auto material = std::make_shared<eng::Material>(eng::ShaderKind::UnlitTextureVertexColor, "Splash");
    splash->addComponent<eng::MeshRenderer>(quad, material);
    splash->addComponent<SelectSplashSize>();
    splash->addComponent<DestroyOnHubwardSplashEvent>();
}

void buildWorldCameraAndRig() {
    // The world's camera, which the rig eases between its points; it shakes where it stands.
    eng::GameObject* worldCamera = eng::GameObject::create(GameCamera::CAMERA_OBJECT);
    eng::Camera* camWorld = worldCamera->addComponent<eng::Camera>();
    camWorld->fieldOfView = 60.f;
    camWorld->farClipPlane = 200.f;
    camWorld->cullingMask = WORLD_CAMERA_LAYERS;
    camWorld->depth = 0.f;
    camWorld->backgroundColor = eng::Color{0.12f, 0.13f, 0.16f, 1.f};
    worldCamera->transform().setPositionAndRotation(WORLD_CAMERA_MENU_POSITION,
                                                    eng::Quaternion::euler(WORLD_CAMERA_MENU_ANGLES));
    worldCamera->addComponent<CameraShake>();

    // The round's camera rig with its two points, and the world's light, which the round module finds by name.
    eng::GameObject* game = eng::GameObject::create("Game");
    eng::GameObject* menuPoint = game->createChild("CameraPointMenu");
    menuPoint->transform().setPositionAndRotation(WORLD_CAMERA_MENU_POSITION,
                                                  eng::Quaternion::euler(WORLD_CAMERA_MENU_ANGLES));
    // The player point is an offset from the character: above and behind it, looking down the level.
    eng::GameObject* playerPoint = game->createChild("CameraPointPlayer");
    playerPoint->transform().setPositionAndRotation(PLAYER_CAMERA_OFFSET, eng::Quaternion::euler(PLAYER_CAMERA_ANGLES));
    auto* rig = game->addComponent<GameCamera>();
    rig->cameraPointMenu = menuPoint;
    rig->cameraPointPlayer = playerPoint;
    eng::GameObject* sun = game->createChild("Sun");
    sun->transform().setEulerAngles({55.f, 35.f, 0.f});
    sun->addComponent<eng::Light>();
    // Where the first room puts the character, for the camera's zoom before a round.
    eng::GameObject::create(GameCamera::SPAWN_POINT)->transform().setPosition(FIRST_SPAWN);
    eng::GameObject::create("ColliderTable")->addComponent<ColliderTable>();
}

void buildMainScene() {
    // The order of these objects is the order of their creation hooks: the store is read and the tier set
    // before the core is made.
    eng::GameObject::create("InitializeAndroidPlayerPrefs")->addComponent<InitializeAndroidPlayerPrefs>();
    eng::GameObject::create("TheDevice")->addComponent<TheDevice>();
    eng::GameObject::create("AppSuspension")->addComponent<AppSuspension>();

    eng::GameObject* uiCamera = eng::GameObject::create("Main Camera");
    uiCamera->setTag("MainCamera");
    eng::Camera* cam2D = uiCamera->addComponent<eng::Camera>();
    cam2D->orthographic = true;
    cam2D->cullingMask = layerMask(GameLayer::Ui2D);
    cam2D->depth = 1.f;
    // The UI meshes sit thousands of units in front of it (text nearer than the menu sprites).
    cam2D->farClipPlane = 10000.f;

    eng::GameObject* camera3D = eng::GameObject::create("Main Camera 3D");
    eng::Camera* cam3D = camera3D->addComponent<eng::Camera>();
    cam3D->cullingMask = layerMask(GameLayer::Ui3D);
    cam3D->depth = 2.f;
    cam3D->clearFlags = eng::CameraClearFlags::Depth;

    buildWorldCameraAndRig();

    eng::GameObject* screenFx = eng::GameObject::create(std::string(VisualEffects::SCREEN_EFFECT_CAMERA));
    screenFx->transform().setPosition(SCREEN_EFFECT_CAMERA_POSITION);
    eng::Camera* camFx = screenFx->addComponent<eng::Camera>();
    camFx->fieldOfView = 60.f;
    camFx->nearClipPlane = 1.f;
    camFx->farClipPlane = 60.f;
    // Its own layer only: the world's renderers are not tested against a second view every frame.
    camFx->cullingMask = layerMask(GameLayer::ScreenEffects);
    camFx->depth = 0.5f;
    camFx->clearFlags = eng::CameraClearFlags::Depth;
    // After its camera, which it looks up when it loads the one-shots.
    eng::GameObject::create("VisualEffects")->addComponent<VisualEffects>();

    eng::GameObject::create("AndroidBackButton")->addComponent<AndroidBackButton>();
    if (adsOn) eng::GameObject::create("VemoraAdManager")->addComponent<VemoraAdManager>();
    Hubward::handSteps(gameCoreSteps());
    eng::GameObject::create("Hubward")->addComponent<Hubward>();
}

void startGame(eng::Engine& engine, const GameOptions& options, std::ostream* out) {
    std::string persistent = options.dataDir.empty() ? eng::DataFolders::userDataFolder("ruckmill") : options.dataDir;
    if (persistent.empty()) {
        // The program's folder stays the same wherever the game is started from; the current folder does not.
        std::string beside = eng::DataFolders::programFolder();
        persistent = beside.empty() ? eng::Files::canonical(".") : beside;
        eng::Log::warning("no data folder (neither XDG_DATA_HOME nor HOME is set to an absolute path); saving ",
                          beside.empty() ? "in the current folder, in " : "beside the program, in ", persistent,
                          "/files");
    }
    PreferencesStore::shared().setFolders(persistent, persistent + "/files");
    TheDevice::tierOverride = options.tier;
    GameModule::resetStatics();
    if (options.startMode >= 0) GameModule::developmentStart = static_cast<GameMode>(options.startMode);
    GearShopModule::developmentOpen = options.startShop;
    if (options.gameService == 1 || (options.gameService == -1 && options.windowed))
        eng::GameService::get().openLocal(persistent + "/files");
    NewCheevosModuleAndroid::developmentScreen = options.openServiceScreen;
    RewardLotteryModule::developmentOpen = options.openLottery;
    VemoraMenuModule::developmentPopup = options.showPopup;
    // The house video's settings address comes from a file in the data folder; without one nothing is fetched.
    CrossPromoNet::dataFolder = persistent;
    CrossPromoNet::settingsUrl = eng::RemoteSettings::addressIn(persistent);
    DevHouseVideo::file = options.houseVideoFile;
    AdModule::developmentBreak = options.showBreak;
    VemoraAdManager::resetStatics();
    adsOn = options.ads == 1 || (options.ads == -1 && options.windowed);
    VemoraAdManager::registeredServices.clear();
    // The house video first, then the network's stand-in.
    if (adsOn)
        VemoraAdManager::registeredServices.push_back({[] { return std::make_unique<VemoraCrossPromo>(); },
                                                       VemoraAdManager::INCENTIVIZED_ADS,
                                                       VemoraAdManager::NORMAL_PRIORITY});
    if (adsOn)
        VemoraAdManager::registeredServices.push_back({[] { return std::make_unique<AdServiceDesktopBreak>(); },
                                                       VemoraAdManager::INCENTIVIZED_ADS,
                                                       VemoraAdManager::NORMAL_PRIORITY});
    if (!options.timeZone.empty()) eng::CalendarClock::setZone(options.timeZone);
    if (!options.localTime.empty()) {
        // Checked when the options were read.
        const std::time_t start = eng::CalendarClock::instantOf(*eng::CalendarClock::parse(options.localTime + "Z"));
        // On the virtual clock the calendar runs at its pace, so the dates a run writes repeat with it.
        if (eng::VirtualClock* virtualClock = engine.virtualClock())
            eng::CalendarClock::startAt(start, [virtualClock] { return virtualClock->now(); });
        else
            eng::CalendarClock::startAt(start);
        eng::Log::info("calendar starts at ", options.localTime, " in ",
                       options.timeZone.empty() ? std::string("the system's zone") : options.timeZone);
    }
    EventTrace::setSink(options.traceEvents ? out : nullptr);
    Hubward::resetStatics();
    // Started before the pictures are painted, so the two overlap; the sound layer asks for its folders when
    // the loading chain reaches the sounds.
    static SoundsInAdvance sounds;
    sounds.start();
    content::registerContent(engine.resources());
    AudioModule::folderSource = [](std::string_view folder) { return sounds.take(folder); };
    // The world and Bullet's pools are made now, with the rest of the start, rather than in the round's load.
    eng::PhysicsWorld::prepare(engine);
    // So are the tweens, first asked for by the round's first step.
    engine.facility<eng::TweenSystem>();

    engine.scenes().registerScene(0, &buildBootScene);
    engine.scenes().registerScene(1, [out] {
        buildMainScene();
        if (out) eng::GameObject::create("FinalScoreLine")->addComponent<FinalScoreLine>()->out = out;
        if (!DevHouseVideo::file.empty()) eng::GameObject::create("DevHouseVideo")->addComponent<DevHouseVideo>();
    });
    engine.scenes().loadNow(0);
}

}  // namespace ruckmill
