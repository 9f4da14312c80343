// The printer mode's arena: carousels of drop points, printers rained down on one carousel a wave, and the
// next wave once the last printer of this one is wrecked.
#pragma once

#include <string>
#include <vector>

#include "platform/routine/routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "props/AbstractDeathPiece.h"

namespace eng {
class Template;
class Transform;
}  // namespace eng

namespace ruckmill {

// The printer's own death reaction: it tells the arena one printer fewer stands.
class PrinterJamItem : public AbstractDeathPiece {
public:
    static inline eng::Event<PrinterJamItem*> destroyedItem;
    void die() override;
};

// A carousel: its direct children are the drop points; it turns by whole steps between waves.
class PrinterMachineItem : public eng::Component {
public:
    int rotationAngleMode = 0;

    void awake() override;
    void rotateToNext();
    void setRotation(int angle);
    int angle() const { return angle_; }

private:
    int angle_ = 0;
};

class PrinterJamLoader : public eng::Component {
public:
    static constexpr const char* LOAD_PATH = "PrinterMachineTransforms";
    static constexpr float DROP_INTERVAL = 0.01f;
    static constexpr float OCCUPIED_RADIUS = 3.f;
    static constexpr float OCCUPIED_HEIGHT = 3.f;
    static constexpr float DROP_SPEED = 10.f;
    static constexpr int SKIP_ABOVE_POINTS = 2;
    // A wave that found every point taken drops nothing, so no death would ever start the next one.
    static constexpr float EMPTY_WAVE_PAUSE = 1.f;

    std::string loadPath = LOAD_PATH;
    eng::Template* printerTemplate = nullptr;
    std::vector<eng::Handle<PrinterMachineItem>> spawnTargetMachine;
    std::vector<eng::Handle<PrinterJamItem>> itemsToDestroy;

    void awake() override;
    void start() override;
    void onDestroy() override;
    // Unused, kept with the loader.
    void onGameEnd();

    void startWave();
    bool dropping() const { return dropping_; }
    int wavesStarted() const { return wavesStarted_; }

private:
    void onDestroyedItem(PrinterJamItem* item);
    eng::Routine wave(eng::Handle<PrinterMachineItem> machine);
    bool dropPrinter(const eng::Transform& point, bool skippingAllowed);

    bool dropping_ = false;
    int wavesStarted_ = 0;
};

}  // namespace ruckmill
