#include "game/scene/ActionCards.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/VerticalLayout.h"
#include "game/persistence/SaveButton.h"
#include "game/world/DateEnd.h"
#include "game/world/PlayerBioClock.h"
#include "game/ui/ConfirmPanel.h"
#include "game/ui/UiFactory.h"
#include "game/world/ActionStartSFX.h"
#include "game/world/LocationAction.h"
#include "game/world/LocationActionManager.h"
#include "game/world/OpeningHours.h"
#include "game/world/StaffLounge.h"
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
// The narrow card's marks: the smallest sizes the type scale allows.
constexpr float kCompactCaptionSize = 20.0f;
constexpr float kCompactMarkSize = 20.0f;

// Places a child from its parent's top-left corner, `width` wide or, with a width of zero
// or less, stretched to `width` short of the parent's right edge.
void FromTopLeft(Node* n, Vector2 pos, float width, float height) {
    const Spot spot = width > 0.0f ? Spot::At({0, 1}, pos, {width, height}) : Spot::Across(pos, height, -width);
    spot.ApplyTo(n->rect);
}

// Places a child as UiFactory::Box does: anchored and pivoted at `anchor`.
void Put(Node* n, Vector2 anchor, Vector2 pos, Vector2 size) { Spot::At(anchor, pos, size).ApplyTo(n->rect); }

const char* const kMarkNames[3] = {"HotMark", "EnergyMark", "WaterMark"};

// The row of the three marks ("体温 ++  体力 /  水分 --"): each caption and its strokes as
// wide as they are, one after another from the row's left, so that a long mark ("卌卌卌+")
// pushes the next along rather than running under it. The place action sets the marks'
// texts in its start step, which runs before this one (the action is made first), and
// they do not change after; the row is placed then, and again only when the card is laid
// out for another shape.
class MarksRow final : public engine::Component {
public:
    engine::Label* labels[6] = {};  // caption, mark, caption, mark, caption, mark
    float captionGap = 4.0f;
    float groupGap = 12.0f;

    void Start() override { Place(); }

    void Place() {
        float x = 0.0f;
        for (int i = 0; i < 6; ++i) {
            engine::Label* label = labels[i];
            if (!label) continue;
            const float width = label->PreferredSize(engine::LayoutGroup::kUnbounded).x + 2.0f;
            label->node->rect.anchoredPosition.x = x;
            label->node->rect.sizeDelta.x = width;
            x += width + (i % 2 == 0 ? captionGap : groupGap);
        }
    }
};

// The marks row: the group a card hides when it expands, and its six labels.
Node* BuildMarks(Node* card, engine::Label* (&marks)[3]) {
    Node* row = card->CreateChild("Marks");
    auto* place = row->AddComponent<MarksRow>();
    static const char* const kCaptions[3] = {"体温", "体力", "水分"};
    for (int i = 0; i < 3; ++i) {
        const std::string name = kMarkNames[i];
        auto* caption = UI::Text(row->CreateChild(name + "Caption"), kCaptions[i], palette::kSmallSize, palette::kText,
                                 false, engine::TextAlignment::MiddleLeft);
        caption->wrapping = false;
        auto* mark = UI::Line(row->CreateChild(name), "", palette::kBodySize, palette::kText,
                              engine::TextAlignment::MiddleLeft);
        place->labels[2 * i] = caption;
        place->labels[2 * i + 1] = mark;
        marks[i] = mark;
    }
    return row;
}

void LayMarks(Node* row, Vector2 topLeft, float width, float height, bool compact) {
    FromTopLeft(row, topLeft, width, height);
    auto* place = row->GetComponent<MarksRow>();
    place->captionGap = compact ? 4.0f : 6.0f;
    place->groupGap = compact ? 12.0f : 24.0f;
    for (int i = 0; i < 6; ++i) {
        engine::Label* label = place->labels[i];
        if (!label) continue;
        Put(label->node, {0, 0.5f}, {0, 0}, {40, height});
        const bool caption = i % 2 == 0;
        label->fontSize = compact ? (caption ? kCompactCaptionSize : kCompactMarkSize)
                                  : (caption ? palette::kSmallSize : palette::kBodySize);
    }
    place->Place();
}

// The parts of a card whose places differ between the two layouts.
struct CardParts {
    Node* name = nullptr;
    Node* property = nullptr;
    Node* time = nullptr;
    Node* price = nullptr;
    Node* marksRow = nullptr;
    engine::Label* marks[3] = {};
    Node* detail = nullptr;
};

CardParts MakeParts(Node* card) {
    CardParts p;
    p.name = card->CreateChild("Name");
    p.property = card->CreateChild("Property");
    p.time = card->CreateChild("Time");
    p.price = card->CreateChild("Price");
    p.marksRow = BuildMarks(card, p.marks);
    p.detail = card->CreateChild("Detail");
    return p;
}

// Wide: name and icon (or the two buttons) on top; duration, price and the marks on one
// row below, the marks at the right; the description takes that row when expanded.
void LayWide(Node* card) {
    card->rect.sizeDelta = {1100.0f, ActionCards::kWideCardHeight};
    FromTopLeft(card->FindChild("Name"), {28, -16}, -372, 52);
    Put(card->FindChild("Property"), {1, 1}, {-24, -12}, {72, 72});
    FromTopLeft(card->FindChild("Time"), {28, -86}, 170, 40);
    FromTopLeft(card->FindChild("Price"), {206, -86}, 140, 40);
    LayMarks(card->FindChild("Marks"), {360, -86}, -24, 40, false);
    FromTopLeft(card->FindChild("Detail"), {28, -80}, -28, 64);
    Put(card->FindChild("ConfirmButton"), {1, 1}, {-194, -16}, {150, 60});
    Put(card->FindChild("CancelButton"), {1, 1}, {-28, -16}, {150, 60});
}

