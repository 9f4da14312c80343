// The engine fixture plus a fresh preferences store in a temporary data folder, the core's statics reset,
// and a core that registers probe modules in place of the game's list.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/core.h"
#include "platform/time/Time.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestCore.h"

namespace ruckmill::test {

// Every probe writes "<name>:<id>" to one shared journal as it receives an event.
struct Journal {
    static inline std::vector<std::string> lines;
    static void clear() { lines.clear(); }
};

class Probe : public AbstractModule {
public:
    std::string name = "probe";
    std::function<void(Probe&, const PEventPtr&)> react;
    std::vector<PEventPtr> received;
    std::vector<std::pair<int, double>> timeline;  // id and game time of each delivery

    void handleEvent(const PEventPtr& e) override {
        received.push_back(e);
        timeline.emplace_back(static_cast<int>(e->m_event), eng::Time::timeAsDouble());
        Journal::lines.push_back(name + ":" + std::to_string(static_cast<int>(e->m_event)));
        if (react) react(*this, e);
    }
};

// The three probes of a probe core, A, B and C, in that order.
struct Probes {
    Probe* a = nullptr;
    Probe* b = nullptr;
    Probe* c = nullptr;

    void addTo(Hubward& core) {
        a = core.add<Probe>();
        a->name = "A";
        b = core.add<Probe>();
        b->name = "B";
        c = core.add<Probe>();
        c->name = "C";
    }
};

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

class CoreFixture : public eng::test::EngineFixture {
protected:
    CoreFixture() {
        dir_ = std::filesystem::temp_directory_path() / ("ruckmill-core-" + std::to_string(::getpid()) + "-" +
                                                         std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        useFolder(dir_);
        Hubward::resetStatics();
        EventTrace::setSink(nullptr);
        TheDevice::tierOverride = 0;
        Journal::clear();
    }
    ~CoreFixture() override {
        // A save still on its way lands before its folder goes.
        PreferencesStore::shared().waitForWriter();
        EventTrace::setSink(nullptr);
        std::error_code ec;
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir_, ec);
    }

    void useFolder(const std::filesystem::path& persistent) {
        PreferencesStore::shared().setFolders(persistent.string(), (persistent / "files").string());
        PreferencesStore::shared().read();
    }
    std::filesystem::path prefsFile() const { return dir_ / "files" / "PlayerPrefs.txt"; }

    // A probe core that skips its own first entry into Splash, so only the test's events reach the probes.
    Hubward* makeProbeCore(bool started = true) {
        return makeTestCore([this](Hubward& core) { probes.addTo(core); }, started);
    }

    Probes probes;
    std::filesystem::path dir_;
};

}  // namespace ruckmill::test
