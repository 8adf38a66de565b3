/*
 * Turns the results of single games into one summary, and that summary into JSON or a text table.
 * A GameResult can be written as JSON and read back, with the same keys on both sides. Summarise
 * first adds up counts and sums in the summary's own fields, then divides them by the number of
 * games, so those fields hold shares from 0 to 1 or means only once it returns. Table multiplies
 * the shares by 100 for print. Nothing is kept between calls.
 */
#include "sim/SimReport.h"

#include <algorithm>
#include <cstdio>

namespace sim {

namespace {

// Takes its own copy because it sorts. An even count gives the mean of the middle two: 1, 3, 4, 10
// gives 3.5. An empty list gives 0, so a caller that must tell "none" from 0 has to check first.
double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// Indexed by the slots of SimSummary::endings, so the order must match; the seventh name is for
// games with no ending.
const char* kEndingNames[] = {"空调 (0)", "第30天 (1)", "晕倒 (2)", "图鉴 (3)", "约会 (4)", "尾声 (5)", "未结束"};

// Every value travels as a double, counts too, so a format must use %f forms such as %.0f, never
// %d. A format may use fewer than three values. Text beyond 255 bytes is cut, which is why names
// are joined outside it.
std::string Format(const char* fmt, double a, double b = 0, double c = 0) {
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return buf;
}

}  // namespace

// The list becomes a JSON object because each entry is a pair that starts with a string. A key
// renamed here must be renamed in FromJson too, or the field silently falls back to its default.
nlohmann::json SimReport::ToJson(const GameResult& r) {
    return {{"seed", r.seed},          {"ending", r.ending},         {"day", r.day},
            {"faints", r.faints},      {"firstFaintDay", r.firstFaintDay}, {"moneyByDay", r.moneyByDay}, {"rentKnown", r.rentKnown},
            {"rentPaid", r.rentPaid},  {"rentPaidDay", r.rentPaidDay}, {"itemsOwned", r.itemsOwned},
            {"acDay", r.acDay},        {"cards", r.cards},           {"cardsTotal", r.cardsTotal},
            {"topUpMoney", r.topUpMoney}, {"topUps", r.topUps},
            {"moves", r.moves},        {"seconds", r.seconds},
            {"broken", r.broken},      {"history", r.history}};
}

// A missing key gives the same default as a fresh GameResult, so -1 still means "did not happen".
// A key with a value of the wrong type throws instead.
GameResult SimReport::FromJson(const nlohmann::json& j) {
    GameResult r;
    r.seed = j.value("seed", 0u);
    r.ending = j.value("ending", -1);
    r.day = j.value("day", 0);
    r.faints = j.value("faints", 0);
    r.firstFaintDay = j.value("firstFaintDay", -1);
    if (j.contains("moneyByDay")) r.moneyByDay = j["moneyByDay"].get<std::vector<double>>();
    r.rentKnown = j.value("rentKnown", false);
    r.rentPaid = j.value("rentPaid", false);
    r.rentPaidDay = j.value("rentPaidDay", -1);
    r.itemsOwned = j.value("itemsOwned", 0);
    r.acDay = j.value("acDay", -1);
    r.cards = j.value("cards", 0);
    r.cardsTotal = j.value("cardsTotal", 0);
    r.topUpMoney = j.value("topUpMoney", 0.0);
    r.topUps = j.value("topUps", 0);
    r.moves = j.value("moves", 0);
    r.seconds = j.value("seconds", 0.0);
    r.broken = j.value("broken", std::string());
    if (j.contains("history")) r.history = j["history"];
    return r;
}

SimSummary SimReport::Summarise(const std::vector<GameResult>& results) {
    SimSummary s;
    s.games = static_cast<int>(results.size());
    s.endings.assign(7, 0);
    // Returns before any division by the number of games; the seven ending slots already exist, so
    // Table can walk them.
    if (results.empty()) return s;
    std::vector<double> days, acDays;
    std::size_t longest = 0;
    for (const GameResult& r : results) {
        // Slots 0 to 5 are the endings; -1 or any other number is counted in slot 6.
        ++s.endings[r.ending >= 0 && r.ending < 6 ? static_cast<std::size_t>(r.ending) : 6];
        days.push_back(r.day);
        s.meanFaints += r.faints;
        s.secondsPerGame += r.seconds;
        s.meanItems += r.itemsOwned;
        if (r.rentKnown) {
            s.rentKnown = true;
            // Paid on day 7 is on time, paid on day 8 is late. An unpaid game counts as missed
            // only if it reached day 7; one that ended on day 5 is in none of the three, so the
            // shares need not add up to 1.
            if (r.rentPaid && r.rentPaidDay <= 7) s.rentOnTime += 1;
            else if (r.rentPaid) s.rentLate += 1;
            else if (r.day >= 7) s.rentMissed += 1;
        }
        if (r.acDay >= 0) {
            s.acShare += 1;
            acDays.push_back(r.acDay);
            // Counted against all games, not only the buyers: 4 buyers in 10 games, 3 of them in
            // the window, give 0.3.
            if (r.acDay >= 18 && r.acDay <= 28) s.acInWindow += 1;
        }
        longest = std::max(longest, r.moneyByDay.size());
    }
    const double n = static_cast<double>(results.size());
    for (const GameResult& r : results) {
        // A faint within the first five days (day indices 0..4).
        if (r.firstFaintDay >= 0 && r.firstFaintDay <= 4) s.faintedByDay5 += 1;
    }
    s.faintedByDay5 /= n;
    s.meanDay = 0;
    for (double d : days) s.meanDay += d;
    s.meanDay /= n;
    s.medianDay = Median(days);
    s.meanFaints /= n;
    s.secondsPerGame /= n;
    s.meanItems /= n;
    s.rentOnTime /= n;
    s.rentLate /= n;
    s.rentMissed /= n;
    s.acShare /= n;
    s.acInWindow /= n;
    // The median is over buyers only. With none it is -1, since Median's 0 would read as a
    // purchase on day 0.
    s.acMedianDay = acDays.empty() ? -1 : Median(acDays);
    std::vector<double> cards, topUps;
    for (const GameResult& r : results) {
        s.cardsTotal = std::max(s.cardsTotal, r.cardsTotal);
        cards.push_back(r.cards);
        topUps.push_back(r.topUpMoney);
        // Without the test for a total above 0, a game that reported no collection would count as
        // complete with 0 of 0.
        if (r.cardsTotal > 0 && r.cards == r.cardsTotal) s.collectedShare += 1;
        if (r.topUps > 0) s.topUpShare += 1;
        s.meanCards += r.cards;
        s.meanTopUp += r.topUpMoney;
    }
    s.meanCards /= n;
    s.meanTopUp /= n;
    s.collectedShare /= n;
    s.topUpShare /= n;
    s.medianCards = Median(cards);
    s.medianTopUp = Median(topUps);
    // Each day's median covers only the games that got that far. With records of 3 and 5 days,
    // days 3 and 4 come from the second game alone. The longest record sets the end, so no day has
    // an empty list.
    for (std::size_t d = 0; d < longest; ++d) {
        std::vector<double> money;
        for (const GameResult& r : results) {
            if (d < r.moneyByDay.size()) money.push_back(r.moneyByDay[d]);
        }
        s.medianMoney.push_back(Median(money));
    }
    return s;
}

nlohmann::json SimReport::ToJson(const SimSummary& s) {
    return {{"games", s.games},
            {"endings", s.endings},
            {"meanDay", s.meanDay},
            {"medianDay", s.medianDay},
            {"meanFaints", s.meanFaints},
            {"faintedByDay5", s.faintedByDay5},
            {"rentKnown", s.rentKnown},
            {"rentOnTime", s.rentOnTime},
            {"rentLate", s.rentLate},
            {"rentMissed", s.rentMissed},
            {"acShare", s.acShare},
            {"acMedianDay", s.acMedianDay},
            {"acInWindow", s.acInWindow},
            {"meanItems", s.meanItems},
            {"cardsTotal", s.cardsTotal},
            {"meanCards", s.meanCards},
            {"medianCards", s.medianCards},
            {"collectedShare", s.collectedShare},
            {"meanTopUp", s.meanTopUp},
            {"medianTopUp", s.medianTopUp},
            {"topUpShare", s.topUpShare},
            {"medianMoney", s.medianMoney},
            {"secondsPerGame", s.secondsPerGame}};
}

std::string SimReport::Table(const std::string& strategy, const SimSummary& s, double wall, int processes) {
    // The seconds per game are the mean of each game's own time, so with several processes they do
    // not multiply up to the wall time.
    std::string t = "strategy " + strategy + " · " + std::to_string(s.games) + " games · " +
                    Format("%.1f s on %.0f processes (%.2f s a game)\n", wall, processes, s.secondsPerGame);
    t += "  endings      ";
    for (std::size_t i = 0; i < s.endings.size(); ++i) {
        if (s.endings[i] == 0) continue;
        t += std::string(kEndingNames[i]) + " " + Format("%.0f%%  ", 100.0 * s.endings[i] / std::max(1, s.games));
    }
    t += "\n";
    t += Format("  day reached  median %.0f, mean %.1f\n", s.medianDay, s.meanDay);
    t += Format("  faints       %.2f a game; a faint by day 5 in %.0f%% of games\n", s.meanFaints, 100 * s.faintedByDay5);
    t += "  money        ";
    // One column a week: days 0, 7, 14 and so on, as far as the longest game went.
    for (std::size_t d = 0; d < s.medianMoney.size(); d += 7) {
        t += Format("day %.0f ¥%.0f  ", static_cast<double>(d), s.medianMoney[d]);
    }
    t += "(medians)\n";
    if (s.rentKnown) {
        t += Format("  rent         paid by day 7 %.0f%%, later %.0f%%, never %.0f%%\n", 100 * s.rentOnTime,
                    100 * s.rentLate, 100 * s.rentMissed);
    } else {
        t += "  rent         (this build has no rent)\n";
    }
    t += Format("  items        %.1f owned at the end; air conditioner in %.0f%% of games", s.meanItems, 100 * s.acShare);
    if (s.acMedianDay >= 0) t += Format(" (median day %.0f, day 18..28 in %.0f%%)", s.acMedianDay, 100 * s.acInWindow);
    t += "\n";
    // Only a player of the phone's card game collects or tops up.
    if (s.meanCards > 0 || s.topUpShare > 0) {
        t += Format("  side game    %.1f of %.0f cards at the end (median %.0f)", s.meanCards, s.cardsTotal, s.medianCards);
        t += Format("; the whole set in %.0f%% of games\n", 100 * s.collectedShare);
        t += Format("  top-ups      ¥%.0f a game (median ¥%.0f); in %.0f%% of games\n", s.meanTopUp, s.medianTopUp,
                    100 * s.topUpShare);
    }
    return t;
}

}  // namespace sim
