/*
 * Moves a CharacterController by one displacement per frame and checks where floors, walls, doors,
 * props, a steep ramp and a trigger leave it. Tests build the scene from the fixture's boxes,
 * create the character, then let walk() alternate a move with a frame. Expected positions come
 * from speed times frames times TEST_STEP, less the 0.5 radius where something blocks the capsule.
 */
#include "tests/platform/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

class CharacterControllerTest : public PhysicsFixture {
protected:
    // A 2-unit capsule of radius 0.5 whose feet stand at `feet`.
    CharacterController* character(Vector3 feet, int layer = 0) {
        GameObject* g = GameObject::create("character");
        g->setLayer(layer);
        g->transform().setPosition(feet);
        auto* c = g->addComponent<CharacterController>();
        // Raising the centre by half the 2-unit height puts the capsule's bottom at the transform,
        // so position y is the height of the feet.
        c->setCenter({0, 1, 0});
        return c;
    }
    // Moves once a frame for `frames` frames, falling at 10 when in the air, as the game's movement does.
    void walk(CharacterController* c, Vector3 velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            Vector3 v = velocity;
            if (!c->isGrounded()) v.y = -10.f;
            // move() takes a displacement, not a speed, hence the step. A grounded character gets
            // no downward push here, so staying grounded depends on the controller itself.
            c->move(v * static_cast<float>(TEST_STEP));
            runFrames(1);
        }
    }
};

TEST_F(CharacterControllerTest, FallsAndThenStandsOnTheFloorWithoutFlickering) {
    floor();
    CharacterController* c = character({0, 3, 0});
    walk(c, {}, 8);
    EXPECT_FALSE(c->isGrounded());
    // Eight frames at 10 make the 80. With a step of 1/64 that is 1.25 units, so the feet are at
    // 1.75 and the next 24 frames, worth up to 3.75, are enough to land.
    EXPECT_NEAR(c->transform().position().y, 3.f - 80.f * static_cast<float>(TEST_STEP), 1e-4f);
    walk(c, {}, 24);
    EXPECT_TRUE(c->isGrounded());
    float y = c->transform().position().y;
    EXPECT_NEAR(y, 0.f, 0.05f);
    EXPECT_GE(y, 0.f);
    for (int i = 0; i < 30; ++i) {
        walk(c, {2, 0, 0}, 1);
        ASSERT_TRUE(c->isGrounded()) << i;
    }
    EXPECT_NEAR(c->transform().position().y, y, 1e-3f);
    EXPECT_NEAR(c->transform().position().x, 60.f * static_cast<float>(TEST_STEP), 1e-3f);
}

TEST_F(CharacterControllerTest, WithoutAFloorItKeepsFalling) {
    CharacterController* c = character({0, 0, 0});
    walk(c, {}, 32);
    EXPECT_FALSE(c->isGrounded());
    EXPECT_NEAR(c->transform().position().y, -5.f, 1e-3f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallInsteadOfStopping) {
    floor();
    staticBox({3, 1, 0}, {1, 2, 20}, 12);  // a wall across x = 2.5
    CharacterController* c = character({0, 0.01f, 0});
    walk(c, {4, 0, 4}, 64);
    Vector3 p = c->transform().position();
    EXPECT_LE(p.x, 2.5f - 0.5f + 1e-3f);
    EXPECT_GT(p.x, 1.9f);
    // 64 frames at 4 give 4 units along z, so this bound fails if touching the wall also brakes
    // the motion along it.
    EXPECT_GT(p.z, 3.5f);
    EXPECT_TRUE((c->collisionFlags() & COLLIDED_SIDES) != 0);
    EXPECT_NEAR(c->velocity().z, 4.f, 0.1f);
}

TEST_F(CharacterControllerTest, ADoorStopsItUntilTheDoorIsRemovedAndPropsAreNotPushed) {
    floor();
    GameObject* door = staticBox({0, 1, 3}, {4, 2, 0.2f}, 12, "door");
    Rigidbody* prop = dynamicBox({-3, 0.5f, 1.5f}, Vector3::one(), 13, 20.f);
    CharacterController* c = character({0, 0.01f, 0});
    walk(c, {0, 0, 4}, 64);
    EXPECT_NEAR(c->transform().position().z, 3.f - 0.1f - 0.5f, 0.03f);
    GameObject::destroy(door);
    walk(c, {0, 0, 4}, 32);
    EXPECT_GT(c->transform().position().z, 4.f);
    // Walking into a prop stops the character and leaves the prop where it stands.
    c->transform().setPosition({0, 0.01f, 1.5f});
    walk(c, {-4, 0, 0}, 64);
    EXPECT_NEAR(c->transform().position().x, -2.5f + 0.5f, 0.05f);
    EXPECT_NEAR(prop->transform().position().x, -3.f, 1e-3f);
}

TEST_F(CharacterControllerTest, TooSteepASlopeIsAWall) {
    floor();
    GameObject* ramp = staticBox({3, 0, 0}, {4, 0.2f, 4}, 12, "ramp");
    ramp->transform().setRotation(Quaternion::euler(0, 0, 60));
    CharacterController* c = character({0, 0.01f, 0});
    c->setSlopeLimit(45.f);
    walk(c, {4, 0, 0}, 64);
    // The ramp's upper end is 2 * sin 60, about 1.73, above the floor. A character that climbed it
    // despite the 45 degree limit would rise well past 0.2.
    EXPECT_LT(c->transform().position().y, 0.2f);
}

TEST_F(CharacterControllerTest, TriggersSeeTheController) {
    struct Counter : Component {
        void onTriggerEnter(Collider&) override { ++enters; }
        int enters = 0;
    };
    floor();
    GameObject* coin = staticBox({0, 1, 3}, Vector3::one(), 0, "coin");
    coin->getComponent<Collider>()->setTrigger(true);
    auto* counter = coin->addComponent<Counter>();
    CharacterController* c = character({0, 0.01f, 0});
    walk(c, {0, 0, 4}, 48);
    // The capsule's front meets the coin at a controller z of 2.0 and then overlaps it for many
    // frames, so one enter means no repeats.
    EXPECT_EQ(counter->enters, 1);
    EXPECT_GT(c->transform().position().z, 3.f);
}

}  // namespace
}  // namespace eng::test
