// game/state/HistoryState.h — the month in review, day by day (a section of GameState).
//
// MonthHistory is the rule that fills it; the review page, the chart, the save record and
// the simulator read it.
#pragma once

#include <string>
#include <vector>

#include "game/state/MoneyCause.h"
#include "game/state/Money.h"

namespace game {

// What one day's money came from or went to: its cause, the caption the review shows (the
// card's name for a card, else the cause's caption) and the sum, always positive.
struct MoneyEntry {
    MoneyCause cause = MoneyCause::kOther;
    std::string what;
    Money amount;
};

struct DayHistory {
    int day = 0;
    Money money;              // as the day ended (or as it stands, for today)
    float maxHotness = 0.0f;  // the hottest the body was
    float dawnEnergy = -1.0f; // at the first clock step from 05:00; -1 until then
    float dawnWater = -1.0f;
    int faints = 0;
    Money earned;
    Money spent;  // positive: what went out
    // In the order first seen.
    std::vector<MoneyEntry> earnedOn;
    std::vector<MoneyEntry> spentOn;

    // The day's sum spent on (or earned from) a cause, whatever its entries are called.
    Money SpentOn(MoneyCause cause) const { return Sum(spentOn, cause); }
    Money EarnedOn(MoneyCause cause) const { return Sum(earnedOn, cause); }

private:
    static Money Sum(const std::vector<MoneyEntry>& list, MoneyCause cause) {
        Money sum;
        for (const MoneyEntry& e : list) {
            if (e.cause == cause) sum += e.amount;
        }
        return sum;
    }
};

struct HistoryState {
    std::vector<DayHistory> days;  // by day index, from the first day seen
};

}  // namespace game
