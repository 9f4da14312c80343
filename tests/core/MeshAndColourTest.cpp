// Components that change how an object looks: a random mesh on each enable, a one-way colour fade counted in
// frames, and merging the meshes of a tree into one.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "core/lifetime/Colorify.h"
#include "core/lifetime/Combiner.h"
#include "core/lifetime/ReplaceMeshOnEnable.h"
#include "platform/os/Log.h"
#include "platform/render/render.h"
#include "platform/scene/scene.h"
#include "tests/support/EngineFixture.h"

namespace ruckmill {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Material;
using eng::Mesh;
using eng::MeshRenderer;
using eng::Vector3;

// Compares each channel, alpha included, with a small tolerance, because a fade reaches values
// such as 8/15 that floats cannot hold exactly.
void expectColor(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-5f);
    EXPECT_NEAR(a.g, b.g, 1e-5f);
    EXPECT_NEAR(a.b, b.b, 1e-5f);
    EXPECT_NEAR(a.a, b.a, 1e-5f);
}

void expectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

using LookTest = eng::test::EngineFixture;

// Content fills the fields on the template, before the copy is shown: an inactive object stands in for that.
ReplaceMeshOnEnable* replacer(GameObject*& g, std::vector<std::shared_ptr<Mesh>> alternatives, bool withFilter = true) {
    g = GameObject::create("Chair");
    g->setActive(false);
    auto* r = g->addComponent<MeshRenderer>(std::make_shared<Mesh>("Plain"), std::make_shared<Material>());
    auto* c = g->addComponent<ReplaceMeshOnEnable>();
    // Without this the component has no renderer to change, even though one sits on the same
    // object.
    if (withFilter) c->filter = r;
    c->alternatives = std::move(alternatives);
    return c;
}

TEST_F(LookTest, ReplaceMeshOnEnablePicksAnAlternativeEachTimeItIsShown) {
    std::vector<std::shared_ptr<Mesh>> alts{std::make_shared<Mesh>("A"), std::make_shared<Mesh>("B"),
                                            std::make_shared<Mesh>("C")};
    GameObject* g = nullptr;
    replacer(g, alts);
    std::set<std::string> shown;
    // Each pass is one enable and so one random pick. If the three meshes are equally likely, the
    // chance that one of them is missing after 60 picks is about 3 * (2/3)^60, below one in a
    // billion.
    for (int i = 0; i < 60; ++i) {
        g->setActive(true);
        // Read while the object is shown, right after the pick. The set is compared as a whole
        // below, so the original \"Plain\" turning up even once would fail the test too.
        shown.insert(g->getComponent<MeshRenderer>()->mesh->name());
        g->setActive(false);
    }
    EXPECT_EQ(shown, (std::set<std::string>{"A", "B", "C"}));
}

TEST_F(LookTest, ReplaceMeshOnEnableWithNothingToShowKeepsTheMeshAndSaysSoOnce) {
    // The two passes cover the two ways of having nothing to do: a filter with an empty list, then
    // a list of one mesh with no filter set.
    for (bool withFilter : {true, false}) {
        SCOPED_TRACE(withFilter);
        eng::LogCapture log;
        GameObject* g = nullptr;
        replacer(g,
                 withFilter ? std::vector<std::shared_ptr<Mesh>>{}
                            : std::vector<std::shared_ptr<Mesh>>{std::make_shared<Mesh>("A")},
                 withFilter);
        // Shown three times but only one warning is allowed, so a pooled object that is enabled
        // over and over does not fill the log.
        for (int i = 0; i < 3; ++i) {
            g->setActive(true);
            g->setActive(false);
        }
        EXPECT_EQ(g->getComponent<MeshRenderer>()->mesh->name(), "Plain");
        EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
    }
}

// Two objects share one black material, and only the sign gets a Colorify. The neighbour reveals
// whether a fade writes to the shared material instead of to a copy. The fixture's fade also runs
// in tests that build their own objects, so it must not add warnings to their logs.
class ColorifyTest : public eng::test::EngineFixture {
protected:
    ColorifyTest() : shared(std::make_shared<Material>(eng::ShaderKind::UnlitColor)) {
        shared->color = BLACK;
        neighbour =
            GameObject::create("Neighbour")->addComponent<MeshRenderer>(eng::MeshBuilder::box({1, 1, 1}), shared);
        renderer = GameObject::create("Sign")->addComponent<MeshRenderer>(eng::MeshBuilder::box({1, 1, 1}), shared);
        colorify = renderer->gameObject().addComponent<Colorify>();
        colorify->colors = {RED, GREEN};
    }
    // GREEN is half transparent so that the fade from RED has to change alpha as well as the
    // colour channels.
    static constexpr Color BLACK{0, 0, 0, 1}, RED{1, 0, 0, 1}, GREEN{0, 1, 0, 0.5f};
    std::shared_ptr<Material> shared;
    MeshRenderer* neighbour;
    MeshRenderer* renderer;
    Colorify* colorify;
};

