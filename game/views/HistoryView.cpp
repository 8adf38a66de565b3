/*
 * Redraws the month's chart and today's two money lines when they come into view. With a page, its
 * show event calls Refresh; without one, Update finds the moment from a gap in the frame numbers.
 * Refresh brings the history up to date first and then reads it.
 */
#include "game/views/HistoryView.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "game/state/MoneyCause.h"
#include "game/world/MonthHistory.h"
#include "game/core/StatusManager.h"
#include "game/ui/MonthChart.h"
#include "game/ui/SwitchUI.h"

namespace game {

namespace {

// "收入 ￥210：后厨打工 ￥180、摆地摊 ￥30", the biggest first, at most three named.
std::string Line(const char* caption, Money total, std::vector<MoneyEntry> parts) {
    std::string text = std::string(caption) + " " + total.YuanText();
    if (parts.empty()) return text;
    // The list is a copy, so sorting leaves the history's own order alone; equal amounts keep
    // their order.
    std::stable_sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.amount > b.amount; });
    text += "：";
    // Entries past the third go unnamed, but the total still stands as given.
    for (std::size_t i = 0; i < parts.size() && i < 3; ++i) {
        if (i > 0) text += "、";
        text += parts[i].what + " " + parts[i].amount.YuanText();
    }
    return text;
}

}  // namespace

void HistoryView::Awake() {
    if (page) page->UIShowEvent.Add(this, &HistoryView::OnShow);
}

void HistoryView::OnDestroy() {
    if (page) page->UIShowEvent.Remove(this, &HistoryView::OnShow);
}

void HistoryView::Update(float) {
    if (page) return;
    // Updates run only while the node is in view: a gap since the last one means it has
    // just come (back) into view.
    const std::uint64_t frame = scene().frameCount();
    // Last seen in frame 10, frame 11 is no gap, while frame 12 or later refreshes. 0 means not
    // seen yet.
    if (seenFrame_ == 0 || frame > seenFrame_ + 1) Refresh();
    seenFrame_ = frame;
}

void HistoryView::OnShow(float) { Refresh(); }

int HistoryView::RentPaidDay(const std::vector<DayHistory>& days) {
    for (const DayHistory& d : days) {
        if (d.SpentOn(MoneyCause::kRent) > Money()) return d.day;
    }
    return -1;
}

void HistoryView::Refresh() {
    if (!history) return;
    history->CatchUp();
    const std::vector<DayHistory>& days = history->Days();
    if (chart) chart->Show(days, RentPaidDay(days));
    // With no days yet, an empty record stands in and both lines are still written.
    const DayHistory today = days.empty() ? DayHistory{} : days.back();
    if (earnedText) earnedText->text = Line("今日收入", today.earned, today.earnedOn);
    if (spentText) spentText->text = Line("今日支出", today.spent, today.spentOn);
}

}  // namespace game
