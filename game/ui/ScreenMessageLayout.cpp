#include "game/ui/ScreenMessageLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Label.h"

namespace game {

void ScreenMessageLayout::Start() { Rebuild(); }

engine::Vector2 ScreenMessageLayout::PreferredSize(float) const { return node->rect.Size(); }

void ScreenMessageLayout::LayoutChildren() {
    const engine::Vector2 full = node->rect.Size();
    if (full.x <= 0.0f || full.y <= 0.0f) return;
    // What the device leaves uncovered; never less than half the view, so absurd insets
    // cannot squeeze the message to nothing.
    const float left = std::clamp(padding.left, 0.0f, full.x / 4.0f);
    const float right = std::clamp(padding.right, 0.0f, full.x / 4.0f);
    const float top = std::clamp(padding.top, 0.0f, full.y / 4.0f);
    const float bottom = std::clamp(padding.bottom, 0.0f, full.y / 4.0f);
    const engine::Vector2 view{full.x - left - right, full.y - top - bottom};
    // Places a centre-anchored child with its centre at (x, y) from the uncovered view's
    // top-left corner.
    const auto put = [&](engine::Node* n, float x, float y, engine::Vector2 size) {
        engine::RectTransform& r = n->rect;
        r.anchorMin = r.anchorMax = {0.5f, 0.5f};
        r.pivot = {0.5f, 0.5f};
        r.sizeDelta = size;
        r.anchoredPosition = {-full.x / 2.0f + left + x, full.y / 2.0f - top - y};
    };

    // Wide screens get wider side margins, so a line never runs edge to edge.
    const float side = std::max(margin, view.x * 0.05f);
    const float width = std::max(0.0f, view.x - 2.0f * side);

    // The review beside the message when both columns get their room, else under it.
    float columnWidth = width;
    float reviewWidth = review ? width : 0.0f;
    bool beside = false;
    if (review && reviewBeside) {
        const float message = std::min(maxTextWidth, (width - columnGap) * messageShare);
        const float rest = width - columnGap - message;
        if (rest >= leastReviewWidth) {
            beside = true;
            columnWidth = message;
            reviewWidth = rest;
        }
    }
    const bool under = review && !beside;
    const float centreX = beside ? side + columnWidth / 2.0f : view.x / 2.0f;

    std::vector<engine::Node*> shown;
    for (engine::Node* b : buttons) {
        if (b && b->activeSelf()) shown.push_back(b);
    }
    const float count = static_cast<float>(shown.size());
    float buttonWidth = std::min(buttonSize.x, columnWidth);
    bool inRow = count * buttonWidth + (count - 1.0f) * buttonGap <= columnWidth;
    if (!inRow && count > 1.0f && leastButtonWidth > 0.0f) {
        const float narrow = (columnWidth - (count - 1.0f) * buttonGap) / count;
        if (narrow >= leastButtonWidth) {
            buttonWidth = narrow;
            inRow = true;
        }
    }
    const float buttonsHeight =
        shown.empty() ? 0.0f : inRow ? buttonSize.y : count * buttonSize.y + (count - 1.0f) * buttonGap;

    const bool hasPicture = picture && picture->activeSelf() && pictureSize.y > 0.0f;
    const float textWidth = std::min(maxTextWidth, columnWidth);
    const float buttonsRoom = shown.empty() ? 0.0f : gap + buttonsHeight;
    // Under the text the review keeps its least height; what the picture and the text
    // leave of the rest is added to it below.
    const float room = view.y - 2.0f * margin - buttonsRoom - (under ? leastReviewHeight + gap : 0.0f);

    // A line may run past the width it wraps at: punctuation that must not start a line
    // stays at the end of the one before ("。”"). The text then wraps a little narrower,
    // so that its widest line, centred, still keeps inside textWidth.
    float wrapWidth = textWidth;
    const auto measure = [&] {
        wrapWidth = textWidth;
        engine::Vector2 size = text->PreferredSize(wrapWidth);
        for (int i = 0; i < 4 && size.x > textWidth + 0.5f; ++i) {
            wrapWidth = std::max(text->fontSize, wrapWidth - (size.x - textWidth));
            size = text->PreferredSize(wrapWidth);
        }
        return size.y;
    };

    // The largest text that fits, then the largest picture beside it.
    float font = std::max(fontSize, leastFontSize);
    float scale = std::max(pictureScale, leastPictureScale);
    float textHeight = 0.0f;
    const auto pictureHeight = [&](float s) { return hasPicture ? pictureSize.y * s + gap : 0.0f; };
    bool fits = false;
    for (float f = std::max(fontSize, leastFontSize); !fits && f >= leastFontSize - 0.01f; f -= 2.0f) {
        if (text) {
            text->fontSize = f;
            textHeight = measure();
        }
        for (float s = std::max(pictureScale, leastPictureScale); s >= leastPictureScale - 0.001f; s -= 0.05f) {
            if (pictureHeight(s) + textHeight <= room) {
                font = f;
                scale = s;
                fits = true;
                break;
            }
        }
        if (!fits) {
            font = f;
            scale = leastPictureScale;
        }
    }
    if (text) {
        text->fontSize = font;
        textHeight = measure();
    }
    chosenFontSize_ = font;
    chosenPictureScale_ = hasPicture ? scale : 0.0f;

    // The review's size: under the text, its least height and what is left over (a view
    // too short for even half of it hides it); beside, as tall as its width allows.
    engine::Vector2 reviewSize{0.0f, 0.0f};
    if (under) {
        const float spare = room - pictureHeight(scale) - textHeight;
        const float most = std::max(leastReviewHeight, reviewWidth * reviewAspect);
        const float height = std::min(most, leastReviewHeight + spare);
        if (height >= leastReviewHeight / 2.0f) reviewSize = {reviewWidth, height};
    } else if (beside) {
        reviewSize = {reviewWidth, std::min(view.y - 2.0f * margin, reviewWidth * reviewAspect)};
    }
    if (review) {
        const bool show = reviewSize.y > 0.0f;
        if (review->activeSelf() != show) review->SetActive(show);
    }
    chosenReviewSize_ = reviewSize;
    chosenReviewBeside_ = beside && reviewSize.y > 0.0f;

    // The stack is centred in the view; one that is still too tall keeps its top margin.
    const float reviewRoom = under && reviewSize.y > 0.0f ? gap + reviewSize.y : 0.0f;
    const float stack = pictureHeight(scale) + textHeight + reviewRoom + buttonsRoom;
    float y = std::max(margin, (view.y - stack) / 2.0f);
    if (hasPicture) {
        const engine::Vector2 size = pictureSize * scale;
        picture->rect.localScale = {1.0f, 1.0f};
        put(picture, centreX, y + size.y / 2.0f, size);
        y += size.y + gap;
    }
    if (text) {
        put(text->node, centreX, y + textHeight / 2.0f, {wrapWidth, textHeight});
        y += textHeight;
    }
    if (reviewRoom > 0.0f) {
        y += gap;
        put(review, centreX, y + reviewSize.y / 2.0f, reviewSize);
        y += reviewSize.y;
    } else if (beside && reviewSize.y > 0.0f) {
        put(review, side + columnWidth + columnGap + reviewWidth / 2.0f, view.y / 2.0f, reviewSize);
    }
    if (shown.empty()) return;
    y += gap;
    if (inRow) {
        const float total = count * buttonWidth + (count - 1.0f) * buttonGap;
        float x = centreX - total / 2.0f + buttonWidth / 2.0f;
        for (engine::Node* b : shown) {
            put(b, x, y + buttonSize.y / 2.0f, {buttonWidth, buttonSize.y});
            x += buttonWidth + buttonGap;
        }
    } else {
        for (engine::Node* b : shown) {
            put(b, centreX, y + buttonSize.y / 2.0f, {buttonWidth, buttonSize.y});
            y += buttonSize.y + buttonGap;
        }
    }
}

}  // namespace game
