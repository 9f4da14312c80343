// The few calls into the phone's Android system that the game makes, as honest desktop stand-ins: there is
// no Java here, so a call into a helper class fails with its reason and a system field is not known.
// Tests can give the helper an answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct AndroidBoolCall {
    bool ok = false;     // the call was made and answered
    bool value = false;  // its answer
    std::string error;   // why it failed
};

class AndroidBridge {
public:
    // A static boolean method of a Java class, given the current activity.
    static AndroidBoolCall callStaticBooleanWithActivity(std::string_view className, std::string_view method);
    // A static integer field of a Java class; none when it cannot be read.
    static std::optional<int> staticIntField(std::string_view className, std::string_view field);
    // What helper calls answer from now on; none: there is no helper, as on a real desktop.
    static void setHelperAnswer(std::optional<bool> answer);
};

}  // namespace eng
