#include "tests/support/TestCore.h"
#include <gtest/gtest.h>

#include "core/glue/dev/CameraColourTest.h"
#include "core/glue/dev/DisableOnReleaseBuild.h"
#include "core/glue/dev/EnabledOnPlatform.h"
#include "ui/dev/FontTestModule.h"
#include "core/glue/dev/InertDevTools.h"
#include "core/glue/dev/RotationTest.h"
#include "core/glue/dev/VemoraBuildInfo.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "tests/core/CoreFixture.h"
#include "ui/q2d/Q2DString.h"

namespace ruckmill::test {
namespace {

using DevComponents = CoreFixture;

TEST_F(DevComponents, PlatformAndReleaseSwitchesTurnTheirTargetsOff) {
    struct Case {
        std::vector<std::string> allowed;
        bool staysOn;
    } cases[] = {{{"Android", "Linux"}, true}, {{"Android"}, false}, {{}, true}};
    for (const auto& c : cases) {
        eng::GameObject* target = eng::GameObject::create("target");
        {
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
    auto* t = eng::GameObject::create("test")->addComponent<ruckmill::Test>();
    EXPECT_EQ(c->backgroundColor, (eng::Color{0.5f, 0.5f, 0.5f, 1.f}));
    runSeconds(0.25);
    EXPECT_EQ(c->backgroundColor, (eng::Color{0.f, 1.f, 0.f, 1.f}));
    eng::GameObject::destroy(t);
    runFrames(1);
    EXPECT_EQ(c->backgroundColor, (eng::Color{1.f, 0.f, 0.f, 1.f}));
}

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
    EXPECT_EQ(info.dateString.size(), 10u);
    EXPECT_EQ(info.dateString[4], '-');
}

TEST_F(DevComponents, FontTestShowsTheGlyphsAndGrowsOnEachTouch) {
    eng::GameObject* cam = eng::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<eng::Camera>()->orthographic = true;
    FontTestModule* module = nullptr;
    makeTestCore([&module](Hubward& core) { module = core.add<FontTestModule>(); }, true);
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::ExitMenu));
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
    Q2D::reset();
}

}  // namespace
}  // namespace ruckmill::test
