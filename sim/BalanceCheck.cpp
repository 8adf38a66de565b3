/*
 * Plays whole batches of simulated games, one batch per strategy, and turns each batch into a
 * share of games or a median score that is held against a target. The sensible batch comes first
 * because its results decide whether the rent, shop and idle targets can be judged, and its median
 * is the bar for the repeat strategies. Verdicts prints each outcome as it is reached and
 * remembers the failures, which alone decide the return value.
 */
#include "sim/BalanceCheck.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "sim/GamePool.h"
#include "sim/SimReport.h"

namespace sim {

namespace {

double Share(const std::vector<GameResult>& rs, bool (*pass)(const GameResult&)) {
    // No games give a share of 0 instead of a division by zero, which misses an 80% target but
    // meets one that asks for 0.
    if (rs.empty()) return 0.0;
    return static_cast<double>(std::count_if(rs.begin(), rs.end(), pass)) / static_cast<double>(rs.size());
}

// How well a game ended: lost to faints 0; the air conditioner bought on day d,
// 3,000 + 100 a day still left in the month (the sooner the better); else the last
// day's money (less than the air conditioner, or it would have been bought).
double Score(const GameResult& r) {
    // Tested before the purchase, so a game that bought the air conditioner and was still lost
    // scores 0.
    if (r.ending == 2) return 0.0;
    // Buying on day 18 gives 3000 + 100 * 12 = 4200, on day 28 only 3200. A negative acDay means
    // no purchase.
    if (r.acDay >= 0) return 3000.0 + 100.0 * (30 - r.acDay);
    return r.moneyByDay.empty() ? 0.0 : r.moneyByDay.back();
}

double MedianScore(const std::vector<GameResult>& rs) {
    std::vector<double> scores;
    for (const GameResult& r : rs) scores.push_back(Score(r));
    if (scores.empty()) return 0.0;
    std::sort(scores.begin(), scores.end());
    // For an even count this takes the upper of the two middle scores: of four, the third.
    return scores[scores.size() / 2];
}

struct Verdicts {
    std::vector<std::string> failed;
    void Line(const char* target, bool judged, bool holds, const std::string& figure) {
        // A skipped target is printed but not added to failed, so it cannot make Run return false.
        if (!judged) {
            std::printf("  skipped  %s (%s)\n", target, figure.c_str());
            return;
        }
        std::printf("  %s  %s (%s)\n", holds ? "holds  " : "FAILS  ", target, figure.c_str());
        std::fflush(stdout);
        // Stored as a string of its own, because the repeat loop passes a pointer into a local
        // that ends with each pass.
        if (!holds) failed.push_back(target);
    }
};

std::string Percent(double share) {
    char buf[32];
    // Rounded for display only: a share of 0.796 prints as 80% and still fails against 0.8.
    std::snprintf(buf, sizeof buf, "%.0f%%", 100.0 * share);
    return buf;
}

}  // namespace

bool BalanceCheck::Run(const SimCity& city, int games, std::uint32_t seed, int jobs) {
    // Every batch gets the same seed, number of games and jobs, so only the strategy differs.
    const auto play = [&](const std::string& strategy) {
        PoolOptions o;
        o.strategy = strategy;
        o.games = games;
        o.seed = seed;
        o.jobs = jobs;
        return GamePool::Run(o, city).results;
    };
    Verdicts v;
    const auto sensible = play("sensible");
    const bool rentKnown = std::any_of(sensible.begin(), sensible.end(), [](const auto& r) { return r.rentKnown; });
    // Affects only the wording of the figure. With no purchase at all the share is 0 and the
    // target fails if judged.
    const bool itemsKnown = std::any_of(sensible.begin(), sensible.end(), [](const auto& r) { return r.acDay >= 0; });
    const double onTime = Share(sensible, [](const GameResult& r) { return r.rentPaid && r.rentPaidDay <= 7; });
    v.Line("sensible: rent paid by day 7 in at least 80% of games", rentKnown, onTime >= 0.8,
           rentKnown ? Percent(onTime) : "this build has no rent");
    const double acWindow = Share(sensible, [](const GameResult& r) { return r.acDay >= 18 && r.acDay <= 28; });
    v.Line("sensible: air conditioner bought on day 18..28 in at least 80% of games", rentKnown, acWindow >= 0.8,
           rentKnown ? Percent(acWindow) + (itemsKnown ? "" : ", never bought") : "this build has no shop");

    const auto careless = play("careless");
    // Days count from 0 here, so the first five are 0 to 4. A negative day means no faint.
    const double fainted = Share(careless, [](const GameResult& r) { return r.firstFaintDay >= 0 && r.firstFaintDay <= 4; });
    v.Line("careless: a faint within five days in at least 80% of games", true, fainted >= 0.8, Percent(fainted));

    const auto idle = play("idle");
    const double idleRent = Share(idle, [](const GameResult& r) { return r.rentPaid && r.rentPaidDay <= 7; });
    const double idleBought = Share(idle, [](const GameResult& r) { return r.itemsOwned > 0; });
    // Comparing with exactly 0.0 works because a count of zero divides to exactly zero, and a
    // single game that pays or buys breaks the target.
    v.Line("idle: cannot pay the rent on day 7 and buys nothing", rentKnown, idleRent == 0.0 && idleBought == 0.0,
           rentKnown ? "rent paid in " + Percent(idleRent) + ", bought in " + Percent(idleBought) : "this build has no rent");

    const double mixed = MedianScore(sensible);
    for (const SimCard& c : city.cards) {
        if (!c.IsWork()) continue;
        // Plays a full batch for each work card, so the running time grows with their number.
        const double one = MedianScore(play("repeat:" + c.id));
        char figure[96];
        std::snprintf(figure, sizeof figure, "median score %.0f against mixed play's %.0f", one, mixed);
        const std::string target = "repeating " + c.id + " does not beat mixed play";
        // An equal median still holds.
        v.Line(target.c_str(), true, one <= mixed, figure);
    }
    // The failing targets once more at the end, where a CI log's reader looks first.
    for (const std::string& target : v.failed) std::fprintf(stderr, "balance: FAILS %s\n", target.c_str());
    return v.failed.empty();
}

}  // namespace sim
