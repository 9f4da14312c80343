// A group of placeholders of a room, made a few per frame in the background and shown together.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "props/TemplateTransform.h"

namespace ruckmill {

class TemplateLoader : public eng::Component {
public:
    std::vector<eng::Handle<TemplateTransform>> templateData;
    int lastLoadedIndex = 0;
    eng::Event<TemplateLoader*> loadingComplete;

    void awake() override;

    virtual void activateAllLoaded();
    virtual void startDelayedLoading();
    virtual void forceInstantLoad();

    void setTemplateTransformArray(std::vector<eng::Handle<TemplateTransform>> data) { templateData = std::move(data); }
    // The placeholders this loader works, in list order (all of them for the plain loader).
    const std::vector<int>& activationList() const { return order_; }

protected:
    virtual eng::Routine loadOneByOne();
    // Whether the staged routine waits a frame before the entry at this list position.
    virtual bool waitsBefore(int listPosition) const { return listPosition % 4 == 0; }
    void loadAt(int index, bool isFirstRoom);
    void activateAt(int index);

    std::vector<int> order_;
};

// Keeps a random number of its placeholders, from minItemCount to maxItemCount - 1.
class RandomizedTemplateLoader : public TemplateLoader {
public:
    int minItemCount = 1;
    int maxItemCount = 1;

    void awake() override;
    void setItemCounts(int minCount, int maxCount) {
        minItemCount = minCount;
        maxItemCount = maxCount;
    }

protected:
    bool waitsBefore(int listPosition) const override { return listPosition % 2 == 0; }
};

// Water coolers thin out deep in the chain and never stand in the relaxed mode.
class WaterCoolerTemplateLoader : public RandomizedTemplateLoader {
public:
    bool skipThis = false;
    bool checkedWaterCoolerAllowance = false;

    void activateAllLoaded() override;
    void startDelayedLoading() override;
    void forceInstantLoad() override;

    static bool skipsInRoom(int roomNumber);

private:
    bool decideSkip();
};

}  // namespace ruckmill
