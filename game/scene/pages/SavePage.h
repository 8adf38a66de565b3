// game/scene/pages/SavePage.h — the phone's save page: the automatic slot and the manual
// slots, one row each.
//
//   Phone/Screen/Apps/SavesButton                  the app
//   <pages>/SavePage/Slots/Slot_AutoSave            the automatic slot's face (a tap
//                                                   expands and collapses it)
//   <pages>/SavePage/Slots/Slot_Save1 ... _Save3    the manual slots
//   .../Slot_X/Number, .../Time/Text, .../Money/Text the collapsed face
//   .../Slot_X/SaveButton, .../Slot_X/LoadButton    shown while expanded (the automatic
//                                                   slot has no SaveButton; LoadButton
//                                                   only while the slot holds a record)
//
// The page zooms out of its app icon like every other page. The automatic slot is
// recorded in the parts (autoSave): the sleep schedule writes it.
#pragma once

#include <string>

namespace game {

struct PhoneAppBuild;
struct Subsystem;

class SavePage {
public:
    // The app: its icon and its page.
    static const Subsystem kEntry;

    static constexpr int kManualSlots = 3;
    static constexpr float kRowHeight = 132.0f;

    // "Save1", "Save2", ... for the manual slot with that number (from 1).
    static std::string SlotKey(int number);
    static void Build(PhoneAppBuild& app);
};

}  // namespace game
