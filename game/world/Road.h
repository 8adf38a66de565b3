// game/world/Road.h — a road of the city map: who may use it, which two points it joins
// and how long it takes on foot.
#pragma once

namespace engine {
class Line;
}

namespace game {

// Who may use a road. The numbers are fixed; tools that inspect the map read them.
enum class RoadType : int {
    OnlyWalk = 0,  // park paths and footbridges
    OnlyCar = 1,   // the ring road
    Both = 2,
};

// Roads are undirected: a road from startIndex to endIndex serves both ways.
struct Road {
    RoadType type = RoadType::Both;
    int startIndex = 0;
    int endIndex = 0;
    // Game minutes on foot; a taxi divides them. Roads of 0 or fewer minutes are never
    // used, so a road can be closed by zeroing it without touching the drawing.
    int minutes = 0;
    // The road's line on the map; laid out by PointNavigation::SetLrPositions.
    engine::Line* lr = nullptr;
};

}  // namespace game
