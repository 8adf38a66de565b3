#include "game/ui/EffectMarks.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

void Repeat(std::string& out, const char* mark, int times) {
    for (int i = 0; i < times; ++i) out += mark;
}

}  // namespace

std::string EffectMarks::FromCount(int units) {
    if (units == 0) return "/";
    const bool gain = units > 0;
    // Widened before the sign flips, so the lowest int still has a magnitude.
    const long long magnitude = std::min<long long>(gain ? static_cast<long long>(units) : -static_cast<long long>(units),
                                                    4LL * kMaxMarks);
    const int fours = static_cast<int>(magnitude / 4);
    const int ones = static_cast<int>(magnitude % 4);
    std::string out;
    Repeat(out, gain ? "卌" : "亖", fours);
    Repeat(out, gain ? "+" : "-", ones);
    return out;
}

std::string EffectMarks::FromValue(float value, float scale) {
    if (!(scale > 0.0f) || !std::isfinite(value)) return "/";
    if (value <= 0.0f && std::fabs(value) < 0.01f) return "/";
    // Every started unit counts, and the count folds as a whole: 75 at scale 10 is eight
    // units, "卌卌", never one four and four ones.
    const float limit = 4.0f * static_cast<float>(kMaxMarks);
    const float units = std::ceil(std::fabs(value) / scale);
    const int count = static_cast<int>(std::min(units, limit));
    return FromCount(value > 0.0f ? count : -count);
}

}  // namespace game
