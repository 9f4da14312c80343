// An advertisement provider for tests: ready from a given frame on (or never), optionally failing every
// show, and either ending a view at once with a chosen end or leaving it open for the test to end.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ads/VemoraAdManager.h"
#include "platform/time/Time.h"

namespace ruckmill::test {

class ScriptedAdService : public IAdService {
public:
    static constexpr int64_t NEVER = -1;

    explicit ScriptedAdService(std::string name, int64_t readyFrom = 0)
        : readyFromFrame(readyFrom), name_(std::move(name)) {}

    std::string getName() const override { return name_; }
    void init() override { ++inits; }
    bool hasAdReady(AdPlacement) override {
        ++queries;
        return readyFromFrame != NEVER && eng::Time::frameCount() >= readyFromFrame;
    }
    void cacheAd(AdPlacement placement) override { cached.push_back(placement); }
    void showAd(AdPlacement placement) override {
        shown.push_back(placement);
        if (failToShow)
            VemoraAdManager::reportViewEnded(placement, AdViewEnd::Failed);
        else if (endAtOnce)
            VemoraAdManager::reportViewEnded(placement, *endAtOnce);
    }

    int64_t readyFromFrame;
    bool failToShow = false;
    std::optional<AdViewEnd> endAtOnce = AdViewEnd::Completed;
    int inits = 0;
    int queries = 0;
    std::vector<AdPlacement> cached;
    std::vector<AdPlacement> shown;

private:
    std::string name_;
};

// Registers the providers the next manager makes, in this order, and hands back where they will be.
class ScriptedAdServices {
public:
    void add(const std::string& name, int64_t readyFromFrame = 0, bool incentivized = true, bool lowPriority = false) {
        const size_t index = names_.size();
        names_.push_back(name);
        made_.push_back(nullptr);
        VemoraAdManager::registeredServices.push_back({[this, index, name, readyFromFrame] {
                                                           auto s = std::make_unique<ScriptedAdService>(name,
                                                                                                        readyFromFrame);
                                                           made_[index] = s.get();
                                                           return s;
                                                       },
                                                       incentivized, lowPriority});
    }
    ScriptedAdService* operator[](size_t i) const { return made_[i]; }
    ScriptedAdService* byName(const std::string& name) const {
        for (size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == name) return made_[i];
        return nullptr;
    }
    size_t size() const { return made_.size(); }

private:
    std::vector<std::string> names_;
    std::vector<ScriptedAdService*> made_;
};

}  // namespace ruckmill::test
