#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one random generator of a Runtime; seedable so that scripted games replay exactly.
class Random {
public:
    explicit Random(uint64_t seed = 0x5eed) : engine_(seed) {}

    void seed(uint64_t seed) { engine_.seed(seed); }

    // [min, max): the integer range of the mainstream engine; returns min when max <= min.
    int range(int min, int max);
    // [min, max], both ends included.
    float range(float min, float max);
    // [0, 1]
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
