// game/ui/UiFactory.h — the handful of building blocks every screen of the game is
// made of, so that the scene builders read as layout and nothing else.
//
// Sizes are canvas pixels (the 1080-pixel reference). The palette is the game's own.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/text/TextLayout.h"
#include "game/ui/Palette.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

namespace game {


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
    // One line of small print that never wraps (captions, headings, cell texts).
    static engine::Label* Caption(engine::Node* node, std::string text,
                                  engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);
    // A rounded accent button with a caption; the caption node is named "Label".
    static engine::Button* TextButton(engine::Node* node, std::string caption,
                                      engine::Color color = palette::kAccent);
};

}  // namespace game
