/*
 * Builds one card of six health figures and later moves that same card between the phone's pages
 * and the place beside the phone. Build creates the nodes under parts.pages, puts HealthPanel on
 * the app's button and HealthFigures on the panel, and stores both in parts, where the later steps
 * look for them. WireHealth then hands over the bio clock, and Place picks the parent, size, title
 * and row offsets for the current layout. Place finds the card, titles and rows by node name, so
 * the names used in Build and Place must agree.
 */
#include "game/scene/pages/HealthPage.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/GameParts.h"
#include "game/scene/PhoneApp.h"
#include "game/scene/PhonePages.h"
#include "game/views/HealthFigures.h"
#include "game/ui/UiFactory.h"
#include "game/ui/HealthPanel.h"
#include "game/scene/Subsystem.h"

namespace game {

namespace {

using engine::Node;
using engine::TextAlignment;
using UI = UiFactory;

// Six rows take 432, so beside the phone they end at 84 + 432 = 516 of the card's 548, and upright
// at 20 + 432 = 452 of 480. A seventh row would overrun both cards.
constexpr float kRowHeight = 72.0f;
constexpr int kRowCount = 6;
// The first row's top inside the card: under the card's own title beside the phone,
// at the card's top on an upright phone, where the page carries the title.
constexpr float kRowsTopBeside = 84.0f;
constexpr float kRowsTopUpright = 20.0f;
constexpr float kUprightCardTop = 96.0f;
constexpr float kUprightCardHeight = 480.0f;

struct Row {
    const char* name;
    const char* icon;
    const char* caption;
};
// The order matters: Build keeps each value label under its row's index and hands values[0] to
// values[5] to HealthFigures by position. The name is also the node name by which Place finds the
// row.
constexpr Row kRows[kRowCount] = {{"Body", "icon_heat", "体温"},         {"Surround", "icon_weather", "环境温度"},
                                  {"Energy", "icon_energy", "体力"},     {"Water", "icon_water", "水分"},
                                  {"Bedtime", "icon_sleep", "必须睡觉"}, {"Faints", "face_dizzy", "晕倒次数"}};

}  // namespace

void HealthPage::Build(PhoneAppBuild& app) {
    GameParts& parts = app.parts;
    Node* panel = UI::Box(parts.pages, "HealthPage", {0, 0}, {0, 0}, kLandscapeSize);
    // The page's own title (upright phone) and the card's (beside the phone); Place
    // shows one of them.
    PhonePages::PageTitle(panel, "健康");
    Node* card = UI::Fill(panel, "Card");
    UI::Line(UI::Box(card, "Title", {0, 1}, {24, -16}, {200, 56}), "健康", palette::kTitleSize, palette::kText,
             TextAlignment::MiddleLeft);

    auto* canvas = panel->AddComponent<engine::Canvas>();
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    auto* backdrop = PhonePages::PageBackdrop(panel);
    auto* mask = panel->AddComponent<engine::RectMask>();
    UI::Panel(card);
    // A node of zero size whose rect gives HealthPanel a point of reference. It hangs under
    // parts.pages and not under the panel, so it stays behind when Place moves the panel to
    // another parent.
    Node* centre = UI::Box(parts.pages, "HealthCentre", {0.5f, 0.5f}, {0, 0}, {0, 0});

    // One row per figure: icon, what it is, its value.
    engine::Label* values[kRowCount] = {};
    for (int i = 0; i < kRowCount; ++i) {
        // The row is as wide as the card less 32, which leaves 16 on each side. Its zero position
        // is only a start, since Place sets the offset for each layout.
        Node* row = UI::Place(card, kRows[i].name, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-32, kRowHeight}});
        UI::Picture(UI::Box(row, "Icon", {0, 0.5f}, {8, 0}, {44, 44}), kRows[i].icon);
        UI::Line(UI::Box(row, "Caption", {0, 0.5f}, {64, 0}, {200, 40}), kRows[i].caption, palette::kBodySize,
                 palette::kText, TextAlignment::MiddleLeft, false);
        values[i] = UI::Line(UI::Box(row, "Value", {1, 0.5f}, {-8, 0}, {170, 40}), "", palette::kBodySize,
                             palette::kText, TextAlignment::MiddleRight);
    }

    // A button without a caption child is accepted; both replace pointers are then null.
    Node* caption = app.button->FindChild("Caption");
    auto* page = app.button->AddComponent<HealthPanel>();
    page->currentUI = parts.currentUI;
    page->thisCanvas = canvas;
    page->cg = group;
    // Place gets back to the panel's node through this pointer and does nothing while it is null.
    page->panelRt = &panel->rect;
    page->centreTransform = &centre->rect;
    page->image = backdrop;
    page->rectMask = mask;
    page->replaceTransform = caption ? &caption->rect : nullptr;
    page->replaceText = caption ? caption->GetComponent<engine::Label>() : nullptr;
    page->replaceStr = "健康";
    page->landscapeAnchoredPosition = {14.0f, 28.0f};
    page->upright = parts.layout.portrait;

    auto* figures = panel->AddComponent<HealthFigures>();
    figures->statusManager = parts.statues;
    figures->faintManager = parts.faint;
    figures->bodyText = values[0];
    figures->surroundText = values[1];
    figures->energyText = values[2];
    figures->waterText = values[3];
    figures->bedtimeText = values[4];
    figures->faintText = values[5];

    parts.health = page;
    parts.healthFigures = figures;
}

