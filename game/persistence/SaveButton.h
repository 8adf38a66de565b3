// game/persistence/SaveButton.h — one save slot on the save page.
//
// Collapsed, the slot's face shows its number, the day and the money of the record it
// holds ("第5日", "￥235"), "无存档", "存档损坏", or "无法读取" when the store could not be
// opened (the slot may well hold a save on disk; it is just out of reach); a tap on the
// face expands it into its buttons: Save (write the current game here) and Load (only
// while the slot holds a record). The automatic slot ("AutoSave") has no Save button; the
// sleep schedule writes it through LetSaveManagerSaveData whenever a voluntary sleep ends.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/persistence/SaveData.h"

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

namespace game {

class SaveManager;

class SaveButton : public engine::Component {
public:
    static constexpr const char* kEmptyText = "无存档";
    static constexpr const char* kDamagedText = "存档损坏";
    static constexpr const char* kUnreachableText = "无法读取";

    // Scene data, set by the scene builder.
    game::SaveData saveData;        // the record last read or written for this slot
    engine::Node* TimeObj = nullptr;  // parts of the collapsed face
    engine::Node* money = nullptr;
    engine::Node* number = nullptr;
    engine::Label* timeText = nullptr;
    engine::Label* moneyText = nullptr;
    bool IsExpand = false;
    std::string SaveKey;
    SaveManager* saveManager = nullptr;
    engine::Button* Save = nullptr;  // a slot may lack either button
    engine::Button* Load = nullptr;

    // The collapsed face: the slot's number, its time and money parts and the lines they
    // are written on.
    void Face(engine::Node* numberPart, engine::Node* timePart, engine::Label* timeLine, engine::Node* moneyPart,
              engine::Label* moneyLine);
    // The slot's key in the store, the manager that reads and writes it, and its buttons.
    void Bind(std::string key, SaveManager* manager, engine::Button* save, engine::Button* load);

    bool HaveLoad() const { return _haveSave; }
    // Ignored by a slot without a Load button.
    void HaveLoad(bool value);

    // Reads the slot's record for its face and attaches the buttons; a damage found is
    // handed to the loader's notices, told once the scene is up.
    void Awake() override;

    void UpdateText();
    void OnBackButtonClick();
    void OnSaveButtonClick();
    // Writes the current game into this slot. Virtual so that a test can stand in for
    // the slot the sleep schedule writes.
    virtual void LetSaveManagerSaveData();
    void OnLoadButtonClick();

    // "第5日" for day index 4; "￥235" for 234.6.
    static std::string DayText(int dayIndex);
    static std::string MoneyText(float money);

private:
    bool _haveSave = false;
    bool hasRecord_ = false;
};

}  // namespace game
