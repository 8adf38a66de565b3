// game/scene/ActionCards.h — the place actions of content/actions.json: reading them, the
// card template, and building every card with the rules that belong to it (opening
// hours, rain closures, start sounds, the sleep schedule, the staff lounge and the date
// ending).
//
// The file is outside input. Reading never fails: an entry without a usable id, place,
// name or duration is left out, any other bad member falls back to its default, a broken
// cross-reference switches its feature off, and every such problem is one line naming the
// file and the entry. A file that cannot be read or parsed gives the built-in minimum (a
// bed and hot water at home), so the game always starts.
//
// How the scene builder uses it:
//
//     std::vector<std::string> problems;
//     const ActionsContent content = ActionsContent::Load(contentDir, problems, placeIds);
//     ActionCards::Services services{statueManager, gameEnd, pointNavigation, autoSaveSlot,
//                                    &travelScrollContent->rect, portrait};
//     ActionCardsBuilt built = ActionCards::Build(scene, cardsParent, content, services);
//     for (WayPoint& p : map->wayPoints) p.ActionList = built.ActionsAt(p.id);
//     weather->RainCloseList = built.rainCloseList;
//     map->locationAM = built.manager;
//
// A loaded game copies its record into built.bioClock->NextForceSleepTime,
// built.staffLounge->moneySum and built.dateEnd->dateSum before the scene begins.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/ClockTime.h"
#include "game/core/FourStatues.h"
#include "game/core/TimeSchedule.h"
#include "game/ui/SortOrder.h"

namespace engine {
class CanvasGroup;
class Node;
class RectTransform;
class Scene;
}  // namespace engine

namespace game {

class DateEnd;
class GameEnd;
class LocationAction;
class LocationActionManager;
class LocationTimeLimitAndRain;
class MfcSleep;
class PlayerBioClock;
class PointNavigation;
class SaveButton;
class StatueManager;

// Opening hours and rain closure of a place (or of one card that keeps its own hours).
struct PlaceHours {
    bool hasHours = false;  // without hours the place is open round the clock
    TimeSchedule open;
    TimeSchedule close;
    bool overDay = false;  // opens in the evening, closes the next morning
    std::string refuse;    // first part of the refusal; the opening time follows it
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
    FourStatues change;  // Money: a cost is positive, income negative
    float plusBasicHotness = 0.0f;
    float plusMaxHotness = 0.0f;
    bool stall = false;  // a street stall with a random income
    float minMoney = 0.0f;
    float maxMoney = 0.0f;
    bool sleep = false;         // a sleep action of the sleep schedule
    bool guardBedtime = true;   // refused when it would run into the bedtime
    std::string sound;          // "", "bath", "drink" or "meal"
    bool locked = false;        // starts unavailable (the staff lounge, item actions)
    int needsItem = -1;         // the durable item whose ownership makes it available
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
    FourStatues forcedSleep{0.0f, 0.0f, 40.0f, -15.0f};

    // Card colours: marks, the duration and the price (the last two are also the colours
    // of times and amounts in notices).
    engine::Color pluscolor = engine::Color::Hex(0x178350);
    engine::Color minuscolor = engine::Color::Hex(0xB01C08);
    engine::Color timeColor = engine::Color::Hex(0x1F6FA8);
    engine::Color priceColor = engine::Color::Hex(0xA85A00);

    // The action number of a card id, or -1.
    int IndexOf(std::string_view id) const;

    // The map's places, for checking the content against when no list is given.
    static const std::vector<std::string>& DefaultPlaceIds();
    // A bed and hot water at home: what a game gets when the file is unusable.
    static ActionsContent BuiltIn();

    // Reads <contentDir>/actions.json; every problem is one line naming file and entry.
    static ActionsContent Load(const std::string& contentDir, std::vector<std::string>& problems,
                               const std::vector<std::string>& placeIds = DefaultPlaceIds());
    // The same from text, for tests; `file` names the source in problems.
    static ActionsContent Parse(const std::string& text, const std::string& file,
                                std::vector<std::string>& problems,
                                const std::vector<std::string>& placeIds = DefaultPlaceIds());
};

// What Build made, for the builder to hand to the map, the weather and the item registry.
struct ActionCardsBuilt {
    LocationActionManager* manager = nullptr;
    std::vector<LocationAction*> actions;  // by action number
    std::vector<std::string> ids;          // the content id of each, by action number
    std::map<std::string, std::vector<int>> placeActions;  // place id -> action numbers
    std::vector<LocationTimeLimitAndRain*> timeLimits;
    std::vector<LocationTimeLimitAndRain*> rainCloseList;  // for the weather
    std::map<int, LocationAction*> itemActions;            // item id -> the action it unlocks
    PlayerBioClock* bioClock = nullptr;
    MfcSleep* staffLounge = nullptr;  // null when the content names no lounge
    DateEnd* dateEnd = nullptr;       // null when the content names no date
    engine::CanvasGroup* blackOut = nullptr;

    // The action numbers offered at a place (empty for an unknown place).
    std::vector<int> ActionsAt(const std::string& placeId) const;
    // The card with a content id, or null.
    LocationAction* Find(std::string_view id) const;
};

class ActionCards {
public:
    // What the cards talk to. The map and the autosave slot may be null.
    struct Services {
        StatueManager* statueManager = nullptr;
        GameEnd* gameEnd = nullptr;
        PointNavigation* pointNavigation = nullptr;
        SaveButton* autoSave = nullptr;
        engine::RectTransform* scrollContent = nullptr;  // the travel panel's scroll content
        // Narrow cards (the travel panel inside an upright phone, about 400 pixels wide):
        // the marks share the width and the confirm buttons go under the description.
        bool compact = false;
    };

    // Card heights in canvas pixels; the width follows the list. A wide card keeps its
    // duration, price and marks on one row and needs about 950 pixels.
    static constexpr float kWideCardHeight = 156.0f;
    static constexpr float kCompactCardHeight = 212.0f;
    static constexpr float kSpacing = 18.0f;
    static constexpr int kBlackOutSortOrder = sortOrder::kBlackOut;  // under the faint and ending screens

    // Makes the list ("ActionList", with the manager and a vertical layout) under
    // cardsParent, one hidden card per action, the place rules, the start sounds, the
    // sleep schedule ("SleepSchedule" with its "BlackOut" overlay), the staff lounge
    // ("StaffLounge") and the date ending ("DateEnd").
    static ActionCardsBuilt Build(engine::Scene& scene, engine::Node* cardsParent, const ActionsContent& content,
                                  const Services& services);

    // The card template: a fresh card subtree under parent, a StallAction for a stall.
    // Node names: Card_<id> (the card; tap to expand), and below it Back, Name, Property,
    // Time, Price, HotMark/Mark, EnergyMark/Mark, WaterMark/Mark, Detail, ConfirmButton,
    // CancelButton.
    static LocationAction* BuildCard(engine::Node* parent, const ActionCardData& data, const ActionsContent& looks,
                                     bool compact = false);

    // The full-screen black overlay of a forced sleep, hidden.
    static engine::CanvasGroup* BuildBlackOut(engine::Scene& scene);
};

}  // namespace game
