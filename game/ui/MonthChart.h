// game/ui/MonthChart.h — a picture of the month: the money at the end of each day as
// bars, the hottest the body got as a line, each faint and the rent day marked.
//
// Drawn with the interface's own shapes (panels, lines, atlas icons), so it is sharp at
// any size and reads like the rest of the phone. Show() draws the month it is given; it
// is called when the ending screen or the history page opens, never per frame. The chart
// is a layout of its own: when its rectangle changes size (a resized window, a phone
// turned, the ending's message laying itself out) the layouts rebuild and it draws the
// same month again for the new size.
//
//   <parent>/MonthChart              the panel (Title, Plot, Legend)
//   <parent>/MonthChart/Plot/Day<N>  one column per day: Bar, and its marks above the
//                                    plot: Rent (the rent falls due: icon_rent, or
//                                    icon_check on the day it was paid) and Faint,
//                                    Faint2... (one per faint)
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"
#include "game/state/HistoryState.h"

namespace engine {
class Node;
}

namespace game {

class MonthChart final : public engine::LayoutGroup {
public:
    static constexpr float kHotLow = 12.0f;   // the temperature scale: the bar's own range
    static constexpr float kHotHigh = 40.0f;
    static constexpr int kMostFaintMarks = 3; // a day's marks beyond these would only pile up

    // Scene data, set by the builder.
    int monthDays = 30;
    int rentDay = 7;          // the day index the rent falls due
    engine::Node* plot = nullptr;

    // Draws `days`; rentPaidDay is the day index it was paid, or -1.
    void Show(const std::vector<DayHistory>& days, int rentPaidDay = -1);

    engine::Vector2 PreferredSize(float availableWidth) const override;

    // The chart filling `parent`'s rectangle (canvas pixels).
    static MonthChart* Build(engine::Node* parent, int monthDays = 30);

protected:
    // Draws the shown month again when the plot's size has changed since it was drawn.
    void LayoutChildren() override;

private:
    void Draw();

    std::vector<DayHistory> days_;
    int rentPaidDay_ = -1;
    bool shown_ = false;
    engine::Vector2 drawnSize_{-1.0f, -1.0f};
};

}  // namespace game
