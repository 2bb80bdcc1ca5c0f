/*
 * Makes keys from kernel randomness, checks the shape of text given as a key, and hashes keys for
 * storage. newKey() and isKeyShaped() share one alphabet and length, so that each key made also
 * passes the check.
 */
#include "apps/anvil-cloud/Keys.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <system_error>

namespace cloud {

namespace {

constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz234567";
// Rounded up to whole bytes: (20 * 5 + 7) / 8 = 13, that is 104 bits, of which the last 4 go
// unused.
constexpr std::size_t kRandomBytes = (kKeyLength * 5 + 7) / 8;

void fillRandom(unsigned char* out, std::size_t size) {
    while (size > 0) {
        // May be interrupted or give fewer bytes than asked, hence the loop.
        const ssize_t got = getrandom(out, size, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        out += got;
        size -= static_cast<std::size_t>(got);
    }
}

}  // namespace

std::string newKey() {
    unsigned char bytes[kRandomBytes];
    fillRandom(bytes, sizeof bytes);
    std::string key;
    std::uint32_t bits = 0;
    int pending = 0;
    for (unsigned char byte : bytes) {
        bits = (bits << 8) | byte;
        pending += 8;
        // Takes five bits at a time from the top: a first byte of 255 gives 255 >> 3 = 31, the
        // letter '7', and leaves 3 bits for the next round.
        while (pending >= 5 && key.size() < kKeyLength) {
            pending -= 5;
            key += kAlphabet[(bits >> pending) & 31];
        }
    }
    return key;
}

bool isKeyShaped(std::string_view text) {
    return text.size() == kKeyLength && text.find_first_not_of(kAlphabet) == std::string_view::npos;
}

KeyHash hashKey(std::string_view key) {
    KeyHash digest{};
    unsigned int size = 0;
    if (EVP_Digest(key.data(), key.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1 || size != digest.size())
        throw std::runtime_error("SHA-256 failed");
    return digest;
}

}  // namespace cloud
