// game/ui/SortOrder.h — the drawing order of the game's top-level canvases.
//
// Higher draws later, on top. World canvases (the background, the phone, the travel
// panel) share the plane; full-screen overlays stack above them in the order a player
// must see them: a forced sleep's black-out under a faint, a faint under an ending, and
// a notice the player must read above everything.
#pragma once

namespace game::sortOrder {

inline constexpr int kBackground = -10;
inline constexpr int kWorld = 0;
inline constexpr int kBlackOut = 95;
inline constexpr int kFaint = 100;
inline constexpr int kEnding = 110;
// A new game's introduction: the chat's own screen, and the guide over the game.
inline constexpr int kIntro = 120;
inline constexpr int kGuide = 121;
inline constexpr int kTopNotice = 200;

}  // namespace game::sortOrder
