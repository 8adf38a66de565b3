#include "game/scene/ActionCards.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/VerticalLayout.h"
#include "game/core/DateEnd.h"
#include "game/core/PlayerBioClock.h"
#include "game/ui/UiFactory.h"
#include "game/world/ActionStartSFX.h"
#include "game/world/LocationAction.h"
#include "game/world/LocationActionManager.h"
#include "game/world/LocationTimeLimitAndRain.h"
#include "game/world/MfcSleep.h"
#include "game/world/PointNavigation.h"
#include "game/world/StallAction.h"

namespace game {

namespace {

using engine::Node;
using engine::Vector2;
using UI = UiFactory;

// Whether the map's place with that id is an air-conditioned room already.
bool IsCooledPlace(const PointNavigation* map, const std::string& placeId) {
    if (!map) return false;
    return std::any_of(map->wayPoints.begin(), map->wayPoints.end(),
                       [&](const WayPoint& p) { return p.id == placeId && p.AirConditioned; });
}

// Colours and sizes of the card; one place so every card looks alike.
constexpr engine::Color kTrackColor{1.0f, 1.0f, 1.0f, 0.5f};
constexpr engine::Color kCancelColor = engine::Color::Hex(0x5C6378);
// The narrow card's marks: the smallest sizes the type scale allows.
constexpr float kCompactCaptionSize = 20.0f;
constexpr float kCompactMarkSize = 20.0f;

// A child placed from its parent's top-left corner, `width` wide or, with a width of
// zero or less, stretched to `width` short of the parent's right edge.
Node* FromTopLeft(Node* parent, const char* name, Vector2 pos, float width, float height) {
    Node* n = parent->CreateChild(name);
    n->rect.pivot = {0, 1};
    if (width > 0.0f) {
        n->rect.SetAnchors({0, 1}, {0, 1});
        n->rect.sizeDelta = {width, height};
    } else {
        n->rect.SetAnchors({0, 1}, {1, 1});
        n->rect.sizeDelta = {width - pos.x, height};
    }
    n->rect.anchoredPosition = pos;
    return n;
}

// One mark with its caption ("体温 ++"), in a group that expanding hides. A narrow card
// has a third of about 111 pixels for each: the caption and the strokes are set smaller
// there, so that the widest shipped mark (the bath's three 亖) stays clear of the next
// caption.
engine::Label* MarkGroup(Node* group, const char* caption, bool compact) {
    const float captionWidth = compact ? 40.0f : 52.0f;
    const float markSize = compact ? kCompactMarkSize : palette::kBodySize;
    auto* text = UI::Text(UI::Box(group, "Caption", {0, 0.5f}, {0, 0}, {captionWidth, 40}), caption,
                          compact ? kCompactCaptionSize : palette::kSmallSize, palette::kText, false,
                          engine::TextAlignment::MiddleLeft);
    text->wrapping = false;
    auto* mark = UI::Text(UI::Box(group, "Mark", {0, 0.5f}, {captionWidth + 2.0f, 0}, {compact ? 72.0f : 108.0f, 40}),
                          "", markSize, palette::kText, true, engine::TextAlignment::MiddleLeft);
    mark->wrapping = false;
    return mark;
}

// The parts of a card whose places differ between the two layouts.
struct CardParts {
    Node* name = nullptr;
    Node* property = nullptr;
    Node* time = nullptr;
    Node* price = nullptr;
    Node* marks[3] = {};
    Node* detail = nullptr;
    Node* yes = nullptr;
    Node* no = nullptr;
};

const char* const kMarkNames[3] = {"HotMark", "EnergyMark", "WaterMark"};

// Wide: name and icon (or the two buttons) on top; duration, price and the marks on one
// row below, the marks at the right; the description takes that row when expanded.
CardParts WideParts(Node* card) {
    CardParts p;
    p.name = FromTopLeft(card, "Name", {28, -16}, -372, 52);
    p.property = UI::Box(card, "Property", {1, 1}, {-24, -12}, {72, 72});
    p.time = FromTopLeft(card, "Time", {28, -86}, 170, 40);
    p.price = FromTopLeft(card, "Price", {206, -86}, 200, 40);
    for (int i = 0; i < 3; ++i) {
        p.marks[i] = UI::Box(card, kMarkNames[i], {1, 1}, {-24.0f - 172.0f * static_cast<float>(2 - i), -86}, {164, 40});
    }
    p.detail = FromTopLeft(card, "Detail", {28, -80}, -28, 64);
    p.yes = UI::Box(card, "ConfirmButton", {1, 1}, {-194, -16}, {150, 60});
    p.no = UI::Box(card, "CancelButton", {1, 1}, {-28, -16}, {150, 60});
    return p;
}

// Compact: the marks share the card's width in thirds, and the buttons sit at the bottom
// right under the two lines of the description.
CardParts CompactParts(Node* card) {
    CardParts p;
    p.name = FromTopLeft(card, "Name", {24, -16}, -104, 52);
    p.property = UI::Box(card, "Property", {1, 1}, {-20, -12}, {72, 72});
    p.time = FromTopLeft(card, "Time", {24, -86}, 150, 40);
    p.price = FromTopLeft(card, "Price", {180, -86}, -20, 40);
    // Three equal thirds of the row between the card's margins (24 left, 20 right).
    constexpr float kLeft = 24.0f, kMargins = 24.0f + 20.0f;
    for (int i = 0; i < 3; ++i) {
        Node* n = card->CreateChild(kMarkNames[i]);
        const float third = static_cast<float>(i) / 3.0f;
        n->rect.SetAnchors({third, 1}, {third + 1.0f / 3.0f, 1});
        n->rect.pivot = {0, 1};
        n->rect.anchoredPosition = {kLeft - kMargins * static_cast<float>(i) / 3.0f, -150};
        n->rect.sizeDelta = {-kMargins / 3.0f, 40};
        p.marks[i] = n;
    }
    p.detail = FromTopLeft(card, "Detail", {24, -74}, -24, 70);
    p.yes = UI::Box(card, "ConfirmButton", {1, 0}, {-172, 10}, {140, 50});
    p.no = UI::Box(card, "CancelButton", {1, 0}, {-20, 10}, {140, 50});
    return p;
}

}  // namespace

// ------------------------------------------------------------------ built

std::vector<int> ActionCardsBuilt::ActionsAt(const std::string& placeId) const {
    const auto it = placeActions.find(placeId);
    return it == placeActions.end() ? std::vector<int>{} : it->second;
}

LocationAction* ActionCardsBuilt::Find(std::string_view id) const {
    for (std::size_t i = 0; i < ids.size() && i < actions.size(); ++i) {
        if (ids[i] == id) return actions[i];
    }
    return nullptr;
}

// ------------------------------------------------------------------ cards

LocationAction* ActionCards::BuildCard(Node* parent, const ActionCardData& data, const ActionsContent& looks,
                                       bool compact) {
    Node* card = parent->CreateChild("Card_" + data.id);
    card->rect.SetAnchors({0, 1}, {0, 1});
    card->rect.pivot = {0, 1};
    card->rect.sizeDelta = {compact ? 420.0f : 1100.0f, compact ? kCompactCardHeight : kWideCardHeight};

    // The track shows what a running card has used up; the card itself is the button.
    engine::Image* track = UI::Panel(card, kTrackColor);
    track->raycastTarget = true;
    auto* button = card->AddComponent<engine::Button>();
    button->targetGraphic = track;

    LocationAction* a = nullptr;
    if (data.stall) {
        auto* stall = card->AddComponent<StallAction>();
        stall->minMoney = data.minMoney;
        stall->maxMoney = data.maxMoney;
        a = stall;
    } else {
        a = card->AddComponent<LocationAction>();
    }

    engine::Image* back = UI::Panel(UI::Fill(card, "Back"), engine::Color::White(), palette::kCornerRadius, false);
    back->fillMethod = engine::FillMethod::Horizontal;
    back->fillOrigin = engine::FillOrigin::Left;

    const CardParts p = compact ? CompactParts(card) : WideParts(card);
    auto* name = UI::Text(p.name, data.name, palette::kTitleSize, palette::kText, true, engine::TextAlignment::MiddleLeft);
    name->wrapping = false;
    if (!data.icon.empty()) UI::Picture(p.property, data.icon);
    auto* time = UI::Text(p.time, "", palette::kBodySize, looks.timeColor, true, engine::TextAlignment::MiddleLeft);
    time->wrapping = false;
    auto* price = UI::Text(p.price, "", palette::kBodySize, looks.priceColor, true, engine::TextAlignment::MiddleLeft);
    price->wrapping = false;
    engine::Label* hot = MarkGroup(p.marks[0], "体温", compact);
    engine::Label* energy = MarkGroup(p.marks[1], "体力", compact);
    engine::Label* water = MarkGroup(p.marks[2], "水分", compact);
    // A narrow card gives its description two short lines above the buttons.
    auto* detail = UI::Text(p.detail, data.detail, compact ? 24.0f : palette::kBodySize, palette::kText, false,
                            engine::TextAlignment::TopLeft);
    engine::Button* yes = UI::TextButton(p.yes, "确认");
    engine::Button* no = UI::TextButton(p.no, "取消", kCancelColor);

    a->ActionName = data.name;
    a->detail = data.detail;
    a->pluscolor = looks.pluscolor;
    a->minuscolor = looks.minuscolor;
    a->priceUI = price;
    a->detailUI = detail;
    a->nameUI = name;
    a->timeUI = time;
    a->hotUI = hot;
    a->energyUI = energy;
    a->waterUI = water;
    a->property = p.property;
    a->backbutton = button;
    a->backImage = back;
    a->yesButton = yes;
    a->noButton = no;
    a->timeCoolDown = data.cooldown;
    a->timeCost = data.duration;
    a->fourStatues = data.change;
    a->plusBasicHotness = data.plusBasicHotness;
    a->plusMaxHotness = data.plusMaxHotness;
    a->IsActive = !data.locked;
    // Collapsed until tapped.
    p.detail->SetActive(false);
    p.yes->SetActive(false);
    p.no->SetActive(false);
    return a;
}

engine::CanvasGroup* ActionCards::BuildBlackOut(engine::Scene& scene) {
    engine::Canvas* canvas = engine::Canvas::Create(scene, "BlackOut", engine::RenderMode::ScreenSpace);
    canvas->sortOrder = kBlackOutSortOrder;
    auto* group = canvas->node->AddComponent<engine::CanvasGroup>();
    engine::Image* black = UI::Panel(UI::Fill(canvas->node, "Black"), engine::Color::Black(), 0.0f, false);
    black->raycastTarget = true;  // asleep, nothing can be tapped
    group->alpha = 0.0f;
    group->blocksRaycasts = false;
    canvas->node->SetActive(false);
    return group;
}

ActionCardsBuilt ActionCards::Build(engine::Scene& scene, Node* cardsParent, const ActionsContent& content,
                                    const Services& services) {
    ActionCardsBuilt built;
    Node* list = cardsParent ? cardsParent->CreateChild("ActionList") : scene.CreateNode("ActionList");
    list->rect.SetAnchors({0, 1}, {1, 1});
    list->rect.pivot = {0.5f, 1};
    list->rect.anchoredPosition = {0, 0};
    list->rect.sizeDelta = {0, 0};
    auto* layout = list->AddComponent<engine::VerticalLayout>();
    layout->spacing = kSpacing;
    layout->controlChildWidth = true;
    layout->controlChildHeight = false;
    layout->fitHeight = true;
    layout->padding = {24.0f, 24.0f, 12.0f, 24.0f};
    built.manager = list->AddComponent<LocationActionManager>();
    built.manager->statueManager = services.statueManager;
    built.manager->scrollContentRect = services.scrollContent;

    std::vector<LocationAction*> sleepActions;
    std::vector<LocationAction*> guarded;
    for (std::size_t i = 0; i < content.actions.size(); ++i) {
        const ActionCardData& data = content.actions[i];
        LocationAction* a = BuildCard(list, data, content, services.compact);
        a->index = static_cast<int>(i);
        a->statueManager = services.statueManager;
        a->node->SetActive(false);  // the map shows the cards of the player's place
        built.actions.push_back(a);
        built.ids.push_back(data.id);
        built.placeActions[data.place].push_back(a->index);

        const auto place = content.places.find(data.place);
        const PlaceHours* hours = data.ownHours ? &data.hours : place != content.places.end() ? &place->second : nullptr;
        if (hours && hours->Limits()) {
            auto* limit = a->node->AddComponent<LocationTimeLimitAndRain>();
            if (hours->hasHours) {
                limit->OpenTime = hours->open;
                limit->CloseTime = hours->close;
                limit->IsOverDay = hours->overDay;
            } else {
                // Round the clock: across midnight from 0:00 to 0:00 is never closed.
                limit->OpenTime = {0, 0};
                limit->CloseTime = {0, 0};
                limit->IsOverDay = true;
            }
            limit->refuseMessage = hours->beforeOpen;
            limit->refuseAfterClose = hours->afterClose;
            limit->button = a->backbutton;
            built.timeLimits.push_back(limit);
            if (hours->closeByRain) built.rainCloseList.push_back(limit);
        }

        if (!data.startSound.empty()) {
            auto* sfx = a->node->AddComponent<ActionStartSFX>();
            sfx->action = a;
            sfx->sfxName = data.startSound;
        }
        // A cooled room at a place that is already one would take the weather away twice.
        if (data.airConditioned && !IsCooledPlace(services.pointNavigation, data.place)) {
            a->weatherShutOut = services.weather;
        }
        if (data.sleep) sleepActions.push_back(a);
        if (data.guardBedtime) guarded.push_back(a);
    }

    built.blackOut = BuildBlackOut(scene);
    Node* schedule = scene.CreateNode("SleepSchedule");
    built.bioClock = schedule->AddComponent<PlayerBioClock>();
    built.bioClock->NextForceSleepTime = content.firstBedtime;
    built.bioClock->Actions = sleepActions;
    built.bioClock->UnSleepActions = guarded;
    built.bioClock->statueManager = services.statueManager;
    built.bioClock->SleepCost = content.SleepCost;
    built.bioClock->FourStatues = content.forcedSleep;
    built.bioClock->TimeColor = content.timeColor;
    built.bioClock->canvasObj = built.blackOut->node;
    built.bioClock->cg = built.blackOut;
    built.bioClock->AutoSave = services.autoSave;

    const int loungeSleep = content.IndexOf(content.loungeSleepAction);
    const int loungeWork = content.IndexOf(content.loungeWorkAction);
    if (loungeSleep >= 0 && loungeWork >= 0) {
        built.staffLounge = scene.CreateNode("StaffLounge")->AddComponent<MfcSleep>();
        built.staffLounge->sleepAction = built.actions[static_cast<std::size_t>(loungeSleep)];
        built.staffLounge->workAction = built.actions[static_cast<std::size_t>(loungeWork)];
        built.staffLounge->MoneyThreshold = content.MoneyThreshold;
        built.staffLounge->pointNavigation = services.pointNavigation;
    }

    const int date = content.IndexOf(content.dateAction);
    if (date >= 0) {
        built.dateEnd = scene.CreateNode("DateEnd")->AddComponent<DateEnd>();
        built.dateEnd->gameEnd = services.gameEnd;
        built.dateEnd->dateAction = built.actions[static_cast<std::size_t>(date)];
    }
    return built;
}

}  // namespace game
