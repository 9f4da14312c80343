// Contacts of objects that stay still are carried from step to step without reading their manifolds again:
// these scenes check that sleeping and resting contacts still enter, stay and exit as when every manifold is read.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/platform/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

// Every event of the scene in one list, as "<hearer> <what> <other>".
class SharedRecorder : public Component {
public:
    std::vector<std::string>* log = nullptr;
    void onTriggerEnter(Collider& other) override { add("enter", other.gameObject()); }
    void onTriggerExit(Collider& other) override { add("exit", other.gameObject()); }
    void onCollisionEnter(const Collision& c) override { add("hit", *c.gameObject); }
    void onCollisionExit(const Collision& c) override { add("left", *c.gameObject); }

private:
    void add(const char* what, GameObject& other) {
        log->push_back(gameObject().name() + " " + what + " " + other.name());
    }
};

class ContactCarryTest : public PhysicsFixture {
protected:
    void listen(GameObject& g) { g.addComponent<SharedRecorder>()->log = &log; }
    Rigidbody* restingBox(Vector3 at, const char* name) {
        Rigidbody* b = dynamicBox(at);
        b->gameObject().setName(name);
        listen(b->gameObject());
        return b;
    }
    // What was heard since the last call, sorted: within a step the pairs follow the colliders' ids, which depend
    // on what ran before in the process.
    std::vector<std::string> heard() {
        std::vector<std::string> out;
        out.swap(log);
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(ContactCarryTest, SleepingContactsStayQuietUntilSomethingMovesThenEnterAndExitInOrder) {
    GameObject* ground = floor();
    listen(*ground);
    // Above the floor wherever it goes: it meets only the boxes.
    GameObject* zone = staticBox({20, 5, 0}, {2, 0.6f, 2}, 0, "zone");
    zone->getComponent<Collider>()->setTrigger(true);
    listen(*zone);
    Rigidbody* a = restingBox({0, 0.5f, 0}, "a");
    Rigidbody* b = restingBox({3, 2.f, 0}, "b");
    Rigidbody* c = restingBox({-3, 0.5f, 0}, "c");
    steps(2);
    EXPECT_EQ(heard(), (Lines{"a hit floor", "c hit floor", "floor hit a", "floor hit c"}));
    runSeconds(5.0);
    ASSERT_TRUE(a->isSleeping() && b->isSleeping() && c->isSleeping());
    EXPECT_EQ(heard(), (Lines{"b hit floor", "floor hit b"}));

    // Asleep on a floor nobody moves: the contacts stay, nothing is heard.
    runSeconds(2.0);
    EXPECT_TRUE(heard().empty());
    EXPECT_TRUE(c->isSleeping());

    // A still trigger teleported over a sleeping box and away again.
    zone->transform().setPosition({-3, 0.8f, 0});
    steps(3);
    EXPECT_EQ(heard(), (Lines{"c enter zone", "zone enter c"}));
    zone->transform().setPosition({20, 5, 0});
    steps(3);
    EXPECT_EQ(heard(), (Lines{"c exit zone", "zone exit c"}));

    // A sleeping body teleported into the air leaves the floor; put back, it lands again.
    a->transform().setPosition({0, 3.f, 0});
    steps(2);
    EXPECT_EQ(heard(), (Lines{"a left floor", "floor left a"}));
    runSeconds(1.5);
    EXPECT_EQ(heard(), (Lines{"a hit floor", "floor hit a"}));

    // A sleeping box's collider switched off leaves without an exit and comes back with an enter.
    Collider* cCollider = c->gameObject().getComponent<Collider>();
    cCollider->setEnabled(false);
    steps(3);
    cCollider->setEnabled(true);
    steps(3);
    EXPECT_EQ(heard(), (Lines{"c hit floor", "floor hit c"}));

    // The floor taken away under every box at once: each resting contact exits.
    runSeconds(5.0);
    ASSERT_TRUE(a->isSleeping() && b->isSleeping() && c->isSleeping());
    EXPECT_TRUE(heard().empty());
    ground->transform().setPosition({0, -50.f, 0});
    steps(2);
    EXPECT_EQ(heard(),
              (Lines{"a left floor", "b left floor", "c left floor", "floor left a", "floor left b", "floor left c"}));
}

TEST_F(ContactCarryTest, ABoxWokenOnASleepingStackKeepsTheStackContactsAndLosesOnlyItsOwn) {
    GameObject* ground = floor();
    listen(*ground);
    Rigidbody* bottom = restingBox({0, 0.5f, 0}, "bottom");
    Rigidbody* top = restingBox({0, 1.5f, 0}, "top");
    runSeconds(5.0);
    ASSERT_TRUE(bottom->isSleeping() && top->isSleeping());
    EXPECT_EQ(heard(), (Lines{"bottom hit floor", "bottom hit top", "floor hit bottom", "top hit bottom"}));
    // Thrown up off the stack: its contact ends, the bottom box's contact with the floor is not heard again.
    top->setVelocity({0, 8, 0});
    steps(4);
    EXPECT_EQ(heard(), (Lines{"bottom left top", "top left bottom"}));
    runSeconds(4.0);
    EXPECT_EQ(heard(), (Lines{"bottom hit top", "top hit bottom"}));
}

}  // namespace
}  // namespace eng::test
