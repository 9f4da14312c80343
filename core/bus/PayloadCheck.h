// The checked read of a payload's class: a sender fault becomes one log line, never a bad cast.
#pragma once

#include <memory>

#include "platform/os/Log.h"

namespace ruckmill {

template <typename T>
std::shared_ptr<T> payloadAs(const PEventPtr& event) {
    if (!event) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(event);
    if (!typed)
        eng::Log::warning("bus event ", pEventName(event->m_event), " (", static_cast<int>(event->m_event),
                          ") carries another payload class than its receiver reads");
    return typed;
}

}  // namespace ruckmill