TEST_F(ColorifyTest, FadesThroughTheListOnceInFramesAndKeepsTheLastColour) {
    colorify->colors = {RED, GREEN};
    colorify->timePerColor = 0.25f;  // 15 frames per colour, whatever the frame time
    runFrames(1);
    // The fade starts from the material's own black, so the first of 15 frames gives a red of
    // 1/15.
    expectColor(renderer->material->color, {1.f / 15.f, 0, 0, 1});
    runFrames(13);
    // After 14 frames red stands at 14/15; the 15th frame has to land on RED itself.
    EXPECT_LT(renderer->material->color.r, 1.f);
    runFrames(1);
    expectColor(renderer->material->color, RED);
    runFrames(8);
    // Frame 23 is 8 frames into the second fade: red falls to 7/15, green rises to 8/15 and alpha
    // goes from 1 toward 0.5, reaching 1 - 4/15.
    expectColor(renderer->material->color, {1.f - 8.f / 15.f, 8.f / 15.f, 0, 1.f - 0.5f * 8.f / 15.f});
    runFrames(7);
    expectColor(renderer->material->color, GREEN);
    // Thirty more frames would be enough for another pass through both colours, so a list that
    // started over would show here.
    runFrames(30);
    expectColor(renderer->material->color, GREEN);
    // Its own copy was coloured: the other object on the same material is untouched.
    EXPECT_NE(renderer->material, shared);
    expectColor(neighbour->material->color, BLACK);
}

TEST_F(ColorifyTest, ATimeUnderOneFrameShowsEachColourForOneFrame) {
    // At 60 frames per second 0.001 s is 0.06 of a frame. Zero, a negative time and this one are
    // all treated as one frame per colour, with a single warning.
    for (float t : {0.f, -1.f, 0.001f}) {
        SCOPED_TRACE(t);
        // A new object for each time. It can use the same material again because the earlier
        // passes coloured only their own copies, which leaves the shared one black as the start
        // colour.
        auto* c = GameObject::create("Flash")->addComponent<MeshRenderer>(eng::MeshBuilder::box({1, 1, 1}), shared);
        auto* f = c->gameObject().addComponent<Colorify>();
        f->colors = {RED, GREEN};
        f->timePerColor = t;
        eng::LogCapture log;
        runFrames(1);
        expectColor(c->material->color, RED);
        runFrames(1);
        expectColor(c->material->color, GREEN);
        EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
    }
}

TEST_F(ColorifyTest, NothingToFadeLeavesTheMaterialAlone) {
    struct Case {
        const char* what;
        std::vector<Color> colors;
        const char* name;
    } cases[] = {{"no colours", {}, "_Color"}, {"unknown colour name", {RED}, "_Glow"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* r = GameObject::create("Sign")->addComponent<MeshRenderer>(eng::MeshBuilder::box({1, 1, 1}), shared);
        auto* f = r->gameObject().addComponent<Colorify>();
        f->colors = c.colors;
        f->shaderColorName = c.name;
        eng::LogCapture log;
        runFrames(20);
        // Comparing the pointers shows more than the colour would: not even a copy of the material
        // may be made when there is nothing to fade.
        EXPECT_EQ(r->material, shared);
        expectColor(r->material->color, BLACK);
        EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
    }
    ASSERT_NE(renderer->material, shared);  // the fixture's fade is under way
    eng::LogCapture log;
    // Only the renderer component is destroyed. The object and its Colorify live on, so the fade
    // has to notice by itself that its target is gone.
    GameObject::destroy(renderer);
    runFrames(70);  // the renderer is gone mid-fade: it stops quietly
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 0);
}

class CombinerTest : public eng::test::EngineFixture {
protected:
    // A desk of two parts under a root that shows the merged mesh.
    CombinerTest() {
        root = GameObject::create("Desk");
        // The root's renderer starts without a mesh. It is the place where the merged mesh is put,
        // so it adds nothing to the merge itself.
        result = root->addComponent<MeshRenderer>(nullptr, std::make_shared<Material>());
        combiner = root->addComponent<Combiner>();
        combiner->m_meshFilter = result;
        top = root->createChild("Top");
        top->transform().setLocalPosition({1, 0, 0});
        top->addComponent<MeshRenderer>(eng::MeshBuilder::quad(1, 1), std::make_shared<Material>());
        leg = root->createChild("Leg");
        leg->transform().setLocalPosition({0, 2, 0});
        // Uneven scale and a quarter turn together make sure that the part's whole transform is
        // applied, not just its position as for the top.
        leg->transform().setLocalScale({2, 1, 1});
        leg->transform().setLocalRotation(eng::Quaternion::euler(0, 90, 0));
        leg->addComponent<MeshRenderer>(eng::MeshBuilder::box({1, 1, 1}), std::make_shared<Material>());
    }
    // Where each source vertex stood in the world, in merge order.
    std::vector<Vector3> sourceCorners() {
        std::vector<Vector3> out;
        // Top comes before leg because the merge is expected to follow the order in which the
        // children were created. The test compares vertex by vertex, so both orders have to agree.
        for (GameObject* g : {top, leg})
            for (Vector3 v : g->getComponent<MeshRenderer>()->mesh->vertices())
                out.push_back(g->transform().transformPoint(v));
        return out;
    }
    GameObject* root;
    MeshRenderer* result;
    Combiner* combiner;
    GameObject* top;
    GameObject* leg;
};

