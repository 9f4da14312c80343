// The archetype table applied to every prop type, and every prop template of the content built from it.
#include <gtest/gtest.h>

#include "content/content.h"
#include "content/world/PropContent.h"
#include "core/GameLayers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "props/props.h"
#include "tests/core/CoreFixture.h"

namespace ruckmill::test {
namespace {

// Saves a round count of 5 in the constructor, so the value is in place before a test builds its
// first prop.
class ArchetypeTest : public CoreFixture {
protected:
    ArchetypeTest() { SaveManager::saveValue(DataKeys::ROUND_COUNT, 5); }
};

// Tells whether a death component is of the class that the table's kind stands for. A null pointer
// fails every cast and gives false, and so does None, so a row with hit points must name a real
// reaction to pass.
bool deathIs(AbstractDeathPiece* p, DeathKind kind) {
    switch (kind) {
        case DeathKind::Explosive:
            return dynamic_cast<ExplosiveDeath*>(p) != nullptr;
        case DeathKind::Smoky:
            return dynamic_cast<SmokyDeath*>(p) != nullptr;
        case DeathKind::Nuke:
            return dynamic_cast<NukeDeath*>(p) != nullptr;
        case DeathKind::None:
            return false;
    }
    // Reached just for a value outside the enum. With no default case, a compiler that warns about
    // switches can point out a newly added kind.
    return false;
}

TEST_F(ArchetypeTest, EveryTypeGetsItsRow) {
    for (const PropArchetype& a : PropArchetypes::table()) {
        SCOPED_TRACE(static_cast<int>(a.type));
        eng::GameObject* g = eng::GameObject::create("prop");
        // The child has to exist before the components are added, as the test checks that hiding
        // reaches it too.
        g->createChild("part");
        PropBuilder::addComponents(*g, a.type, {1, 2, 3});
        EXPECT_EQ(g->getComponent<PropTypeComponent>()->myType, a.type);
        auto* layering = g->getComponent<PropLayeringObject>();
        // Stops the test here on failure, because the pointer is used without a check below.
        ASSERT_TRUE(layering);
        EXPECT_EQ(g->layer(), layerNumber(GameLayer::Hidden));  // built hidden
        EXPECT_EQ(g->transform().getChild(0)->gameObject().layer(), layerNumber(GameLayer::Hidden));
        // A negative layer in the row means it names none, and the prop then shows on Default. The
        // layer is stored while the object itself stays on Hidden, until activate puts it there.
        EXPECT_EQ(layering->myLayer, a.layer >= 0 ? a.layer : layerNumber(GameLayer::Default));
        layering->activate();
        EXPECT_EQ(g->layer(), a.layer >= 0 ? a.layer : layerNumber(GameLayer::Default));
        EXPECT_EQ(g->getComponent<BaseProp>() != nullptr, a.baseProp);
        auto* health = g->getComponent<PropHealth>();
        // A row with no hit points gets no health component at all, rather than one with zero
        // health.
        EXPECT_EQ(health != nullptr, a.hitPoints > 0);
        if (health) {
            EXPECT_EQ(health->maxHealth, a.hitPoints);
            EXPECT_EQ(health->currentHealth, a.hitPoints);
            // The scoring marker hears of the death before the break reaction runs.
            ASSERT_EQ(health->deathComponents.size(), a.baseProp ? 2u : 1u);
            if (a.baseProp) {
                EXPECT_TRUE(dynamic_cast<BaseProp*>(health->deathComponents[0].get()));
            }
            // Without a BaseProp the list has one entry, so back() is the reaction in both cases.
            EXPECT_TRUE(deathIs(health->deathComponents.back().get(), a.death));
        }
        auto* box = g->getComponent<eng::BoxCollider>();
        EXPECT_EQ(box != nullptr, a.boxCollider);
        if (box) {
            EXPECT_EQ(box->size(), (eng::Vector3{1, 2, 3}));
        }
        auto* body = g->getComponent<eng::Rigidbody>();
        ASSERT_EQ(body != nullptr, a.body);
        if (body) {
            EXPECT_FLOAT_EQ(body->drag(), a.drag);
            EXPECT_FLOAT_EQ(body->angularDrag(), a.angularDrag);
            // A row without a mass leaves the body at 1.
            EXPECT_FLOAT_EQ(body->mass(), a.mass > 0 ? a.mass : 1.f);
            EXPECT_EQ(body->isKinematic(), a.kinematic);
            EXPECT_EQ(body->useGravity(), !a.kinematic);
        }
        auto* value = g->getComponent<PropValue>();
        // A missing component counts as 0, so a row scoring nothing passes with or without a
        // PropValue.
        EXPECT_EQ(value ? value->getValue() : 0, a.scoreValue);
        auto* sparks = g->getComponent<DamageParticles>();
        EXPECT_EQ(sparks != nullptr, a.sparks);
        if (sparks) {
            EXPECT_EQ(sparks->myType, a.sparkType);
            // The wall is the one type whose sparks come from its centre.
            EXPECT_EQ(sparks->fromCenter, a.type == PropType::DestroyableWall);
        }
    }
}

// The test above compares props with the table itself, so a wrong number in the table would pass
// there. These fixed values catch such an edit.
TEST_F(ArchetypeTest, RowsOfTheTableThatTheGameReliesOn) {
    const auto& computer = PropArchetypes::of(PropType::Computer);
    EXPECT_TRUE(computer.baseProp);
    EXPECT_EQ(computer.scoreValue, 0);  // scores nothing outside the relaxed mode
    EXPECT_EQ(PropArchetypes::of(PropType::Copier).scoreValue, 5000);
    EXPECT_EQ(PropArchetypes::of(PropType::Server).hitPoints, 250);
    EXPECT_EQ(PropArchetypes::of(PropType::DestroyableWall).hitPoints, 200);
    EXPECT_EQ(PropArchetypes::of(PropType::FileCabinet).scoreValue, 250);
    int scoring = 0;
    // Adds each flag as 0 or 1, giving the number of rows with a BaseProp. The computer is among
    // them despite its score of 0.
    for (const auto& a : PropArchetypes::table()) scoring += a.baseProp;
    EXPECT_EQ(scoring, 12);
}

TEST_F(ArchetypeTest, ALayerThirtyOnePropShowsOnTheScoringLayer) {
    eng::GameObject* g = eng::GameObject::create("odd");
    g->setLayer(layerNumber(GameLayer::Hidden));
    auto* layering = g->addComponent<PropLayeringObject>();
    // The object is already on Hidden when its layer is read. Keeping that as the layer to show
    // would leave the prop hidden after activate, so Props is used instead.
    layering->readLayer();
    layering->activate();
    EXPECT_EQ(g->layer(), layerNumber(GameLayer::Props));
}

TEST_F(ArchetypeTest, EveryPropTemplateIsBuiltFromItsTypeAndStartsHiddenAndInert) {
    // Must come before the loop, which instantiates templates by path.
    content::registerContent(engine().resources());
    for (std::string_view path : content::propPaths()) {
        SCOPED_TRACE(std::string(path));
        eng::GameObject* g = eng::Resources::instantiate(path);
        ASSERT_TRUE(g);
        auto* type = g->getComponent<PropTypeComponent>();
        ASSERT_TRUE(type);
        const PropArchetype& a = PropArchetypes::of(type->myType);
        std::vector<eng::Collider*> colliders;
        g->getComponentsInChildren(colliders, true);
        EXPECT_FALSE(colliders.empty());  // something to hit, even where the type brings no box
        // Gives the engine a frame in which it could add the colliders, so the next check shows
        // they are held out and not just waiting their turn.
        runFrames(1);
        for (eng::Collider* c : colliders) EXPECT_FALSE(c->inPhysicsWorld());
        auto* body = g->getComponent<eng::Rigidbody>();
        EXPECT_EQ(body != nullptr, a.body);
        if (body && a.mass > 0) {
            EXPECT_FLOAT_EQ(body->mass(), a.mass);
        }
        g->getComponent<PropLayeringObject>()->activate();
        runFrames(1);
        // These are the colliders gathered before activation, so activating has to bring in the
        // same ones, not replacements.
        for (eng::Collider* c : colliders) EXPECT_TRUE(c->inPhysicsWorld());
        if (auto* box = g->getComponent<eng::BoxCollider>()) {
            // The collider fits the shape: office sizes, under the height of a wall.
            eng::Vector3 s = box->size();
            EXPECT_GT(s.x * s.y * s.z, 0.f);
            EXPECT_LT(s.y, 6.f);
        }
        // Removes the prop so that active ones do not pile up in the physics world over the loop.
        eng::GameObject::destroy(g);
    }
    // The cooler adds its time bonus after its break reaction.
    eng::GameObject* cooler = eng::Resources::instantiate("OfficeProps/ob_watercooler");
    auto& list = cooler->getComponent<PropHealth>()->deathComponents;
    EXPECT_TRUE(dynamic_cast<PropWaterCoolerTimeAddition*>(list.back().get()));
    // The monitor cracks to a mesh of its own.
    eng::GameObject* monitor = eng::Resources::instantiate("OfficeProps/ob_monitor_on");
    auto* m = monitor->getComponent<MonitoriHEalth>();
    ASSERT_TRUE(m);
    // The swap needs both the cracked mesh and the filter that will show it.
    EXPECT_TRUE(m->alternativeMesh && m->filter);
}

}  // namespace
}  // namespace ruckmill::test
