// sim/SimReport.h — the results of many games of one strategy: the table a designer
// reads, and the same as JSON for tools.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/SimGame.h"

namespace sim {

struct SimSummary {
    int games = 0;
    std::vector<int> endings;  // count per ending index 0..5; a seventh for none
    double meanDay = 0, medianDay = 0;
    double meanFaints = 0;
    double faintedByDay5 = 0;   // share of games with a faint before day 5 ends
    double rentOnTime = 0, rentLate = 0, rentMissed = 0;
    bool rentKnown = false;
    double acShare = 0, acMedianDay = -1, acInWindow = 0;  // AC bought; bought on day 18..28
    double meanItems = 0;
    // The side game: different cards owned at the end, the whole set, money paid for stones.
    int cardsTotal = 0;
    double meanCards = 0, medianCards = 0, collectedShare = 0;
    double meanTopUp = 0, medianTopUp = 0, topUpShare = 0;
    std::vector<double> medianMoney;  // by day
    double secondsPerGame = 0;
};

class SimReport {
public:
    static SimSummary Summarise(const std::vector<GameResult>& results);
    static nlohmann::json ToJson(const GameResult& r);
    static GameResult FromJson(const nlohmann::json& j);
    static nlohmann::json ToJson(const SimSummary& s);
    // The table, for a terminal.
    static std::string Table(const std::string& strategy, const SimSummary& s, double wallSeconds, int processes);
};

}  // namespace sim
