// game/ui/UiFactory.h — the interface kit: the handful of building blocks every screen
// of the game is made of, so that the scene builders read as layout and nothing else.
//
//   Spot / Place   a child box anchored in its parent, set once from one rectangle
//   Line           one line of text: font size, colour, alignment, never wrapping
//   CardButton     the rounded white card that is its own button (shop goods, market
//                  cells, tabs), with Badge and EffectColumn for what sits on it
//   ScrollList     the masked, scrolling list a page shows its entries in
// The confirmation panel is game/ui/ConfirmPanel.h; the effect marks game/ui/EffectMarks.h.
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
class RectTransform;
}  // namespace engine

namespace game {

// Where a box sits in its parent, as one rectangle: its anchors, pivot, the pivot's
// offset from the anchors and its size (added to the anchors' span when they differ).
struct Spot {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 position{0.0f, 0.0f};
    engine::Vector2 size{100.0f, 100.0f};

    // A fixed-size box pinned at `anchor` of its parent, by the same point of its own.
    static constexpr Spot At(engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size) {
        return {anchor, anchor, anchor, pos, size};
    }
    // A band hanging from the parent's top edge with its top-left corner at `topLeft`,
    // running to `rightInset` short of the parent's right edge.
    static constexpr Spot Across(engine::Vector2 topLeft, float height, float rightInset) {
        return {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, topLeft, {-topLeft.x - rightInset, height}};
    }
    // Stretched over the parent, inset by `inset` on every side.
    static constexpr Spot Stretch(float inset = 0.0f) {
        return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-2.0f * inset, -2.0f * inset}};
    }

    // Moves a box here (a layout that switches between shapes re-places its boxes).
    void ApplyTo(engine::RectTransform& rect) const;
};

// A rounded card that is its own button: the backing is what the button tints.
struct Card {
    engine::Node* node = nullptr;
    engine::Image* back = nullptr;
    engine::Button* button = nullptr;
};

class UiFactory {
public:
    // A page's list starts here: below the page title and a row of tabs or a hint.
    static constexpr float kListTop = 168.0f;

    // A child node placed at `spot` in its parent.
    static engine::Node* Place(engine::Node* parent, std::string name, const Spot& spot);
    // A child node with a fixed-size rectangle placed at pos from its anchor (both
    // anchors at `anchor`, pivot likewise unless given).
    static engine::Node* Box(engine::Node* parent, std::string name, engine::Vector2 anchor,
                             engine::Vector2 pos, engine::Vector2 size);
    // A child node stretched over its parent, inset on every side.
    static engine::Node* Fill(engine::Node* parent, std::string name, float inset = 0.0f);

    // A rounded panel with the soft shadow of cards.
    static engine::Image* Panel(engine::Node* node, engine::Color color = palette::kPanel,
                                float radius = palette::kCornerRadius, bool shadow = true);
    // A backing without shadow fading from `top` to `bottom` that takes the taps landing
    // on it (a full-screen overlay's backdrop, the side game's night sky and flash).
    static engine::Image* Backdrop(engine::Node* node, engine::Color top, engine::Color bottom, float radius = 0.0f);
    // A picture from the sprite atlas, kept to its aspect.
    static engine::Image* Picture(engine::Node* node, std::string sprite);
    // Text in the game's font, its lines `lineSpacing` apart (wrapping in its box).
    static engine::Label* Paragraph(engine::Node* node, std::string text, float size, engine::Color color,
                                    engine::TextAlignment alignment, float lineSpacing);
    // Text in the game's font.
    static engine::Label* Text(engine::Node* node, std::string text, float size,
                               engine::Color color = palette::kText, bool bold = false,
                               engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);
    // One line of small print that never wraps (captions, headings, cell texts).
    static engine::Label* Caption(engine::Node* node, std::string text,
                                  engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);
    // One line of text that never wraps, bold unless told otherwise (names, prices, marks).
    static engine::Label* Line(engine::Node* node, std::string text, float size, engine::Color color,
                               engine::TextAlignment alignment, bool bold = true);
    // A rounded accent button with a caption; the caption node is named "Label".
    static engine::Button* TextButton(engine::Node* node, std::string caption,
                                      engine::Color color = palette::kAccent);

    // Makes `node` a rounded card that takes taps: a backing in `color` (with the cards'
    // soft shadow unless told otherwise) and a button tinting it.
    static Card CardButton(engine::Node* node, engine::Color color = engine::Color::White(), float radius = 20.0f,
                           bool shadow = true);
    // The same as a new child `name` of a list, `height` tall (the list's layout gives
    // the width).
    static Card ListCard(engine::Node* list, std::string name, float height);
    // A small pill in `color` with one line of white small print ("Label") on it.
    static engine::Node* Badge(engine::Node* parent, std::string name, std::string text, const Spot& spot,
                               engine::Color color);
    // One effect on a card: a "Caption" line over its "Mark" (bold, left-aligned, empty
    // until the entry writes its marks). Returns the mark.
    static engine::Label* EffectColumn(engine::Node* parent, std::string name, std::string caption,
                                       const Spot& spot);

    // Makes `view` a masked box scrolling its new child `content`: a band hanging from the
    // view's top, as tall as the layout the caller gives it makes it. Returns the content.
    static engine::Node* ScrollView(engine::Node* view, std::string content);
    // A masked, scrolling list filling `page` below `top` inside `margin` on the other
    // three sides; returns its "Content", a vertical layout that follows its children.
    static engine::Node* ScrollList(engine::Node* page, std::string name, float top, float margin,
                                    float spacing = 14.0f);
};

}  // namespace game
