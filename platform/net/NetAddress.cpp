#include "platform/net/NetAddress.h"

#include <arpa/inet.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/net/NetLoader.h"

namespace eng {
namespace {

struct Block4 {
    uint32_t base;
    int bits;
};

// Everything but the public unicast space: this network, private, shared (carrier NAT), loopback, link-local,
// protocol assignments, documentation, benchmarking, multicast and reserved (with the broadcast address).
constexpr std::array<Block4, 14> NOT_PUBLIC_V4 = {{
    {0x00000000u, 8},
    {0x0A000000u, 8},
    {0x64400000u, 10},
    {0x7F000000u, 8},
    {0xA9FE0000u, 16},
    {0xAC100000u, 12},
    {0xC0000000u, 24},
    {0xC0000200u, 24},
    {0xC0A80000u, 16},
    {0xC6120000u, 15},
    {0xC6336400u, 24},
    {0xCB007100u, 24},
    {0xE0000000u, 4},
    {0xF0000000u, 4},
}};

bool inBlock(uint32_t address, const Block4& block) {
    const uint32_t mask = block.bits == 0 ? 0u : ~0u << (32 - block.bits);
    return (address & mask) == block.base;
}

uint32_t v4At(const uint8_t* b) {
    return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
}

bool allZero(const uint8_t* b, int n) {
    for (int i = 0; i < n; ++i)
        if (b[i] != 0) return false;
    return true;
}

}  // namespace

bool isPrivateV4(uint32_t address) {
    for (const Block4& block : NOT_PUBLIC_V4)
        if (inBlock(address, block)) return true;
    return false;
}

bool isPrivateV6(const uint8_t* b) {
    // Unspecified and loopback.
    if (allZero(b, 15) && (b[15] == 0 || b[15] == 1)) return true;
    // An IPv4 address mapped (::ffff:a.b.c.d) or compatible (::a.b.c.d), or behind the NAT64 prefix: judged as
    // the IPv4 address it reaches.
    if (allZero(b, 10) && b[10] == 0xFF && b[11] == 0xFF) return isPrivateV4(v4At(b + 12));
    if (allZero(b, 12)) return isPrivateV4(v4At(b + 12));
    if (b[0] == 0x00 && b[1] == 0x64 && b[2] == 0xFF && b[3] == 0x9B && allZero(b + 4, 8))
        return isPrivateV4(v4At(b + 12));
    // 6to4 carries an IPv4 address in its prefix.
    if (b[0] == 0x20 && b[1] == 0x02) return isPrivateV4(v4At(b + 2));
    if ((b[0] & 0xFE) == 0xFC) return true;                                         // unique local
    if (b[0] == 0xFE && (b[1] & 0xC0) == 0x80) return true;                         // link-local
    if (b[0] == 0xFE && (b[1] & 0xC0) == 0xC0) return true;                         // old site-local
    if (b[0] == 0xFF) return true;                                                  // multicast
    if (b[0] == 0x20 && b[1] == 0x01 && b[2] == 0x0D && b[3] == 0xB8) return true;  // documentation
    return false;
}

bool isPrivateAddress(std::string_view numeric) {
    if (numeric.size() > 64) return true;
    const std::string text(numeric);
    uint8_t bytes[16] = {};
    if (::inet_pton(AF_INET, text.c_str(), bytes) == 1) return isPrivateV4(v4At(bytes));
    if (::inet_pton(AF_INET6, text.c_str(), bytes) == 1) return isPrivateV6(bytes);
    return true;
}

}  // namespace eng
