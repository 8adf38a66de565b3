// game/persistence/ResumeRecord.h — where the player left off: the record written on leaving.
//
// When the player leaves (the page hidden or closed, the window closed, the driver's
// input at its end) the whole save record, as the live game has it, is written under a
// key of its own, "Resume", never over the automatic save or a slot. The next start
// continues from it, to the minute and without the introduction, when it is the newest
// moment there is:
//
//   - it was written from a game going on: a leave from a game that has ended, or from a
//     new game still in its introduction, writes the record with "resumeAfter" set to
//     "ended", and such a record counts as none (the next start is then the autosave or
//     a new game). Its IsSaved stays true, as in every record the game writes, so it
//     never reads as an unmarked, damaged one;
//   - the automatic save is still the one it was written beside. The record carries one
//     member more than a save, "resumeAfter", a fingerprint of the AutoSave text of that
//     moment ("none" without one). A night slept after the leave, in a run that then
//     ended without one (a crash, a discarded tab), wrote AutoSave again: the autosave is
//     then the newer moment and wins.
//
// The record is read by the same rules as every other (StoredRecord): a damaged one is
// copied aside and the player told; a refused one counts as none.
#pragma once

#include <string>
#include <string_view>

#include "game/persistence/SaveData.h"
#include "game/persistence/StoredRecord.h"

namespace engine {
class Store;
}

namespace game {

struct ResumeRead {
    StoredRead stored;    // the record under the key, as read
    bool resume = false;  // the next start continues from stored.read.data
    std::string why;      // when it does not, the reason, for the log
};

class ResumeRecord {
public:
    static constexpr const char* kKey = "Resume";
    static constexpr const char* kAfterMember = "resumeAfter";
    static constexpr const char* kNoAutoSave = "none";
    // In place of the fingerprint: the game it was written from had ended or not begun.
    static constexpr const char* kEnded = "ended";

    // The text stored under kKey: the record, marked resumable or not, with the
    // fingerprint of the automatic save it was written beside.
    static std::string Text(SaveData record, bool resumable, std::string_view autoSaveFingerprint);
    // Writes the record under kKey, beside the store's automatic save as it is now. False
    // when the store refused it (the old text stays).
    static bool Write(engine::Store& store, SaveData record, bool resumable);
    // Reads the record under kKey and decides whether the next start continues from it.
    static ResumeRead Read(engine::Store& store);
    // The fingerprint of the AutoSave text in the store now, kNoAutoSave without one.
    static std::string AutoSaveFingerprint(const engine::Store& store);
    // 16 hexadecimal digits naming a text (FNV-1a, 64 bits).
    static std::string Fingerprint(std::string_view text);
};

}  // namespace game
