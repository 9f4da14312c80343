// Particle systems reach the screen as billboards: one quad per live particle, placed in world space whether
// the particles live in the world or move with their emitter.
#include <gtest/gtest.h>

#include <vector>

#include "platform/os/Log.h"
#include "platform/particles/particles.h"
#include "platform/render/render.h"
#include "platform/scene/scene.h"
#include "tests/support/EngineFixture.h"

namespace eng::test {
namespace {

// Still particles spread over a ball, so each one has its own place and the placement can be checked.
ParticleSettings still(bool worldSpace) {
    ParticleSettings s;
    // No playing and no rate: particles come only from emit(), so the counts in the tests are
    // exact.
    s.playOnAwake = false;
    s.emissionRate = 0.f;
    // Half a second is long enough for the frames each drawing check runs and short enough to wait
    // out in the test of dying particles.
    s.startLifetime = {0.5f, 0.5f};
    s.startSpeed = {0.f, 0.f};
    s.startSize = {0.2f, 0.6f};
    s.startRotation = {0.f, 90.f};
    s.startColor = {{1, 0, 0, 1}, {1, 1, 0, 1}};
    s.shape = EmitterShape::Sphere;
    s.shapeRadius = 1.f;
    s.worldSpace = worldSpace;
    return s;
}

// Compares by component with a small tolerance, because positions that pass through a rotation and
// scale are not exact.
void expectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class ParticleDrawingTest : public EngineFixture {
protected:
    // Every test gets a camera here, before its systems are made, so that there is a view to draw
    // the billboards in.
    ParticleDrawingTest() { GameObject::create("Camera")->addComponent<Camera>(); }
    NullRenderBackend& backend() { return static_cast<NullRenderBackend&>(RenderSystem::get().backend()); }
    ParticleSystem* make(ParticleSettings s, Vector3 at) {
        GameObject* g = GameObject::create("Sparks");
        g->transform().setPosition(at);
        return g->addComponent<ParticleSystem>(std::move(s));
    }
    // The billboards of the system's renderer, each checked against the particle it was made from.
    void expectBillboardsMatch(const ParticleSystem& ps, float sizeScale) {
        // Billboard i is expected to come from particle i, so the renderer must keep the order of
        // the particles. The assertions on the pointer and the count come first because the loop
        // relies on both.
        const BillboardRenderer* r = ps.billboardRenderer();
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->count(), ps.particleCount());
        for (int i = 0; i < r->count(); ++i) {
            const Particle& p = ps.particles()[static_cast<size_t>(i)];
            // World-space particles already hold world positions. Local ones are stored relative
            // to the emitter and go through its transform, while sizeScale is the factor the
            // emitter's scale should put on their size.
            Vector3 world = ps.simulatesInWorldSpace() ? p.position : ps.transform().transformPoint(p.position);
            expectNear(r->at(i).centre, world);
            EXPECT_FLOAT_EQ(r->at(i).size, p.size * sizeScale);
            EXPECT_FLOAT_EQ(r->at(i).rotation, p.rotation);
            EXPECT_EQ(r->at(i).colour, p.color);
        }
    }
};

TEST_F(ParticleDrawingTest, WorldSpaceBurstIsDrawnOneQuadPerParticleAndStaysWhenTheEmitterMoves) {
    ParticleSystem* ps = make(still(true), {0, 0, 10});
    ps->emit(40);
    // The backend's counter keeps growing from frame to frame, so one frame's quads are measured
    // as a difference.
    int64_t before = backend().billboardsDrawn();
    runFrames(1);
    expectBillboardsMatch(*ps, 1.f);
    EXPECT_EQ(backend().billboardsDrawn() - before, 40);
    EXPECT_TRUE(ps->billboardRenderer()->isVisible());
    Vector3 first = ps->billboardRenderer()->at(0).centre;
    // Only the emitter moves. The particles have no speed, so a world-space billboard must stay
    // exactly where it was.
    ps->transform().setPosition({3, 0, 10});
    runFrames(1);
    expectNear(ps->billboardRenderer()->at(0).centre, first);
}

TEST_F(ParticleDrawingTest, LocalSpaceParticlesFollowTheEmitterPoseAndScale) {
    ParticleSystem* ps = make(still(false), {2, 1, 10});
    ps->transform().setRotation(Quaternion::euler(0, 90, 0));
    ps->transform().setLocalScale({2, 0.5f, 1});
    ps->emit(25);
    runFrames(1);
    // The scale is uneven, (2, 0.5, 1), but a billboard has a single size; 2 is the factor
    // expected for it.
    expectBillboardsMatch(*ps, 2.f);
    // A local offset along +X lands along world -Z after a quarter turn about Y (left-handed).
    const Particle& p = ps->particles()[0];
    Vector3 c = ps->billboardRenderer()->at(0).centre;
    // The x scale doubles the offset before the turn: a particle at local x = 0.3 lies 0.6 from
    // the emitter and ends at world z = 10 - 0.6 = 9.4.
    EXPECT_NEAR(c.z, 10.f - p.position.x * 2.f, 1e-4f);
    Vector3 before = c;
    ps->transform().setPosition({2, 4, 10});
    runFrames(1);
    // The emitter rose from y = 1 to y = 4, so its local particles rise by 3 with it.
    expectNear(ps->billboardRenderer()->at(0).centre, before + Vector3{0, 3, 0});
}

TEST_F(ParticleDrawingTest, ContentsOwnRendererAndMaterialAreUsed) {
    auto own = std::make_shared<Material>(ShaderKind::Billboard, "Smoke");
    GameObject* g = GameObject::create("Smoke");
    g->transform().setPosition({0, 0, 8});
    // The renderer is added before the particle system, which must then adopt it and not create a
    // second one. The component count below checks exactly that.
    auto* mine = g->addComponent<BillboardRenderer>(own);
    auto* ps = g->addComponent<ParticleSystem>(still(true));
    ps->emit(5);
    runFrames(2);
    std::vector<BillboardRenderer*> all;
    g->getComponents(all);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(ps->billboardRenderer(), mine);
    EXPECT_EQ(mine->material, own);
    EXPECT_EQ(mine->count(), 5);
}

TEST_F(ParticleDrawingTest, SystemsWithoutARendererShareTheDefaultMaterial) {
    ParticleSystem* a = make(still(true), {0, 0, 10});
    ParticleSystem* b = make(still(false), {1, 0, 10});
    a->emit(1);
    b->emit(1);
    runFrames(1);
    ASSERT_NE(a->billboardRenderer(), nullptr);
    ASSERT_NE(b->billboardRenderer(), nullptr);
    // Comparing the pointers shows that one material object is shared, also between a world-space
    // and a local-space system.
    EXPECT_EQ(a->billboardRenderer()->material, b->billboardRenderer()->material);
    EXPECT_EQ(a->billboardRenderer()->material->shader, ShaderKind::Billboard);
    EXPECT_TRUE(a->billboardRenderer()->material->isBlended());
}

TEST_F(ParticleDrawingTest, NothingIsDrawnOnceTheParticlesDieOrTheSystemIsSwitchedOff) {
    ParticleSystem* ps = make(still(true), {0, 0, 10});
    ps->emit(10);
    runFrames(1);
    ASSERT_EQ(ps->billboardRenderer()->count(), 10);
    // Together with the frame already run, this outlasts the lifetime of half a second. The
    // renderer itself remains, but empty and not visible.
    runSeconds(0.5);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(ps->billboardRenderer()->count(), 0);
    EXPECT_FALSE(ps->billboardRenderer()->isVisible());

    ps->emit(10);
    runFrames(1);
    ASSERT_EQ(ps->billboardRenderer()->count(), 10);
    // Switched off while ten particles are still young, so an empty renderer here is due to the
    // switch and not to their age.
    ps->setEnabled(false);
    int64_t before = backend().billboardsDrawn();
    runFrames(1);
    EXPECT_EQ(ps->billboardRenderer()->count(), 0);
    EXPECT_EQ(backend().billboardsDrawn(), before);
}

TEST_F(ParticleDrawingTest, MoreParticlesThanOneRendererHoldsDrawTheFirstOnesAndWarnOnce) {
    ParticleSettings s = still(true);
    // The system's own cap is raised as well; otherwise it could hold the particles back before
    // the renderer's limit is reached.
    s.maxParticles = BillboardRenderer::CAPACITY + 300;
    s.startLifetime = {1.f, 1.f};
    ParticleSystem* ps = make(s, {0, 0, 10});
    ps->emit(BillboardRenderer::CAPACITY + 300);
    LogCapture log;
    // Three frames go over the limit but only one warning is expected, so it must not be repeated
    // per frame. The simulation keeps all the particles; only the drawing is cut at CAPACITY.
    runFrames(3);
    EXPECT_EQ(ps->particleCount(), BillboardRenderer::CAPACITY + 300);
    EXPECT_EQ(ps->billboardRenderer()->count(), BillboardRenderer::CAPACITY);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("are drawn"));
}

}  // namespace
}  // namespace eng::test
