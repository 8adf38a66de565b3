// game/scene/ActionCards.h — the card template, and building every card of
// content/actions.json (read by game/world/ActionsContent) with the rules that belong to
// it: opening hours, rain closures, cooled rooms, start sounds, the sleep schedule, the
// staff lounge and the date ending.
//
// How the scene builder uses it:
//
//     std::vector<std::string> problems;
//     const ActionsContent content = ActionsContent::Load(contentDir, problems, city);
//     ActionCards::Services services{statusManager, gameEnd, pointNavigation, autoSaveSlot,
//                                    &travelScrollContent->rect, weather, portrait};
//     ActionCardsBuilt built = ActionCards::Build(scene, cardsParent, content, services);
//     for (WayPoint& p : map->wayPoints) p.ActionList = built.ActionsAt(p.id);
//     weather->RainCloseList = built.rainCloseList;
//     map->locationAM = built.manager;
//
// A loaded game copies its record into built.bioClock->NextForceSleepTime(),
// built.staffLounge->MoneySum() and built.dateEnd->DateSum() before the scene begins.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/ui/SortOrder.h"
#include "game/world/ActionsContent.h"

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
class OpeningHours;
class StaffLounge;
class PlayerBioClock;
class PointNavigation;
class SaveButton;
class WeatherSystem;
class StatusManager;
struct GameState;

// What Build made, for the builder to hand to the map, the weather and the item registry.
struct ActionCardsBuilt {
    LocationActionManager* manager = nullptr;
    std::vector<LocationAction*> actions;  // by action number
    std::vector<std::string> ids;          // the content id of each, by action number
    std::map<std::string, std::vector<int>> placeActions;  // place id -> action numbers
    std::vector<OpeningHours*> timeLimits;
    std::vector<OpeningHours*> rainCloseList;  // for the weather
    PlayerBioClock* bioClock = nullptr;
    StaffLounge* staffLounge = nullptr;  // null when the content names no lounge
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
        StatusManager* statusManager = nullptr;
        GameEnd* gameEnd = nullptr;
        PointNavigation* pointNavigation = nullptr;
        SaveButton* autoSave = nullptr;
        engine::RectTransform* scrollContent = nullptr;  // the travel panel's scroll content
        // Today's weather, which a cooled room shuts out; null leaves every card in its
        // place's air.
        WeatherSystem* weather = nullptr;
        // Narrow cards (the travel panel inside an upright phone, about 400 pixels wide):
        // the marks share the width and the confirm buttons go under the description.
        bool compact = false;
        // The game state; the sleep schedule keeps its bedtime there from the start.
        GameState* state = nullptr;
    };

    // Card heights in canvas pixels; the width follows the list. A wide card keeps its
    // duration, price and marks on one row and needs about 950 pixels.
    static constexpr float kWideCardHeight = 156.0f;
    static constexpr float kCompactCardHeight = 170.0f;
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
    // Time, Price, Marks (HotMark, EnergyMark, WaterMark and their captions), Detail, ConfirmButton,
    // CancelButton.
    static LocationAction* BuildCard(engine::Node* parent, const ActionCardData& data, const ActionsContent& looks,
                                     bool compact = false);

    // Lays a card out for a shape: wide, or compact for an upright phone. A card built for
    // one shape is laid out again for the other when the phone turns; its state (expanded,
    // running, its drained background) is the card's own and stays.
    static void LayCard(engine::Node* card, bool compact);
    // Every card Build made, laid out for a shape, and their list laid out again.
    static void Place(const ActionCardsBuilt& built, bool compact);

    // The full-screen black overlay of a forced sleep, hidden.
    static engine::CanvasGroup* BuildBlackOut(engine::Scene& scene);
};

}  // namespace game
