#include "game/scene/PhonePages.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/DataFiles.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/UiFactory.h"
#include "game/ui/CurrentUI.h"
#include "game/ui/HealthFigures.h"
#include "game/ui/SwitchUI.h"
#include "game/ui/healthPage.h"
#include "game/world/SetWeather.h"
#include "game/world/WeatherContent.h"

namespace game {

namespace {

using engine::Node;
using engine::TextAlignment;
using engine::Vector2;
using UI = UiFactory;

constexpr float kMargin = 24.0f;
// The caption's centre above its icon's centre: the health page's caption lift of 3
// world units, used for every app so that the row reads as one.
constexpr float kCaptionLift = 3.0f * engine::kPixelsPerWorldUnit;
constexpr float kQuitSize = 52.0f;

engine::Label* SmallText(Node* node, const std::string& text, TextAlignment alignment) {
    auto* label = UI::Text(node, text, palette::kSmallSize, palette::kText, false, alignment);
    label->wrapping = false;
    return label;
}

// The cream page background every app page shares, with the screen's round corners. It
// catches taps so that an open page shields what lies under it.
engine::Image* PageBackdrop(Node* node) {
    auto* bg = UI::Panel(node, palette::kCream, PhonePages::kPageRadius, false);
    bg->gradient.enabled = true;
    bg->gradient.bottomColor = palette::kPeach;
    bg->raycastTarget = true;
    return bg;
}

void PageTitle(Node* page, const std::string& title) {
    auto* label = UI::Text(UI::Box(page, "Title", {0, 1}, {32, -24}, {260, 56}), title, palette::kTitleSize,
                           palette::kText, true, TextAlignment::MiddleLeft);
    label->wrapping = false;
}

// ---- the weather page ----

constexpr float kHeroTop = 96.0f;
constexpr float kHeroHeight = 220.0f;
constexpr float kNowTop = kHeroTop + kHeroHeight + 16.0f;
constexpr float kNowHeight = 96.0f;
constexpr float kForecastTop = kNowTop + kNowHeight + 16.0f;
constexpr float kSectionHeight = 168.0f;
constexpr float kCellHeight = 118.0f;
constexpr float kCellIcon = 56.0f;

// One forecast cell: "time" at the top, "littleIcon" in the middle, "degree" below.
void ForecastCell(Node* grid, int index, float columnWidth, float top) {
    const int column = index % 4;
    Node* cell = UI::Box(grid, "Cell" + std::to_string(index), {0, 1},
                         {static_cast<float>(column) * columnWidth, -top}, {columnWidth, kCellHeight});
    SmallText(UI::Box(cell, "time", {0.5f, 1}, {0, 0}, {columnWidth, 28}), "", TextAlignment::MiddleCenter);
    UI::Picture(UI::Box(cell, "littleIcon", {0.5f, 0.5f}, {0, 2}, {kCellIcon, kCellIcon}), "");
    auto* degree = UI::Text(UI::Box(cell, "degree", {0.5f, 0}, {0, 0}, {columnWidth, 32}), "", palette::kBodySize,
                            palette::kText, true, TextAlignment::MiddleCenter);
    degree->wrapping = false;
}

}  // namespace

// ---- shared pieces ----

CurrentUI* PhonePages::BuildQuitButton(Node* screen) {
    Node* node = UI::Box(screen, "QuitButton", {1, 1}, {-20, -20}, {kQuitSize, kQuitSize});
    auto* image = UI::Picture(node, "close");
    image->raycastTarget = true;
    auto* button = node->AddComponent<engine::Button>();
    button->targetGraphic = image;
    auto* currentUI = node->AddComponent<CurrentUI>();
    currentUI->quitButton = button;
    return currentUI;
}

Node* PhonePages::Apps(Node* screen) {
    if (Node* apps = screen->FindChild("Apps")) return apps;
    Node* apps = screen->CreateChild("Apps");
    apps->rect.SetAnchors({0, 0}, {1, 0});
    apps->rect.pivot = {0.5f, 0};
    apps->rect.anchoredPosition = {0, 0};
    apps->rect.sizeDelta = {0, kAppRowHeight};
    return apps;
}

Node* PhonePages::Pages(Node* screen) {
    if (Node* pages = screen->FindChild("Pages")) return pages;
    Node* pages = UI::Fill(screen, "Pages");
    return pages;
}

Node* PhonePages::AddApp(Node* apps, const std::string& name, const std::string& sprite, const std::string& caption) {
    Node* node = UI::Box(apps, name, {0.5f, 0}, {0, 0}, {kAppIconSize, kAppIconSize});
    node->rect.pivot = {0.5f, 0.5f};
    auto* plate = UI::Panel(node, palette::kPanel, palette::kCornerRadius, true);
    plate->raycastTarget = true;
    auto* button = node->AddComponent<engine::Button>();
    button->targetGraphic = plate;
    UI::Picture(UI::Box(node, "Icon", {0.5f, 0.5f}, {0, 0}, {64, 64}), sprite);
    SmallText(UI::Box(node, "Caption", {0.5f, 0.5f}, {0, kCaptionLift}, {110, 30}), caption,
              TextAlignment::MiddleCenter);
    return node;
}

void PhonePages::LayOutApps(Node* apps) {
    std::vector<Node*> shown;
    for (const auto& child : apps->children()) {
        // The health app has no icon where its page is always on screen.
        if (child->GetComponent<healthPage>() && !healthPage::IsUprightPhone()) continue;
        if (child->activeSelf()) shown.push_back(child.get());
    }
    const int rows = std::max(1, (static_cast<int>(shown.size()) + kAppColumns - 1) / kAppColumns);
    apps->rect.sizeDelta.y = static_cast<float>(rows) * kAppRowHeight;
    const float width = apps->rect.Size().x;
    const float column = width / static_cast<float>(kAppColumns);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int row = static_cast<int>(i) / kAppColumns;
        const int col = static_cast<int>(i) % kAppColumns;
        // Icons sit low in their row; the caption takes the space above.
        const float y = static_cast<float>(rows - 1 - row) * kAppRowHeight + 16.0f + kAppIconSize * 0.5f;
        shown[i]->rect.anchoredPosition = {(static_cast<float>(col) + 0.5f) * column - width * 0.5f, y};
    }
}

