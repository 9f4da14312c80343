// Subscribing and unsubscribing reuse the event's list: in steady state neither a change between raises nor
// one made by a handler during a raise reaches the heap, and the raise still calls whom it began with.
#include <gtest/gtest.h>

#include "platform/os/AllocationCounter.h"
#include "platform/scene/scene.h"
#include "tests/support/EngineFixture.h"

namespace eng::test {
namespace {

class Listener : public Component {
public:
    void onValue(int v) {
        sum += v;
        ++calls;
        // Leaves and comes back while the raise walks the list, as a handler re-arming itself does.
        if (rearm && source) source->removeThenAdd(this, &Listener::onValue);
    }
    Event<int>* source = nullptr;
    bool rearm = false;
    int sum = 0, calls = 0;
};

class EventAllocation : public EngineFixture {};

TEST_F(EventAllocation, ChangesBetweenAndDuringRaisesAllocateNothingOnceTheListHasGrown) {
    ASSERT_TRUE(AllocationCounter::enabled());
    Event<int> event;
    Listener* listeners[8];
    for (Listener*& l : listeners) {
        l = GameObject::create("l")->addComponent<Listener>();
        l->source = &event;
    }
    listeners[0]->rearm = true;
    auto cycle = [&] {
        for (Listener* l : listeners) event.add(l, &Listener::onValue);
        event.raise(1);
        for (int i = 0; i < 8; i += 2) event.remove(listeners[i], &Listener::onValue);
        event.raise(10);
        for (int i = 1; i < 8; i += 2) event.remove(listeners[i], &Listener::onValue);
    };
    cycle();  // the list grows to its size once
    uint64_t before = AllocationCounter::count();
    for (int i = 0; i < 100; ++i) cycle();
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    EXPECT_EQ(event.count(), 0);
    // Each cycle: every listener hears the 1 once (the re-armed one is not called again by the same raise),
    // the odd ones the 10 too.
    EXPECT_EQ(listeners[0]->calls, 101);
    EXPECT_EQ(listeners[0]->sum, 101);
    EXPECT_EQ(listeners[1]->sum, 101 * 11);
}

}  // namespace
}  // namespace eng::test
