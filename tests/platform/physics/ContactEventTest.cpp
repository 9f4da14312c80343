/*
 * Checks which trigger and collision callbacks reach an object, in what order and with what data.
 * A Recorder on an object turns callbacks into text lines; tests set up an overlap or impact, run
 * fixed steps and compare the whole log, so an extra or repeated event fails as surely as a lost
 * one. Events arrive while steps run, so each change to the scene is followed by steps before the
 * log is read.
 */
#include <string>
#include <vector>

#include "tests/platform/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

// Writes down what reaches its object, by the name of the other side.
class Recorder : public Component {
public:
    // The name is read when the event arrives, so objects must be renamed before the steps that
    // bring them together. Storing text also keeps the log readable after the other object is
    // destroyed.
    void onTriggerEnter(Collider& other) override { log.push_back("enter " + other.gameObject().name()); }
    void onTriggerExit(Collider& other) override { log.push_back("exit " + other.gameObject().name()); }
    void onCollisionEnter(const Collision& c) override {
        log.push_back("hit " + c.gameObject->name());
        // Copied because the callback only receives a reference. The copy still holds pointers to
        // the other side, so it should be read while those objects live.
        last = c;
    }
    void onCollisionExit(const Collision& c) override { log.push_back("left " + c.gameObject->name()); }
    std::vector<std::string> log;
    Collision last;
};

using ContactEventTest = PhysicsFixture;

TEST_F(ContactEventTest, ABodyFallingThroughATriggerEntersAndExitsOnBothSides) {
    GameObject* zone = staticBox({0, 5, 0}, {4, 1, 4}, 0, "zone");
    zone->getComponent<Collider>()->setTrigger(true);
    auto* zoneLog = zone->addComponent<Recorder>();
    Rigidbody* ball = floatingSphere({0, 8, 0}, 0.25f);
    ball->gameObject().setName("ball");
    auto* ballLog = ball->gameObject().addComponent<Recorder>();
    // The zone spans y 4.5 to 5.5, so a ball of radius 0.25 overlaps it from 5.75 down to 4.25.
    // One second at 10 carries it from 8 to about -2, right through.
    ball->setVelocity({0, -10, 0});
    runSeconds(1.0);
    EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"enter ball", "exit ball"}));
    EXPECT_EQ(ballLog->log, (std::vector<std::string>{"enter zone", "exit zone"}));
}

TEST_F(ContactEventTest, TriggersMeetTriggersAndStaticColliders) {
    GameObject* a = staticBox({0, 0, 0}, Vector3::one(), 0, "a");
    a->getComponent<Collider>()->setTrigger(true);
    auto* aLog = a->addComponent<Recorder>();
    GameObject* b = staticBox({5, 0, 0}, Vector3::one(), 0, "b");
    b->getComponent<Collider>()->setTrigger(true);
    GameObject* wall = staticBox({0, 0, 5}, Vector3::one(), 0, "wall");
    (void)wall;
    steps(2);
    EXPECT_TRUE(aLog->log.empty());
    b->transform().setPosition({0.5f, 0, 0});
    steps(2);
    // One move ends the overlap with b and starts one with the wall, whose near face is at z =
    // 4.5. The expected log fixes the order: exit before enter.
    a->transform().setPosition({0, 0, 4.5f});
    steps(2);
    EXPECT_EQ(aLog->log, (std::vector<std::string>{"enter b", "exit b", "enter wall"}));
}

TEST_F(ContactEventTest, CollisionEnterNamesTheOtherBodyAndTheImpactVelocity) {
    GameObject* ground = floor();
    auto* groundLog = ground->addComponent<Recorder>();
    Rigidbody* box = dynamicBox({0, 0.6f, 0});
    box->gameObject().setName("box");
    auto* boxLog = box->gameObject().addComponent<Recorder>();
    box->setVelocity({0, -4, 0});
    // The box's underside starts 0.1 above the floor and falls at least 4/64 = 0.0625 a step, so
    // three steps are enough to touch.
    steps(3);
    ASSERT_EQ(boxLog->log, (std::vector<std::string>{"hit floor"}));
    // The floor has a collider but no Rigidbody, so the body field is null while the collider
    // field is set.
    EXPECT_EQ(boxLog->last.rigidbody, nullptr);
    EXPECT_EQ(boxLog->last.collider, ground->getComponent<Collider>());
    // The floor rises at the box at its speed just before the touching step: 4 plus a few steps of gravity.
    EXPECT_NEAR(boxLog->last.relativeVelocity.y, 4.25f, 0.25f);
    EXPECT_GT(boxLog->last.normal.y, 0.9f);
    ASSERT_EQ(groundLog->log, (std::vector<std::string>{"hit box"}));
    EXPECT_EQ(groundLog->last.rigidbody, box);
    // Relative velocity is the other side's minus one's own: 0 - (-4.x) is positive for the box,
    // and the floor sees the same value negated.
    EXPECT_NEAR(groundLog->last.relativeVelocity.y, -boxLog->last.relativeVelocity.y, 1e-6f);
    // Resting keeps the contact: no further enter.
    runSeconds(0.5);
    EXPECT_EQ(boxLog->log.size(), 1u);
    box->setVelocity({0, 6, 0});
    runSeconds(0.25);
    EXPECT_EQ(boxLog->log.back(), "left floor");
}

TEST_F(ContactEventTest, ADeactivatedOrDestroyedObjectLeavesTheWorldWithoutFurtherEvents) {
    GameObject* zone = staticBox({0, 0, 0}, {4, 4, 4}, 0, "zone");
    zone->getComponent<Collider>()->setTrigger(true);
    auto* zoneLog = zone->addComponent<Recorder>();
    Rigidbody* box = floatingSphere({0, 0, 0});
    box->gameObject().setName("ball");
    steps(2);
    ASSERT_EQ(zoneLog->log, (std::vector<std::string>{"enter ball"}));
    box->gameObject().setActive(false);
    EXPECT_FALSE(box->inPhysicsWorld());
    steps(2);
    // Deactivation sends no exit, so the log stays at one entry. The overlap is also forgotten,
    // which is why reactivating in the same place gives a second enter below.
    EXPECT_EQ(zoneLog->log.size(), 1u);
    box->gameObject().setActive(true);
    steps(2);
    EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"enter ball", "enter ball"}));
    GameObject::destroy(&box->gameObject());
    steps(3);
    EXPECT_EQ(zoneLog->log.size(), 2u);
}

TEST_F(ContactEventTest, AFailingHandlerIsLoggedAndTheOthersStillHear) {
    struct Thrower : Component {
        void onTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
    };
    GameObject* zone = staticBox({0, 0, 0}, {4, 4, 4}, 0, "zone");
    zone->getComponent<Collider>()->setTrigger(true);
    zone->addComponent<Thrower>();
    // Thrower and Recorder share one object and hear the same event, so the Recorder's single
    // entry shows that the exception did not end delivery.
    auto* zoneLog = zone->addComponent<Recorder>();
    LogCapture log;
    floatingSphere({0, 0, 0})->gameObject().setName("ball");
    steps(1);
    EXPECT_EQ(zoneLog->log.size(), 1u);
    EXPECT_TRUE(log.contains("boom"));
}

}  // namespace
}  // namespace eng::test
