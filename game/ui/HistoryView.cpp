/*
 * Subscribes to the page's show event and, when it fires, hands the history's days to the chart
 * and turns the last day into two text lines.
 */
#include "game/ui/HistoryView.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Label.h"
#include "game/core/MonthHistory.h"
#include "game/core/StatueManager.h"
#include "game/ui/MonthChart.h"
#include "game/ui/SwitchUI.h"

namespace game {

namespace {

// "收入 ￥210：后厨打工 ￥180、摆地摊 ￥30", the biggest first, at most three named.
std::string Line(const char* caption, float total, std::vector<std::pair<std::string, float>> parts) {
    std::string text = std::string(caption) + " " + StatueManager::GetMoneyABSStr(total);
    if (parts.empty()) return text;
    // Sorts this function's own copy, so the history keeps its order.
    std::sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    text += "：";
    // With five parts only the three largest are named, so the amounts listed can add up to less
    // than the total.
    for (std::size_t i = 0; i < parts.size() && i < 3; ++i) {
        if (i > 0) text += "、";
        text += parts[i].first + " " + StatueManager::GetMoneyABSStr(parts[i].second);
    }
    return text;
}

}  // namespace

void HistoryView::Awake() {
    if (page) page->UIShowEvent.Add(this, &HistoryView::OnShow);
}

void HistoryView::OnDestroy() {
    // Pairs with the Add in Awake, so the event keeps no handler to a destroyed view.
    if (page) page->UIShowEvent.Remove(this, &HistoryView::OnShow);
}

void HistoryView::OnShow(float) { Refresh(); }

void HistoryView::Refresh() {
    if (!history) return;
    if (chart) chart->Show(history->days);
    // Calling back() on an empty vector is undefined, hence the default day.
    const DayHistory today = history->days.empty() ? DayHistory{} : history->days.back();
    if (earnedText) earnedText->text = Line("今日收入", today.earned, today.earnedOn);
    if (spentText) spentText->text = Line("今日支出", today.spent, today.spentOn);
}

}  // namespace game
