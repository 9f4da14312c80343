// Readable class names for log lines and tools.
#pragma once

#include <string>
#include <typeinfo>

namespace eng {

// The class's own name, without its namespaces or enclosing classes.
std::string shortTypeName(const std::type_info& type);

}  // namespace eng
