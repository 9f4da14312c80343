/*
 * Checks the ray, sphere and capsule queries for what they hit, in what order, and how masks,
 * reach and short buffers limit the result. Scenes are mostly static boxes with plain coordinates,
 * so distances follow from half sizes and radii. Many tests query straight after changing a
 * transform, a layer or an active state, with no step between, because queries must see the scene
 * as it is now. Multi-hit queries fill a caller's buffer and return the number written.
 */
#include <array>

#include "tests/platform/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

class QueryTest : public PhysicsFixture {
protected:
    // Three unit boxes along +x at 2, 4 and 6, on layers 13, 14 and 13.
    void row() {
        // The near faces are at x = 1.5, 3.5 and 5.5, half a unit before the centres; the expected
        // distances are measured to them. Colliders are kept because hits are compared by
        // collider.
        a_ = staticBox({2, 0, 0}, Vector3::one(), 13, "a")->getComponent<Collider>();
        b_ = staticBox({4, 0, 0}, Vector3::one(), 14, "b")->getComponent<Collider>();
        c_ = staticBox({6, 0, 0}, Vector3::one(), 13, "c")->getComponent<Collider>();
    }
    Collider* a_ = nullptr;
    Collider* b_ = nullptr;
    Collider* c_ = nullptr;
};

TEST_F(QueryTest, RaycastFindsTheNearestHitOnTheMask) {
    row();
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, Vector3::right(), hit));
    EXPECT_EQ(hit.collider, a_);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-4f);
    // The mask makes the ray pass through the nearer box on layer 13 and report the one behind it.
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, Vector3::right(), hit, 100.f, layerBit(14)));
    EXPECT_EQ(hit.collider, b_);
    // The nearest face is 1.5 away, beyond a reach of 1. A zero direction, next, counts as a miss.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, Vector3::right(), hit, 1.f));
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, Vector3::zero(), hit));
}

TEST_F(QueryTest, RaycastAllIsSortedMaskedAndKeepsTheNearestWhenTheBufferIsShort) {
    row();
    std::array<RaycastHit, 8> hits;
    ASSERT_EQ(Physics::raycastAll({0, 0, 0}, Vector3::right(), hits), 3);
    EXPECT_EQ(hits[0].collider, a_);
    EXPECT_EQ(hits[1].collider, b_);
    EXPECT_EQ(hits[2].collider, c_);
    EXPECT_EQ(Physics::raycastAll({0, 0, 0}, Vector3::right(), hits, 100.f, layerBit(13)), 2);
    EXPECT_EQ(hits[1].collider, c_);
    std::array<RaycastHit, 2> two;
    // With room for two of three hits, the farthest is dropped and the return value is 2, not the
    // full count. A caller cannot tell from it that something was left out.
    ASSERT_EQ(Physics::raycastAll({0, 0, 0}, Vector3::right(), two), 2);
    EXPECT_EQ(two[0].collider, a_);
    EXPECT_EQ(two[1].collider, b_);
}

