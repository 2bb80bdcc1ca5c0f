#pragma once

#include <array>
#include <string>
#include <string_view>

namespace cloud {

// A key is 100 bits from the kernel's random source written as 20 lower-case base32 letters
// (a-z, 2-7): short enough to type, far too many to guess.
inline constexpr std::size_t kKeyLength = 20;

std::string newKey();
bool isKeyShaped(std::string_view text);

// Only this digest of a key is stored. A plain SHA-256 is enough: the key is random, so there is
// no dictionary to try against it.
using KeyHash = std::array<unsigned char, 32>;
KeyHash hashKey(std::string_view key);

}  // namespace cloud
