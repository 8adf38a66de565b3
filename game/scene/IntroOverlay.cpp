/*
 * Builds two screen-space canvases, a scripted chat and a paged guide, and one IntroContent that
 * is handed the nodes, buttons and timings of both. The script is loaded first because its lines
 * and pages decide how many bubbles and pages are created. Nodes are mostly made without final
 * sizes; an IntroLayout on each canvas receives them and is rebuilt once they all exist. The
 * subsystem entry at the end plugs this into the scene's build phase.
 */
#include "game/scene/IntroOverlay.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/views/IntroContent.h"
#include "game/views/IntroLayout.h"
#include "game/views/IntroScript.h"
#include "game/scene/GameParts.h"
#include "game/scene/GameScene.h"
#include "game/ui/SortOrder.h"
#include "game/ui/UiFactory.h"
#include "game/scene/Subsystem.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::TextAlignment;
using UI = UiFactory;

engine::Button* Skip(Node* parent) {
    Node* node = UI::Box(parent, "SkipButton", {1, 1}, {-24, -24}, {150, 64});
    return UI::TextButton(node, "跳过", Color::Hex(0x2B2D42, 0.55f));
}

}  // namespace

// Needs parts.scene and parts.problems to be set, since both are dereferenced at once. The
// returned component belongs to its node in the scene, so the caller must not delete it.
IntroContent* IntroOverlay::Build(GameParts& parts) {
    engine::Scene& scene = *parts.scene;
    const IntroScript script = IntroScript::LoadIntro(parts.contentDir, *parts.problems);
    // ---- the chat ----
    engine::Canvas* introCanvas = engine::Canvas::Create(scene, "Intro", engine::RenderMode::ScreenSpace);
    introCanvas->sortOrder = sortOrder::kIntro;
    Node* intro = introCanvas->node;
    auto* introGroup = intro->AddComponent<engine::CanvasGroup>();
    UI::Backdrop(UI::Fill(intro, "Backdrop"), palette::kCream, palette::kPeach);

    // Sizes and places are the layout's: it follows the screen (IntroLayout).
    Node* panel = UI::Box(intro, "Conversation", {0.5f, 0.5f}, {0, -50}, {0, 0});
    UI::Panel(panel, Color::Hex(0xF4F6FA), 36.0f, true);
    Node* head = UI::Box(panel, "Head", {0.5f, 1}, {0, 0}, {0, IntroLayout::kHeadHeight});
    UI::Panel(head, Color::Hex(0xFFFFFF), 36.0f, false);
    UI::Picture(UI::Box(head, "Avatar", {0, 0.5f}, {24, 0}, {60, 60}), "avatar_system");
    UI::Line(UI::Box(head, "Name", {0, 0.5f}, {100, 0}, {0, 48}), script.contact,
             palette::kBodySize, palette::kText, TextAlignment::MiddleLeft);

    std::vector<Node*> bubbles;
    for (std::size_t i = 0; i < script.conversation.size(); ++i) {
        const bool mine = i % 2 == 0;
        Node* bubble = panel->CreateChild("Bubble" + std::to_string(i));
        UI::Panel(bubble, mine ? Color::Hex(0x95EC69) : Color::White(), 18.0f, true);
        UI::Paragraph(UI::Fill(bubble, "Text", IntroLayout::kPad), script.conversation[i], 26.0f,
                      palette::kText, TextAlignment::MiddleLeft, 1.35f);
        UI::Picture(bubble->CreateChild("Avatar"), mine ? "avatar_player" : "avatar_system");
        bubbles.push_back(bubble);
    }
    auto* conversationLayout = intro->AddComponent<IntroLayout>();
    conversationLayout->panel = panel;
    conversationLayout->bubbles = bubbles;
    // Rebuild comes after the panel and bubbles are assigned, as it can only arrange what the
    // layout already holds.
    conversationLayout->Rebuild();
    engine::Button* introSkip = Skip(intro);

    // ---- the guide ----
    engine::Canvas* guideCanvas = engine::Canvas::Create(scene, "Guide", engine::RenderMode::ScreenSpace);
    guideCanvas->sortOrder = sortOrder::kGuide;
    Node* guide = guideCanvas->node;
    auto* guideGroup = guide->AddComponent<engine::CanvasGroup>();
    Node* tap = UI::Fill(guide, "TapArea");
    engine::Button* tapButton = UI::CardButton(tap, Color(0.07f, 0.06f, 0.10f, 0.55f), 0.0f, false).button;

    Node* card = UI::Box(guide, "Card", {0.5f, 0.5f}, {0, 0}, {0, 0});
    UI::Panel(card, palette::kCream, 36.0f, true);
    std::vector<Node*> pages;
    const int count = static_cast<int>(script.guide.size());
    for (int i = 0; i < count; ++i) {
        const GuidePage& g = script.guide[static_cast<std::size_t>(i)];
        Node* page = UI::Fill(card, "Page" + std::to_string(i));
        UI::Picture(UI::Box(page, "Icon", {0.5f, 1}, {0, -36}, {96, 96}), g.icon);
        UI::Line(page->CreateChild("Title"), g.title, palette::kTitleSize, palette::kText,
                 TextAlignment::MiddleCenter);
        UI::Paragraph(page->CreateChild("Text"), g.text, palette::kBodySize - 2.0f, palette::kText,
                      TextAlignment::TopLeft, 1.35f);
        // With three pages the first hint starts "1 / 3" and asks for a tap to go on; the last
        // starts "3 / 3" and invites the player to begin. A single page gets the closing words
        // straight away.
        const std::string hint = std::to_string(i + 1) + " / " + std::to_string(count) + "    " +
                                 (i + 1 < count ? "点击任意处继续" : "点击开始这个夏天");
        UI::Line(page->CreateChild("Hint"), hint, palette::kSmallSize, palette::kAccent,
                 TextAlignment::MiddleCenter);
        pages.push_back(page);
    }
    // A second instance of the same layout class, given only the card and pages, while the chat's
    // has only the panel and bubbles. Rebuild must keep coping with either half left unset.
    auto* guideLayout = guide->AddComponent<IntroLayout>();
    guideLayout->card = card;
    guideLayout->pages = pages;
    guideLayout->Rebuild();
    engine::Button* guideSkip = Skip(guide);

    auto* content = intro->AddComponent<IntroContent>();
    content->canvas = intro;
    content->IntroPanelObj = panel;
    content->introCanvasGroup = introGroup;
    // Points into the panel node itself, so it is valid only while that node lives.
    content->conversationRect = &panel->rect;
    // Copied at build time, like the camera below: a later change to parts does not reach this
    // component.
    content->statusManager = parts.statues;
    content->ConversationList = bubbles;
    content->AppearTime = script.appearTime;
    content->DisappearTime = script.disappearTime;
    content->phoneTransform = {GameScene::kPhoneX, 0.0f};
    content->camera = parts.camera;
    content->guideCanvasGroup = guideGroup;
    content->guideCanvasObj = guide;
    content->guidList = pages;
    content->guideButton = tapButton;
    content->skipButtons = {introSkip, guideSkip};
    // Until the intro starts (or is found unnecessary) nothing of it shows.
    guide->SetActive(false);
    return content;
}

namespace {

void BuildIntro(GameParts& parts) { IntroOverlay::Build(parts); }

}  // namespace

// No place step is given, so a change of screen shape reaches the introduction through its
// IntroLayouts, not through this entry.
const Subsystem IntroOverlay::kEntry{.name = "intro", .build = &BuildIntro};

}  // namespace game
