// game/views/IntroLayout.h — places the introduction's chat or its guide for the screen
// it is on.
//
// Both are screen-space overlays whose canvas follows the screen's shape: about 1920 ×
// 1080 canvas pixels sideways, under 500 wide on an upright phone. The chat panel, its
// bubbles and the guide's card are sized from the canvas: at most 760 (chat) or 720
// (guide) wide with margins to the view's edges, and the chat's type at the largest size
// at which the whole conversation fits the panel. Being a layout, it places them again
// whenever the screen changes size — a phone turned during the introduction gets a chat
// that fits the other shape, the bubbles shown so far still shown.
#pragma once

#include <vector>

#include "engine/ui/LayoutGroup.h"

namespace engine {
class Node;
}  // namespace engine

namespace game {

class IntroLayout final : public engine::LayoutGroup {
public:
    static constexpr float kPad = 18.0f;
    static constexpr float kHeadHeight = 96.0f;
    static constexpr float kBubbleGap = 18.0f;

    // The chat (on the "Intro" canvas): the panel, its head and the bubbles in order,
    // the player's (even ones) on the right.
    engine::Node* panel = nullptr;
    std::vector<engine::Node*> bubbles;
    // The guide (on the "Guide" canvas): its card and the pages on it.
    engine::Node* card = nullptr;
    std::vector<engine::Node*> pages;

    // Placed at once at the start, while hidden: a hidden layout left dirty would be
    // looked at every frame until it shows.
    void Start() override;
    engine::Vector2 PreferredSize(float availableWidth) const override;

protected:
    void LayoutChildren() override;

private:
    void LayConversation(engine::Vector2 screen);
    void LayGuide(engine::Vector2 screen);
};

}  // namespace game