void HealthPage::Place(GameParts& parts) {
    HealthPanel* page = parts.health;
    if (!page || !page->panelRt) return;
    Node* panel = page->panelRt->node();
    const bool upright = parts.layout.portrait;
    // With no node beside the phone, the panel stays among the pages even in landscape, but still
    // takes the landscape look below.
    Node* home = upright || !parts.beside ? parts.pages : parts.beside;
    if (panel->parent() != home) panel->SetParent(home);
    Node* card = panel->FindChild("Card");
    if (upright) {
        // A page filling the phone screen, the card under the page's title.
        Spot::Stretch().ApplyTo(panel->rect);
        // The width is computed from the screen's size at this moment, so a change of that size
        // shows only after Place runs again.
        const float width = parts.screen->rect.Size().x - 2 * PhonePages::kMargin;
        Spot::At({0.5f, 1}, {0, -kUprightCardTop}, {width, kUprightCardHeight}).ApplyTo(card->rect);
    } else {
        // The card beside the phone; the panel keeps the place the screen layout gives it.
        panel->rect.SetAnchors({0, 0}, {0, 0});
        // An earlier upright placing may have left the panel stretched, so pivot and size are set
        // again along with the anchors.
        panel->rect.pivot = {0, 0};
        panel->rect.sizeDelta = kLandscapeSize;
        Spot::Stretch().ApplyTo(card->rect);
    }
    panel->FindChild("Title")->SetActive(upright);
    card->FindChild("Title")->SetActive(!upright);
    const float top = upright ? kRowsTopUpright : kRowsTopBeside;
    for (int i = 0; i < kRowCount; ++i) {
        // Offsets run down from the card's top edge, hence the minus signs: row 2 stands at -84 -
        // 2 * 72 = -228 beside the phone and at -164 upright.
        card->FindChild(kRows[i].name)->rect.anchoredPosition = {0, -top - kRowHeight * static_cast<float>(i)};
    }
    // The caption over its icon stands where every other app's does.
    page->captionLift = PhonePages::CaptionLift(upright) / engine::kPixelsPerWorldUnit;
    page->Place(upright);
}

namespace {

// Build leaves bioClock unset, so this must run after Build and after parts.cards.bioClock has
// been filled.
void WireHealth(GameParts& parts) {
    if (parts.healthFigures) parts.healthFigures->bioClock = parts.cards.bioClock;
}

}  // namespace

const Subsystem HealthPage::kEntry{.name = "health",
                                     .app = {"HealthButton", "app_health", "健康", &HealthPage::Build, true},
                                     .wire = &WireHealth, .place = &HealthPage::Place};

}  // namespace game
