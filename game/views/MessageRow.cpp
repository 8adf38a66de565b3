#include "game/views/MessageRow.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/feedback/Message.h"
#include "game/ui/Palette.h"
#include "game/ui/UiFactory.h"

namespace game {

Message* MessageRow::Build(engine::Scene& scene) {
    engine::Node* row = scene.CreateNode("Message");
    row->rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    row->rect.pivot = {0.5f, 1.0f};
    row->rect.sizeDelta = {420.0f, kMinHeight};
    // Each notification sits on its own soft card, as a phone shows them, opaque so that
    // an upright phone's strip hides the header under it cleanly; the card catches
    // the wheel and drags for the feed's scroll view.
    UiFactory::Panel(row, engine::Color::White(), 18.0f, true)->raycastTarget = true;

    engine::Node* iconNode = row->CreateChild("Icon");
    iconNode->rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    iconNode->rect.pivot = {0.0f, 1.0f};
    iconNode->rect.anchoredPosition = {kInset, -kInset};
    iconNode->rect.sizeDelta = {kIconSize, kIconSize};
    auto* icon = UiFactory::Picture(iconNode, "");

    // Stretched over the row minus the insets. Top-aligned, so the text keeps its place
    // while the row is scaled in and out.
    engine::Node* textNode = row->CreateChild("Text");
    textNode->rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    textNode->rect.pivot = {0.5f, 0.5f};
    textNode->rect.sizeDelta = {-(kTextLeft + kInset), -2.0f * kTextVertical};
    textNode->rect.anchoredPosition = {(kTextLeft - kInset) / 2.0f, 0.0f};
    auto* label = UiFactory::Text(textNode, "", kFontSize, palette::kText, false, engine::TextAlignment::TopLeft);
    label->wrapping = true;

    auto* message = row->AddComponent<Message>();
    message->icon = icon;
    message->textUI = label;
    message->rectTransform = &row->rect;
    message->textLeft = kTextLeft;
    message->textRight = kInset;
    message->textTop = kTextVertical;
    message->textBottom = kTextVertical;
    message->minHeight = kMinHeight;
    return message;
}

}  // namespace game
