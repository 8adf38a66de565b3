#include "game/ui/MonthChart.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Line.h"
#include "game/ui/UiFactory.h"
#include "game/state/Money.h"

namespace game {

namespace {

using engine::Node;
using engine::TextAlignment;
using engine::Vector2;
using UI = UiFactory;

constexpr float kPad = 16.0f;
constexpr float kTitleHeight = 40.0f;
constexpr float kLegendHeight = 34.0f;
constexpr float kAxisHeight = 28.0f;   // the day numbers under the plot
constexpr float kMarkSize = 28.0f;     // faint and rent marks above the bars (and their rows)
constexpr float kLeastMarkSize = 18.0f;  // on a narrow chart, still a face one can make out
constexpr int kMarkRows = 2;
constexpr float kLegendEntry = 84.0f;  // a swatch and a two-character word
constexpr float kScaleWidth = 76.0f;   // the money scale's widest figure, "￥5000"

// A round number at or above v for the money scale: 100, 200, 500, 1000, 2000...
float NiceCeiling(float v) {
    float step = 100.0f;
    for (;;) {
        for (const float k : {1.0f, 2.0f, 5.0f}) {
            if (v <= step * k) return step * k;
        }
        step *= 10.0f;
    }
}

void LegendEntry(Node* legend, const std::string& name, float x, engine::Color color, const std::string& sprite,
                 const std::string& text) {
    Node* entry = UI::Box(legend, name, {0, 0.5f}, {x, 0}, {kLegendEntry, kLegendHeight});
    Node* swatch = UI::Box(entry, "Swatch", {0, 0.5f}, {0, 0}, {22, 22});
    if (sprite.empty()) {
        UI::Panel(swatch, color, 5.0f, false);
    } else {
        UI::Picture(swatch, sprite);
    }
    UI::Caption(UI::Box(entry, "Text", {0, 0.5f}, {28, 0}, {kLegendEntry - 28, kLegendHeight}), text,
                TextAlignment::MiddleLeft);
}

}  // namespace

MonthChart* MonthChart::Build(Node* parent, int monthDays) {
    Node* root = UI::Fill(parent, "MonthChart");
    UI::Panel(root);
    UI::Text(UI::Box(root, "Title", {0, 1}, {kPad + 4, -kPad / 2}, {400, kTitleHeight}), "这个月", palette::kBodySize,
             palette::kText, true, TextAlignment::MiddleLeft)
        ->wrapping = false;
    // The plot stretches with the panel, inset for the scale (left), the legend and the
    // day numbers (bottom) and the title and the marks above the bars (top).
    Node* plot = UI::Fill(root, "Plot");
    const float left = kPad + kScaleWidth + 6.0f, right = kPad + 52.0f;
    const float bottom = kPad + kLegendHeight + kAxisHeight, topInset = kTitleHeight + kPad / 2 + kMarkSize * kMarkRows;
    plot->rect.sizeDelta = {-(left + right), -(bottom + topInset)};
    plot->rect.anchoredPosition = {(left - right) / 2, (bottom - topInset) / 2};
    Node* legend = UI::Box(root, "Legend", {0, 0}, {kPad + 8.0f, kPad}, {4 * kLegendEntry, kLegendHeight});
    legend->rect.pivot = {0, 0};
    LegendEntry(legend, "Money", 0, palette::kAccent, "", "余额");
    LegendEntry(legend, "Heat", kLegendEntry, palette::kHeat, "", "体温");
    LegendEntry(legend, "Faint", 2 * kLegendEntry, palette::kHeat, "face_dizzy", "晕倒");
    LegendEntry(legend, "Rent", 3 * kLegendEntry, palette::kHeat, "icon_rent", "房租");

    auto* chart = root->AddComponent<MonthChart>();
    chart->monthDays = monthDays;
    chart->plot = plot;
    return chart;
}

void MonthChart::Show(const std::vector<DayHistory>& days, int rentPaidDay) {
    days_ = days;
    rentPaidDay_ = rentPaidDay;
    shown_ = true;
    Draw();
}

engine::Vector2 MonthChart::PreferredSize(float) const { return node->rect.Size(); }

void MonthChart::LayoutChildren() {
    if (shown_ && plot && !(plot->rect.Size() == drawnSize_)) Draw();
}

void MonthChart::Draw() {
    if (!plot) return;
    for (const auto& child : plot->children()) child->Destroy();
    const Vector2 size = plot->rect.Size();
    drawnSize_ = size;
    const std::vector<DayHistory>& days = days_;
    const int rentPaidDay = rentPaidDay_;
    const int columns = std::max(monthDays, days.empty() ? 1 : days.back().day + 1);
    const float column = size.x / static_cast<float>(columns);
    float top = 0.0f;
    for (const DayHistory& d : days) top = std::max(top, static_cast<float>(d.money.ToYuan()));
    const float scale = NiceCeiling(std::max(top, 1.0f));

    // The money scale: its top and zero on the left.
    Node* axis = UI::Box(plot, "Scale", {0, 0}, {-6, 0}, {kScaleWidth, size.y});
    axis->rect.pivot = {1, 0};
    UI::Caption(UI::Box(axis, "Top", {1, 1}, {0, 0}, {kScaleWidth, 24}),
                Money::FromYuan(scale).YuanText(), TextAlignment::MiddleRight);
    UI::Caption(UI::Box(axis, "Zero", {1, 0}, {0, 0}, {kScaleWidth, 24}), "0", TextAlignment::MiddleRight);
    // The temperature scale on the right, in the line's colour.
    Node* heatScale = UI::Box(plot, "HeatScale", {1, 0}, {4, 0}, {52, size.y});
    heatScale->rect.pivot = {0, 0};
    const auto heatLabel = [&](const char* name, engine::Vector2 anchor, float degrees) {
        // Kept inside the plot's height, clear of the day numbers under it.
        // The bottom one a little above the baseline: the last day's number stands under
        // the plot's right end, next to it.
        Node* box = UI::Box(heatScale, name, anchor, {0, anchor.y == 0.0f ? 10.0f : 0.0f}, {52, 24});
        box->rect.pivot = {0, anchor.y};
        auto* label = UI::Caption(box,
                                  std::to_string(static_cast<int>(degrees)) + "°", TextAlignment::MiddleLeft);
        label->color = palette::kHeat;
    };
    heatLabel("Top", {0, 1}, kHotHigh);
    heatLabel("Bottom", {0, 0}, kHotLow);
    UI::Panel(UI::Box(plot, "Baseline", {0, 0}, {0, 0}, {size.x, 2}), engine::Color::Hex(0x2B2D42, 0.25f), 0, false)
        ->node->rect.pivot = {0, 0.5f};

    // The day numbers as the calendar counts them: 1, 5, 10, ... and the last.
    for (int n = 1; n <= columns; n = n == 1 ? 5 : n + 5) {
        Node* label = UI::Box(plot, "DayLabel" + std::to_string(n), {0, 0},
                              {(static_cast<float>(n) - 0.5f) * column, -kAxisHeight / 2}, {44, kAxisHeight});
        label->rect.pivot = {0.5f, 0.5f};  // centred under its day's column
        UI::Caption(label, std::to_string(n), TextAlignment::MiddleCenter);
    }

    const auto centre = [&](int day) { return (static_cast<float>(day) + 0.5f) * column; };
    std::vector<Node*> dayColumns(static_cast<std::size_t>(columns), nullptr);
    const auto columnOf = [&](int day) {
        Node*& col = dayColumns[static_cast<std::size_t>(day)];
        if (!col) {
            col = UI::Box(plot, "Day" + std::to_string(day), {0, 0}, {centre(day), 0}, {column, size.y});
            col->rect.pivot = {0.5f, 0};
        }
        return col;
    };

    Vector2 lastHeat{};
    bool haveHeat = false;
    for (const DayHistory& d : days) {
        const float x = centre(d.day);
        Node* col = columnOf(d.day);
        const float h = std::clamp(static_cast<float>(d.money.ToYuan()) / scale, 0.0f, 1.0f) * size.y;
        if (h > 0.5f) {
            Node* bar = UI::Box(col, "Bar", {0.5f, 0}, {0, 0}, {std::max(4.0f, column * 0.62f), h});
            bar->rect.pivot = {0.5f, 0};
            UI::Panel(bar, palette::kAccent, std::min(6.0f, column * 0.3f), false);
        }
        // The hottest moment of the day on the temperature scale.
        const float hy = std::clamp((d.maxHotness - kHotLow) / (kHotHigh - kHotLow), 0.0f, 1.0f) * size.y;
        const Vector2 p{x, hy};
        if (haveHeat) {
            Node* seg = plot->CreateChild("Heat" + std::to_string(d.day));
            seg->rect.SetAnchors({0, 0}, {0, 0});
            seg->rect.pivot = {0, 0};
            seg->rect.sizeDelta = {0, 0};
            auto* line = seg->AddComponent<engine::Line>();
            line->start = lastHeat;
            line->end = p;
            line->width = 4.0f;
            line->color = palette::kHeat;
        }
        lastHeat = p;
        haveHeat = true;
    }

    // The marks, in day order: the rent where it falls due (whether or not the month has
    // got there: the player sees it coming) and where it was paid, then one face per
    // faint. They stand in two rows above the bars: marks of one day one above the other,
    // and on a narrow chart, where a mark is wider than a day, neighbouring days'
    // marks staggered instead of on top of each other.
    struct Mark {
        int day;
        const char* name;
        const char* sprite;
    };
    std::vector<Mark> marks;
    // The rent's first: on a day with both it keeps the lower row.
    const bool paidOnTime = rentPaidDay == rentDay;
    if (rentDay >= 0 && rentDay < columns) marks.push_back({rentDay, "Rent", paidOnTime ? "icon_check" : "icon_rent"});
    if (!paidOnTime && rentPaidDay >= 0 && rentPaidDay < columns) marks.push_back({rentPaidDay, "Rent", "icon_check"});
    static constexpr const char* kFaintNames[kMostFaintMarks] = {"Faint", "Faint2", "Faint3"};
    for (const DayHistory& d : days) {
        for (int i = 0; i < std::min(d.faints, kMostFaintMarks); ++i) marks.push_back({d.day, kFaintNames[i], "face_dizzy"});
    }
    std::stable_sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.day < b.day; });

    // A mark up to two days wide, where the chart is narrow never too small to make out:
    // neighbouring days then take turns in the two rows.
    const float markSize = std::clamp(column * 2.0f - 4.0f, kLeastMarkSize, kMarkSize);
    float rowEnd[kMarkRows];
    for (float& end : rowEnd) end = -1.0e9f;
    for (const Mark& m : marks) {
        float x = centre(m.day);
        int row = 0;
        while (row < kMarkRows && x - rowEnd[row] < markSize) ++row;
        if (row == kMarkRows) {
            // Both rows are taken here (two faints on a day next to another's): the mark
            // stands just right of the nearer row's last one, a face of its own in the
            // cluster rather than one on top of another.
            row = static_cast<int>(std::min_element(rowEnd, rowEnd + kMarkRows) - rowEnd);
            x = rowEnd[row] + markSize;
        }
        rowEnd[row] = x;
        const float y = size.y + (static_cast<float>(row) + 0.5f) * kMarkSize;
        Node* mark = UI::Box(columnOf(m.day), m.name, {0.5f, 0}, {x - centre(m.day), y}, {markSize, markSize});
        mark->rect.pivot = {0.5f, 0.5f};
        UI::Picture(mark, m.sprite);
    }
}

}  // namespace game
