// Fuzz target for the link checker: any text is refused with a reason or let through, never a crash, and what
// it lets through is an https address of an allowed host, of the address alphabet, within the length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/LinkOpener.h"

namespace {
bool allowedChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<std::string> hosts = {"ruckmill.example", "www.ruckmill.example"};
    const std::string_view url(reinterpret_cast<const char*>(data), size);
    if (!eng::LinkOpener::refusal(url, hosts).empty()) return 0;
    if (url.size() > eng::LinkOpener::MAX_LENGTH) std::abort();
    for (char c : url)
        if (!allowedChar(c)) std::abort();
    // The scheme in any case, then exactly an allowed host, an optional :443, and the rest of the address.
    std::string lower(url);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (lower.rfind("https://", 0) != 0) std::abort();
    const std::string rest = lower.substr(8);
    const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority != hosts[0] && authority != hosts[1] && authority != hosts[0] + ":443" &&
        authority != hosts[1] + ":443")
        std::abort();
    return 0;
}