TEST_F(CombinerTest, MergesEveryPartWhereItStoodAndSwitchesThePartsOff) {
    // The root stands away from the origin and turned: the merged mesh still lands where the parts were.
    root->transform().setPosition({5, 0, 3});
    root->transform().setRotation(eng::Quaternion::euler(0, 30, 0));
    // Taken after the root has been moved and turned, so that these are the world positions the
    // merged mesh has to reproduce.
    std::vector<Vector3> expected = sourceCorners();
    const Mesh& quad = *top->getComponent<MeshRenderer>()->mesh;
    const Mesh& box = *leg->getComponent<MeshRenderer>()->mesh;
    // Sent by name, which also checks that the component answers to the \"SetMeshes\" message; the
    // other tests call the method directly.
    root->sendMessage("SetMeshes");
    ASSERT_TRUE(result->mesh);
    const Mesh& merged = *result->mesh;
    ASSERT_EQ(merged.vertexCount(), quad.vertexCount() + box.vertexCount());
    // Merged vertices are stored in the root's space, so each goes through the root's transform
    // before it is compared with a world position. Storing world positions would apply the root's
    // move and turn twice.
    for (size_t i = 0; i < expected.size(); ++i)
        expectNear(root->transform().transformPoint(merged.vertices()[i]), expected[i]);
    ASSERT_EQ(merged.triangles().size(), quad.triangles().size() + box.triangles().size());
    // Indices of a later part have to be raised by the number of vertices before it. The quad has
    // 4, so an index 0 of the box becomes 4; without the shift the box would draw the quad's
    // corners.
    EXPECT_EQ(merged.triangles()[quad.triangles().size()],
              box.triangles()[0] + static_cast<uint32_t>(quad.vertexCount()));
    // Normals and uvs run parallel to the vertices, so each list needs one entry per merged
    // vertex.
    EXPECT_EQ(merged.normals().size(), merged.vertices().size());
    EXPECT_EQ(merged.uvs().size(), merged.vertices().size());
    EXPECT_TRUE(merged.indicesValid());
    EXPECT_FALSE(top->activeSelf());
    EXPECT_FALSE(leg->activeSelf());
    EXPECT_TRUE(root->activeSelf());  // it shows the result
}

TEST_F(CombinerTest, TheRootsOwnMeshIsMergedButTheRootStaysOn) {
    GameObject* holder = root->createChild("Merged");
    auto* shown = holder->addComponent<MeshRenderer>(nullptr, std::make_shared<Material>());
    // This time the result goes to a child, while the root has a mesh of its own to contribute: 4
    // vertices from its quad, plus those of the top and the leg.
    combiner->m_meshFilter = shown;
    result->mesh = eng::MeshBuilder::quad(2, 2);
    combiner->SetMeshes();
    ASSERT_TRUE(shown->mesh);
    EXPECT_EQ(shown->mesh->vertexCount(), 4 + top->getComponent<MeshRenderer>()->mesh->vertexCount() +
                                              leg->getComponent<MeshRenderer>()->mesh->vertexCount());
    // Switching off the root would hide the holder beneath it and with it the merged mesh, and the
    // holder itself has to stay on to show it.
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(holder->activeSelf());
}

TEST_F(CombinerTest, NothingToShowOrNothingToMergeChangesNothing) {
    eng::LogCapture log;
    combiner->m_meshFilter = nullptr;
    combiner->SetMeshes();
    EXPECT_FALSE(result->mesh);
    EXPECT_TRUE(top->activeSelf());
    combiner->m_meshFilter = result;
    // The two parts drop out for different reasons: the top has no mesh and the leg is inactive.
    // The top must still be left on, since nothing was merged.
    top->getComponent<MeshRenderer>()->mesh = nullptr;
    leg->setActive(false);
    combiner->SetMeshes();
    EXPECT_FALSE(result->mesh);
    EXPECT_TRUE(top->activeSelf());
    // One warning for the call without a target and one for the call without a source.
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 2);
}

}  // namespace
}  // namespace ruckmill
