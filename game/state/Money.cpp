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

namespace {

// The share of `units` that `done` of `total` steps earned, toward zero. Split so that no
// product leaves int64: |rest * done| < total * total < 2^62.
std::int64_t ShareOf(std::int64_t units, int done, int total) {
    const std::int64_t whole = units / total;
    const std::int64_t rest = units % total;
    return whole * done + rest * done / total;
}

// Whole jiao of a size in fen; a half goes to the even jiao, as one decimal place of a
// printed number always has here (7.25 reads 7.2, 7.35 reads 7.4).
std::int64_t NearestJiao(std::int64_t size) {
    const std::int64_t jiao = size / 10;
    const std::int64_t rest = size % 10;
    return rest > 5 || (rest == 5 && jiao % 2 == 1) ? jiao + 1 : jiao;
}

}  // namespace

Money Money::ToJiao() const {
    const std::int64_t size = fen_ < 0 ? -fen_ : fen_;
    const std::int64_t jiao = NearestJiao(size) * 10;
    return Money(Clamp(fen_ < 0 ? -jiao : jiao));
}

Money Money::Share(int done, int total) const {
    if (total <= 0 || done >= total) return *this;
    if (done <= 0) return Money();
    if (fen_ % 10 == 0) return Money(ShareOf(fen_ / 10, done, total) * 10);
    return Money(ShareOf(fen_, done, total));
}

std::string Money::BalanceText() const {
    const std::int64_t jiao = NearestJiao(fen_ < 0 ? -fen_ : fen_);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s%lld.%d", fen_ < 0 && jiao > 0 ? "-" : "",
                  static_cast<long long>(jiao / 10), static_cast<int>(jiao % 10));
    return buffer;
}

std::string Money::Text() const {
    const std::int64_t size = fen_ < 0 ? -fen_ : fen_;
    const char* sign = fen_ < 0 ? "-" : "";
    // A fraction of ¥0.1 or less reads as the whole yuan under it: 12.05 and 12.1 are "12".
    if (size % 100 <= 10) return (size >= 100 ? sign : "") + std::to_string(size / 100);
    // Otherwise one decimal place, and a price that comes out whole (12.96) reads "13", not "13.0".
    const std::int64_t jiao = NearestJiao(size);
    if (jiao % 10 == 0) return sign + std::to_string(jiao / 10);
    return sign + std::to_string(jiao / 10) + "." + std::to_string(jiao % 10);
}

std::string Money::WholeText() const {
    const std::int64_t size = fen_ < 0 ? -fen_ : fen_;
    const std::int64_t yuan = (size + 50) / 100;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s%lld", fen_ < 0 && yuan > 0 ? "-" : "", static_cast<long long>(yuan));
    return buffer;
}

std::string Money::YuanText() const { return "￥" + Abs().Text(); }

}  // namespace game
