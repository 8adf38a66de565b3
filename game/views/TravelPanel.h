// game/views/TravelPanel.h — builds the travel panel: the drawn city map with its places,
// roads and the player marker, the walk/taxi switch, and under the map the cards of the
// current place, all in one vertical scroll view with an arrow that flips between them.
//
// Node paths below the parent (the map's points and controls, as the headless driver
// taps them):
//
//     TravelPanel/Map/WalkToggle, TravelPanel/Map/TaxiToggle   the travel mode
//     TravelPanel/Map/ScrollButton                             the arrow: map <-> cards
//     TravelPanel/Scroll/Content/Map/Point_<id>                a place ("Point_home")
//     TravelPanel/Scroll/Content/Map/PlayerMarker              the player
//     TravelPanel/Scroll/Content/Cards                         where the cards go (a window
//                                                              of its own that scrolls them)
//
// How the scene builder uses it:
//
//     const MapContent city = MapContent::Load(contentDir, problems);
//     TravelPanelParts travel = TravelPanel::Build(panelRect, city, portrait);
//     travel.navigation->statusManager = statusManager;
//     travel.navigation->NowPointIndex() = saved ? record.nowPointIndex : city.startIndex;
//     // the place actions: built under travel.cards, then handed to the map
//     ActionCardsBuilt cards = ActionCards::Build(scene, travel.cards, actions, {..., &travel.content->rect});
//     for (WayPoint& p : travel.navigation->wayPoints) p.ActionList = cards.ActionsAt(p.id);
//     travel.navigation->locationAM = cards.manager;
//
// Everything is set before the scene begins: the map's creation step reads it.
//
// The panel keeps a copy of the map's content (a few kilobytes) so that it can lay itself
// out again for the other shape when the phone turns: Place moves the same nodes to
// their new home and sizes them there, keeping every part of its state — the marker and its trip, the scroll between the map and the cards, the
// chosen mode, the cards' list and the buttons' listeners. Only the drawn decoration
// (areas, roads, their captions) is drawn anew; the road lines the map holds are handed
// to it again.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/world/MapContent.h"

namespace engine {
class Button;
class Label;
class Node;
class ScrollRect;
class Toggle;
}  // namespace engine

namespace game {

class PointNavigation;
class ScrollUpDown;
class TravelPanel;

struct TravelPanelParts {
    engine::Node* root = nullptr;     // TravelPanel
    TravelPanel* panel = nullptr;     // on root: lays the panel out for a shape
    engine::Node* bar = nullptr;      // TravelPanel/Map: the mode switch and the arrow
    PointNavigation* navigation = nullptr;
    engine::Toggle* walkToggle = nullptr;
    engine::Toggle* taxiToggle = nullptr;
    engine::ScrollRect* scroll = nullptr;
    ScrollUpDown* scrollUpDown = nullptr;
    engine::Button* scrollButton = nullptr;
    engine::Node* content = nullptr;  // the scroll view's content: map, then cards
    engine::Node* map = nullptr;      // the drawn city
    engine::Node* marker = nullptr;
    engine::Node* cards = nullptr;    // the cards' window; the place actions build their list in it
    engine::ScrollRect* cardsScroll = nullptr;  // scrolls that list when it is longer
    engine::Label* placeTitle = nullptr;
    std::vector<engine::Node*> points;  // by point number
};

class TravelPanel final : public engine::Component {
public:
    // Builds the panel under `parent`, filling it: about 1180 × 1000 canvas pixels beside
    // the phone in landscape, about 420 × 600 inside the phone screen in portrait (where
    // the map is turned upright and the chips are compact).
    static TravelPanelParts Build(engine::Node* parent, const MapContent& map, bool portrait);

    // Takes where the view stands between the map and the cards (and the cards' own
    // scroll, and a fling under way): the player's, kept across a new shape. The placing
    // phase calls it before anything around the panel changes size; Place takes it itself
    // when it was not.
    void KeepView();
    // Moves the panel under `home` (null: where it is) and lays it out for `portrait` in
    // the rectangle the home has, the view where KeepView found it. Running it again with
    // the same home, shape and size changes nothing.
    void Place(engine::Node* home, bool portrait);
    bool Portrait() const { return portrait_; }

    // Lays the cards in the panel's window out for a shape; the place actions are built
    // after the panel, so the scene's wiring hands this over. Place calls it between
    // taking the view's scroll and giving it back.
    std::function<void(bool portrait)> layCards;

private:
    struct View {
        float scrolled = 1.0f;       // 1: the map's top end in view, 0: the cards' bottom end
        float cardsScrolled = 1.0f;
        float contentHeight = 0.0f;  // what a fling's speed was measured against
        engine::Vector2 velocity{0.0f, 0.0f};
    };

    TravelPanelParts parts_;
    View view_;
    bool kept_ = false;
    MapContent city_;
    bool portrait_ = false;
    bool placed_ = false;
    engine::Vector2 size_{0.0f, 0.0f};  // the parent's, when it was last placed
};

}  // namespace game
