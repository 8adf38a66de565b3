// game/scene/Overlays.h — the full-screen messages: the faint screen, the ending screen
// and the words on the forced sleep's black-out.
//
// Each is a screen-space canvas (sort orders in game/ui/SortOrder.h) whose parts a
// ScreenMessageLayout places for the view it is on, so that every text wraps inside the
// view with margins and stands above its buttons on any screen's shape. The ending
// screen also shows the month in review (a HistoryView with its MonthChart), whichever
// ending it is: beside the words on a wide screen, under them on an upright one.
//
//     FaintScreen/Picture, FaintScreen/Text, FaintScreen/ContinueButton
//     EndScreen/Picture, EndScreen/Text, EndScreen/Review/MonthChart,
//     EndScreen/LoadButton, EndScreen/RestartButton
//     BlackOut/Clock/Time, BlackOut/Text
#pragma once

namespace game {

struct Subsystem;

struct GameParts;

class Overlays {
public:
    // Builds and places the overlays; the ending's type sizes follow the layout.
    static const Subsystem kEntry;

    // Phase 1, after the world (the black-out is made with the place actions).
    static void Build(GameParts& parts);
    // Phase 3: what the overlays aim for on this layout — the device's covered strips,
    // and where the ending's review stands. Repeatable: a turned phone runs it again
    // with the new layout, and the overlays' layouts place themselves anew.
    static void Place(GameParts& parts);
};

}  // namespace game
