// Picking the wording of a count ("1 coin", "3 coins", "no coins").
#pragma once

#include <string>

namespace ruckmill {

class StringTools {
public:
    static const std::string& selectStringBasedOnCount(int count, const std::string& singular,
                                                       const std::string& plural) {
        return count == 1 ? singular : plural;
    }
    // `none` for a count of 0 or less.
    static const std::string& selectStringBasedOnCount(int count, const std::string& singular,
                                                       const std::string& plural, const std::string& none) {
        return count <= 0 ? none : selectStringBasedOnCount(count, singular, plural);
    }
};

}  // namespace ruckmill
