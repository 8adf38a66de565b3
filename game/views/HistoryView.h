// game/views/HistoryView.h — the month in review, drawn afresh each time it comes into
// view: the month's chart (with the day the rent was paid) and, where there are lines
// for them, today's money in and out, by what.
//
// Two places show it: the phone's history page, which tells it when the page opens
// (`page`), and the ending screen, where it has no page and draws when its screen first
// comes into view — an ending stops the clock for good, so that month never changes
// again.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "game/state/HistoryState.h"

namespace engine {
class Label;
}

namespace game {

class MonthChart;
class MonthHistory;
class SwitchUI;

class HistoryView final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    MonthHistory* history = nullptr;
    MonthChart* chart = nullptr;
    SwitchUI* page = nullptr;             // null: draws when its node comes into view
    engine::Label* earnedText = nullptr;  // optional
    engine::Label* spentText = nullptr;   // optional

    void Awake() override;
    void OnDestroy() override;
    // Only without a page: notices the frame its node comes into view.
    void Update(float dt) override;
    void Refresh();

    // The day the rent was paid (the first day with money spent on it), or -1.
    static int RentPaidDay(const std::vector<DayHistory>& days);

private:
    void OnShow(float appearTime);

    std::uint64_t seenFrame_ = 0;  // the last frame it was in view (without a page)
};

}  // namespace game
