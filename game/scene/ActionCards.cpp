#include "game/scene/ActionCards.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/DataFiles.h"
#include "engine/core/JsonReader.h"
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
#include "game/world/BathSFX.h"
#include "game/world/DrinkHotWaterSFx.h"
#include "game/world/EatMealSFX.h"
#include "game/world/LocationAction.h"
#include "game/world/LocationActionManager.h"
#include "game/world/LocationTimeLimitAndRain.h"
#include "game/world/MfcSleep.h"
#include "game/world/StallAction.h"

namespace game {

namespace {

using engine::JsonReader;
using engine::Node;
using engine::Vector2;
using UI = UiFactory;

// Limits a card may take; outside them a number is a typing slip, not a design.
constexpr int kMaxDurationMinutes = 24 * 60;
constexpr int kMaxCooldownMinutes = 72 * 60;
constexpr float kMaxMoney = 5000.0f;
constexpr float kMaxBody = 100.0f;
constexpr float kMaxOffset = 20.0f;
constexpr std::size_t kMinNameLength = 2;
constexpr std::size_t kMaxNameLength = 6;

std::size_t CodePoints(const std::string& text) {
    std::size_t n = 0;
    for (const unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

std::string FirstCodePoints(const std::string& text, std::size_t count) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (n == count) return text.substr(0, i);
            ++n;
        }
    }
    return text;
}

bool IsPascalId(const std::string& id) {
    if (id.empty() || !std::isupper(static_cast<unsigned char>(id[0]))) return false;
    return std::all_of(id.begin(), id.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Collects problems with the file and entry in front.
struct Problems {
    std::vector<std::string>& out;
    std::string file;

    void Add(const std::string& where, const std::string& text) const {
        out.push_back(file + ": " + where + ": " + text);
    }
    // What a reader found wrong inside an entry, each naming the entry.
    void Take(const JsonReader& r, const std::string& where) const {
        for (const std::string& p : r.Problems()) Add(where, p);
    }
};

// {"hours", "minutes"} within limits; false (and the value left alone) otherwise.
bool ReadSchedule(JsonReader& r, std::string_view key, TimeSchedule& out, int maxMinutes) {
    bool ok = false;
    r.Object(key, [&](JsonReader& t) {
        TimeSchedule v = out;
        const bool hasHours = t.Has("hours");
        const bool hasMinutes = t.Has("minutes");
        if (hasHours) t.Read("hours", v.hours, 0, 72);
        if (hasMinutes) t.Read("minutes", v.minutes, 0, 59);
        if (!hasHours && !hasMinutes) return;
        if (v.TransToMinutes() > maxMinutes) return;
        out = v;
        ok = true;
    });
    return ok;
}

void ReadStatues(JsonReader& r, std::string_view key, FourStatues& out) {
    r.Object(key, [&](JsonReader& s) {
        s.Read("Money", out.Money, -kMaxMoney, kMaxMoney);
        s.Read("Hotness", out.Hotness, -kMaxBody, kMaxBody);
        s.Read("Energy", out.Energy, -kMaxBody, kMaxBody);
        s.Read("Water", out.Water, -kMaxBody, kMaxBody);
    });
}

void ReadColor(JsonReader& r, std::string_view key, engine::Color& out, const Problems& p, const std::string& where) {
    std::string text;
    if (!r.Read(key, text)) return;
    if (const auto c = engine::Color::Parse(text)) {
        out = *c;
    } else {
        p.Add(where, std::string(key) + ": \"" + text + "\" is not a colour like #RRGGBB; the default is used");
    }
}

// Opening hours: both ends or neither. A daytime period that opens and closes at the
// same minute would never open, so it is refused.
PlaceHours ReadHours(JsonReader& r, const Problems& p, const std::string& where) {
    PlaceHours h;
    const bool hasOpen = r.Has("open");
    const bool hasClose = r.Has("close");
    r.Read("overDay", h.overDay);
    r.Read("refuse", h.refuse);
    r.Read("closeByRain", h.closeByRain);
    if (hasOpen != hasClose) {
        p.Add(where, "opening hours need both \"open\" and \"close\"; open round the clock");
        return h;
    }
    if (!hasOpen) return h;
    const bool openOk = ReadSchedule(r, "open", h.open, 23 * 60 + 59);
    const bool closeOk = ReadSchedule(r, "close", h.close, 23 * 60 + 59);
    if (!openOk || !closeOk) {
        p.Add(where, "\"open\" and \"close\" must be times of day {\"hours\": 0..23, \"minutes\": 0..59}; open "
                     "round the clock");
        return h;
    }
    if (!h.overDay && h.open.TransToMinutes() >= h.close.TransToMinutes()) {
        p.Add(where, "opens at " + h.open.TransToString() + " and closes at " + h.close.TransToString() +
                         " on the same day, so it would never open; set \"overDay\" for hours across midnight. Open "
                         "round the clock");
        return h;
    }
    h.hasHours = true;
    return h;
}

// One entry; false when it cannot become a card at all.
bool ReadAction(const nlohmann::json& json, const std::string& where, const Problems& p,
                const std::vector<std::string>& placeIds, ActionCardData& a) {
    JsonReader r(json);
    if (!json.is_object()) {
        p.Add(where, "expected an object; entry left out");
        return false;
    }
    r.Read("id", a.id);
    const std::string named = where + (a.id.empty() ? "" : " \"" + a.id + "\"");
    if (!IsPascalId(a.id)) {
        p.Add(named, "\"id\" must be an English PascalCase name such as \"HomeSleep\"; entry left out");
        return false;
    }
    r.Read("place", a.place);
    if (std::find(placeIds.begin(), placeIds.end(), a.place) == placeIds.end()) {
        p.Add(named, "\"place\" \"" + a.place + "\" is not a place of the map; entry left out");
        return false;
    }
    r.Read("name", a.name);
    if (a.name.empty()) {
        p.Add(named, "\"name\" is missing; entry left out");
        return false;
    }
    if (!ReadSchedule(r, "duration", a.duration, kMaxDurationMinutes) || a.duration.TransToMinutes() < 1) {
        p.Add(named, "\"duration\" must be {\"hours\", \"minutes\"} from 1 minute to 24 hours; entry left out");
        return false;
    }
    const std::size_t length = CodePoints(a.name);
    if (length < kMinNameLength || length > kMaxNameLength) {
        p.Add(named, "\"name\" \"" + a.name + "\" should have 2 to 6 characters" +
                         (length > kMaxNameLength ? "; shortened" : ""));
        if (length > kMaxNameLength) a.name = FirstCodePoints(a.name, kMaxNameLength);
    }
    r.Read("detail", a.detail);
    if (a.detail.empty()) p.Add(named, "\"detail\" is missing; the card's description is empty");
    r.Read("icon", a.icon);
    if (r.Has("cooldown") && !ReadSchedule(r, "cooldown", a.cooldown, kMaxCooldownMinutes)) {
        p.Add(named, "\"cooldown\" must be {\"hours\", \"minutes\"} up to 72 hours; no cooldown");
    }
    ReadStatues(r, "change", a.change);
    r.Read("plusBasicHotness", a.plusBasicHotness, -kMaxOffset, kMaxOffset);
    r.Read("plusMaxHotness", a.plusMaxHotness, -kMaxOffset, kMaxOffset);
    r.Object("stall", [&](JsonReader& s) {
        a.stall = true;
        s.Read("minMoney", a.minMoney, -kMaxMoney, kMaxMoney);
        s.Read("maxMoney", a.maxMoney, -kMaxMoney, kMaxMoney);
        if (a.minMoney > a.maxMoney) {
            p.Add(named, "stall \"minMoney\" is above \"maxMoney\"; the two are swapped");
            std::swap(a.minMoney, a.maxMoney);
        }
    });
    r.Read("sleep", a.sleep);
    a.guardBedtime = !a.sleep;
    r.Read("guardBedtime", a.guardBedtime);
    if (a.sleep && a.guardBedtime) {
        p.Add(named, "a sleep action is never guarded against the bedtime; \"guardBedtime\" ignored");
        a.guardBedtime = false;
    }
    r.Read("sound", a.sound);
    if (!a.sound.empty() && a.sound != "bath" && a.sound != "drink" && a.sound != "meal") {
        p.Add(named, "\"sound\" \"" + a.sound + "\" is not one of \"bath\", \"drink\", \"meal\"; no start sound");
        a.sound.clear();
    }
    r.Read("locked", a.locked);
    if (r.Read("needsItem", a.needsItem, 0, 1000)) a.locked = true;
    r.Object("hours", [&](JsonReader& h) {
        a.hours = ReadHours(h, p, named + " hours");
        a.ownHours = true;
    });
    p.Take(r, named);
    return true;
}

void ParseInto(JsonReader& r, const Problems& p, const std::vector<std::string>& placeIds, ActionsContent& c) {
    r.Object("colors", [&](JsonReader& k) {
        ReadColor(k, "plus", c.pluscolor, p, "colors");
        ReadColor(k, "minus", c.minuscolor, p, "colors");
        ReadColor(k, "time", c.timeColor, p, "colors");
        ReadColor(k, "price", c.priceColor, p, "colors");
    });

    r.Object("places", [&](JsonReader& places) {
        for (const auto& [key, value] : places.Json().items()) {
            if (key.rfind('_', 0) == 0) continue;  // notes
            const std::string where = "places." + key;
            if (std::find(placeIds.begin(), placeIds.end(), key) == placeIds.end()) {
                p.Add(where, "not a place of the map; ignored");
                continue;
            }
            if (!value.is_object()) {
                p.Add(where, "expected an object; open round the clock");
                continue;
            }
            JsonReader h(value);
            c.places[key] = ReadHours(h, p, where);
            p.Take(h, where);
        }
    });

    const nlohmann::json& all = r.Json();
    const auto list = all.find("actions");
    if (list == all.end() || !list->is_array()) {
        p.Add("actions", "missing or not a list; no cards");
    } else {
        std::set<std::string> seen;
        for (std::size_t i = 0; i < list->size(); ++i) {
            ActionCardData a;
            const std::string where = "actions[" + std::to_string(i) + "]";
            if (!ReadAction((*list)[i], where, p, placeIds, a)) continue;
            if (!seen.insert(a.id).second) {
                p.Add(where, "id \"" + a.id + "\" is used twice; the second one is left out");
                continue;
            }
            c.actions.push_back(std::move(a));
        }
    }

    r.Object("staffLounge", [&](JsonReader& s) {
        s.Read("sleepAction", c.loungeSleepAction);
        s.Read("workAction", c.loungeWorkAction);
        s.Read("MoneyThreshold", c.MoneyThreshold, 0.0f, 100000.0f);
    });
    if (!c.loungeSleepAction.empty() || !c.loungeWorkAction.empty()) {
        const int sleep = c.IndexOf(c.loungeSleepAction);
        const int work = c.IndexOf(c.loungeWorkAction);
        if (sleep < 0 || work < 0 || sleep == work) {
            p.Add("staffLounge", "\"sleepAction\" and \"workAction\" must name two cards; no staff lounge");
            c.loungeSleepAction.clear();
            c.loungeWorkAction.clear();
        } else {
            // The lounge opens only through the work, whatever the entry says.
            c.actions[static_cast<std::size_t>(sleep)].locked = true;
        }
    }

    r.Read("dateAction", c.dateAction);
    if (!c.dateAction.empty() && c.IndexOf(c.dateAction) < 0) {
        p.Add("dateAction", "\"" + c.dateAction + "\" is not a card; no date ending");
        c.dateAction.clear();
    }

    r.Object("sleepSchedule", [&](JsonReader& s) {
        s.Object("firstBedtime", [&](JsonReader& t) {
            int d = c.firstBedtime.Days(), h = c.firstBedtime.Hours(), m = c.firstBedtime.Minutes();
            t.Read("_days", d, 0, 29);
            t.Read("_hours", h, 0, 23);
            t.Read("_minutes", m, 0, 59);
            c.firstBedtime = ClockTime(d, h, m);
        });
        if (s.Has("SleepCost") && (!ReadSchedule(s, "SleepCost", c.SleepCost, 24 * 60) || c.SleepCost.TransToMinutes() < 1)) {
            p.Add("sleepSchedule", "\"SleepCost\" must be 1 minute to 24 hours; 6 hours");
            c.SleepCost = {6, 0};
        }
        ReadStatues(s, "FourStatues", c.forcedSleep);
    });
    // The game starts at day 0, 5:00; a first bedtime at or before it would put the
    // player to sleep on the first step.
    if (c.firstBedtime.TransToMinutes() <= ClockTime(0, 5, 0).TransToMinutes()) {
        p.Add("sleepSchedule", "\"firstBedtime\" must lie after the start of the game (day 0, 5:00); day 1, 2:00");
        c.firstBedtime = ClockTime(1, 2, 0);
    }
    p.Take(r, "top level");
}

// Colours and sizes of the card; one place so every card looks alike.
constexpr engine::Color kTrackColor{1.0f, 1.0f, 1.0f, 0.5f};
constexpr engine::Color kCancelColor = engine::Color::Hex(0x5C6378);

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

// One mark with its caption ("体温 ++"), in a group that expanding hides.
engine::Label* MarkGroup(Node* group, const char* caption) {
    auto* text = UI::Text(UI::Box(group, "Caption", {0, 0.5f}, {0, 0}, {52, 40}), caption, palette::kSmallSize,
                          palette::kText, false, engine::TextAlignment::MiddleLeft);
    text->wrapping = false;
    auto* mark = UI::Text(UI::Box(group, "Mark", {0, 0.5f}, {56, 0}, {108, 40}), "", palette::kBodySize,
                          palette::kText, true, engine::TextAlignment::MiddleLeft);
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
    for (int i = 0; i < 3; ++i) {
        Node* n = card->CreateChild(kMarkNames[i]);
        const float third = static_cast<float>(i) / 3.0f;
        n->rect.SetAnchors({third, 1}, {third + 1.0f / 3.0f, 1});
        n->rect.pivot = {0, 1};
        n->rect.anchoredPosition = {i == 0 ? 24.0f : 0.0f, -150};
        n->rect.sizeDelta = {i == 0 ? -24.0f : i == 2 ? -20.0f : 0.0f, 40};
        p.marks[i] = n;
    }
    p.detail = FromTopLeft(card, "Detail", {24, -74}, -24, 70);
    p.yes = UI::Box(card, "ConfirmButton", {1, 0}, {-172, 10}, {140, 50});
    p.no = UI::Box(card, "CancelButton", {1, 0}, {-20, 10}, {140, 50});
    return p;
}

}  // namespace

// ------------------------------------------------------------------ content

int ActionsContent::IndexOf(std::string_view id) const {
    if (id.empty()) return -1;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

const std::vector<std::string>& ActionsContent::DefaultPlaceIds() {
    static const std::vector<std::string> ids{"home", "store", "fastfood", "bath", "library",
                                              "mall", "site", "nightmarket", "park", "cafe"};
    return ids;
}

ActionsContent ActionsContent::BuiltIn() {
    ActionsContent c;
    ActionCardData bed;
    bed.id = "HomeSleep";
    bed.place = "home";
    bed.name = "睡觉";
    bed.detail = "阁楼闷得像蒸笼，但床总归是床。";
    bed.icon = "icon_sleep";
    bed.duration = {8, 0};
    bed.cooldown = {12, 0};
    bed.change = {0.0f, 0.0f, 70.0f, -12.0f};
    bed.sleep = true;
    bed.guardBedtime = false;
    c.actions.push_back(bed);
    ActionCardData water;
    water.id = "HomeHotWater";
    water.place = "home";
    water.name = "喝热水";
    water.detail = "多喝热水，包治百病。";
    water.icon = "icon_hot_water";
    water.duration = {0, 10};
    water.cooldown = {0, 30};
    water.change = {0.0f, 1.0f, 0.0f, 25.0f};
    water.sound = "drink";
    c.actions.push_back(water);
    return c;
}

ActionsContent ActionsContent::Load(const std::string& contentDir, std::vector<std::string>& problems,
                                    const std::vector<std::string>& placeIds) {
    const auto text = engine::DataFiles::ReadContent(contentDir, "actions.json", "only the built-in bed and hot water",
                                                     problems);
    return text ? Parse(*text, "actions.json", problems, placeIds) : BuiltIn();
}

ActionsContent ActionsContent::Parse(const std::string& text, const std::string& file,
                                     std::vector<std::string>& problems, const std::vector<std::string>& placeIds) {
    JsonReader r = JsonReader::Parse(text);
    if (!r.Ok()) {
        problems.push_back(file + ": " + r.Error() + "; only the built-in bed and hot water");
        return BuiltIn();
    }
    ActionsContent c;
    const Problems p{problems, file};
    ParseInto(r, p, placeIds, c);
    if (c.actions.empty()) {
        problems.push_back(file + ": no usable card; only the built-in bed and hot water");
        ActionsContent fallback = BuiltIn();
        fallback.pluscolor = c.pluscolor;
        fallback.minuscolor = c.minuscolor;
        fallback.timeColor = c.timeColor;
        fallback.priceColor = c.priceColor;
        return fallback;
    }
    return c;
}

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
    engine::Label* hot = MarkGroup(p.marks[0], "体温");
    engine::Label* energy = MarkGroup(p.marks[1], "体力");
    engine::Label* water = MarkGroup(p.marks[2], "水分");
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
            limit->refuseMessage = hours->refuse;
            limit->button = a->backbutton;
            built.timeLimits.push_back(limit);
            if (hours->closeByRain) built.rainCloseList.push_back(limit);
        }

        if (data.sound == "bath") a->node->AddComponent<BathSFX>()->bathAction = a;
        if (data.sound == "drink") a->node->AddComponent<DrinkHotWaterSFx>()->hotWaterAction = a;
        if (data.sound == "meal") a->node->AddComponent<EatMealSFX>()->hotWaterAction = a;
        if (data.needsItem >= 0) built.itemActions[data.needsItem] = a;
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
