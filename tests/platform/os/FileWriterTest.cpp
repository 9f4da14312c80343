#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/os/Files.h"

namespace eng::test {
namespace {

// A job log the writer's thread appends to and the test reads once the writer is idle.
struct Ran {
    std::mutex mutex;
    std::vector<std::string> names;
    FileWriter::Job job(const std::string& name) {
        return [this, name] {
            std::lock_guard lock(mutex);
            names.push_back(name);
        };
    }
};

TEST(FileWriterTest, RunsJobsInOrderAndANewerJobReplacesTheOneStillWaiting) {
    FileWriter writer;
    Ran ran;
    std::promise<void> started, gate;
    std::shared_future<void> opened = gate.get_future().share();
    EXPECT_FALSE(writer.post([&, opened] {
        started.set_value();
        opened.wait();
        ran.job("first")();
    }));
    started.get_future().wait();
    EXPECT_TRUE(writer.busy());
    EXPECT_FALSE(writer.post(ran.job("second")));  // the first is running, not waiting
    EXPECT_TRUE(writer.post(ran.job("third")));    // the second was waiting: it never runs
    gate.set_value();
    writer.waitIdle();
    EXPECT_FALSE(writer.busy());
    EXPECT_EQ(ran.names, (std::vector<std::string>{"first", "third"}));
    EXPECT_FALSE(writer.post(ran.job("fourth")));
    writer.waitIdle();
    EXPECT_EQ(ran.names.back(), "fourth");
}

TEST(FileWriterTest, AFailingJobEndsAloneAndTheEndRunsWhatIsQueued) {
    Ran ran;
    {
        FileWriter writer;
        writer.post([] { throw std::runtime_error("disk gone"); });
        writer.waitIdle();
        writer.post(ran.job("after the failure"));
        // Leaving without waiting: the queued job still runs before the writer is gone.
    }
    EXPECT_EQ(ran.names, (std::vector<std::string>{"after the failure"}));
}

}  // namespace
}  // namespace eng::test
