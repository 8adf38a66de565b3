#include "game/scene/Overlays.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/FaintManager.h"
#include "game/core/GameEnd.h"
#include "game/world/PlayerBioClock.h"
#include "game/persistence/SaveManager.h"
#include "game/scene/GameContent.h"
#include "game/scene/GameParts.h"
#include "game/views/HistoryView.h"
#include "game/ui/MonthChart.h"
#include "game/ui/Palette.h"
#include "game/ui/ScreenMessageLayout.h"
#include "game/ui/SortOrder.h"
#include "game/ui/UiFactory.h"
#include "game/scene/Subsystem.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::TextAlignment;
using engine::Vector2;
using UI = UiFactory;

// A full-screen overlay canvas, hidden until its sequence shows it.
Node* Overlay(engine::Scene& scene, const std::string& name, int sortOrder, engine::CanvasGroup** group) {
    engine::Canvas* canvas = engine::Canvas::Create(scene, name, engine::RenderMode::ScreenSpace);
    canvas->sortOrder = sortOrder;
    *group = canvas->node->AddComponent<engine::CanvasGroup>();
    return canvas->node;
}

// A centred box; the overlay's layout gives it its place and size.
Node* Part(Node* root, const std::string& name, Vector2 size) {
    return UI::Box(root, name, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
}

// What an overlay's layout places: the picture over the words at its wanted size, the
// words at their widest between their wanted and least type sizes, and the buttons under
// them at their size.
struct Message {
    Node* picture = nullptr;
    Vector2 pictureSize;
    engine::Label* text = nullptr;
    float maxTextWidth = 1100.0f;
    float fontSize = 36.0f;
    float leastFontSize = 24.0f;
    std::vector<Node*> buttons;
    Vector2 buttonSize{280.0f, 84.0f};
};

ScreenMessageLayout* Lay(Node* root, const Message& m) {
    auto* layout = root->AddComponent<ScreenMessageLayout>();
    layout->picture = m.picture;
    layout->pictureSize = m.pictureSize;
    layout->text = m.text;
    layout->maxTextWidth = m.maxTextWidth;
    layout->fontSize = m.fontSize;
    layout->leastFontSize = m.leastFontSize;
    layout->buttons = m.buttons;
    layout->buttonSize = m.buttonSize;
    return layout;
}

void BuildFaintScreen(GameParts& parts) {
    const GameContent& c = *parts.content;
    engine::CanvasGroup* group = nullptr;
    Node* root = Overlay(*parts.scene, "FaintScreen", sortOrder::kFaint, &group);
    auto* shade = UI::Panel(UI::Fill(root, "Shade"), Color(0.06f, 0.05f, 0.09f, 0.92f), 0.0f, false);
    shade->raycastTarget = true;  // the faint swallows every tap but its button
    Node* picture = Part(root, "Picture", {180, 180});
    UI::Picture(picture, c.faintPicture);
    auto* text = UI::Paragraph(Part(root, "Text", {1100, 300}), c.faintText, 36.0f, palette::kTextOnDark,
                               TextAlignment::MiddleCenter, 1.35f);
    Node* buttonNode = Part(root, "ContinueButton", {280, 84});
    engine::Button* button = UI::TextButton(buttonNode, "继续");

    Lay(root, {.picture = picture,
               .pictureSize = {180, 180},
               .text = text,
               .maxTextWidth = 1100.0f,
               .fontSize = 36.0f,
               .leastFontSize = 26.0f,
               .buttons = {buttonNode},
               .buttonSize = {280, 84}});

    parts.faint->canvasObj = root;
    parts.faint->canvasGroup = group;
    parts.faint->AppearTime = c.faintAppearTime;
    parts.faint->faintText = text;
    parts.faintScreen = root;
    FaintManager* faint = parts.faint;
    button->onClick.Add([faint] { faint->OnButtonClick(); });
}

void BuildEndScreen(GameParts& parts) {
    const GameContent& c = *parts.content;
    engine::CanvasGroup* group = nullptr;
    Node* root = Overlay(*parts.scene, "EndScreen", sortOrder::kEnding, &group);
    UI::Backdrop(UI::Fill(root, "Backdrop"), palette::kCream, palette::kPeach);
    // The picture sits on a card like every other panel of the game: rounded, with the
    // soft shadow of cards.
    Node* picture = Part(root, "Picture", {588, 343});
    UI::Panel(picture, Color::White(), palette::kCornerRadius, true);
    auto* image = UI::Picture(UI::Fill(picture, "Image", 14.0f), c.endSprites[0]);
    auto* text =
        UI::Paragraph(Part(root, "Text", {960, 480}), "", 64.0f, palette::kText, TextAlignment::TopCenter, 1.2f);
    // The month in review: the chart of the month as the player lived it, drawn when the
    // screen comes into view, beside or under the words.
    Node* review = Part(root, "Review", {760, 600});
    auto* view = review->AddComponent<HistoryView>();
    view->history = parts.history;
    view->chart = MonthChart::Build(review);
    Node* load = Part(root, "LoadButton", {320, 84});
    Node* restart = Part(root, "RestartButton", {320, 84});
    engine::Button* loadButton = UI::TextButton(load, "读取自动存档");
    engine::Button* restartButton = UI::TextButton(restart, "重新开始", palette::kHeat);

    ScreenMessageLayout* layout = Lay(root, {.picture = picture,
                                             .pictureSize = {588, 343},
                                             .text = text,
                                             .maxTextWidth = 1100.0f,
                                             .fontSize = 64.0f,
                                             .leastFontSize = 30.0f,
                                             .buttons = {load, restart},
                                             .buttonSize = {320, 84}});
    // "读取自动存档" in the buttons' type, with room at the round ends.
    layout->leastButtonWidth = 200.0f;
    layout->review = review;

    parts.gameEnd->cg = group;
    parts.gameEnd->canvasObj = root;
    parts.gameEnd->EndImage = image;
    parts.gameEnd->EndText = text;
    parts.gameEnd->layout = layout;
    parts.gameEnd->AppearTime = c.endAppearTime;
    parts.gameEnd->EndSpritesList.assign(c.endSprites.begin(), c.endSprites.end());
    parts.gameEnd->EndTextList.assign(c.endTexts.begin(), c.endTexts.end());
    parts.endScreen = root;
    SaveManager* save = parts.save;
    loadButton->onClick.Add([save] { save->GameEndLoadAutoSave(); });
    restartButton->onClick.Add([save] { save->GameEndRestartGame(); });
}

// A forced sleep is not seconds of plain black: the clock runs on it, over a line that
// says what happened.
void BuildSleepWords(GameParts& parts) {
    if (!parts.cards.blackOut || !parts.cards.bioClock) return;
    Node* root = parts.cards.blackOut->node;
    Node* clock = Part(root, "Clock", {420, 150});
    auto* time = UI::Line(UI::Fill(clock, "Time"), "", 104.0f, palette::kTextOnDark, TextAlignment::MiddleCenter);
    auto* line = UI::Text(Part(root, "Text", {900, 60}), "睡着了……", 40.0f, Color::Hex(0xFFFFFF, 0.78f), false,
                          TextAlignment::MiddleCenter);
    ScreenMessageLayout* layout = Lay(root, {.picture = clock,
                                             .pictureSize = {420, 150},
                                             .text = line,
                                             .maxTextWidth = 900.0f,
                                             .fontSize = 40.0f,
                                             .leastFontSize = 28.0f,
                                             .buttons = {},  // none: the sleep ends by itself
                                             .buttonSize = {280, 84}});
    layout->leastPictureScale = 1.0f;
    layout->gap = 16.0f;
    parts.cards.bioClock->sleepClockText = time;
}

}  // namespace

