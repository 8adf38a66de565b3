/*
 * Sizes and places the introduction's chat panel and guide card from the size of the node they are
 * laid out on. LayoutChildren hands that size to whichever of the two parts is set. The chat takes
 * two passes: the first tries font sizes against the panel's height, the second places the bubbles
 * at the size found. Both passes must measure with LinesFor and BubbleHeight alike, or the fit
 * would not hold.
 */
#include "game/views/IntroLayout.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Label.h"

namespace game {

namespace {

// Lines a text of CJK letters takes at `font` in `width` pixels; the chat has no words
// to keep whole, so counting letters is close enough for sizing a bubble.
int LinesFor(const std::string& text, float width, float font) {
    // At least one letter a line, so the division below cannot be by zero. At width 400 and font
    // 26 that is 15 letters, so 31 letters take (31 + 14) / 15 = 3 lines; an empty text still
    // takes one.
    const int perLine = std::max(1, static_cast<int>(width / font));
    const int letters = static_cast<int>(engine::Utf8::Decode(text).size());
    return std::max(1, (letters + perLine - 1) / perLine);
}

float BubbleHeight(int lines, float font) {
    return static_cast<float>(lines) * font * 1.35f + 2 * IntroLayout::kPad - 6;
}

engine::Label* TextOf(const engine::Node* bubble) {
    const engine::Node* text = bubble ? bubble->FindChild("Text") : nullptr;
    return text ? text->GetComponent<engine::Label>() : nullptr;
}

// Sets a box's place as UiFactory::Box makes it: anchored and pivoted at `anchor`.
void Put(engine::Node* n, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size) {
    if (!n) return;
    n->rect.SetAnchors(anchor, anchor);
    n->rect.pivot = anchor;
    n->rect.anchoredPosition = pos;
    n->rect.sizeDelta = size;
}

}  // namespace

void IntroLayout::Start() { Rebuild(); }

engine::Vector2 IntroLayout::PreferredSize(float) const { return node->rect.Size(); }

void IntroLayout::LayoutChildren() {
    const engine::Vector2 screen = node->rect.Size();
    // Without a size yet, the widths below would come out negative.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    if (panel) LayConversation(screen);
    if (card) LayGuide(screen);
}

void IntroLayout::LayConversation(engine::Vector2 screen) {
    const float panelW = std::min(760.0f, screen.x - 40.0f);
    // Below the skip button, which keeps the top-right corner.
    const float panelH = std::min(960.0f, screen.y - 200.0f);
    panel->rect.sizeDelta = {panelW, panelH};
    if (engine::Node* head = panel->FindChild("Head")) {
        head->rect.sizeDelta.x = panelW;
        if (engine::Node* name = head->FindChild("Name")) name->rect.sizeDelta.x = panelW - 140;
    }

    const float bubbleMax = panelW * 0.72f;
    // The largest font at which the whole chat fits the panel.
    float font = 26.0f;
    // Tries 26 down to 17 and settles on 16 untested, so a very long chat can still run past the
    // panel.
    for (; font > 16.0f; font -= 1.0f) {
        float total = kHeadHeight + 20.0f;
        for (const engine::Node* bubble : bubbles) {
            if (const engine::Label* label = TextOf(bubble)) {
                total += BubbleHeight(LinesFor(label->text, bubbleMax - 2 * kPad, font), font) + kBubbleGap;
            }
        }
        if (total <= panelH) break;
    }
    float top = kHeadHeight + 20.0f;
    for (std::size_t i = 0; i < bubbles.size(); ++i) {
        engine::Label* label = TextOf(bubbles[i]);
        // A bubble without a label takes no room, as in the pass above, but still counts for the
        // sides.
        if (!label) continue;
        const std::string& text = label->text;
        const bool mine = i % 2 == 0;
        const int lines = LinesFor(text, bubbleMax - 2 * kPad, font);
        const int letters = static_cast<int>(engine::Utf8::Decode(text).size());
        // A single line shrinks to its text, with a little slack: 5 letters at font 26 make 130 +
        // 36 + 15.6 = 181.6.
        const float w = lines > 1 ? bubbleMax : std::min(bubbleMax, static_cast<float>(letters) * font + 2 * kPad + font * 0.6f);
        const float h = BubbleHeight(lines, font);
        // 24 is the margin, 60 the avatar and 12 the gap between avatar and bubble. In a panel 760
        // wide, a bubble of 300 on the right starts at 364.
        const float x = mine ? panelW - 24 - 60 - 12 - w : 24 + 60 + 12;
        Put(bubbles[i], {0, 1}, {x, -top}, {w, h});
        label->fontSize = font;
        const float avatarX = mine ? panelW - 24 - 60 : 24;
        // The avatar is the bubble's child, so its place is taken relative to the bubble: 676 -
        // 364 = 312 in that case.
        Put(bubbles[i]->FindChild("Avatar"), {0, 1}, {avatarX - x, 0}, {60, 60});
        top += h + kBubbleGap;
    }
}

void IntroLayout::LayGuide(engine::Vector2 screen) {
    const float cardW = std::min(720.0f, screen.x - 48.0f);
    const float cardH = std::min(560.0f, screen.y - 240.0f);
    card->rect.sizeDelta = {cardW, cardH};
    for (engine::Node* page : pages) {
        Put(page->FindChild("Title"), {0.5f, 1}, {0, -148}, {cardW - 48, 52});
        // The text starts 214 below the card's top and leaves 90 at the bottom for the hint: a
        // card 560 high gives it 256.
        Put(page->FindChild("Text"), {0.5f, 1}, {0, -214}, {cardW - 72, cardH - 214 - 90});
        Put(page->FindChild("Hint"), {0.5f, 0}, {0, 28}, {cardW - 48, 40});
    }
}

}  // namespace game
