/*
 * Builds interface pieces by creating child nodes, placing them and adding ready-set components.
 * The larger pieces are made of the smaller: Place applies a Spot to a new child, Panel gives the
 * backing of buttons, cards, badges and backdrops, and Text gives the label that Caption,
 * Paragraph and Line adjust. Panel and Picture leave raycastTarget off, so a piece meant to take
 * taps turns it on afterwards. Some pieces derive corner radii or child widths from the size they
 * are given, which then has to be a real size, not a stretched box's difference.
 */
#include "game/ui/UiFactory.h"

#include <utility>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayout.h"

namespace game {

// Overwrites anchors, pivot, offset and size together, so a box moved from a stretched Spot to a
// fixed one keeps nothing of its former placement.
void Spot::ApplyTo(engine::RectTransform& rect) const {
    rect.SetAnchors(anchorMin, anchorMax);
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
}

engine::Node* UiFactory::Place(engine::Node* parent, std::string name, const Spot& spot) {
    engine::Node* n = parent->CreateChild(std::move(name));
    spot.ApplyTo(n->rect);
    return n;
}

engine::Node* UiFactory::Box(engine::Node* parent, std::string name, engine::Vector2 anchor,
                             engine::Vector2 pos, engine::Vector2 size) {
    return Place(parent, std::move(name), Spot::At(anchor, pos, size));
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
    // Decoration lets taps through to what lies behind it.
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
    // Half the height makes the ends round: 84 tall gives a radius of 42. The node must therefore
    // have its fixed height before this call.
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

engine::Image* UiFactory::Backdrop(engine::Node* node, engine::Color top, engine::Color bottom, float radius) {
    engine::Image* img = Panel(node, top, radius, false);
    img->gradient.enabled = true;
    img->gradient.bottomColor = bottom;
    // Panel has just turned this off; without it taps would fall through to the screen underneath.
    img->raycastTarget = true;
    return img;
}

engine::Label* UiFactory::Paragraph(engine::Node* node, std::string text, float size, engine::Color color,
                                    engine::TextAlignment alignment, float lineSpacing) {
    engine::Label* label = Text(node, std::move(text), size, color, false, alignment);
    label->lineSpacing = lineSpacing;
    return label;
}

engine::Label* UiFactory::Line(engine::Node* node, std::string text, float size, engine::Color color,
                               engine::TextAlignment alignment, bool bold) {
    engine::Label* label = Text(node, std::move(text), size, color, bold, alignment);
    label->wrapping = false;
    return label;
}

Card UiFactory::CardButton(engine::Node* node, engine::Color color, float radius, bool shadow) {
    Card card;
    card.node = node;
    card.back = Panel(node, color, radius, shadow);
    card.back->raycastTarget = true;
    card.button = node->AddComponent<engine::Button>();
    card.button->targetGraphic = card.back;
    return card;
}

Card UiFactory::ListCard(engine::Node* list, std::string name, float height) {
    engine::Node* node = list->CreateChild(std::move(name));
    // The width of 0 is left to the list's layout, as ScrollList's does through controlChildWidth;
    // only the height is decided here.
    node->rect.sizeDelta = {0, height};
    return CardButton(node);
}

engine::Node* UiFactory::Badge(engine::Node* parent, std::string name, std::string text, const Spot& spot,
                               engine::Color color) {
    engine::Node* badge = Place(parent, std::move(name), spot);
    // As in TextButton, half the height rounds the ends, here taken from the Spot: 30 tall gives
    // 15.
    Panel(badge, color, spot.size.y * 0.5f, false);
    Line(Fill(badge, "Label"), std::move(text), palette::kSmallSize, palette::kTextOnDark,
         engine::TextAlignment::MiddleCenter);
    return badge;
}

// The caption hangs from the top edge and the mark stands on the bottom edge, so a Spot less than
// 54 tall (24 + 30) makes them overlap.
engine::Label* UiFactory::EffectColumn(engine::Node* parent, std::string name, std::string caption,
                                       const Spot& spot) {
    engine::Node* box = Place(parent, std::move(name), spot);
    const float width = spot.size.x;
    Caption(Box(box, "Caption", {0, 1}, {0, 0}, {width, 24}), std::move(caption));
    return Line(Box(box, "Mark", {0, 0}, {0, 0}, {width, 30}), "", palette::kBodySize, palette::kText,
                engine::TextAlignment::MiddleLeft);
}

engine::Node* UiFactory::ScrollView(engine::Node* view, std::string content) {
    view->AddComponent<engine::RectMask>();
    // Spans the view's width with its top pinned to the view's top; the height is 0 until the
    // caller adds a layout, and then grows downward.
    engine::Node* band = Place(view, std::move(content), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    view->AddComponent<engine::ScrollRect>()->content = band;
    return band;
}

engine::Node* UiFactory::ScrollList(engine::Node* page, std::string name, float top, float margin, float spacing) {
    // The size is added to the page's own: on a page 1000 by 1800 with top 168 and margin 24, the
    // view is 952 wide and 1608 tall, ending 24 above the bottom.
    engine::Node* view =
        Place(page, std::move(name), {{0, 0}, {1, 1}, {0.5f, 1}, {0, -top}, {-2 * margin, -top - margin}});
    view->AddComponent<engine::RectMask>();
    // A clear backing, so the wheel and a drag between two entries still move the list.
    auto* backing = view->AddComponent<engine::Image>();
    backing->color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    backing->raycastTarget = true;
    engine::Node* content = Place(view, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* layout = content->AddComponent<engine::VerticalLayout>();
    layout->controlChildWidth = true;
    // The content starts with a height of 0; following its entries gives the scroll view something
    // to move.
    layout->fitHeight = true;
    layout->spacing = spacing;
    layout->padding = {0.0f, 0.0f, 4.0f, 12.0f};
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    return content;
}

}  // namespace game
