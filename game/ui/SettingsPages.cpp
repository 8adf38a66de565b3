/*
 * Builds the settings page and the note page on a phone screen, adds an app icon for each, and
 * hands the controls to the components that act on them. Build works down the settings page with a
 * running offset, top: a row with its caption comes first, then the switch laid over it, then the
 * volume sliders and the language button. The note page follows, with its font sized to its text.
 * GameSetting is wired last, because it needs both pages and their buttons to exist.
 */
#include "game/ui/SettingsPages.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/phone/IntroScript.h"
#include "game/phone/PhoneText.h"
#include "game/scene/PhonePages.h"
#include "game/scene/UiFactory.h"
#include "game/ui/GameSetting.h"
#include "game/ui/SwitchLanguage.h"

namespace game {

namespace {

using engine::Node;
using engine::TextAlignment;
using UI = UiFactory;

constexpr float kMargin = 24.0f;
// The distance from one switch row's top to the next. The row itself is 12 shorter, which leaves
// the gap between rows.
constexpr float kRowHeight = 112.0f;

Node* Page(Node* screen, const std::string& name, const std::string& title) {
    Node* page = UI::Fill(screen, name);
    auto* bg = UI::Panel(page, palette::kCream, PhonePages::kPageRadius, false);
    bg->gradient.enabled = true;
    bg->gradient.bottomColor = palette::kPeach;
    bg->raycastTarget = true;  // an open page shields what lies under it
    auto* label = UI::Text(UI::Box(page, "Title", {0, 1}, {32, -24}, {400, 56}), title, palette::kTitleSize,
                           palette::kText, true, TextAlignment::MiddleLeft);
    label->wrapping = false;
    return page;
}

Node* Row(Node* page, const std::string& name, float top, float width) {
    Node* row = UI::Box(page, name + "Row", {0.5f, 1}, {0, -top}, {width, kRowHeight - 12});
    UI::Panel(row);
    return row;
}

// Without a hint the caption sits on the row's middle line; with one it moves up by 14 to make
// room for the smaller text below.
void Caption(Node* row, const std::string& text, const std::string& hint, const std::string& icon) {
    UI::Picture(UI::Box(row, "Icon", {0, 0.5f}, {16, 0}, {44, 44}), icon);
    const bool hinted = !hint.empty();
    auto* label = UI::Text(UI::Box(row, "Caption", {0, 0.5f}, {72, hinted ? 14.0f : 0.0f}, {260, 36}), text,
                           palette::kBodySize, palette::kText, true, TextAlignment::MiddleLeft);
    label->wrapping = false;
    if (hinted) {
        auto* small = UI::Text(UI::Box(row, "Hint", {0, 0.5f}, {72, -22}, {280, 30}), hint, palette::kSmallSize,
                               palette::kText, false, TextAlignment::MiddleLeft);
        small->wrapping = false;
    }
}

// A square switch on the page itself (its path is short for the driver), with its tick.
engine::Button* Switch(Node* page, const std::string& name, float top, float width, Node** check) {
    // The box is a child of the page, not of the row, so it repeats the row's arithmetic. With top
    // 100 and width 400, x is 144 from the centre and y is -100 - 50 + 32 = -118, the top edge of
    // a 64-pixel square centred in a row 100 high.
    Node* box = UI::Box(page, name, {0.5f, 1}, {width * 0.5f - 56, -top - (kRowHeight - 12) * 0.5f + 32}, {64, 64});
    auto* plate = UI::Panel(box, engine::Color::White(), 14.0f, true);
    plate->raycastTarget = true;
    auto* button = box->AddComponent<engine::Button>();
    button->targetGraphic = plate;
    Node* tick = UI::Box(box, "Check", {0.5f, 0.5f}, {0, 0}, {48, 48});
    UI::Picture(tick, "icon_check");
    *check = tick;
    return button;
}

}  // namespace

// The corner radii and the handle are derived from the node's sizeDelta, so its height must be set
// before the call: 22 gives a radius of 11 and a handle 38 across.
engine::Slider* SettingsPages::MakeSlider(Node* node) {
    UI::Panel(node, engine::Color::Hex(0x2B2D42, 0.12f), node->rect.sizeDelta.y * 0.5f, false)->raycastTarget = true;
    auto* slider = node->AddComponent<engine::Slider>();
    Node* area = UI::Fill(node, "FillArea");
    slider->fillRect = UI::Box(area, "Fill", {0, 0}, {0, 0}, {0, 0});
    slider->fillRect->rect.SetAnchors({0, 0}, {0, 1});
    slider->fillRect->rect.pivot = {0, 0.5f};
    UI::Panel(slider->fillRect, palette::kAccent, node->rect.sizeDelta.y * 0.5f, false);
    const float handle = node->rect.sizeDelta.y + 16.0f;
    slider->handleRect = UI::Box(area, "Handle", {0, 0.5f}, {0, 0}, {handle, handle});
    // With a centred pivot the handle's middle, not its left edge, lies on the anchor point, so
    // half of it can overhang the end of the track.
    slider->handleRect->rect.pivot = {0.5f, 0.5f};
    auto* knob = UI::Panel(slider->handleRect, engine::Color::White(), handle * 0.5f, true);
    knob->raycastTarget = true;
    slider->targetGraphic = knob;
    slider->minValue = 0.0f;
    slider->maxValue = 1.0f;
    return slider;
}

// Puts one line break between paragraphs and none before the first. The indent is added even to an
// empty paragraph, so text is empty only before the first one; no paragraphs give an empty string.
std::string SettingsPages::NoteText(const IntroScript& script) {
    std::string text;
    // Paragraphs begin indented by two full-width spaces, as printed Chinese does.
    for (const std::string& p : script.noteParagraphs) text += (text.empty() ? "　　" : "\n　　") + p;
    return text;
}

// Needs screen and apps, and returns before creating anything when either is null. The script may
// be null: the note then gets a default title and an empty body.
SettingsPagesBuilt SettingsPages::Build(const SettingsPagesSetup& setup) {
    SettingsPagesBuilt built;
    Node* screen = setup.screen;
    if (!screen || !setup.apps) return built;
    Node* settingApp = PhonePages::AddApp(setup.apps, "SettingButton", "app_settings", "设置");
    Node* noteApp = PhonePages::AddApp(setup.apps, "NoteButton", "app_notes", "说明");

    // The screen's size is read here once, so its rectangle must already be laid out. A screen 500
    // wide gives a width of 452 and a sliderWidth of 396.
    const float width = screen->rect.Size().x - 2 * kMargin;
    const float sliderWidth = width - 2 * 28.0f;

    // ---- settings ----
    Node* page = Page(screen, "SettingPage", "设置");
    float top = 100.0f;
    Caption(Row(page, "Time", top, width), "时间自动流逝", "关闭本页后生效", "icon_time");
    Node* timeCheck = nullptr;
    engine::Button* timeSwitch = Switch(page, "TimeSwitch", top, width, &timeCheck);
    top += kRowHeight;
    Caption(Row(page, "Statue", top, width), "行动前检查状态", "立即生效", "icon_health");
    Node* statueCheck = nullptr;
    engine::Button* statueSwitch = Switch(page, "StatueSwitch", top, width, &statueCheck);
    top += kRowHeight;

    // Captures top by reference and moves it on, so the order of the calls is the order of the
    // rows. The first starts at 100 + 2 * 112 = 324, is 132 high and has its slider at 416; the
    // second starts 144 lower, at 468. The slider hangs on the page, hence its offset from top.
    const auto volume = [&](const std::string& name, const std::string& caption, const std::string& icon) {
        Node* row = UI::Box(page, name + "Row", {0.5f, 1}, {0, -top}, {width, kRowHeight + 20});
        UI::Panel(row);
        UI::Picture(UI::Box(row, "Icon", {0, 1}, {16, -14}, {40, 40}), icon);
        auto* label = UI::Text(UI::Box(row, "Caption", {0, 1}, {68, -14}, {200, 40}), caption, palette::kBodySize,
                               palette::kText, true, TextAlignment::MiddleLeft);
        label->wrapping = false;
        Node* sliderNode = UI::Box(page, name, {0.5f, 1}, {0, -top - 92}, {sliderWidth, 22});
        top += kRowHeight + 32;
        return MakeSlider(sliderNode);
    };
    engine::Slider* music = volume("MusicSlider", "音乐", "icon_music");
    engine::Slider* effects = volume("EffectSlider", "音效", "icon_sound");

    Node* languageNode = UI::Box(page, "LanguageButton", {0.5f, 1}, {0, -top - 6}, {width, 76});
    engine::Button* languageButton = UI::TextButton(languageNode, SwitchLanguage::CaptionText(), palette::kHeatWarm);
    top += 100.0f;
    Node* closeNode = UI::Box(page, "CloseButton", {0.5f, 0}, {0, 40}, {width * 0.6f, 84});
    engine::Button* settingClose = UI::TextButton(closeNode, "完成");

    auto* language = languageNode->AddComponent<SwitchLanguage>();
    // Relies on TextButton having given the node a child named Label that holds the text.
    language->caption = languageNode->FindChild("Label")->GetComponent<engine::Label>();
    languageButton->onClick.Add(language, &SwitchLanguage::OnButtonClick);

    // ---- the note ----
    Node* note = Page(screen, "NotePage", setup.script ? setup.script->noteTitle : "说明");
    // The 100 clears the title. The 140 clears the close button, which reaches 40 + 84 = 124 up
    // from the bottom, and leaves 16 between them.
    Node* bodyNode = UI::Box(note, "Body", {0.5f, 1}, {0, -100}, {width - 12, screen->rect.Size().y - 100 - 140});
    auto* body = UI::Text(bodyNode, "", palette::kSmallSize, palette::kText, false, TextAlignment::TopLeft);
    body->lineSpacing = 1.3f;
    auto* phoneText = bodyNode->AddComponent<PhoneText>();
    phoneText->tmp_text = body;
    phoneText->defaultInterval = 0.02f;
    Node* noteCloseNode = UI::Box(note, "CloseButton", {0.5f, 0}, {0, 40}, {width * 0.6f, 84});
    engine::Button* noteClose = UI::TextButton(noteCloseNode, "知道了");
    const std::string noteText = setup.script ? NoteText(*setup.script) : std::string();
    // The whole note stays above the close button: the font shrinks until it fits.
    body->text = noteText;
    // A body 700 high lets the text take 680. The size falls by one at a time from kSmallSize, and
    // the loop stops at 14 whatever the height.
    const float room = bodyNode->rect.sizeDelta.y - 20.0f;
    while (body->fontSize > 14.0f && body->PreferredSize(bodyNode->rect.sizeDelta.x).y > room) body->fontSize -= 1.0f;
    // The text was in the label only to be measured; it starts empty so that PhoneText can reveal
    // it.
    body->text.clear();
    engine::Button* noteButton = noteApp->GetComponent<engine::Button>();
    // The note types itself out the first time it is opened; afterwards it is simply there.
    noteButton->onClick.Add([noteText] {
        // The lambda holds its own copy of the text, so it does not depend on the script when the
        // tap comes. The instance is looked up at each tap, and without one the tap does nothing
        // here.
        if (PhoneText::instance) PhoneText::instance->SetText(noteText);
    });

    // The component sits on the app icon's node, so hiding either page does not deactivate it.
    auto* setting = settingApp->AddComponent<GameSetting>();
    setting->settingButton = settingApp->GetComponent<engine::Button>();
    setting->noteButton = noteButton;
    setting->gameSettingPage = page;
    setting->notePage = note;
    setting->statueManager = setup.statueManager;
    setting->TimeButton = timeSwitch;
    setting->TimeCheckMate = timeCheck;
    setting->StatueButton = statueSwitch;
    setting->StatueCheckMate = statueCheck;
    setting->BGMvolumeSlider = music;
    setting->SFXVolumeSlider = effects;
    setting->saveManager = setup.saveManager;
    setting->cameraTransform = setup.camera;
    setting->settingQuitButton = settingClose;
    setting->noteQuitButton = noteClose;

    built.setting = setting;
    built.language = language;
    built.noteText = phoneText;
    built.settingPage = page;
    built.notePage = note;
    return built;
}

}  // namespace game