TEST_F(QueryTest, SphereOverlapReportsEachColliderOnceWithTheirOwnLayers) {
    GameObject* desk = GameObject::create("desk");
    desk->setLayer(13);
    auto* top = desk->addComponent<BoxCollider>();
    top->setSize({2, 0.2f, 1});
    top->setCenter({0, 1, 0});
    GameObject* drawer = desk->createChild("drawer");
    drawer->setLayer(14);
    auto* box = drawer->addComponent<BoxCollider>();
    box->setSize({0.5f, 0.5f, 0.5f});
    box->setCenter({0, 0.5f, 0});
    // Added after the drawer, yet it takes in the child's collider as well as the desk's own: both
    // report it as their attached body below.
    Rigidbody* body = desk->addComponent<Rigidbody>();
    body->setKinematic(true);
    staticBox({0, -0.5f, 0}, {10, 1, 10}, 12);

    std::array<Collider*, 8> found{};
    // The sphere covers y from -0.05 to 1.25: it dips into the floor at 0, contains the drawer's
    // 0.25 to 0.75 and reaches the top's 0.9 to 1.1, which makes three.
    int n = Physics::overlapSphere({0, 0.6f, 0}, 0.65f, found);
    ASSERT_EQ(n, 3);
    int tops = 0, boxes = 0;
    for (int i = 0; i < n; ++i) {
        // Overlap results are counted rather than compared by index, so the test does not depend
        // on their order. Each comparison adds 0 or 1, and a duplicate would show as 2.
        tops += found[i] == top;
        boxes += found[i] == box;
    }
    EXPECT_EQ(tops, 1);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(top->attachedRigidbody(), body);
    EXPECT_EQ(box->attachedRigidbody(), body);
    ASSERT_EQ(Physics::overlapSphere({0, 0.6f, 0}, 0.65f, found, layerBit(14)), 1);
    EXPECT_EQ(found[0], box);
    // Buffer limit and a sphere just apart from everything.
    std::array<Collider*, 1> one{};
    EXPECT_EQ(Physics::overlapSphere({0, 0.6f, 0}, 0.65f, one), 1);
    // The top's upper face is at 1.1. A radius of 1.85 ends at 1.15, just clear of it, and a
    // radius of 2 ends at 1.0, inside.
    EXPECT_FALSE(Physics::checkSphere({0, 3.f, 0}, 1.85f));
    EXPECT_TRUE(Physics::checkSphere({0, 3.f, 0}, 2.0f));
    // A disabled collider of the body is out of queries; its sibling stays.
    box->setEnabled(false);
    // The mask leaves out the floor on layer 12, so the desk's top is the single hit left.
    EXPECT_EQ(Physics::overlapSphere({0, 0.6f, 0}, 0.65f, found, layerBit(13) | layerBit(14)), 1);
}

TEST_F(QueryTest, SphereOverlapIsExactForEveryShape) {
    // A box turned 45 degrees about y at the origin: its corner reaches x = 0.707.
    GameObject* box = staticBox({0, 0, 0}, Vector3::one(), 0, "box");
    box->transform().setRotation(Quaternion::euler(0, 45, 0));
    GameObject* ball = GameObject::create("ball");
    ball->transform().setPosition({10, 0, 0});
    ball->addComponent<SphereCollider>()->setRadius(1.f);
    GameObject* pill = GameObject::create("pill");
    pill->transform().setPosition({20, 0, 0});
    auto* capsule = pill->addComponent<CapsuleCollider>();
    capsule->setRadius(0.5f);
    capsule->setHeight(3.f);  // end sphere centres at y = +-1
    struct Case {
        Vector3 center;
        float radius;
        bool touches;
    };
    // Pairs lie just either side of touching. The gap to the corner is 1.2 - 0.707 = 0.493,
    // between 0.48 and 0.50. The balls touch below a centre distance of 2. The pill ends at y =
    // 1.5, leaving 0.9 to the sphere's centre, and beside its middle the radii add up to 0.95.
    const Case cases[] = {
        {{1.2f, 0, 0}, 0.50f, true},   {{1.2f, 0, 0}, 0.48f, false},  // the turned box's corner
        {{12.1f, 0, 0}, 1.f, false},   {{11.9f, 0, 0}, 1.f, true},    // sphere against sphere
        {{20, 2.4f, 0}, 0.85f, false}, {{20, 2.4f, 0}, 0.95f, true},  // past the capsule's end cap
        {{20.9f, 0, 0}, 0.45f, true},  {{21.f, 0, 0}, 0.45f, false},  // beside its middle
    };
    for (const Case& c : cases)
        EXPECT_EQ(Physics::checkSphere(c.center, c.radius), c.touches)
            << c.center.x << " " << c.center.y << " r " << c.radius;
}

