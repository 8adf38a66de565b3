// game/ui/ScreenMessageLayout.h — places a full-screen message for the screen it is on.
//
// A full-screen message (the faint, an ending, the forced sleep) is a screen-space canvas
// whose width follows the screen's shape: 1920 canvas pixels on a 16:9 screen, 1440 on
// 4:3, under 500 on an upright phone. This layout sits on the canvas node and stacks, from
// the top and centred as a group, an optional picture, the text and the buttons, so that
// the text wraps inside the view with margins and stands above the buttons. When the
// wanted sizes do not fit the height, the text's size steps down (to leastFontSize) and
// then the picture shrinks (to leastPictureScale); buttons that do not fit side by side
// stand one above the other.
//
// It rebuilds as any layout does: when the screen changes size (the interface marks every
// layout), when it is shown, and when its label's text or size changes. The text is
// measured whole, so a typewriter revealing it never moves a line.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace game {

class ScreenMessageLayout final : public engine::LayoutGroup {
public:
    // Scene data, set by the overlay's builder.
    engine::Node* picture = nullptr;  // optional
    engine::Vector2 pictureSize{0.0f, 0.0f};
    float pictureScale = 1.0f;  // the wanted scale of the picture
    float leastPictureScale = 0.5f;
    engine::Label* text = nullptr;
    float maxTextWidth = 1100.0f;
    float fontSize = 36.0f;  // the wanted size of the text
    float leastFontSize = 24.0f;
    std::vector<engine::Node*> buttons;  // in reading order
    engine::Vector2 buttonSize{280.0f, 84.0f};
    float gap = 40.0f;        // between the picture, the text and the buttons
    float buttonGap = 24.0f;  // between two buttons
    float margin = 48.0f;     // the least room to every edge of the view

    // Lays the message out once at the start, while its overlay is still hidden: a hidden
    // layout left dirty would wait, and be looked at, every frame until it is shown.
    void Start() override;

    engine::Vector2 PreferredSize(float availableWidth) const override;

    // What the last placing chose.
    float chosenFontSize() const { return chosenFontSize_; }
    float chosenPictureScale() const { return chosenPictureScale_; }

protected:
    void LayoutChildren() override;

private:
    float chosenFontSize_ = 0.0f;
    float chosenPictureScale_ = 0.0f;
};

}  // namespace game
