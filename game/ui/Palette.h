// game/ui/Palette.h — the game's colours, corner radius and type sizes.
//
// Every screen takes its colours from here so that the phone, the map, the cards and
// the feed read as one interface. Sizes are canvas pixels at the 1080-pixel reference;
// nothing is set under 20.
#pragma once

#include "engine/core/Math.h"

namespace game {

namespace palette {
inline constexpr engine::Color kText = engine::Color::Hex(0x2B2D42);
inline constexpr engine::Color kTextOnDark = engine::Color::Hex(0xFFFFFF);
inline constexpr engine::Color kPanel = engine::Color::Hex(0xFFFFFF, 0.92f);
inline constexpr engine::Color kAccent = engine::Color::Hex(0x4FA3E0);
inline constexpr engine::Color kHeat = engine::Color::Hex(0xE8553D);
inline constexpr engine::Color kHeatWarm = engine::Color::Hex(0xFF9F43);
inline constexpr engine::Color kEnergy = engine::Color::Hex(0x2EC27E);
inline constexpr engine::Color kWater = engine::Color::Hex(0x3A86FF);
inline constexpr engine::Color kWarning = engine::Color::Hex(0xB01C08);
inline constexpr engine::Color kCream = engine::Color::Hex(0xFFF4E0);
inline constexpr engine::Color kPeach = engine::Color::Hex(0xFFD6B0);
inline constexpr engine::Color kBezel = engine::Color::Hex(0x1F2233);
// Prices and durations on every list, in the amber and blue of the action cards' own
// (content/actions.json), so a notice quoting a price reads in the same colour.
inline constexpr engine::Color kPrice = engine::Color::Hex(0xA85A00);
inline constexpr engine::Color kTime = engine::Color::Hex(0x1F6FA8);
// The grey of a "no" beside an accent "yes".
inline constexpr engine::Color kCancel = engine::Color::Hex(0x8D99AE);
inline constexpr float kCornerRadius = 24.0f;
inline constexpr float kTitleSize = 40.0f;
inline constexpr float kBodySize = 28.0f;
inline constexpr float kSmallSize = 22.0f;
}  // namespace palette

}  // namespace game
