// Effects that live on objects: the nuke hammer's burst from the two nuke emitters, and the flasher's
// colour that comes back after a moment.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/boot/TheDevice.h"
#include "pickups/EffectLibrary.h"
#include "pickups/Flasher.h"
#include "pickups/NukeHammerExplosion.h"
#include "pickups/ParticleKinds.h"
#include "platform/particles/particles.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/scene.h"
#include "tests/support/EngineFixture.h"

namespace ruckmill {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Vector3;

// Checks a particle burst and a colour flash on small hand-made scenes. The helper registers an
// emitter template that stays silent by itself and bursts an exact number of particles, so the
// nuke test can compare counts and places. The flash test builds two figures on one shared
// material, then follows the colour of the flashing renderer through time. Both tests set the
// object up completely before adding the component under test, which reads its surroundings from
// there.
template <typename K>
void registerEmitter(const char* name, int count) {
    eng::Resources::registry().registerTemplate(std::string("EffectsStatic/") + name, [count](GameObject& root) {
        eng::ParticleSettings s;
        // With autoplay and steady emission off, every particle counted later comes from a burst.
        // The five-second lifetime keeps them alive for the whole test.
        s.playOnAwake = false;
        s.emissionEnabled = false;
        s.startLifetime = {5.f, 5.f};
        s.startSpeed = {0.f, 0.f};
        s.shape = eng::EmitterShape::Point;
        s.worldSpace = true;
        root.addComponent<eng::ParticleSystem>(s);
        auto* k = root.addComponent<K>();
        // Equal bounds take the chance out of the count.
        k->minParticleSpawnCount = count;
        k->maxParticleSpawnCount = count;
    });
}

using ObjectEffectsTest = eng::test::EngineFixture;

TEST_F(ObjectEffectsTest, TheNukeHammerBurstsBothNukeEmittersWhereItAppearsBeforeItsFirstFrame) {
    // Different counts, 6 and 4, so that swapped emitters would show up.
    registerEmitter<ShockWaveNuke>("ShockWaveNuke", 6);
    registerEmitter<DarkSmokesNuke>("DarkSmokesNuke", 4);
    TheDevice::performanceTier = 3;
    EffectLibrary::Instance();
    const Vector3 at{3, 0.5f, -7};
    GameObject* blast = GameObject::create("NukeHammer");
    // Placed before the component is added, because the burst takes its position from this object.
    blast->transform().setPosition(at);
    blast->addComponent<NukeHammerExplosion>();
    eng::ParticleSystem* wave = ShockWaveNuke::Instance->m_system.get();
    eng::ParticleSystem* smoke = DarkSmokesNuke::Instance->m_system.get();
    // Adding the component emits nothing yet; the burst comes with the next frame.
    EXPECT_EQ(wave->particleCount(), 0);
    runFrames(1);
    for (auto [ps, count] : {std::pair{wave, 6}, std::pair{smoke, 4}}) {
        EXPECT_EQ(ps->particleCount(), count);
        EXPECT_EQ(ps->transform().position(), at);
        EXPECT_EQ(ps->transform().rotation(), eng::Quaternion::identity());
    }
    TheDevice::performanceTier = 0;
}

TEST_F(ObjectEffectsTest, AFlashTakesTheModelsOwnColourAndGivesItBackAMomentLater) {
    const Color red{0.8f, 0.1f, 0.1f, 1.f};
    auto shared = std::make_shared<eng::Material>();
    shared->color = red;
    GameObject* character = GameObject::create("Character");
    // Two tagged figures: the last one is the one that flashes.
    GameObject* figures[2];
    // A reference to the array slot, so each figure is kept for the comparison below. Both meshes
    // get the same material, which lets the test see whether a flash leaks from one to the other.
    for (GameObject*& f : figures) {
        f = character->createChild("Figure");
        f->setTag(Flasher::CHARACTER_MODEL_TAG);
        f->createChild("Mesh")->addComponent<eng::MeshRenderer>(eng::MeshBuilder::quad(1.f, 1.f), shared);
    }
    auto* flasher = character->addComponent<Flasher>();
    ASSERT_EQ(flasher->getRenderer(), figures[1]->getComponentInChildren<eng::MeshRenderer>());
    EXPECT_EQ(flasher->getNormalColor(), red);
    // Looks the material up afresh on each call, because a flash colours a material of the
    // renderer's own and not the shared one.
    auto colour = [&] { return flasher->getRenderer()->material->color; };

    flasher->flash();
    EXPECT_EQ(colour(), Color(1, 1, 1, 1));
    EXPECT_EQ(shared->color, red);  // the other figure's material is left alone
    // Still white after 0.14 s and red again after 0.02 s more, which brackets the length of the
    // flash.
    runSeconds(0.14);
    EXPECT_EQ(colour(), Color(1, 1, 1, 1));
    runSeconds(0.02);
    EXPECT_EQ(colour(), red);

    flasher->flashWithColor({0.f, 0.f, 1.f, 1.f});
    // Halfway between the model's red and the given blue: 0.8 and 0 give 0.4, 0.1 and 0 give 0.05,
    // 0.1 and 1 give 0.55.
    EXPECT_EQ(colour(), Color(0.4f, 0.05f, 0.55f, 1.f));
    // Gives the colour back at once, without waiting for a frame.
    flasher->flashBackNow();
    EXPECT_EQ(colour(), red);
}

}  // namespace
}  // namespace ruckmill
