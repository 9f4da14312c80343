/*
 * Turns an argument kind into a fixed lower-case word for use in text. The switch has no default,
 * so compilers that check enum switches can point out a kind added without a name.
 */
#include "platform/scene/Message.h"

namespace eng {

const char* kindName(MessageArgKind k) {
    switch (k) {
        case MessageArgKind::None:
            return "none";
        case MessageArgKind::Bool:
            return "bool";
        case MessageArgKind::Int:
            return "int";
        case MessageArgKind::Float:
            return "float";
        case MessageArgKind::Text:
            return "text";
        case MessageArgKind::Vector:
            return "vector";
        case MessageArgKind::Object:
            return "object";
        case MessageArgKind::Component:
            return "component";
        case MessageArgKind::Payload:
            return "payload";
    }
    // Reached only by a value outside the enum.
    return "?";
}

}  // namespace eng
