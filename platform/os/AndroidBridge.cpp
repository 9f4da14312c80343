/*
 * Answers helper calls from one stored value shared by the process, whatever class or method is
 * named, or else fails with a reason.
 */
#include "platform/os/AndroidBridge.h"

namespace eng {
namespace {
std::optional<bool> s_helperAnswer;
}

AndroidBoolCall AndroidBridge::callStaticBooleanWithActivity(std::string_view className, std::string_view method) {
    // ok is true even when the answer is false.
    if (s_helperAnswer) return {true, *s_helperAnswer, {}};
    return {false, false,
            "no Java class " + std::string(className) + " with " + std::string(method) + " on this platform"};
}

std::optional<int> AndroidBridge::staticIntField(std::string_view, std::string_view) { return std::nullopt; }

void AndroidBridge::setHelperAnswer(std::optional<bool> answer) { s_helperAnswer = answer; }

}  // namespace eng
