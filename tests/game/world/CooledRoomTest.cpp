// The shipped cooled rooms against the shipped weather: wherever the content says the
// air is conditioned (a place of map.json or a card of actions.json), a body resting
// there settles between 20 and 27 degrees on every kind of day and at every hour the
// room can be used. The temperatures come from the game's own code: the status manager's
// day curve and body spring, the weather's offsets, the map's and the cards' handlers,
// wired by the card builder as the scene wires them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DataFiles.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/core/StatusManager.h"
#include "game/state/GameState.h"
#include "game/scene/ActionCards.h"
#include "game/scene/GameContent.h"
#include "game/world/LocationAction.h"
#include "game/world/DateEnd.h"
#include "game/world/OpeningHours.h"
#include "game/world/MapContent.h"
#include "game/world/PointNavigation.h"
#include "game/world/StaffLounge.h"
#include "game/world/WeatherSystem.h"

using game::ClockTime;
using game::LocationAction;
using game::WeatherType;

namespace {

constexpr float kLowest = 20.0f;
constexpr float kHighest = 27.0f;

// The shipped city, cards and weather on a month of one kind of day.
struct City {
    game::GameState state;  // outlives the scene, as the scene's own does
    engine::Scene scene{"Test", nullptr, 1};
    game::MapContent map;
    game::ActionsContent actions;
    game::StatusManager* sm = nullptr;
    game::WeatherSystem* weather = nullptr;
    game::PointNavigation* nav = nullptr;
    game::ActionCardsBuilt built;

    explicit City(WeatherType kind) {
        std::vector<std::string> problems;
        const std::string folder = engine::DataFiles::Folder("content");
        const game::GameContent start = game::GameContent::Load(folder, problems);
        map = game::MapContent::Load(folder, problems);
        actions = game::ActionsContent::Load(folder, problems, map);
        for (const std::string& p : problems) ADD_FAILURE() << p;

        engine::Node* systems = scene.CreateNode("Systems");
        sm = systems->AddComponent<game::StatusManager>();
        sm->state = &state;
        sm->BasicHotness = start.BasicHotness;
        sm->ToggleSetTimePass(false);  // the test moves the clock itself
        weather = scene.CreateNode("Weather")->AddComponent<game::WeatherSystem>();
        weather->statusManager = sm;
        weather->month = &state.weather;
        nav = scene.CreateNode("Map")->AddComponent<game::PointNavigation>();
        nav->state = &state;
        for (std::size_t i = 0; i < map.places.size(); ++i) {
            const game::MapPlace& place = map.places[i];
            game::WayPoint p;
            p.index = static_cast<int>(i);
            p.id = place.id;
            p.name = place.name;
            p.PlusBasicHotness = place.PlusBasicHotness;
            p.PlusMaxHotness = place.PlusMaxHotness;
            p.AirConditioned = place.AirConditioned;
            nav->wayPoints.push_back(p);
        }
        nav->statusManager = sm;
        nav->weather = weather;
        engine::Node* cards = scene.CreateNode("Cards");
        cards->rect.sizeDelta = {900.0f, 0.0f};
        game::ActionCards::Services services;
        services.statusManager = sm;
        services.pointNavigation = nav;
        services.weather = weather;
        services.state = &state;
        built = game::ActionCards::Build(scene, cards, actions, services);
        // Wired to the game state as the scene wires them.
        if (built.staffLounge) built.staffLounge->state = &state;
        if (built.dateEnd) built.dateEnd->state = &state;
        scene.Begin();
        weather->Month().weatherList.assign(game::WeatherSystem::kDays, kind);
    }

    bool Cooled(const std::string& placeId) const {
        const int i = map.IndexOf(placeId);
        return i >= 0 && map.places[static_cast<std::size_t>(i)].AirConditioned;
    }