PhonePage PhonePages::MakePage(Node* pages, const std::string& name, CurrentUI* currentUI, Node* button) {
    PhonePage page;
    page.panel = UI::Fill(pages, name);
    auto* canvas = page.panel->AddComponent<engine::Canvas>();
    auto* group = page.panel->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;
    PageBackdrop(page.panel);
    page.switchUI = button->AddComponent<SwitchUI>();
    page.switchUI->currentUI = currentUI;
    page.switchUI->thisCanvas = canvas;
    page.switchUI->cg = group;
    page.switchUI->panelRt = &page.panel->rect;
    return page;
}

void PhonePages::BringToFront(Node* screen) {
    if (Node* pages = screen->FindChild("Pages")) pages->SetAsLastSibling();
    if (Node* quit = screen->FindChild("QuitButton")) quit->SetAsLastSibling();
}

// ---- the weather page ----

SetWeather* PhonePages::BuildWeatherPage(const PhonePagesSetup& setup, CurrentUI* currentUI, SwitchUI** pageOut) {
    Node* screen = setup.screen;
    Node* button = AddApp(Apps(screen), "WeatherButton", "app_weather", "天气");
    const PhonePage page = MakePage(Pages(screen), "WeatherPage", currentUI, button);
    Node* panel = page.panel;
    PageTitle(panel, "天气");

    const Vector2 size = screen->rect.Size();
    const float inner = size.x - 2 * kMargin;

    // The sky of the day with its big icon.
    Node* hero = UI::Box(panel, "Sky", {0.5f, 1}, {0, -kHeroTop}, {inner, kHeroHeight});
    auto* sky = UI::Picture(hero, "bg_sunny");
    sky->preserveAspect = false;
    auto* bigicon = UI::Picture(UI::Box(hero, "BigIcon", {0.5f, 0.5f}, {0, 0}, {200, 200}), "weather_sunny");

    // The temperature now and its word, on a panel so the tint stays readable.
    Node* now = UI::Box(panel, "Now", {0.5f, 1}, {0, -kNowTop}, {inner, kNowHeight});
    UI::Panel(now);
    SmallText(UI::Box(now, "Caption", {0, 0.5f}, {24, 0}, {90, 30}), "此刻", TextAlignment::MiddleLeft);
    auto* value = UI::Text(UI::Box(now, "Value", {0, 0.5f}, {112, 0}, {140, 56}), "", palette::kTitleSize,
                           palette::kText, true, TextAlignment::MiddleLeft);
    value->wrapping = false;
    auto* word = UI::Text(UI::Box(now, "Type", {1, 0.5f}, {-24, 0}, {140, 40}), "", palette::kBodySize,
                          palette::kText, true, TextAlignment::MiddleRight);
    word->wrapping = false;

    // Twelve cells in three rows: the next hours, the next day in six-hour steps, the
    // next four days. The headings stay outside the grid, which holds only cells.
    const float forecastHeight = size.y - kForecastTop - kMargin;
    Node* forecast = UI::Box(panel, "Forecast", {0.5f, 1}, {0, -kForecastTop}, {inner, forecastHeight});
    UI::Panel(forecast);
    const char* headings[3] = {"未来几小时", "未来一天", "未来四天"};
    for (int s = 0; s < 3; ++s) {
        SmallText(UI::Box(forecast, std::string("Heading") + std::to_string(s), {0, 1},
                          {20, -14 - static_cast<float>(s) * kSectionHeight}, {inner - 40, 28}),
                  headings[s], TextAlignment::MiddleLeft);
    }
    Node* grid = UI::Fill(forecast, "Grid");
    const float columnWidth = inner / 4.0f;
    for (int i = 0; i < SetWeather::kCellCount; ++i) {
        ForecastCell(grid, i, columnWidth, 12.0f + 28.0f + 8.0f + static_cast<float>(i / 4) * kSectionHeight);
    }

    std::vector<std::string> local;
    std::vector<std::string>& problems = setup.problems ? *setup.problems : local;
    const std::size_t before = problems.size();
    const std::string dir = setup.contentDir.empty() ? engine::DataFiles::Folder("content") : setup.contentDir;
    const WeatherContent content = WeatherContent::Load(dir, problems);
    if (!setup.problems) {
        for (std::size_t i = before; i < problems.size(); ++i) {
            std::fprintf(stderr, "heatwave: content: %s\n", problems[i].c_str());
        }
    }

    auto* weather = button->AddComponent<SetWeather>();
    content.ApplyTo(*weather);
    weather->value = value;
    weather->type = word;
    weather->bigicon = bigicon;
    weather->backGroundImage = sky;
    weather->GridContainer = grid;
    weather->statueManager = setup.statueManager;
    weather->RainCloseList = setup.rainCloseList;
    if (pageOut) *pageOut = page.switchUI;
    return weather;
}

