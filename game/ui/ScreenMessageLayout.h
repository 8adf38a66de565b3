// game/ui/ScreenMessageLayout.h — places a full-screen message for the screen it is on.
//
// A full-screen message (the faint, an ending, the forced sleep) is a screen-space canvas
// whose width follows the screen's shape: 1920 canvas pixels on a 16:9 screen, 1440 on
// 4:3, under 500 on an upright phone. This layout sits on the canvas node and stacks, from
// the top and centred as a group, an optional picture, the text and the buttons, so that
// the text wraps inside the view with margins and stands above the buttons. When the
// wanted sizes do not fit the height, the text's size steps down (to leastFontSize) and
// then the picture shrinks (to leastPictureScale); buttons that do not fit side by side
// narrow (to leastButtonWidth) and then stand one above the other.
//
// An optional review (the ending's month in review) takes the room the message leaves:
// beside it in a wide view, in a column of its own on the right; otherwise under the
// text, above the buttons, where it keeps at least leastReviewHeight before the text
// starts to shrink, and grows with what is left up to reviewAspect of its width. A view
// too short even for the least text and half that height hides the review: the words
// come first.
//
// The padding (set by the placing of the scene) is the strip the device covers — a
// notch, rounded corners, a home bar — in canvas pixels: the message stays inside what is
// left.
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
    float leastButtonWidth = 0.0f;  // 0: buttons never narrow to stay in a row
    float gap = 40.0f;        // between the picture, the text, the review and the buttons
    float buttonGap = 24.0f;  // between two buttons
    float margin = 48.0f;     // the least room to every edge of the view

    engine::Node* review = nullptr;  // optional
    bool reviewBeside = false;       // wanted beside the message; needs leastReviewWidth
    float leastReviewWidth = 420.0f;
    float leastReviewHeight = 300.0f;
    float reviewAspect = 0.8f;  // the most height per width
    float columnGap = 64.0f;    // between the message and the review beside it
    float messageShare = 0.52f; // of the width, for the message when the review is beside it

    // Lays the message out once at the start, while its overlay is still hidden: a hidden
    // layout left dirty would wait, and be looked at, every frame until it is shown.
    void Start() override;

    engine::Vector2 PreferredSize(float availableWidth) const override;

    // What the last placing chose.
    float chosenFontSize() const { return chosenFontSize_; }
    float chosenPictureScale() const { return chosenPictureScale_; }
    engine::Vector2 chosenReviewSize() const { return chosenReviewSize_; }  // zero: hidden
    bool chosenReviewBeside() const { return chosenReviewBeside_; }

protected:
    void LayoutChildren() override;

private:
    float chosenFontSize_ = 0.0f;
    float chosenPictureScale_ = 0.0f;
    engine::Vector2 chosenReviewSize_{0.0f, 0.0f};
    bool chosenReviewBeside_ = false;
};

}  // namespace game