    // The opening rule of a card (its own or its place's); none is open round the clock.
    static bool OpenAt(const LocationAction* card, const ClockTime& t) {
        const auto* limit = card->node->GetComponent<game::OpeningHours>();
        return !limit || limit->IsOpenAt(t);
    }
};

// One resting spot: a place, and the card running there (or none).
struct Spot {
    std::string place;
    int card = -1;
    std::string Name(const game::ActionsContent& a) const {
        return card < 0 ? place : place + " / " + a.actions[static_cast<std::size_t>(card)].id;
    }
};

// Every spot in cooled air: idle at a cooled place, and each resting card of an hour or
// more (no income) that runs in cooled air, its place's or its own. Shorter cards, a
// drink or a minute at the fridge, are a push rather than a place to settle.
std::vector<Spot> CooledSpots(const City& c) {
    std::vector<Spot> spots;
    for (const game::MapPlace& p : c.map.places) {
        if (p.AirConditioned) spots.push_back({p.id, -1});
    }
    for (std::size_t i = 0; i < c.actions.actions.size(); ++i) {
        const game::ActionCardData& a = c.actions.actions[i];
        const bool resting = a.change.Money <= 0.0f && !a.stall && a.duration.TransToMinutes() >= 60;
        if (resting && (a.airConditioned || c.Cooled(a.place))) spots.push_back({a.place, static_cast<int>(i)});
    }
    return spots;
}

}  // namespace

TEST(CooledRooms, ShippedContentNamesItsCooledRooms) {
    City c(WeatherType::sunny);
    std::vector<std::string> names;
    for (const Spot& s : CooledSpots(c)) names.push_back(s.Name(c.actions));
    // The library, the mall, the cafe, the store, and the staff lounge at the fast-food
    // place, with the resting cards in them.
    EXPECT_EQ(names, (std::vector<std::string>{"store", "library", "mall", "cafe", "fastfood / StaffLounge",
                                               "library / ReadCool", "mall / MallAircon", "cafe / Date"}));
}

TEST(CooledRooms, ARestingBodySettlesBetween20And27InEveryWeather) {
    for (const WeatherType kind : {WeatherType::sunny, WeatherType::cloudy, WeatherType::overcast, WeatherType::rain}) {
        City c(kind);
        for (const Spot& spot : CooledSpots(c)) {
            SCOPED_TRACE(testing::Message() << "weather " << static_cast<int>(kind) << ", " << spot.Name(c.actions));
            const int at = c.map.IndexOf(spot.place);
            ASSERT_GE(at, 0);
            c.nav->NowPointIndex() = at;
            LocationAction* card = nullptr;
            if (spot.card >= 0) {
                card = c.built.actions[static_cast<std::size_t>(spot.card)];
                // What a running card adds, through its own handler.
                c.sm->TemperatureBasicMaxEvent.Add(card, &LocationAction::OnTemperature);
            } else {
                // Idle at the place: its hours are those of any card without hours of its own.
                for (const int i : c.built.ActionsAt(spot.place)) {
                    if (!c.actions.actions[static_cast<std::size_t>(i)].ownHours) {
                        card = c.built.actions[static_cast<std::size_t>(i)];
                        break;
                    }
                }
            }

            // Two days in ten-minute steps from the first midnight: the body rests here
            // through every open hour, then the clock jumps past the closed ones, as the
            // body spring takes the air's temperature step by step.
            int day = 1;
            ClockTime t(day, 0, 0);
            c.sm->Set_cTime(t);
            c.sm->Body().hotness = c.sm->GetHotByTime(t);
            c.sm->Body().hotVelocity = 0.0f;
            int checked = 0;
            bool wasOpen = false;
            for (int minute = 10; minute <= 2 * 24 * 60; minute += 10) {
                const ClockTime next = ClockTime(day, 0, 0) + ClockTime(0, 0, minute);
                c.sm->Body().water = 100.0f;  // only the temperature is under test here
                c.sm->Body().energy = 100.0f;
                const bool open = !card || City::OpenAt(card, next);
                if (open && !wasOpen) {
                    // Just arrived: the body is already at the room's air, a fair start
                    // for where it settles.
                    c.sm->Set_cTime(next);
                    c.sm->Body().hotness = c.sm->GetHotByTime(next);
                    c.sm->Body().hotVelocity = 0.0f;
                } else if (open) {
                    c.sm->SetNowTime(next);
                }
                wasOpen = open;
                if (!open) continue;
                ++checked;
                const float air = c.sm->WeatherHotness;
                const float body = c.sm->PlayerHotness();
                ASSERT_GE(body, kLowest) << next.OneDayTransToString() << ", air " << air;
                ASSERT_LE(body, kHighest) << next.OneDayTransToString() << ", air " << air;
            }
            EXPECT_GT(checked, 6 * 6) << "the room is open less than six hours";
            if (spot.card >= 0) c.sm->TemperatureBasicMaxEvent.Remove(card, &LocationAction::OnTemperature);
        }
    }
}