// ---- the health page ----

healthPage* PhonePages::BuildHealthPage(const PhonePagesSetup& setup, CurrentUI* currentUI,
                                        HealthFigures** figuresOut) {
    Node* screen = setup.screen;
    Node* pages = Pages(screen);
    // Its page zooms like any other only on an upright phone; elsewhere it stays beside
    // the phone (on the screen itself if the scene gave no place for it).
    const bool upright = healthPage::IsUprightPhone();

    Node* button = AddApp(Apps(screen), "HealthButton", "app_health", "");
    Node* caption = button->FindChild("Caption");

    Node* panel = nullptr;
    Node* card = nullptr;
    if (upright) {
        panel = UI::Fill(pages, "HealthPage");
        PageTitle(panel, "健康");
        card = UI::Box(panel, "Card", {0.5f, 1}, {0, -96}, {screen->rect.Size().x - 2 * kMargin, 480});
    } else {
        Node* side = setup.landscapeHealthParent ? setup.landscapeHealthParent : screen;
        panel = UI::Box(side, "HealthPage", {0, 0}, {14, 28}, kLandscapeHealthSize);
        card = UI::Fill(panel, "Card");
    }
    auto* canvas = panel->AddComponent<engine::Canvas>();
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    auto* backdrop = PageBackdrop(panel);
    auto* mask = panel->AddComponent<engine::RectMask>();
    UI::Panel(card);
    Node* centre = UI::Box(pages, "HealthCentre", {0.5f, 0.5f}, {0, 0}, {0, 0});

    // One row per figure: icon, what it is, its value.
    struct Row {
        const char* name;
        const char* icon;
        const char* caption;
    };
    const Row rows[6] = {{"Body", "icon_heat", "体温"},         {"Surround", "icon_weather", "环境温度"},
                         {"Energy", "icon_energy", "体力"},     {"Water", "icon_water", "水分"},
                         {"Bedtime", "icon_sleep", "必须睡觉"}, {"Faints", "face_dizzy", "晕倒次数"}};
    float top = 20.0f;
    if (!upright) {
        auto* title = UI::Text(UI::Box(card, "Title", {0, 1}, {24, -16}, {200, 56}), "健康", palette::kTitleSize,
                               palette::kText, true, TextAlignment::MiddleLeft);
        title->wrapping = false;
        top = 84.0f;
    }
    engine::Label* values[6] = {};
    for (int i = 0; i < 6; ++i) {
        Node* row = card->CreateChild(rows[i].name);
        row->rect.SetAnchors({0, 1}, {1, 1});
        row->rect.pivot = {0.5f, 1};
        row->rect.anchoredPosition = {0, -top - 72.0f * static_cast<float>(i)};
        row->rect.sizeDelta = {-32, 72};
        UI::Picture(UI::Box(row, "Icon", {0, 0.5f}, {8, 0}, {44, 44}), rows[i].icon);
        auto* label = UI::Text(UI::Box(row, "Caption", {0, 0.5f}, {64, 0}, {200, 40}), rows[i].caption,
                               palette::kBodySize, palette::kText, false, TextAlignment::MiddleLeft);
        label->wrapping = false;
        values[i] = UI::Text(UI::Box(row, "Value", {1, 0.5f}, {-8, 0}, {170, 40}), "", palette::kBodySize,
                             palette::kText, true, TextAlignment::MiddleRight);
        values[i]->wrapping = false;
    }

    auto* page = button->AddComponent<healthPage>();
    page->currentUI = currentUI;
    page->thisCanvas = canvas;
    page->cg = group;
    page->panelRt = &panel->rect;
    page->centreTransform = &centre->rect;
    page->image = backdrop;
    page->rectMask = mask;
    page->replaceTransform = &caption->rect;
    page->replaceText = caption->GetComponent<engine::Label>();
    page->replaceStr = "健康";
    if (upright) group->alpha = 0.0f;

    auto* figures = panel->AddComponent<HealthFigures>();
    figures->statueManager = setup.statueManager;
    figures->faintManager = setup.faintManager;
    figures->bioClock = setup.bioClock;
    figures->bodyText = values[0];
    figures->surroundText = values[1];
    figures->energyText = values[2];
    figures->waterText = values[3];
    figures->bedtimeText = values[4];
    figures->faintText = values[5];
    if (figuresOut) *figuresOut = figures;
    return page;
}

PhonePagesBuilt PhonePages::Build(const PhonePagesSetup& setup) {
    PhonePagesBuilt built;
    if (!setup.screen) return built;
    built.apps = Apps(setup.screen);
    built.pages = Pages(setup.screen);
    built.currentUI = BuildQuitButton(setup.screen);
    built.weather = BuildWeatherPage(setup, built.currentUI, &built.weatherPage);
    built.health = BuildHealthPage(setup, built.currentUI, &built.healthFigures);
    LayOutApps(built.apps);
    BringToFront(setup.screen);
    return built;
}

}  // namespace game
