// game/world/PointNavigation.h — the city map: where the player is and how they get
// somewhere else.
//
// Tapping a reachable point starts a trip on foot or by taxi, as the two mode toggles
// chose. The shortest route in minutes over the roads that mode may use is searched
// once, on the tap; the trip's minutes pass through the status manager like any other
// activity (a taxi divides them by taxiSpeed and is paid when it is called), the marker
// shrinks away, jumps to the destination halfway through and grows again, and on arrival
// the cards of the new point are shown and the day's temperatures announced. While the
// player stands at a point its temperature offsets feed the curve; on foot between points
// the walking offsets do, in a taxi nothing does.
//
// The route search is a first-in-first-out label-correcting one from the current point.
// Roads are tried in their list order and a point only improves on a strictly shorter
// distance, so between routes of equal length the one found first stays: the order of
// `roads` is part of the map's content.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/state/GameState.h"
#include "game/state/Required.h"
#include "game/world/Road.h"
#include "game/world/WayPoint.h"

namespace engine {
class Label;
class Node;
class Toggle;
}  // namespace engine

namespace game {

class LocationActionManager;
class ScrollUpDown;
class WeatherSystem;
class StatusManager;

// A point number and the minutes of the road that leads into it, as a route lists them.
struct PointIndexAndValue {
    int index = -1;
    int value = 0;

    PointIndexAndValue() = default;
    PointIndexAndValue(int index_, int value_) : index(index_), value(value_) {}
};

class PointNavigation final : public engine::Component {
public:
    // Scene data, set by the scene builder.
    std::vector<WayPoint> wayPoints;
    std::vector<Road> roads;  // in the order that decides ties
    engine::Node* LineGroup = nullptr;  // holds the road lines
    // The game's state: the player's point is its place (Whereabouts::point). Set by the
    // scene builder (or a test fixture); required.
    GameState* state = nullptr;
    // The player's point: the builder sets the start point or the saved one; a number
    // that names no point falls back to the first point when the map is created.
    int& NowPointIndex() { return Required(state).place.point; }
    int NowPointIndex() const { return Required(state).place.point; }
    engine::Node* PlayerLocTransForm = nullptr;  // the player marker
    StatusManager* statusManager = nullptr;
    int taxiSpeed = 3;  // at least 1
    engine::Toggle* walkToggle = nullptr;
    engine::Toggle* taxiToggle = nullptr;
    engine::Color walkColor{0.36f, 0.69f, 0.42f, 1.0f};
    engine::Color roadColor{0.55f, 0.60f, 0.68f, 1.0f};
    ScrollUpDown* sUpDown = nullptr;
    LocationActionManager* locationAM = nullptr;
    float walkplusBasicHotness = 0.0f;
    float walkplusMaxHotness = 0.0f;
    // Today's weather, shut out at air-conditioned points; null leaves it everywhere.
    WeatherSystem* weather = nullptr;
    // Optional: the caption above the cards, which shows the name of the place they
    // belong to.
    engine::Label* placeTitle = nullptr;

    // Indexes the points, builds the adjacency, wires the point buttons, places the
    // marker and lays out the road lines.
    void Awake() override;
    // Shows the current point's cards, subscribes the offsets and brings the cards into
    // view at once.
    void Start() override;
    void OnDestroy() override;

    // Starts a trip to the point, on a tap of its button.
    void MoveToward(const WayPoint& targetPoint);
    // The road's other end when it touches point `index` and the current mode may use
    // it, else -1.
    int CheckRoad(const Road& road, int index) const;
    // Bound to the mode toggles: true for the taxi, false for walking.
    void SetTaxi(bool value);
    // Shows the cards of the current point.
    void SetNowPointAction();
    // Whether action number `index` is offered at the current point.
    bool IsIndexAtPoint(int index) const;
    // TemperatureBasicMaxEvent subscriber.
    void OnTemperatureBasicMax(float& basic, float& max);

    // The point with that number (the first point's record when none has it; a map has
    // at least one point).
    const WayPoint& GetPointByIndex(int index) const;
    // The point's position in its parent's space, or (0, 0) when the number is unknown.
    engine::Vector2 FindPosition(int index) const;
    // The point's world position, or (0, 0) when the number is unknown.
    engine::Vector2 FindWorldPosition(int index) const;
    // Lays a road's line between its two end points and colours it by its kind.
    void SetLrPositions(Road& road) const;

    // The two halves of the marker animation, which together last the trip's pass.
    engine::Sequence OnTimePopDown(int timeMinutes);
    engine::Sequence OnTimePopUp(float time, float HalfTime);

    // The taxi fare of a route of T minutes (measured along the roads the taxi uses).
    static int TaxiFare(int routeMinutes) { return routeMinutes / 5 + 5; }

    // Read-only views for the panel, the save record and tests.
    bool Moving() const { return IsMoving; }
    bool Taxi() const { return IsTaxi; }
    int Speed() const { return speed; }
    const std::vector<PointIndexAndValue>& LastPath() const { return path; }
    // Searches a route in the current mode without travelling: the points from the
    // destination back to the first one after `from`, and the length in minutes. Empty
    // when there is none (or the target is `from`).
    std::vector<PointIndexAndValue> FindRoute(int from, int target, int& minutes) const;

    static constexpr int kUnreached = 99999;

private:
    bool IsValidPoint(int index) const { return index >= 0 && index < static_cast<int>(wayPoints.size()); }
    void FlingPanel(bool up);

    std::unordered_map<int, WayPoint*> PointsDic;
    // For each point, the positions in `roads` of the roads that touch it, in road order:
    // the search walks these instead of every road, which visits the same roads in the
    // same order, so ties come out as they would over the whole list.
    std::vector<std::vector<int>> Graph;
    std::vector<PointIndexAndValue> path;
    bool IsMoving = false;
    int speed = 1;
    bool IsTaxi = false;
};

}  // namespace game
