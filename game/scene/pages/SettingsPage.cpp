/*
 * Builds the settings page from two switch rows, two volume sliders, a language button and a
 * closing button, then wires the switches, sliders and closing button into one GameSetting. Each
 * control's pointer waits in a local, because GameSetting is filled at the end of Build. That
 * component sits on the app's icon and not on the page, and is published through the parts, where
 * PlaceSettings finds it again to pass on the portrait flag.
 */
#include "game/scene/pages/SettingsPage.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/scene/GameParts.h"
#include "game/scene/PhoneApp.h"
#include "game/scene/PhonePages.h"
#include "game/views/GameSetting.h"
#include "game/ui/SwitchLanguage.h"
#include "game/ui/UiFactory.h"
#include "game/scene/Subsystem.h"

namespace game {

namespace {

using engine::Node;
using engine::TextAlignment;
using UI = UiFactory;

constexpr float kRowHeight = 112.0f;

// The plate is 12 shorter than the step between rows, which leaves the gap below it.
Node* Row(Node* page, const std::string& name, float top, float width) {
    Node* row = UI::Box(page, name + "Row", {0.5f, 1}, {0, -top}, {width, kRowHeight - 12});
    UI::Panel(row);
    return row;
}

void Caption(Node* row, const std::string& text, const std::string& hint, const std::string& icon) {
    UI::Picture(UI::Box(row, "Icon", {0, 0.5f}, {16, 0}, {44, 44}), icon);
    auto* label = UI::Text(UI::Box(row, "Caption", {0, 0.5f}, {72, 14}, {260, 36}), text, palette::kBodySize,
                           palette::kText, true, TextAlignment::MiddleLeft);
    // Caption and hint sit in fixed boxes one above the other, so a long text must run on in its
    // line; wrapped, it would grow into its neighbour.
    label->wrapping = false;
    auto* small = UI::Text(UI::Box(row, "Hint", {0, 0.5f}, {72, -22}, {280, 30}), hint, palette::kSmallSize,
                           palette::kText, false, TextAlignment::MiddleLeft);
    small->wrapping = false;
}

// A square switch at the row's right end, on the page itself so that its path is short.
engine::Button* Switch(Node* page, const std::string& name, float top, float width, Node** check) {
    // Placed from the page's top centre, so the row's geometry is worked out again here. In a row
    // 440 wide the box is centred at 220 - 56 = 164 and ends 24 short of the row's right edge. It
    // starts 50 - 32 = 18 below the row's top, which centres its 64 in the plate's 100.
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

Node* SettingsPage::MakeOwnPage(Node* pages, const char* name, const char* title) {
    Node* page = UI::Fill(pages, name);
    PhonePages::PageBackdrop(page);
    PhonePages::PageTitle(page, title);
    return page;
}

// The track's height is read from sizeDelta, so `node` must have a fixed height and not be
// stretched vertically. A track 22 high gets a radius of 11 and a knob 22 + 16 = 38 across.
engine::Slider* SettingsPage::MakeSlider(Node* node) {
    const float radius = node->rect.sizeDelta.y * 0.5f;
    UI::Panel(node, engine::Color::Hex(0x2B2D42, 0.12f), radius, false)->raycastTarget = true;
    auto* slider = node->AddComponent<engine::Slider>();
    Node* area = UI::Fill(node, "FillArea");
    slider->fillRect = UI::Box(area, "Fill", {0, 0}, {0, 0}, {0, 0});
    // Pinned to the left edge over the area's full height with no width of its own, so the fill
    // starts out empty.
    slider->fillRect->rect.SetAnchors({0, 0}, {0, 1});
    slider->fillRect->rect.pivot = {0, 0.5f};
    UI::Panel(slider->fillRect, palette::kAccent, radius, false);
    const float handle = node->rect.sizeDelta.y + 16.0f;
    slider->handleRect = UI::Box(area, "Handle", {0, 0.5f}, {0, 0}, {handle, handle});
    slider->handleRect->rect.pivot = {0.5f, 0.5f};
    auto* knob = UI::Panel(slider->handleRect, engine::Color::White(), handle * 0.5f, true);
    knob->raycastTarget = true;
    slider->targetGraphic = knob;
    slider->minValue = 0.0f;
    slider->maxValue = 1.0f;
    return slider;
}

void SettingsPage::Build(PhoneAppBuild& app) {
    GameParts& parts = app.parts;
    Node* page = MakeOwnPage(parts.pages, "SettingPage", "设置");
    const float width = parts.pages->rect.Size().x - 2 * PhonePages::kMargin;
    const float sliderWidth = width - 2 * 28.0f;

    float top = 100.0f;
    Caption(Row(page, "Time", top, width), "时间自动流逝", "关闭本页后生效", "icon_time");
    Node* timeCheck = nullptr;
    engine::Button* timeSwitch = Switch(page, "TimeSwitch", top, width, &timeCheck);
    top += kRowHeight;
    Caption(Row(page, "Statue", top, width), "行动前检查状态", "立即生效", "icon_health");
    Node* statusCheckTick = nullptr;
    engine::Button* statusSwitch = Switch(page, "StatueSwitch", top, width, &statusCheckTick);
    top += kRowHeight;

    // Captures by reference because it also moves `top` on for whatever follows. The slider is a
    // child of the page, not of the row, so its offset includes `top`: it starts 92 below the
    // row's upper edge and ends at 92 + 22 = 114, inside a row 132 high.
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
    auto* language = languageNode->AddComponent<SwitchLanguage>();
    // Relies on TextButton naming its text node "Label"; under another name there would be no node
    // here to fetch the component from.
    language->caption = languageNode->FindChild("Label")->GetComponent<engine::Label>();
    languageButton->onClick.Add(language, &SwitchLanguage::OnButtonClick);

    Node* closeNode = UI::Box(page, "CloseButton", {0.5f, 0}, {0, 40}, {width * 0.6f, 84});
    engine::Button* close = UI::TextButton(closeNode, "完成");

    auto* setting = app.button->AddComponent<GameSetting>();
    setting->settingButton = app.button->GetComponent<engine::Button>();
    setting->gameSettingPage = page;
    setting->statusManager = parts.statues;
    setting->TimeButton = timeSwitch;
    setting->TimeCheckMate = timeCheck;
    setting->StatusCheckButton = statusSwitch;
    setting->StatusCheckTick = statusCheckTick;
    setting->BGMvolumeSlider = music;
    setting->SFXVolumeSlider = effects;
    setting->saveManager = parts.save;
    setting->cameraTransform = parts.camera;
    setting->IsMobile = parts.layout.portrait;
    setting->settingQuitButton = close;
    parts.setting = setting;
}

namespace {

// Does nothing until Build has recorded the setting. The flag has to be stored before
// ChangeLayoutByMobile, which is given no argument.
void PlaceSettings(GameParts& parts) {
    if (!parts.setting) return;
    parts.setting->IsMobile = parts.layout.portrait;
    parts.setting->ChangeLayoutByMobile();
}

}  // namespace

const Subsystem SettingsPage::kEntry{.name = "settings",
                                       .app = {"SettingButton", "app_settings", "设置", &SettingsPage::Build},
                                       .place = &PlaceSettings};

}  // namespace game
