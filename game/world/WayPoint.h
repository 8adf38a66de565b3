// game/world/WayPoint.h — one place on the city map.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace game {

struct WayPoint {
    // The point's number; it must equal its position in PointNavigation::wayPoints, and
    // the save record keeps the player's point by it.
    int index = 0;
    // The point's button on the map; its position is where the player marker stands.
    engine::Node* transform = nullptr;
    // Shown in the arrival notice.
    std::string name;
    // Only reachable points respond to taps.
    bool Reachable = true;
    // Numbers of the location actions offered here.
    std::vector<int> ActionList;
    // Added to the temperature curve's peak and base while the player is here.
    float PlusMaxHotness = 0.0f;
    float PlusBasicHotness = 0.0f;
    // A cooled room: while the player is here the day's weather does not reach the
    // body, only the offsets above.
    bool AirConditioned = false;
    // The content id ("home", "library"), by which action content names its place.
    std::string id;
};

}  // namespace game
