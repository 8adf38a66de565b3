#include "engine/core/Random.h"

namespace engine {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection sampling keeps every value equally likely whatever the span.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t x;
    do {
        x = engine_();
    } while (x >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(x % span));
}

float Random::Range(float min, float max) {
    // Dividing by 2^32 - 1 lets both ends be drawn.
    const double u = static_cast<double>(engine_()) / 4294967295.0;
    const float v = static_cast<float>(min + (static_cast<double>(max) - min) * u);
    // Rounding to float may step just outside the range.
    if (min <= max) return v < min ? min : (v > max ? max : v);
    return v;
}

}  // namespace engine
