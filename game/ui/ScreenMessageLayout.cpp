#include "game/ui/ScreenMessageLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Label.h"

namespace game {

namespace {

// Places a centre-anchored child with its centre `fromTop` below the top of a box `height`
// high.
void PlaceCentred(engine::Node* n, float x, float fromTop, engine::Vector2 size, float height) {
    engine::RectTransform& r = n->rect;
    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    r.pivot = {0.5f, 0.5f};
    r.sizeDelta = size;
    r.anchoredPosition = {x, height / 2.0f - fromTop};
}

}  // namespace

void ScreenMessageLayout::Start() { Rebuild(); }

engine::Vector2 ScreenMessageLayout::PreferredSize(float) const { return node->rect.Size(); }

void ScreenMessageLayout::LayoutChildren() {
    const engine::Vector2 view = node->rect.Size();
    if (view.x <= 0.0f || view.y <= 0.0f) return;
    // Wide screens get wider side margins, so a line never runs edge to edge.
    const float side = std::max(margin, view.x * 0.05f);
    const float width = std::max(0.0f, view.x - 2.0f * side);

    std::vector<engine::Node*> shown;
    for (engine::Node* b : buttons) {
        if (b && b->activeSelf()) shown.push_back(b);
    }
    const float count = static_cast<float>(shown.size());
    const float buttonWidth = std::min(buttonSize.x, width);
    const bool inRow = count * buttonWidth + (count - 1.0f) * buttonGap <= width;
    const float buttonsHeight =
        shown.empty() ? 0.0f : inRow ? buttonSize.y : count * buttonSize.y + (count - 1.0f) * buttonGap;

    const bool hasPicture = picture && picture->activeSelf() && pictureSize.y > 0.0f;
    const float textWidth = std::min(maxTextWidth, width);
    const float room = view.y - 2.0f * margin - buttonsHeight - (shown.empty() ? 0.0f : gap);

    // The largest text that fits, then the largest picture beside it.
    float font = std::max(fontSize, leastFontSize);
    float scale = std::max(pictureScale, leastPictureScale);
    float textHeight = 0.0f;
    const auto pictureHeight = [&](float s) { return hasPicture ? pictureSize.y * s + gap : 0.0f; };
    bool fits = false;
    for (float f = std::max(fontSize, leastFontSize); !fits && f >= leastFontSize - 0.01f; f -= 2.0f) {
        if (text) {
            text->fontSize = f;
            textHeight = text->PreferredSize(textWidth).y;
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
        textHeight = text->PreferredSize(textWidth).y;
    }
    chosenFontSize_ = font;
    chosenPictureScale_ = hasPicture ? scale : 0.0f;

    // The stack is centred in the view; one that is still too tall keeps its top margin.
    const float stack = pictureHeight(scale) + textHeight + (shown.empty() ? 0.0f : gap + buttonsHeight);
    float y = std::max(margin, (view.y - stack) / 2.0f);
    if (hasPicture) {
        const engine::Vector2 size = pictureSize * scale;
        picture->rect.localScale = {1.0f, 1.0f};
        PlaceCentred(picture, 0.0f, y + size.y / 2.0f, size, view.y);
        y += size.y + gap;
    }
    if (text) {
        PlaceCentred(text->node, 0.0f, y + textHeight / 2.0f, {textWidth, textHeight}, view.y);
        y += textHeight;
    }
    if (shown.empty()) return;
    y += gap;
    if (inRow) {
        const float total = count * buttonWidth + (count - 1.0f) * buttonGap;
        float x = -total / 2.0f + buttonWidth / 2.0f;
        for (engine::Node* b : shown) {
            PlaceCentred(b, x, y + buttonSize.y / 2.0f, {buttonWidth, buttonSize.y}, view.y);
            x += buttonWidth + buttonGap;
        }
    } else {
        for (engine::Node* b : shown) {
            PlaceCentred(b, 0.0f, y + buttonSize.y / 2.0f, {buttonWidth, buttonSize.y}, view.y);
            y += buttonSize.y + buttonGap;
        }
    }
}

}  // namespace game
