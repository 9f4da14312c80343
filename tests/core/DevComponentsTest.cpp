/*
 * Checks small development components and the build info. Some act when they are created, some
 * wait for the first frame, a key, a touch or an event, and the tests place their checks before
 * and after that moment to tell which. The component tests run on the core fixture with a live
 * world and fed input, while the build info tests need no engine and work on a plain object.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "core/glue/dev/CameraColourTest.h"
#include "core/glue/dev/DisableOnReleaseBuild.h"
#include "core/glue/dev/DrawForward.h"
#include "core/glue/dev/EnabledOnPlatform.h"
#include "core/glue/dev/GizmoCube.h"
#include "core/glue/dev/InertDevTools.h"
#include "core/glue/dev/RotationTest.h"
#include "core/glue/dev/SetTextureMipMapBias.h"
#include "core/glue/dev/VemoraBuildInfo.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugDraw.h"
#include "tests/core/CoreFixture.h"
#include "tests/support/TestCore.h"
#include "ui/dev/FontTestModule.h"
#include "ui/q2d/Q2DString.h"

namespace ruckmill::test {
namespace {

using DevComponents = CoreFixture;

TEST_F(DevComponents, PlatformAndReleaseSwitchesTurnTheirTargetsOff) {
    struct Case {
        std::vector<std::string> allowed;
        // The expected values assume that the test runs on Linux: a list with Linux in it keeps
        // the target on, a list with only Android turns it off, and an empty list restricts
        // nothing.
        bool staysOn;
    } cases[] = {{{"Android", "Linux"}, true}, {{"Android"}, false}, {{}, true}};
    for (const auto& c : cases) {
        eng::GameObject* target = eng::GameObject::create("target");
        {
            // No frame runs before the check below, so the switching happens as this scope closes,
            // when the platforms and targets are filled in. Without the scope the component could
            // act on empty lists.
            eng::World::BuildScope scope(world());
            auto* e = eng::GameObject::create("switch")->addComponent<EnabledOnPlatform>();
            e->allowedPlatforms = c.allowed;
            e->targets.push_back(target);
        }
        EXPECT_EQ(target->activeSelf(), c.staysOn) << c.allowed.size();
    }
    eng::GameObject* devOnly = eng::GameObject::create("devOnly");
    {
        eng::World::BuildScope scope(world());
        eng::GameObject::create("release")->addComponent<DisableOnReleaseBuild>()->targets.push_back(devOnly);
    }
    EXPECT_FALSE(devOnly->activeSelf());
    EXPECT_FALSE(DebugKeys::keyDown(1));
}

TEST_F(DevComponents, RotationTestTurnsByItsReferenceOnKeyA) {
    eng::GameObject* reference = eng::GameObject::create("reference");
    reference->transform().setLocalRotation(eng::Quaternion::euler(0, 90, 0));
    auto* r = eng::GameObject::create("turned")->addComponent<RotationTest>();
    r->test = reference;
    auto script = std::make_unique<eng::ScriptedInput>();
    // Holds A for one frame out of the six that run. One quarter turn about up brings forward from
    // +z to +x, so x is 1; a second turn would bring it to -z and x to 0.
    script->keyDown(2, eng::Key::A).keyUp(3, eng::Key::A);
    eng::InputSystem::get().setSource(std::move(script));
    runFrames(6);
    eng::Vector3 f = r->transform().forward();
    EXPECT_NEAR(f.x, 1.f, 1e-4f);  // turned once, a quarter about up
}

TEST_F(DevComponents, CameraCheckGoesGreyThenGreenThenRed) {
    eng::GameObject* cam = eng::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    eng::Camera* c = cam->addComponent<eng::Camera>();
    // The name needs its namespace, because inside a test body a bare Test means the GoogleTest
    // base class.
    auto* t = eng::GameObject::create("test")->addComponent<ruckmill::Test>();
    // Grey is there straight from creation, before a frame has run. Green needs time to pass, and
    // red comes when the component is destroyed.
    EXPECT_EQ(c->backgroundColor, (eng::Color{0.5f, 0.5f, 0.5f, 1.f}));
    runSeconds(0.25);
    EXPECT_EQ(c->backgroundColor, (eng::Color{0.f, 1.f, 0.f, 1.f}));
    eng::GameObject::destroy(t);
    runFrames(1);
    EXPECT_EQ(c->backgroundColor, (eng::Color{1.f, 0.f, 0.f, 1.f}));
}

// With no version set, the text is put together from release and build, "2" and 7 giving "2.7". A
// version set by hand wins until updateVersion writes the built one over it.
TEST(BuildInfo, VersionFromReleaseAndBuildAndAPlaceholderDate) {
    VemoraBuildInfo info;
    info.release = "2";
    info.build = 7;
    EXPECT_EQ(info.getVersion(), "2.7");
    info.version = "custom";
    EXPECT_EQ(info.getVersion(), "custom");
    info.updateVersion();
    EXPECT_EQ(info.version, "2.7");
    EXPECT_EQ(info.getBuildDateString(), "20xx-xx-xx");
    info.setDateStampNow();
    // Ten characters with a dash at index 4 fit the year-month-day form, whatever day the test
    // runs on.
    EXPECT_EQ(info.dateString.size(), 10u);
    EXPECT_EQ(info.dateString[4], '-');
}

TEST(BuildInfo, DateStampInTheStudiosZoneOrUniversalWithAZ) {
    // Without zone data the named zones below could not give their own local day, so the test
    // would fail for a reason outside the code.
    if (!eng::CivilDates::inZone("UTC", 0)) GTEST_SKIP() << "this system has no zone database";
    // 2026-03-01 23:30 universal time: already the 2nd in Helsinki, still the 1st in New York.
    const std::time_t lateEvening = 1772407800;
    // Helsinki is two hours ahead, so 23:30 becomes 01:30 on the 2nd; New York is five behind, so
    // it is 18:30 on the 1st. Text that names no zone, the empty one included, gives the universal
    // day with a Z in front.
    const std::pair<const char*, const char*> cases[] = {
        {"Europe/Helsinki", "2026-03-02"},
        {"America/New_York", "2026-03-01"},
        {"Mars/Olympus_Mons", "Z2026-03-01"},
        {"../../etc/passwd", "Z2026-03-01"},
        {"", "Z2026-03-01"},
    };
    const char* tzBefore = std::getenv("TZ");
    // Copied into a string because the pointer from getenv may not stay valid once the environment
    // changes. The word "(unset)" keeps a missing variable apart from an empty one.
    std::string before = tzBefore ? tzBefore : "(unset)";
    for (auto [zone, stamp] : cases) {
        VemoraBuildInfo info;
        info.setDateStamp(lateEvening, zone);
        EXPECT_EQ(info.getBuildDateString(), stamp) << zone;
    }
    const char* tzAfter = std::getenv("TZ");
    EXPECT_EQ(tzAfter ? tzAfter : "(unset)", before) << "the process's zone is put back";
}

TEST_F(DevComponents, DevelopmentShapesAndTextureBias) {
    auto tex = std::make_shared<eng::Texture>(4, 4);
    eng::GameObject* g = eng::GameObject::create("helper");
    g->transform().setPosition({1, 2, 3});
    g->transform().setRotation(eng::Quaternion::euler(0, 90, 0));
    g->transform().setLocalScale({2, 3, 4});
    auto* bias = g->addComponent<SetTextureMipMapBias>();
    bias->tex = tex;
    bias->bias = -0.5f;
    g->addComponent<DrawForward>();
    EXPECT_EQ(tex->mipMapBias, 0.f) << "set before the first frame, not on creation";
    runFrames(3);
    EXPECT_EQ(tex->mipMapBias, -0.5f);
    const std::vector<eng::DebugRay>& rays = eng::DebugDraw::get().rays();
    ASSERT_EQ(rays.size(), 1u) << "one ray a frame, not one more each frame";
    EXPECT_EQ(rays[0].origin, (eng::Vector3{1, 2, 3}));
    // The quarter turn points forward along +x, and the ray is 10 long. The object's scale of 4
    // along z does not stretch it, or this would read 40.
    EXPECT_NEAR(rays[0].direction.x, 10.f, 1e-4f);
    EXPECT_NEAR(rays[0].direction.z, 0.f, 1e-4f);

    auto* cube = g->addComponent<GizmoCube>();
    cube->color = {0, 1, 0, 1};
    // Called by hand, as nothing is selected in a test. The box takes its size from the object's
    // scale.
    cube->drawSelected();
    ASSERT_EQ(eng::DebugDraw::get().boxes().size(), 1u);
    EXPECT_EQ(eng::DebugDraw::get().boxes()[0].size, (eng::Vector3{2, 3, 4}));
    EXPECT_EQ(eng::DebugDraw::get().boxes()[0].color, cube->color);
    runFrames(1);
    EXPECT_TRUE(eng::DebugDraw::get().boxes().empty()) << "drawn for one frame";
}

TEST_F(DevComponents, FontTestShowsTheGlyphsAndGrowsOnEachTouch) {
    eng::GameObject* cam = eng::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<eng::Camera>()->orthographic = true;
    FontTestModule* module = nullptr;
    // The core creates the module, so the pointer is caught by reference and filled in while the
    // core is built.
    makeTestCore([&module](Hubward& core) { module = core.add<FontTestModule>(); }, true);
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::ExitMenu));
    // The text must appear between 0.35 and 0.45 seconds after ExitMenu; the two checks around the
    // short second wait close in on that moment.
    runSeconds(0.35);
    EXPECT_EQ(module->text(), nullptr);
    runSeconds(0.1);
    ASSERT_NE(module->text(), nullptr);
    EXPECT_EQ(module->text()->getText(), Constants::SYMBOLS_LARGE);
    auto script = std::make_unique<eng::ScriptedInput>();
    script->press(0, 1, {10, 10});
    eng::InputSystem::get().setSource(std::move(script));
    runFrames(2);
    EXPECT_FLOAT_EQ(module->scale(), 0.5f);
    // The core fixture resets Hubward's statics but not those of Q2D, so the test does this itself
    // once its last check is done.
    Q2D::reset();
}

}  // namespace
}  // namespace ruckmill::test
