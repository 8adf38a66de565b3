#include "game/state/Money.h"

#include <cmath>
#include <cstdio>

namespace game {

Money Money::FromYuan(double yuan) {
    if (std::isnan(yuan)) return Money();
    const double fen = std::round(yuan * 100.0);  // halves away from zero
    if (fen >= static_cast<double>(kMaxFen)) return Money(kMaxFen);
    if (fen <= -static_cast<double>(kMaxFen)) return Money(-kMaxFen);
    return Money(static_cast<std::int64_t>(fen));
}

Money Money::Share(int done, int total) const {
    if (total <= 0 || done >= total) return *this;
    if (done <= 0) return Money();
    // Split so that no product leaves int64: |rest * done| < total * total < 2^62.
    const std::int64_t whole = fen_ / total;
    const std::int64_t rest = fen_ % total;
    return Money(whole * done + rest * done / total);
}

std::string Money::Text() const {
    const std::int64_t size = fen_ < 0 ? -fen_ : fen_;
    const long long yuan = static_cast<long long>(size / 100);
    const int fen = static_cast<int>(size % 100);
    char buffer[48];
    const char* sign = fen_ < 0 ? "-" : "";
    if (fen == 0) {
        std::snprintf(buffer, sizeof buffer, "%s%lld", sign, yuan);
    } else if (fen % 10 == 0) {
        std::snprintf(buffer, sizeof buffer, "%s%lld.%d", sign, yuan, fen / 10);
    } else {
        std::snprintf(buffer, sizeof buffer, "%s%lld.%02d", sign, yuan, fen);
    }
    return buffer;
}

std::string Money::YuanText() const { return "￥" + Abs().Text(); }

}  // namespace game
