/*
 * Builds the save page as one column of rows, working down with a running `top` offset from the
 * page's upper edge. Build asks Slot for each row; Slot draws the collapsed face and the buttons
 * over it, then hands both to the row's SaveButton along with the slot's key and the save manager.
 * The automatic row gets no save button and its component is kept in the parts; the manual rows'
 * components are not.
 */
#include "game/scene/pages/SavePage.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/persistence/SaveButton.h"
#include "game/persistence/SaveManager.h"
#include "game/scene/GameParts.h"
#include "game/scene/PhoneApp.h"
#include "game/scene/PhonePages.h"
#include "game/ui/UiFactory.h"
#include "game/scene/Subsystem.h"

namespace game {

namespace {

using engine::Node;
using engine::TextAlignment;
using UI = UiFactory;

constexpr float kTop = 100.0f;
constexpr float kGap = 16.0f;

// `canSave` separates a manual row from the automatic one: it picks the badge's colour and text
// size, adds the save button and decides how wide the load button is.
SaveButton* Slot(Node* list, const std::string& key, const std::string& badge, float width, float top,
                 bool canSave, SaveManager* saveManager) {
    Node* row = UI::Box(list, "Slot_" + key, {0.5f, 1}, {0, -top}, {width, SavePage::kRowHeight});
    UI::CardButton(row, palette::kPanel, palette::kCornerRadius);

    Node* number = UI::Box(row, "Number", {0, 0.5f}, {20, 0}, {84, 84});
    UI::Panel(number, canSave ? palette::kAccent : palette::kEnergy, 42.0f, false);
    UI::Line(UI::Fill(number, "Text"), badge, canSave ? palette::kTitleSize : palette::kSmallSize,
             palette::kTextOnDark, TextAlignment::MiddleCenter);

    Node* time = UI::Box(row, "Time", {0, 0.5f}, {124, 18}, {width - 144, 44});
    engine::Label* timeText = UI::Line(UI::Fill(time, "Text"), SaveButton::kEmptyText, palette::kBodySize,
                                       palette::kText, TextAlignment::MiddleLeft);
    Node* money = UI::Box(row, "Money", {0, 0.5f}, {124, -26}, {width - 144, 36});
    engine::Label* moneyText = UI::Line(UI::Fill(money, "Text"), "", palette::kSmallSize, palette::kText,
                                        TextAlignment::MiddleLeft, false);

    // Expanded, the face gives way to its buttons.
    const float buttonWidth = canSave ? (width - 3 * 20.0f) / 2.0f : width - 2 * 20.0f;
    // Stays null for the automatic slot, and Bind receives it that way.
    engine::Button* save = nullptr;
    if (canSave) {
        Node* saveNode = UI::Box(row, "SaveButton", {0, 0.5f}, {20, 0}, {buttonWidth, 76});
        save = UI::TextButton(saveNode, "存到这里");
    }
    // In a manual row 400 wide each button is (400 - 60) / 2 = 170, with 20 at the sides and 20
    // between them; without a save button this one takes 400 - 40 = 360.
    Node* loadNode = UI::Box(row, "LoadButton", {1, 0.5f}, {-20, 0}, {buttonWidth, 76});
    engine::Button* load = UI::TextButton(loadNode, "读取存档", palette::kEnergy);

    auto* slot = row->AddComponent<SaveButton>();
    slot->Face(number, time, timeText, money, moneyText);
    slot->Bind(key, saveManager, save, load);
    return slot;
}

}  // namespace

std::string SavePage::SlotKey(int number) { return "Save" + std::to_string(number); }

void SavePage::Build(PhoneAppBuild& app) {
    GameParts& parts = app.parts;
    SaveManager* saveManager = parts.save;
    Node* panel = PhonePages::MakePage(parts.pages, "SavePage", parts.currentUI, app.button).panel;
    const float width = panel->rect.Size().x - 2 * PhonePages::kMargin;
    PhonePages::PageTitle(panel, "存档");
    Node* list = UI::Fill(panel, "Slots");

    float top = kTop;
    UI::Caption(UI::Box(list, "AutoCaption", {0.5f, 1}, {0, -top}, {width, 32}), "自动存档：每次睡醒时写入",
                TextAlignment::MiddleLeft);
    top += 40.0f;
    parts.autoSave = Slot(list, SaveManager::kAutoSaveKey, "自动", width, top, false, saveManager);
    // With the automatic row at 140, the next caption starts at 140 + 132 + 16 + 8 = 296, and the
    // manual rows at 336, 484 and 632.
    top += kRowHeight + kGap + 8.0f;
    UI::Caption(UI::Box(list, "ManualCaption", {0.5f, 1}, {0, -top}, {width, 32}), "手动存档：点开一格，存入或读取",
                TextAlignment::MiddleLeft);
    top += 40.0f;
    for (int i = 1; i <= kManualSlots; ++i) {
        Slot(list, SlotKey(i), std::to_string(i), width, top, true, saveManager);
        top += kRowHeight + kGap;
    }
}

const Subsystem SavePage::kEntry{.name = "save slots", .app = {"SavesButton", "app_save", "存档", &SavePage::Build}};

}  // namespace game
