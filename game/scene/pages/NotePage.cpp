#include "game/scene/pages/NotePage.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/views/IntroScript.h"
#include "game/views/PhoneText.h"
#include "game/scene/GameParts.h"
#include "game/scene/PhoneApp.h"
#include "game/scene/PhonePages.h"
#include "game/scene/pages/SettingsPage.h"
#include "game/views/GameSetting.h"
#include "game/ui/UiFactory.h"
#include "game/scene/Subsystem.h"

namespace game {

using engine::Node;
using engine::TextAlignment;
using UI = UiFactory;

std::string NotePage::Text(const std::vector<std::string>& paragraphs) {
    // Paragraphs begin indented by two full-width spaces, as printed Chinese does.
    std::string text;
    for (const std::string& p : paragraphs) text += (text.empty() ? "　　" : "\n　　") + p;
    return text;
}

void NotePage::Build(PhoneAppBuild& app) {
    GameParts& parts = app.parts;
    const IntroScript note = IntroScript::LoadNote(parts.contentDir, *parts.problems);
    Node* page = SettingsPage::MakeOwnPage(parts.pages, "NotePage", note.noteTitle.c_str());
    const engine::Vector2 size = parts.pages->rect.Size();
    const float width = size.x - 2 * PhonePages::kMargin;

    Node* bodyNode = UI::Box(page, "Body", {0.5f, 1}, {0, -100}, {width - 12, size.y - 100 - 140});
    auto* body = UI::Text(bodyNode, "", palette::kSmallSize, palette::kText, false, TextAlignment::TopLeft);
    body->lineSpacing = 1.3f;
    auto* phoneText = bodyNode->AddComponent<PhoneText>();
    phoneText->tmp_text = body;
    phoneText->defaultInterval = 0.02f;
    Node* closeNode = UI::Box(page, "CloseButton", {0.5f, 0}, {0, 40}, {width * 0.6f, 84});
    engine::Button* close = UI::TextButton(closeNode, "知道了");

    const std::string text = Text(note.noteParagraphs);
    // The whole note stays above the close button: the font shrinks until it fits.
    body->text = text;
    const float room = bodyNode->rect.sizeDelta.y - 20.0f;
    while (body->fontSize > 14.0f && body->PreferredSize(bodyNode->rect.sizeDelta.x).y > room) body->fontSize -= 1.0f;
    body->text.clear();

    auto* button = app.button->GetComponent<engine::Button>();
    // The note types itself out the first time it is opened; afterwards it is simply there.
    button->onClick.Add([text] {
        if (PhoneText::instance) PhoneText::instance->SetText(text);
    });

    GameSetting* setting = parts.setting;
    if (!setting) {
        // Without a settings app the note still opens and closes the same way.
        setting = app.button->AddComponent<GameSetting>();
        setting->statusManager = parts.statues;
        setting->cameraTransform = parts.camera;
        setting->IsMobile = parts.layout.portrait;
        parts.setting = setting;
    }
    setting->noteButton = button;
    setting->notePage = page;
    setting->noteQuitButton = close;
}

const Subsystem NotePage::kEntry{.name = "note", .app = {"NoteButton", "app_notes", "说明", &NotePage::Build}};

}  // namespace game
