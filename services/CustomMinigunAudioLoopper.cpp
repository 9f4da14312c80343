/*
 * Repeats one shot sound from a routine that runs between startShootLoop and endShootLoop.
 */
#include "services/CustomMinigunAudioLoopper.h"

#include "platform/audio/AudioController.h"
#include "platform/routine/routine.h"

namespace ruckmill {

void CustomMinigunAudioLoopper::startShootLoop() {
    // A repeated start must not launch a second loop, which would double the shots.
    if (isPlaying) return;
    isPlaying = true;
    startRoutine(shootLoop(), "shootLoop");
}

void CustomMinigunAudioLoopper::endShootLoop() {
    isPlaying = false;
    stopRoutine("shootLoop");
}

eng::Routine CustomMinigunAudioLoopper::shootLoop() {
    while (isPlaying) {
        if (eng::AudioController* lib = eng::AudioController::instance()) lib->play("minigun-shoot1");
        // Read anew each round; 0.1 gives about ten shots a second.
        co_await eng::WaitSeconds(ratio);
    }
}

}  // namespace ruckmill
