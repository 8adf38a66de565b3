/*
 * Builds the phone's weather page and links the weather component behind it to the saved record.
 * Build lays out the widgets empty or with starting pictures, then hands them to a WeatherSystem
 * added to the app's button, which it configures from loaded content and binds to the driver's
 * state. It stores that component in parts.weather last, and the save and restore hooks reach it
 * only through that pointer. kEntry at the end names Build and both hooks in one entry.
 */
#include "game/scene/pages/WeatherPage.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/scene/GameParts.h"
#include "game/scene/PhoneApp.h"
#include "game/scene/PhonePages.h"
#include "game/ui/UiFactory.h"
#include "game/state/GameState.h"
#include "game/world/WeatherSystem.h"
#include "game/world/WeatherContent.h"
#include "game/persistence/SaveData.h"
#include "game/scene/Subsystem.h"

namespace game {

namespace {

using engine::Node;
using engine::TextAlignment;
using engine::Vector2;
using UI = UiFactory;

constexpr float kHeroTop = 96.0f;
constexpr float kHeroHeight = 220.0f;
// Each block starts 16 units below the previous one, so the tops follow from the heights: 96 + 220
// + 16 = 332 here, and 332 + 96 + 16 = 444 for the forecast. Changing kHeroHeight moves everything
// under it.
constexpr float kNowTop = kHeroTop + kHeroHeight + 16.0f;
constexpr float kNowHeight = 96.0f;
constexpr float kForecastTop = kNowTop + kNowHeight + 16.0f;
constexpr float kSectionHeight = 168.0f;
constexpr float kCellHeight = 118.0f;
constexpr float kCellIcon = 56.0f;

// One forecast cell: "time" at the top, "littleIcon" in the middle, "degree" below.
void ForecastCell(Node* grid, int index, float columnWidth, float top) {
    // Cells fill left to right, four to a row; the caller works out the row. Index 6 lands in
    // column 2, with a top of 48 + 168 = 216.
    const int column = index % 4;
    Node* cell = UI::Box(grid, "Cell" + std::to_string(index), {0, 1},
                         {static_cast<float>(column) * columnWidth, -top}, {columnWidth, kCellHeight});
    UI::Caption(UI::Box(cell, "time", {0.5f, 1}, {0, 0}, {columnWidth, 28}), "", TextAlignment::MiddleCenter);
    UI::Picture(UI::Box(cell, "littleIcon", {0.5f, 0.5f}, {0, 2}, {kCellIcon, kCellIcon}), "");
    UI::Line(UI::Box(cell, "degree", {0.5f, 0}, {0, 0}, {columnWidth, 32}), "", palette::kBodySize, palette::kText,
             TextAlignment::MiddleCenter);
}

}  // namespace

void WeatherPage::Build(PhoneAppBuild& app) {
    GameParts& parts = app.parts;
    Node* screen = parts.screen;
    Node* button = app.button;
    const PhonePage page = PhonePages::MakePage(parts.pages, "WeatherPage", parts.currentUI, button);
    Node* panel = page.panel;
    PhonePages::PageTitle(panel, "天气");

    const Vector2 size = screen->rect.Size();
    const float inner = size.x - 2 * PhonePages::kMargin;

    // The sky of the day with its big icon.
    Node* hero = UI::Box(panel, "Sky", {0.5f, 1}, {0, -kHeroTop}, {inner, kHeroHeight});
    auto* sky = UI::Picture(hero, "bg_sunny");
    // The strip's width follows the screen, so the picture has to stretch to fill it.
    sky->preserveAspect = false;
    auto* bigicon = UI::Picture(UI::Box(hero, "BigIcon", {0.5f, 0.5f}, {0, 0}, {200, 200}), "weather_sunny");

    // The temperature now and its word, on a panel so the tint stays readable.
    Node* now = UI::Box(panel, "Now", {0.5f, 1}, {0, -kNowTop}, {inner, kNowHeight});
    UI::Panel(now);
    UI::Caption(UI::Box(now, "Caption", {0, 0.5f}, {24, 0}, {90, 30}), "此刻", TextAlignment::MiddleLeft);
    auto* value = UI::Line(UI::Box(now, "Value", {0, 0.5f}, {112, 0}, {140, 56}), "", palette::kTitleSize,
                           palette::kText, TextAlignment::MiddleLeft);
    auto* word = UI::Line(UI::Box(now, "Type", {1, 0.5f}, {-24, 0}, {140, 40}), "", palette::kBodySize,
                          palette::kText, TextAlignment::MiddleRight);

    // Twelve cells in three rows: the next hours, the next day in six-hour steps, the
    // next four days. The headings stay outside the grid, which holds only cells.
    const float forecastHeight = size.y - kForecastTop - PhonePages::kMargin;
    // The panel takes the height left on the screen, but the rows keep a fixed pitch: the last one
    // ends at 48 + 2 * 168 + 118 = 502 units below the panel's top.
    Node* forecast = UI::Box(panel, "Forecast", {0.5f, 1}, {0, -kForecastTop}, {inner, forecastHeight});
    UI::Panel(forecast);
    const char* headings[3] = {"未来几小时", "未来一天", "未来四天"};
    for (int s = 0; s < 3; ++s) {
        UI::Caption(UI::Box(forecast, std::string("Heading") + std::to_string(s), {0, 1},
                          {20, -14 - static_cast<float>(s) * kSectionHeight}, {inner - 40, 28}),
                  headings[s], TextAlignment::MiddleLeft);
    }
    Node* grid = UI::Fill(forecast, "Grid");
    const float columnWidth = inner / 4.0f;
    for (int i = 0; i < WeatherSystem::kCellCount; ++i) {
        // The 48 units above the first row hold its heading: 12 of padding, 28 of text, 8 of gap.
        // Integer division gives the row, so cells 4 to 7 share one top.
        ForecastCell(grid, i, columnWidth, 12.0f + 28.0f + 8.0f + static_cast<float>(i / 4) * kSectionHeight);
    }

    const WeatherContent content = WeatherContent::Load(parts.contentDir, *parts.problems);

    auto* weather = button->AddComponent<WeatherSystem>();
    content.ApplyTo(*weather);
    weather->Show(value, word, bigicon, sky, grid);
    // Without a driver state the component is bound to null instead of a weather record.
    weather->Bind(parts.statues, parts.state ? &parts.state->weather : nullptr);
    parts.weather = weather;
}

namespace {

void SaveWeather(const GameParts& parts, SaveData& d) {
    // When the page was never built, the record's list is left as it was.
    if (parts.weather) d.weatherList = parts.weather->Month().weatherList;
}

void RestoreWeather(GameParts& parts, const SaveData& r, std::vector<std::string>& problems) {
    // An empty list counts as nothing saved, so it returns without reporting a problem.
    if (!parts.weather || r.weatherList.empty()) return;
    // The saved day count goes in with the list. A refusal only adds a message, and loading
    // carries on.
    if (!parts.weather->Restore(r._cTime.Days(), r.weatherList)) {
        problems.push_back("weatherList: refused by the weather; a new month is drawn");
    }
}

}  // namespace

// Designated initializers must keep the order in which Subsystem declares its members.
const Subsystem WeatherPage::kEntry{
    .name = "weather",
    .app = {"WeatherButton", "app_weather", "天气", &WeatherPage::Build},
    .keys = {"weatherList"},
    .save = &SaveWeather,
    .restore = &RestoreWeather,
};

}  // namespace game
