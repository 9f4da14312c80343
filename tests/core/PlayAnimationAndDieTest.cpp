// An effect that plays a clip on another object and goes once the clip has run, pauses not counted.
#include <gtest/gtest.h>

#include <memory>

#include "core/lifetime/PlayAnimationAndDie.h"
#include "platform/anim/anim.h"
#include "platform/os/Log.h"
#include "platform/scene/scene.h"
#include "tests/support/EngineFixture.h"

namespace ruckmill {
namespace {

using eng::GameObject;
using eng::Handle;

class PlayAnimationAndDieTest : public eng::test::EngineFixture {
protected:
    // The clip lasts 1 second and plays once; the times in the tests are measured against that
    // length.
    PlayAnimationAndDieTest() {
        model = GameObject::create("Avatar");
        anim = model->addComponent<eng::Animation>();
        auto clip = std::make_shared<eng::AnimationClip>("Cheer", 1.f, eng::WrapMode::Once);
        clip->positionKeys("", {{0.f, {0, 0, 0}}, {1.f, {0, 1, 0}}});
        anim->addClip(clip);
    }
    // The fields are set after the component is added but before a frame has run, so the effect
    // meets its first frame with target and clip in place.
    PlayAnimationAndDie* effect(Handle<GameObject> target, std::string clip) {
        auto* c = GameObject::create("Effect")->addComponent<PlayAnimationAndDie>();
        c->m_sceneObject = target;
        c->m_animation = std::move(clip);
        return c;
    }
    GameObject* model = nullptr;
    eng::Animation* anim = nullptr;
};

TEST_F(PlayAnimationAndDieTest, PlaysTheClipAndGoesWhenItsLengthHasPassed) {
    Handle<GameObject> h(&effect(model, "Cheer")->gameObject());
    runFrames(1);
    EXPECT_TRUE(anim->isPlaying("Cheer"));
    // One frame and 0.98 s leave the clip just short of its 1 s length; another 0.05 s carries it
    // past the end, and the handle then turns false because the object is gone.
    runSeconds(0.98);
    ASSERT_TRUE(h);
    runSeconds(0.05);
    EXPECT_FALSE(h);
}

TEST_F(PlayAnimationAndDieTest, APausedSpanMovesTheDeadlineOn) {
    GameObject* g = &effect(model, "Cheer")->gameObject();
    Handle<GameObject> h(g);
    runSeconds(0.25);
    g->sendMessage("OnPauseGame");
    g->sendMessage("OnPauseGame");  // a second pause changes nothing
    runSeconds(2.0);
    ASSERT_TRUE(h);
    g->sendMessage("OnResumeGame");
    // 0.25 s before the pause and 0.7 s after it make 0.95 s played, so the effect still lives
    // although 2.95 s have gone by. The next 0.1 s brings it to 1.05 s.
    runSeconds(0.7);
    ASSERT_TRUE(h);
    runSeconds(0.1);
    EXPECT_FALSE(h);
}

TEST_F(PlayAnimationAndDieTest, WithoutAPlayableClipNothingHappens) {
    GameObject* bare = GameObject::create("NoAnimation");
    struct Case {
        const char* what;
        GameObject* target;
        const char* clip;
        // An empty clip name is passed over silently; a name that the target cannot play costs one
        // warning.
        int warnings;
    } cases[] = {
        {"nothing set", nullptr, "", 0},
        {"no clip name", model, "", 0},
        {"no animation on the target", bare, "Cheer", 1},
        {"unknown clip", model, "Wave", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::LogCapture log;
        Handle<GameObject> h(&effect(c.target, c.clip)->gameObject());
        runSeconds(2.0);
        EXPECT_TRUE(h);
        EXPECT_EQ(log.count(eng::LogLevel::Warning), c.warnings);
    }
}

}  // namespace
}  // namespace ruckmill
