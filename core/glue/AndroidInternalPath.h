// The application's internal files folder: the one the preferences file lives in.
#pragma once

#include <string>

namespace ruckmill {

class AndroidInternalPath {
public:
    // Its canonical path.
    static std::string getInternalPath();
};

}  // namespace ruckmill