// Compact: three tight rows (name, time and price, marks), so that an upright phone shows
// a place's name and two whole cards under the map's bar; the buttons at the bottom right
// under the two lines of the description.
void LayCompact(Node* card) {
    card->rect.sizeDelta = {420.0f, ActionCards::kCompactCardHeight};
    FromTopLeft(card->FindChild("Name"), {24, -10}, -96, 48);
    Put(card->FindChild("Property"), {1, 1}, {-20, -10}, {60, 60});
    FromTopLeft(card->FindChild("Time"), {24, -64}, 150, 36);
    FromTopLeft(card->FindChild("Price"), {180, -64}, -20, 36);
    LayMarks(card->FindChild("Marks"), {24, -112}, -20, 36, true);
    FromTopLeft(card->FindChild("Detail"), {24, -58}, -24, 62);
    Put(card->FindChild("ConfirmButton"), {1, 0}, {-172, 8}, {140, 42});
    Put(card->FindChild("CancelButton"), {1, 0}, {-20, 8}, {140, 42});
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

    // The track shows what a running card has used up; the card itself is the button.
    engine::Button* button = UI::CardButton(card, kTrackColor, palette::kCornerRadius).button;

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

    const CardParts p = MakeParts(card);
    auto* name = UI::Line(p.name, data.name, palette::kTitleSize, palette::kText, engine::TextAlignment::MiddleLeft);
    if (!data.icon.empty()) UI::Picture(p.property, data.icon);
    auto* time = UI::Line(p.time, "", palette::kBodySize, looks.timeColor, engine::TextAlignment::MiddleLeft);
    auto* price = UI::Line(p.price, "", palette::kBodySize, looks.priceColor, engine::TextAlignment::MiddleLeft);
    auto* detail = UI::Text(p.detail, data.detail, palette::kBodySize, palette::kText, false,
                            engine::TextAlignment::TopLeft);
    // The card asks on itself: the kit's 确认 and 取消, which LayCard places.
    const ConfirmPanel answers = ConfirmPanel::Answers(card, ConfirmLook{});

    a->Offer(data, looks);
    a->Show({.name = name,
             .time = time,
             .price = price,
             .detail = detail,
             .hot = p.marks[0],
             .energy = p.marks[1],
             .water = p.marks[2],
             .property = p.property,
             .button = button,
             .back = back,
             .yes = answers.yes,
             .no = answers.no});
    // Collapsed until tapped.
    p.detail->SetActive(false);
    answers.yes->node->SetActive(false);
    answers.no->node->SetActive(false);
    LayCard(card, compact);
    return a;
}

void ActionCards::LayCard(Node* card, bool compact) {
    if (compact) {
        LayCompact(card);
    } else {
        LayWide(card);
    }
    // The buttons are pills of their height.
    for (const char* button : {"ConfirmButton", "CancelButton"}) {
        Node* n = card->FindChild(button);
        if (auto* pill = n->GetComponent<engine::Image>()) pill->cornerRadius = n->rect.sizeDelta.y * 0.5f;
    }
    // A narrow card gives its description two short lines above the buttons.
    if (engine::Label* detail = card->FindChild("Detail")->GetComponent<engine::Label>()) {
        detail->fontSize = compact ? palette::kSmallSize : palette::kBodySize;
    }
}

void ActionCards::Place(const ActionCardsBuilt& built, bool compact) {
    for (LocationAction* a : built.actions) LayCard(a->node, compact);
    if (built.manager) {
        if (engine::LayoutGroup* list = engine::LayoutGroup::On(built.manager->node)) list->Rebuild();
    }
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
    built.manager->statusManager = services.statusManager;
    built.manager->scrollContentRect = services.scrollContent;

    std::vector<LocationAction*> sleepActions;
    std::vector<LocationAction*> guarded;
    for (std::size_t i = 0; i < content.actions.size(); ++i) {
        const ActionCardData& data = content.actions[i];
        LocationAction* a = BuildCard(list, data, content, services.compact);
        a->index = static_cast<int>(i);
        a->statusManager = services.statusManager;
        a->node->SetActive(false);  // the map shows the cards of the player's place
        built.actions.push_back(a);
        built.ids.push_back(data.id);
        built.placeActions[data.place].push_back(a->index);

        const auto place = content.places.find(data.place);
        const PlaceHours* hours = data.ownHours ? &data.hours : place != content.places.end() ? &place->second : nullptr;
        if (hours && hours->Limits()) {
            auto* limit = a->node->AddComponent<OpeningHours>();
            limit->Keep(*hours, a->backbutton);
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
    built.bioClock->state = services.state;  // before Tune: the bedtime lives in the state
    built.bioClock->Tune(content);
    built.bioClock->Dim(built.blackOut);
    built.bioClock->Actions = sleepActions;
    built.bioClock->UnSleepActions = guarded;
    built.bioClock->statusManager = services.statusManager;
    if (SaveButton* slot = services.autoSave) built.bioClock->AutoSave = [slot] { slot->LetSaveManagerSaveData(); };

    const int loungeSleep = content.IndexOf(content.loungeSleepAction);
    const int loungeWork = content.IndexOf(content.loungeWorkAction);
    if (loungeSleep >= 0 && loungeWork >= 0) {
        built.staffLounge = scene.CreateNode("StaffLounge")->AddComponent<StaffLounge>();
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