void Overlays::Build(GameParts& parts) {
    BuildFaintScreen(parts);
    BuildEndScreen(parts);
    BuildSleepWords(parts);
}

void Overlays::Place(GameParts& parts) {
    const bool portrait = parts.layout.portrait;
    if (parts.gameEnd) {
        parts.gameEnd->portraitLayout = portrait;
        // An ending on screen when the phone turns takes the other shape's sizes at once.
        if (parts.gameEnd->IsEnd) parts.gameEnd->ChangeLayoutByMobile();
    }
    // The strips a notched phone covers, in the overlays' canvas pixels.
    const engine::SafeAreaInsets& safe = parts.layout.safeArea;
    const float screenHeight = std::max(parts.layout.screenSize.y, 1.0f);
    const float perPixel = engine::Canvas::kReferenceHeight / screenHeight;
    engine::RectOffset inset;
    inset.left = static_cast<float>(safe.left) * perPixel;
    inset.right = static_cast<float>(safe.right) * perPixel;
    inset.top = static_cast<float>(safe.top) * perPixel;
    inset.bottom = static_cast<float>(safe.bottom) * perPixel;
    for (Node* overlay : {parts.faintScreen, parts.endScreen, parts.cards.blackOut ? parts.cards.blackOut->node : nullptr}) {
        if (auto* layout = overlay ? overlay->GetComponent<ScreenMessageLayout>() : nullptr) {
            layout->padding = inset;
            layout->SetDirty();
        }
    }
    // The ending's month in review: beside the words on a wide screen, a card as tall as
    // four fifths of its width; on an upright screen under the words, as tall as its
    // width at most, the picture giving way first, down to a third of its size.
    if (auto* layout = parts.endScreen ? parts.endScreen->GetComponent<ScreenMessageLayout>() : nullptr) {
        layout->reviewBeside = !portrait;
        layout->reviewAspect = portrait ? 0.95f : 0.8f;
        layout->leastReviewHeight = portrait ? 380.0f : 300.0f;
        layout->leastPictureScale = portrait ? 0.3f : 0.5f;
        layout->margin = portrait ? 36.0f : 48.0f;
        layout->gap = portrait ? 28.0f : 40.0f;
        layout->SetDirty();
    }
}

namespace {

void PlaceOverlays(GameParts& parts) {
    Overlays::Place(parts);
    // An ending on show takes the type sizes of the new shape at once.
    if (parts.gameEnd) parts.gameEnd->ChangeLayoutByMobile();
}

}  // namespace

const Subsystem Overlays::kEntry{.name = "overlays", .build = &Overlays::Build, .place = &PlaceOverlays};

}  // namespace game
