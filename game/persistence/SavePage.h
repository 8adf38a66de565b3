// game/persistence/SavePage.h — the phone's save page: the automatic slot and the manual
// slots, one row each.
//
//   <pages>/SavePage/Slots/Slot_AutoSave            the automatic slot's face (a tap
//                                                   expands and collapses it)
//   <pages>/SavePage/Slots/Slot_Save1 ... _Save3    the manual slots
//   .../Slot_X/Number, .../Time/Text, .../Money/Text the collapsed face
//   .../Slot_X/SaveButton, .../Slot_X/LoadButton    shown while expanded (the automatic
//                                                   slot has no SaveButton; LoadButton
//                                                   only while the slot holds a record)
//
// The page itself is made by the phone's page maker, which the caller hands in, so the
// page zooms out of its app icon like every other page.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace game {

class SaveButton;
class SaveManager;

struct SavePageBuilt {
    SaveButton* autoSlot = nullptr;
    std::vector<SaveButton*> slots;  // the automatic slot first, then the manual ones
};

class SavePage {
public:
    static constexpr int kManualSlots = 3;
    static constexpr float kRowHeight = 132.0f;

    // "Save1", "Save2", ... for the manual slot with that number (from 1).
    static std::string SlotKey(int number);
    // Fills `panel` (an empty page filling the phone screen) with the title and the slots.
    static SavePageBuilt Build(engine::Node* panel, SaveManager* saveManager);
};

}  // namespace game
