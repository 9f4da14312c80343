#include "platform/scene/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace eng {

std::string shortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> full(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && full ? full.get() : type.name();
    // Template arguments may hold "::" themselves: cut only before the outermost name.
    size_t end = name.find('<');
    size_t colon = name.rfind("::", end == std::string::npos ? std::string::npos : end);
    if (colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

}  // namespace eng
