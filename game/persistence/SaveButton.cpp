#include "game/persistence/SaveButton.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/persistence/GameLoader.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/StoredRecord.h"
#include "game/feedback/Feedback.h"
#include "game/state/Money.h"

namespace game {

void SaveButton::Face(engine::Node* numberPart, engine::Node* timePart, engine::Label* timeLine,
                      engine::Node* moneyPart, engine::Label* moneyLine) {
    number = numberPart;
    TimeObj = timePart;
    timeText = timeLine;
    money = moneyPart;
    moneyText = moneyLine;
}

void SaveButton::Bind(std::string key, SaveManager* manager, engine::Button* save, engine::Button* load) {
    SaveKey = std::move(key);
    saveManager = manager;
    Save = save;
    Load = load;
}

namespace {

void Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

void Show(engine::Button* button, bool shown) {
    if (button) button->node->SetActive(shown);
}

}  // namespace

// Stored days count from 0, so day 0 shows as 第1日.
std::string SaveButton::DayText(int dayIndex) { return "第" + std::to_string(dayIndex + 1) + "日"; }

std::string SaveButton::MoneyText(float value) {
    // Whole yuan, rounded half away from zero: 234.6 shows as 235, 234.5 as 235 too; the
    // slot's face is a glance, the header tells the balance exactly once it is loaded.
    const Money money = std::isfinite(value) ? Money::FromYuan(value) : Money();
    return "￥" + money.WholeText();
}

void SaveButton::HaveLoad(bool value) {
    if (!Load) return;
    // Whether a record exists is remembered even while collapsed, so that expanding later can
    // decide whether to show the load button.
    Show(Load, value && IsExpand);
    _haveSave = value;
}

void SaveButton::Awake() {
    bool have = false;
    if (GameLoader::StoreOutOfReach()) {
        // Not "无存档": whatever the slot holds on disk is there still, just not readable.
        if (timeText) timeText->text = kUnreachableText;
        if (moneyText) moneyText->text.clear();
    } else if (engine::Store* store = GameLoader::Store()) {
        const StoredRead stored = StoredRecord::Read(*store, SaveKey);
        if (stored.found && stored.read.ok()) {
            saveData = stored.read.data;
            hasRecord_ = true;
            UpdateText();
            have = true;
        } else if (stored.found) {
            if (timeText) timeText->text = kDamagedText;
            if (moneyText) moneyText->text.clear();
        }
        // Told once a run, with the loader's and a load's findings (SaveManager::Start posts
        // them together): not again on every scene build.
        if (stored.copyFailed) GameLoader::Guard(SaveKey);
        if (!stored.notice.empty() && GameLoader::FirstTelling(SaveKey, stored.copyKey)) GameLoader::AddNotice(stored.notice);
        if (!stored.found) {
            if (timeText) timeText->text = kEmptyText;
            if (moneyText) moneyText->text.clear();
        }
    } else {
        if (timeText) timeText->text = kEmptyText;
        if (moneyText) moneyText->text.clear();
    }
    if (Load) HaveLoad(have);
    if (Save) Save->onClick.Add([this] { OnSaveButtonClick(); });
    if (Load) Load->onClick.Add([this] { OnLoadButtonClick(); });
    if (auto* face = node->GetComponent<engine::Button>()) face->onClick.Add([this] { OnBackButtonClick(); });
    // Collapsed at first: the face shows, the buttons wait.
    Show(Save, IsExpand);
    if (Load) Show(Load, IsExpand && _haveSave);
}

void SaveButton::UpdateText() {
    // Without a record, saveData holds only defaults, and writing them would replace the empty or
    // damaged text.
    if (!hasRecord_) return;
    if (timeText) timeText->text = DayText(saveData._cTime.Days());
    if (moneyText) moneyText->text = MoneyText(saveData.statues.Money);
}

void SaveButton::OnBackButtonClick() {
    if (IsExpand) {
        Feedback::Play("EnterA");
        IsExpand = false;
        Show(TimeObj, true);
        Show(money, true);
        Show(number, true);
        Show(Load, false);
        Show(Save, false);
    } else {
        Feedback::Play("EnterB");
        Show(TimeObj, false);
        Show(money, false);
        Show(number, false);
        // Expanding offers loading only if the slot has a readable record, while saving is offered
        // regardless.
        Show(Load, _haveSave);
        Show(Save, true);
        IsExpand = true;
    }
}

void SaveButton::OnSaveButtonClick() {
    Feedback::Play("ButtonClick");
    LetSaveManagerSaveData();
}

void SaveButton::LetSaveManagerSaveData() {
    if (!saveManager) return;
    // The result waits in a local until the write is known to have succeeded, because saveData
    // must keep matching what the slot holds.
    game::SaveData written = saveManager->SaveData(SaveKey);
    // A write the store refused leaves the slot as it was, face included.
    if (!saveManager->LastSaveWritten()) return;
    saveData = std::move(written);
    hasRecord_ = true;
    UpdateText();
    // After a first save the load button appears at once if the slot is still expanded.
    if (Load) HaveLoad(true);
}

void SaveButton::OnLoadButtonClick() {
    Feedback::Play("ButtonClick");
    if (saveManager) saveManager->LoadData(SaveKey);
}

}  // namespace game
