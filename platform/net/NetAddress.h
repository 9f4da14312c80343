// Inside the facility: the address rule on raw bytes for the socket hook, and the rule for the text of a URL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

bool isPrivateV4(uint32_t address);  // host order
bool isPrivateV6(const uint8_t* bytes16);

inline constexpr size_t MAX_URL_LENGTH = 2048;
// Why an address is not taken (not https, too long, blanks or control characters); empty when it is.
std::string refusedUrl(const std::string& url);

}  // namespace eng
