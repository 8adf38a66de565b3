// game/world/ActionsContent.h — the place actions as content/actions.json describes them:
// every card with its numbers and texts, the opening hours of the places, the staff
// lounge, the date and the sleep schedule.
//
// The file is outside input. Load checks it against Rules() first. Reading never fails: an entry without a usable id, place,
// name or duration is left out, any other bad member falls back to its default, a broken
// cross-reference switches its feature off, and every such problem is one line naming the
// file and the entry. A file that cannot be read or parsed gives the built-in minimum (a
// bed and hot water at the map's start place), so the game always starts.
//
// The places a card may name are the map's: the reader is handed the ids of
// content/map.json, so a new place is one entry there and its cards here.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/ContentSchema.h"
#include "game/state/ClockTime.h"
#include "game/state/FourStatuses.h"
#include "game/state/TimeSchedule.h"

namespace game {

struct MapContent;

// Opening hours and rain closure of a place (or of one card that keeps its own hours).
struct PlaceHours {
    bool hasHours = false;  // without hours the place is open round the clock
    TimeSchedule open;
    TimeSchedule close;
    bool overDay = false;  // opens in the evening, closes the next morning
    // The first part of a refusal, before the opening time is named: one for a tap while
    // the place is still to open, one for a tap after it has shut for the day.
    std::string beforeOpen;
    std::string afterClose;
    bool closeByRain = false;
    bool Limits() const { return hasHours || closeByRain; }
};

// One card as the content describes it.
struct ActionCardData {
    std::string id;     // English PascalCase; the card's node is "Card_<id>"
    std::string place;  // the map's place id
    std::string name;
    std::string detail;
    std::string icon;   // atlas sprite shown on the collapsed card
    TimeSchedule duration{1, 0};
    TimeSchedule cooldown;
    FourStatuses change;  // Money: a cost is positive, income negative
    float plusBasicHotness = 0.0f;
    float plusMaxHotness = 0.0f;
    // Runs in a cooled room that shuts the day's weather out, at a place that does not.
    bool airConditioned = false;
    bool stall = false;  // a street stall with a random income
    float minMoney = 0.0f;
    float maxMoney = 0.0f;
    bool sleep = false;         // a sleep action of the sleep schedule
    bool guardBedtime = true;   // refused when it would run into the bedtime
    std::string startSound;     // a named sound effect played when it starts; "" for none
    bool locked = false;        // starts unavailable (the staff lounge; cards that items.json unlocks)
    bool ownHours = false;      // `hours` replaces the place's hours for this card
    PlaceHours hours;
};

struct ActionsContent {
    std::vector<ActionCardData> actions;  // position = action number
    std::map<std::string, PlaceHours> places;

    // The staff lounge: which card it unlocks, whose earnings count, and how much.
    std::string loungeSleepAction;
    std::string loungeWorkAction;
    float MoneyThreshold = 300.0f;
    std::string dateAction;

    // The sleep schedule.
    ClockTime firstBedtime{1, 2, 0};
    TimeSchedule SleepCost{6, 0};
    FourStatuses forcedSleep{0.0f, 0.0f, 40.0f, -15.0f};

    // Card colours: the marks (one pair for the temperature, energy and water marks, so
    // it must read right for all three: up and down, not good and bad), the duration and
    // the price (the last two are also the colours of times and amounts in notices).
    engine::Color pluscolor = engine::Color::Hex(0xC2410C);
    engine::Color minuscolor = engine::Color::Hex(0x1D5FBF);
    engine::Color timeColor = engine::Color::Hex(0x1F6FA8);
    engine::Color priceColor = engine::Color::Hex(0xA85A00);

    static constexpr const char* kFile = "actions.json";

    // The action number of a card id, or -1.
    int IndexOf(std::string_view id) const;

    // A bed and hot water at `home`: what a game gets when the file is unusable.
    static ActionsContent BuiltIn(const std::string& home);

    // Every member of actions.json, required or with its default (docs/content.md).
    static const ContentSchema& Rules();

    // Reads <contentDir>/actions.json against its rules and the city's places (the built-in cards go to
    // its start place); every problem is one line naming file and entry.
    static ActionsContent Load(const std::string& contentDir, std::vector<std::string>& problems,
                               const MapContent& city);
    // The same from text, for tests: `placeIds` are the places a card may name, `home`
    // is where the built-in cards go; `file` names the source in problems.
    static ActionsContent Parse(const std::string& text, const std::string& file, std::vector<std::string>& problems,
                                const std::vector<std::string>& placeIds, const std::string& home);
    // The same for a document already parsed (a JSON object).
    static ActionsContent Read(const nlohmann::json& doc, const std::string& file, std::vector<std::string>& problems,
                               const std::vector<std::string>& placeIds, const std::string& home);
};

}  // namespace game
