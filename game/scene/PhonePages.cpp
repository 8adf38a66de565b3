#include "game/scene/PhonePages.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/GameParts.h"
#include "game/scene/PhoneApp.h"
#include "game/ui/CurrentUI.h"
#include "game/ui/SwitchUI.h"
#include "game/ui/UiFactory.h"
#include "game/scene/Subsystem.h"

namespace game {

namespace {

using engine::Node;
using engine::TextAlignment;
using engine::Vector2;
using UI = UiFactory;

// The caption's centre above its icon's centre: the health page's caption lift of 3
// world units, used for every app so that the row reads as one.
constexpr float kCaptionLift = 3.0f * engine::kPixelsPerWorldUnit;
constexpr float kQuitSize = 52.0f;

}  // namespace

engine::Image* PhonePages::PageBackdrop(Node* node) {
    return UI::Backdrop(node, palette::kCream, palette::kPeach, PhonePages::kPageRadius);
}

void PhonePages::PageTitle(Node* page, const std::string& title) {
    UI::Line(UI::Box(page, "Title", {0, 1}, {32, -24}, {260, 56}), title, palette::kTitleSize, palette::kText,
             TextAlignment::MiddleLeft);
}

// ---- shared pieces ----

CurrentUI* PhonePages::BuildQuitButton(Node* screen) {
    // A white disc with a drawn cross, like the travel panel's arrow and the app plates,
    // fading in and out as one.
    Node* node = UI::Box(screen, "QuitButton", {1, 1}, {-20, -20}, {kQuitSize, kQuitSize});
    auto* image = UI::Panel(node, engine::Color::White(), kQuitSize / 2.0f, true);
    image->raycastTarget = true;
    for (const float angle : {45.0f, -45.0f}) {
        Node* bar = UI::Box(node, angle > 0.0f ? "Cross" : "Cross2", {0.5f, 0.5f}, {0, 0}, {kQuitSize * 0.46f, 5.0f});
        bar->rect.pivot = {0.5f, 0.5f};
        bar->rect.localRotation = angle;
        UI::Panel(bar, palette::kText, 2.5f, false);
    }
    node->AddComponent<engine::CanvasGroup>();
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
    UI::CardButton(node, palette::kPanel, palette::kCornerRadius);
    UI::Picture(UI::Box(node, "Icon", {0.5f, 0.5f}, {0, 0}, {64, 64}), sprite);
    UI::Caption(UI::Box(node, "Caption", {0.5f, 0.5f}, {0, kCaptionLift}, {110, 30}), caption,
              TextAlignment::MiddleCenter);
    return node;
}

float PhonePages::CaptionLift(bool compact) {
    // Beside the map the icons take their full rows, captions at the health page's lift
    // of 3 world units; an upright phone's dock keeps the caption just over its icon,
    // because every pixel of the dock is taken from the map and the cards above it.
    return compact ? kCompactIconSize * 0.5f + 16.0f : kCaptionLift;
}

void PhonePages::LayOutApps(Node* apps, bool compact) {
    std::vector<Node*> shown;
    for (const auto& child : apps->children()) {
        if (child->activeSelf()) shown.push_back(child.get());
    }
    // Five narrower icons to a row when that saves a row.
    const int count = static_cast<int>(shown.size());
    const auto rowsOf = [count](int columns) { return std::max(1, (count + columns - 1) / columns); };
    const int columns = rowsOf(kAppColumns + 1) < rowsOf(kAppColumns) ? kAppColumns + 1 : kAppColumns;
    const int rows = rowsOf(columns);
    const float rowHeight = compact ? kCompactRowHeight : kAppRowHeight;
    const float icon = compact ? kCompactIconSize : kAppIconSize;
    apps->rect.sizeDelta.y = static_cast<float>(rows) * rowHeight;
    const float width = apps->rect.Size().x;
    const float column = width / static_cast<float>(columns);
    const float plate = std::min(icon, column - 8.0f);
    const float lift = CaptionLift(compact);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        shown[i]->rect.sizeDelta = {plate, plate};
        // The picture keeps two thirds of its plate (64 of 96 at full size).
        if (Node* picture = shown[i]->FindChild("Icon")) picture->rect.sizeDelta = {plate * 2 / 3, plate * 2 / 3};
        if (Node* caption = shown[i]->FindChild("Caption")) caption->rect.anchoredPosition = {0, lift};
        const int row = static_cast<int>(i) / columns;
        const int col = static_cast<int>(i) % columns;
        // Icons sit low in their row; the caption takes the space above.
        const float y = static_cast<float>(rows - 1 - row) * rowHeight + 12.0f + icon * 0.5f;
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

void PhonePages::Build(GameParts& parts) {
    Node* screen = parts.screen;
    parts.apps = Apps(screen);
    parts.pages = Pages(screen);
    parts.currentUI = BuildQuitButton(screen);
    for (const PhoneApp& app : PhoneApps()) {
        PhoneAppBuild build{parts, AddApp(parts.apps, app.name, app.sprite, app.caption)};
        app.build(build);
    }
    BringToFront(screen);
}

void PhonePages::Place(GameParts& parts) {
    for (const PhoneApp& app : PhoneApps()) {
        if (!app.portraitOnly) continue;
        if (Node* icon = parts.apps->FindChild(app.name)) icon->SetActive(parts.layout.portrait);
    }
    LayOutApps(parts.apps, parts.layout.portrait);
    BringToFront(parts.screen);
}

namespace {

void BuildPhonePages(GameParts& parts) {
    PhonePages::Build(parts);
    PhonePages::Place(parts);
}

}  // namespace

const Subsystem PhonePages::kEntry{.name = "phone pages", .build = &BuildPhonePages, .place = &PhonePages::Place};

}  // namespace game
