#include "services/AudioModule.h"

#include "core/Hubward.h"

namespace ruckmill {

void AudioModule::handleEvent(const PEventPtr& thisEvent) {
    if (thisEvent->m_event == PEvent::LoadStateAudio)
        Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::LoadStateAudioComplete));
}

}  // namespace ruckmill
