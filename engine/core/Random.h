// engine/core/Random.h — the seedable generator each scene owns.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : engine_(seed) {}

    void Seed(std::uint32_t seed) { engine_.seed(seed); }

    // Uniform integer in [min, maxExclusive); min itself when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform real in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform real in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937 engine_;
};

}  // namespace engine
