/*
 * Covers two ways for components to reach one another: messages looked up by name in a component's
 * table, and typed events with subscribed member functions. In the message tests, listeners append
 * the object's name and what arrived to one shared list, so a single comparison checks both
 * delivery and order. In the event tests, subscribers keep the values they got. Both parts also
 * check what happens when a receiver is destroyed, and what is logged when a call goes wrong.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/os/Log.h"
#include "platform/scene/scene.h"
#include "tests/support/EngineFixture.h"

namespace eng::test {
namespace {

// Points at the running fixture's list, and is null outside a Messages test, so a listener must
// check it before writing.
std::vector<std::string>* g_heard = nullptr;

struct Note : MessagePayload {
    std::string text;
};

class Listener : public Component {
public:
    // The table is a function static, built on the first call and shared by the instances, so it
    // holds member pointers and no per-object state.
    const MessageTable* messageTable() const override {
        static const MessageTable table = MessageTable()
                                              .on("OnPing", &Listener::onPing)
                                              .on("setCount", &Listener::setCount)
                                              .on("setName", &Listener::setName)
                                              .on("takeNote", &Listener::takeNote)
                                              .on("destroyOther", &Listener::destroyOther);
        return &table;
    }
    void onPing() { hear("ping"); }
    void setCount(int n) { hear("count " + std::to_string(n)); }
    void setName(const std::string& s) { hear("name " + s); }
    void takeNote(std::shared_ptr<Note> n) { hear("note " + (n ? n->text : std::string("none"))); }
    void destroyOther(Handle<GameObject> other) {
        hear("destroying");
        GameObject::destroy(other);
    }

private:
    void hear(const std::string& what) {
        if (g_heard) g_heard->push_back(gameObject().name() + " " + what);
    }
};

// A derived class answers its own names and its parent's.
class LoudListener : public Listener {
public:
    const MessageTable* messageTable() const override {
        // The parent's table is fetched with a qualified call; an unqualified one would dispatch
        // back to this override while its static is still being initialised.
        static const MessageTable table = MessageTable(Listener::messageTable()).on("OnShout", &LoudListener::onShout);
        return &table;
    }
    void onShout() {
        if (g_heard) g_heard->push_back(gameObject().name() + " shout");
    }
};

class Messages : public EngineFixture {
protected:
    Messages() { g_heard = &heard; }
    // The engine goes first, while the list still exists, so a listener that hears something
    // during the teardown still has a valid place to write.
    ~Messages() override {
        engine_.reset();
        g_heard = nullptr;
    }
    GameObject* make(const char* name, GameObject* parent = nullptr) {
        GameObject* g = parent ? parent->createChild(name) : GameObject::create(name);
        g->addComponent<Listener>();
        return g;
    }
    std::vector<std::string> heard;
};

using ::testing::ElementsAre;

TEST_F(Messages, SceneMessageWalksFromTheLastObjectToTheFirst) {
    make("a");
    make("b");
    make("c");
    world().sendMessageToAll("OnPing", {});
    EXPECT_THAT(heard, ElementsAre("c ping", "b ping", "a ping"));
}

TEST_F(Messages, InactiveObjectsGetNothingDisabledComponentsDo) {
    GameObject* a = make("a");
    GameObject* b = make("b");
    a->setActive(false);
    // Disabling the component does not silence it; of the two switches, only the object's active
    // state decides who hears the message.
    b->getComponent<Listener>()->setEnabled(false);
    world().sendMessageToAll("OnPing", {});
    EXPECT_THAT(heard, ElementsAre("b ping"));
}

TEST_F(Messages, MarkedObjectsStillHearTheWalkAndAreGoneAfterTheFrame) {
    GameObject* victim = make("victim");
    GameObject* killer = make("killer");
    (void)killer;
    // Marking keeps the victim usable until the frame ends, so it still hears this walk.
    world().sendMessageToAll("destroyOther", Handle<GameObject>(victim));
    EXPECT_THAT(heard, ElementsAre("killer destroying", "victim destroying"));
    runFrames(1);
    heard.clear();
    world().sendMessageToAll("OnPing", {});
    EXPECT_THAT(heard, ElementsAre("killer ping"));
}

TEST_F(Messages, SendReachesOneObjectBroadcastReachesItsDescendants) {
    GameObject* root = make("root");
    GameObject* child = make("child", root);
    make("grandchild", child);
    make("outsider");
    child->sendMessage("OnPing");
    EXPECT_THAT(heard, ElementsAre("child ping"));
    heard.clear();
    root->broadcastMessage("OnPing");
    EXPECT_THAT(heard, ElementsAre("root ping", "child ping", "grandchild ping"));
}

TEST_F(Messages, ArgumentsOfEachKindAndMismatchesWarn) {
    GameObject* a = make("a");
    auto note = std::make_shared<Note>();
    note->text = "hello";
    a->sendMessage("setCount", 7);
    a->sendMessage("setName", std::string("Brennick"));
    a->sendMessage("takeNote", std::shared_ptr<MessagePayload>(note));
    EXPECT_THAT(heard, ElementsAre("a count 7", "a name Brennick", "a note hello"));
    heard.clear();
    LogCapture log;
    // A wrong argument type and a missing argument each give one warning and do not call the
    // method. The unknown name further down adds none, which makes two in total.
    a->sendMessage("setCount", std::string("seven"));
    a->sendMessage("setCount");
    a->sendMessage("NoSuchMethod", 3);  // no receiver needed
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
}

TEST_F(Messages, DerivedTablesChainTheirParents) {
    GameObject* g = GameObject::create("loud");
    g->addComponent<LoudListener>();
    g->sendMessage("OnShout");
    g->sendMessage("OnPing");
    EXPECT_THAT(heard, ElementsAre("loud shout", "loud ping"));
}

// Events: subscriptions by owner and member, raised over a snapshot.
class Subscriber : public Component {
public:
    // Must be set before onValueOnce or onValueAddsAnother runs with work to do, since both reach
    // the event through it.
    Event<int>* source = nullptr;
    std::vector<int> got;
    void onValue(int v) { got.push_back(v); }
    void onValueOnce(int v) {
        got.push_back(v);
        source->remove(this, &Subscriber::onValueOnce);
    }
    void onValueAddsAnother(int v) {
        got.push_back(v);
        if (late) source->add(late, &Subscriber::onValue);
    }
    Subscriber* late = nullptr;
};

class Events : public EngineFixture {
protected:
    Subscriber* make() {
        auto* s = GameObject::create("s")->addComponent<Subscriber>();
        s->source = &event;
        return s;
    }
    Event<int> event;
};

TEST_F(Events, RemoveThenAddNeverAttachesTwice) {
    Subscriber* s = make();
    event.removeThenAdd(s, &Subscriber::onValue);
    event.removeThenAdd(s, &Subscriber::onValue);
    event.raise(1);
    EXPECT_THAT(s->got, ElementsAre(1));
    EXPECT_EQ(event.count(), 1);
}

// Raise 1 reaches once, which detaches itself, and adder, which adds late; late must not get the
// 1. Clearing adder->late stops a second subscription, so raise 2 reaches adder and late once
// each.
TEST_F(Events, HandlersMayDetachThemselvesAndOnesAddedDuringARaiseWaitForTheNext) {
    Subscriber* once = make();
    Subscriber* adder = make();
    Subscriber* late = make();
    adder->late = late;
    event.add(once, &Subscriber::onValueOnce);
    event.add(adder, &Subscriber::onValueAddsAnother);
    event.raise(1);
    adder->late = nullptr;
    event.raise(2);
    EXPECT_THAT(once->got, ElementsAre(1));
    EXPECT_THAT(adder->got, ElementsAre(1, 2));
    EXPECT_THAT(late->got, ElementsAre(2));
}

TEST_F(Events, SubscribersWhoseOwnerIsGoneAreSkippedAndDropped) {
    Subscriber* a = make();
    Subscriber* b = make();
    event.add(a, &Subscriber::onValue);
    event.add(b, &Subscriber::onValue);
    GameObject::destroy(&a->gameObject());
    // The frame completes the destruction, so the raise meets a subscription whose owner is gone.
    // It skips that one and removes it, which brings the count from 2 to 1.
    runFrames(1);
    event.raise(5);
    EXPECT_THAT(b->got, ElementsAre(5));
    EXPECT_EQ(event.count(), 1);
}

// The throwing handler is subscribed first, so the second one gets its value only if raise()
// catches the exception, logs its text and carries on.
TEST_F(Events, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    struct Thrower : Component {
        void boom(int) { throw std::runtime_error("handler broke"); }
    };
    auto* t = GameObject::create("t")->addComponent<Thrower>();
    Subscriber* s = make();
    Event<int> e;
    e.add(t, &Thrower::boom);
    e.add(s, &Subscriber::onValue);
    LogCapture log;
    e.raise(3);
    EXPECT_TRUE(log.contains("handler broke"));
    EXPECT_THAT(s->got, ElementsAre(3));
}

}  // namespace
}  // namespace eng::test
