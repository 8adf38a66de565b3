// game/ui/HistoryView.h — the history page's contents, drawn afresh each time the page
// opens: the month's chart and today's money in and out, by what.
#pragma once

#include "engine/core/Component.h"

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
    SwitchUI* page = nullptr;
    engine::Label* earnedText = nullptr;
    engine::Label* spentText = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Refresh();

private:
    void OnShow(float appearTime);
};

}  // namespace game
