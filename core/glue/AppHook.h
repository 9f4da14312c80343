// Asks the maker's Android helper whether the companion game Dunmere is installed (it unlocks the
// first-person mode card).
#pragma once

namespace ruckmill {

class AppHook {
public:
    static constexpr const char* HOOKING_CLASS = "com/ruckmill/hooks/HookingClass";
    static constexpr const char* IS_INSTALLED = "isInstalled";

    // False, with one log line, whenever the helper cannot be asked.
    static bool TestIfDunmereIsInstalled();
};

}  // namespace ruckmill
