// game/scene/UiFactory.h — the handful of building blocks every screen of the game is
// made of, so that the scene builders read as layout and nothing else.
//
// Sizes are canvas pixels (the 1080-pixel reference). The palette is the game's own.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/text/TextLayout.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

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
inline constexpr float kCornerRadius = 24.0f;
inline constexpr float kTitleSize = 40.0f;
inline constexpr float kBodySize = 28.0f;
inline constexpr float kSmallSize = 22.0f;
}  // namespace palette

class UiFactory {
public:
    // A child node with a fixed-size rectangle placed at pos from its anchor (both
    // anchors at `anchor`, pivot likewise unless given).
    static engine::Node* Box(engine::Node* parent, std::string name, engine::Vector2 anchor,
                             engine::Vector2 pos, engine::Vector2 size);
    // A child node stretched over its parent, inset on every side.
    static engine::Node* Fill(engine::Node* parent, std::string name, float inset = 0.0f);

    // A rounded panel with the soft shadow of cards.
    static engine::Image* Panel(engine::Node* node, engine::Color color = palette::kPanel,
                                float radius = palette::kCornerRadius, bool shadow = true);
    // A picture from the sprite atlas, kept to its aspect.
    static engine::Image* Picture(engine::Node* node, std::string sprite);
    // Text in the game's font.
    static engine::Label* Text(engine::Node* node, std::string text, float size,
                               engine::Color color = palette::kText, bool bold = false,
                               engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);
    // A rounded accent button with a caption; the caption node is named "Label".
    static engine::Button* TextButton(engine::Node* node, std::string caption,
                                      engine::Color color = palette::kAccent);
};

}  // namespace game
