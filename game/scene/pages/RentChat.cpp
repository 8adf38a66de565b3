#include "game/scene/pages/RentChat.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/VerticalLayout.h"
#include "game/possessions/ItemsContent.h"
#include "game/possessions/RentCollector.h"
#include "game/scene/GameParts.h"
#include "game/ui/UiFactory.h"

namespace game {

namespace {

using engine::Node;
using engine::TextAlignment;
using engine::Vector2;
using UI = UiFactory;

constexpr float kWindowW = 420.0f;
constexpr float kAvatar = 52.0f;
constexpr float kBubbleTextW = 270.0f;
constexpr float kBubblePad = 14.0f;
constexpr float kBubbleSpacing = 18.0f;
constexpr float kConversationTop = 96.0f;
constexpr engine::Color kReply = engine::Color::Hex(0xA9E88B);  // the player's own bubbles

// One chat line: the landlord on the left (even), the player on the right (odd). The
// bubble is as tall as its text wraps at kBubbleTextW.
Node* Bubble(Node* layout, int j, const std::string& text) {
    const bool mine = j % 2 == 1;
    Node* row = layout->CreateChild("Bubble" + std::to_string(j));
    const float side = mine ? 1.0f : 0.0f;
    const float sign = mine ? -1.0f : 1.0f;
    UI::Picture(UI::Box(row, "Avatar", {side, 1}, {sign * 8.0f, 0}, {kAvatar, kAvatar}),
                mine ? "avatar_player" : "avatar_landlord");
    Node* bubble = UI::Box(row, "Bubble", {side, 1}, {sign * (8.0f + kAvatar + 10.0f), 0},
                           {kBubbleTextW + 2 * kBubblePad, 0});
    UI::Panel(bubble, mine ? kReply : engine::Color::White(), 18.0f, true);
    auto* label = UI::Paragraph(UI::Fill(bubble, "Text", kBubblePad), text, palette::kBodySize, palette::kText,
                                TextAlignment::MiddleLeft, 1.15f);
    const float h = std::max(kAvatar, label->PreferredSize(kBubbleTextW).y + 2 * kBubblePad);
    bubble->rect.sizeDelta.y = h;
    row->rect.sizeDelta = {0, h};
    return row;
}

Node* Conversation(Node* window, const char* name, const std::vector<std::string>& lines,
                   std::vector<Node*>& bubbles) {
    Node* layout = window->CreateChild(name);
    layout->rect.SetAnchors({0, 1}, {1, 1});
    layout->rect.pivot = {0.5f, 1};
    layout->rect.anchoredPosition = {0, -kConversationTop};
    layout->rect.sizeDelta = {-32, 0};
    auto* v = layout->AddComponent<engine::VerticalLayout>();
    v->controlChildWidth = true;
    v->fitHeight = true;
    v->spacing = kBubbleSpacing;
    for (std::size_t j = 0; j < lines.size(); ++j) bubbles.push_back(Bubble(layout, static_cast<int>(j), lines[j]));
    return layout;
}

}  // namespace

RentCollector* RentChat::Build(GameParts& parts, const RentData& rent) {
    Node* phone = parts.phone;
    Node* header = parts.header;
    Node* root = UI::Fill(phone, "RentChat");
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // While the landlord talks, the phone under the chat takes no taps.
    auto* shade = UI::Panel(UI::Fill(root, "Shade", 14.0f), engine::Color(0.12f, 0.13f, 0.2f, 0.55f),
                            parts.layout.portrait ? 0.0f : 52.0f, false);
    shade->raycastTarget = true;

    // The window's height follows the longer conversation, once both are made.
    Node* window = UI::Box(root, "Window", {0.5f, 0.5f}, {0, 0}, {kWindowW, 0});
    auto* back = UI::Panel(window, engine::Color::Hex(0xEDEEF2), palette::kCornerRadius, true);
    back->raycastTarget = true;
    Node* top = UI::Box(window, "Landlord", {0.5f, 1}, {0, -16}, {kWindowW - 32, 64});
    UI::Picture(UI::Box(top, "Avatar", {0, 0.5f}, {0, 0}, {56, 56}), "avatar_landlord");
    UI::Line(UI::Box(top, "Name", {0, 0.5f}, {72, 0}, {300, 40}), "平淡是福（房东）", palette::kBodySize,
             palette::kText, TextAlignment::MiddleLeft);

    // The controller lives outside the overlay, which is hidden between chats.
    auto* debt = parts.scene->CreateNode("Rent")->AddComponent<RentCollector>();
    debt->PaidLayoutObj = Conversation(window, "PaidLayout", rent.paid, debt->paidConversationList);
    debt->CantPayLayoutObj = Conversation(window, "CantPayLayout", rent.cantPay, debt->cantPayConversationList);
    const auto height = [](const std::vector<Node*>& bubbles) {
        float h = kConversationTop + 24.0f;
        for (const Node* b : bubbles) h += b->rect.sizeDelta.y + kBubbleSpacing;
        return h;
    };
    window->rect.sizeDelta.y = std::max(height(debt->paidConversationList), height(debt->cantPayConversationList));
    debt->appeartime = rent.appearTime;
    debt->debtCanvasObj = root;
    debt->canvasGroup = group;
    debt->statusManager = parts.statues;
    debt->checkTime = rent.checkTime;
    debt->conversationTransform = &window->rect;
    debt->phoneTransform = &phone->rect;

    // The rent's badge in the phone header: the landlord's house, ticked once paid.
    if (header) {
        // On the shelf's row, right of the owned items, clear of the money above it.
        Node* badge = UI::Box(header, "Rent", {1, 1}, {-10, -150}, {36, 36});
        UI::Picture(badge, "icon_rent");
        Node* check = UI::Box(badge, "Check", {1, 0}, {6, -4}, {22, 22});
        UI::Picture(check, "icon_check");
        debt->checkMate = check;
    }
    return debt;
}

}  // namespace game
