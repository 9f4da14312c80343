// Bus payloads: every event carries one, shared by all receivers of a delivery and possibly kept or
// raised again, so they travel as shared pointers. The value payloads live here with the base.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/bus/PEvent.h"

namespace ruckmill {

class PEventObject {
public:
    explicit PEventObject(PEvent event) : m_event(event) {}
    // Virtual so that a receiver can check the payload class it reads instead of trusting the sender.
    virtual ~PEventObject() = default;

    PEvent m_event;
};

using PEventPtr = std::shared_ptr<PEventObject>;

class IntPEventObject : public PEventObject {
public:
    IntPEventObject(PEvent event, int32_t value) : PEventObject(event), m_int(value) {}
    int32_t m_int;
};

class LongPEventObject : public PEventObject {
public:
    LongPEventObject(PEvent event, int64_t value) : PEventObject(event), m_int(value) {}
    int64_t m_int;
};

class FloatPEventObject : public PEventObject {
public:
    FloatPEventObject(PEvent event, float value) : PEventObject(event), m_float(value) {}
    float m_float;
};

class BoolPEventObject : public PEventObject {
public:
    BoolPEventObject(PEvent event, bool value) : PEventObject(event), m_bool(value) {}
    bool m_bool;
};

class MessagePEventObject : public PEventObject {
public:
    MessagePEventObject(PEvent event, std::string message) : PEventObject(event), m_message(std::move(message)) {}
    std::string m_message;
};

class CallbackMessagePEventObject : public MessagePEventObject {
public:
    CallbackMessagePEventObject(PEvent event, std::string message, std::function<void()> cb)
        : MessagePEventObject(event, std::move(message)), callback(std::move(cb)) {}
    std::function<void()> callback;
};

class NotificationPEventObject : public MessagePEventObject {
public:
    NotificationPEventObject(PEvent event, std::string message, bool screenShottable, std::function<void()> cb = {})
        : MessagePEventObject(event, std::move(message)), isScreenShottable(screenShottable), callback(std::move(cb)) {}
    bool isScreenShottable;
    std::function<void()> callback;  // may be empty
};

// The payload as the class its id carries; none (and one log line) when the sender used another class.
template <typename T>
std::shared_ptr<T> payloadAs(const PEventPtr& event);

}  // namespace ruckmill

#include "core/bus/PayloadCheck.h"
