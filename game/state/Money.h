// game/state/Money.h — an amount of money, counted in whole fen (1 yuan = 100 fen).
//
// Money is never a float: a float cannot hold ¥0.10 and drifts when a pay is added up frame by
// frame, so a purse that shows ¥500 could hold ¥499.99997 and be refused the ¥500 rent.
//
// The sign rule, for every amount the game moves: income is positive, a cost is negative. A
// change of the player's money is always "balance + amount", whoever raises it.
//
// Figures from content and from the save record are yuan; FromYuan rounds them to the nearest
// fen (halves away from zero), so 79.99997 reads as ¥80.00 and 0.125 as ¥0.13.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace game {

class Money {
public:
    // Far beyond any game, far inside int64: sums and shares of two such figures cannot overflow.
    static constexpr std::int64_t kMaxFen = 100'000'000'000'000;  // ¥1e12

    constexpr Money() = default;
    static constexpr Money FromFen(std::int64_t fen) { return Money(Clamp(fen)); }
    // Nearest fen; a figure that is not a number reads as nothing, one beyond the range as its end.
    static Money FromYuan(double yuan);

    constexpr std::int64_t Fen() const { return fen_; }
    constexpr double ToYuan() const { return static_cast<double>(fen_) / 100.0; }
    constexpr bool IsZero() const { return fen_ == 0; }
    constexpr Money Abs() const { return Money(fen_ < 0 ? -fen_ : fen_); }

    // The part of this amount that `done` of `total` equal steps have earned, toward zero, so
    // that the shares of steps 1..total add up to exactly this amount. An amount of whole jiao is
    // shared in whole jiao, so a pay that runs over a pass keeps the balance in whole jiao at
    // every step; any other in whole fen. done >= total (or total <= 0) is all of it, done <= 0
    // none.
    Money Share(int done, int total) const;

    // The nearest whole jiao (¥0.1), a half to the even jiao. Every amount the game draws at random
    // is taken to the jiao and the shipped content's figures are whole yuan, so the balance stays whole
    // jiao and the header's one decimal place is exactly what the checks compare.
    Money ToJiao() const;

    // The texts the game shows, without the yen sign:
    //   BalanceText  one decimal place always: "200.0", "-3.5" (the header's balance);
    //   Text         a price: one decimal place when the fraction exceeds ¥0.1 in size, else the
    //                whole yuan under it: "12.5", "12" (for 12.05), "13" (for 12.96), "3.5";
    //   WholeText    rounded to whole yuan: "235" (for 234.6).
    std::string BalanceText() const;
    std::string Text() const;
    std::string WholeText() const;
    // "￥12", "￥3.5": the size of the amount as a price, with the yen sign (the sign is the
    // caller's words).
    std::string YuanText() const;

    friend constexpr Money operator+(Money a, Money b) { return Money(Clamp(a.fen_ + b.fen_)); }
    friend constexpr Money operator-(Money a, Money b) { return Money(Clamp(a.fen_ - b.fen_)); }
    constexpr Money operator-() const { return Money(-fen_); }
    constexpr Money& operator+=(Money b) { return *this = *this + b; }
    constexpr Money& operator-=(Money b) { return *this = *this - b; }
    friend constexpr auto operator<=>(Money a, Money b) = default;
    friend constexpr bool operator==(Money a, Money b) = default;

private:
    constexpr explicit Money(std::int64_t fen) : fen_(fen) {}
    static constexpr std::int64_t Clamp(std::int64_t fen) {
        return fen > kMaxFen ? kMaxFen : (fen < -kMaxFen ? -kMaxFen : fen);
    }

    std::int64_t fen_ = 0;
};

}  // namespace game
