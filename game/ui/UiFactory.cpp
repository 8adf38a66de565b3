/*
 * Creates child nodes and puts ready-configured images, labels and buttons on them. Box and Fill
 * make the nodes; the other helpers add components to a node the caller passes in, and TextButton
 * and Caption are assembled from the simpler helpers.
 */
#include "game/ui/UiFactory.h"

#include <utility>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace game {

engine::Node* UiFactory::Box(engine::Node* parent, std::string name, engine::Vector2 anchor,
                             engine::Vector2 pos, engine::Vector2 size) {
    engine::Node* n = parent->CreateChild(std::move(name));
    n->rect.SetAnchors(anchor, anchor);
    // With the pivot equal to the anchor, pos is the offset between matching points: anchor {1, 1}
    // and pos {0, 0} lay the box's corner on the parent's same corner.
    n->rect.pivot = anchor;
    n->rect.anchoredPosition = pos;
    n->rect.sizeDelta = size;
    return n;
}

engine::Node* UiFactory::Fill(engine::Node* parent, std::string name, float inset) {
    engine::Node* n = parent->CreateChild(std::move(name));
    n->rect.StretchToParent(inset);
    return n;
}

engine::Image* UiFactory::Panel(engine::Node* node, engine::Color color, float radius, bool shadow) {
    auto* img = node->AddComponent<engine::Image>();
    img->color = color;
    img->cornerRadius = radius;
    img->shadow.enabled = shadow;
    // A panel takes no taps by itself; TextButton turns this back on for its background.
    img->raycastTarget = false;
    return img;
}

engine::Image* UiFactory::Picture(engine::Node* node, std::string sprite) {
    auto* img = node->AddComponent<engine::Image>();
    img->sprite = std::move(sprite);
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

engine::Label* UiFactory::Text(engine::Node* node, std::string text, float size, engine::Color color,
                               bool bold, engine::TextAlignment alignment) {
    auto* label = node->AddComponent<engine::Label>();
    label->text = std::move(text);
    label->fontSize = size;
    label->color = color;
    label->bold = bold;
    label->alignment = alignment;
    return label;
}

engine::Button* UiFactory::TextButton(engine::Node* node, std::string caption, engine::Color color) {
    // Half the height as radius gives round ends, 40 for a button 80 high. The node must already
    // have its size, and sizeDelta is the height only while the vertical anchors coincide, as Box
    // leaves them.
    auto* img = Panel(node, color, node->rect.sizeDelta.y * 0.5f, true);
    img->raycastTarget = true;
    auto* button = node->AddComponent<engine::Button>();
    button->targetGraphic = img;
    Text(Fill(node, "Label"), std::move(caption), palette::kBodySize, palette::kTextOnDark, true);
    return button;
}

engine::Label* UiFactory::Caption(engine::Node* node, std::string text, engine::TextAlignment alignment) {
    engine::Label* label = Text(node, std::move(text), palette::kSmallSize, palette::kText, false, alignment);
    label->wrapping = false;
    return label;
}

}  // namespace game