TEST_F(QueryTest, AFlatBoxStillStopsRaysAndBodies) {
    // The box has zero height. It must still act as a solid surface at y = 0, so the unit box
    // comes to rest with its centre at 0.5.
    GameObject* sheet = staticBox({0, 0, 0}, {10, 0, 10}, 12, "sheet");
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, sheet->getComponent<Collider>());
    Rigidbody* box = dynamicBox({0, 1, 0});
    runSeconds(1.0);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
}

TEST_F(QueryTest, QueriesSeeMovedAndDeactivatedObjectsAtOnce) {
    GameObject* g = staticBox({0, 0, 0}, Vector3::one(), 13);
    g->transform().setPosition({10, 0, 0});
    // The object has moved but no step has run, so this fails if the query uses the old place.
    // Switching it off and on below is checked in the same way.
    EXPECT_FALSE(Physics::checkSphere({0, 0, 0}, 0.2f));
    EXPECT_TRUE(Physics::checkSphere({10, 0, 0}, 0.2f));
    g->setActive(false);
    EXPECT_FALSE(Physics::checkSphere({10, 0, 0}, 0.2f));
    g->setActive(true);
    EXPECT_TRUE(Physics::checkSphere({10, 0, 0}, 0.2f));
    GameObject::destroy(g);
    // Destruction takes effect during the frame, unlike deactivation, so one frame must pass
    // before the query.
    runFrames(1);
    EXPECT_FALSE(Physics::checkSphere({10, 0, 0}, 0.2f));
}

TEST_F(QueryTest, AScaledObjectsColliderGrowsWithIt) {
    GameObject* g = staticBox({0, 0, 0}, Vector3::one(), 0);
    // The box reaches x = 0.5 and the sphere starts at 0.8. At double scale the box reaches 1.0
    // and contains the sphere's centre.
    EXPECT_FALSE(Physics::checkSphere({0.9f, 0, 0}, 0.1f));
    g->transform().setLocalScale({2, 2, 2});
    EXPECT_TRUE(Physics::checkSphere({0.9f, 0, 0}, 0.1f));
    EXPECT_NEAR(g->getComponent<Collider>()->bounds().extents.x, 1.f, 1e-6f);
    // A body's colliders follow its scale too.
    Rigidbody* body = dynamicBox({10, 0, 0});
    body->setUseGravity(false);
    EXPECT_FALSE(Physics::checkSphere({10.9f, 0, 0}, 0.1f));
    body->transform().setLocalScale({2, 2, 2});
    EXPECT_TRUE(Physics::checkSphere({10.9f, 0, 0}, 0.1f));
}

TEST_F(QueryTest, AColliderMovedOnItsBodyIsFoundWhereItNowIs) {
    Rigidbody* body = dynamicBox({0, 0, 0});
    body->setUseGravity(false);
    GameObject* arm = body->gameObject().createChild("arm");
    arm->addComponent<SphereCollider>()->setRadius(0.25f);
    // The arm joins a body that already exists and is then moved, so the body's combined shape has
    // to follow the child's transform.
    arm->transform().setLocalPosition({3, 0, 0});
    EXPECT_TRUE(Physics::checkSphere({3, 0, 0}, 0.1f));
    steps(2);
    arm->transform().setLocalPosition({0, 0, 3});
    EXPECT_FALSE(Physics::checkSphere({3, 0, 0}, 0.1f));
    EXPECT_TRUE(Physics::checkSphere({0, 0, 3}, 0.1f));
    steps(2);
    // Moving the arm changes the body's shape, not where the body stands.
    EXPECT_NEAR(body->transform().position().x, 0.f, 1e-4f);
}

