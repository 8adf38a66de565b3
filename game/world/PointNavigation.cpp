/*
 * Moves the player between the map's points on foot or by taxi. Awake builds the road graph and
 * hooks the points' buttons; a tap then finds the quickest route the current mode allows, takes a
 * taxi's fare, starts the clock pass and runs two chained sequences that shrink the marker, change
 * the current point and grow it again. IsMoving spans all of that and keeps a second trip from
 * starting. Routes and the current point are positions in wayPoints, so a point's index has to
 * equal its place in the list.
 */
#include "game/world/PointNavigation.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Line.h"
#include "engine/ui/Toggle.h"
#include "game/core/StatusManager.h"
#include "game/ui/ScrollUpDown.h"
#include "game/world/LocationActionManager.h"
#include "game/feedback/Feedback.h"
#include "game/world/WeatherSystem.h"

namespace game {

namespace {

void SetScale(engine::Node* marker, float k) {
    if (marker) marker->rect.localScale = {k, k};
}

// The chosen mode's toggle looks pressed in; the other one looks raised.
void SetModeColors(engine::Toggle* toggle, const engine::Color& color) {
    if (!toggle) return;
    toggle->colors.normalColor = color;
    toggle->colors.selectedColor = color;
    toggle->RefreshColor();
}

constexpr engine::Color kChosenMode{0.65f, 0.65f, 0.65f, 1.0f};
constexpr engine::Color kOtherMode{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

// An invalid saved point falls back to the first one. The check is repeated before placing the
// marker because with an empty list even 0 is invalid. taxiSpeed is held at 1 or more since
// MoveToward divides by it.
void PointNavigation::Awake() {
    if (!IsValidPoint(NowPointIndex())) NowPointIndex() = 0;
    taxiSpeed = std::max(1, taxiSpeed);
    speed = IsTaxi ? taxiSpeed : 1;

    if (PlayerLocTransForm && IsValidPoint(NowPointIndex())) {
        PlayerLocTransForm->rect.SetWorldPosition(FindWorldPosition(NowPointIndex()));
    }

    PointsDic.clear();
    Graph.assign(wayPoints.size(), {});
    for (std::size_t position = 0; position < wayPoints.size(); ++position) {
        WayPoint& point = wayPoints[position];
        // Points into wayPoints, so the list must not grow or be reallocated after this.
        PointsDic[point.index] = &point;
        if (!point.Reachable || !point.transform) continue;
        if (auto* button = point.transform->GetComponent<engine::Button>()) {
            // Cleared first so that a repeated Awake does not leave two trips hooked to one tap.
            button->onClick.Clear();
            button->onClick.Add([this, position] { MoveToward(wayPoints[position]); });
        }
    }

    const int n = static_cast<int>(wayPoints.size());
    for (std::size_t r = 0; r < roads.size(); ++r) {
        Road& road = roads[r];
        // A road that names a missing point is never walked (the content loader refuses
        // them; this keeps a hand-built map from indexing past the list).
        if (road.startIndex < 0 || road.startIndex >= n || road.endIndex < 0 || road.endIndex >= n) continue;
        Graph[static_cast<std::size_t>(road.startIndex)].push_back(static_cast<int>(r));
        // Graph holds road numbers, and each road is listed at both ends because it can be
        // travelled either way. A road from a point to itself is listed once.
        if (road.endIndex != road.startIndex) Graph[static_cast<std::size_t>(road.endIndex)].push_back(static_cast<int>(r));
        SetLrPositions(road);
    }
}

void PointNavigation::Start() {
    SetNowPointAction();
    if (statusManager) statusManager->TemperatureBasicMaxEvent.Add(this, &PointNavigation::OnTemperatureBasicMax);
    if (sUpDown) sUpDown->UpToTop();
    IsMoving = false;
}

void PointNavigation::OnDestroy() {
    if (statusManager) statusManager->TemperatureBasicMaxEvent.Remove(this, &PointNavigation::OnTemperatureBasicMax);
}

// Gives the point at the other end of the road, or -1 both when the mode may not use the road and
// when the road does not touch the point.
int PointNavigation::CheckRoad(const Road& road, int index) const {
    const bool allowed = road.type == RoadType::Both || (road.type == RoadType::OnlyWalk && !IsTaxi) ||
                         (road.type == RoadType::OnlyCar && IsTaxi);
    if (!allowed) return -1;
    if (road.startIndex == index) return road.endIndex;
    if (road.endIndex == index) return road.startIndex;
    return -1;
}

// Shortest route by repeated relaxation: a point goes back in the queue whenever a quicker way to
// it turns up. With roads 0-1 and 1-2 of 10 minutes and 0-2 of 30, point 2 is first reached in 30,
// then improved to 20 through 1. The result runs backwards from the target and omits the start:
// {2, 10}, {1, 10}, with minutes at 20.
std::vector<PointIndexAndValue> PointNavigation::FindRoute(int from, int target, int& minutes) const {
    minutes = 0;
    std::vector<PointIndexAndValue> route;
    const int n = static_cast<int>(wayPoints.size());
    if (from < 0 || from >= n || target < 0 || target >= n || Graph.size() != wayPoints.size()) return route;

    const auto at = [](int i) { return static_cast<std::size_t>(i); };
    std::vector<int> dist(at(n), kUnreached);
    std::vector<int> prev(at(n), -1);
    std::vector<int> step(at(n), kUnreached);
    dist[at(from)] = 0;
    prev[at(from)] = -2;
    step[at(from)] = 0;

    std::deque<int> queue{from};
    while (!queue.empty()) {
        const int u = queue.front();
        queue.pop_front();
        for (const int r : Graph[at(u)]) {
            const Road& road = roads[at(r)];
            const int v = CheckRoad(road, u);
            // Positive lengths are what make the search end: a loop can never shorten a distance,
            // so the start keeps its 0 and its -2 mark.
            if (v < 0 || road.minutes <= 0) continue;
            if (dist[at(u)] + road.minutes < dist[at(v)]) {
                dist[at(v)] = dist[at(u)] + road.minutes;
                queue.push_back(v);
                prev[at(v)] = u;
                step[at(v)] = road.minutes;
            }
        }
    }

    // Covers both an unreached target (-1) and a target equal to the start (-2). The caller sees
    // an empty route in either case.
    if (prev[at(target)] < 0) return route;
    for (int point = target; point != from; point = prev[at(point)]) {
        route.emplace_back(point, step[at(point)]);
        minutes += step[at(point)];
    }
    return route;
}

void PointNavigation::MoveToward(const WayPoint& targetPoint) {
    if (!statusManager) return;
    std::string text;
    if (!statusManager->IsNotBusy(text)) {
        Feedback::Post(IconType::map, text, 2.0f);
        return;
    }
    if (IsMoving) return;
    // Set before the route is known, so each early return below has to clear it again, or no later
    // trip could start.
    IsMoving = true;

    int T = 0;
    path = FindRoute(NowPointIndex(), targetPoint.index, T);
    if (path.empty()) {
        Feedback::Refuse(IconType::map, "无法到达目标地点，请更换出行方式。", 2.0f);
        IsMoving = false;
        return;
    }

    // The fare is taken when the taxi is called, so a player who cannot pay it never
    // gets in: nothing moves, no time passes.
    const int fare = TaxiFare(T);
    const Money cost = -Money::FromFen(static_cast<std::int64_t>(fare) * 100);
    if (IsTaxi && !statusManager->CheckMoney(cost)) {
        Feedback::Refuse(IconType::map, "余额不足，无法叫车。", 2.0f);
        path.clear();
        IsMoving = false;
        return;
    }

    FlingPanel(false);

    if (IsTaxi) {
        // Whole division: 25 minutes at speed 10 pass as 2, and 7 minutes pass as 0. With 0 the
        // sequence still runs and arrives at once.
        const int t = T / speed;
        statusManager->ChangeMoney(cost, MoneyCause::kTaxi);
        // A ride shorter than one game minute is no pass at all; a pass of zero would
        // still take the frame's minute.
        if (t > 0) statusManager->AddTime(t);
        StartSequence(OnTimePopDown(t));
        Feedback::Post(IconType::map, "已为您叫到车，本次行程预计费用为" + cost.YuanText() + "。", 3.0f);
        Feedback::Play("Spend_Money");
    } else {
        Feedback::Play("EnterB");
        statusManager->AddTime(T);
        StartSequence(OnTimePopDown(T));
    }
}

void PointNavigation::SetTaxi(bool value) {
    Feedback::Play("ButtonClick");
    IsTaxi = value;
    speed = value ? taxiSpeed : 1;
    SetModeColors(value ? taxiToggle : walkToggle, kChosenMode);
    SetModeColors(value ? walkToggle : taxiToggle, kOtherMode);
}

void PointNavigation::SetNowPointAction() {
    if (!IsValidPoint(NowPointIndex())) return;
    const WayPoint& point = wayPoints[static_cast<std::size_t>(NowPointIndex())];
    if (locationAM) locationAM->SetActiveActions(point.ActionList);
    if (placeTitle) placeTitle->text = point.name;
}

// Follows NowPointIndex, which changes halfway through a trip, while the action list on screen
// changes only on arrival.
bool PointNavigation::IsIndexAtPoint(int index) const {
    if (!IsValidPoint(NowPointIndex())) return false;
    const auto& list = wayPoints[static_cast<std::size_t>(NowPointIndex())].ActionList;
    return std::find(list.begin(), list.end(), index) != list.end();
}

// During a trip the point's own heat and its air conditioning do not count: walking adds its
// extra, a taxi adds nothing. At rest, ShutOut comes last so that it receives the sums with the
// point's share already in them.
void PointNavigation::OnTemperatureBasicMax(float& basic, float& max) {
    if (IsMoving) {
        if (!IsTaxi) {
            basic += walkplusBasicHotness;
            max += walkplusMaxHotness;
        }
        return;
    }
    if (IsValidPoint(NowPointIndex())) {
        const WayPoint& point = wayPoints[static_cast<std::size_t>(NowPointIndex())];
        basic += point.PlusBasicHotness;
        max += point.PlusMaxHotness;
        if (point.AirConditioned && weather) weather->ShutOut(basic, max);
    }
}

// Falls back from the index map to the list position, then to the first point, then to a static
// blank, so the returned reference is valid even for an empty map.
const WayPoint& PointNavigation::GetPointByIndex(int index) const {
    if (const auto it = PointsDic.find(index); it != PointsDic.end()) return *it->second;
    if (IsValidPoint(index)) return wayPoints[static_cast<std::size_t>(index)];
    static const WayPoint none{};
    return wayPoints.empty() ? none : wayPoints.front();
}

engine::Vector2 PointNavigation::FindPosition(int index) const {
    if (!IsValidPoint(index)) return {0.0f, 0.0f};
    const WayPoint& point = wayPoints[static_cast<std::size_t>(index)];
    return point.transform ? point.transform->rect.LocalPosition() : engine::Vector2{0.0f, 0.0f};
}

engine::Vector2 PointNavigation::FindWorldPosition(int index) const {
    if (!IsValidPoint(index)) return {0.0f, 0.0f};
    const WayPoint& point = wayPoints[static_cast<std::size_t>(index)];
    return point.transform ? point.transform->rect.WorldPosition() : engine::Vector2{0.0f, 0.0f};
}

// The ends go through world space because the points and the line need not share a parent. Roads
// open to both modes get the same colour as those for cars only.
void PointNavigation::SetLrPositions(Road& road) const {
    if (!road.lr) return;
    const engine::RectTransform& line = road.lr->node->rect;
    road.lr->start = line.WorldToLocal(FindWorldPosition(road.startIndex));
    road.lr->end = line.WorldToLocal(FindWorldPosition(road.endIndex));
    road.lr->color = road.type == RoadType::OnlyWalk ? walkColor : roadColor;
}

void PointNavigation::FlingPanel(bool up) {
    if (sUpDown) sUpDown->SetVelocityDirection(up, static_cast<float>(speed));
}

// Plays the first half of the trip. 30 minutes at a passSpeed of 5 give a HalfTime of 3 seconds,
// and 6 for the whole trip. The square root makes the marker shrink slowly at first and then fast:
// it is at half size after three quarters of this time.
engine::Sequence PointNavigation::OnTimePopDown(int timeMinutes) {
    const float passSpeed = statusManager ? statusManager->TimeMulti * static_cast<float>(statusManager->TimePassingMulti) : 1.0f;
    const float HalfTime = static_cast<float>(timeMinutes) / (2.0f * passSpeed);
    // The destination is taken now: the route cannot change during the trip, but the
    // marker must not depend on it staying filled.
    const int destination = path.empty() ? NowPointIndex() : path.front().index;

    float t = scene().deltaTime();
    while (t < HalfTime) {
        SetScale(PlayerLocTransForm, std::sqrt(1.0f - t / HalfTime));
        t += co_await engine::NextFrame();
    }
    SetScale(PlayerLocTransForm, 0.0f);
    // The overshoot of the last frame is handed on to the second half, so the trip does not grow
    // longer than the clock pass. The point changes here, while the marker has no size and the
    // jump cannot be seen.
    t -= HalfTime;
    NowPointIndex() = destination;
    if (PlayerLocTransForm) PlayerLocTransForm->rect.SetWorldPosition(FindWorldPosition(NowPointIndex()));
    StartSequence(OnTimePopUp(t, HalfTime));
}

// Mirrors the first half: the marker is at half size after a quarter of HalfTime. With a HalfTime
// of 0 the loop, and with it the division, is skipped. IsMoving is cleared only after the new
// place's actions are shown.
engine::Sequence PointNavigation::OnTimePopUp(float time, float HalfTime) {
    while (time < HalfTime) {
        SetScale(PlayerLocTransForm, std::sqrt(time / HalfTime));
        time += co_await engine::NextFrame();
    }
    SetNowPointAction();
    FlingPanel(true);
    SetScale(PlayerLocTransForm, 1.0f);
    IsMoving = false;
    const std::string name = IsValidPoint(NowPointIndex()) ? wayPoints[static_cast<std::size_t>(NowPointIndex())].name : "";
    Feedback::Post(IconType::weather, "已到达" + name + "，" + (statusManager ? statusManager->GetWeatherString() : std::string()), 3.0f);
}

}  // namespace game
