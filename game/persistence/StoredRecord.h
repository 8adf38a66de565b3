// game/persistence/StoredRecord.h — reading a save record out of the store.
//
// The one path every reader takes (the loader at start-up, a slot's face, loading a
// slot): fetch the text, read it, and before anything of a damaged text is dropped copy
// it aside in the store (engine::DamagedRecords). The player is told in one sentence that
// names the slot, returned in `notice`; nothing is posted here, because the loader runs
// before there is a screen to post on, and a damage is told once however many readers
// come across it (GameLoader::FirstTelling).
#pragma once

#include <string>
#include <string_view>

#include "game/persistence/SaveDataReader.h"

namespace engine {
class Store;
}

namespace game {

struct StoredRead {
    bool found = false;  // the store holds the key
    SaveReadResult read;
    std::string notice;    // for the player when the record was refused or patched
    std::string copyKey;   // where the damaged text was kept
    bool copyFailed = false;  // damaged, and the copy could not be written: not played
};

class StoredRecord {
public:
    // "自动存档", "存档一", "存档二", "存档三", "上次的进度" (the record kept on leaving);
    // another key is named as it is.
    static std::string SlotName(std::string_view key);
    // "存档一已损坏，无法读取；原样已另存一份。" and the others, for the slot under `key`.
    static std::string RefusedNotice(std::string_view key);
    static std::string RepairedNotice(std::string_view key);
    static std::string CopyFailedNotice(std::string_view key);

    static StoredRead Read(engine::Store& store, std::string_view key);
    // After the scene's content checks found something more in a record that read well:
    // copies the stored text aside. `copyFailed` set means the record must not be played.
    static StoredRead KeepDamaged(engine::Store& store, std::string_view key);
};

}  // namespace game
