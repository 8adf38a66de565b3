/*
 * Lays out the month's page from top to bottom, the chart first and a panel with two text lines
 * under it, then gives HistoryView the chart, the page's switch and both labels. The labels start
 * empty, and the view is stored in parts for use after Build.
 */
#include "game/scene/pages/HistoryPage.h"

#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "game/scene/GameParts.h"
#include "game/scene/PhoneApp.h"
#include "game/scene/PhonePages.h"
#include "game/views/HistoryView.h"
#include "game/ui/MonthChart.h"
#include "game/ui/UiFactory.h"
#include "game/scene/Subsystem.h"

namespace game {

namespace {

using engine::Node;
using engine::TextAlignment;
using UI = UiFactory;

// The chart ends at 96 + 560 = 656; after a gap of 16 the money panel runs from 672 to 840.
constexpr float kTop = 96.0f;
constexpr float kChartHeight = 560.0f;
constexpr float kLineHeight = 72.0f;

}  // namespace

void HistoryPage::Build(PhoneAppBuild& app) {
    GameParts& parts = app.parts;
    const PhonePage page = PhonePages::MakePage(parts.pages, "HistoryPage", parts.currentUI, app.button);
    PhonePages::PageTitle(page.panel, "本月");
    const float inner = parts.screen->rect.Size().x - 2 * PhonePages::kMargin;
    Node* chartBox = UI::Box(page.panel, "Chart", {0.5f, 1}, {0, -kTop}, {inner, kChartHeight});
    MonthChart* chart = MonthChart::Build(chartBox);

    Node* money = UI::Box(page.panel, "Today", {0.5f, 1}, {0, -kTop - kChartHeight - 16}, {inner, 2 * kLineHeight + 24});
    UI::Panel(money);
    const auto line = [&](const char* name, int row) {
        // Row 1 starts at 12 + 72 = 84 and ends at 156 of the panel's 168, so the margin of 12 is
        // equal above and below. A third line needs a taller panel.
        auto* label = UI::Text(UI::Box(money, name, {0.5f, 1}, {0, -12 - row * kLineHeight}, {inner - 40, kLineHeight}),
                               "", palette::kSmallSize, palette::kText, false, TextAlignment::MiddleLeft);
        label->wrapping = true;
        return label;
    };

    auto* view = page.panel->AddComponent<HistoryView>();
    view->chart = chart;
    view->page = page.switchUI;
    view->earnedText = line("Earned", 0);
    view->spentText = line("Spent", 1);
    parts.historyView = view;
}

const Subsystem HistoryPage::kEntry{.name = "history", .app = {"HistoryButton", "icon_calendar", "本月", &HistoryPage::Build}};

}  // namespace game