TEST_F(QueryTest, TriggersAreHitUnlessQueriesAreToldOtherwise) {
    GameObject* zone = staticBox({0, 0, 0}, Vector3::one() * 2.f, 0, "zone");
    zone->getComponent<Collider>()->setTrigger(true);
    EXPECT_TRUE(Physics::checkSphere({0, 0, 0}, 0.1f));
    // A global setting, not an argument of the query; the two checks after it show that it covers
    // both overlaps and rays.
    Physics::setQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::checkSphere({0, 0, 0}, 0.1f));
    RaycastHit hit;
    EXPECT_FALSE(Physics::raycast({-5, 0, 0}, Vector3::right(), hit));
}

TEST_F(QueryTest, CapsuleSweepFindsEveryColliderAheadAndThoseItStartsIn) {
    row();
    GameObject* inside = staticBox({0, 0, 0.5f}, Vector3::one() * 0.5f, 13, "inside");
    std::array<RaycastHit, 8> hits;
    // A lying capsule from z -0.5 to 0.5 swept along +x.
    int n = Physics::capsuleCastAll({0, 0, -0.5f}, {0, 0, 0.5f}, 0.3f, Vector3::right(), hits, 10.f);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(hits[0].collider, inside->getComponent<Collider>());
    // A collider overlapped at the start is reported at distance 0, with a normal opposite to the
    // sweep. Zero sorts it ahead of the boxes the sweep reaches later.
    EXPECT_EQ(hits[0].distance, 0.f);
    EXPECT_EQ(hits[0].normal, Vector3::left());
    EXPECT_EQ(hits[1].collider, a_);
    // The capsule's side leads by its radius: 1.5 - 0.3 = 1.2 for the first box and 5.5 - 0.3 =
    // 5.2 for the third.
    EXPECT_NEAR(hits[1].distance, 1.2f, 1e-3f);
    EXPECT_EQ(hits[3].collider, c_);
    EXPECT_NEAR(hits[3].distance, 5.2f, 1e-3f);
    // Mask, reach and buffer limits.
    EXPECT_EQ(Physics::capsuleCastAll({0, 0, -0.5f}, {0, 0, 0.5f}, 0.3f, Vector3::right(), hits, 10.f, layerBit(14)),
              1);
    // A reach of 2 takes in the starting overlap and the box at 1.2, but not the next one at 3.5 -
    // 0.3 = 3.2.
    EXPECT_EQ(Physics::capsuleCastAll({0, 0, -0.5f}, {0, 0, 0.5f}, 0.3f, Vector3::right(), hits, 2.f), 2);
    std::array<RaycastHit, 2> two;
    ASSERT_EQ(Physics::capsuleCastAll({0, 0, -0.5f}, {0, 0, 0.5f}, 0.3f, Vector3::right(), two, 10.f), 2);
    EXPECT_EQ(two[1].collider, a_);
    // No direction: only what it overlaps where it is.
    EXPECT_EQ(Physics::capsuleCastAll({0, 0, -0.5f}, {0, 0, 0.5f}, 0.3f, Vector3::zero(), hits, 10.f), 1);
}

TEST_F(QueryTest, ABodyWithTwoCollidersIsSweptOncePerCollider) {
    GameObject* g = GameObject::create("pair");
    g->transform().setPosition({3, 0, 0});
    g->addComponent<BoxCollider>();
    auto* second = g->createChild("second")->addComponent<BoxCollider>();
    second->transform().setLocalPosition({0, 0, 1});
    Rigidbody* body = g->addComponent<Rigidbody>();
    body->setUseGravity(false);
    std::array<RaycastHit, 8> hits;
    // The capsule runs from z = -1 to 2, across both boxes, so it meets them at the same distance.
    // Hits are per collider: merging them by body would give one.
    ASSERT_EQ(Physics::capsuleCastAll({0, 0, -1}, {0, 0, 2}, 0.3f, Vector3::right(), hits, 10.f), 2);
    EXPECT_NE(hits[0].collider, hits[1].collider);
    EXPECT_EQ(hits[0].rigidbody, body);
    EXPECT_EQ(hits[1].rigidbody, body);
}

}  // namespace
}  // namespace eng::test
