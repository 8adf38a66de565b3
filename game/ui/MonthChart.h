// game/ui/MonthChart.h — a picture of the month: the money at the end of each day as
// bars, the hottest the body got as a line, the faints and the rent day marked.
//
// Drawn with the interface's own shapes (panels, lines, atlas icons), so it is sharp at
// any size and reads like the rest of the phone. Show() rebuilds the picture; it is
// called when the ending screen or the history page opens, never per frame.
//
//   <parent>/MonthChart              the panel (Title, Plot, Legend)
//   <parent>/MonthChart/Plot/Day<N>  one column per day: Bar, and Faint or Rent marks
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/MonthHistory.h"

namespace engine {
class Node;
}

namespace game {

class MonthChart final : public engine::Component {
public:
    static constexpr float kHotLow = 12.0f;   // the temperature scale: the bar's own range
    static constexpr float kHotHigh = 40.0f;

    // Scene data, set by the builder.
    int monthDays = 30;
    int rentDay = 7;          // the day index the rent falls due
    engine::Node* plot = nullptr;

    // Draws `days`; rentPaidDay is the day index it was paid, or -1.
    void Show(const std::vector<DayHistory>& days, int rentPaidDay = -1);

    // The chart filling `parent`'s rectangle (canvas pixels).
    static MonthChart* Build(engine::Node* parent, int monthDays = 30);
};

}  // namespace game
