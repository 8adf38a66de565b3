// game/feedback/Message.h — one row of the notification feed: an icon and a line of text.
//
// The feed's list lays its rows out top to bottom and animates a row by scaling it. So
// that the rows below (and the list's size) follow a growing or shrinking row, the row
// asks the list for its height times its vertical scale; its own height, the one the
// feed scrolls by, is the unscaled one.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/LayoutElement.h"

namespace engine {
class Image;
class Label;
class RectTransform;
}  // namespace engine

namespace game {

class Message final : public engine::Component, public engine::LayoutElement {
public:
    // Scene data, set by the row template.
    engine::Image* icon = nullptr;
    engine::Label* textUI = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    // Room around the text inside the row, and the least height (one line beside the icon).
    float textLeft = 0.0f;
    float textRight = 0.0f;
    float textTop = 0.0f;
    float textBottom = 0.0f;
    float minHeight = 0.0f;

    // Stay countdown, run by the feed.
    bool IsNew = false;
    float leftTime = 0.0f;

    void SetMessage(const std::string& iconSprite, const std::string& text);

    // The row's full-size height at its current width.
    float Height() const;
    // The row's full-size height when it is width wide.
    float HeightAt(float width) const;

    engine::Vector2 PreferredSize(float availableWidth) const override;
};

}  // namespace game
